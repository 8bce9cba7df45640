// Program entry.
#include "app/ProgramEntry.h"

// Passes the command line to RunSnippora and exits with its result.
int main(int argc, char *argv[]) { return RunSnippora(argc, argv); }
