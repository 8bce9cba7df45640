#pragma once

#include <QAbstractItemModel>

#include <memory>

class TSearchResult;

// A search result as a two-level list: a row per code with hits ("group > code (hits)"), under it
// a row per hit ("line: text", the hit's place in the text given by HitStartRole and
// HitLengthRole for the delegate that marks it). Rows are made when shown, from the result.
// User-interface thread.
class TSearchResultModel : public QAbstractItemModel {
  Q_OBJECT
public:
  enum TRole { HitStartRole = Qt::UserRole + 1, HitLengthRole };
  // Characters of a line shown around its hit.
  static constexpr int MaxLineChars = 240;

  explicit TSearchResultModel(QObject *Parent = nullptr);

  void SetResult(std::shared_ptr<const TSearchResult> Result);
  const std::shared_ptr<const TSearchResult> &Result() const { return FResult; }

  QModelIndex CodeIndex(int Code) const;
  QModelIndex HitIndex(int Code, int Hit) const;
  bool IsHit(const QModelIndex &Index) const { return Index.isValid() && Index.internalId() != 0; }
  // The code of a code row or of a hit row, and the hit of a hit row (-1 for a code row).
  int CodeOf(const QModelIndex &Index) const;
  int HitOf(const QModelIndex &Index) const;

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;

private:
  std::shared_ptr<const TSearchResult> FResult;
};
