#include "TImportProgressForm.h"

#include "dialogs/TFormHelpers.h"
#include "importer/TSourceNames.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TImportProgressForm::TImportProgressForm(QWidget *Parent) : QDialog(Parent)
{
  setObjectName(QStringLiteral("ImportProgressForm"));
  //: Title of the window that shows a folder import's progress
  setWindowTitle(tr("正在导入文件夹"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  setFont(Font);
  setFixedSize(420, 112);

  //: Accessible name of the label with the folder being imported
  Lbl_Folder = TFormHelpers::Named(new QLabel(this), "Lbl_Folder", tr("导入的文件夹"));
  Lbl_Folder->setGeometry(8, 6, 404, 16);
  //: Accessible name of the label with the count of files done
  Lbl_Count = TFormHelpers::Named(new QLabel(this), "Lbl_Count", tr("进度"));
  Lbl_Count->setGeometry(8, 24, 404, 16);
  ProgressBar = TFormHelpers::Named(new QProgressBar(this), "ProgressBar", tr("进度"));
  ProgressBar->setGeometry(8, 42, 404, 16);
  //: Accessible name of the label with the file being read
  Lbl_Current = TFormHelpers::Named(new QLabel(this), "Lbl_Current", tr("当前文件"));
  Lbl_Current->setGeometry(8, 62, 404, 16);
  Btn_Cancel = TFormHelpers::Named(new QPushButton(tr("取消"), this), "Btn_Cancel", tr("取消"));
  Btn_Cancel->setGeometry(337, 84, 75, 21);
  connect(Btn_Cancel, &QPushButton::clicked, this, &TImportProgressForm::Btn_CancelClick);
}

void TImportProgressForm::Start(const QString &Folder)
{
  Lbl_Folder->setText(
      fontMetrics().elidedText(TSourceNames::Printable(Folder), Qt::ElideMiddle, Lbl_Folder->width()));
  //: Before the folder has been read
  Lbl_Count->setText(tr("正在查找文件..."));
  ProgressBar->setRange(0, 0);
  Lbl_Current->clear();
  Btn_Cancel->setEnabled(true);
}

void TImportProgressForm::SetProgress(int Done, int Total, const QString &Current)
{
  //: Files done (%1) of files found (%2)
  Lbl_Count->setText(tr("已处理 %1 / %2 个文件").arg(Done).arg(Total));
  ProgressBar->setRange(0, std::max(Total, 1));
  ProgressBar->setValue(Done);
  Lbl_Current->setText(
      fontMetrics().elidedText(TSourceNames::Printable(Current), Qt::ElideMiddle, Lbl_Current->width()));
}

void TImportProgressForm::Btn_CancelClick()
{
  if (!Btn_Cancel->isEnabled()) return;
  Btn_Cancel->setEnabled(false);
  //: The import was asked to stop and finishes the batch it is writing
  Lbl_Count->setText(tr("正在取消, 等待当前批次写完..."));
  emit CancelRequested();
}

void TImportProgressForm::closeEvent(QCloseEvent *Event)
{
  // Closing the window cancels; it goes away when the import has stopped.
  Event->ignore();
  Btn_CancelClick();
}

void TImportProgressForm::reject()
{
  Btn_CancelClick();
}
