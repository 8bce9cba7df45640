// Codes from files and folders: the folder import in the background, the codes the add-code
// dialog reads from files, the encoding preferences, and the tree's tooltips.
#include "TMainForm.h"

#include "components/TVirtualStringTree.h"
#include "concurrency/FiberPool.h"
#include "concurrency/TEventFiber.h"
#include "concurrency/TFiber.h"
#include "concurrency/TMainThreadQueue.h"
#include "concurrency/TWorkerThreadScope.h"
#include "dialogs/TDialogSeam.h"
#include "dialogs/TImportFolderForm.h"
#include "dialogs/TImportProgressForm.h"
#include "dialogs/TImportSummaryForm.h"
#include "importer/TFolderImport.h"
#include "importer/TSourceNames.h"
#include "model/GroupNames.h"
#include "search/TSearchIndex.h"
#include "settings/TqvIniFile.h"
#include "store/ESQLite3.h"
#include "store/TSQliteStraw.h"
#include "textcodec/TEncodingCatalog.h"
#include "textcodec/TSourceText.h"

#include <QPointer>
#include <QSet>

#include <chrono>

namespace {

// Where the encoding the user chose last is kept.
const QString ImportSection = QStringLiteral("Import");
const QString LastCodePageKey = QStringLiteral("LastCodePage");

// Progress reaches the window at most this often.
constexpr auto ProgressInterval = std::chrono::milliseconds(50);

} // namespace

TEncodingPreferences TMainForm::ImportPreferences()
{
  TEncodingPreferences P = TEncodingDetector::DefaultPreferences();
  if (IniFile) P.LastChoice = IniFile->ReadString(ImportSection, LastCodePageKey, QString()).toLatin1();
  return P;
}

void TMainForm::RememberCodePage(const QByteArray &Encoding)
{
  // Only legacy code pages break ties; a choice of UTF-8 or UTF-16 says nothing about them.
  if (!IniFile || Encoding.isEmpty() || TEncodingCatalog::IsUtf8(Encoding) ||
      TEncodingCatalog::IsUtf16(Encoding))
    return;
  IniFile->WriteString(ImportSection, LastCodePageKey, QString::fromLatin1(Encoding));
}

PVirtualNode TMainForm::AddCodeNode(PVirtualNode Group, int ID, const QString &Name, TDelphiVersion Version)
{
  const PVirtualNode Member = TitleTree->AddChild(Group);
  TNodeData *Data = NodeData(Member);
  Data->Kind = NodeKindCode;
  Data->Name.Assign(Name);
  Data->ID = ID;
  Data->DelphiVersion = static_cast<std::uint8_t>(Version);
  return Member;
}

void TMainForm::AddCodesFromFiles(PVirtualNode Group, std::vector<TCodeInsert> &Codes)
{
  const TNodeData *Data = NodeData(Group);
  if (!Data) return;
  const int GroupId = Data->TabID;
  // Every code and its origin row in one transaction: when the store refuses one, none is left
  // behind half of a choice of files. The ids are drawn by the store.
  SQliteStraw->InsertDataBatch({GroupTableName(GroupId), QString(), true}, Codes);
  // A reload that read the group's rows before this insert reads them again.
  NoteGroupEdit(GroupId);
  QList<int> Ids;
  for (const TCodeInsert &Code : Codes) {
    AddCodeNode(Group, Code.ID, Code.CodeName, Code.DelphiVersion);
    // The text as reading the code gives it (a text the narrow encoding cannot hold is stored as
    // UTF-8 behind a mark), so that the search finds what a reload would find.
    FSearchIndex->SetCode(GroupId, Code.ID, Code.CodeName, TSourceText::StoredText(Code.Code));
    Ids.append(Code.ID);
  }
  emit CodesAdded(GroupId, Ids);
}

void TMainForm::AddImportedCodes(const TImportedBatch &Batch)
{
  PVirtualNode Group = FindGroupNode(Batch.GroupId);
  if (!Group) {
    if (!Batch.GroupCreated) return; // the group was deleted meanwhile
    Group = TitleTree->AddChild(nullptr);
    TNodeData *Data = NodeData(Group);
    Data->Kind = NodeKindGroup;
    Data->Name.Assign(Batch.GroupName);
    Data->TabID = Batch.GroupId;
    FNodes.append(Group);
  }
  QList<int> Ids;
  for (const TImportedCode &C : Batch.Codes)
    Ids.append(C.ID);
  // A reload that runs reads the group's rows itself: it runs once more when it ends, so that it
  // has these rows too.
  if (FReloadRunning) {
    FReloadPending = true;
  } else {
    // Nodes the tree has already (a reload read this batch) are not added twice.
    QSet<int> Present;
    for (int I = 0; I < TitleTree->ChildCount(Group); ++I)
      if (const TNodeData *Data = NodeData(TitleTree->Child(Group, I))) Present.insert(Data->ID);
    for (const TImportedCode &C : Batch.Codes)
      if (!Present.contains(C.ID)) AddCodeNode(Group, C.ID, C.Name, Batch.Version);
  }
  // The search reads the group's new rows from the store in the background.
  CodesOfGroupChanged(Batch.GroupId);
  emit CodesAdded(Batch.GroupId, Ids);
}

void TMainForm::ImportFolder1Click()
{
  if (FImportRunning) {
    // One import at a time: its progress window comes forward.
    if (ImportProgressForm) {
      ImportProgressForm->show();
      ImportProgressForm->raise();
      ImportProgressForm->activateWindow();
    }
    return;
  }
  if (!ImportFolderForm) ImportFolderForm = new TImportFolderForm(*qvMessageBox, this);
  // The groups by id, as they are now: the dialog's event loop may change the tree.
  QList<int> Ids;
  QStringList Names;
  for (const PVirtualNode Node : FNodes)
    if (const TNodeData *Data = NodeData(Node)) {
      Ids.append(Data->TabID);
      Names.append(Data->Name.ToString());
    }
  ImportFolderForm->SetGroupNames(Names);
  if (TDialogSeam::Exec(ImportFolderForm) != QDialog::Accepted || FImportRunning) return;
  // A safety copy of the store first: an import adds codes in bulk. Without one, no import. The
  // copy's progress runs an event loop, after which another import may have started.
  if (!MakeSafetyCopy() || FImportRunning) return;
  TFolderImportOptions Options;
  Options.Folder = ImportFolderForm->Folder();
  Options.Extensions = ImportFolderForm->Extensions();
  Options.GroupPerFolder = ImportFolderForm->GroupPerFolder();
  Options.Version = ImportFolderForm->Version();
  Options.Preferences = ImportPreferences();
  if (!Options.GroupPerFolder) {
    const int Index = ImportFolderForm->GroupIndex();
    if (Index >= 0 && Index < Ids.size() && FindGroupNode(Ids[Index]))
      Options.GroupId = Ids[Index];
    else
      Options.GroupName = ImportFolderForm->GroupName();
  }
  Options.Background = true;
  StartImport(Options);
}

void TMainForm::StartImport(const TFolderImportOptions &Options)
{
  if (FImportRunning) return;
  const TNotifyEvent Run = [this, Options](QObject *) { RunImport(Options); };
  // In a fiber already (a handler run from another fiber's event loop): the import runs in it.
  if (!TEventFiber::RerunInFiber(nullptr, Run)) Run(nullptr);
}

void TMainForm::RunImport(const TFolderImportOptions &Options)
{
  // In the import's fiber, on the user-interface thread.
  FImportRunning = true;
  const quint64 Generation = ++FImportGeneration;
  auto Current = [this, Generation] { return Generation == FImportGeneration && !FDestroyed; };
  if (!ImportProgressForm) {
    ImportProgressForm = new TImportProgressForm(this);
    connect(ImportProgressForm, &TImportProgressForm::CancelRequested, this, [this] {
      if (FImport) FImport->Cancel();
    });
  }
  ImportProgressForm->Start(Options.Folder);
  ImportProgressForm->show();

  TFolderImport Import(*SQliteStraw, Options);
  FImport = &Import;
  QPointer<TImportProgressForm> Progress = ImportProgressForm;
  const QPointer<TMainForm> Self(this);
  auto LastShown = std::chrono::steady_clock::time_point{};
  Import.OnProgress = [&, Generation](int Done, int Total, const QString &File) {
    // On the pool thread: the window hears of it through the event loop, now and then.
    const auto Now = std::chrono::steady_clock::now();
    if (Done < Total && Now - LastShown < ProgressInterval) return;
    LastShown = Now;
    TMainThreadQueue::Queue([Self, Progress, Generation, Done, Total, File] {
      if (Self && Progress && Generation == Self->FImportGeneration) Progress->SetProgress(Done, Total, File);
    });
  };
  Import.OnCodesAdded = [Self, Generation](const TImportedBatch &Batch) {
    // The tree changes on the user-interface thread only. The batch is handed over through the
    // event loop (in order, before the import's own end arrives there): the import does not wait
    // for the window.
    TMainThreadQueue::Queue([Self, Generation, Batch] {
      if (!Self || Generation != Self->FImportGeneration || Self->FDestroyed) return;
      try {
        Self->AddImportedCodes(Batch);
      } catch (...) {
        if (Self->FImport) Self->FImport->Cancel();
        throw;
      }
    });
  };

  TImportSummary Summary;
  std::exception_ptr Failure;
  FImportWorking = true;
  try {
    TWorkerThreadScope Worker; // the import runs on a pool thread
    if (!FiberPoolClosing()) Summary = Import.Run();
  } catch (...) {
    Failure = std::current_exception();
  }
  // Back on the user-interface thread.
  FImportWorking = false;
  FImport = nullptr;
  FImportRunning = false;
  TMainThreadQueue::Wake(); // a store switch may be waiting for the import
  if (Progress) Progress->hide();
  if (FReloadAfterImport && !FDestroyed) {
    FReloadAfterImport = false;
    QMetaObject::invokeMethod(
        this, [this] { Btn_RefreshDataClick(nullptr); }, Qt::QueuedConnection);
  }
  if (Failure) std::rethrow_exception(Failure);
  if (!Current()) return; // the store was switched or the window closed: nothing to report
  // The summary runs an event loop of its own: from the event loop, not inside this fiber.
  QMetaObject::invokeMethod(
      this, [this, Summary] { ShowImportSummary(Summary); }, Qt::QueuedConnection);
}

void TMainForm::CancelImport(bool Wait)
{
  if (!FImportRunning) return;
  ++FImportGeneration;
  if (FImport) FImport->Cancel();
  if (Wait && FImportWorking && TFiber::Current() == nullptr)
    TMainThreadQueue::WaitUntil([this] { return !FImportWorking; });
}

void TMainForm::ShowImportSummary(const TImportSummary &Summary)
{
  TImportSummaryForm Form(this);
  Form.SetSummary(Summary);
  TDialogSeam::Exec(&Form);
}

void TMainForm::TitleTreeGetHint(QObject *, PVirtualNode Node, QString &Hint)
{
  const TNodeData *Data = NodeData(Node);
  if (!Data || Data->Kind != NodeKindCode) return;
  const TNodeData *Group = NodeData(TitleTree->NodeParent(Node));
  if (!Group || !SQliteStraw) return;
  const int GroupId = Group->TabID;
  const int CodeId = Data->ID;
  const QString GroupName = Group->Name.ToString();
  try {
    const qint64 Size = SQliteStraw->CodeSize(GroupTableName(GroupId), CodeId);
    const std::optional<TCodeOrigin> Origin = SQliteStraw->ReadOrigin(GroupId, CodeId);
    QStringList Lines;
    //: Tooltip of a code: its group
    Lines << tr("组: %1").arg(GroupName);
    //: Tooltip of a code: the file it was added from
    Lines << (Origin && !Origin->SourcePath.isEmpty()
                  ? tr("来源: %1").arg(TSourceNames::Printable(Origin->SourcePath))
                  //: Tooltip of a code that was not added from a file (or before sources were recorded)
                  : tr("来源: 未知"));
    //: Tooltip of a code: the size of its text in bytes
    if (Size >= 0) Lines << tr("大小: %1 字节").arg(Size);
    Hint = Lines.join(u'\n');
  } catch (const ESQLite3 &) {
    Hint.clear(); // a tooltip is no place for a store failure
  }
}
