program p(output);
var x: integer;
{$t+}
begin
end.
