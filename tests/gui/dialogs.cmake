# Tests of the dialogs (message boxes, about box, find and replace, add code, style options).
find_package(Qt6 REQUIRED COMPONENTS Test)
snippora_add_test(test_dialogs GUI LIBS Qt6::Test SOURCES
  dialogs/main.cpp
  dialogs/DialogTest.h
  dialogs/TDialogSeamTest.cpp
  dialogs/TqvMessageBoxTest.cpp
  dialogs/TqvAboutDialogTest.cpp
  dialogs/TFindDialogTest.cpp
  dialogs/TAddTextFormTest.cpp
  dialogs/TStyleOptionsFormTest.cpp
)
