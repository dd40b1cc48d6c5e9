program rules(output);
label 1, 2, 3, 4;
var b: boolean;
procedure p;
begin
  goto 4
end;
begin
  goto 2;
  if b then
  begin
    1: ;
    2:
  end;
  goto 1;
  repeat
    3: ;
    goto 3
  until b;
  begin 4: end;
  5: goto 6
end.
