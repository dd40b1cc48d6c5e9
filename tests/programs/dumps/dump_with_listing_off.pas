program p;
procedure q;
var i: integer;
begin {$t+,l-}
end; {$l+}
{$t-}
begin
end.
