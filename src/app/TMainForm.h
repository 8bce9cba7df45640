#pragma once

#include "app/TNodeData.h"
#include "components/PVirtualNode.h"
#include "export/TCodeExporter.h"
#include "model/DelphiVersion.h"

#include <QList>
#include <QMainWindow>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QAction;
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
class TTabControl;
class TTabExecute;
class TVirtualStringTree;
class TqvAboutDialog;
class TqvIniFile;
class TqvMessageBox;
struct TCodeRow;
struct TTabData;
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
  void FormCreate();
  void FormShow();
  void FormDestroy();

  // Groups.
  bool CreateGroup(const QString &Name, PVirtualNode &Node);
  PVirtualNode AddGroupTreeNode(const QString *Name, int Id);
  // Adds "DefaultGroup" and one node per group table, appending each to FNodes.
  void AddAllGroupNodes();

  // Tree.
  void TitleTreeChange(QObject *Sender, PVirtualNode Node);
  void TitleTreeGetText(QObject *Sender, PVirtualNode Node, int Column, QString &CellText);
  void TitleTreeFreeNode(QObject *Sender, PVirtualNode Node);
  TNodeData *NodeData(PVirtualNode Node) const;

  // Tabs and editor.
  void AddCodeTab(const QString &Text, int ID, int TABID, TDelphiVersion DelphiVersion, PVirtualNode GroupAddress,
                  PVirtualNode MemberAddress);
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

  // Parts reached by the dialogs and by tests.
  TVirtualStringTree *TitleTree = nullptr;
  TTabControl *TabControl = nullptr;
  QWidget *Panel = nullptr;
  TSynEdit *CodeMemo = nullptr;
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
  QMenu *PM_CodeMemo = nullptr;
  QToolButton *Btn_NewTable = nullptr;
  QToolButton *Btn_RefreshData = nullptr;
  QToolButton *Btn_AddCodeText = nullptr;
  QToolButton *Btn_SaveCode = nullptr;
  QToolButton *Btn_Vacuum = nullptr;
  QToolButton *Btn_FindText1 = nullptr;
  QToolButton *Btn_Replace = nullptr;

  // Items of the path bar that show the current group, code and version.
  static constexpr int PathGroupItem = 1;
  static constexpr int PathCodeItem = 3;
  static constexpr int PathVersionItem = 5;

  PVirtualNode FSelectGroup;
  PVirtualNode FSelectMember;
  QList<PVirtualNode> FNodes;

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
  void RecordStoreFile();
  void ClearPathBar();
  void ShowGroupInPathBar(PVirtualNode Group);
  void ShowCodeInPathBar(PVirtualNode Code);
  void RemoveTab(int Index);
  void ApplyGroupRows(PVirtualNode Group, const std::vector<TCodeRow> &Rows);
  QAction *AddMenuItem(QMenu *Menu, const QString &ObjectName, const QString &Caption, int Tag = -1);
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

  bool FShown = false;
  bool FDestroyed = false;
  bool FReloadRunning = false;
  bool FReloadPending = false;
  std::atomic<bool> FReloadCancel{false};
  quint64 FReloadGeneration = 0;
  QString FExportFolder; // the folder of the last export
  bool FKeepSelection = false; // the selection is being put back: no change of code
};

// The program-wide objects, reached through these references while they exist.
extern TMainForm *MainForm;
extern TSQliteStraw *SQliteStraw;
extern TTabExecute *TabExecute;
extern TqvIniFile *IniFile;
extern TAddTextForm *AddTextForm;
extern TStyleOptionsForm *StyleOptionsForm;
