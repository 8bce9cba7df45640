{ brace comment } x := 1; // line comment
(* paren comment *) y
{ spans
  three
  lines } z
(* spans
   two *) w
{ (* inner paren does not nest } after
(* { inner brace does not nest *) after
(*) still open
  until here *) done
a//b
a / b
{}(**)
// {$IFDEF NOT_A_DIRECTIVE}
{ unclosed at the end of the text
