#pragma once

#include "dialogs/TDialogSeam.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// An open or save dialog that keeps its settings between uses (filter, chosen file type,
// file name, default extension, title, folder), shown through TDialogSeam.
// User-interface thread only.
class TFileDialog : public QObject {
  Q_OBJECT
public:
  enum TKind { Open, Save };
  explicit TFileDialog(TKind Kind, QObject *Parent = nullptr);

  TKind Kind() const { return FKind; }
  // "Description|*.a;*.b|Description|*.c"
  QString Filter() const { return FFilter; }
  void SetFilter(const QString &Value) { FFilter = Value; }
  // 1-based position in Filter of the file type chosen (kept from the last use).
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  QString FileName() const { return FFileName; }
  void SetFileName(const QString &Value) { FFileName = Value; }
  // An open dialog that takes several files; they are all in FileNames (FileName is the first).
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }
  QStringList FileNames() const { return FFileNames; }
  // Completes a name typed without extension ("pas" or "*.pas").
  QString DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const QString &Value) { FDefaultExt = Value; }
  QString Title() const { return FTitle; }
  void SetTitle(const QString &Value) { FTitle = Value; }
  QString InitialDir() const { return FInitialDir; }
  void SetInitialDir(const QString &Value) { FInitialDir = Value; }
  QWidget *ParentWindow() const { return FParentWindow; }
  void SetParentWindow(QWidget *Value) { FParentWindow = Value; }
  // Choices offered below the file name (encoding, line break, ...); Execute sets each one's
  // Current to what the user chose. A command that sets them clears them when it is done.
  const QList<TFileChoice> &Choices() const { return FChoices; }
  void SetChoices(const QList<TFileChoice> &Value) { FChoices = Value; }

  // Shows the dialog modally; true when the user confirmed a file, which is then in
  // FileName (and its type in FilterIndex). Cancelling changes nothing.
  bool Execute();

signals:
  // The user picked another file type while the dialog is open (FilterIndex is already set);
  // a handler may change DefaultExt, which the open dialog then uses.
  void TypeChange(TFileDialog *Sender);

private:
  TKind FKind;
  QString FFilter;
  int FFilterIndex = 1;
  QString FFileName;
  QStringList FFileNames;
  bool FMultiSelect = false;
  QString FDefaultExt;
  QString FTitle;
  QString FInitialDir;
  QWidget *FParentWindow = nullptr;
  QList<TFileChoice> FChoices;
};
