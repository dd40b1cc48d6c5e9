program pp(input, Output, prd, PRR, data, f, k, g, extraordinary);
const k = 1;
var f: text; g: integer;
begin end.
