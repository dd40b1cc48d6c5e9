program p;
procedure q;
var v: record r: -1.5..2.5 end;
begin {$t+}
end;
{$t-}
begin
end.
