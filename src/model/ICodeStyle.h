#pragma once

#include "model/TPasTextStyle.h"

#include <functional>
#include <memory>

class TqvIniSection;
class TSynHighlighterAttributes;
class TCodeStyle;

// Called with the highlighter attribute, its ordinal and the binding.
using TOnCodeStyleRead =
    std::function<void(TSynHighlighterAttributes &Style, TPasTextStyle TextStyle, TCodeStyle *Sender)>;
using TOnCodeStyleWrite =
    std::function<void(TSynHighlighterAttributes &Style, TPasTextStyle TextStyle, TCodeStyle *Sender)>;

// A binding between one settings section and one highlighter attribute, reached through a
// reference-counted pointer (NewCodeStyle) and dropped once its task is done.
// User-interface thread.
class ICodeStyle {
public:
  virtual ~ICodeStyle() = default;

  virtual TPasTextStyle GetTextStyle() const = 0;
  virtual void SetTextStyle(TPasTextStyle Value) = 0;
  virtual TqvIniSection *GetSection() const = 0;
  // Binds the style to another section (nullptr: none).
  virtual void SetSection(TqvIniSection *Value) = 0;
  virtual TOnCodeStyleRead GetOnCodeStyleRead() const = 0;
  virtual void SetOnCodeStyleRead(TOnCodeStyleRead Value) = 0;
  virtual TOnCodeStyleWrite GetOnCodeStyleWrite() const = 0;
  virtual void SetOnCodeStyleWrite(TOnCodeStyleWrite Value) = 0;

  // Section to attribute: "BkColor", "TextColor" and "FontStyle", each only when present.
  // A value that does not convert raises EConvertError; the steps before it stay done.
  virtual void ReadIni() = 0;
  // Attribute to the read event (nothing is read from the section).
  virtual void ReadStyle() = 0;
  // The write event changes the attribute, then the attribute is written into the section.
  virtual void WriteStyle() = 0;
};

using ICodeStylePtr = std::shared_ptr<ICodeStyle>;
