program p; {$l-}
begin
{$l+} end.
