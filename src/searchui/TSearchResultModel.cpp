/*
 * Presents a search result as a two-level tree whose rows are computed on demand from the shared
 * result. A code row carries internal id 0 and a hit row carries its code's row plus one. This
 * lets parent, CodeOf and IsHit read the level and code straight from the index, while SetResult
 * resets the whole model.
 */
#include "TSearchResultModel.h"

#include "search/TSearchResult.h"

#include <QLocale>

TSearchResultModel::TSearchResultModel(QObject *Parent) : QAbstractItemModel(Parent) {}

void TSearchResultModel::SetResult(std::shared_ptr<const TSearchResult> Result)
{
  beginResetModel();
  FResult = std::move(Result);
  endResetModel();
}

QModelIndex TSearchResultModel::CodeIndex(int Code) const
{
  return index(Code, 0);
}

QModelIndex TSearchResultModel::HitIndex(int Code, int Hit) const
{
  return index(Hit, 0, CodeIndex(Code));
}

int TSearchResultModel::CodeOf(const QModelIndex &Index) const
{
  if (!Index.isValid()) return -1;
  // Hit rows store the code plus one so that 0 stays free to mark code rows; hit 3 of code 0 has
  // internal id 1, and CodeOf gives 0.
  return Index.internalId() == 0 ? Index.row() : static_cast<int>(Index.internalId()) - 1;
}

int TSearchResultModel::HitOf(const QModelIndex &Index) const
{
  return IsHit(Index) ? Index.row() : -1;
}

QModelIndex TSearchResultModel::index(int Row, int Column, const QModelIndex &Parent) const
{
  if (!FResult || Column != 0 || Row < 0) return QModelIndex();
  if (!Parent.isValid()) return Row < FResult->CodeCount() ? createIndex(Row, 0, quintptr(0)) : QModelIndex();
  // Hit rows have no children, which keeps the tree at two levels.
  if (IsHit(Parent)) return QModelIndex();
  if (Row >= FResult->StoredHits(Parent.row())) return QModelIndex();
  return createIndex(Row, 0, quintptr(Parent.row() + 1));
}

QModelIndex TSearchResultModel::parent(const QModelIndex &Child) const
{
  if (!IsHit(Child)) return QModelIndex();
  return createIndex(static_cast<int>(Child.internalId()) - 1, 0, quintptr(0));
}

int TSearchResultModel::rowCount(const QModelIndex &Parent) const
{
  if (!FResult) return 0;
  if (!Parent.isValid()) return FResult->CodeCount();
  if (IsHit(Parent)) return 0;
  return FResult->StoredHits(Parent.row());
}

int TSearchResultModel::columnCount(const QModelIndex &) const
{
  return 1;
}

QVariant TSearchResultModel::data(const QModelIndex &Index, int Role) const
{
  if (!FResult || !Index.isValid()) return QVariant();
  const int Code = CodeOf(Index);
  if (!IsHit(Index)) {
    if (Role != Qt::DisplayRole && Role != Qt::ToolTipRole) return QVariant();
    const auto Hits = static_cast<qlonglong>(FResult->Codes[static_cast<size_t>(Code)].HitCount);
    return QStringLiteral("%1 > %2 (%3)")
        .arg(FResult->GroupName(Code), FResult->Entry(Code).Name, QLocale(QLocale::Chinese).toString(Hits));
  }
  if (Role != Qt::DisplayRole && Role != HitStartRole && Role != HitLengthRole && Role != Qt::ToolTipRole)
    return QVariant();
  const TSearchLine Line = FResult->Line(Code, Index.row(), MaxLineChars);
  // The line without its indentation (unless the hit is in it), tabs as spaces, after its number.
  QString Text = Line.Text;
  int Column = Line.Column;
  qsizetype Indent = 0;
  while (Indent < Text.size() && Indent < Column && Text[Indent].isSpace())
    ++Indent;
  Text.remove(0, Indent);
  Column -= static_cast<int>(Indent);
  Text.replace(u'\t', u' ');
  if (Line.ClippedStart) {
    // The leading ellipsis shifts the hit one character right.
    Text.prepend(QChar(0x2026));
    ++Column;
  }
  if (Line.ClippedEnd) Text.append(QChar(0x2026));
  const QString Prefix = QStringLiteral("%1: ").arg(Line.Line);
  switch (Role) {
  case HitStartRole:
    return static_cast<int>(Prefix.size()) + Column;
  case HitLengthRole:
    return Line.Length;
  default:
    return Prefix + Text;
  }
}
