program p;
procedure q;
var i: integer;
begin {$t+}
end;
{$t-}
begin
end.
