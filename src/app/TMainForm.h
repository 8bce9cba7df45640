#pragma once

#include "app/TNodeData.h"
#include "components/PVirtualNode.h"
#include "export/TCodeExporter.h"
#include "model/DelphiVersion.h"
#include "store/TDamagedCodes.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class TFileDialog;
class TFindDialog;
class TPathBar;
class TReplaceDialog;
class TSQliteStraw;
class TSynEdit;
class TSynPasSyn;
class TQuickOpenPalette;
class TSearchIndex;
class TSearchIndexLoader;
class TSearchPanel;
struct TSearchHitPlace;
class TTabControl;
class TTabExecute;
class TVirtualStringTree;
class TqvAboutDialog;
class TqvIniFile;
class TqvMessageBox;
struct TCodeInsert;
struct TCodeRow;
struct TEncodingPreferences;
struct TFolderImportOptions;
struct TImportSummary;
struct TImportedBatch;
struct TTabData;
class TFolderImport;
class TImportFolderForm;
class TImportProgressForm;
class TAddTextForm;
class TStyleOptionsForm;

// The program's one top-level window: the toolbar, the group and code tree, the tab strip over
// the code editor, and the path bar. It owns the store, the open-tab registry and the settings
// document, and binds every menu item and toolbar button to its command. The commands live in
// files by family: start-up, tree, tabs and editor, tree commands, store commands, find and
// export, reload. User-interface thread.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget *Parent = nullptr);
  ~TMainForm() override;

  // Start-up and shutdown.
  // A store file to open at the start instead of the recorded one (the command line's file), as
  // "Open Store" opens one: recorded when it opens; when it cannot be opened the user is told why
  // and the recorded store opens. Before the window is shown.
  void SetStartStoreFile(const QString &FileName) { FStartStoreFile = FileName; }
  void FormCreate();
  void FormShow();
  void FormDestroy();

  // Groups.
  bool CreateGroup(const QString &Name, PVirtualNode &Node);
  PVirtualNode AddGroupTreeNode(const QString *Name, int Id);
  // Adds "DefaultGroup" and one node per group table, appending each to FNodes.
  void AddAllGroupNodes();
  // Adds the nodes of group tables the store has and the tree does not (made by another program),
  // and removes the nodes of groups whose tables are gone; at the start of a reload. Gives the
  // groups that are gone but stay shown because the editor holds an unsaved edit of their code.
  QSet<int> SyncGroupNodes();

  // Tree.
  void TitleTreeChange(QObject *Sender, PVirtualNode Node);
  void TitleTreeGetText(QObject *Sender, PVirtualNode Node, int Column, QString &CellText);
  void TitleTreeFreeNode(QObject *Sender, PVirtualNode Node);
  TNodeData *NodeData(PVirtualNode Node) const;
  // A group's node, or a code's node, found by id. A handler that ran a nested event loop (any
  // dialog or box, in which a reload may rebuild groups) finds its nodes again this way instead of
  // keeping a node or its record across the loop; none when the group or code is gone.
  PVirtualNode FindGroupNode(int GroupId) const;
  PVirtualNode FindCodeNode(int GroupId, int CodeId) const;

  // Tabs and editor.
  void AddCodeTab(const QString &Text, int ID, int TABID, TDelphiVersion DelphiVersion,
                  PVirtualNode GroupAddress, PVirtualNode MemberAddress);
  void TabControlChange(QObject *Sender);
  void TabControlClose(QObject *Sender, bool &AllowClose);
  void TabExecuteEvent(int Index, const TTabData &Data);
  void Btn_SaveCodeClick();
  void copy1Click();
  void Cut1Click();
  void PasteClick();
  void Delete1Click();
  void Select1Click();

  // Tree commands.
  void TitleTreeMenuEvent(QAction *Sender);
  void ChangeVersionMenuEvent(QAction *Sender);
  void ForgetGroup(int TabID);
  void ExpandAllGroups(bool Expand);

  // Store commands.
  void NewDB1Click();
  void OpenDB1Click();
  void Btn_NewTableClick();
  void Btn_VacuumClick();
  void Btn_AddCodeTextClick();
  // Binds the add-code dialog to this window's groups and codes.
  void BindAddTextForm(TAddTextForm *Form);

  // Find, replace, export, windows.
  void Btn_FindText1Click();
  void Btn_ReplaceClick();
  void FindDialogFind(QObject *Sender);
  void ReplaceDialogReplace(QObject *Sender);
  void SaveCode1Click();
  void SaveDialogTypeChange(TFileDialog *Sender);
  void CodeStyle1Click();
  void about1Click();
  // Options > Language: records the choice in "Config.ini"; it applies from the next start.
  void LanguageMenuEvent(QAction *Sender);

  // Backups (MainFormBackup.cpp).
  void BackupDB1Click();
  // Makes a safety copy of the store before a change in bulk (a compaction, a folder import, a
  // group deletion). False when none could be made: the user has been told why, and the change
  // must not go ahead. Runs a nested event loop (its progress dialog).
  bool MakeSafetyCopy();

  // Unsaved edits (MainFormUnsaved.cpp). True when the editor may leave the code it shows: it was
  // not changed, or the user saved or dropped the changes when asked "保存对代码的修改?". False
  // when the user chose to stay (or the save failed). Runs a nested event loop (the question).
  bool MayLeaveCode();
  // True when the code's row is in the store (false without a store or without its group table).
  bool CodeStored(int GroupId, int CodeId);
  // Writes the editor's text to the code and the search index. False (after saying why) when it
  // could not be written; when the code is gone, what the user answered MayDropEditOfGoneCode.
  bool SaveEditorText(int GroupId, int CodeId, const QString &Name);
  // The code being edited is gone from the store: asks whether to drop the edit (true) or stay.
  bool MayDropEditOfGoneCode(const QString &Name);

  // Damaged codes (MainFormDamage.cpp): the warning bar shown for the code GroupId/CodeId (hidden
  // for a negative GroupId or an intact code); before a save, the question for a damaged code
  // (True: save; runs a nested event loop); the damaged codes of the store, and the message that
  // lists them (nothing for none).
  void ShowCodeDamage(int GroupId, int CodeId);
  // The same with the code's stored bytes, read already.
  void ShowCodeDamage(int GroupId, int CodeId, const QByteArray &Stored);
  bool MaySaveCode(int GroupId, int CodeId, const QString &Name);
  QList<TDamagedCodes::TCode> DamagedCodes();
  void TellDamagedCodes(const QString &Title, const QList<TDamagedCodes::TCode> &Codes);
  // Where an intact copy is: the newest safety copy, by name, or what to do without one.
  QString NewestBackupAdvice() const;

  // Exports of groups (MainFormExport.cpp).
  void ExportGroup1Click();
  void ExportAll1Click();

  // Codes and reload.
  PVirtualNode AddMemberTreeNode(const QString &TableName, const QString &CodeName, const QString &Code,
                                 TDelphiVersion DelphiVersion, PVirtualNode Node);
  void Btn_RefreshDataClick(QObject *Sender);
  bool Reloading() const { return FReloadRunning; }
  // Tells a running reload to stop: its pause ends, its store read is interrupted, and rows it
  // read are dropped. Closing the window and switching stores do this.
  void CancelReload();

  // Codes from files and folders (MainFormImport.cpp).
  // 文件 > 导入文件夹...: asks for the folder and its options, then imports in the background.
  void ImportFolder1Click();
  // Imports on a pool thread in the import's own fiber, with the progress window; the tree gets
  // each committed batch's codes, and the summary follows at the end.
  void StartImport(const TFolderImportOptions &Options);
  bool Importing() const { return FImportRunning; }
  // Tells a running import to stop after the batch it writes and forgets its remaining tree
  // updates and summary; with Wait, returns only once it no longer uses the store (switching
  // stores needs that). Closing the window and switching stores do this.
  void CancelImport(bool Wait);
  // Adds codes read from files (each with its origin) to the group of the node, all of them or
  // none, and their nodes.
  void AddCodesFromFiles(PVirtualNode Group, std::vector<TCodeInsert> &Codes);
  // The nodes of a batch an import committed (its group node first when the batch made it).
  void AddImportedCodes(const TImportedBatch &Batch);
  void ShowImportSummary(const TImportSummary &Summary);
  // The code pages to prefer when a file reads alike in several: the one chosen last (kept in
  // "Config.ini"), then SNIPPORA_CODEPAGE's.
  static TEncodingPreferences ImportPreferences();
  static void RememberCodePage(const QByteArray &Encoding);
  // A code node's tooltip: its group, the file it came from and its size.
  void TitleTreeGetHint(QObject *Sender, PVirtualNode Node, QString &Hint);
  // Search across every code and quick open.
  void GlobalSearch1Click();
  void QuickOpen1Click();
  void NextHit1Click();
  void PrevHit1Click();
  // Opens a code as a click in the tree does (its group expanded, its node selected and shown);
  // false when the window has no such code.
  bool OpenCode(int GroupId, int CodeId);
  // Opens the code of a search hit and selects the hit in the editor.
  void OpenSearchHit(const TSearchHitPlace &Place, bool FocusEditor);
  // For work that changes a group's codes outside the window's own commands (an import): the
  // search reads that group again from the store in the background; a group that is gone is dropped
  // from it, a new group is added after the others.
  void CodesOfGroupChanged(int GroupId);
  const std::shared_ptr<TSearchIndex> &SearchIndex() const { return FSearchIndex; }
  TSearchIndexLoader *SearchLoader() const { return FSearchLoader.get(); }

  // Parts reached by the dialogs and by tests.
  TVirtualStringTree *TitleTree = nullptr;
  TTabControl *TabControl = nullptr;
  QWidget *Panel = nullptr;
  TSynEdit *CodeMemo = nullptr;
  QLabel *DamageBar = nullptr; // above the editor while it shows a damaged code
  TPathBar *PathBar = nullptr;
  TSynPasSyn *PasSyn = nullptr;
  QToolBar *Toolbar = nullptr;
  QSplitter *Splitter = nullptr;
  TqvMessageBox *qvMessageBox = nullptr;
  TqvAboutDialog *qvAboutDialog = nullptr;
  TFileDialog *OpenDialog = nullptr;
  TFileDialog *SaveDialog = nullptr;
  TFindDialog *FindDialog = nullptr;
  TReplaceDialog *ReplaceDialog = nullptr;
  QMenu *PM_TitleTree = nullptr;
  QMenu *Language1 = nullptr;
  QMenu *PM_CodeMemo = nullptr;
  QToolButton *Btn_NewTable = nullptr;
  QToolButton *Btn_RefreshData = nullptr;
  QToolButton *Btn_AddCodeText = nullptr;
  QToolButton *Btn_SaveCode = nullptr;
  QToolButton *Btn_Vacuum = nullptr;
  QToolButton *Btn_FindText1 = nullptr;
  QToolButton *Btn_Replace = nullptr;
  QAction *ImportFolder1 = nullptr;
  TImportFolderForm *ImportFolderForm = nullptr;
  TImportProgressForm *ImportProgressForm = nullptr;
  QToolButton *Btn_GlobalSearch = nullptr;
  TSearchPanel *SearchPanel = nullptr;
  TQuickOpenPalette *QuickOpen = nullptr;

  // Items of the path bar that show the current group, code and version.
  static constexpr int PathGroupItem = 1;
  static constexpr int PathCodeItem = 3;
  static constexpr int PathVersionItem = 5;

  PVirtualNode FSelectGroup;
  PVirtualNode FSelectMember;
  QList<PVirtualNode> FNodes;

signals:
  // Codes were added to a group (by the add-code dialog or a folder import): emitted on the
  // user-interface thread once they are in the store. The hook for whatever keeps codes in view
  // or indexed.
  void CodesAdded(int GroupId, const QList<int> &CodeIds);

protected:
  void closeEvent(QCloseEvent *Event) override;
  void showEvent(QShowEvent *Event) override;

private:
  void CreateControls();
  void CreateMenus();
  void CreateToolbar();
  void EmptyWindow();
  // Empties the window and reopens the store on FileName (the registry table made sure of).
  void SwitchStore(const QString &FileName);
  // Opens the store on FileName and makes sure its registry table exists. A failure closes the
  // store again (commands then find no open store) and raises an exception whose message names
  // the file and says what failed.
  void OpenStore(const QString &FileName);
  // For commands that need an open store, and for those that write to it: true when they may go
  // on; otherwise the user is told why not (and how to get a store they can use) and false.
  bool StoreReady();
  bool StoreWritable();
  void WarnReadOnlyStore();
  void RecordStoreFile();
  // Switches to the store FileName and shows its groups, then records it (open-store command).
  void ShowStoreFile(const QString &FileName);
  void ClearPathBar();
  void ShowGroupInPathBar(PVirtualNode Group);
  void ShowCodeInPathBar(PVirtualNode Code);
  void RemoveTab(int Index);
  void ApplyGroupRows(PVirtualNode Group, const std::vector<TCodeRow> &Rows);
  // Tree commands on a group or code named by id.
  void DeleteGroup(int GroupId);
  void DeleteCode(int GroupId, int CodeId);
  void RenameCode(int GroupId, int CodeId);
  // Counts the window's own changes to a group's codes, so that a reload whose read of that group
  // is older than the change reads it again instead of putting old rows into the tree.
  void NoteGroupEdit(int GroupId) { ++FGroupEdits[GroupId]; }
  quint64 GroupEdits(int GroupId) const { return FGroupEdits.value(GroupId); }
  QAction *AddMenuItem(QMenu *Menu, const QString &ObjectName, const QString &Caption, int Tag = -1);
  PVirtualNode AddCodeNode(PVirtualNode Group, int ID, const QString &Name, TDelphiVersion Version);
  void RunImport(const TFolderImportOptions &Options);
  // Search: the panel, the palette, their commands; the index and its loader.
  void CreateSearch();
  void StartSearchIndexing();
  void StopSearchIndexing();
  void RecordRecentCode(int GroupId, int CodeId);
  int GroupIdOf(PVirtualNode Group) const;
  // Unsaved edits: the marker on the current tab; the selection put back on the current code.
  void ShowModifiedInTabs();
  void KeepSelection();
  // Backups.
  void ShowStoreDamaged(const QString &Findings);
  // Exports: asks for the folder, runs Job with a progress dialog and shows the summary.
  using TExportJob = std::function<TExportSummary(TCodeExporter &, const QString &Folder,
                                                  const TCodeExporter::TCallbacks &)>;
  void RunExport(const QString &Title, const TExportJob &Job);
  void ShowExportSummary(const QString &Title, const TExportSummary &Summary);

  // Group ids of the add-code dialog's group list, in its order.
  QList<int> FAddTextGroups;
  QHash<int, quint64> FGroupEdits;
  // Set while tabs close without showing the code of the tab that becomes current.
  bool FTabsClosingQuietly = false;
  // The open store can only be read (found when it was opened).
  bool FStoreReadOnly = false;
  bool FShown = false;
  bool FDestroyed = false;
  bool FReloadRunning = false;
  bool FReloadPending = false;
  std::atomic<bool> FReloadCancel{false};
  quint64 FReloadGeneration = 0;
  // The running folder import (its object lives in the import's fiber), whether it is inside the
  // store, and a reload asked for meanwhile (it runs when the import is done).
  TFolderImport *FImport = nullptr;
  bool FImportRunning = false;
  bool FImportWorking = false;
  bool FReloadAfterImport = false;
  quint64 FImportGeneration = 0;
  std::shared_ptr<TSearchIndex> FSearchIndex;
  std::unique_ptr<TSearchIndexLoader> FSearchLoader;
  std::vector<std::pair<int, int>> FRecentCodes; // group and code ids, most recent first
  QString FExportFolder;                         // the folder of the last export
  QString FStartStoreFile;                       // the command line's store file
  // Opens the command line's store at the start; false (the user told why) when it cannot be.
  bool OpenStartStoreFile();
  bool FKeepSelection = false; // the selection is being put back: no change of code
};

// The program-wide objects, reached through these references while they exist.
extern TMainForm *MainForm;
extern TSQliteStraw *SQliteStraw;
extern TTabExecute *TabExecute;
extern TqvIniFile *IniFile;
extern TAddTextForm *AddTextForm;
extern TStyleOptionsForm *StyleOptionsForm;
