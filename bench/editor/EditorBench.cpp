// The code editor over real Pascal (Debian's fpc-source; generated units when it is missing), each
// figure beside a bare QsciScintilla (no highlighter, no gutter) given the same UTF-8 bytes in the
// same loop, so that the machine's load weighs on both alike:
//   Memory/2MB        peak memory (VmHWM_MB) of the process with 2 MB of generated units open and
//                     painted; run first, before anything else has raised the peak
//   Load/100KB, /2MB  the text loaded until the whole of it is in the editor and the first screen is
//                     painted; counters first_screen_ms (load call and first paint), busy_total_ms
//                     (the user-interface thread's work until the whole text is in), busy_max_ms (its
//                     longest stretch without a return to the event loop), bare_ms and ratio
//   Type/100KB        one character typed at the end of a 100 KB text until the editor is repainted;
//                     bare_ms and ratio
//   Type/2MBEnd       the same at the end of the 2 MB text
//   Scroll/2MB        from the top of a freshly loaded 2 MB text to its end until painted; bare_ms
//   Restyle/2MB       one attribute's colour and weight changed with the 2 MB text open and scrolled to
//                     its middle, until repainted
//   ReplaceAll/2MB    replace-all of an identifier with about 5,000 hits in 2 MB of generated units,
//                     one undo step, until repainted; counters hits and undo_ms (its undo until
//                     repainted)
#include "TPaintCounter.h"
#include "app/TBenchStore.h"
#include "components/SciSend.h"
#include "components/TSynEdit.h"
#include "model/TSynPasSyn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Sci = QsciScintillaBase;

void Fail(const char *What)
{
  std::fprintf(stderr, "bench_editor: %s\n", What);
  std::abort();
}

double Ms(qint64 Ns)
{
  return static_cast<double>(Ns) / 1e6;
}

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

// Real Pascal as valid UTF-8 (a byte the sources hold in another encoding becomes U+FFFD) with LF
// line breaks and none after the last line: the text the editor holds of it, byte for byte, so that
// the bare editor gets exactly the same.
QByteArray RealText(qsizetype Size)
{
  QString Text = QString::fromUtf8(TBenchStore::Get().Text(Size));
  Text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  while (Text.endsWith(u'\n'))
    Text.chop(1);
  return Text.toUtf8();
}

const QByteArray &Text2MB()
{
  static const QByteArray Text = RealText(2 * 1024 * 1024);
  return Text;
}

const QByteArray &Text100KB()
{
  static const QByteArray Text = RealText(100 * 1024);
  return Text;
}

// Runs the event loop until what is pending is done (the repaint a change asked for); fails when the
// widget counted by Paints was not painted.
void Repainted(TPaintCounter &Paints, const char *What)
{
  Paints.Count = 0;
  QApplication::processEvents();
  if (Paints.Count < 1) Fail(What);
}

// One key typed into an editor (press and release, as the keyboard sends them).
void Key(QWidget &Editor, int Code, const QString &Text)
{
  QKeyEvent Press(QEvent::KeyPress, Code, Qt::NoModifier, Text);
  QKeyEvent Release(QEvent::KeyRelease, Code, Qt::NoModifier, Text);
  QApplication::sendEvent(&Editor, &Press);
  QApplication::sendEvent(&Editor, &Release);
}

// The editor as the main window has it: the highlighter's default look, 1000 x 700 pixels.
struct TEditorWindow {
  TSynPasSyn Attributes;
  TSynEdit Editor;
  TPaintCounter Paints;

  TEditorWindow()
  {
    Editor.SetHighlighter(&Attributes);
    Editor.resize(1000, 700);
    Editor.show();
    Editor.viewport()->installEventFilter(&Paints);
    QApplication::processEvents();
  }
  ~TEditorWindow() { Editor.viewport()->removeEventFilter(&Paints); }

  // The whole text is in the editor once the load call returns.
  bool WholeTextIn() const { return true; }
  void Load(const QByteArray &Bytes)
  {
    Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
    QApplication::processEvents();
  }
  void Clear()
  {
    Editor.Lines().Clear();
    QApplication::processEvents();
  }
  long Length() const { return SciSend(&Editor, Sci::SCI_GETLENGTH); }
};

// A QsciScintilla as it comes, the same size, holding the same UTF-8 bytes.
struct TBareWindow {
  QsciScintilla Editor;
  TPaintCounter Paints;

  TBareWindow()
  {
    Editor.setUtf8(true);
    Editor.resize(1000, 700);
    Editor.show();
    Editor.viewport()->installEventFilter(&Paints);
    QApplication::processEvents();
  }
  ~TBareWindow() { Editor.viewport()->removeEventFilter(&Paints); }

  void SetText(const QByteArray &Utf8)
  {
    SciSend(&Editor, Sci::SCI_CLEARALL);
    Editor.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(Utf8.size()), Utf8.constData());
    SciSend(&Editor, Sci::SCI_EMPTYUNDOBUFFER);
  }
  void Load(const QByteArray &Utf8)
  {
    SetText(Utf8);
    QApplication::processEvents();
  }
  void Clear()
  {
    SciSend(&Editor, Sci::SCI_CLEARALL);
    QApplication::processEvents();
  }
  long Length() const { return SciSend(&Editor, Sci::SCI_GETLENGTH); }
};

void SetPairCounters(benchmark::State &State, double OursMs, double BareMs)
{
  const double N = static_cast<double>(State.iterations());
  State.counters["bare_ms"] = BareMs / N;
  State.counters["ratio"] = OursMs / BareMs;
}

// Over 2 MB of generated units: reading the real sources would itself raise the peak.
void BM_Memory_2MB(benchmark::State &State)
{
  const QByteArray Bytes = PascalText(2 * 1024 * 1024);
  TEditorWindow W;
  for (auto _ : State) {
    W.Load(Bytes);
    W.Editor.repaint();
  }
  State.counters["VmHWM_MB"] = static_cast<double>(PeakMemoryKb()) / 1024.0;
}

void Load(benchmark::State &State, const QByteArray &Bytes)
{
  TEditorWindow W;
  TBareWindow Bare;
  double FirstScreen = 0, BusyTotal = 0, BusyMax = 0, Ours = 0, BareMs = 0;
  int Lines = 0;
  for (auto _ : State) {
    QElapsedTimer Whole;
    Whole.start();
    W.Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
    W.Editor.repaint();
    const qint64 First = Whole.nsecsElapsed();
    qint64 Busy = First, Longest = First;
    while (!W.WholeTextIn()) {
      QElapsedTimer Stretch;
      Stretch.start();
      QApplication::processEvents();
      const qint64 Ns = Stretch.nsecsElapsed();
      Busy += Ns;
      Longest = std::max(Longest, Ns);
    }
    const qint64 OursNs = Whole.nsecsElapsed();
    State.SetIterationTime(static_cast<double>(OursNs) / 1e9);
    QElapsedTimer BareTimer;
    BareTimer.start();
    Bare.SetText(Bytes);
    Bare.Editor.repaint();
    BareMs += Ms(BareTimer.nsecsElapsed());
    Ours += Ms(OursNs);
    FirstScreen += Ms(First);
    BusyTotal += Ms(Busy);
    BusyMax = std::max(BusyMax, Ms(Longest));
    State.PauseTiming();
    Lines = W.Editor.Lines().Count();
    if (W.Length() != Bare.Length()) Fail("load: the texts differ");
    W.Clear();
    Bare.Clear();
    State.ResumeTiming();
  }
  const double N = static_cast<double>(State.iterations());
  State.counters["first_screen_ms"] = FirstScreen / N;
  State.counters["busy_total_ms"] = BusyTotal / N;
  State.counters["busy_max_ms"] = BusyMax;
  State.counters["lines"] = Lines;
  SetPairCounters(State, Ours, BareMs);
  State.SetBytesProcessed(State.iterations() * Bytes.size());
}

void BM_Load_100KB(benchmark::State &State)
{
  Load(State, Text100KB());
}
void BM_Load_2MB(benchmark::State &State)
{
  Load(State, Text2MB());
}

// One character typed at the end of the text, until repainted; it is taken back outside the timing.
void TypeAtEnd(benchmark::State &State, const QByteArray &Bytes)
{
  TEditorWindow W;
  TBareWindow Bare;
  W.Load(Bytes);
  Bare.Load(Bytes);
  SciSend(&W.Editor, Sci::SCI_DOCUMENTEND);
  SciSend(&Bare.Editor, Sci::SCI_DOCUMENTEND);
  QApplication::processEvents();
  const long Length = W.Length();
  double Ours = 0, BareMs = 0;
  for (auto _ : State) {
    QElapsedTimer Timer;
    Timer.start();
    Key(W.Editor, Qt::Key_X, QStringLiteral("x"));
    Repainted(W.Paints, "type: the editor was not painted");
    const qint64 OursNs = Timer.nsecsElapsed();
    State.SetIterationTime(static_cast<double>(OursNs) / 1e9);
    Timer.restart();
    Key(Bare.Editor, Qt::Key_X, QStringLiteral("x"));
    Repainted(Bare.Paints, "type: the bare editor was not painted");
    BareMs += Ms(Timer.nsecsElapsed());
    Ours += Ms(OursNs);
    State.PauseTiming();
    Key(W.Editor, Qt::Key_Backspace, QString());
    Key(Bare.Editor, Qt::Key_Backspace, QString());
    QApplication::processEvents();
    State.ResumeTiming();
  }
  if (W.Length() != Length || Bare.Length() != Length) Fail("type: the text changed");
  SetPairCounters(State, Ours, BareMs);
}

void BM_Type_100KB(benchmark::State &State)
{
  TypeAtEnd(State, Text100KB());
}
void BM_Type_2MBEnd(benchmark::State &State)
{
  TypeAtEnd(State, Text2MB());
}

void BM_Scroll_2MB(benchmark::State &State)
{
  const QByteArray &Bytes = Text2MB();
  TEditorWindow W;
  TBareWindow Bare;
  double Ours = 0, BareMs = 0;
  for (auto _ : State) {
    State.PauseTiming();
    W.Clear();
    W.Load(Bytes);
    Bare.Clear();
    Bare.Load(Bytes);
    if (W.Editor.verticalScrollBar()->value() != 0) Fail("scroll: not at the top");
    State.ResumeTiming();
    QElapsedTimer Timer;
    Timer.start();
    QScrollBar *Bar = W.Editor.verticalScrollBar();
    Bar->setValue(Bar->maximum());
    Repainted(W.Paints, "scroll: the editor was not painted");
    const qint64 OursNs = Timer.nsecsElapsed();
    State.SetIterationTime(static_cast<double>(OursNs) / 1e9);
    Timer.restart();
    QScrollBar *BareBar = Bare.Editor.verticalScrollBar();
    BareBar->setValue(BareBar->maximum());
    Repainted(Bare.Paints, "scroll: the bare editor was not painted");
    BareMs += Ms(Timer.nsecsElapsed());
    Ours += Ms(OursNs);
  }
  SetPairCounters(State, Ours, BareMs);
}

void BM_Restyle_2MB(benchmark::State &State)
{
  TEditorWindow W;
  W.Load(Text2MB());
  QScrollBar *Bar = W.Editor.verticalScrollBar();
  Bar->setValue(Bar->maximum() / 2);
  QApplication::processEvents();
  TSynHighlighterAttributes &Key = W.Attributes.KeyAttri();
  bool Flip = false;
  for (auto _ : State) {
    Flip = !Flip;
    Key.SetForeground(Flip ? 0x00FF00 : 16723350);
    Key.SetStyle(Flip ? TFontStyles(0) : TFontStyles(fsBold));
    Repainted(W.Paints, "restyle: the editor was not painted");
  }
}

// Replace all hits of an identifier that occurs about 5,000 times in 2 MB, then its undo.
void BM_ReplaceAll_2MB(benchmark::State &State)
{
  const QByteArray Bytes = PascalText(2 * 1024 * 1024);
  TEditorWindow W;
  int Hits = 0;
  double UndoMs = 0;
  for (auto _ : State) {
    State.PauseTiming();
    W.Load(Bytes);
    W.Editor.SetSelection(0, 0);
    QApplication::processEvents();
    const long Loaded = W.Length();
    State.ResumeTiming();
    Hits = W.Editor.SearchReplace("Rec", "CustomerRec", ssoReplaceAll | ssoMatchCase | ssoWholeWord);
    Repainted(W.Paints, "replace-all: the editor was not painted");
    State.PauseTiming();
    QElapsedTimer Timer;
    Timer.start();
    W.Editor.undo();
    Repainted(W.Paints, "replace-all: the undo was not painted");
    UndoMs += Ms(Timer.nsecsElapsed());
    if (W.Editor.isUndoAvailable() || W.Length() != Loaded) Fail("replace-all: not one undo step");
    State.ResumeTiming();
  }
  State.counters["hits"] = Hits;
  State.counters["undo_ms"] = UndoMs / static_cast<double>(State.iterations());
}

} // namespace

// The peak memory first, before the others raise it.
BENCHMARK(BM_Memory_2MB)->Name("Memory/2MB")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Load_100KB)->Name("Load/100KB")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
BENCHMARK(BM_Load_2MB)->Name("Load/2MB")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_Type_100KB)->Name("Type/100KB")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_Type_2MBEnd)
    ->Name("Type/2MBEnd")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);
BENCHMARK(BM_Scroll_2MB)->Name("Scroll/2MB")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_Restyle_2MB)->Name("Restyle/2MB")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ReplaceAll_2MB)->Name("ReplaceAll/2MB")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
