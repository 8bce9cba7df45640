#pragma once

#include <QByteArray>
#include <QString>

// The data of a WAV sound, with start and stop. The program never plays one (no box or
// about window it shows has a sound), so playing only marks the sound as playing; no audio
// output is opened. User-interface thread only.
class TqvWave {
public:
  const QByteArray &Data() const { return FData; }
  void SetData(const QByteArray &Value) { FData = Value; }
  bool LoadFromFile(const QString &FileName);
  bool Empty() const { return FData.isEmpty(); }

  void Play();
  void Stop() { FPlaying = false; }
  bool Playing() const { return FPlaying; }

private:
  QByteArray FData;
  bool FPlaying = false;
};
