program p;
type
  shape = (circle, square, triangle);
  fig = record
          c: char;
          case t: boolean of
            true: (x: integer);
            false: (y: char)
        end;
  anon = record
           c: char;
           case integer of
             1: (d: char)
         end;
  nest = packed record
           n: integer;
           case s: shape of
             circle: (r: real);
             square, triangle: (side: char;
                                case boolean of
                                  false: ();
                                  true: (z: integer))
         end;
procedure q;
var va: fig; vb: anon; vc: nest; ve: record end;
begin {$t+}
end;
{$t-}
begin
end.
