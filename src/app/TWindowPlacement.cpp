#include "TWindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryFile>

#include <cstdio>

namespace {

QSettings Store()
{
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Snippora"),
                   QStringLiteral("Window"));
}

const QString GeometryKey = QStringLiteral("MainWindow/Geometry");
const QString SplitterKey = QStringLiteral("MainWindow/Splitter");

} // namespace

void TWindowPlacement::Restore(QMainWindow &Window, QSplitter &Splitter)
{
  // Reading takes no lock.
  const QSettings S = Store();
  // The geometry holds the maximised state too: the window opens maximised, and its normal
  // size comes back when the user restores it.
  const QByteArray Geometry = S.value(GeometryKey).toByteArray();
  if (!Geometry.isEmpty()) Window.restoreGeometry(Geometry);
  const QByteArray Sizes = S.value(SplitterKey).toByteArray();
  if (!Sizes.isEmpty()) Splitter.restoreState(Sizes);
}

void TWindowPlacement::Save(const QMainWindow &Window, const QSplitter &Splitter)
{
  // Not through QSettings on the shared file: its writer waits for the file's lock, and a lock
  // file a killed program left empty (or another program closing at the same moment) would hold
  // the window's closing for up to half a minute. The new file is written under a name of its
  // own in the same folder and renamed over the old one, which replaces it whole; when two
  // programs close at once, the last one's placement is kept.
  const QString File = Store().fileName();
  if (!QDir().mkpath(QFileInfo(File).absolutePath())) return;
  QTemporaryFile Temp(File + QStringLiteral(".XXXXXX"));
  if (!Temp.open()) return;
  Temp.close();
  bool Written = false;
  {
    QSettings S(Temp.fileName(), QSettings::IniFormat);
    S.setValue(GeometryKey, Window.saveGeometry());
    S.setValue(SplitterKey, Splitter.saveState());
    S.sync();
    Written = S.status() == QSettings::NoError;
  }
  QFile::remove(Temp.fileName() + QStringLiteral(".lock"));
  if (Written && std::rename(QFile::encodeName(Temp.fileName()).constData(), QFile::encodeName(File).constData()) == 0)
    Temp.setAutoRemove(false);
}
