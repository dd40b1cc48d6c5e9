program c;
var x: integer;
begin








    x := y + ;
end.
