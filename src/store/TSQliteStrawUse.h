#pragma once

// Private to the store's own sources: how an operation holds the connection.

#include "ESQLite3.h"
#include "TSQliteStraw.h"

#include <sqlite3.h>

#include <algorithm>

// One operation in flight: registers the calling thread with the store (Close waits for it) and
// holds the connection's mutex for the whole operation, so the steps of one operation and the
// engine's message of a failure are not interleaved with another thread's. Db() is null when the
// store is closed or closing (a thread already inside may still nest calls from a row callback).
class TSQliteStraw::TUse {
public:
  explicit TUse(TSQliteStraw &Store) : FStore(Store)
  {
    {
      std::lock_guard Guard(Store.FUseLock);
      const auto Self = std::this_thread::get_id();
      const bool Inside = std::find(Store.FUsers.begin(), Store.FUsers.end(), Self) != Store.FUsers.end();
      if (!Store.FDataBase || (Store.FClosing && !Inside)) return;
      Store.FUsers.push_back(Self);
      FDb = Store.FDataBase;
    }
    // Taken outside FUseLock: the thread holding the connection may need FUseLock to finish.
    sqlite3_mutex_enter(sqlite3_db_mutex(FDb));
  }
  ~TUse()
  {
    if (!FDb) return;
    sqlite3_mutex_leave(sqlite3_db_mutex(FDb));
    std::lock_guard Guard(FStore.FUseLock);
    auto &Users = FStore.FUsers;
    Users.erase(std::find(Users.begin(), Users.end(), std::this_thread::get_id()));
    if (Users.empty()) FStore.FIdle.notify_all();
  }
  TUse(const TUse &) = delete;
  TUse &operator=(const TUse &) = delete;

  sqlite3 *Db() const { return FDb; }
  // The connection, or ESQLite3 (misuse) when the store is not open.
  sqlite3 *OpenDb() const
  {
    if (!FDb) throw ESQLite3(SQLITE_MISUSE);
    return FDb;
  }

private:
  TSQliteStraw &FStore;
  sqlite3 *FDb = nullptr;
};
