// A code whose stored bytes changed behind the program's back: the warning bar, the question
// before a save, and the lists of the export, the backup and the safety copy.
#include "AppTest.h"

#include "backup/TStoreBackup.h"
#include "store/TCodeOriginTable.h"
#include "store/TSQliteStraw.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

class TDamageTest : public TAppTest {
protected:
  void SetUp() override
  {
    TAppTest::SetUp();
    StartForm();
    AddCode("DefaultGroup", "Good", "unit Good;");
    AddCode("DefaultGroup", "Hurt", "unit Hurt;\r\nend.");
    AddCode("DefaultGroup", "Never", "unit Never;");
    Table = TableOf("DefaultGroup");
    // Saved once each from the editor: that gives them their checksums ("Never" is not saved).
    for (const char *Name : {"Good", "Hurt"}) {
      Select(CodeNode("DefaultGroup", Name));
      Form->Btn_SaveCodeClick();
    }
    Select(GroupNode("DefaultGroup"));
    TDialogSeam::TakeShown();
  }
  int IdOf(const char *Name) { return Data(CodeNode("DefaultGroup", Name))->ID; }
  QString Stored(const char *Name)
  {
    TRawStore Raw(StoreFile());
    return Raw.Value(QStringLiteral("SELECT Code FROM %1 WHERE ID=%2").arg(Table).arg(IdOf(Name)));
  }
  // As a damaged page does it: bytes changed in place, nothing told. Value is an SQL literal.
  void Spoil(const char *Name, const QString &Value)
  {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("UPDATE %1 SET Code=%2 WHERE ID=%3").arg(Table, Value).arg(IdOf(Name)));
  }
  bool BarShown() const { return Form->DamageBar->isVisibleTo(Form.get()); }

  QString Table;
};

} // namespace

TEST_F(TDamageTest, ADamagedCodeShowsTheBarAndIsSavedOnlyWhenTheUserSaysSo)
{
  ASSERT_TRUE(Form->MakeSafetyCopy());
  const QString Newest = TStoreBackup::SafetyCopies(StoreFile()).value(0);
  ASSERT_FALSE(Newest.isEmpty());
  Spoil("Hurt", QStringLiteral("X'756E69742048000074'")); // "unit H\0\0t"
  Spoil("Never", QStringLiteral("'changed by anyone'"));  // no checksum: nothing to tell

  Select(CodeNode("DefaultGroup", "Hurt"));
  ASSERT_TRUE(BarShown());
  EXPECT_TRUE(Form->DamageBar->text().contains(QStringLiteral("此代码已损坏")))
      << Form->DamageBar->text().toStdString();
  EXPECT_TRUE(Form->DamageBar->text().contains(QDir::toNativeSeparators(Newest)))
      << Form->DamageBar->text().toStdString();
  Select(CodeNode("DefaultGroup", "Good"));
  EXPECT_FALSE(BarShown());
  Select(CodeNode("DefaultGroup", "Never"));
  EXPECT_FALSE(BarShown());
  Select(CodeNode("DefaultGroup", "Hurt"));
  EXPECT_TRUE(BarShown());
  Select(GroupNode("DefaultGroup"));
  EXPECT_FALSE(BarShown());

  // Saving asks first; Cancel leaves the store's bytes as they are.
  Select(CodeNode("DefaultGroup", "Hurt"));
  const QString Damaged = Stored("Hurt");
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Form->Btn_SaveCodeClick();
  auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Icon, QMessageBox::Warning);
  EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("已损坏"))) << Shown[0].Text.toStdString();
  EXPECT_EQ(Shown[0].Buttons, (QStringList{"仍然保存", "取消"}));
  EXPECT_EQ(Stored("Hurt"), Damaged);
  EXPECT_TRUE(BarShown());

  // Leaving it changed: "Save" asks again, and Cancel there keeps the user with the code.
  Type(QStringLiteral(" // fixed"));
  TDialogSeam::QueueButton(QStringLiteral("保存"));
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Select(CodeNode("DefaultGroup", "Good"));
  EXPECT_EQ(TDialogSeam::TakeShown().size(), 2u);
  EXPECT_EQ(Form->FSelectMember, CodeNode("DefaultGroup", "Hurt"));
  EXPECT_EQ(Stored("Hurt"), Damaged);

  // "Save anyway": written with a new checksum, the bar goes.
  TDialogSeam::QueueButton(QStringLiteral("仍然保存"));
  Form->Btn_SaveCodeClick();
  EXPECT_EQ(TDialogSeam::TakeShown().size(), 1u);
  EXPECT_TRUE(Stored("Hurt").endsWith(QStringLiteral(" // fixed")));
  EXPECT_FALSE(BarShown());
  Form->Btn_SaveCodeClick();
  EXPECT_TRUE(TDialogSeam::TakeShown().empty());
}

TEST_F(TDamageTest, ExportBackupAndSafetyCopyNameTheDamagedCodes)
{
  Spoil("Hurt", QStringLiteral("'unit H00t;'"));

  // Export: written as it reads now, and listed in the summary.
  const QString Out = DataFile(QStringLiteral("out"));
  QDir().mkpath(Out);
  Select(GroupNode("DefaultGroup"));
  TDialogSeam::QueueFile(Out);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->ExportGroup1Click();
  auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1].Icon, QMessageBox::Warning);
  EXPECT_TRUE(Shown[1].Text.contains(QStringLiteral("1 个代码已损坏"))) << Shown[1].Text.toStdString();
  EXPECT_TRUE(Shown[1].Details.contains(QStringLiteral("DefaultGroup/Hurt")))
      << Shown[1].Details.toStdString();
  EXPECT_FALSE(Shown[1].Details.contains(QStringLiteral("DefaultGroup/Good")));
  EXPECT_TRUE(QFileInfo::exists(QDir(Out).filePath(QStringLiteral("Hurt.pas"))));

  // Backup: made, with the damaged codes named.
  TDialogSeam::QueueFile(DataFile(QStringLiteral("mine.db3")));
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->BackupDB1Click();
  Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1].Icon, QMessageBox::Warning);
  EXPECT_TRUE(Shown[1].Text.contains(QStringLiteral("1 个代码已损坏"))) << Shown[1].Text.toStdString();
  EXPECT_TRUE(Shown[1].Details.contains(QStringLiteral("DefaultGroup/Hurt")));
  EXPECT_TRUE(QFileInfo::exists(DataFile(QStringLiteral("mine.db3"))));

  // The safety copy before a compaction names them too; the compaction goes ahead.
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->Btn_VacuumClick();
  Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_TRUE(Shown[0].Details.contains(QStringLiteral("DefaultGroup/Hurt")))
      << Shown[0].Details.toStdString();
  EXPECT_EQ(TStoreBackup::SafetyCopies(StoreFile()).size(), 1);
}
