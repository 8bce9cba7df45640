#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A settings text parsed into sections with their entry lines, before it becomes part of a
// document. Lines are trimmed of every character below 33; empty lines, ";" comments and
// lines before the first "[...]" header are dropped. Finds sections by name without regard
// to letter case (the first of several matches). Used inside one load: any thread.
class TqvIniText {
public:
  struct TSection {
    QString Name;
    QStringList Lines;
  };

  // Splits Text at CR, LF and CR LF (a NUL ends the text) and parses the lines.
  static TqvIniText Parse(QStringView Text);
  // Splits Text into lines as Parse does, untrimmed.
  static QStringList SplitLines(QStringView Text);
  static TqvIniText ParseLines(const QStringList &Lines);

  // Trims every character whose code is below 33 from both ends.
  static QStringView Trim(QStringView S);

  const std::vector<TSection> &Sections() const { return FSections; }
  // Lines of the first section whose name matches Name ignoring case; nullptr if none.
  const QStringList *Lines(const QString &Name) const;

private:
  std::vector<TSection> FSections;
  QHash<QString, int> FFirstByFoldedName;
};
