X := (A + B) * C - D / E;
if (A <> B) and (A <= B) or (A >= B) then P^ := @Q;
S := [A, B]; R.F := X.Y;
Y := A div B mod C shl 1 shr 2;
Z := «quoted»;
W := 😀 + 中;
