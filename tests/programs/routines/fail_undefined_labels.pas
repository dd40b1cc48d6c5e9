program lb;
label 1, 2, 3;
procedure p; label 7; begin end; procedure q; begin end;
begin 2: goto 1 end.
