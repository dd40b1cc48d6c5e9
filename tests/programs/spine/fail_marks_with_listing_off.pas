program p;
{$l-}
!
begin end.
