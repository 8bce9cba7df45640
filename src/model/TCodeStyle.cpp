/*
 * Connects one Pascal highlighter attribute, picked by FTextStyle, with the BkColor, TextColor and
 * FontStyle keys of a settings section. ReadIni copies the keys that are present into the
 * attribute. WriteStyle first lets the write event adjust the attribute and then stores all three
 * keys. ReadStyle only hands the attribute to the read event. FontStyleToStr and StrToFontStyle
 * convert the style flags to and from the FontStyle text, in FlagOrder.
 */
#include "TCodeStyle.h"

#include "settings/IniErrors.h"
#include "settings/TqvConvert.h"
#include "settings/TqvIniSection.h"

namespace {

const QString BkColorKey = QStringLiteral("BkColor");
const QString TextColorKey = QStringLiteral("TextColor");
const QString FontStyleKey = QStringLiteral("FontStyle");

// The order of the four parts in the FontStyle text; StrToFontStyle maps part i to FlagOrder[i].
constexpr TFontStyles FlagOrder[4] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};

} // namespace

ICodeStylePtr NewCodeStyle(TqvIniSection *ASection, TSynPasSyn *APascalStyle)
{
  return std::make_shared<TCodeStyle>(ASection, APascalStyle);
}

TSynHighlighterAttributes *TCodeStyle::AttributeOf() const
{
  const int Ordinal = static_cast<int>(FTextStyle);
  // A missing highlighter or a style outside 0..11 yields nullptr, and every caller then returns
  // without doing anything.
  if (!FPascalStyle || Ordinal < 0 || Ordinal >= PasTextStyleCount) return nullptr;
  return &FPascalStyle->Attribute(static_cast<TPasTokenKind>(Ordinal));
}

void TCodeStyle::ReadIni()
{
  ReadIni(TOnBadValue());
}

void TCodeStyle::ReadIni(const TOnBadValue &OnBadValue)
{
  TSynHighlighterAttributes *Attr = AttributeOf();
  if (!Attr || !FSection) return;
  // Each present key, converted and applied; a value that does not convert raises, or is handed
  // to OnBadValue and skipped.
  const auto Apply = [&](const QString &Key, const auto &Set) {
    // An absent key leaves the attribute's current value untouched.
    if (FSection->GetIdentIndex(Key) < 0) return;
    try {
      Set();
    } catch (const EConvertError &) {
      // The bare throw passes on the original EConvertError when no handler was given.
      if (!OnBadValue) throw;
      OnBadValue(Key, FSection->GetIniValueString(Key));
    }
  };
  Apply(BkColorKey, [&] { Attr->SetBackground(FSection->GetIniValueInteger(BkColorKey)); });
  Apply(TextColorKey, [&] { Attr->SetForeground(FSection->GetIniValueInteger(TextColorKey)); });
  Apply(FontStyleKey, [&] { Attr->SetStyle(StrToFontStyle(FSection->GetIniValueString(FontStyleKey))); });
}

void TCodeStyle::ReadStyle()
{
  TSynHighlighterAttributes *Attr = AttributeOf();
  if (Attr && FOnCodeStyleRead) FOnCodeStyleRead(*Attr, FTextStyle, this);
}

void TCodeStyle::WriteStyle()
{
  TSynHighlighterAttributes *Attr = AttributeOf();
  if (!Attr || !fOnCodeStyleWrite) return;
  // The event runs before the keys are written, so its changes to the attribute are what gets
  // stored.
  fOnCodeStyleWrite(*Attr, FTextStyle, this);
  // Without a bound section there is nowhere to write to.
  if (!FSection) return;
  FSection->SetIniValueInteger(BkColorKey, Attr->Background());
  FSection->SetIniValueInteger(TextColorKey, Attr->Foreground());
  FSection->SetIniValueString(FontStyleKey, FontStyleToStr(Attr->Style()));
}

QString TCodeStyle::FontStyleToStr(TFontStyles Style)
{
  QString S;
  for (TFontStyles Flag : FlagOrder) {
    // Example: fsBold together with fsUnderline gives 'True|False|True|False|'.
    S += (Style & Flag) ? QStringLiteral("True") : QStringLiteral("False");
    S += u'|';
  }
  return S;
}

TFontStyles TCodeStyle::StrToFontStyle(QStringView Text)
{
  // The "|" after the last flag ends it and opens no further part.
  if (Text.endsWith(u'|')) Text.chop(1);
  TFontStyles Style = 0;
  int Part = 0;
  for (QStringView Item : Text.split(u'|')) {
    // Parts after the fourth are ignored.
    if (Part == 4) break;
    bool On;
    if (Item.compare(u"True", Qt::CaseInsensitive) == 0)
      On = true;
    else if (Item.compare(u"False", Qt::CaseInsensitive) == 0)
      On = false;
    else
      On = TqvConvert::StrToBool(Item);
    if (On) Style |= FlagOrder[Part];
    ++Part;
  }
  return Style;
}
