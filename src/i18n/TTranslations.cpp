#include "TTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

struct TInstalled {
  TUiLanguage Language = TUiLanguage::Chinese;
  std::vector<std::unique_ptr<QTranslator>> Translators;
};

TInstalled &Installed()
{
  static TInstalled I;
  return I;
}

} // namespace

bool TTranslations::Install(TUiLanguage Language)
{
  TInstalled &I = Installed();
  for (const auto &T : I.Translators)
    QCoreApplication::removeTranslator(T.get());
  I.Translators.clear();
  I.Language = Language;
  if (Language == TUiLanguage::Chinese) return true;

  auto Own = std::make_unique<QTranslator>();
  const bool Loaded = Own->load(QStringLiteral(":/i18n/snippora_en.qm"));
  if (!Loaded) {
    // Without the catalogue the texts stay Chinese, and so does everything that follows them.
    I.Language = TUiLanguage::Chinese;
    return false;
  }
  QCoreApplication::installTranslator(Own.get());
  I.Translators.push_back(std::move(Own));
  // Qt's own texts (standard buttons, the file dialog) when the system has their catalogue.
  auto Qt = std::make_unique<QTranslator>();
  if (Qt->load(QStringLiteral("qtbase_en"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(Qt.get());
    I.Translators.push_back(std::move(Qt));
  }
  return true;
}

TUiLanguage TTranslations::Current()
{
  return Installed().Language;
}
