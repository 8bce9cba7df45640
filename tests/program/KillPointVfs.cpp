/*
 * Wraps the engine's default file layer in a pass-through layer that, once armed, counts each
 * write, truncation, sync and file deletion and kills its own process with SIGKILL at the target
 * count. Install copies the base layer, replaces its open and delete calls and registers the copy
 * as the default. Open places the base layer's file object right after a TFile in the same block,
 * so each I/O method forwards to it. Arm and Count share the atomic counters with Change.
 */
#include "KillPointVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// While false, Change counts nothing.
std::atomic<bool> Armed{false};
// 0 or less: changes are counted but the process is never killed.
std::atomic<int> Target{0};
std::atomic<int> Seen{0};

sqlite3_vfs *Base = nullptr;
sqlite3_vfs Layer;
sqlite3_io_methods Methods;

// Our file: the engine's file object, then the base layer's own file object right after it.
struct TFile {
  // Must stay the first member: the engine passes a pointer to it, which RealOf and Open cast to
  // TFile.
  sqlite3_file Own;
  sqlite3_file *Real;
};

void Change()
{
  if (!Armed.load()) return;
  // With Arm(3), the first two changes go through; the third call kills before its forwarding
  // call, so that change is never made.
  const int N = ++Seen;
  if (Target.load() > 0 && N >= Target.load()) ::kill(::getpid(), SIGKILL);
}

sqlite3_file *RealOf(sqlite3_file *File)
{
  return reinterpret_cast<TFile *>(File)->Real;
}

int Close(sqlite3_file *F)
{
  return RealOf(F)->pMethods->xClose(RealOf(F));
}
int Read(sqlite3_file *F, void *Buffer, int Amount, sqlite3_int64 Offset)
{
  return RealOf(F)->pMethods->xRead(RealOf(F), Buffer, Amount, Offset);
}
int Write(sqlite3_file *F, const void *Buffer, int Amount, sqlite3_int64 Offset)
{
  Change();
  return RealOf(F)->pMethods->xWrite(RealOf(F), Buffer, Amount, Offset);
}
int Truncate(sqlite3_file *F, sqlite3_int64 Size)
{
  Change();
  return RealOf(F)->pMethods->xTruncate(RealOf(F), Size);
}
int Sync(sqlite3_file *F, int Flags)
{
  Change();
  return RealOf(F)->pMethods->xSync(RealOf(F), Flags);
}
int FileSize(sqlite3_file *F, sqlite3_int64 *Size)
{
  return RealOf(F)->pMethods->xFileSize(RealOf(F), Size);
}
int Lock(sqlite3_file *F, int Level)
{
  return RealOf(F)->pMethods->xLock(RealOf(F), Level);
}
int Unlock(sqlite3_file *F, int Level)
{
  return RealOf(F)->pMethods->xUnlock(RealOf(F), Level);
}
int CheckReservedLock(sqlite3_file *F, int *Out)
{
  return RealOf(F)->pMethods->xCheckReservedLock(RealOf(F), Out);
}
int FileControl(sqlite3_file *F, int Op, void *Arg)
{
  return RealOf(F)->pMethods->xFileControl(RealOf(F), Op, Arg);
}
int SectorSize(sqlite3_file *F)
{
  return RealOf(F)->pMethods->xSectorSize(RealOf(F));
}
int DeviceCharacteristics(sqlite3_file *F)
{
  return RealOf(F)->pMethods->xDeviceCharacteristics(RealOf(F));
}
int ShmMap(sqlite3_file *F, int Page, int Size, int Extend, void volatile **Out)
{
  return RealOf(F)->pMethods->xShmMap(RealOf(F), Page, Size, Extend, Out);
}
int ShmLock(sqlite3_file *F, int Offset, int N, int Flags)
{
  return RealOf(F)->pMethods->xShmLock(RealOf(F), Offset, N, Flags);
}
void ShmBarrier(sqlite3_file *F)
{
  RealOf(F)->pMethods->xShmBarrier(RealOf(F));
}
int ShmUnmap(sqlite3_file *F, int Delete)
{
  return RealOf(F)->pMethods->xShmUnmap(RealOf(F), Delete);
}
int Fetch(sqlite3_file *F, sqlite3_int64 Offset, int Amount, void **Out)
{
  return RealOf(F)->pMethods->xFetch(RealOf(F), Offset, Amount, Out);
}
int Unfetch(sqlite3_file *F, sqlite3_int64 Offset, void *Page)
{
  return RealOf(F)->pMethods->xUnfetch(RealOf(F), Offset, Page);
}

int Open(sqlite3_vfs *, const char *Name, sqlite3_file *File, int Flags, int *OutFlags)
{
  auto *Own = reinterpret_cast<TFile *>(File);
  // The byte just past the TFile is where Install's szOsFile reserves Base->szOsFile bytes for the
  // base layer's own file object.
  Own->Real = reinterpret_cast<sqlite3_file *>(Own + 1);
  const int Result = Base->xOpen(Base, Name, Own->Real, Flags, OutFlags);
  // When the base open left no methods, pMethods stays null, so the engine never calls this
  // layer's Close on a file that was never opened.
  Own->Own.pMethods = Own->Real->pMethods ? &Methods : nullptr;
  return Result;
}

int Delete(sqlite3_vfs *, const char *Name, int SyncDir)
{
  // A deletion counts as a change, because deleting the journal commits a rollback-journal store.
  Change();
  return Base->xDelete(Base, Name, SyncDir);
}

} // namespace

void KillPointVfs::Install()
{
  Base = sqlite3_vfs_find(nullptr);
  // Every callback not replaced below (access, full path, randomness, time) stays the base
  // layer's.
  Layer = *Base;
  Layer.pNext = nullptr;
  Layer.zName = "killpoint";
  Layer.szOsFile = static_cast<int>(sizeof(TFile)) + Base->szOsFile;
  Layer.xOpen = &Open;
  Layer.xDelete = &Delete;
  // Version 3 includes the shared-memory and fetch calls, and each of them is forwarded.
  Methods = sqlite3_io_methods{3,
                               &Close,
                               &Read,
                               &Write,
                               &Truncate,
                               &Sync,
                               &FileSize,
                               &Lock,
                               &Unlock,
                               &CheckReservedLock,
                               &FileControl,
                               &SectorSize,
                               &DeviceCharacteristics,
                               &ShmMap,
                               &ShmLock,
                               &ShmBarrier,
                               &ShmUnmap,
                               &Fetch,
                               &Unfetch};
  // The 1 makes this layer the default that a plain sqlite3_open uses.
  sqlite3_vfs_register(&Layer, 1);
}

void KillPointVfs::Arm(int N)
{
  // The counter and the target are set before Armed turns on, so Change never compares against the
  // previous run's values.
  Seen = 0;
  Target = N;
  Armed = true;
}

int KillPointVfs::Count()
{
  return Seen.load();
}
