/*
 * Execute copies the dialog's kept settings into a TFileRequest, shows it through
 * TDialogSeam::File, and on confirmation writes the answer back into those settings, so cancelling
 * leaves them as they were.
 */
#include "TFileDialog.h"

#include "dialogs/TDialogSeam.h"

TFileDialog::TFileDialog(TKind Kind, QObject *Parent) : QObject(Parent), FKind(Kind) {}

bool TFileDialog::Execute()
{
  TFileRequest R;
  R.Parent = FParentWindow;
  R.Save = FKind == Save;
  R.Title = FTitle;
  R.Filter = FFilter;
  R.FilterIndex = FFilterIndex;
  R.FileName = FFileName;
  R.InitialDir = FInitialDir;
  R.DefaultExt = FDefaultExt;
  R.Multiple = FMultiSelect && FKind == Open;
  R.Choices = FChoices;
  R.OnTypeChange = [this](int Index) {
    FFilterIndex = Index;
    emit TypeChange(this);
    return FDefaultExt;
  };
  const auto Answer = TDialogSeam::File(R);
  if (!Answer) return false;
  FFileName = Answer->FileName;
  // An answer for a single file may leave FileNames empty, and the list then holds just FileName.
  FFileNames = Answer->FileNames.isEmpty() ? QStringList{Answer->FileName} : Answer->FileNames;
  FFilterIndex = Answer->FilterIndex;
  for (qsizetype I = 0; I < FChoices.size() && I < Answer->Choices.size(); ++I)
    FChoices[I].Current = Answer->Choices[I];
  return true;
}
