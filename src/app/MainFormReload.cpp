// Code nodes: adding one code, and the reload of every group's codes on a pool thread.
#include "TMainForm.h"

#include "app/MainFormReload.h"
#include "components/TSynEdit.h"
#include "components/TVirtualStringTree.h"
#include "concurrency/FiberPool.h"
#include "concurrency/TEventFiber.h"
#include "concurrency/TFiber.h"
#include "concurrency/TWorkerThreadScope.h"
#include "model/GroupNames.h"
#include "model/TTabExecute.h"
#include "search/TSearchIndex.h"
#include "store/DecimalValue.h"
#include "store/ESQLite3.h"
#include "store/TSQliteStraw.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QToolButton>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

TSQLiteReadInfo ReadInfo;

namespace {

// Wakes the reload's pause early when the reload is cancelled.
std::mutex PauseLock;
std::condition_variable PauseWake;

constexpr auto GroupPause = std::chrono::milliseconds(100);

} // namespace

int CodeRowCallBack(void *, int ColumnCount, char **ColumnValues, char **)
{
  if (ColumnCount < 4) return 0;
  TCodeRow Row;
  if (!ReadDecimal(ColumnValues[0], Row.ID) || !ReadDecimal(ColumnValues[3], Row.DelphiVersion)) return 0;
  if (ColumnValues[1]) Row.Name = QByteArray(ColumnValues[1]);
  try {
    ReadInfo.Rows.push_back(std::move(Row));
  } catch (...) {
    return 1; // out of memory: stop the read, which then fails
  }
  return 0;
}

PVirtualNode TMainForm::AddMemberTreeNode(const QString &TableName, const QString &CodeName, const QString &Code,
                                          TDelphiVersion DelphiVersion, PVirtualNode Node)
{
  SQliteStraw->CreateTable(TableName);
  const PVirtualNode Member = TitleTree->AddChild(Node);
  TNodeData *Data = NodeData(Member);
  Data->Kind = NodeKindCode;
  Data->Name.Assign(CodeName);
  Data->DelphiVersion = static_cast<std::uint8_t>(DelphiVersion);
  // Draw again while a row of the group has the id: two rows sharing an id would make a rename
  // or a delete hit both.
  int Id = NewCodeId();
  for (int Tries = 0; Tries < 1000 && SQliteStraw->CodeIdExistsed(TableName, Id); ++Tries) Id = NewCodeId();
  Data->ID = Id;
  SQliteStraw->InsertData(TableName, CodeName, Code, DelphiVersion, QDateTime::currentMSecsSinceEpoch(), Id);
  if (const TNodeData *Group = NodeData(Node)) NoteGroupEdit(Group->TabID);
  FSearchIndex->SetCode(GroupIdOf(Node), Id, CodeName, Code);
  return Member;
}

void TMainForm::CancelReload()
{
  if (!FReloadRunning) return;
  ++FReloadGeneration;
  FReloadPending = false;
  {
    std::lock_guard Guard(PauseLock);
    FReloadCancel = true;
  }
  PauseWake.notify_all();
  if (SQliteStraw) SQliteStraw->Interrupt();
}

void TMainForm::Btn_RefreshDataClick(QObject *Sender)
{
  // The toolbar button says when there is no store to reload.
  if (!TFiber::Current() && Sender && Sender == Btn_RefreshData && !StoreReady()) return;
  // During a folder import the tree gets the import's codes batch by batch; a reload waits for
  // the import's end, so that it cannot put back an older reading of a group.
  if (FImportRunning && !FReloadRunning) {
    FReloadAfterImport = true;
    return;
  }
  // A reload asked for while one runs starts when that one has finished.
  if (!TFiber::Current() && FReloadRunning) {
    FReloadPending = true;
    return;
  }
  if (TEventFiber::RerunInFiber(Sender, this, &TMainForm::Btn_RefreshDataClick)) return;

  // In the fiber, on the user-interface thread.
  if (FReloadRunning) {
    FReloadPending = true;
    return;
  }
  FReloadRunning = true;
  {
    std::lock_guard Guard(PauseLock);
    FReloadCancel = false;
  }
  const quint64 Generation = FReloadGeneration;
  Btn_RefreshData->setEnabled(false);
  // Groups another program made or dropped since the tree was filled come and go first.
  const QSet<int> Gone = SyncGroupNodes();
  // The search reads every group too, in the background and without the pauses.
  StartSearchIndexing();

  struct TGroup {
    PVirtualNode Node;
    int TabID;
  };
  QList<TGroup> Groups;
  for (const PVirtualNode Node : FNodes)
    if (const TNodeData *Data = NodeData(Node); Data && !Gone.contains(Data->TabID))
      Groups.append({Node, Data->TabID});

  std::exception_ptr Failure;
  PVirtualNode FailedGroup;
  for (qsizetype Next = 0; Next < Groups.size(); ++Next) {
    const TGroup &Group = Groups[Next];
    std::vector<TCodeRow> Rows;
    const quint64 EditsBefore = GroupEdits(Group.TabID);
    try {
      TWorkerThreadScope Worker; // the reads and the pause run on a pool thread
      if (FReloadCancel || FiberPoolClosing()) break;
      ReadInfo.Clear();
      ReadInfo.Text = GroupTableName(Group.TabID);
      ReadInfo.Node = Group.Node;
      SQliteStraw->ReadData(ReadInfo.Text);
      Rows = std::move(ReadInfo.Rows);
      ReadInfo.Clear();
      std::unique_lock Lock(PauseLock);
      PauseWake.wait_for(Lock, GroupPause, [this] { return FReloadCancel.load(); });
    } catch (...) {
      ReadInfo.Clear();
      Failure = std::current_exception();
      FailedGroup = Group.Node;
    }
    // Back on the user-interface thread: the tree changes only here.
    if (Generation != FReloadGeneration || FDestroyed) {
      Failure = nullptr; // a cancelled reload reports nothing
      break;
    }
    // A command changed the group's codes while its rows were read (in a dialog's event loop):
    // the rows are older than the tree, so the group is read again.
    if (!Failure && GroupEdits(Group.TabID) != EditsBefore) {
      --Next;
      continue;
    }
    // A failure while the tree is rebuilt (closing a tab reads another code) ends the reload the
    // same way as a failed read: reported after the button is enabled again.
    try {
      if (Failure)
        ApplyGroupRows(FailedGroup, {});
      else
        ApplyGroupRows(Group.Node, Rows);
    } catch (...) {
      if (!Failure) Failure = std::current_exception();
    }
    if (Failure) break;
  }

  if (!FDestroyed) Btn_RefreshData->setEnabled(true);
  if (FReloadPending && !FDestroyed) {
    // The reload asked for meanwhile starts from the event loop, once this fiber has ended; the
    // window counts as reloading until then.
    FReloadPending = false;
    QMetaObject::invokeMethod(
        this,
        [this] {
          FReloadRunning = false;
          Btn_RefreshDataClick(nullptr);
        },
        Qt::QueuedConnection);
  } else {
    FReloadRunning = false;
  }
  if (Failure) std::rethrow_exception(Failure);
}

void TMainForm::ApplyGroupRows(PVirtualNode Group, const std::vector<TCodeRow> &Rows)
{
  if (!TitleTree->IsValid(Group)) return; // the group was deleted meanwhile
  // Code ids of the nodes about to be replaced, for the tabs and the current code.
  const bool CurrentInGroup = FSelectMember && TitleTree->NodeParent(FSelectMember) == Group;
  const TNodeData *Current = CurrentInGroup ? NodeData(FSelectMember) : nullptr;
  const int CurrentId = Current ? Current->ID : 0;

  TitleTree->DeleteChildren(Group);
  QHash<int, PVirtualNode> ById;
  ById.reserve(static_cast<qsizetype>(Rows.size()));
  for (const TCodeRow &Row : Rows) {
    const PVirtualNode Node = TitleTree->AddChild(Group);
    TNodeData *Data = NodeData(Node);
    Data->Kind = NodeKindCode;
    // The stored name (narrow encoding), cut after 64 bytes at a whole character.
    Data->Name.Assign(TAnsiCodec::Decode(Row.Name));
    Data->ID = Row.ID;
    Data->DelphiVersion = static_cast<std::uint8_t>(Row.DelphiVersion & 0xFF);
    if (!ById.contains(Row.ID)) ById.insert(Row.ID, Node);
  }

  // The current code follows its code id to the new node (none when the code is gone), before any
  // tab is closed below: closing a tab shows another code and makes that one current.
  if (CurrentInGroup) FSelectMember = ById.value(CurrentId);

  // Tabs of this group follow their code to its new node; then the tabs whose code is gone close,
  // last first (closing one shows a neighbour, which must already be bound to a live node).
  QList<int> Gone;
  for (int Index = 0; Index < TabExecute->Count(); ++Index) {
    TTabData Tab = TabExecute->GetData(Index);
    if (Tab.GroupAddress != Group.Id()) continue;
    if (const PVirtualNode Node = ById.value(Tab.ID)) {
      Tab.MemberAddress = Node.Id();
      TabExecute->SetData(Index, Tab);
    } else {
      Gone.append(Index);
    }
  }
  for (qsizetype I = Gone.size() - 1; I >= 0; --I) RemoveTab(Gone[I]);
}

QSet<int> TMainForm::SyncGroupNodes()
{
  QSet<int> Gone;
  QSet<int> Stored;
  QList<int> StoredOrder;
  try {
    for (const QString &Table : SQliteStraw->GroupTables())
      if (const std::optional<int> Id = GroupIdOfTable(Table)) {
        Stored.insert(*Id);
        StoredOrder.append(*Id);
      }
  } catch (const ESQLite3 &) {
    return Gone; // the reload's own reads report what is wrong with the store
  }
  QSet<int> Shown;
  for (qsizetype I = FNodes.size() - 1; I >= 0; --I) {
    const PVirtualNode Node = FNodes[I];
    const TNodeData *Data = NodeData(Node);
    if (!Data) continue;
    const int Id = Data->TabID;
    Shown.insert(Id);
    if (Stored.contains(Id)) continue;
    // A group deleted elsewhere has lost its table and its registry row (as 删除组 does): its node,
    // codes and tabs go too. A table lost alone is damage, which the reload's read reports. An
    // unsaved edit of one of its codes keeps the group in the tree (the user can still copy the
    // text out); the reload skips it.
    try {
      if (!SQliteStraw->ReadTabName(Id).isEmpty()) continue;
    } catch (const ESQLite3 &) {
      continue;
    }
    const TNodeData *Member = NodeData(FSelectMember);
    if (CodeMemo->Modified() && Member && FSelectGroup == Node) {
      Gone.insert(Id);
      continue;
    }
    const bool WasCurrent = FSelectGroup == Node;
    FSearchIndex->RemoveGroup(Id);
    ForgetGroup(Id);
    TitleTree->DeleteNode(Node);
    if (WasCurrent) {
      FSelectGroup = nullptr;
      FSelectMember = nullptr;
      CodeMemo->Lines().Clear();
      ShowCodeDamage(-1, -1);
    }
  }
  for (const int Id : StoredOrder) {
    if (Shown.contains(Id)) continue;
    const PVirtualNode Node = AddGroupTreeNode(nullptr, Id);
    FNodes.append(Node);
    FSearchIndex->AddGroup(Id, NodeData(Node)->Name.ToString());
  }
  return Gone;
}
