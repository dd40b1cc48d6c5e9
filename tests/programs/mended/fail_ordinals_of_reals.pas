program reals(output);
var r: real; i: integer; b: boolean;
begin
  i := ord(r);
  b := r in [];
  b := r in [1, 2];
  r := succ(r)
end.
