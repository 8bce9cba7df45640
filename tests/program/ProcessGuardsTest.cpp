// Process-wide guards: the store key taken out of the environment, core dumps turned off.
#include "process/TCoreDumps.h"
#include "store/TStoreKey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs Body in a forked child (these guards change the whole process) and returns what it
// wrote to its standard output; Body may end by starting another program.
std::string InChild(const std::function<void()> &Body)
{
  int Pipe[2];
  if (::pipe(Pipe) != 0) return "pipe failed";
  std::fflush(nullptr);
  const pid_t Pid = ::fork();
  if (Pid == 0) {
    ::close(Pipe[0]);
    ::dup2(Pipe[1], 1);
    Body();
    std::fflush(stdout);
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Out;
  char Buffer[4096];
  for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Out.append(Buffer, static_cast<size_t>(N));
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Pid, &Status, 0);
  return Out;
}

TEST(ProcessGuards, TheStoreKeyIsReadOnceAndNoChildInheritsIt)
{
  const std::string Out = InChild([] {
    ::setenv(TStoreKey::EnvironmentVariable, "Taken-Key-7", 1);
    TStoreKey::TakeFromEnvironment();
    std::printf("taken=%s unset=%d\n", TStoreKey::Default().toUtf8().constData(),
                std::getenv(TStoreKey::EnvironmentVariable) == nullptr);
    // Read once: a value set later changes nothing, and a second take keeps the first key.
    ::setenv(TStoreKey::EnvironmentVariable, "Later", 1);
    TStoreKey::TakeFromEnvironment();
    std::printf("later=%s\n", TStoreKey::Default().toUtf8().constData());
    ::unsetenv(TStoreKey::EnvironmentVariable);
    std::fflush(stdout);
    ::execl("/usr/bin/env", "env", static_cast<char *>(nullptr));
  });
  EXPECT_NE(Out.find("taken=Taken-Key-7 unset=1\nlater=Taken-Key-7\n"), std::string::npos) << Out;
  EXPECT_EQ(Out.find("Taken-Key-7", Out.find("later=") + 20), std::string::npos) << "a child saw the key";
  EXPECT_NE(Out.find("PATH="), std::string::npos) << "the child's environment was not listed";
}

TEST(ProcessGuards, CoreDumpsAreOffInReleaseBuildsUnlessAllowed)
{
  const auto Report = [](const char *Allow) {
    return InChild([Allow] {
      if (Allow)
        ::setenv(TCoreDumps::AllowVariable, Allow, 1);
      else
        ::unsetenv(TCoreDumps::AllowVariable);
      rlimit Limit{};
      ::getrlimit(RLIMIT_CORE, &Limit);
      Limit.rlim_cur = Limit.rlim_max; // some size the guard either keeps or sets to 0
      ::setrlimit(RLIMIT_CORE, &Limit);
      const bool Off = TCoreDumps::DisableUnlessAllowed();
      ::getrlimit(RLIMIT_CORE, &Limit);
      std::printf("off=%d limit=%d dumpable=%d", Off, Limit.rlim_cur == 0,
                  ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0));
    });
  };
  const std::string Off = "off=1 limit=1 dumpable=0";
  const std::string Kept = "off=0 limit=0 dumpable=1";
  EXPECT_EQ(Report(nullptr), TCoreDumps::OffInThisBuild ? Off : Kept);
  EXPECT_EQ(Report("0"), TCoreDumps::OffInThisBuild ? Off : Kept);
  EXPECT_EQ(Report("1"), Kept);
}

} // namespace
