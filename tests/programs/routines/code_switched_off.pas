program off;
procedure p; begin ; {$c-} end;
procedure q; begin end;
begin {$c+} end.
