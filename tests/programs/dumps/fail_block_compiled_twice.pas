program p;
procedure q(n: integer);
var a: char;
begin {$t+}
end;
var b: integer;
begin
end;
{$t-}
begin
end.
