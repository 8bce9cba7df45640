#pragma once

#include <Qsci/qsciscintillabase.h>

// Sends a Scintilla message with integer arguments. (QsciScintillaBase::SendScintilla has overloads
// for pointers, colours and single integers, between which plain integer arguments of other widths
// are ambiguous.) User-interface thread only.
inline long SciSend(const QsciScintillaBase *Editor, unsigned int Message, unsigned long WParam = 0,
                    long LParam = 0)
{
  return Editor->SendScintilla(Message, WParam, LParam);
}
