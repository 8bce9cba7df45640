// Speed and memory of the tree and editor components.
//   bench_components --benchmark_filter=Open/2MB   peak memory with the 2 MB text open (VmHWM_MB)
#include "components/TSynEdit.h"
#include "components/TSynGutter.h"
#include "components/TVirtualStringTree.h"
#include "model/TSynPasSyn.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One representative unit: declarations, code, comments, strings, numbers, directives, asm.
const char *const UnitText = R"PAS(unit DataModule%1;

{$R *.dfm}
{$IFDEF DEBUG} {$DEFINE TRACE} {$ENDIF}

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms, Dialogs;

type
  { A record of one customer as read from the table }
  TCustomerRecord = packed record
    ID: Integer;
    Name: string[64];
    Balance: Currency;
    Flags: Byte;
  end;

  TCustomerList = class(TObject)
  private
    FItems: TList;
    FCount: Integer;
    function GetItem(Index: Integer): TCustomerRecord;
    procedure SetItem(Index: Integer; const Value: TCustomerRecord);
  public
    constructor Create;
    destructor Destroy; override;
    procedure LoadFromFile(const FileName: string);
    property Items[Index: Integer]: TCustomerRecord read GetItem write SetItem; default;
    property Count: Integer read FCount;
  end;

implementation

const
  MaxCustomers = 1000;
  HexMask = $FF00FF;
  Ratio = 3.14159E+2;
  Greeting = 'Hello, ''world''';
  Tab = #9;

constructor TCustomerList.Create;
begin
  inherited Create;
  FItems := TList.Create; // the list owns its records
  FCount := 0;
end;

destructor TCustomerList.Destroy;
var
  I: Integer;
begin
  for I := 0 to FItems.Count - 1 do
    Dispose(PCustomerRecord(FItems[I]));
  FItems.Free;
  inherited;
end;

function TCustomerList.GetItem(Index: Integer): TCustomerRecord;
begin
  if (Index < 0) or (Index >= FCount) then
    raise EListError.CreateFmt('Index out of bounds (%d)', [Index]);
  Result := PCustomerRecord(FItems[Index])^;
end;

procedure TCustomerList.SetItem(Index: Integer; const Value: TCustomerRecord);
begin
  PCustomerRecord(FItems[Index])^ := Value;
end;

procedure TCustomerList.LoadFromFile(const FileName: string);
var
  Stream: TFileStream;
  Rec: TCustomerRecord;
begin
  (* Read every record until the end of the file *)
  Stream := TFileStream.Create(FileName, fmOpenRead or fmShareDenyWrite);
  try
    while Stream.Position < Stream.Size do
    begin
      Stream.ReadBuffer(Rec, SizeOf(Rec));
      if Rec.Balance > 0.5 * Ratio then
        Rec.Flags := Rec.Flags or $01;
      Inc(FCount);
    end;
  finally
    Stream.Free;
  end;
end;

function SwapBytes(Value: Cardinal): Cardinal; assembler;
asm
  BSWAP EAX
end;

end.
)PAS";

QByteArray PascalText(qsizetype Size)
{
  QByteArray Out;
  Out.reserve(Size + 4096);
  for (int I = 0; Out.size() < Size; ++I)
    Out += QString::fromLatin1(UnitText).arg(I).replace("\n", "\r\n").toLatin1();
  return Out;
}

long PeakMemoryKb()
{
  QFile F("/proc/self/status");
  if (!F.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &Line : F.readAll().split('\n'))
    if (Line.startsWith("VmHWM:")) return Line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

struct TEditorFixture {
  TSynPasSyn Attributes;
  TSynEdit Editor;
  TEditorFixture()
  {
    Editor.SetHighlighter(&Attributes);
    Editor.resize(800, 600);
    Editor.show();
    QApplication::processEvents();
  }
};

// Load from bytes, then paint the first screen.
void Open(benchmark::State &State, qsizetype Size)
{
  const QByteArray Bytes = PascalText(Size);
  TEditorFixture F;
  for (auto _ : State) {
    F.Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
    F.Editor.viewport()->repaint();
    F.Editor.Gutter()->repaint();
    State.PauseTiming();
    F.Editor.Lines().Clear();
    QApplication::processEvents();
    State.ResumeTiming();
  }
  F.Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
  F.Editor.viewport()->repaint();
  while (F.Editor.Loading())
    QApplication::processEvents();
  State.counters["Lines"] = F.Editor.Lines().Count();
  State.counters["VmHWM_MB"] = static_cast<double>(PeakMemoryKb()) / 1024.0;
  State.SetBytesProcessed(State.iterations() * Bytes.size());
}

void BM_Open_2MB(benchmark::State &State)
{
  Open(State, 2 * 1024 * 1024);
}
// Load from bytes until the whole text is in the editor (the part after the first screen is
// appended from the event loop), then paint.
void BM_OpenComplete_2MB(benchmark::State &State)
{
  const QByteArray Bytes = PascalText(2 * 1024 * 1024);
  TEditorFixture F;
  for (auto _ : State) {
    F.Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
    F.Editor.FinishLoading();
    F.Editor.viewport()->repaint();
    State.PauseTiming();
    F.Editor.Lines().Clear();
    QApplication::processEvents();
    State.ResumeTiming();
  }
}

void BM_Open_100KB(benchmark::State &State)
{
  Open(State, 100 * 1024);
}

// Replace all hits of an identifier that occurs about 5,000 times in 2 MB.
void BM_ReplaceAll_2MB(benchmark::State &State)
{
  const QByteArray Bytes = PascalText(2 * 1024 * 1024);
  TEditorFixture F;
  int Hits = 0;
  for (auto _ : State) {
    State.PauseTiming();
    F.Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
    F.Editor.FinishLoading();
    F.Editor.SetSelection(0, 0);
    QApplication::processEvents();
    State.ResumeTiming();
    Hits = F.Editor.SearchReplace("Rec", "CustomerRec", ssoReplaceAll | ssoMatchCase | ssoWholeWord);
    F.Editor.viewport()->repaint();
  }
  State.counters["Hits"] = Hits;
}

// 100 groups of 1,000 codes added, then cleared.
void BM_TreeFillAndClear(benchmark::State &State)
{
  TVirtualStringTree Tree;
  Tree.SetNodeDataSize(80);
  Tree.OnGetText = [](TVirtualStringTree *, PVirtualNode, int, TVSTTextType, QString &Text) {
    Text = "Code";
  };
  Tree.resize(300, 600);
  Tree.show();
  QApplication::processEvents();
  for (auto _ : State) {
    for (int G = 0; G < 100; ++G) {
      const PVirtualNode Group = Tree.AddChild(nullptr);
      for (int C = 0; C < 1000; ++C)
        static_cast<char *>(Tree.GetNodeData(Tree.AddChild(Group)))[0] = 1;
    }
    Tree.viewport()->repaint();
    Tree.Clear();
  }
  State.counters["Nodes"] = 100 * 1001;
}

// The reload pattern: every group's children deleted and re-added, groups stay.
void BM_TreeReloadGroups(benchmark::State &State)
{
  TVirtualStringTree Tree;
  Tree.SetNodeDataSize(80);
  Tree.resize(300, 600);
  Tree.show();
  std::vector<PVirtualNode> Groups;
  for (int G = 0; G < 100; ++G)
    Groups.push_back(Tree.AddChild(nullptr));
  for (auto _ : State) {
    for (PVirtualNode Group : Groups) {
      Tree.DeleteChildren(Group);
      for (int C = 0; C < 1000; ++C)
        Tree.AddChild(Group);
    }
  }
}

} // namespace

// The 2 MB open first, so that its VmHWM is not raised by the others.
BENCHMARK(BM_Open_2MB)->Unit(benchmark::kMillisecond)->Name("Open/2MB");
BENCHMARK(BM_OpenComplete_2MB)->Unit(benchmark::kMillisecond)->Name("OpenComplete/2MB");
BENCHMARK(BM_Open_100KB)->Unit(benchmark::kMillisecond)->Name("Open/100KB");
BENCHMARK(BM_ReplaceAll_2MB)->Unit(benchmark::kMillisecond)->Name("ReplaceAll/2MB");
BENCHMARK(BM_TreeFillAndClear)->Unit(benchmark::kMillisecond)->Name("Tree/Fill100x1000AndClear");
BENCHMARK(BM_TreeReloadGroups)->Unit(benchmark::kMillisecond)->Name("Tree/Reload100x1000");

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
