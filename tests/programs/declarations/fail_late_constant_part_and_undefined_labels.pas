program l;
label 10, 20;
var b: boolean; x: integer;
const k = 5;
begin
end.
