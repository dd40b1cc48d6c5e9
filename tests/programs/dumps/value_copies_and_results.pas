program p;
type s5 = packed array [1..5] of char; rec = record i, j, k: integer end;
     col = (r, g, b); ptr = ^rec; sub = 'a'..'z';
procedure q(a: s5; b, c: rec; d: col; e: sub; f: boolean);
var i: integer;
  function inner(x: real): ptr;
  var y: char;
  begin {$t+}
  end;
  {$t-} function fc: char; begin end;
  function fr: real; begin end;
  function fe: col; begin end;
  function fs: sub; begin end;
  procedure later(procedure w); forward;
  procedure later; var z: integer; begin {$t+} end;
begin
end;
{$t-}
begin
end.
