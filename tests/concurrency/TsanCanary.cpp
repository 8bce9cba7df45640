// Proof that the thread sanitizer's suppressions hide nothing of ours: two threads write one
// variable of our code without a lock, on plain threads or ("pool") on Qt's thread pool, whose
// frames a library suppression could wrongly cover. expect-race.sh passes when the sanitizer
// reports the race in RaceInOurCode and fails the program.
#include <QThreadPool>

#include <cstring>
#include <thread>

namespace {

int Shared = 0;

__attribute__((noinline)) void RaceInOurCode()
{
  for (int I = 0; I < 1000; ++I)
    Shared = Shared + 1;
}

} // namespace

int main(int Argc, char **Argv)
{
  if (Argc > 1 && std::strcmp(Argv[1], "pool") == 0) {
    QThreadPool Pool;
    Pool.start(RaceInOurCode);
    Pool.start(RaceInOurCode);
    Pool.waitForDone();
  } else {
    std::thread A(RaceInOurCode);
    std::thread B(RaceInOurCode);
    A.join();
    B.join();
  }
  return 0;
}
