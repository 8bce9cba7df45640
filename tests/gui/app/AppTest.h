#pragma once

#include "app/TDataDir.h"
#include "app/TMainForm.h"
#include "app/TNodeData.h"
#include "components/TPathBar.h"
#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TDialogSeam.h"
#include "model/TTabExecute.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &S, std::ostream *Os)
{
  *Os << '"' << S.toStdString() << '"';
}
inline void PrintTo(const QStringList &L, std::ostream *Os)
{
  *Os << '[' << L.join("|").toStdString() << ']';
}

// Messages of failures that left a handler (recorded by the test program's handler).
extern QStringList ReportedFailures;

// A second connection to a store file for preparing and checking it beside the program. Only
// closes its own connection (the engine stays up for the program's store).
class TRawStore {
public:
  explicit TRawStore(const QString &FileName, const QByteArray &Key = "_QuorbaxMelvint_")
  {
    sqlite3_open_v2(FileName.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (!Key.isEmpty()) sqlite3_key(FDb, Key.constData(), static_cast<int>(Key.size()));
  }
  ~TRawStore() { sqlite3_close(FDb); }
  void Exec(const QString &Sql)
  {
    char *Error = nullptr;
    const int Rc = sqlite3_exec(FDb, Sql.toUtf8().constData(), nullptr, nullptr, &Error);
    EXPECT_EQ(Rc, SQLITE_OK) << (Error ? Error : "") << " in " << Sql.toStdString();
    sqlite3_free(Error);
  }
  // Every row of a query, the columns joined by "|" (NULL as "<null>").
  QStringList Rows(const QString &Sql)
  {
    QStringList Result;
    sqlite3_stmt *Statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(FDb, Sql.toUtf8().constData(), -1, &Statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(FDb);
    while (Statement && sqlite3_step(Statement) == SQLITE_ROW) {
      QStringList Cells;
      for (int I = 0; I < sqlite3_column_count(Statement); ++I) {
        const auto *Text = reinterpret_cast<const char *>(sqlite3_column_text(Statement, I));
        Cells.append(Text ? QString::fromUtf8(Text, sqlite3_column_bytes(Statement, I))
                          : QStringLiteral("<null>"));
      }
      Result.append(Cells.join(u'|'));
    }
    sqlite3_finalize(Statement);
    return Result;
  }
  QString Value(const QString &Sql)
  {
    const QStringList R = Rows(Sql);
    return R.isEmpty() ? QString() : R.first();
  }

private:
  sqlite3 *FDb = nullptr;
};

// While it lives, the engine opens the store file FileName read-only, as it does on its own for a
// file the program may not write (no write permission, a read-only disk); neither can be made for
// a test that runs as root. The engine's "unix" file layer is wrapped in place (not registered
// anew: the store shuts the engine down at every close, which makes "unix" the default again).
class TReadOnlyStoreFile {
public:
  explicit TReadOnlyStoreFile(const QString &FileName)
  {
    sqlite3_initialize();
    Unix() = sqlite3_vfs_find("unix");
    Path() = QFileInfo(FileName).absoluteFilePath().toUtf8();
    Original() = Unix()->xOpen;
    Unix()->xOpen = &Open;
  }
  ~TReadOnlyStoreFile() { Unix()->xOpen = Original(); }
  TReadOnlyStoreFile(const TReadOnlyStoreFile &) = delete;
  TReadOnlyStoreFile &operator=(const TReadOnlyStoreFile &) = delete;

private:
  using TOpen = int (*)(sqlite3_vfs *, const char *, sqlite3_file *, int, int *);
  static sqlite3_vfs *&Unix()
  {
    static sqlite3_vfs *V = nullptr;
    return V;
  }
  static QByteArray &Path()
  {
    static QByteArray P;
    return P;
  }
  static TOpen &Original()
  {
    static TOpen O = nullptr;
    return O;
  }
  static int Open(sqlite3_vfs *Vfs, const char *Name, sqlite3_file *File, int Flags, int *OutFlags)
  {
    if (Name && (Flags & SQLITE_OPEN_MAIN_DB) && Path() == Name)
      Flags = (Flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    return Original()(Vfs, Name, File, Flags, OutFlags);
  }
};

// Runs Sql in the sqlcipher shell on a store file under the program's built-in key; the shell's
// output (empty when all went well).
inline QByteArray ShellStore(const QString &File, const QByteArray &Sql)
{
  QProcess P;
  P.setProcessChannelMode(QProcess::MergedChannels);
  P.start(QStringLiteral("sqlcipher"), {File, QString::fromUtf8("PRAGMA key='_QuorbaxMelvint_';" + Sql)});
  EXPECT_TRUE(P.waitForFinished(60000)) << "sqlcipher shell did not finish";
  return P.readAll();
}

// A main window over a store in a fresh data folder, with helpers to reach its parts.
class TAppTest : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  std::unique_ptr<TMainForm> Form;

  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    TDataDir::SetCurrent(Dir.path());
    // The window's placement is kept in the user's configuration folder: each test has its own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.filePath(QStringLiteral("config")));
    TDialogSeam::Reset();
    ReportedFailures.clear();
  }
  void TearDown() override
  {
    CloseForm();
    EXPECT_EQ(TDialogSeam::PendingAnswers(), 0) << "a queued answer was not used";
    TDialogSeam::Reset();
  }

  QString DataFile(const QString &Name) const { return Dir.filePath(Name); }
  QString StoreFile() const { return DataFile(QStringLiteral("CodeData.db3")); }

  void StartForm()
  {
    Form = std::make_unique<TMainForm>();
    Form->show();
    WaitReload();
  }
  void CloseForm()
  {
    if (!Form) return;
    Form->close();
    WaitReload();
    Form.reset();
  }
  // Runs events until no reload is running (or 10 s have passed).
  void WaitReload()
  {
    QElapsedTimer Timer;
    Timer.start();
    do {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (Form && !Form->Reloading()) {
        QCoreApplication::processEvents();
        if (!Form->Reloading()) return;
      }
      QThread::msleep(2);
    } while (Timer.elapsed() < 10000);
    ADD_FAILURE() << "the reload did not end";
  }
  void Process(int Milliseconds = 0)
  {
    QElapsedTimer Timer;
    Timer.start();
    do
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (Timer.elapsed() < Milliseconds);
  }

  TVirtualStringTree *Tree() const { return Form->TitleTree; }
  TNodeData *Data(PVirtualNode Node) const { return Form->NodeData(Node); }
  // Texts of the children of Node (root level for none), as the tree shows them.
  QStringList Texts(PVirtualNode Node = nullptr) const
  {
    QStringList Result;
    for (int I = 0; I < Tree()->ChildCount(Node); ++I)
      Result.append(Tree()->Text(Tree()->Child(Node, I)));
    return Result;
  }
  PVirtualNode GroupNode(const QString &Text) const
  {
    for (int I = 0; I < Tree()->RootNodeCount(); ++I)
      if (Tree()->Text(Tree()->Child(nullptr, I)) == Text) return Tree()->Child(nullptr, I);
    return nullptr;
  }
  PVirtualNode CodeNode(const QString &Group, const QString &Text) const
  {
    const PVirtualNode G = GroupNode(Group);
    for (int I = 0; G && I < Tree()->ChildCount(G); ++I)
      if (Tree()->Text(Tree()->Child(G, I)) == Text) return Tree()->Child(G, I);
    return nullptr;
  }
  void Select(PVirtualNode Node) { Tree()->SetSelected(Node, true); }
  QString EditorText() const { return Form->CodeMemo->Lines().Text(); }
  QStringList TabCaptions() const
  {
    QStringList Result;
    for (int I = 0; I < Form->TabControl->Count(); ++I)
      Result.append(Form->TabControl->TabCaption(I));
    return Result;
  }
  QString PathItem(int Index) const { return Form->PathBar->ItemCaption(Index); }
  // Types at the end of the editor, as a user does.
  void Type(const QString &Text)
  {
    Form->CodeMemo->setFocus();
    QTest::keyClick(Form->CodeMemo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Form->CodeMemo, Text);
  }
  // Adds a code to a group through the window, as the add-code dialog does.
  PVirtualNode AddCode(const QString &Group, const QString &Name, const QString &Text,
                       TDelphiVersion Version = Delphi7)
  {
    const PVirtualNode G = GroupNode(Group);
    EXPECT_TRUE(G);
    return Form->AddMemberTreeNode(QStringLiteral("_%1").arg(Data(G)->TabID), Name, Text, Version, G);
  }
  QAction *TreeItem(const char *Name) const
  {
    return Form->PM_TitleTree->findChild<QAction *>(QString::fromLatin1(Name));
  }
  int GroupId(const QString &Group) const { return Data(GroupNode(Group))->TabID; }
  QString TableOf(const QString &Group) const { return QStringLiteral("_%1").arg(GroupId(Group)); }
};
