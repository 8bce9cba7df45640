#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an export did: how many codes it wrote, which it left out and why, and what stopped it.
// Plain value; any thread.
struct TExportSummary {
  // One code named with its group ("Group/Code" in lists).
  struct TCodeProblem {
    QString Group;
    QString Code;
    QString Reason;
  };

  QString Folder;              // the folder written to
  int Total = 0;               // codes to export
  int Written = 0;             // files written, new or replacing
  int Replaced = 0;            // of those, files that replaced an existing file
  int KeptExisting = 0;        // codes not written because a file of their name was kept
  QList<TCodeProblem> AsUtf8;  // written as UTF-8: their encoding could not hold their text
  QList<TCodeProblem> Failed;  // not written, with the reason
  QList<TCodeProblem> Damaged; // written, but their text no longer matches its checksum
  bool Cancelled = false;
  QString Error; // the failure that stopped the export (full disk, folder not writable), or empty

  bool Complete() const { return !Cancelled && Error.isEmpty() && Failed.isEmpty(); }
};
