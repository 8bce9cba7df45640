#include "TStoreTransaction.h"

#include "TSQliteStrawUse.h"

#include <atomic>

namespace {

// Savepoint names only need to differ from those of the scopes around them.
std::atomic<unsigned> SavepointCount{0};

} // namespace

TStoreTransaction::TStoreTransaction(TSQliteStraw &Store) : FUse(std::make_unique<TSQliteStraw::TUse>(Store))
{
  sqlite3 *Db = FUse->OpenDb();
  FOutermost = sqlite3_get_autocommit(Db) != 0;
  FSavepoint = "snippora_" + QByteArray::number(++SavepointCount);
  // Outside a transaction the scope begins one that takes the write lock at once, waiting for
  // another process's lock as long as the busy timeout allows: a transaction that read first could
  // not wait its way up to the write lock later and would fail at once. Inside one it nests.
  if (FOutermost) TSQliteStraw::ExecuteAll(Db, "BEGIN IMMEDIATE TRANSACTION;");
  try {
    TSQliteStraw::ExecuteAll(Db, "SAVEPOINT " + FSavepoint + ";");
  } catch (const ESQLite3 &) {
    if (FOutermost) sqlite3_exec(Db, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw;
  }
}

TStoreTransaction::~TStoreTransaction()
{
  if (!FDone) RollBack();
}

void TStoreTransaction::Commit()
{
  if (FDone) return;
  FDone = true;
  try {
    TSQliteStraw::ExecuteAll(FUse->Db(), "RELEASE " + FSavepoint + ";");
    if (FOutermost) TSQliteStraw::ExecuteAll(FUse->Db(), "COMMIT TRANSACTION;");
  } catch (const ESQLite3 &) {
    // A commit that failed (another process holding the file) leaves the transaction open:
    // nothing may stay waiting in it for a commit nobody will make.
    RollBack();
    throw;
  }
}

void TStoreTransaction::RollBack() noexcept
{
  sqlite3 *Db = FUse->Db();
  // No transaction left: the engine rolled it back itself (a full disk, an I/O error).
  if (!Db || sqlite3_get_autocommit(Db)) return;
  const QByteArray Text =
      FOutermost ? QByteArray("ROLLBACK;") : "ROLLBACK TO " + FSavepoint + "; RELEASE " + FSavepoint + ";";
  sqlite3_exec(Db, Text.constData(), nullptr, nullptr, nullptr);
}
