/*
 * Turns the component's properties into TMessageRequest values and hands them to TDialogSeam,
 * which shows the box and returns the index of the chosen button. Execute maps BoxType to toolkit
 * buttons paired with results, adds an optional Help button at the end and shows the box again
 * while Help is chosen. The ...Box helpers set properties and call Execute, while QuestionBox and
 * the ...Dlg helpers build requests of their own. The input prompts use TDialogSeam::Input, whose
 * empty result means Cancel.
 */
#include "TqvMessageBox.h"

#include "dialogs/TDialogSeam.h"

#include <QFile>
#include <QIcon>
#include <QWidget>

namespace {

struct TBoxButton {
  QMessageBox::StandardButton Button;
  TMessageExecResult Result;
};

// OK maps to merNone because the result enum has no OK member; the return after the switch covers
// values outside the enum.
QList<TBoxButton> ButtonsOf(TMessageBoxType Type)
{
  switch (Type) {
  case mbtOk:
    return {{QMessageBox::Ok, merNone}};
  case mbtYesNo:
    return {{QMessageBox::Yes, merYes}, {QMessageBox::No, merNo}};
  case mbtOkCancel:
    return {{QMessageBox::Ok, merNone}, {QMessageBox::Cancel, merCancel}};
  case mbtAbortRetryIgnore:
    return {{QMessageBox::Abort, merAbort}, {QMessageBox::Retry, merRetry}, {QMessageBox::Ignore, merIgnore}};
  case mbtYesNoCancel:
    return {{QMessageBox::Yes, merYes}, {QMessageBox::No, merNo}, {QMessageBox::Cancel, merCancel}};
  case mbtRetryCancel:
    return {{QMessageBox::Retry, merRetry}, {QMessageBox::Cancel, merCancel}};
  }
  return {{QMessageBox::Ok, merNone}};
}

QMessageBox::Icon IconOf(TMessageBoxIcon Icon)
{
  switch (Icon) {
  case mbiInformation:
    return QMessageBox::Information;
  case mbiQuestion:
    return QMessageBox::Question;
  case mbiWarning:
    return QMessageBox::Warning;
  case mbiError:
    return QMessageBox::Critical;
  case mbiNone:
  // mbCustom gets no standard icon because Execute supplies a pixmap from BoxResIcon instead.
  case mbCustom:
    break;
  }
  return QMessageBox::NoIcon;
}

QPixmap ResIcon(const QString &Name)
{
  if (Name.isEmpty()) return {};
  QIcon Icon;
  // Lookup order: an existing file path, then the same name under the resource root ":/", then the
  // icon theme; an empty name yields a null pixmap.
  if (QFile::exists(Name))
    Icon = QIcon(Name);
  else if (QFile::exists(QStringLiteral(":/") + Name))
    Icon = QIcon(QStringLiteral(":/") + Name);
  else
    Icon = QIcon::fromTheme(Name);
  return Icon.pixmap(32, 32);
}

} // namespace

TqvMessageBox::TqvMessageBox(QObject *AOwner) : QObject(AOwner)
{
  if (auto *W = qobject_cast<QWidget *>(AOwner)) FOwnerWindow = W->window();
}

QWidget *TqvMessageBox::OwnerWindow() const
{
  return FOwnerWindow;
}

TMessageExecResult TqvMessageBox::Execute()
{
  // Buttons is kept beside the request so that the chosen index can be mapped back to a result.
  const QList<TBoxButton> Buttons = ButtonsOf(FBoxType);
  TMessageRequest R;
  R.Parent = OwnerWindow();
  R.Title = FBoxCaption;
  R.Text = FBoxText;
  R.Icon = IconOf(FBoxIcon);
  if (FBoxIcon == mbCustom) R.IconPixmap = ResIcon(FBoxResIcon);
  for (const auto &B : Buttons)
    R.Buttons.append({B.Button, {}, QMessageBox::InvalidRole});
  // Escape and the close button mean Cancel where there is one, OK in a box with OK alone;
  // other boxes cannot be closed without an answer.
  for (int I = 0; I < Buttons.size(); ++I)
    if (Buttons[I].Button == QMessageBox::Cancel) R.EscapeButton = I;
  // A box with OK alone always closes with OK, index 0.
  if (FBoxType == mbtOk) R.EscapeButton = 0;
  // Help goes after the box buttons, so those keep indexes 0 and up and Chosen can index Buttons
  // directly.
  const int HelpIndex = FShowHelpButton ? static_cast<int>(R.Buttons.size()) : -1;
  if (FShowHelpButton) R.Buttons.append({QMessageBox::Help, {}, QMessageBox::InvalidRole});
  // A default button beyond the box's buttons falls back to the first.
  R.DefaultButton = static_cast<int>(FBoxButton) < Buttons.size() ? static_cast<int>(FBoxButton) : 0;

  // The sound plays only for mbCustom with a loaded wave, and it stops once the final answer is
  // given, after any Help rounds.
  const bool Sound = FBoxIcon == mbCustom && !FWave.Empty();
  if (Sound) FWave.Play();
  int Chosen;
  // Help does not close the box: it is reported and the box is shown again.
  while ((Chosen = TDialogSeam::Message(R)) == HelpIndex)
    emit OnHelpButtonClick(this);
  if (Sound) FWave.Stop();

  // Example: mbtYesNoCancel with index 2 gives merCancel; an index outside Buttons gives merNone.
  const TMessageExecResult Result = Chosen >= 0 && Chosen < Buttons.size() ? Buttons[Chosen].Result : merNone;
  emit AfterExecute(this, Result);
  return Result;
}

void TqvMessageBox::ShowBox(TMessageBoxIcon Icon, const QString &MText, const QString &English,
                            const QString &Chinese)
{
  // These properties stay set after the call, so a later Execute shows the same icon, the OK
  // button, the text and the title.
  FBoxIcon = Icon;
  FBoxType = mbtOk;
  FHandle = OwnerWindow();
  FBoxText = MText;
  FBoxCaption = FMessageLanguage == MlEnglish ? English : Chinese;
  Execute();
}

void TqvMessageBox::InformationBox(const QString &MText)
{
  ShowBox(mbiInformation, MText, QStringLiteral("Information"), QStringLiteral("信息"));
}

void TqvMessageBox::ErrorBox(const QString &MText)
{
  ShowBox(mbiError, MText, QStringLiteral("Error"), QStringLiteral("错误"));
}

void TqvMessageBox::WarningBox(const QString &MText)
{
  ShowBox(mbiWarning, MText, QStringLiteral("Warning"), QStringLiteral("警告"));
}

bool TqvMessageBox::QuestionBox(const QString &MText)
{
  TMessageRequest R;
  R.Parent = OwnerWindow();
  R.Title = FMessageLanguage == MlEnglish ? QStringLiteral("Question") : QStringLiteral("询问");
  R.Text = MText;
  R.Icon = QMessageBox::Question;
  R.Buttons = {{QMessageBox::Yes, {}, QMessageBox::InvalidRole},
               {QMessageBox::No, {}, QMessageBox::InvalidRole}};
  // Yes is button 0, so any other outcome counts as No.
  return TDialogSeam::Message(R) == 0;
}

int TqvMessageBox::ShowDlg(int Icon, const QString &Title, const QString &MText, bool YesNo)
{
  TMessageRequest R;
  R.Parent = OwnerWindow();
  R.Title = Title;
  R.Text = MText;
  // Icon carries a QMessageBox::Icon value passed as int.
  R.Icon = static_cast<QMessageBox::Icon>(Icon);
  if (YesNo)
    R.Buttons = {{QMessageBox::NoButton, QStringLiteral("&Yes"), QMessageBox::YesRole},
                 {QMessageBox::NoButton, QStringLiteral("&No"), QMessageBox::NoRole}};
  else
    R.Buttons = {{QMessageBox::NoButton, QStringLiteral("OK"), QMessageBox::AcceptRole}};
  // Escape and the close button pick No in a Yes/No box and OK otherwise.
  R.EscapeButton = YesNo ? 1 : 0;
  return TDialogSeam::Message(R);
}

void TqvMessageBox::InformationDlg(const QString &MText)
{
  ShowDlg(QMessageBox::Information, QStringLiteral("Information"), MText, false);
}

void TqvMessageBox::ErrorDlg(const QString &MText)
{
  ShowDlg(QMessageBox::Critical, QStringLiteral("Error"), MText, false);
}

void TqvMessageBox::WarningDlg(const QString &MText)
{
  ShowDlg(QMessageBox::Warning, QStringLiteral("Warning"), MText, false);
}

bool TqvMessageBox::QuestionDlg(const QString &MText)
{
  return ShowDlg(QMessageBox::Question, QStringLiteral("Confirm"), MText, true) == 0;
}

bool TqvMessageBox::InputBox(QString &S)
{
  // An empty optional means Cancel, and S stays unchanged.
  const auto Text = TDialogSeam::Input({OwnerWindow(), FBoxCaption, FBoxText, S});
  bool Result = false;
  if (Text) {
    S = *Text;
    Result = !S.isEmpty();
  }
  // The signal fires on Cancel too, with S as it ended and the result.
  emit OnInputDlgExecute(S, Result);
  return Result;
}

bool TqvMessageBox::InputBox()
{
  const auto Text = TDialogSeam::Input({OwnerWindow(), FBoxCaption, FBoxText, QString()});
  // On Cancel the signal carries an empty text and false.
  emit OnInputDlgExecute(Text.value_or(QString()), Text.has_value());
  return Text.has_value();
}
