program p;
type rec = record i: integer end;
procedure q(a, b; c: integer; function g: text; procedure h(var : char);
            function k(x: real); d: char var e: rec; f: char z: integer);
begin {$t+}
end;
{$t-}
begin
end.
