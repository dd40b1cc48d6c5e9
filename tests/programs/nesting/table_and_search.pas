program nesting(output);
label 10;
const size = 8;
type vector = array [1..size] of integer;
var data: vector; count, total: integer; found: boolean;
function isodd(n: integer): boolean; forward;
function iseven(n: integer): boolean;
begin if n = 0 then iseven := true else iseven := isodd(n - 1) end;
function isodd;
begin if n = 0 then isodd := false else isodd := iseven(n - 1) end;
function square(x: integer): integer;
begin square := x * x end;
function apply(function f(x: integer): integer; v: integer): integer;
begin apply := f(v) end;
procedure tabulate(function g(k: integer): integer; n: integer; var sum: integer);
  var i: integer;
  procedure step;
  begin
    i := i + 1;
    sum := sum + apply(g, i)
  end;
begin
  i := 0; sum := 0;
  while i < n do step
end;
procedure increase(var v: integer; by: integer);
begin v := v + by end;
function gcd(a, b: integer): integer;
begin if b = 0 then gcd := a else gcd := gcd(b, a mod b) end;
function maxof(var v: vector; n: integer): integer;
  var best, i: integer;
  procedure keep(x: integer);
  begin
    if x > best then best := x;
    maxof := best
  end;
begin
  best := v[1]; i := 1;
  repeat
    i := i + 1;
    keep(v[i])
  until i >= n
end;
procedure search(key: integer);
  label 1;
  var pos, probes: integer;
  procedure scan(lo, hi: integer);
    var mid: integer;
    procedure hit;
    begin
      pos := mid; found := true;
      goto 1
    end;
  begin
    increase(probes, 1);
    if lo <= hi then
    begin
      mid := (lo + hi) div 2;
      if data[mid] = key then hit
      else if data[mid] < key then scan(mid + 1, hi)
      else scan(lo, mid - 1)
    end
  end;
begin
  pos := 0; probes := 0; found := false;
  scan(1, size);
1: count := pos * 100 + probes
end;
begin
  count := 0; total := 0;
  while count < size do
  begin
    count := count + 1;
    data[count] := square(count);
    if isodd(count) then goto 10;
    total := total + data[count];
  10:
  end;
  writeln(total);
  tabulate(square, size, total);
  writeln(total);
  search(49);
  writeln(count);
  if iseven(maxof(data, size)) then writeln(gcd(total, 60))
end.
