/*
 * Tests drive the window's backup, compaction and group-deletion commands through the dialog seam.
 * Before each command they queue file choices and button answers, and afterwards they take the
 * shown dialogs to check them. Two helpers list the files in the safety-copy folder and read a
 * file's raw bytes, so a test can count copies and compare the store on disk before and after. The
 * backup folder sits under the test's data folder, and one test blocks it with a plain file to
 * make the copy fail.
 */
#include "AppTest.h"

#include "backup/TStoreBackup.h"

#include <QDir>
#include <QFile>

namespace {

QStringList Copies(const QString &Folder)
{
  // Hidden files are listed too, and sorting by name keeps the order the same between runs.
  return QDir(Folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray Bytes(const QString &Path)
{
  QFile F(Path);
  // A missing or unreadable file gives an empty array, so a comparison fails instead of throwing.
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

class TBackupTest : public TAppTest {
protected:
  QString Backups() const { return DataFile(QStringLiteral("Backups")); }
};

} // namespace

TEST_F(TBackupTest, TheBackupCommandWritesACopyThatOpensLikeAnyStore)
{
  StartForm();
  AddCode("DefaultGroup", "One", "unit One;");
  const QString Target = DataFile("mine.db3");
  // Queued in the order shown: the save chooser takes the file, and the button answers the message
  // that follows.
  TDialogSeam::QueueFile(Target);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->BackupDB1Click();
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_TRUE(Shown[0].Save);
  EXPECT_EQ(Shown[0].Filter, "( DB3 File )|*.db3");
  // Only the prefix of the suggested name is checked.
  EXPECT_TRUE(Shown[0].Value.startsWith(QStringLiteral("CodeData 20"))) << Shown[0].Value.toStdString();
  EXPECT_TRUE(Shown[1].Text.contains(Target)) << Shown[1].Text.toStdString();

  // The written copy is opened like any store, and the tree reloads from it.
  TDialogSeam::QueueFile(Target);
  Form->OpenDB1Click();
  WaitReload();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"One"});
  Select(CodeNode("DefaultGroup", "One"));
  EXPECT_EQ(EditorText(), "unit One;");

  // Cancelled: nothing written.
  TDialogSeam::QueueFile(std::nullopt);
  Form->BackupDB1Click();
  // Neither the backup to the chosen file nor the cancelled one creates the safety-copy folder.
  EXPECT_FALSE(QFileInfo::exists(Backups()));
}

TEST_F(TBackupTest, CompactionCopiesASoundStoreFirstAndLeavesADamagedOneAlone)
{
  StartForm();
  // A 300000-character code spans many pages, so the middle of the file later falls inside its
  // data.
  AddCode("DefaultGroup", "Big", QString(300000, u'x'));
  AddCode("DefaultGroup", "Small", "unit Small;");
  Form->Btn_VacuumClick();
  ASSERT_EQ(Copies(Backups()).size(), 1);
  // value(0) yields an empty string rather than failing when no copy is listed.
  const QString Newest = TStoreBackup::SafetyCopies(StoreFile()).value(0);
  // A sound compaction shows no dialog at all.
  EXPECT_TRUE(TDialogSeam::TakeShown().empty());

  // A page in the middle of the large code spoilt on disk.
  {
    QFile F(StoreFile());
    ASSERT_TRUE(F.open(QIODevice::ReadWrite));
    // Overwrites 64 bytes at the file's midpoint, inside the large code's pages.
    F.seek(F.size() / 2);
    F.write(QByteArray(64, '\x55'));
  }
  // Snapshot of the damaged bytes, to prove below that compaction did not touch the file.
  const QByteArray Damaged = Bytes(StoreFile());
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->Btn_VacuumClick();
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("已损坏"))) << Shown[0].Text.toStdString();
  // The report names the newest good copy, the one taken by the first compaction.
  EXPECT_TRUE(Shown[0].Text.contains(Newest)) << Shown[0].Text.toStdString();
  EXPECT_FALSE(Shown[0].Details.isEmpty());
  // Not compacted, and no copy of the damaged store pushed a good one out.
  EXPECT_EQ(Bytes(StoreFile()), Damaged);
  EXPECT_EQ(Copies(Backups()).size(), 1);
}

TEST_F(TBackupTest, AGroupIsDeletedOnlyAfterASafetyCopy)
{
  StartForm();
  TDialogSeam::QueueInput(QStringLiteral("Units"));
  Form->Btn_NewTableClick();
  AddCode("Units", "A", "a");
  const QString Table = TableOf("Units");
  // Drops the dialogs from creating the group, so the count below covers only the deletion.
  TDialogSeam::TakeShown();
  // A file where the backup folder should be: no copy, so no deletion.
  {
    // An empty file at the folder's path makes creating the folder, and so the copy, fail.
    QFile F(Backups());
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  Select(GroupNode("Units"));
  // The first answer confirms the deletion; the second dismisses the error about the copy.
  TDialogSeam::QueueButton("&Yes");
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1"));
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_TRUE(Shown[1].Text.contains(QStringLiteral("未能写入数据库的安全副本")))
      << Shown[1].Text.toStdString();
  EXPECT_TRUE(Shown[1].Text.contains(Backups())) << Shown[1].Text.toStdString();
  // The group stays in the tree and its row stays in its table.
  EXPECT_TRUE(GroupNode("Units"));
  {
    TRawStore Raw(StoreFile());
    EXPECT_EQ(Raw.Value(QStringLiteral("SELECT CodeName FROM %1").arg(Table)), "A");
  }

  // With the blocking file gone, the folder can be made and the deletion goes ahead.
  QFile::remove(Backups());
  Select(GroupNode("Units"));
  TDialogSeam::QueueButton("&Yes");
  Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1"));
  EXPECT_FALSE(GroupNode("Units"));
  ASSERT_EQ(Copies(Backups()).size(), 1);
  // The copy still has the group.
  TRawStore Copy(QDir(Backups()).filePath(Copies(Backups()).first()));
  // The copy was written before the table was dropped, so it still holds the row.
  EXPECT_EQ(Copy.Value(QStringLiteral("SELECT CodeName FROM %1").arg(Table)), "A");
}
