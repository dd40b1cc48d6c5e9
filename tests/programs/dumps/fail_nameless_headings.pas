program p;
procedure (a: integer);
var b: char;
begin {$t+}
end;
function : integer;
begin
end;
{$t-}
begin
end.
