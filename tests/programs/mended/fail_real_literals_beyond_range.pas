program p;
var x: real;
begin
  x := 1e100000;
  x := 1.8e308 + 1e-100000;
  x := 1.7976931348623157e308
end.
