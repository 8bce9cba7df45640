/*
 * Keeps every code's text, in the search's byte form, in a shared arena, with groups and codes
 * ordered as the caller lists them, all guarded by one mutex. Edits go through StoreText and
 * DropText, which may compact an arena segment, and through Changed, which drops the cached
 * snapshot and raises the version counters. Snapshot copies the code list and the arena segments
 * once per change, so Find can scan it without the lock on any thread. A load builds rows with
 * MakeRow and passes them to MergeRows and FinishGroup with the epoch and group version it started
 * from; a Clear or a group edit made in between makes both refuse.
 */
#include "TSearchIndex.h"

#include "model/TAnsiCodec.h"
#include "search/TCaseFolding.h"
#include "search/TSearchText.h"

#include <algorithm>
#include <cstring>

// Text is a span inside FArena; FoldsToAscii is recomputed whenever the text is stored.
struct TSearchIndex::TCode {
  int CodeId = 0;
  QString Name;
  TTextArena::TLocation Text;
  bool FoldsToAscii = false;
};

struct TSearchIndex::TGroupData {
  int GroupId = 0;
  QString Name;
  std::vector<TCode> Codes;
  QHash<int, qsizetype> Position; // code id -> index in Codes
  // Starts at 1 and grows with each edit passed to Changed with this group. MergeRows and
  // FinishGroup refuse a load that read an older value.
  quint64 Version = 1;
};

TSearchIndex::TSearchIndex() = default;
TSearchIndex::~TSearchIndex() = default;

TSearchIndex::TGroupData *TSearchIndex::GroupOf(int GroupId) const
{
  return FGroupById.value(GroupId, nullptr);
}

TSearchIndex::TGroupData &TSearchIndex::EnsureGroup(int GroupId)
{
  if (TGroupData *Group = GroupOf(GroupId)) return *Group;
  // Groups are held by unique_ptr, so Raw and its FGroupById entry stay valid when FGroups grows.
  auto Group = std::make_unique<TGroupData>();
  Group->GroupId = GroupId;
  TGroupData *Raw = Group.get();
  FGroups.push_back(std::move(Group));
  FGroupById.insert(GroupId, Raw);
  return *Raw;
}

TSearchIndex::TCode *TSearchIndex::CodeOf(TGroupData &Group, int CodeId) const
{
  const auto It = Group.Position.constFind(CodeId);
  // The pointer points into Group.Codes and holds only until Codes next changes size.
  return It == Group.Position.constEnd() ? nullptr : &Group.Codes[static_cast<size_t>(*It)];
}

void TSearchIndex::Changed(TGroupData *Group)
{
  // The next Snapshot call rebuilds. A null group raises only the index version, which leaves
  // every group's version, and so any load in progress, untouched.
  FSnapshot.reset();
  ++FVersion;
  if (Group) ++Group->Version;
}

void TSearchIndex::StoreText(TCode &Code, const QByteArray &Text, bool FoldsToAscii)
{
  // The old text goes first, so a compaction it triggers never moves the text that is about to be
  // replaced.
  DropText(Code);
  Code.Text = FArena.Append(Text.constData(), Text.size());
  Code.FoldsToAscii = FoldsToAscii;
}

void TSearchIndex::DropText(TCode &Code)
{
  // Read before Release and the reset, which clear the location.
  const int Segment = Code.Text.Segment;
  FArena.Release(Code.Text);
  Code.Text = TTextArena::TLocation();
  if (FArena.WantsCompaction(Segment)) Compact(Segment);
}

void TSearchIndex::Compact(int Segment)
{
  // The segment's live texts move to the end of the arena; the segment is freed with the last.
  // Snapshots that still read it keep it alive.
  for (const auto &Group : FGroups)
    for (TCode &Code : Group->Codes) {
      if (Code.Text.Segment != Segment) continue;
      const TTextArena::TLocation Old = Code.Text;
      Code.Text = FArena.Append(Old.Data, Old.Size);
      FArena.Release(Old);
    }
}

void TSearchIndex::ReindexCodes(TGroupData &Group)
{
  Group.Position.clear();
  Group.Position.reserve(static_cast<qsizetype>(Group.Codes.size()));
  // Needed after an erase or reorder, which shifts the index of every later code.
  for (size_t I = 0; I < Group.Codes.size(); ++I)
    Group.Position.insert(Group.Codes[I].CodeId, static_cast<qsizetype>(I));
}

void TSearchIndex::SetGroups(const std::vector<TSearchGroup> &Groups)
{
  std::lock_guard Guard(FLock);
  std::vector<std::unique_ptr<TGroupData>> Ordered;
  for (const TSearchGroup &G : Groups) {
    // Null entries are groups already moved into Ordered, so a second listing of an existing group
    // is not found here and is skipped by the check below.
    const auto It = std::find_if(FGroups.begin(), FGroups.end(), [&](const std::unique_ptr<TGroupData> &D) {
      return D && D->GroupId == G.GroupId;
    });
    std::unique_ptr<TGroupData> Data;
    if (It != FGroups.end()) {
      Data = std::move(*It);
    } else {
      if (std::any_of(Ordered.begin(), Ordered.end(), [&](const auto &D) { return D->GroupId == G.GroupId; }))
        continue; // listed twice
      Data = std::make_unique<TGroupData>();
      Data->GroupId = G.GroupId;
    }
    Data->Name = G.Name;
    Ordered.push_back(std::move(Data));
  }
  // Whatever is still in FGroups was not listed: its texts are released and its codes leave the
  // count.
  for (auto &Left : FGroups) {
    if (!Left) continue;
    for (TCode &Code : Left->Codes)
      FArena.Release(Code.Text);
    FCodeCount -= static_cast<qint64>(Left->Codes.size());
  }
  FGroups = std::move(Ordered);
  FGroupById.clear();
  for (const auto &G : FGroups)
    FGroupById.insert(G->GroupId, G.get());
  Changed(nullptr);
}

void TSearchIndex::AddGroup(int GroupId, const QString &Name)
{
  std::lock_guard Guard(FLock);
  TGroupData &Group = EnsureGroup(GroupId);
  Group.Name = Name;
  // Creating or renaming raises the group's version, so a load already running for it then fails.
  Changed(&Group);
}

void TSearchIndex::RemoveGroup(int GroupId)
{
  std::lock_guard Guard(FLock);
  const auto It = std::find_if(FGroups.begin(), FGroups.end(),
                               [&](const std::unique_ptr<TGroupData> &D) { return D->GroupId == GroupId; });
  if (It == FGroups.end()) return;
  // Segments are noted before release and compacted only after the group has left FGroups, so
  // Compact, which scans FGroups, does not copy the removed texts back into the arena.
  std::vector<int> Segments;
  for (TCode &Code : (*It)->Codes) {
    Segments.push_back(Code.Text.Segment);
    FArena.Release(Code.Text);
  }
  FCodeCount -= static_cast<qint64>((*It)->Codes.size());
  FGroupById.remove(GroupId);
  FGroups.erase(It);
  std::sort(Segments.begin(), Segments.end());
  Segments.erase(std::unique(Segments.begin(), Segments.end()), Segments.end());
  for (int Segment : Segments)
    if (FArena.WantsCompaction(Segment)) Compact(Segment);
  Changed(nullptr);
}

bool TSearchIndex::HasGroup(int GroupId) const
{
  std::lock_guard Guard(FLock);
  return GroupOf(GroupId) != nullptr;
}

std::vector<TSearchGroup> TSearchIndex::Groups() const
{
  std::lock_guard Guard(FLock);
  std::vector<TSearchGroup> Result;
  Result.reserve(FGroups.size());
  for (const auto &G : FGroups)
    Result.push_back({G->GroupId, G->Name});
  return Result;
}

void TSearchIndex::SetCode(int GroupId, int CodeId, const QString &Name, QStringView Text)
{
  // The conversion and the fold check run before the lock is taken, so the lock covers only the
  // update.
  const QByteArray Bytes = TSearchText::FromText(Text);
  const bool Folds = TCaseFolding::HasFoldToAscii(Bytes.constData(), Bytes.size());
  std::lock_guard Guard(FLock);
  TGroupData &Group = EnsureGroup(GroupId);
  TCode *Code = CodeOf(Group, CodeId);
  if (!Code) {
    Group.Codes.push_back(TCode{CodeId, Name, {}, false});
    Group.Position.insert(CodeId, static_cast<qsizetype>(Group.Codes.size()) - 1);
    Code = &Group.Codes.back();
    ++FCodeCount;
  }
  Code->Name = Name;
  StoreText(*Code, Bytes, Folds);
  Changed(&Group);
}

void TSearchIndex::SetCodeText(int GroupId, int CodeId, QStringView Text)
{
  ReplaceText(GroupId, CodeId, TSearchText::FromText(Text));
}

void TSearchIndex::SetCodeStored(int GroupId, int CodeId, QByteArrayView Stored)
{
  ReplaceText(GroupId, CodeId, TSearchText::FromStored(Stored.data(), Stored.size()));
}

void TSearchIndex::ReplaceText(int GroupId, int CodeId, const QByteArray &Text)
{
  const bool Folds = TCaseFolding::HasFoldToAscii(Text.constData(), Text.size());
  std::lock_guard Guard(FLock);
  TGroupData *Group = GroupOf(GroupId);
  TCode *Code = Group ? CodeOf(*Group, CodeId) : nullptr;
  // Unknown groups or codes are ignored; only SetCode and a load add codes.
  if (!Code) return;
  StoreText(*Code, Text, Folds);
  Changed(Group);
}

void TSearchIndex::SetCodeName(int GroupId, int CodeId, const QString &Name)
{
  std::lock_guard Guard(FLock);
  TGroupData *Group = GroupOf(GroupId);
  TCode *Code = Group ? CodeOf(*Group, CodeId) : nullptr;
  if (!Code) return;
  Code->Name = Name;
  Changed(Group);
}

void TSearchIndex::RemoveCode(int GroupId, int CodeId)
{
  std::lock_guard Guard(FLock);
  TGroupData *Group = GroupOf(GroupId);
  if (!Group) return;
  const auto It = Group->Position.constFind(CodeId);
  if (It == Group->Position.constEnd()) return;
  const qsizetype Index = *It;
  DropText(Group->Codes[static_cast<size_t>(Index)]);
  Group->Codes.erase(Group->Codes.begin() + Index);
  // The erase shifts every later code down by one, so Position is rebuilt.
  ReindexCodes(*Group);
  --FCodeCount;
  Changed(Group);
}

bool TSearchIndex::HasCode(int GroupId, int CodeId) const
{
  std::lock_guard Guard(FLock);
  TGroupData *Group = GroupOf(GroupId);
  return Group && Group->Position.contains(CodeId);
}

qint64 TSearchIndex::CodeCount() const
{
  std::lock_guard Guard(FLock);
  return FCodeCount;
}

void TSearchIndex::Clear()
{
  std::lock_guard Guard(FLock);
  FGroups.clear();
  FGroupById.clear();
  FArena.Clear();
  FCodeCount = 0;
  // A new epoch makes every load begun before the clear fail in MergeRows and FinishGroup;
  // progress resets to complete with nothing indexed.
  ++FEpoch;
  FIndexed = 0;
  FTotal = 0;
  FComplete = true;
  Changed(nullptr);
}

quint64 TSearchIndex::GroupVersion(int GroupId) const
{
  std::lock_guard Guard(FLock);
  const TGroupData *Group = GroupOf(GroupId);
  return Group ? Group->Version : 0;
}

// Static and lock-free: a loader converts each stored row here, decoding the name and checking the
// folds, before handing a batch to MergeRows.
TSearchIndexRow TSearchIndex::MakeRow(int CodeId, const QByteArray &StoredName, const char *StoredText,
                                      qsizetype StoredSize)
{
  TSearchIndexRow Row;
  Row.CodeId = CodeId;
  Row.Name = TAnsiCodec::Decode(StoredName);
  Row.Text = TSearchText::FromStored(StoredText, StoredSize);
  Row.FoldsToAscii = TCaseFolding::HasFoldToAscii(Row.Text.constData(), Row.Text.size());
  return Row;
}

bool TSearchIndex::MergeRows(int GroupId, quint64 Epoch, quint64 Version, std::vector<TSearchIndexRow> &Rows)
{
  std::lock_guard Guard(FLock);
  TGroupData *Group = GroupOf(GroupId);
  // Nothing changes when Clear has run since Epoch was read, the group is gone, or the group was
  // edited after Version was read.
  if (Epoch != FEpoch.load() || !Group || Group->Version != Version) return false;
  for (TSearchIndexRow &Row : Rows) {
    TCode *Code = CodeOf(*Group, Row.CodeId);
    if (!Code) {
      Group->Codes.push_back(TCode{Row.CodeId, {}, {}, false});
      Group->Position.insert(Row.CodeId, static_cast<qsizetype>(Group->Codes.size()) - 1);
      Code = &Group->Codes.back();
      ++FCodeCount;
    }
    // The rows are left with moved-from names.
    Code->Name = std::move(Row.Name);
    // A reload of a store nobody changed writes nothing new into the arena.
    if (Code->Text.Size != static_cast<quint32>(Row.Text.size()) ||
        std::memcmp(Code->Text.Data, Row.Text.constData(), static_cast<size_t>(Row.Text.size())) != 0)
      StoreText(*Code, Row.Text, Row.FoldsToAscii);
  }
  // A null group keeps the group's version, so later batches and FinishGroup from the same load
  // still pass the check above.
  Changed(nullptr);
  return true;
}

bool TSearchIndex::FinishGroup(int GroupId, quint64 Epoch, quint64 Version, const std::vector<int> &CodeIds)
{
  std::lock_guard Guard(FLock);
  TGroupData *Group = GroupOf(GroupId);
  if (Epoch != FEpoch.load() || !Group || Group->Version != Version) return false;
  std::vector<TCode> Ordered;
  Ordered.reserve(CodeIds.size());
  // Codes are taken in CodeIds order. An unknown id is skipped, and a repeated id is taken only
  // once because its Position turns -1 on first use.
  for (int Id : CodeIds) {
    const auto It = Group->Position.find(Id);
    if (It == Group->Position.end() || *It < 0) continue;
    Ordered.push_back(std::move(Group->Codes[static_cast<size_t>(*It)]));
    *It = -1; // taken
  }
  std::vector<TCode> Dropped;
  // Every Position entry that is still non-negative is a code that CodeIds did not list.
  for (auto It = Group->Position.cbegin(); It != Group->Position.cend(); ++It)
    if (*It >= 0) Dropped.push_back(std::move(Group->Codes[static_cast<size_t>(*It)]));
  Group->Codes = std::move(Ordered);
  ReindexCodes(*Group);
  // Released once no group lists them: a compaction moves only the texts of listed codes.
  for (TCode &Code : Dropped)
    DropText(Code);
  FCodeCount -= static_cast<qint64>(Dropped.size());
  Changed(nullptr);
  return true;
}

void TSearchIndex::SetProgress(qint64 Indexed, qint64 Total, bool Complete)
{
  // Set without the lock, as atomics that Progress reads from any thread.
  FIndexed = Indexed;
  FTotal = Total;
  FComplete = Complete;
  ++FVersion;
}

TSearchProgress TSearchIndex::Progress() const
{
  return {FIndexed.load(), FTotal.load(), FComplete.load()};
}

std::shared_ptr<const TSearchSnapshot> TSearchIndex::Snapshot() const
{
  std::lock_guard Guard(FLock);
  // Reused until the next Changed.
  if (FSnapshot) return FSnapshot;
  auto Snap = std::make_shared<TSearchSnapshot>();
  Snap->Version = FVersion.load();
  Snap->Groups.reserve(FGroups.size());
  Snap->Entries.reserve(static_cast<size_t>(FCodeCount));
  for (const auto &Group : FGroups) {
    const int GroupIndex = static_cast<int>(Snap->Groups.size());
    Snap->Groups.push_back({Group->GroupId, Group->Name});
    for (const TCode &Code : Group->Codes) {
      Snap->Entries.push_back({Group->GroupId, Code.CodeId, GroupIndex, Code.Name, Code.Text.Data,
                               Code.Text.Size, Code.FoldsToAscii});
      Snap->TextBytes += Code.Text.Size;
    }
  }
  // The snapshot shares the arena's segments, so each entry's Data stays readable after the index
  // releases or compacts the text.
  for (const auto &Segment : FArena.Segments())
    if (Segment) Snap->Segments.push_back(Segment);
  FSnapshot = std::move(Snap);
  return FSnapshot;
}

std::shared_ptr<TSearchResult> TSearchIndex::Find(const std::shared_ptr<const TSearchQuery> &Query,
                                                  const std::atomic<bool> *Cancel) const
{
  // The lock is held only while the snapshot is taken; the scan then runs on the snapshot without
  // it.
  return Find(Snapshot(), Query, Cancel);
}

std::shared_ptr<TSearchResult> TSearchIndex::Find(const std::shared_ptr<const TSearchSnapshot> &Snapshot,
                                                  const std::shared_ptr<const TSearchQuery> &Query,
                                                  const std::atomic<bool> *Cancel)
{
  auto Result = std::make_shared<TSearchResult>();
  Result->Snapshot = Snapshot;
  Result->Query = Query;
  if (!Query->IsValid() || Query->FindsNothing()) return Result;
  const int Group = Query->Options().GroupId;
  // A negative MaxStoredHits stores no hits, but they are still counted.
  const size_t Cap = static_cast<size_t>(std::max(0, Query->Options().MaxStoredHits));
  std::vector<TSearchHit> Found;
  Found.reserve(256);
  const auto &Entries = Snapshot->Entries;
  for (size_t I = 0; I < Entries.size(); ++I) {
    const TSearchEntry &E = Entries[I];
    if (Group != TSearchOptions::AllGroups && E.GroupId != Group) continue;
    // Checked once per code of the chosen group. A cancel stops the scan before the next code and
    // returns the partial result marked Cancelled.
    if (Cancel && Cancel->load(std::memory_order_relaxed)) {
      Result->Cancelled = true;
      return Result;
    }
    Found.clear();
    Query->FindAll(E.Data, E.Size, E.FoldsToAscii, Found);
    if (Found.empty()) continue;
    // Lines with hits: a hit after the end of the last counted line starts another.
    quint64 Lines = 0;
    // Hits at 5 and 12 on a line whose newline is at 20 count as one line; a hit at 25 starts a
    // second. With no later newline, the line runs to the end of the text.
    qsizetype LineEnd = -1;
    for (const TSearchHit &H : Found) {
      if (static_cast<qsizetype>(H.Offset) <= LineEnd) continue;
      ++Lines;
      const void *Break = std::memchr(E.Data + H.Offset, '\n', E.Size - H.Offset);
      LineEnd = Break ? static_cast<const char *>(Break) - E.Data : E.Size;
    }
    // Stores only what fits under Cap across all codes; the inner min stops the subtraction going
    // below zero. With Cap 1000, 990 hits stored and 25 found, 10 are kept and the result is
    // marked truncated.
    const size_t Keep = std::min(Found.size(), Cap - std::min(Cap, Result->Hits.size()));
    if (Keep < Found.size()) Result->Truncated = true;
    // Records the entry index, first stored hit, stored count, total hits and hit lines. HitCount
    // and LineCount include hits past the cap.
    Result->Codes.push_back({static_cast<int>(I), static_cast<quint32>(Result->Hits.size()),
                             static_cast<quint32>(Keep), Found.size(), Lines});
    Result->Hits.insert(Result->Hits.end(), Found.begin(), Found.begin() + static_cast<qsizetype>(Keep));
    Result->HitCount += Found.size();
    Result->LineCount += Lines;
  }
  return Result;
}

TSearchMemory TSearchIndex::Memory() const
{
  std::lock_guard Guard(FLock);
  TSearchMemory M;
  M.TextBytes = FArena.LiveBytes();
  M.ArenaUsed = FArena.UsedBytes();
  M.ArenaReserved = FArena.AllocatedBytes();
  // Records is an estimate: two bytes per QChar of name capacity, plus a fixed 24 bytes per hash
  // entry and per code name.
  qint64 Records = 0;
  for (const auto &Group : FGroups) {
    Records += static_cast<qint64>(sizeof(TGroupData) + Group->Name.capacity() * 2);
    Records += static_cast<qint64>(Group->Codes.capacity() * sizeof(TCode));
    // A hash node per code: key, value, and the table's share.
    Records += static_cast<qint64>(Group->Position.size()) * 24;
    for (const TCode &Code : Group->Codes)
      Records += Code.Name.capacity() * 2 + 24;
  }
  if (FSnapshot) Records += static_cast<qint64>(FSnapshot->Entries.capacity() * sizeof(TSearchEntry));
  M.Records = Records;
  return M;
}
