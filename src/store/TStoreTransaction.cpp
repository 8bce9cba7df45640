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
  // Outside a transaction a savepoint begins one (as BEGIN DEFERRED does); inside it nests.
  TSQliteStraw::ExecuteAll(Db, "SAVEPOINT " + FSavepoint + ";");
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
    // Releasing the outermost savepoint commits the transaction.
    TSQliteStraw::ExecuteAll(FUse->Db(), "RELEASE " + FSavepoint + ";");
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
