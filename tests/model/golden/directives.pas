{$IFDEF DEBUG}
(*$R *.res*)
{$DEFINE A} {$I-} x
{$IFDEF
  MULTI_LINE} y
(*$HINTS
  OFF *) z
{ $NOT_A_DIRECTIVE }
( *$ not a comment *)
{$ELSE}{$ENDIF}
