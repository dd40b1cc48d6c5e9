program nest;
type link = ^integer; letter = 'a'..'z';
var ch: char;
function outer(n: integer): real;
  type colour = (red, green);
  var k: colour;
  procedure middle(var b: boolean);
    function inner: letter;
    begin end;
    function pick: colour;
    begin end;
  begin end;
begin end;
function flag: boolean; begin end;
function nextlink: link; begin end;
begin end.
