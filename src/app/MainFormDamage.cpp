// Damaged codes: a code whose stored text no longer matches the checksum this program wrote with
// it is shown under a warning bar, is saved only when the user says so, and the commands that read
// the whole store (export, backup, the check before a compaction) name every such code.
#include "TMainForm.h"

#include "backup/TStoreBackup.h"
#include "dialogs/TAskBox.h"
#include "model/GroupNames.h"
#include "store/ESQLite3.h"
#include "store/TCodeOriginTable.h"
#include "store/TDamagedCodes.h"
#include "store/TSQliteStraw.h"

#include <QDir>
#include <QLabel>

QString TMainForm::NewestBackupAdvice() const
{
  const QStringList Copies =
      SQliteStraw ? TStoreBackup::SafetyCopies(SQliteStraw->FileName()) : QStringList();
  if (Copies.isEmpty())
    //: Advice when a code or the store is damaged and there is no safety copy
    return tr("没有安全副本; 如有自己的备份, 请用 文件 > 打开数据库 打开它.");
  //: Advice when a code or the store is damaged: %1 the newest safety copy
  return tr("请用 文件 > 打开数据库 打开最新的备份: \"%1\"").arg(QDir::toNativeSeparators(Copies.first()));
}

void TMainForm::ShowCodeDamage(int GroupId, int CodeId)
{
  bool Found = false;
  QByteArray Stored;
  if (GroupId >= 0 && SQliteStraw && SQliteStraw->Opened()) {
    try {
      Stored = SQliteStraw->ReadCodeBytes(GroupTableName(GroupId), CodeId, Found);
    } catch (const ESQLite3 &) {
      Found = false; // a store that cannot be read says so where the code is read
    }
  }
  ShowCodeDamage(Found ? GroupId : -1, CodeId, Stored);
}

void TMainForm::ShowCodeDamage(int GroupId, int CodeId, const QByteArray &Stored)
{
  bool Damaged = false;
  if (GroupId >= 0 && SQliteStraw && SQliteStraw->Opened()) {
    try {
      const std::optional<TCodeOrigin> Origin = SQliteStraw->ReadOrigin(GroupId, CodeId);
      Damaged = Origin && !TCodeOriginTable::Verify(*Origin, Stored);
    } catch (const ESQLite3 &) {
      Damaged = false;
    }
  }
  if (Damaged)
    //: Warning bar above the editor; %1 the advice where to find an intact copy
    DamageBar->setText(tr("此代码已损坏: 它的文本与上次保存时的校验和不符, 数据库文件可能已受损. "
                          "请不要保存它. %1")
                           .arg(NewestBackupAdvice()));
  DamageBar->setVisible(Damaged);
}

bool TMainForm::MaySaveCode(int GroupId, int CodeId, const QString &Name)
{
  bool Damaged = false;
  try {
    Damaged = TDamagedCodes::IsDamaged(*SQliteStraw, GroupId, CodeId);
  } catch (const ESQLite3 &) {
    return true; // the save itself reports the store's failure
  }
  if (!Damaged) return true;
  //: Question before a damaged code is saved
  const QString Text = tr("此代码已损坏: 它的文本与上次保存时的校验和不符.\n"
                          "保存会用编辑器中的文本替换它, 此后它不再被标记为损坏.\n%1\n\n仍要保存吗?")
                           .arg(NewestBackupAdvice());
  //: Save anyway / Cancel
  const QStringList Buttons = {tr("仍然保存"), tr("取消")};
  return TAskBox::Ask(this, QMessageBox::Warning, tr("代码 \"%1\"").arg(Name), Text, Buttons, 1, 1) == 0;
}

QList<TDamagedCodes::TCode> TMainForm::DamagedCodes()
{
  try {
    return TDamagedCodes::List(*SQliteStraw);
  } catch (const ESQLite3 &) {
    return {}; // the store's own check tells of a store that cannot be read
  }
}

void TMainForm::TellDamagedCodes(const QString &Title, const QList<TDamagedCodes::TCode> &Codes)
{
  if (Codes.isEmpty()) return;
  //: %1 codes of the store are damaged: their text no longer matches its checksum.
  QString Text = tr("数据库中有 %1 个代码已损坏: 它们的文本与校验和不符.").arg(Codes.size());
  Text += u'\n' + NewestBackupAdvice();
  TAskBox::Tell(this, QMessageBox::Warning, Title, Text, TDamagedCodes::Lines(Codes, 200).join(u'\n'));
}
