// The store's groups and codes as the window lists them, for programs without the window.
#include "TStoreFixture.h"

#include "model/GroupNames.h"
#include "store/ESQLite3.h"
#include "store/TCodeCatalog.h"

class CodeCatalog : public TStoreFixture {
protected:
  // Builds one "Id:Name" line per group, in the order Groups returns them. A fresh catalog is made
  // on each call, so each call reflects the file as it is now.
  QStringList GroupLines()
  {
    QStringList Lines;
    for (const TCodeCatalog::TGroup &G : TCodeCatalog(Store).Groups())
      Lines.append(QStringLiteral("%1:%2").arg(G.Id).arg(G.Name));
    return Lines;
  }
};

TEST_F(CodeCatalog, GroupsComeInTheWindowsOrder)
{
  OpenStore();
  // Table names sort as text, so _100 and _12 come before _5 and _9. Two of these groups share the
  // name DefaultGroup.
  for (const auto &[Id, Name] :
       {std::pair{9, "A"}, {12, "B"}, {100, "C"}, {5, "DefaultGroup"}, {7, "DefaultGroup"}}) {
    Store.CreateTable(GroupTableName(Id));
    Store.InsertTabName(QString::fromLatin1(Name), Id);
  }
  // The table _-3 gives a negative Id that still counts as a group; it has no registry row, so it
  // is listed with an empty name.
  Store.CreateTable("_-3");
  // _11 has the group columns but no registry row, so it is still listed. _x1, Notes and _13 lack
  // the group columns. _20 and _21 are registered but are a view and a virtual table.
  Execute("CREATE TABLE _x1 (a); CREATE TABLE Notes (a); CREATE TABLE _13 (a);"
          "CREATE TABLE _11 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);"
          "CREATE VIEW _20 AS SELECT * FROM _9; CREATE VIRTUAL TABLE _21 USING fts3(a);");
  Store.InsertTabName("A view", 20);
  Store.InsertTabName("A virtual table", 21);
  // The "DefaultGroup" the registry reports (the last one) first, then by table name, the other
  // "DefaultGroup" among them and an unregistered table with an empty name; views, virtual tables
  // and tables without the group columns are no groups.
  EXPECT_EQ(GroupLines(),
            QStringList({"7:DefaultGroup", "-3:", "100:C", "11:", "12:B", "5:DefaultGroup", "9:A"}));
}

TEST_F(CodeCatalog, RegisteredDefaultGroupWithoutAGroupTableIsNone)
{
  OpenStore();
  // Id 4 is registered as DefaultGroup but has no table, so it is left out even though a
  // DefaultGroup would otherwise be listed first.
  Store.InsertTabName("DefaultGroup", 4);
  Store.InsertTabName("Other", 5);
  Store.CreateTable("_5");
  EXPECT_EQ(GroupLines(), QStringList({"5:Other"}));
  // A view named _4 that carries every group column still does not make Id 4 a group.
  Execute("CREATE VIEW _4 AS SELECT 1 AS ID, 'x' AS CodeName, 'y' AS Code, 1 AS DelphiVersion;");
  EXPECT_EQ(GroupLines(), QStringList({"5:Other"}));
  EXPECT_TRUE(TCodeCatalog(Store).Codes({4, "DefaultGroup"}).isEmpty()); // the view is not read
}

TEST_F(CodeCatalog, IsStoreWantsTheRegistryTable)
{
  OpenStore();
  EXPECT_TRUE(TCodeCatalog(Store).IsStore());
  Store.Close();
  Store.SetFileName(PathOf("plain.db3"));
  Store.Open();
  EXPECT_FALSE(TCodeCatalog(Store).IsStore());
  Store.Close();
  // The plain file staying empty shows that IsStore only reads and creates neither the registry
  // table nor anything else.
  EXPECT_FALSE(QFileInfo(PathOf("plain.db3")).size() > 0) << "looking wrote to the file";
}

TEST_F(CodeCatalog, CreateRenameRetagDeleteAsTheWindowWrites)
{
  OpenStore();
  TCodeCatalog Catalog(Store);
  const std::optional<TCodeCatalog::TGroup> Group =
      Catalog.CreateGroup(QString::fromUtf8("\xE5\xB8\xB8\xE7\x94\xA8"));
  ASSERT_TRUE(Group);
  // The new Id must fall between 0 and 99999999, and the name read back from the registry must
  // match the non-ASCII name given.
  EXPECT_GE(Group->Id, 0);
  EXPECT_LT(Group->Id, 99999999);
  EXPECT_EQ(Store.ReadTabName(Group->Id), Group->Name);
  Store.InsertData(Group->Table(), "A", "\xEF\xBB\xBFunit A;", Delphi7, 0, 5);
  // RenameCode and SetVersion return the number of rows they changed: 1 for the existing code 5
  // and 0 for the absent code 6.
  EXPECT_EQ(Catalog.RenameCode(*Group, 5, "B"), 1);
  EXPECT_EQ(Catalog.SetVersion(*Group, 5, DelphiXE2), 1);
  EXPECT_EQ(Catalog.RenameCode(*Group, 6, "C"), 0);
  const QList<TCodeCatalog::TCode> Codes = Catalog.Codes(*Group);
  ASSERT_EQ(Codes.size(), 1);
  EXPECT_EQ(Codes[0].Name, "B");
  EXPECT_EQ(Codes[0].DelphiVersion, DelphiXE2);
  // Text returns the stored text unchanged, leading bytes included, and nullopt for a code that
  // does not exist.
  EXPECT_EQ(Catalog.Text(*Group, 5), std::optional<QString>("\xEF\xBB\xBFunit A;"));
  EXPECT_EQ(Catalog.Text(*Group, 6), std::nullopt);
  EXPECT_EQ(Catalog.DeleteCode(*Group, 5), 1);
  Catalog.DeleteGroup(*Group);
  EXPECT_TRUE(Catalog.Groups().isEmpty());
  EXPECT_EQ(Query("SELECT count(*) FROM TABNames;"), QStringList({"0"}));
}
