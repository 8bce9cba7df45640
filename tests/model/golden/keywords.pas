unit KeyWords;
INTERFACE
uses SysUtils, Classes;
type
  TFoo = class(TObject)
  strict private
    FName: string;
    FItems: array of Integer;
    function GetItem(Index: Integer): Integer;
    procedure WMPaint(var Message: TMessage); message WM_PAINT;
  public
    constructor Create; virtual;
    class function New: TFoo; static; inline;
    property Name: string read FName write FName;
    property Items[Index: Integer]: Integer read GetItem; default;
    property Count: Integer index 3 read GetCount stored False default 0;
  end;
  THelper = class helper for TFoo end;
  TSealed = class sealed(TFoo) end;
  TProc = reference to procedure(X: Integer);
  TRec = record
    class operator Add(A, B: TRec): TRec;
  end;
procedure Register;
function MessageBox(H: THandle): Integer; stdcall; external 'user32.dll' name 'MessageBoxW';
implementation
procedure Register;
var
  Read, Write, Name, Index, Default, Message: Integer;
begin
  Read := Write + Name + Index + Default;
  Message := 0;
  try
    &Begin := 1; Begin_ := 2; Endless := 3; 名前 := 4;
  except
    on E: Exception do raise;
  end;
  if A AND NOT B or c XoR D then Exit;
End;
end.
