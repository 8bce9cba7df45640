#include "TDialogSeam.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <deque>

namespace {

struct TAnswer {
  TDialogKind Kind = TDialogKind::Message;
  QString Caption; // message box: the button to press
  bool Close = false;
  std::optional<QString> Text;
  int FilterIndex = 1;
  QList<int> Choices;
  std::optional<QColor> ColorValue;
  std::function<void(QDialog *)> Handler;
};

struct TSeamState {
  std::function<void(const QString &)> OnFailure;
  std::deque<TAnswer> Answers;
  std::vector<TShownDialog> Shown;
};

TSeamState &State()
{
  static TSeamState S;
  return S;
}

QString KindName(TDialogKind Kind)
{
  switch (Kind) {
  case TDialogKind::Message:
    return QStringLiteral("message box");
  case TDialogKind::Input:
    return QStringLiteral("input box");
  case TDialogKind::File:
    return QStringLiteral("file dialog");
  case TDialogKind::Color:
    return QStringLiteral("colour dialog");
  case TDialogKind::Form:
    return QStringLiteral("form");
  }
  return {};
}

// The next queued answer for a dialog of this kind, or nothing (reported as a failure).
std::optional<TAnswer> NextAnswer(const TShownDialog &Shown)
{
  auto &S = State();
  S.Shown.push_back(Shown);
  const QString What = QStringLiteral("%1 \"%2\" (%3)").arg(KindName(Shown.Kind), Shown.Title, Shown.Text);
  if (S.Answers.empty()) {
    S.OnFailure(QStringLiteral("No answer queued for the %1").arg(What));
    return std::nullopt;
  }
  if (S.Answers.front().Kind != Shown.Kind) {
    S.OnFailure(QStringLiteral("The %1 was shown, but the next queued answer is for a %2")
                    .arg(What, KindName(S.Answers.front().Kind)));
    return std::nullopt;
  }
  TAnswer A = std::move(S.Answers.front());
  S.Answers.pop_front();
  return A;
}

// "Text|*.a;*.b|..." -> Qt name filters "Text (*.a *.b)".
QStringList NameFilters(const QString &Filter)
{
  QStringList Result;
  const QStringList Parts = Filter.split(u'|');
  for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
    QString Patterns = Parts[I + 1];
    Patterns.replace(u';', u' ');
    Result.append(QStringLiteral("%1 (%2)").arg(Parts[I], Patterns));
  }
  return Result;
}

QString Suffix(QString Ext)
{
  if (Ext.startsWith(u'*')) Ext.remove(0, 1);
  if (Ext.startsWith(u'.')) Ext.remove(0, 1);
  return Ext;
}

} // namespace

int TDialogSeam::Message(const TMessageRequest &Request)
{
  QMessageBox Box(Request.Parent);
  Box.setWindowTitle(Request.Title);
  Box.setAccessibleName(Request.Title);
  Box.setText(Request.Text);
  if (!Request.Details.isEmpty()) Box.setDetailedText(Request.Details);
  if (!Request.IconPixmap.isNull())
    Box.setIconPixmap(Request.IconPixmap);
  else
    Box.setIcon(Request.Icon);
  QList<QAbstractButton *> Buttons;
  for (const auto &B : Request.Buttons) {
    QAbstractButton *Btn = B.Standard != QMessageBox::NoButton
                               ? static_cast<QAbstractButton *>(Box.addButton(B.Standard))
                               : static_cast<QAbstractButton *>(Box.addButton(B.Caption, B.Role));
    Btn->setAccessibleName(Btn->text());
    Buttons.append(Btn);
  }
  const auto Valid = [&](int I) { return I >= 0 && I < Buttons.size(); };
  if (Valid(Request.DefaultButton))
    if (auto *P = qobject_cast<QPushButton *>(Buttons[Request.DefaultButton])) Box.setDefaultButton(P);
  if (Valid(Request.EscapeButton)) Box.setEscapeButton(Buttons[Request.EscapeButton]);

  if (!Testing()) {
    Box.exec();
    const int Chosen = static_cast<int>(Buttons.indexOf(Box.clickedButton()));
    if (Chosen >= 0) return Chosen;
    return Valid(Request.EscapeButton) ? Request.EscapeButton : std::max(Request.DefaultButton, 0);
  }

  TShownDialog Shown;
  Shown.Kind = TDialogKind::Message;
  Shown.Title = Request.Title;
  Shown.Text = Request.Text;
  Shown.Details = Request.Details;
  Shown.Icon = Request.Icon;
  Shown.DefaultButton = Request.DefaultButton;
  for (auto *B : Buttons)
    Shown.Buttons.append(B->text());
  const int Fallback =
      Valid(Request.EscapeButton) ? Request.EscapeButton : std::max(Request.DefaultButton, 0);
  const auto A = NextAnswer(Shown);
  if (!A) return Fallback;
  if (A->Close) {
    if (!Valid(Request.EscapeButton))
      State().OnFailure(
          QStringLiteral("The message box \"%1\" cannot be closed with Escape").arg(Request.Title));
    return Fallback;
  }
  const int Chosen = static_cast<int>(Shown.Buttons.indexOf(A->Caption));
  if (Chosen < 0) {
    State().OnFailure(QStringLiteral("The message box \"%1\" has no button \"%2\" (it has: %3)")
                          .arg(Request.Title, A->Caption, Shown.Buttons.join(QStringLiteral(", "))));
    return Fallback;
  }
  return Chosen;
}

std::optional<QString> TDialogSeam::Input(const TInputRequest &Request)
{
  if (!Testing()) {
    QInputDialog Dlg(Request.Parent);
    Dlg.setWindowTitle(Request.Title);
    Dlg.setAccessibleName(Request.Title);
    Dlg.setLabelText(Request.Prompt);
    Dlg.setTextValue(Request.Text);
    Dlg.setOkButtonText(QStringLiteral("OK"));
    Dlg.setCancelButtonText(QStringLiteral("Cancel"));
    if (Dlg.exec() != QDialog::Accepted) return std::nullopt;
    return Dlg.textValue();
  }
  TShownDialog Shown;
  Shown.Kind = TDialogKind::Input;
  Shown.Title = Request.Title;
  Shown.Text = Request.Prompt;
  Shown.Value = Request.Text;
  Shown.Buttons = {QStringLiteral("OK"), QStringLiteral("Cancel")};
  const auto A = NextAnswer(Shown);
  if (!A) return std::nullopt;
  return A->Text;
}

std::optional<TFileAnswer> TDialogSeam::File(const TFileRequest &Request)
{
  const QStringList Filters = NameFilters(Request.Filter);
  if (!Testing()) {
    QFileDialog Dlg(Request.Parent, Request.Title, Request.InitialDir);
    Dlg.setAccessibleName(Request.Title.isEmpty()
                              ? (Request.Save ? QStringLiteral("Save") : QStringLiteral("Open"))
                              : Request.Title);
    if (Request.Folder) {
      Dlg.setFileMode(QFileDialog::Directory);
      Dlg.setOption(QFileDialog::ShowDirsOnly);
      if (Dlg.exec() != QDialog::Accepted || Dlg.selectedFiles().isEmpty()) return std::nullopt;
      return TFileAnswer{Dlg.selectedFiles().first(), Request.FilterIndex, {}};
    }
    Dlg.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dlg.setFileMode(Request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!Filters.isEmpty()) {
      Dlg.setNameFilters(Filters);
      if (Request.FilterIndex >= 1 && Request.FilterIndex <= Filters.size())
        Dlg.selectNameFilter(Filters[Request.FilterIndex - 1]);
    }
    Dlg.setDefaultSuffix(Suffix(Request.DefaultExt));
    if (!Request.FileName.isEmpty()) Dlg.selectFile(Request.FileName);
    QObject::connect(&Dlg, &QFileDialog::filterSelected, &Dlg, [&](const QString &F) {
      const int Index = static_cast<int>(Filters.indexOf(F)) + 1;
      if (Index >= 1 && Request.OnTypeChange) Dlg.setDefaultSuffix(Suffix(Request.OnTypeChange(Index)));
    });
    // Choices go below the file name and type: the toolkit's own dialog has room for them.
    QList<QWidget *> Controls;
    if (!Request.Choices.isEmpty()) {
      Dlg.setOption(QFileDialog::DontUseNativeDialog);
      auto *Grid = qobject_cast<QGridLayout *>(Dlg.layout());
      for (const TFileChoice &Choice : Request.Choices) {
        QWidget *Control = nullptr;
        const int Row = Grid ? Grid->rowCount() : 0;
        if (Choice.Items.isEmpty()) {
          auto *Box = new QCheckBox(Choice.Label, &Dlg);
          Box->setChecked(Choice.Current != 0);
          Control = Box;
          if (Grid) Grid->addWidget(Box, Row, 1);
        } else {
          auto *Combo = new QComboBox(&Dlg);
          Combo->addItems(Choice.Items);
          Combo->setCurrentIndex(Choice.Current);
          auto *Label = new QLabel(Choice.Label, &Dlg);
          Label->setBuddy(Combo);
          Control = Combo;
          if (Grid) {
            Grid->addWidget(Label, Row, 0);
            Grid->addWidget(Combo, Row, 1);
          }
        }
        Control->setObjectName(Choice.Name);
        Control->setAccessibleName(Choice.Label);
        Controls.append(Control);
      }
    }
    if (Dlg.exec() != QDialog::Accepted || Dlg.selectedFiles().isEmpty()) return std::nullopt;
    const int Index = static_cast<int>(Filters.indexOf(Dlg.selectedNameFilter())) + 1;
    TFileAnswer Answer{Dlg.selectedFiles().first(), Index >= 1 ? Index : Request.FilterIndex, {}};
    for (QWidget *Control : Controls) {
      if (auto *Box = qobject_cast<QCheckBox *>(Control))
        Answer.Choices.append(Box->isChecked() ? 1 : 0);
      else
        Answer.Choices.append(qobject_cast<QComboBox *>(Control)->currentIndex());
    }
    return Answer;
  }
  TShownDialog Shown;
  Shown.Kind = TDialogKind::File;
  Shown.Title = Request.Title;
  Shown.Value = Request.FileName;
  Shown.Filter = Request.Filter;
  Shown.FilterIndex = Request.FilterIndex;
  Shown.Save = Request.Save;
  Shown.Folder = Request.Folder;
  Shown.Choices = Request.Choices;
  const auto A = NextAnswer(Shown);
  if (!A || !A->Text) return std::nullopt;
  if (A->FilterIndex != Request.FilterIndex && Request.OnTypeChange) Request.OnTypeChange(A->FilterIndex);
  TFileAnswer Answer{*A->Text, A->FilterIndex, {}};
  for (qsizetype I = 0; I < Request.Choices.size(); ++I)
    Answer.Choices.append(I < A->Choices.size() ? A->Choices[I] : Request.Choices[I].Current);
  return Answer;
}

std::optional<QColor> TDialogSeam::Color(const TColorRequest &Request)
{
  if (!Testing()) {
    QColorDialog Dlg(Request.Initial, Request.Parent);
    Dlg.setWindowTitle(Request.Title);
    Dlg.setAccessibleName(Request.Title.isEmpty() ? QStringLiteral("Color") : Request.Title);
    if (Dlg.exec() != QDialog::Accepted) return std::nullopt;
    return Dlg.selectedColor();
  }
  TShownDialog Shown;
  Shown.Kind = TDialogKind::Color;
  Shown.Title = Request.Title;
  Shown.Color = Request.Initial;
  const auto A = NextAnswer(Shown);
  if (!A) return std::nullopt;
  return A->ColorValue;
}

int TDialogSeam::Exec(QDialog *Dialog)
{
  if (!Testing()) return Dialog->exec();
  TShownDialog Shown;
  Shown.Kind = TDialogKind::Form;
  Shown.Title = Dialog->windowTitle();
  Dialog->setResult(QDialog::Rejected);
  const auto A = NextAnswer(Shown);
  if (!A) return QDialog::Rejected;
  Dialog->show();
  if (A->Handler) A->Handler(Dialog);
  if (Dialog->isVisible()) Dialog->reject();
  return Dialog->result();
}

void TDialogSeam::SetTesting(std::function<void(const QString &)> OnFailure)
{
  State().OnFailure = std::move(OnFailure);
  Reset();
}

bool TDialogSeam::Testing()
{
  return static_cast<bool>(State().OnFailure);
}

void TDialogSeam::QueueButton(const QString &Caption)
{
  TAnswer A;
  A.Caption = Caption;
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueClose()
{
  TAnswer A;
  A.Close = true;
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueInput(std::optional<QString> Text)
{
  TAnswer A;
  A.Kind = TDialogKind::Input;
  A.Text = std::move(Text);
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueFile(std::optional<QString> FileName, int FilterIndex, QList<int> Choices)
{
  TAnswer A;
  A.Kind = TDialogKind::File;
  A.Text = std::move(FileName);
  A.FilterIndex = FilterIndex;
  A.Choices = std::move(Choices);
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueColor(std::optional<QColor> Color)
{
  TAnswer A;
  A.Kind = TDialogKind::Color;
  A.ColorValue = std::move(Color);
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueExec(std::function<void(QDialog *)> Handler)
{
  TAnswer A;
  A.Kind = TDialogKind::Form;
  A.Handler = std::move(Handler);
  State().Answers.push_back(std::move(A));
}

const std::vector<TShownDialog> &TDialogSeam::Shown()
{
  return State().Shown;
}

std::vector<TShownDialog> TDialogSeam::TakeShown()
{
  std::vector<TShownDialog> Result;
  Result.swap(State().Shown);
  return Result;
}

int TDialogSeam::PendingAnswers()
{
  return static_cast<int>(State().Answers.size());
}

void TDialogSeam::Reset()
{
  State().Answers.clear();
  State().Shown.clear();
}
