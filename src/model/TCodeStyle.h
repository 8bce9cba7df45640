#pragma once

#include "model/ICodeStyle.h"
#include "model/TSynPasSyn.h"

#include <QString>
#include <QStringView>

class TqvIniSection;

// The binding of one settings section (not owned, may be none) to one attribute of a
// Pascal highlighter (not owned). Created through NewCodeStyle. User-interface thread.
class TCodeStyle : public ICodeStyle {
public:
  TCodeStyle(TqvIniSection *ASection, TSynPasSyn *APascalStyle)
      : FSection(ASection), FPascalStyle(APascalStyle)
  {
  }

  TPasTextStyle GetTextStyle() const override { return FTextStyle; }
  void SetTextStyle(TPasTextStyle Value) override { FTextStyle = Value; }
  TqvIniSection *GetSection() const override { return FSection; }
  void SetSection(TqvIniSection *Value) override { FSection = Value; }
  TOnCodeStyleRead GetOnCodeStyleRead() const override { return FOnCodeStyleRead; }
  void SetOnCodeStyleRead(TOnCodeStyleRead Value) override { FOnCodeStyleRead = std::move(Value); }
  TOnCodeStyleWrite GetOnCodeStyleWrite() const override { return fOnCodeStyleWrite; }
  void SetOnCodeStyleWrite(TOnCodeStyleWrite Value) override { fOnCodeStyleWrite = std::move(Value); }

  void ReadIni() override;
  // Called for a key whose value does not convert, with the key and its value.
  using TOnBadValue = std::function<void(const QString &Key, const QString &Value)>;
  // ReadIni that hands a value which does not convert to OnBadValue and leaves its setting as it
  // was; the other keys still apply. Without a handler it raises as ReadIni does.
  void ReadIni(const TOnBadValue &OnBadValue);
  void ReadStyle() override;
  void WriteStyle() override;

  // The "FontStyle" text: bold, italic, underline, strike-out, each "True" or "False"
  // followed by "|" ('True|False|False|False|' is bold only).
  static QString FontStyleToStr(TFontStyles Style);
  // Reads the first four "|"-separated parts (a final "|" opens no part): "True" sets a flag,
  // "False" clears it (either in any letter case), anything else is read as an Integer that
  // sets the flag when its lowest 8 bits are not all zero. Missing parts count as clear. A
  // part that is none of these (the empty text included) raises EConvertError quoting it.
  static TFontStyles StrToFontStyle(QStringView Text);

private:
  // The attribute of FTextStyle; nullptr for a value outside the twelve.
  TSynHighlighterAttributes *AttributeOf() const;

  TqvIniSection *FSection;
  TSynPasSyn *FPascalStyle;
  TPasTextStyle FTextStyle = ptsAsmAttri;
  QString FStyleName;
  TOnCodeStyleRead FOnCodeStyleRead;
  TOnCodeStyleWrite fOnCodeStyleWrite;
};

// A new binding of ASection and APascalStyle, TextStyle ptsAsmAttri, no events.
ICodeStylePtr NewCodeStyle(TqvIniSection *ASection, TSynPasSyn *APascalStyle);
