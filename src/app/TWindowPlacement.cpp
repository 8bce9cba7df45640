#include "TWindowPlacement.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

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
  QSettings S = Store();
  S.setValue(GeometryKey, Window.saveGeometry());
  S.setValue(SplitterKey, Splitter.saveState());
  S.sync();
}
