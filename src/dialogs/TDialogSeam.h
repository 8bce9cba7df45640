#pragma once

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

// One button of a message box: a standard button (captions in the toolkit's language)
// or a caption of our own with its role.
struct TMessageButton {
  QMessageBox::StandardButton Standard = QMessageBox::NoButton;
  QString Caption;
  QMessageBox::ButtonRole Role = QMessageBox::InvalidRole;
};

struct TMessageRequest {
  QWidget *Parent = nullptr;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QPixmap IconPixmap; // used instead of Icon when not null
  QString Title;
  QString Text;
  QString Details; // shown behind the box's "Show Details..." button when not empty
  QList<TMessageButton> Buttons;
  int DefaultButton = 0;
  // Chosen by Escape and the close button. -1: none is named, and a test may not close the
  // box (the toolkit itself may still let No answer Escape).
  int EscapeButton = -1;
};

struct TInputRequest {
  QWidget *Parent = nullptr;
  QString Title;
  QString Prompt;
  QString Text; // what the edit starts with
};

// A choice a file dialog offers below its file name: a list of items, or a check box when Items
// is empty (Label is then its caption and Current 0 or 1).
struct TFileChoice {
  QString Name;  // object name of the control, for automation
  QString Label; // "编码:"
  QStringList Items;
  int Current = 0; // the item chosen, or the check box's state
};

struct TFileRequest {
  QWidget *Parent = nullptr;
  bool Save = false;
  bool Folder = false; // choose an existing folder (Filter, DefaultExt and Choices unused)
  QString Title;
  QString Filter;      // "Description|*.a;*.b|Description|*.c"
  int FilterIndex = 1; // 1-based position in Filter
  QString FileName;
  QString InitialDir;
  QString DefaultExt; // "pas" or "*.pas"
  // The user picked another file type (1-based); returns the default extension from now on.
  std::function<QString(int)> OnTypeChange;
  bool Multiple = false; // an open dialog that takes several existing files
  QList<TFileChoice> Choices;
};

struct TFileAnswer {
  QString FileName; // the first file chosen
  int FilterIndex = 1;
  QStringList FileNames; // every file chosen, in the dialog's order
  QList<int> Choices; // the Current of each of the request's choices
};

struct TFolderRequest {
  QWidget *Parent = nullptr;
  QString Title;
  QString Folder; // where the dialog starts
};

struct TColorRequest {
  QWidget *Parent = nullptr;
  QString Title;
  QColor Initial;
};

enum class TDialogKind { Message, Input, File, Color, Form, Folder };

// What a dialog showed (or would have shown): kept for tests to assert on.
struct TShownDialog {
  TDialogKind Kind = TDialogKind::Message;
  QString Title;
  QString Text;        // message text, input prompt
  QStringList Buttons; // captions as the box shows them
  int DefaultButton = -1;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Value;  // starting text of an input box, file name of a file dialog
  QString Filter; // file dialogs
  int FilterIndex = 0;
  bool Save = false;
  bool Multiple = false;      // an open dialog that takes several files
  QColor Color;               // starting colour of the colour dialog
  QString Details;            // message boxes: the text behind "Show Details..."
  bool Folder = false;        // file dialogs: a folder was asked for
  QList<TFileChoice> Choices; // file dialogs: the choices as offered
};

// The one road of every modal interaction of the program: message boxes, the input box,
// the open and save dialogs, the colour dialog and our own modal forms. Normally it shows
// the real dialog. In testing mode it shows nothing: it records what would have been shown
// and answers from a queue the test fills beforehand; a dialog with no queued answer is
// reported through the failure handler and answered as if cancelled, so a test never blocks.
// User-interface thread only.
class TDialogSeam {
public:
  // Modal operations used by the program.
  // Index in Request.Buttons of the button chosen.
  static int Message(const TMessageRequest &Request);
  // The text entered, or nothing when cancelled.
  static std::optional<QString> Input(const TInputRequest &Request);
  static std::optional<TFileAnswer> File(const TFileRequest &Request);
  static std::optional<QColor> Color(const TColorRequest &Request);
  // The folder chosen, or nothing when cancelled.
  static std::optional<QString> Folder(const TFolderRequest &Request);
  // Runs Dialog modally and returns its result code.
  static int Exec(QDialog *Dialog);

  // The program is ending (a termination signal came): from now on no dialog is shown and each is
  // answered at once as if cancelled (a message box by its escape or rejecting button), the text
  // of a warning or error box going to standard error instead; dialogs open now are closed that
  // way. There is no way back: the program ends.
  static void SetEnding();
  static bool Ending();

  // Testing mode: on with a failure handler (the test framework's), off with nullptr.
  static void SetTesting(std::function<void(const QString &)> OnFailure);
  static bool Testing();

  // Answers for the next dialogs, in order. A message box answer is a button caption
  // as shown (with its ampersand, e.g. "&Yes"); QueueClose answers with Escape. WhileOpen, when
  // given, runs while the dialog is open, before it answers: it stands for the user taking their
  // time, during which the dialog's event loop lets other work of the program run (it may run
  // events itself, e.g. until a reload has rebuilt a group).
  using TWhileOpen = std::function<void()>;
  static void QueueButton(const QString &Caption, TWhileOpen WhileOpen = {});
  static void QueueClose();
  static void QueueInput(std::optional<QString> Text, TWhileOpen WhileOpen = {});
  // Choices: the Current of each choice the dialog offers, in order; empty keeps what it offers.
  static void QueueFile(std::optional<QString> FileName, int FilterIndex = 1, QList<int> Choices = {},
                        TWhileOpen WhileOpen = {});
  static void QueueColor(std::optional<QColor> Color, TWhileOpen WhileOpen = {});
  // Several files chosen at once in an open dialog (nothing: cancelled).
  static void QueueFiles(std::optional<QStringList> FileNames, int FilterIndex = 1);
  static void QueueFolder(std::optional<QString> Folder);
  // The form is shown (not modally) while Handler runs; if it is still visible afterwards
  // it is rejected. The result is the form's result code.
  static void QueueExec(std::function<void(QDialog *)> Handler);

  static const std::vector<TShownDialog> &Shown();
  // The dialogs recorded so far, removing them from the record.
  static std::vector<TShownDialog> TakeShown();
  static int PendingAnswers();
  // Forgets recorded dialogs and queued answers, and an ending (tests start over with it).
  static void Reset();
};
