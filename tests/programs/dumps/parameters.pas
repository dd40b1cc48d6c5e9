program p;
type rec = record f, g, h: integer end; cs = set of char; ptr = ^rec;
procedure pp(a, b: integer; var c: real; d: char;
             procedure q(x: integer); r: rec);
var v: char;
begin {$t+}
end;
function fn(function g(y: char): boolean; s: cs; var t: text;
            pt: ptr): integer;
var e: real;
begin
end;
{$t-}
begin
end.
