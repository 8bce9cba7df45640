/*
 * Asks TDialogSeam for a colour starting from FColor and keeps the answer only when a valid one
 * comes back.
 */
#include "TColorDialog.h"

#include "dialogs/TDialogSeam.h"

bool TColorDialog::Execute()
{
  TColorRequest R;
  R.Parent = FParentWindow;
  R.Initial = FColor;
  const auto Answer = TDialogSeam::Color(R);
  if (!Answer || !Answer->isValid()) return false;
  FColor = *Answer;
  return true;
}
