// Runs one of the window's writing commands on a store in a data folder and is killed partway,
// so that a test can check what the kill left behind.
//
//   write_kill_child newgroup    DIR N   adds the group "Killed"
//   write_kill_child deletegroup DIR N   adds the group "Victim" with a code, then deletes it
//   write_kill_child config      DIR LIMIT MARKER
//                                        sets [Settings] Marker=MARKER and closes the window,
//                                        which writes "Config.ini"
//
// For the store commands N counts the changes to files from the command's start: the N-th is
// never made, the process is killed instead (0: never). For "config" the process may write at
// most LIMIT bytes into any one file (-1: no limit); the write that goes past it ends the
// process (SIGXFSZ). Prints "completed" and exits 0 when the command ran to its end.
#include "KillPointVfs.h"

#include "app/TDataDir.h"
#include "app/TMainForm.h"
#include "app/TNodeData.h"
#include "app/TSnipporaApplication.h"
#include "components/TVirtualStringTree.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TDialogSeam.h"
#include "settings/TqvIniFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QThread>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void Fail(const QString &Message)
{
  std::fprintf(stderr, "write_kill_child: %s\n", Message.toUtf8().constData());
  std::fflush(stderr);
  std::_Exit(3);
}

void WaitReload(TMainForm &Form)
{
  QElapsedTimer Timer;
  Timer.start();
  while (Form.Reloading() && Timer.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
  QCoreApplication::processEvents();
}

PVirtualNode GroupNode(TMainForm &Form, const QString &Name)
{
  for (const PVirtualNode Node : Form.FNodes)
    if (Form.NodeData(Node)->Name.ToString() == Name) return Node;
  Fail(QStringLiteral("no group ") + Name);
}

void LimitFileSize(rlim_t Bytes)
{
  const rlimit Limit{Bytes, Bytes};
  if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) Fail(QStringLiteral("setrlimit failed"));
}

} // namespace

int main(int argc, char **argv)
{
  if (argc < 4) Fail(QStringLiteral("usage: write_kill_child MODE DIR N [MARKER]"));
  const QString Mode = QString::fromLocal8Bit(argv[1]);
  const QString Dir = QString::fromLocal8Bit(argv[2]);
  const long long At = std::atoll(argv[3]);
  const QString Marker = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
  // No core files from the kills.
  const rlimit NoCore{0, 0};
  setrlimit(RLIMIT_CORE, &NoCore);
  qputenv("QT_QPA_PLATFORM", "offscreen");

  sqlite3_initialize();
  KillPointVfs::Install();
  CreateFiberPool(2);
  {
    TSnipporaApplication App(argc, argv);
    TSnipporaApplication::SetExceptionHandler([](const QString &Message) { Fail(Message); });
    TDialogSeam::SetTesting([](const QString &Message) { Fail(QStringLiteral("dialog: ") + Message); });
    TDataDir::SetCurrent(Dir);
    auto Form = std::make_unique<TMainForm>();
    Form->show();
    WaitReload(*Form);

    if (Mode == QLatin1String("newgroup")) {
      TDialogSeam::QueueInput(QStringLiteral("Killed"));
      KillPointVfs::Arm(static_cast<int>(At));
      Form->Btn_NewTableClick();
    } else if (Mode == QLatin1String("deletegroup")) {
      TDialogSeam::QueueInput(QStringLiteral("Victim"));
      Form->Btn_NewTableClick();
      const PVirtualNode Victim = GroupNode(*Form, QStringLiteral("Victim"));
      Form->AddMemberTreeNode(QStringLiteral("_%1").arg(Form->NodeData(Victim)->TabID),
                              QStringLiteral("Code"), QStringLiteral("unit Code;\r\n"), Delphi7, Victim);
      Form->TitleTree->SetSelected(Victim, true);
      TDialogSeam::QueueButton(QStringLiteral("&Yes"));
      KillPointVfs::Arm(static_cast<int>(At));
      Form->TitleTreeMenuEvent(Form->PM_TitleTree->findChild<QAction *>(QStringLiteral("DeleteGroup1")));
    } else if (Mode == QLatin1String("config")) {
      IniFile->WriteString(QStringLiteral("Settings"), QStringLiteral("Marker"), Marker);
      if (At >= 0) LimitFileSize(static_cast<rlim_t>(At));
    } else {
      Fail(QStringLiteral("unknown mode ") + Mode);
    }
    Form->close();
    WaitReload(*Form);
    Form.reset();
  }
  FreeFiberPool();
  std::printf("completed\n");
  return 0;
}
