/*
 * Builds the main window. The constructor makes the controls, then the toolbar, menus and search,
 * then sizes and centres the window, restores the saved placement and calls FormCreate. The menus
 * are wired to the tree, the editor and the dialogs, so they are built only after those exist.
 * Menu actions carry an integer tag as their data, which the handlers read to tell items apart.
 * The file-wide pointers let other code reach the window, the store, the tab list and the settings
 * file.
 */
#include "TMainForm.h"

#include "app/TToolbarIcons.h"
#include "app/TWindowPlacement.h"
#include "components/TPathBar.h"
#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TFindDialog.h"
#include "dialogs/TReplaceDialog.h"
#include "dialogs/TqvAboutDialog.h"
#include "dialogs/TqvMessageBox.h"
#include "i18n/TTranslations.h"
#include "model/TSynPasSyn.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"

#include <QAction>
#include <QActionGroup>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and reset by the destructor only while it still points at that window.
TMainForm *MainForm = nullptr;
TSQliteStraw *SQliteStraw = nullptr;
TTabExecute *TabExecute = nullptr;
TqvIniFile *IniFile = nullptr;

namespace {

// "Tahoma" where installed, else the desktop's sans-serif font, 11 pixels high.
QFont WindowFont()
{
  QFont F(QStringLiteral("Tahoma"));
  if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
    F = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  F.setPixelSize(11);
  return F;
}

} // namespace

TMainForm::TMainForm(QWidget *Parent) : QMainWindow(Parent)
{
  // Set before any control is made, so code reached from the constructor already finds the window
  // through MainForm.
  MainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Snippora"));
  setAccessibleName(QStringLiteral("Snippora"));
  setFont(WindowFont());
  // The order matters: CreateMenus attaches popups and shortcuts to CodeMemo and TitleTree and
  // connects FindDialog, all of which CreateControls makes.
  CreateControls();
  CreateToolbar();
  CreateMenus();
  CreateSearch();
  // The menu bar's height is added so that the rest of the window keeps 508 pixels; with a
  // 22-pixel bar the window is 816 by 530.
  resize(816, 508 + menuBar()->sizeHint().height());
  // This centring is only the default: the saved placement restored next can replace it.
  if (QScreen *Screen = screen()) move(Screen->availableGeometry().center() - rect().center());
  TWindowPlacement::Restore(*this, *Splitter);
  // Runs last, once every control, menu and shortcut exists.
  FormCreate();
}

TMainForm::~TMainForm()
{
  // Runs while the child controls still exist; Qt deletes them only after this destructor's body
  // ends.
  FormDestroy();
  if (MainForm == this) MainForm = nullptr;
}

// A negative Tag sets no data on the action, so its handler cannot tell it apart by data.
QAction *TMainForm::AddMenuItem(QMenu *Menu, const QString &ObjectName, const QString &Caption, int Tag)
{
  QAction *A = Menu->addAction(Caption);
  A->setObjectName(ObjectName);
  if (Tag >= 0) A->setData(Tag);
  return A;
}

void TMainForm::CreateControls()
{
  // Made before CodeMemo, which takes it as its highlighter.
  PasSyn = new TSynPasSyn(this);
  qvMessageBox = new TqvMessageBox(this);
  // The titles of its boxes follow the language of the windows.
  qvMessageBox->SetMessageLanguage(TTranslations::Current() == TUiLanguage::English ? MlEnglish : MlChinese);
  qvAboutDialog = new TqvAboutDialog(this);
  SetupProgramAboutDialog(*qvAboutDialog);
  OpenDialog = new TFileDialog(TFileDialog::Open, this);
  OpenDialog->SetParentWindow(this);
  SaveDialog = new TFileDialog(TFileDialog::Save, this);
  SaveDialog->SetParentWindow(this);
  connect(SaveDialog, &TFileDialog::TypeChange, this, &TMainForm::SaveDialogTypeChange);
  FindDialog = new TFindDialog(this);
  FindDialog->setObjectName(QStringLiteral("FindDialog"));
  // Find and replace both send their find request to FindDialogFind with the dialog as sender, so
  // one handler serves both dialogs.
  connect(FindDialog, &TFindDialog::OnFind, this, [this](TFindDialog *Sender) { FindDialogFind(Sender); });
  ReplaceDialog = new TReplaceDialog(this);
  ReplaceDialog->setObjectName(QStringLiteral("ReplaceDialog"));
  connect(ReplaceDialog, &TFindDialog::OnFind, this, [this](TFindDialog *Sender) { FindDialogFind(Sender); });
  connect(ReplaceDialog, &TReplaceDialog::OnReplace, this,
          [this](TReplaceDialog *Sender) { ReplaceDialogReplace(Sender); });

  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->setAccessibleName(QStringLiteral("Splitter"));
  // The 7-pixel handle is easier to grab, and neither side can be collapsed to zero width.
  Splitter->setHandleWidth(7);
  Splitter->setChildrenCollapsible(false);

  TitleTree = new TVirtualStringTree(Splitter);
  TitleTree->setObjectName(QStringLiteral("TitleTree"));
  TitleTree->setAccessibleName(QStringLiteral("TitleTree"));
  // These adapters pass the tree's events to the form's handlers; OnGetText drops the text-type
  // argument, so every text request gets the node's name.
  TitleTree->OnChange = [this](TVirtualStringTree *Sender, PVirtualNode Node) {
    TitleTreeChange(Sender, Node);
  };
  TitleTree->OnGetText = [this](TVirtualStringTree *Sender, PVirtualNode Node, int Column, TVSTTextType,
                                QString &CellText) { TitleTreeGetText(Sender, Node, Column, CellText); };
  TitleTree->OnFreeNode = [this](TVirtualStringTree *Sender, PVirtualNode Node) {
    TitleTreeFreeNode(Sender, Node);
  };
  TitleTree->OnGetHint = [this](TVirtualStringTree *Sender, PVirtualNode Node, QString &Hint) {
    TitleTreeGetHint(Sender, Node, Hint);
  };

  // Tab changes and close requests go to TabControlChange and TabControlClose; a close is refused
  // by setting AllowClose.
  TabControl = new TTabControl(Splitter);
  TabControl->setObjectName(QStringLiteral("TabControl"));
  connect(TabControl, &TTabControl::OnChange, this,
          [this](TTabControl *Sender) { TabControlChange(Sender); });
  connect(TabControl, &TTabControl::OnClose, this,
          [this](TTabControl *Sender, bool &AllowClose) { TabControlClose(Sender, AllowClose); });

  Panel = new QWidget;
  Panel->setObjectName(QStringLiteral("Panel"));
  Panel->setAccessibleName(QStringLiteral("Panel"));
  auto *PanelLayout = new QVBoxLayout(Panel);
  PanelLayout->setContentsMargins(0, 0, 0, 0);
  // The editor and damage bar live in one panel that becomes the tab control's only page, so a
  // single editor serves every tab and its text is replaced when the selected code changes.
  CodeMemo = new TSynEdit(Panel);
  CodeMemo->setObjectName(QStringLiteral("CodeMemo"));
  CodeMemo->setAccessibleName(QStringLiteral("CodeMemo"));
  CodeMemo->setFrameShape(QFrame::NoFrame);
  CodeMemo->SetHighlighter(PasSyn);
  CodeMemo->SetColor(DefaultEditorColor);
  // Every change of the modified state redraws the tab captions, adding or removing the '*' on the
  // current tab.
  connect(CodeMemo, &TSynEdit::ModifiedChanged, this, [this] { ShowModifiedInTabs(); });
  DamageBar = new QLabel(Panel);
  DamageBar->setObjectName(QStringLiteral("DamageBar"));
  DamageBar->setAccessibleName(QStringLiteral("DamageBar"));
  DamageBar->setWordWrap(true);
  DamageBar->setTextInteractionFlags(Qt::TextSelectableByMouse);
  DamageBar->setMargin(6);
  DamageBar->setStyleSheet(QStringLiteral("QLabel { background: #fde2e1; color: #7a1712; }"));
  // Hidden until a damage report shows it; it sits above the editor because it is added to the
  // layout first.
  DamageBar->hide();
  PanelLayout->setSpacing(0);
  PanelLayout->addWidget(DamageBar);
  PanelLayout->addWidget(CodeMemo);
  TabControl->SetPage(Panel);

  Splitter->addWidget(TitleTree);
  Splitter->addWidget(TabControl);
  // Only the tab side grows with the window; the tree keeps its width. The start sizes 236 + 580
  // equal the 816-pixel window width.
  Splitter->setStretchFactor(0, 0);
  Splitter->setStretchFactor(1, 1);
  Splitter->setSizes({236, 580});

  auto *Central = new QWidget(this);
  auto *Layout = new QVBoxLayout(Central);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(Splitter, 1);
  PathBar = new TPathBar(Central);
  PathBar->setObjectName(QStringLiteral("PathBar"));
  // Each label is followed by an empty item that holds its value, six items in all.
  for (const QString &Caption : {tr("组"), QString(), tr("代码名"), QString(), tr("Delphi版本"), QString()})
    PathBar->AddItem(Caption);
  Layout->addWidget(PathBar);
  setCentralWidget(Central);
}

void TMainForm::CreateToolbar()
{
  Toolbar = addToolBar(QStringLiteral("Toolbar"));
  Toolbar->setObjectName(QStringLiteral("Toolbar"));
  Toolbar->setAccessibleName(QStringLiteral("Toolbar"));
  Toolbar->setMovable(false);
  Toolbar->setIconSize(QSize(32, 32));
  Toolbar->setFixedHeight(44);
  // One row per button: the field that receives the widget, its object name, its untranslated hint
  // and its click handler.
  struct TButton {
    QToolButton **Field;
    const char *Name;
    const char *Hint;
    void (TMainForm::*Click)();
  };
  // QT_TR_NOOP only marks the hints for translation; tr() translates them when each button is
  // made. The row order also picks the icon, because Picture counts up with each button.
  const TButton Buttons[] = {
      {&Btn_NewTable, "Btn_NewTable", QT_TR_NOOP("新建代码组."), &TMainForm::Btn_NewTableClick},
      {&Btn_RefreshData, "Btn_RefreshData", QT_TR_NOOP("刷新代码组."), nullptr},
      {&Btn_AddCodeText, "Btn_AddCodeText", QT_TR_NOOP("添加代码."), &TMainForm::Btn_AddCodeTextClick},
      {&Btn_SaveCode, "Btn_SaveCode", QT_TR_NOOP("保存代码."), &TMainForm::Btn_SaveCodeClick},
      {&Btn_Vacuum, "Btn_Vacuum", QT_TR_NOOP("整理清除数据库."), &TMainForm::Btn_VacuumClick},
      {&Btn_FindText1, "Btn_FindText1", QT_TR_NOOP("查找."), &TMainForm::Btn_FindText1Click},
      {&Btn_Replace, "Btn_Replace", QT_TR_NOOP("替换."), &TMainForm::Btn_ReplaceClick},
  };
  int Picture = 0;
  for (const TButton &B : Buttons) {
    // A separator goes between buttons, never before the first one.
    if (Picture > 0) Toolbar->addSeparator();
    auto *Button = new QToolButton(Toolbar);
    const QString Hint = tr(B.Hint);
    Button->setObjectName(QString::fromLatin1(B.Name));
    Button->setIcon(TToolbarIcons::Icon(Picture++));
    Button->setIconSize(QSize(32, 32));
    Button->setFixedSize(38, 38);
    Button->setAutoRaise(true);
    Button->setToolTip(Hint);
    // Screen readers and automation find the buttons by their hints.
    Button->setAccessibleName(Hint);
    Button->setText(Hint);
    Button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar->addWidget(Button);
    *B.Field = Button;
    if (B.Click) connect(Button, &QToolButton::clicked, this, B.Click);
  }
  connect(Btn_RefreshData, &QToolButton::clicked, this, [this] { Btn_RefreshDataClick(Btn_RefreshData); });
}

void TMainForm::CreateMenus()
{
  QMenuBar *Bar = menuBar();
  Bar->setObjectName(QStringLiteral("MainMenu"));
  Bar->setAccessibleName(QStringLiteral("MainMenu"));

  QMenu *File1 = Bar->addMenu(tr("文件"));
  File1->setObjectName(QStringLiteral("File1"));
  // The desktop's standard keys for new, open and quit; none of them is one of the editor's keys
  // (find, replace, find next, save, quick open, search everywhere).
  QAction *NewDB1 = AddMenuItem(File1, "NewDB1", tr("新建数据库"));
  // New and open use the platform's standard key sequences.
  NewDB1->setShortcut(QKeySequence::New);
  connect(NewDB1, &QAction::triggered, this, &TMainForm::NewDB1Click);
  QAction *OpenDB1 = AddMenuItem(File1, "OpenDB1", tr("打开数据库"));
  OpenDB1->setShortcut(QKeySequence::Open);
  connect(OpenDB1, &QAction::triggered, this, &TMainForm::OpenDB1Click);
  connect(AddMenuItem(File1, "NewTable1", tr("新建代码组")), &QAction::triggered, this,
          &TMainForm::Btn_NewTableClick);
  connect(AddMenuItem(File1, "AddCode1", tr("添加代码")), &QAction::triggered, this,
          &TMainForm::Btn_AddCodeTextClick);
  connect(AddMenuItem(File1, "SaveCode1", tr("保存代码文件")), &QAction::triggered, this,
          &TMainForm::SaveCode1Click);
  //: File menu: import every source file of a folder tree
  ImportFolder1 = AddMenuItem(File1, "ImportFolder1", tr("导入文件夹..."));
  connect(ImportFolder1, &QAction::triggered, this, &TMainForm::ImportFolder1Click);
  //: Export All...
  connect(AddMenuItem(File1, "ExportAll1", tr("导出全部...")), &QAction::triggered, this,
          &TMainForm::ExportAll1Click);
  //: Back Up Store...
  connect(AddMenuItem(File1, "BackupDB1", tr("备份数据库...")), &QAction::triggered, this,
          &TMainForm::BackupDB1Click);
  File1->addSeparator();
  //: Quit
  QAction *Quit1 = AddMenuItem(File1, "Quit1", tr("退出"));
  // Where the platform's theme names no quit key, the one of the Linux desktops.
  Quit1->setShortcut(
      QKeySequence::keyBindings(QKeySequence::Quit).value(0, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  // With QuitRole, Qt may move the item into the application menu on platforms that have one.
  Quit1->setMenuRole(QAction::QuitRole);
  // Quitting goes through close(), so the window's close handling runs as it does for the
  // title-bar button.
  connect(Quit1, &QAction::triggered, this, &QWidget::close);

  QMenu *Edit1 = Bar->addMenu(tr("编辑"));
  Edit1->setObjectName(QStringLiteral("Edit1"));
  connect(AddMenuItem(Edit1, "N1", tr("复制")), &QAction::triggered, this, &TMainForm::copy1Click);
  connect(AddMenuItem(Edit1, "N2", tr("剪切")), &QAction::triggered, this, &TMainForm::Cut1Click);
  connect(AddMenuItem(Edit1, "N3", tr("粘贴")), &QAction::triggered, this, &TMainForm::PasteClick);
  connect(AddMenuItem(Edit1, "N4", tr("删除")), &QAction::triggered, this, &TMainForm::Delete1Click);
  connect(AddMenuItem(Edit1, "N5", tr("全选")), &QAction::triggered, this, &TMainForm::Select1Click);
  // Find and replace open their dialogs from the main menu as from the toolbar and the editor's
  // menu: an item that does nothing reads as a broken command.
  connect(AddMenuItem(Edit1, "N7", tr("查找")), &QAction::triggered, this, &TMainForm::Btn_FindText1Click);
  // The "menu item" disambiguation gives this "替换" its own translation entry, apart from the
  // toolbar hint of the same word.
  connect(AddMenuItem(Edit1, "Replace1", tr("替换", "menu item")), &QAction::triggered, this,
          &TMainForm::Btn_ReplaceClick);

  QMenu *Options1 = Bar->addMenu(tr("选项"));
  Options1->setObjectName(QStringLiteral("Options1"));
  connect(AddMenuItem(Options1, "CodeStyle1", tr("代码显示样式")), &QAction::triggered, this,
          &TMainForm::CodeStyle1Click);
  // The languages are named in their own words, so that each reader finds theirs.
  Language1 = Options1->addMenu(tr("语言"));
  Language1->setObjectName(QStringLiteral("Language1"));
  // A QActionGroup is exclusive by default, so exactly one language stays checked.
  auto *Languages = new QActionGroup(Language1);
  const struct {
    const char *Name;
    QString Caption;
    TUiLanguage Language;
  } LanguageItems[] = {{"LanguageChinese1", QStringLiteral("中文"), TUiLanguage::Chinese},
                       {"LanguageEnglish1", QStringLiteral("English"), TUiLanguage::English}};
  for (const auto &Item : LanguageItems) {
    QAction *A =
        AddMenuItem(Language1, QString::fromLatin1(Item.Name), Item.Caption, static_cast<int>(Item.Language));
    A->setCheckable(true);
    A->setChecked(TTranslations::Current() == Item.Language);
    Languages->addAction(A);
    connect(A, &QAction::triggered, this, [this, A] { LanguageMenuEvent(A); });
  }

  QMenu *Help1 = Bar->addMenu(tr("帮助"));
  Help1->setObjectName(QStringLiteral("Help1"));
  connect(AddMenuItem(Help1, "about1", tr("关于")), &QAction::triggered, this, &TMainForm::about1Click);

  PM_CodeMemo = new QMenu(this);
  PM_CodeMemo->setObjectName(QStringLiteral("PM_CodeMemo"));
  connect(AddMenuItem(PM_CodeMemo, "Copy1", tr("复制")), &QAction::triggered, this, &TMainForm::copy1Click);
  connect(AddMenuItem(PM_CodeMemo, "Cut1", tr("剪切")), &QAction::triggered, this, &TMainForm::Cut1Click);
  connect(AddMenuItem(PM_CodeMemo, "Paste1", tr("粘贴")), &QAction::triggered, this, &TMainForm::PasteClick);
  connect(AddMenuItem(PM_CodeMemo, "Delete1", tr("删除")), &QAction::triggered, this,
          &TMainForm::Delete1Click);
  connect(AddMenuItem(PM_CodeMemo, "Select1", tr("全选")), &QAction::triggered, this,
          &TMainForm::Select1Click);
  connect(AddMenuItem(PM_CodeMemo, "FindText1", tr("查找")), &QAction::triggered, this,
          &TMainForm::Btn_FindText1Click);
  connect(AddMenuItem(PM_CodeMemo, "Replacetext1", tr("替换", "menu item")), &QAction::triggered, this,
          &TMainForm::Btn_ReplaceClick);
  // The same find and replace commands are offered in the editor's right-click menu.
  CodeMemo->SetPopupMenu(PM_CodeMemo);

  // The editor's own keys (the menus keep no shortcuts): find, replace, find next, save.
  auto EditorKey = [this](const QKeySequence &Key, auto Handler) {
    auto *Shortcut = new QShortcut(Key, CodeMemo);
    // WidgetShortcut makes these keys work only while the editor has focus, so they cannot clash
    // with keys elsewhere in the window.
    Shortcut->setContext(Qt::WidgetShortcut);
    connect(Shortcut, &QShortcut::activated, this, Handler);
  };
  EditorKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Btn_FindText1Click(); });
  EditorKey(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { Btn_ReplaceClick(); });
  // F3 repeats the search with the find dialog's current settings without opening it.
  EditorKey(QKeySequence(Qt::Key_F3), [this] { FindDialogFind(FindDialog); });
  EditorKey(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Btn_SaveCodeClick(); });

  PM_TitleTree = new QMenu(this);
  PM_TitleTree->setObjectName(QStringLiteral("PM_TitleTree"));
  // The tags 0 to 6 follow TTreeMenuTag's order: delete code, delete group, rename, expand,
  // collapse, expand all, collapse all. Changing one side breaks TitleTreeMenuEvent.
  auto TreeItem = [this](const char *Name, const QString &Caption, int Tag) {
    QAction *A = AddMenuItem(PM_TitleTree, Name, Caption, Tag);
    connect(A, &QAction::triggered, this, [this, A] { TitleTreeMenuEvent(A); });
  };
  TreeItem("Delete2", tr("删除代码"), 0);
  TreeItem("DeleteGroup1", tr("删除组"), 1);
  TreeItem("Changename1", tr("更改代码名"), 2);
  QMenu *ChangeVer1 = PM_TitleTree->addMenu(tr("更改代码版本"));
  ChangeVer1->setObjectName(QStringLiteral("ChangeVer1"));
  // Sized by DelphiVersionCount, so the 14 names must keep the same order as the captions and
  // version numbers.
  static const char *const VersionItems[DelphiVersionCount] = {
      "Unknown1",  "Delphi71",   "Delphi20051", "Delphi20061", "Delphi20071", "Delphi20091", "Delphi20101",
      "DelphiXE1", "DelphiXE21", "DelphiXE31",  "DelphiXE41",  "DelphiXE51",  "DelphiXE61",  "DelphiXE71"};
  for (int V = 0; V < DelphiVersionCount; ++V) {
    // The index V is both the action's data and the version number that ChangeVersionMenuEvent
    // stores for the code.
    QAction *A = AddMenuItem(ChangeVer1, QString::fromLatin1(VersionItems[V]), DelphiVersionCaptions()[V], V);
    connect(A, &QAction::triggered, this, [this, A] { ChangeVersionMenuEvent(A); });
  }
  TreeItem("Expanded1", tr("展开组"), 3);
  TreeItem("Expanded2", tr("收起组"), 4);
  TreeItem("ExpandedAll1", tr("展开所有组"), 5);
  TreeItem("ExpandedAll2", tr("收起所有组"), 6);
  PM_TitleTree->addSeparator();
  //: Export Group...
  connect(AddMenuItem(PM_TitleTree, "ExportGroup1", tr("导出组...")), &QAction::triggered, this,
          &TMainForm::ExportGroup1Click);
  TitleTree->SetPopupMenu(PM_TitleTree);
}
