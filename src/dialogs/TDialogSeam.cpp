/*
 * Runs every modal dialog of the program through one place: message, input, file, folder and
 * colour boxes, and the program's own forms. Normally each call builds the toolkit dialog,
 * registers it as open while it runs and may announce it on standard error. Once SetTesting
 * installs a failure callback, no dialog runs: each call records a TShownDialog and takes the next
 * answer queued by the Queue functions, in order and matched by kind. After SetEnding, calls other
 * than Folder return a cancel without showing anything, and the dialogs open at that moment are
 * closed. All state lives in one function-local static.
 */
#include "TDialogSeam.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <deque>

namespace {

// One queued answer. Kind defaults to Message, so QueueButton and QueueClose need not set it; each
// call reads only the fields that belong to its kind.
struct TAnswer {
  TDialogKind Kind = TDialogKind::Message;
  QString Caption; // message box: the button to press
  bool Close = false;
  std::optional<QString> Text;
  std::optional<QStringList> Texts; // several files
  // One-based, like the request's FilterIndex.
  int FilterIndex = 1;
  QList<int> Choices;
  std::optional<QColor> ColorValue;
  // For a form: run against the shown dialog, which may accept or reject it.
  std::function<void(QDialog *)> Handler;
  // Run when the answer is taken, before the call returns, so that a test can inspect the program
  // while the dialog counts as open.
  TDialogSeam::TWhileOpen WhileOpen;
};

// OnFailure being set is what makes the seam run in testing mode. Shown records every dialog asked
// for in that mode, including those that found no matching answer.
struct TSeamState {
  std::function<void(const QString &)> OnFailure;
  std::deque<TAnswer> Answers;
  std::vector<TShownDialog> Shown;
  bool Ending = false;
  // The dialogs running modally now, innermost last.
  std::vector<QPointer<QDialog>> Open;
};

// Built on first use and shared by every call; there is no locking.
TSeamState &State()
{
  static TSeamState S;
  return S;
}

// The English names used in failure messages and in the standard-error announcement; the empty
// result is reached only by a value outside the enumeration.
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
  case TDialogKind::Folder:
    return QStringLiteral("folder dialog");
  }
  return {};
}

// The next queued answer for a dialog of this kind, or nothing (reported as a failure).
std::optional<TAnswer> NextAnswer(const TShownDialog &Shown)
{
  auto &S = State();
  // The dialog is recorded before the queue is checked, so a failed dialog still appears in Shown.
  S.Shown.push_back(Shown);
  const QString What = QStringLiteral("%1 \"%2\" (%3)").arg(KindName(Shown.Kind), Shown.Title, Shown.Text);
  if (S.Answers.empty()) {
    S.OnFailure(QStringLiteral("No answer queued for the %1").arg(What));
    return std::nullopt;
  }
  // On a kind mismatch the answer is left at the front of the queue, still waiting for a dialog of
  // its kind.
  if (S.Answers.front().Kind != Shown.Kind) {
    S.OnFailure(QStringLiteral("The %1 was shown, but the next queued answer is for a %2")
                    .arg(What, KindName(S.Answers.front().Kind)));
    return std::nullopt;
  }
  TAnswer A = std::move(S.Answers.front());
  S.Answers.pop_front();
  // Runs only once the answer has been removed from the queue, so an answer queued from inside
  // WhileOpen goes behind the others.
  if (A.WhileOpen) A.WhileOpen();
  return A;
}

// "Text|*.a;*.b|..." -> Qt name filters "Text (*.a *.b)".
QStringList NameFilters(const QString &Filter)
{
  QStringList Result;
  const QStringList Parts = Filter.split(u'|');
  // Labels and patterns come in pairs, and a label left without a pattern is dropped. Example:
  // "Pascal|*.pas;*.dpr|All|*.*" gives "Pascal (*.pas *.dpr)" and "All (*.*)"; "A|*.a|B" gives
  // only "A (*.a)".
  for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
    QString Patterns = Parts[I + 1];
    Patterns.replace(u';', u' ');
    Result.append(QStringLiteral("%1 (%2)").arg(Parts[I], Patterns));
  }
  return Result;
}

// Registers a dialog as open for the time it runs modally, so that the program's ending can close it.
class TOpenDialog {
public:
  // The destructor pops the last entry, which depends on modal runs nesting strictly. The QPointer
  // turns null if the dialog is destroyed first, and SetEnding skips null entries.
  explicit TOpenDialog(QDialog *Dialog) { State().Open.emplace_back(Dialog); }
  ~TOpenDialog() { State().Open.pop_back(); }
  TOpenDialog(const TOpenDialog &) = delete;
  TOpenDialog &operator=(const TOpenDialog &) = delete;
};

// The answer of a message box closed without a choice: its escape button, else the first button
// that rejects (No, Cancel, Abort, Close), else the default one. Never Yes or OK where a box has
// a button that says no.
int CancelAnswer(const TMessageRequest &Request)
{
  // Example: buttons {Yes, No} with EscapeButton -1 pass over Yes and answer 1. With no buttons at
  // all the answer is max(DefaultButton, 0), which is at least 0.
  const auto Size = static_cast<int>(Request.Buttons.size());
  if (Request.EscapeButton >= 0 && Request.EscapeButton < Size) return Request.EscapeButton;
  for (int I = 0; I < Size; ++I) {
    const TMessageButton &B = Request.Buttons[I];
    if (B.Standard == QMessageBox::No || B.Standard == QMessageBox::Cancel ||
        B.Standard == QMessageBox::Abort || B.Standard == QMessageBox::Close ||
        B.Role == QMessageBox::NoRole || B.Role == QMessageBox::RejectRole)
      return I;
  }
  return std::max(Request.DefaultButton, 0);
}

// With SNIPPORA_LOG_DIALOGS=1 in the environment, every dialog shown is announced on standard
// error ("snippora: dialog shown: message box "Title""): for support, and for tests that drive the
// program from outside and must know when a box is open.
void AnnounceShown(TDialogKind Kind, const QString &Title)
{
  // The environment is read once per process.
  static const bool Log = qEnvironmentVariableIntValue("SNIPPORA_LOG_DIALOGS") == 1;
  if (!Log) return;
  std::fprintf(stderr, "snippora: dialog shown: %s \"%s\"\n", KindName(Kind).toUtf8().constData(),
               Title.toUtf8().constData());
  std::fflush(stderr);
}

// A box not shown because the program is ending: a warning's or an error's text goes to standard
// error, so that nothing is lost in silence.
void ReportUnshown(const TMessageRequest &Request)
{
  // Information and question boxes are dropped without output.
  if (Request.Icon != QMessageBox::Warning && Request.Icon != QMessageBox::Critical) return;
  std::fprintf(stderr, "%s: %s\n", Request.Title.toUtf8().constData(), Request.Text.toUtf8().constData());
}

QString Suffix(QString Ext)
{
  // "*.pas" and ".pas" both become "pas", the form setDefaultSuffix takes.
  if (Ext.startsWith(u'*')) Ext.remove(0, 1);
  if (Ext.startsWith(u'.')) Ext.remove(0, 1);
  return Ext;
}

} // namespace

int TDialogSeam::Message(const TMessageRequest &Request)
{
  // While ending, no box is shown; the caller gets the same answer as if the user had cancelled.
  if (Ending()) {
    ReportUnshown(Request);
    return CancelAnswer(Request);
  }
  QMessageBox Box(Request.Parent);
  Box.setWindowTitle(Request.Title);
  Box.setAccessibleName(Request.Title);
  Box.setText(Request.Text);
  if (!Request.Details.isEmpty()) Box.setDetailedText(Request.Details);
  // A pixmap, when given, replaces the standard icon.
  if (!Request.IconPixmap.isNull())
    Box.setIconPixmap(Request.IconPixmap);
  else
    Box.setIcon(Request.Icon);
  QList<QAbstractButton *> Buttons;
  for (const auto &B : Request.Buttons) {
    // A standard button gets the toolkit's caption; the others get their own caption and role.
    QAbstractButton *Btn = B.Standard != QMessageBox::NoButton
                               ? static_cast<QAbstractButton *>(Box.addButton(B.Standard))
                               : static_cast<QAbstractButton *>(Box.addButton(B.Caption, B.Role));
    // The accessible name is the visible caption, so tools driving the program from outside can
    // find a button by what it says.
    Btn->setAccessibleName(Btn->text());
    Buttons.append(Btn);
  }
  const auto Valid = [&](int I) { return I >= 0 && I < Buttons.size(); };
  if (Valid(Request.DefaultButton))
    if (auto *P = qobject_cast<QPushButton *>(Buttons[Request.DefaultButton])) Box.setDefaultButton(P);
  if (Valid(Request.EscapeButton)) Box.setEscapeButton(Buttons[Request.EscapeButton]);

  if (!Testing()) {
    {
      const TOpenDialog Open(&Box);
      AnnounceShown(TDialogKind::Message, Request.Title);
      Box.exec();
    }
    // clickedButton is null when the box was closed by SetEnding or closed without a choice,
    // giving -1 and so the cancel answer. A click that comes while the program is ending is also
    // turned into the cancel answer.
    const int Chosen = static_cast<int>(Buttons.indexOf(Box.clickedButton()));
    if (Chosen >= 0 && !Ending()) return Chosen;
    return CancelAnswer(Request);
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
  // Computed before the answer is taken: a missing or unusable answer returns the same value a
  // cancelled real box would.
  const int Fallback = CancelAnswer(Request);
  const auto A = NextAnswer(Shown);
  if (!A) return Fallback;
  // A queued close stands for Escape. It is reported when the box has no escape button, yet the
  // cancel answer is still returned.
  if (A->Close) {
    if (!Valid(Request.EscapeButton))
      State().OnFailure(
          QStringLiteral("The message box \"%1\" cannot be closed with Escape").arg(Request.Title));
    return Fallback;
  }
  // Matched against the captions as shown, so a standard button is named by its toolkit caption;
  // with duplicate captions the first one wins.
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
  // A cancel is nullopt; the OK and Cancel captions are fixed and match the ones recorded in
  // testing mode.
  if (Ending()) return std::nullopt;
  if (!Testing()) {
    QInputDialog Dlg(Request.Parent);
    Dlg.setWindowTitle(Request.Title);
    Dlg.setAccessibleName(Request.Title);
    Dlg.setLabelText(Request.Prompt);
    Dlg.setTextValue(Request.Text);
    Dlg.setOkButtonText(QStringLiteral("OK"));
    Dlg.setCancelButtonText(QStringLiteral("Cancel"));
    const TOpenDialog Open(&Dlg);
    AnnounceShown(TDialogKind::Input, Request.Title);
    if (Dlg.exec() != QDialog::Accepted || Ending()) return std::nullopt;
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
  // A queued nullopt stands for Cancel.
  return A->Text;
}

std::optional<TFileAnswer> TDialogSeam::File(const TFileRequest &Request)
{
  if (Ending()) return std::nullopt;
  // Built once: it is used in both modes and by the filterSelected handler, which captures it by
  // reference and runs only during exec.
  const QStringList Filters = NameFilters(Request.Filter);
  if (!Testing()) {
    QFileDialog Dlg(Request.Parent, Request.Title, Request.InitialDir);
    Dlg.setAccessibleName(Request.Title.isEmpty()
                              ? (Request.Save ? QStringLiteral("Save") : QStringLiteral("Open"))
                              : Request.Title);
    // Folder mode ignores filters and choices and passes the request's FilterIndex through.
    if (Request.Folder) {
      Dlg.setFileMode(QFileDialog::Directory);
      Dlg.setOption(QFileDialog::ShowDirsOnly);
      const TOpenDialog Open(&Dlg);
      AnnounceShown(TDialogKind::File, Request.Title);
      if (Dlg.exec() != QDialog::Accepted || Ending() || Dlg.selectedFiles().isEmpty()) return std::nullopt;
      return TFileAnswer{Dlg.selectedFiles().first(), Request.FilterIndex, Dlg.selectedFiles(), {}};
    }
    Dlg.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dlg.setFileMode(Request.Save       ? QFileDialog::AnyFile
                    : Request.Multiple ? QFileDialog::ExistingFiles
                                       : QFileDialog::ExistingFile);
    if (!Filters.isEmpty()) {
      Dlg.setNameFilters(Filters);
      // An index outside 1..Filters.size() leaves the toolkit's own choice of filter.
      if (Request.FilterIndex >= 1 && Request.FilterIndex <= Filters.size())
        Dlg.selectNameFilter(Filters[Request.FilterIndex - 1]);
    }
    Dlg.setDefaultSuffix(Suffix(Request.DefaultExt));
    if (!Request.FileName.isEmpty()) Dlg.selectFile(Request.FileName);
    // When the user changes the file type, OnTypeChange returns the new default extension. A
    // filter not in the list gives index 0 and is ignored.
    QObject::connect(&Dlg, &QFileDialog::filterSelected, &Dlg, [&](const QString &F) {
      const int Index = static_cast<int>(Filters.indexOf(F)) + 1;
      if (Index >= 1 && Request.OnTypeChange) Dlg.setDefaultSuffix(Suffix(Request.OnTypeChange(Index)));
    });
    // Choices go below the file name and type: the toolkit's own dialog has room for them.
    QList<QWidget *> Controls;
    if (!Request.Choices.isEmpty()) {
      // Extra controls can only be added to the toolkit's own dialog. If its layout is not a grid,
      // the controls are created but not placed, and their values are still read.
      Dlg.setOption(QFileDialog::DontUseNativeDialog);
      auto *Grid = qobject_cast<QGridLayout *>(Dlg.layout());
      for (const TFileChoice &Choice : Request.Choices) {
        QWidget *Control = nullptr;
        const int Row = Grid ? Grid->rowCount() : 0;
        // A choice without items becomes a check box: Current other than 0 checks it, and the
        // answer is 1 or 0. Otherwise it becomes a labelled combo box whose answer is the selected
        // index.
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
    const TOpenDialog Open(&Dlg);
    AnnounceShown(TDialogKind::File, Request.Title);
    if (Dlg.exec() != QDialog::Accepted || Ending() || Dlg.selectedFiles().isEmpty()) return std::nullopt;
    // The selected filter goes back to a one-based index; if it is not found, the request's index
    // is kept.
    const int Index = static_cast<int>(Filters.indexOf(Dlg.selectedNameFilter())) + 1;
    TFileAnswer Answer{Dlg.selectedFiles().first(), Index >= 1 ? Index : Request.FilterIndex,
                       Dlg.selectedFiles(), {}};
    // Answers come in the order of Request.Choices, one per control.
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
  Shown.Multiple = Request.Multiple;
  Shown.Folder = Request.Folder;
  Shown.Choices = Request.Choices;
  const auto A = NextAnswer(Shown);
  if (!A) return std::nullopt;
  // A list queued by QueueFiles takes precedence over a single name. Both absent, or an empty
  // list, mean Cancel.
  QStringList Files = A->Texts ? *A->Texts : A->Text ? QStringList{*A->Text} : QStringList();
  if (Files.isEmpty()) return std::nullopt;
  // Several files for a single-file dialog are reported as a failure, and only the first one is
  // kept.
  if (Files.size() > 1 && !Request.Multiple) {
    State().OnFailure(QStringLiteral("Several files were queued for the file dialog \"%1\", which takes one")
                          .arg(Request.Title));
    Files = Files.mid(0, 1);
  }
  // Mirrors a user changing the file type so the caller's handler still runs; the extension it
  // returns has no dialog to go to.
  if (A->FilterIndex != Request.FilterIndex && Request.OnTypeChange) Request.OnTypeChange(A->FilterIndex);
  TFileAnswer Answer{Files.first(), A->FilterIndex, Files, {}};
  // Choices not given in the queue keep their request value. Example: two choices and queued {1}
  // give {1, Choices[1].Current}.
  for (qsizetype I = 0; I < Request.Choices.size(); ++I)
    Answer.Choices.append(I < A->Choices.size() ? A->Choices[I] : Request.Choices[I].Current);
  return Answer;
}

std::optional<QString> TDialogSeam::Folder(const TFolderRequest &Request)
{
  // Unlike the other kinds, there is no check for the ending before the dialog runs; the ending is
  // seen only after exec returns.
  if (!Testing()) {
    QFileDialog Dlg(Request.Parent, Request.Title, Request.Folder);
    Dlg.setAccessibleName(Request.Title.isEmpty() ? QStringLiteral("Folder") : Request.Title);
    Dlg.setFileMode(QFileDialog::Directory);
    Dlg.setOption(QFileDialog::ShowDirsOnly, true);
    const TOpenDialog Open(&Dlg);
    AnnounceShown(TDialogKind::Folder, Request.Title);
    if (Dlg.exec() != QDialog::Accepted || Ending() || Dlg.selectedFiles().isEmpty()) return std::nullopt;
    return Dlg.selectedFiles().first();
  }
  TShownDialog Shown;
  Shown.Kind = TDialogKind::Folder;
  Shown.Title = Request.Title;
  Shown.Value = Request.Folder;
  const auto A = NextAnswer(Shown);
  if (!A) return std::nullopt;
  return A->Text;
}

std::optional<QColor> TDialogSeam::Color(const TColorRequest &Request)
{
  if (Ending()) return std::nullopt;
  if (!Testing()) {
    QColorDialog Dlg(Request.Initial, Request.Parent);
    Dlg.setWindowTitle(Request.Title);
    Dlg.setAccessibleName(Request.Title.isEmpty() ? QStringLiteral("Color") : Request.Title);
    const TOpenDialog Open(&Dlg);
    AnnounceShown(TDialogKind::Color, Request.Title);
    if (Dlg.exec() != QDialog::Accepted || Ending()) return std::nullopt;
    return Dlg.selectedColor();
  }
  TShownDialog Shown;
  Shown.Kind = TDialogKind::Color;
  Shown.Title = Request.Title;
  Shown.Color = Request.Initial;
  const auto A = NextAnswer(Shown);
  if (!A) return std::nullopt;
  // A queued nullopt stands for Cancel.
  return A->ColorValue;
}

int TDialogSeam::Exec(QDialog *Dialog)
{
  if (Ending()) return QDialog::Rejected;
  if (!Testing()) {
    const TOpenDialog Open(Dialog);
    AnnounceShown(TDialogKind::Form, Dialog->windowTitle());
    const int Result = Dialog->exec();
    return Ending() ? int(QDialog::Rejected) : Result;
  }
  TShownDialog Shown;
  Shown.Kind = TDialogKind::Form;
  Shown.Title = Dialog->windowTitle();
  // Starts out rejected, so a Handler that neither accepts nor rejects still yields Rejected.
  Dialog->setResult(QDialog::Rejected);
  const auto A = NextAnswer(Shown);
  if (!A) return QDialog::Rejected;
  // Shown without a modal loop so that the handler can work with the live form.
  Dialog->show();
  if (A->Handler) A->Handler(Dialog);
  // A form still visible after the handler is rejected; a handler that called accept() gets
  // Accepted.
  if (Dialog->isVisible()) Dialog->reject();
  return Dialog->result();
}

void TDialogSeam::SetEnding()
{
  auto &S = State();
  S.Ending = true;
  // Innermost first: each one's event loop ends, and the code that opened it sees a cancel.
  for (auto I = S.Open.rbegin(); I != S.Open.rend(); ++I)
    if (QDialog *Dialog = *I) Dialog->done(QDialog::Rejected);
}

bool TDialogSeam::Ending()
{
  return State().Ending;
}

// An empty function turns testing mode off again. Either way the queue, the record and the ending
// flag are cleared.
void TDialogSeam::SetTesting(std::function<void(const QString &)> OnFailure)
{
  State().OnFailure = std::move(OnFailure);
  Reset();
}

bool TDialogSeam::Testing()
{
  return static_cast<bool>(State().OnFailure);
}

// The caption must equal the shown text of a button of the next message box.
void TDialogSeam::QueueButton(const QString &Caption, TWhileOpen WhileOpen)
{
  TAnswer A;
  A.Caption = Caption;
  A.WhileOpen = std::move(WhileOpen);
  State().Answers.push_back(std::move(A));
}

// Answers the next message box as if Escape were pressed.
void TDialogSeam::QueueClose()
{
  TAnswer A;
  A.Close = true;
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueInput(std::optional<QString> Text, TWhileOpen WhileOpen)
{
  TAnswer A;
  A.Kind = TDialogKind::Input;
  A.Text = std::move(Text);
  A.WhileOpen = std::move(WhileOpen);
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueFile(std::optional<QString> FileName, int FilterIndex, QList<int> Choices,
                            TWhileOpen WhileOpen)
{
  TAnswer A;
  A.Kind = TDialogKind::File;
  // A nullopt name means Cancel.
  A.Text = std::move(FileName);
  A.FilterIndex = FilterIndex;
  A.Choices = std::move(Choices);
  A.WhileOpen = std::move(WhileOpen);
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueFiles(std::optional<QStringList> FileNames, int FilterIndex)
{
  TAnswer A;
  A.Kind = TDialogKind::File;
  // A nullopt list is stored as an empty list, which File treats as Cancel.
  A.Texts = FileNames ? std::move(FileNames) : std::optional<QStringList>(QStringList());
  A.FilterIndex = FilterIndex;
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueFolder(std::optional<QString> Folder)
{
  TAnswer A;
  A.Kind = TDialogKind::Folder;
  A.Text = std::move(Folder);
  State().Answers.push_back(std::move(A));
}

void TDialogSeam::QueueColor(std::optional<QColor> Color, TWhileOpen WhileOpen)
{
  TAnswer A;
  A.Kind = TDialogKind::Color;
  A.ColorValue = std::move(Color);
  A.WhileOpen = std::move(WhileOpen);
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

// Swapping leaves an empty record, so the next test starts fresh.
std::vector<TShownDialog> TDialogSeam::TakeShown()
{
  std::vector<TShownDialog> Result;
  Result.swap(State().Shown);
  return Result;
}

// Lets a test check that every queued answer was used.
int TDialogSeam::PendingAnswers()
{
  return static_cast<int>(State().Answers.size());
}

// OnFailure and the list of open dialogs are left as they are, so testing mode stays on.
void TDialogSeam::Reset()
{
  State().Answers.clear();
  State().Shown.clear();
  State().Ending = false;
}
