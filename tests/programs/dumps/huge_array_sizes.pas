program p;
procedure q;
type big = array [1..1000000] of array [1..1000] of integer;
var v: big; w: char;
begin {$t+}
end;
{$t-}
begin
end.
