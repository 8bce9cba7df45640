// Backups of the store: the backup command, the safety copy made before a change in bulk
// (compaction, folder import, group deletion), and the check of the store before a compaction.
#include "TMainForm.h"

#include "backup/EBackup.h"
#include "backup/TStoreBackup.h"
#include "dialogs/TAskBox.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TWorkProgress.h"
#include "store/TSQliteStraw.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Runs a copy with a progress dialog; the copy's check follows with a wait cursor.
template <typename TWork> auto WithProgress(QWidget *Parent, const QString &Title, TWork Work)
{
  //: Copying the store...
  const QString Copying = TMainForm::tr("正在复制数据库...");
  //: Checking the copy... (after the store was copied)
  const QString Checking = TMainForm::tr("正在检查副本...");
  TWorkProgress Progress(Parent, Title);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct TRestore {
    ~TRestore() { QApplication::restoreOverrideCursor(); }
  } Restore;
  return Work([&](qint64 Done, qint64 Total) {
    return Progress.Step(Done, Total, Done < Total ? Copying : Checking);
  });
}

} // namespace

void TMainForm::ShowStoreDamaged(const QString &Findings)
{
  const QString Store = SQliteStraw->FileName();
  const QStringList Copies = TStoreBackup::SafetyCopies(Store);
  //: The store "%1" is damaged: the integrity check found problems. Nothing was changed.
  QString Text =
      tr("数据库 \"%1\" 已损坏: 完整性检查发现了问题. 未做任何更改.").arg(QDir::toNativeSeparators(Store));
  Text += u'\n';
  if (Copies.isEmpty())
    //: There is no safety copy of it. Copy the file before you change anything, and open a backup of your own
    //: if you have one.
    Text += tr("没有它的安全副本. 请先复制该文件再做更改; 如有自己的备份, 请打开它.");
  else
    //: Open its newest safety copy with File > Open Store: "%1"
    Text += tr("请用 文件 > 打开数据库 打开它最新的安全副本: \"%1\"")
                .arg(QDir::toNativeSeparators(Copies.first()));
  //: Store damaged
  TAskBox::Tell(this, QMessageBox::Critical, tr("数据库已损坏"), Text, Findings);
}

bool TMainForm::MakeSafetyCopy()
{
  const QString Store = SQliteStraw->FileName();
  const QString Key = SQliteStraw->Password();
  try {
    //: Safety copy (title of the progress dialog)
    WithProgress(this, tr("安全副本"), [&](const TStoreBackup::TProgress &Step) {
      return TStoreBackup::SafetyCopy(Store, Key, Step);
    });
  } catch (const EBackup &Error) {
    if (Error.Kind() == EBackup::StoreDamaged) {
      ShowStoreDamaged(Error.Detail());
    } else if (Error.Kind() != EBackup::Cancelled) {
      //: No safety copy of the store could be made, so the operation was not done:
      const QString Text = tr("未能写入数据库的安全副本, 操作未执行:") + u'\n' + Error.Message();
      //: Safety copy failed
      TAskBox::Tell(this, QMessageBox::Critical, tr("安全副本失败"), Text);
    }
    return false;
  }
  // The engine's check cannot see codes whose bytes changed: their checksums can. They are
  // named; the change goes ahead (it does them no further harm).
  TellDamagedCodes(tr("安全副本"), DamagedCodes());
  return true;
}

void TMainForm::BackupDB1Click()
{
  const QString Store = SQliteStraw->FileName();
  const QString Key = SQliteStraw->Password();
  const QFileInfo Info(Store);
  //: The file type of stores in the file dialog
  SaveDialog->SetFilter(tr("( DB3 File )|*.db3"));
  SaveDialog->SetDefaultExt(QStringLiteral("*.db3"));
  SaveDialog->SetFileName(
      QFileInfo(TStoreBackup::SafetyCopyName(Store, QDateTime::currentDateTime())).fileName());
  SaveDialog->SetInitialDir(Info.absolutePath());
  if (!SaveDialog->Execute()) return;
  const QString Target = SaveDialog->FileName();
  try {
    //: Back up the store (title of the progress dialog)
    WithProgress(this, tr("备份数据库"), [&](const TStoreBackup::TProgress &Step) {
      TStoreBackup::CopyTo(Store, Key, Target, Step);
      return 0;
    });
  } catch (const EBackup &Error) {
    if (Error.Kind() == EBackup::StoreDamaged)
      ShowStoreDamaged(Error.Detail());
    else if (Error.Kind() != EBackup::Cancelled)
      //: Backup failed
      TAskBox::Tell(this, QMessageBox::Critical, tr("备份失败"), Error.Message());
    return;
  }
  //: The store was backed up to "%1". The backup opens like any store (File > Open Store).
  QString Text = tr("数据库已备份到 \"%1\". 备份可像其他数据库一样打开 (文件 > 打开数据库).")
                     .arg(QDir::toNativeSeparators(Target));
  const QList<TDamagedCodes::TCode> Damaged = DamagedCodes();
  if (!Damaged.isEmpty())
    //: Added to the backup's message: %1 codes are damaged in the store and so in the backup too.
    Text += u'\n' + tr("注意: 数据库中有 %1 个代码已损坏 (文本与校验和不符), 备份中也是如此. %2")
                        .arg(Damaged.size())
                        .arg(NewestBackupAdvice());
  TAskBox::Tell(this, Damaged.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, tr("备份数据库"),
                Text, TDamagedCodes::Lines(Damaged, 200).join(u'\n'));
}
