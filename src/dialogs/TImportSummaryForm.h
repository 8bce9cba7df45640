#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct TImportSummary;

// The end of a folder import: the counts, and the list of every skipped file or folder with its
// reason and every file read in a guessed encoding, which "copy to clipboard" copies.
// User-interface thread only.
class TImportSummaryForm : public QDialog {
  Q_OBJECT
public:
  explicit TImportSummaryForm(QWidget *Parent = nullptr);

  void SetSummary(const TImportSummary &Summary);
  QString Text() const { return FText; }

  void Btn_CopyClick();

  QLabel *Lbl_Counts = nullptr;
  QPlainTextEdit *Memo_List = nullptr;
  QPushButton *Btn_Copy = nullptr;
  QPushButton *Btn_Close = nullptr;

private:
  QString FText;
};
