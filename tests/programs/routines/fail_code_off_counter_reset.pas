program p; {$c-}
begin end;
begin end.
