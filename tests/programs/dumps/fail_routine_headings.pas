program p;
procedure outer;
  procedure a(x: integer); forward;
  function b: char; forward;
  procedure c; forward;
  function d(f: text): text;
  begin {$t+} end; {$t-}
  procedure a(y: real);
  begin {$t+}
  end;
  {$t-} function b: integer;
  begin end;
  procedure c; forward;
  function d: integer;
  begin end;
  function e;
  begin end;
  procedure g(var : integer; function : integer);
  begin end;
begin {$t+}
end;
{$t-}
begin
end.
