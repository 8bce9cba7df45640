/*
 * Reads a sound file's bytes whole; Play marks it playing only when bytes exist.
 */
#include "TqvWave.h"

#include <QFile>

bool TqvWave::LoadFromFile(const QString &FileName)
{
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) return false;
  FData = F.readAll();
  return true;
}

void TqvWave::Play()
{
  if (!Empty()) FPlaying = true;
}
