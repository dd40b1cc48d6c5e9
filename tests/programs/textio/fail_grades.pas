program grades(output);
type
  grade = (fail, pass, merit);
  name = packed array[1..6] of char;
var
  g: grade;
  score: integer;
  avg: real;
  who: name;
  ok: boolean;
  vowels: set of char;
begin
  readln(score);
  case score div 10 of
    0..4: g := fail;
    5, 6, 5: g := pass;
    'A': g := merit
  end;
  write(g);
  read(ok);
  writeln(score:6:2, avg:8:1);
  for avg := 1 to 10 do score := score + 1;
  if who = 'smith' then who := 'jones';
  vowels := ['a', 'e', 300];
  avg := trunc(score)
end.
