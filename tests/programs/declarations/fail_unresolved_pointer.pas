program d(output);
const c = 10; s = 'ab';
type t = 1..c; r = record a, b: integer; ch: char end;
     p = ^q;
var x: t; y: r; z: p;
begin
end.
