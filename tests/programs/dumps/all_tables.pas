program p(output);
var c: char; i, j: integer; r: real;
{$t+}
begin
end.
