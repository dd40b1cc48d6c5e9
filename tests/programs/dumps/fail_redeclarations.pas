program p;
procedure outer;
var x: integer;
  function f: integer; forward;
  procedure x;
  begin end;
  procedure f;
  begin end;
  procedure g(a, a: char; g: integer); forward;
  procedure inner;
    procedure g;
    begin end;
  begin end;
begin {$t+}
end;
{$t-}
begin
end.
