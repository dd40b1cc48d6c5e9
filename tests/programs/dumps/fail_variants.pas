program p;
procedure q;
type
  t1 = record
         k: (lo, hi);
         case n: integer of
           1, 2: (a: char);
           'a': (b: char);
           2, 1, 1: (c: char)
       end;
  t2 = record
         case r: real of
           1: (d: integer);
       end;
  t3 = record
         case t1 of
           1: (e: char)
       end;
  t4 = record
         case undeclared of
           5: (f: char);
           6: ()
       end;
  t5 = record
         f1, f2: integer;
         f1: char
       end;
var v1: t1; v2: t2; v3: t3; v4: t4; v5: t5;
begin {$t+}
end;
{$t-}
begin
end.
