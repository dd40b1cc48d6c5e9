program errs(output);
label 7;
var i: integer; r: real; b: boolean; f, g: text;
begin
  i := r;
  f := g;
  i r;
  if b goto 7;
  while i do i := 2;
  repeat i := 3 goto 7 until b;
  begin repeat i := 4 end;
  while b goto 7;
  goto i;
7: end.
