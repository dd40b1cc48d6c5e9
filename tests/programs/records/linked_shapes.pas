program shapes(output);
type
  kind = (circle, square, line);
  shape = record
    id: integer;
    case k: kind of
      circle: (radius: integer);
      square: (side: integer; filled: boolean);
      line: (x1, y1: integer)
  end;
  link = ^node;
  node = record
    next: link;
    item: shape;
    case boolean of
      true: (weight: integer);
      false: (name: packed array [1..8] of char)
  end;
  table = array [1..4] of shape;
var
  head, p: link;
  t: table;
  s: shape;
  i, total: integer;

function push(top: link; n: integer): link;
  var q: link;
begin
  new(q, true);
  q^.next := top;
  q^.weight := n;
  push := q
end;

procedure area(v: shape; var sum: integer);
begin
  with v do
    if k = circle then sum := sum + 3 * radius * radius
    else if (k = square) and filled then sum := sum + side * side
end;

function squares(a: table): integer;
  var j, n: integer;
begin
  n := 0;
  for j := 1 to 4 do
    if a[j].k = square then n := n + 1;
  squares := n
end;

procedure clear(var a: table);
  var j: integer;
begin
  for j := 1 to 4 do
    with a[j] do begin id := j; k := square; side := j; filled := j > 2 end
end;

begin
  clear(t);
  s := t[2];
  with s do begin k := circle; radius := 2 end;
  t[1] := s;
  total := squares(t);
  for i := 1 to 4 do area(t[i], total);
  head := nil;
  for i := 1 to 3 do head := push(head, i);
  p := head;
  while p <> nil do
    with p^, item do begin
      id := weight;
      p := next
    end;
  while head <> nil do begin
    p := head^.next;
    dispose(head, true);
    head := p
  end;
  writeln(total)
end.
