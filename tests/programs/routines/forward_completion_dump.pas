program fw;
procedure p(x: integer; procedure q); forward;
function f: integer; forward;
{$t+} procedure p; var v: char; begin end;
{$t-} function f; begin end;
begin end.
