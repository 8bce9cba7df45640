#pragma once

#include "model/TAnsiCodec.h"

#include <QString>

class TCustomMemoryStream;

// The line list a code text is loaded into: the editor's lines, or a plain TStringLines.
// Loading replaces the whole content: a byte-order mark selects UTF-8, UTF-16 LE or BE and is
// dropped, else the narrow encoding is used; the encoding chosen and the line break found are
// remembered for saving. Text() is the lines joined by CR LF, none after the last line.
// Thread: whoever owns the object (the editor's lines: user-interface thread).
class TCodeLines {
public:
  virtual ~TCodeLines() = default;

  // Loads from the rest of the stream (from its position to its end), without copying the bytes
  // before decoding them.
  virtual void LoadFromStream(TCustomMemoryStream &Stream) = 0;
  virtual QString Text() const = 0;
  virtual TTextEncoding Encoding() const = 0;
  // "\r\n", "\n" or "\r": the first line break found by the last load; CR LF when none was found.
  virtual QString LineBreak() const = 0;
};
