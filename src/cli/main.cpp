// snippora-cli: Snippora's code store from the terminal.
#include "cli/TCliProgram.h"

int main(int argc, char *argv[])
{
  return TCliProgram::Run(argc, argv);
}
