#pragma once

class QMainWindow;
class QSplitter;

// The main window's size, position, maximised state and splitter, kept from one run to the next in
// the user's configuration folder (~/.config/Snippora/Window.ini, in QSettings' format), apart from
// "Config.ini", whose contents stay the program's settings only. User-interface thread.
class TWindowPlacement {
public:
  TWindowPlacement() = delete;

  // Puts back what Save kept; nothing changes when nothing was kept or it does not fit any more.
  static void Restore(QMainWindow &Window, QSplitter &Splitter);
  static void Save(const QMainWindow &Window, const QSplitter &Splitter);
};
