program p;
type node = record v: integer end;
procedure q;
label 7, 8;
type p1 = ^node; node = char;
var v: ^node; w: ^missing;
begin {$t+}
end;
{$t-}
begin
end.
