#pragma once

#include <QString>
#include <QStringList>

// The program's command line, read before anything else runs: --help and --version print and
// end without touching a file or needing a display, and an unknown option is refused with the
// usage. The options live in TCommandLine.cpp; a new one gets a field here and an entry there.
// Any thread.
class TCommandLine {
public:
  enum class TAction {
    Run,     // start the program
    Help,    // print Text to standard output, exit status 0
    Version, // print Text to standard output, exit status 0
    Error,   // print Text (what is wrong, then the usage) to standard error, exit status 2
  };

  // Arguments as the program got them, the program's own name first.
  static TCommandLine Parse(const QStringList &Arguments);

  TAction Action = TAction::Run;
  QString Text;
  // --data-dir DIR: where "Config.ini" and the default store live; empty when not given.
  QString DataDir;
  // --lang zh|en: the language of the windows ("zh" or "en"); empty when not given.
  QString Language;
  // The store file to open (the one positional argument), as given; empty when none.
  QString StoreFile;
};
