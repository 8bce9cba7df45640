// Fuzz target: the store's row reading. Rows of any type and size (NULL, integers up to the 64-bit
// ends, reals, text and blobs of any bytes, invalid UTF-8 and NULs included, blobs of up to a few
// MB) are written into a group table of a real store file through a second connection; the store
// then reads them as the reload does (ReadData through CodeRowCallBack) and opens codes as
// selecting one does (ReadCode through the code stream into a line list). Properties:
//  - the reload keeps exactly the rows whose ID and DelphiVersion read as decimal integers of 32
//    bits, in table order, with the bytes of their name up to its first NUL;
//  - ReadCode gives the text of the first row with the id, decoded from its Code bytes as a line
//    list decodes them, and False when that row has no Code bytes.
#include "app/MainFormReload.h"
#include "model/TStringLines.h"
#include "store/TSQliteStraw.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

namespace {

[[noreturn]] void Fail(const char *What)
{
  std::fprintf(stderr, "%s\n", What);
  std::abort();
}

void Check(sqlite3 *Db, int Result)
{
  if (Result != SQLITE_OK && Result != SQLITE_DONE && Result != SQLITE_ROW) {
    std::fprintf(stderr, "engine: %s\n", sqlite3_errmsg(Db));
    std::abort();
  }
}

// A store file in a temporary folder: the store under test, and a plain connection that writes
// the rows. Made once; the engine stays up for the whole run.
struct TFixture {
  QTemporaryDir Dir;
  TSQliteStraw Store;
  sqlite3 *Writer = nullptr;

  TFixture()
  {
    const QString File = Dir.filePath(QStringLiteral("rows.db3"));
    Store.SetFileName(File);
    Store.SetPassword(QString()); // rows read the same under any key; no key keeps runs fast
    Store.Open();
    Store.CreateTable(QStringLiteral("_1"));
    Store.SetReadCallBack(&CodeRowCallBack);
    if (sqlite3_open_v2(File.toUtf8().constData(), &Writer, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      Fail("cannot open the writer");
    Check(Writer, sqlite3_exec(Writer, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr));
  }
  ~TFixture()
  {
    sqlite3_close(Writer);
    Store.Close();
  }
};

TFixture &Fixture()
{
  static TFixture F;
  return F;
}

// Reads the fuzzer's bytes front to back; past the end everything is zero.
class TInput {
public:
  TInput(const std::uint8_t *Data, size_t Size) : FData(Data), FSize(Size) {}
  bool Empty() const { return FAt >= FSize; }
  std::uint64_t Number(int Bytes)
  {
    std::uint64_t Value = 0;
    for (int I = 0; I < Bytes; ++I)
      Value = (Value << 8) | (FAt < FSize ? FData[FAt++] : 0);
    return Value;
  }
  QByteArray Take(size_t Count)
  {
    const size_t N = std::min(Count, FSize - std::min(FAt, FSize));
    const QByteArray Bytes(reinterpret_cast<const char *>(FData + FAt), static_cast<qsizetype>(N));
    FAt += N;
    return Bytes;
  }

private:
  const std::uint8_t *FData;
  size_t FSize;
  size_t FAt = 0;
};

// Binds one cell of any type, as the input says. The id and version columns mostly get small
// integers, so that most rows are kept and ids repeat.
void BindCell(sqlite3_stmt *S, int Index, TInput &In)
{
  const bool Number = Index == 1 || Index == 4;
  if (Number && In.Number(1) < 192) {
    sqlite3_bind_int64(S, Index, static_cast<std::int8_t>(In.Number(1)) / 4);
    return;
  }
  static const std::int64_t Edges[] = {std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min(),
                                       std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1,
                                       std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1,
                                       std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::int64_t>::min()};
  switch (In.Number(1) % 8) {
  case 0:
    sqlite3_bind_null(S, Index);
    return;
  case 1:
    sqlite3_bind_int64(S, Index, static_cast<std::int8_t>(In.Number(1)));
    return;
  case 2:
    sqlite3_bind_int64(S, Index, static_cast<std::int64_t>(In.Number(8)));
    return;
  case 3: {
    const std::int64_t Edge = Edges[In.Number(1) % std::size(Edges)];
    const auto Step = static_cast<std::int8_t>(In.Number(1));
    // Steps that would leave the 64-bit range stay at the edge.
    const bool Over = (Step > 0 && Edge > std::numeric_limits<std::int64_t>::max() - Step) ||
                      (Step < 0 && Edge < std::numeric_limits<std::int64_t>::min() - Step);
    sqlite3_bind_int64(S, Index, Over ? Edge : Edge + Step);
    return;
  }
  case 4: {
    const std::uint64_t Bits = In.Number(8);
    double Value;
    std::memcpy(&Value, &Bits, sizeof Value);
    sqlite3_bind_double(S, Index, Value);
    return;
  }
  case 5: {
    const QByteArray Text = In.Take(In.Number(2) % 4096);
    sqlite3_bind_text(S, Index, Text.constData(), static_cast<int>(Text.size()), SQLITE_TRANSIENT);
    return;
  }
  case 6: {
    const QByteArray Blob = In.Take(In.Number(2) % 4096);
    sqlite3_bind_blob(S, Index, Blob.constData(), static_cast<int>(Blob.size()), SQLITE_TRANSIENT);
    return;
  }
  default: { // a large blob: a piece repeated, up to 4 MB
    const QByteArray Piece = In.Take(1 + In.Number(1));
    const QByteArray Blob = Piece.repeated(static_cast<qsizetype>(In.Number(2) % 4096 + 1));
    sqlite3_bind_blob(S, Index, Blob.constData(), static_cast<int>(Blob.size()), SQLITE_TRANSIENT);
    return;
  }
  }
}

// A decimal integer of 32 bits, as text: an optional sign and digits only.
bool IsDecimal32(const char *Text)
{
  if (!Text) return false;
  const char *P = Text + ((*Text == '-' || *Text == '+') ? 1 : 0);
  if (!*P) return false;
  for (const char *Q = P; *Q; ++Q)
    if (*Q < '0' || *Q > '9') return false;
  errno = 0;
  const long long Value = std::strtoll(Text, nullptr, 10);
  return errno == 0 && Value >= std::numeric_limits<std::int32_t>::min() &&
         Value <= std::numeric_limits<std::int32_t>::max();
}

const char *TextOf(sqlite3_stmt *S, int Column)
{
  return reinterpret_cast<const char *>(sqlite3_column_text(S, Column));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, size_t Size)
{
  TFixture &F = Fixture();
  sqlite3 *W = F.Writer;
  TInput In(Data, Size);
  Check(W, sqlite3_exec(W, "BEGIN; DELETE FROM _1;", nullptr, nullptr, nullptr));
  sqlite3_stmt *Insert = nullptr;
  Check(W, sqlite3_prepare_v2(W, "INSERT INTO _1 VALUES (?,?,?,?)", -1, &Insert, nullptr));
  for (int Row = 0; Row < 32 && !In.Empty(); ++Row) {
    for (int Cell = 1; Cell <= 4; ++Cell)
      BindCell(Insert, Cell, In);
    Check(W, sqlite3_step(Insert));
    sqlite3_reset(Insert);
  }
  sqlite3_finalize(Insert);
  Check(W, sqlite3_exec(W, "COMMIT;", nullptr, nullptr, nullptr));

  // What the reload must keep, read back as the engine hands the cells out as text.
  std::vector<TCodeRow> Expected;
  sqlite3_stmt *Select = nullptr;
  Check(W, sqlite3_prepare_v2(W, "SELECT ID, CodeName, Code, DelphiVersion FROM _1", -1, &Select, nullptr));
  while (sqlite3_step(Select) == SQLITE_ROW) {
    const QByteArray Id = TextOf(Select, 0);
    const QByteArray Version = TextOf(Select, 3);
    if (!IsDecimal32(TextOf(Select, 0)) || !IsDecimal32(TextOf(Select, 3))) continue;
    Expected.push_back({static_cast<int>(std::strtoll(Id.constData(), nullptr, 10)),
                        TextOf(Select, 1) ? QByteArray(TextOf(Select, 1)) : QByteArray(),
                        static_cast<int>(std::strtoll(Version.constData(), nullptr, 10))});
  }
  sqlite3_finalize(Select);

  ReadInfo.Clear();
  F.Store.ReadData(QStringLiteral("_1"));
  const std::vector<TCodeRow> Rows = std::move(ReadInfo.Rows);
  ReadInfo.Clear();
  if (Rows.size() != Expected.size()) Fail("the reload kept other rows");
  for (size_t I = 0; I < Rows.size(); ++I) {
    if (Rows[I].ID != Expected[I].ID || Rows[I].Name != Expected[I].Name ||
        Rows[I].DelphiVersion != Expected[I].DelphiVersion)
      Fail("a row was read wrongly");
  }

  // Opening codes: the first row of each id, at most eight ids.
  std::set<int> Ids;
  for (const TCodeRow &Row : Rows)
    if (Ids.size() < 8) Ids.insert(Row.ID);
  sqlite3_stmt *Code = nullptr;
  Check(W, sqlite3_prepare_v2(W, "SELECT Code FROM _1 WHERE ID=?", -1, &Code, nullptr));
  for (const int Id : Ids) {
    sqlite3_bind_int(Code, 1, Id);
    QByteArray Bytes;
    if (sqlite3_step(Code) == SQLITE_ROW) {
      const void *Blob = sqlite3_column_blob(Code, 0);
      Bytes = QByteArray(static_cast<const char *>(Blob), sqlite3_column_bytes(Code, 0));
    }
    sqlite3_reset(Code);
    TStringLines Lines;
    const bool Read = F.Store.ReadCode(QStringLiteral("_1"), Id, Lines);
    if (Read != !Bytes.isEmpty()) Fail("ReadCode's answer does not match the row");
    if (!Read) continue;
    TStringLines Want;
    Want.LoadFromBytes(Bytes.constData(), Bytes.size());
    if (Lines.Lines() != Want.Lines() || Lines.Encoding() != Want.Encoding() ||
        Lines.LineBreak() != Want.LineBreak())
      Fail("ReadCode gave another text");
  }
  sqlite3_finalize(Code);
  return 0;
}
