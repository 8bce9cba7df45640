function Add(A, B: Integer): Integer;
asm
  ADD EAX, EDX  // comment in asm
  { brace comment } MOV ECX, 'end'
  {$IFDEF CPUX64} MOV RAX, RCX {$ENDIF}
@@end:
  JMP @@end
  (* paren
     comment *) RET
end;
procedure P; begin asm nop end; X := 1 end;
procedure Q; assembler;
asm
  db "end", 0
  END ;
