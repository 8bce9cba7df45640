#pragma once

// Runs the program: creates the fiber pool, the application and the three windows, runs the
// event loop and tears everything down in order. Returns the exit status. Main thread.
int RunSnippora(int Argc, char **Argv);
