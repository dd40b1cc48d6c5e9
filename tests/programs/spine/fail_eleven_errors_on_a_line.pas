program p;
!!!!!!!!!!!
begin end.
