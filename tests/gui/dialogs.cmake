# Tests of the dialogs (message boxes, about box, find and replace, add code, style options).
snippora_add_test(test_dialogs GUI SOURCES
  dialogs/main.cpp
  dialogs/DialogTest.h
  dialogs/TDialogSeamTest.cpp
)
