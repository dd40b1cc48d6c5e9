program p;
begin end;
begin end.
