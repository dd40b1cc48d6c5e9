program p;
type rec = record a, b, c: integer end;
procedure outer;
  procedure fw(x: integer; var y: char); forward;
  function ff(a: real): boolean; forward;
  procedure never(procedure q); forward;
  procedure sp(r: rec); forward;
  function done: integer;
  begin end;
  procedure fw;
  var z: integer;
  begin {$t+}
  end;
  function ff;
  var w: char;
  begin
  end;
  procedure sp;
  var k: char;
  begin
  end;
begin
end;
{$t-}
begin
end.
