#pragma once

// A file layer for the storage engine that ends the process with SIGKILL just before the N-th
// change it would make to a file: a write, a truncation, a sync, or the deletion of a file (the
// journal's deletion is where a rollback-journal store commits). Running a write once for every N
// shows what a kill at each step leaves behind. Test programs only.
namespace KillPointVfs {

// Makes the layer the engine's default file layer. After sqlite3_initialize, before any store
// is opened.
void Install();
// Starts counting changes from now; the N-th one is never made (0: never kill).
void Arm(int N);
// Changes counted since Arm.
int Count();

} // namespace KillPointVfs
