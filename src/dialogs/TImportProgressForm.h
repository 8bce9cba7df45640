#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a folder import: files done of the total, the file being read, and Cancel. Not
// modal: the main window stays usable meanwhile. Cancel (or closing the window) asks the import
// to stop after the batch being written; the window says so and stays until the import has
// stopped. User-interface thread only.
class TImportProgressForm : public QDialog {
  Q_OBJECT
public:
  explicit TImportProgressForm(QWidget *Parent = nullptr);

  // A new import starts: nothing done yet, Cancel enabled.
  void Start(const QString &Folder);
  void SetProgress(int Done, int Total, const QString &Current);

  QLabel *Lbl_Folder = nullptr;
  QLabel *Lbl_Count = nullptr;
  QProgressBar *ProgressBar = nullptr;
  QLabel *Lbl_Current = nullptr;
  QPushButton *Btn_Cancel = nullptr;

signals:
  void CancelRequested();

protected:
  void closeEvent(QCloseEvent *Event) override;
  void reject() override;

private:
  void Btn_CancelClick();
};
