#pragma once

#include <QString>
#include <QStringList>

// Names that source files give to what is imported from them. Plain functions; any thread.
class TSourceNames {
public:
  // The extensions a folder import takes unless told otherwise.
  static QStringList DefaultExtensions();

  // The code name proposed for a file: its name without folder and without its last extension
  // ("Vcl.Forms.pas" -> "Vcl.Forms"); a name that is all extension (".pas") is kept whole.
  static QString CodeName(const QString &FileName);
  // Extensions as the user types them (".pas .dpr", "pas;*.inc", "*.PP"): ".pas" forms, lower
  // case, without repeats.
  static QStringList ParseExtensions(const QString &Text);
  // True when the file name ends with one of Extensions (from ParseExtensions), whatever the case.
  static bool HasExtension(const QString &FileName, const QStringList &Extensions);
  // The group a folder's files go to when each folder gets its own: the folder's path relative to
  // the chosen folder ("rtl/objpas"), or the chosen folder's own name for the files directly in it.
  static QString GroupName(const QString &RelativeFolder, const QString &RootName);
  // Text for a line of a summary or a message: control characters (a line break in a file name)
  // shown as "\n", "\t", "\x1b", so that one name is one line.
  static QString Printable(const QString &Text);
  // A name for a message box: printable, cut to Max characters with "..." (a box never lays out
  // a whole long path).
  static QString ForMessage(const QString &Text, int Max = 80);
};
