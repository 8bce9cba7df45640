#include "TImportSummaryForm.h"

#include "dialogs/TFormHelpers.h"
#include "importer/TImportSummary.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TImportSummaryForm::TImportSummaryForm(QWidget *Parent) : QDialog(Parent)
{
  setObjectName(QStringLiteral("ImportSummaryForm"));
  //: Title of the window with the summary of a folder import
  setWindowTitle(tr("导入结果"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  setFont(Font);
  resize(560, 360);

  // No accessible name of its own: screen readers read the counts as the label's name.
  Lbl_Counts = new QLabel(this);
  Lbl_Counts->setObjectName(QStringLiteral("Lbl_Counts"));
  Lbl_Counts->setGeometry(8, 6, 544, 70);
  Lbl_Counts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  //: Accessible name of the list of skipped files of a folder import
  Memo_List = TFormHelpers::Named(new QPlainTextEdit(this), "Memo_List", tr("导入结果列表"));
  Memo_List->setGeometry(8, 80, 544, 240);
  Memo_List->setReadOnly(true);
  Memo_List->setLineWrapMode(QPlainTextEdit::NoWrap);
  //: Copies the whole summary to the clipboard
  Btn_Copy = TFormHelpers::Named(new QPushButton(tr("复制到剪贴板"), this), "Btn_Copy", tr("复制到剪贴板"));
  Btn_Copy->setGeometry(362, 330, 105, 21);
  //: Closes the summary
  Btn_Close = TFormHelpers::Named(new QPushButton(tr("关闭"), this), "Btn_Close", tr("关闭"));
  Btn_Close->setGeometry(477, 330, 75, 21);
  Btn_Close->setDefault(true);
  connect(Btn_Copy, &QPushButton::clicked, this, &TImportSummaryForm::Btn_CopyClick);
  connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
}

void TImportSummaryForm::SetSummary(const TImportSummary &Summary)
{
  FText = Summary.Text();
  Lbl_Counts->setText(Summary.CountLines().join(u'\n'));
  // The list: the whole text below the counts.
  const qsizetype Counts = Summary.CountLines().size() + 1;
  Memo_List->setPlainText(FText.section(u'\n', static_cast<int>(Counts)).trimmed());
}

void TImportSummaryForm::Btn_CopyClick()
{
  if (QClipboard *Clip = QGuiApplication::clipboard()) Clip->setText(FText);
}
