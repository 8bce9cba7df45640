#pragma once

#include "store/TSQliteStraw.h"

#include <QByteArray>

#include <memory>

// A transaction on the code store as a scope object: the writes made on its thread between its
// making and Commit() reach the file together or not at all, so a kill or a failure halfway
// leaves no half-made change (a group table without its registry row, a batch of imported codes
// cut in two).
//
//   TStoreTransaction Transaction(*Store);
//   Store->CreateTable(Table);
//   Store->InsertTabName(Name, Id);
//   Transaction.Commit();
//
// Scopes nest: inside a transaction already open on the connection (an outer scope, or
// BeginTransaction) a scope is a savepoint of it; its Commit keeps its writes for the outer
// transaction, which alone writes them to the file. A scope left without Commit (an exception, an
// early return) rolls back its own writes and nothing else. The store's operations that write
// several statements use a scope themselves, so they take part in an outer transaction and still
// commit on their own when called alone.
//
// While a scope lives its thread holds the store's connection: operations from other threads
// wait until it ends, so their writes never land in it (nor are lost with its rollback). Keep
// scopes short on the user-interface thread for that reason.
//
// Thread: the thread that made it, for its whole life. Scopes end in the reverse order of their
// making. The store must stay open while a scope lives (Close from its thread raises).
class TStoreTransaction {
public:
  // Opens the transaction (or the savepoint). Raises ESQLite3 when the store is not open
  // (misuse) or the engine refuses.
  explicit TStoreTransaction(TSQliteStraw &Store);
  // Rolls back what was not committed. Never raises.
  ~TStoreTransaction();
  TStoreTransaction(const TStoreTransaction &) = delete;
  TStoreTransaction &operator=(const TStoreTransaction &) = delete;

  // Makes the scope's writes part of the file (outermost scope) or of the outer transaction.
  // When that fails everything the scope wrote is rolled back, and ESQLite3 is raised. A second
  // call does nothing.
  void Commit();
  // True for a scope that opened the transaction itself (no transaction was open before it).
  bool Outermost() const { return FOutermost; }

private:
  void RollBack() noexcept;

  // The connection, held for the scope's whole life.
  std::unique_ptr<TSQliteStraw::TUse> FUse;
  QByteArray FSavepoint;
  bool FOutermost = false;
  bool FDone = false;
};
