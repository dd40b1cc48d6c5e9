program textstat(input, output);
{ character and word counts of the input, with an upper-case copy }
const
  columns = 6;
  rule = '--------------------';
type
  kind = (letter, digit, space, punct, other);
  word5 = packed array[1..5] of char;
var
  ch: char;
  k: kind;
  counts: array[kind] of integer;
  vowels, seen: set of char;
  words, lines, total, i: integer;
  inword: boolean;
  copy: text;
  share: real;
function upper(c: char): char;
begin
  if c in ['a'..'z'] then upper := chr(ord(c) - ord('a') + ord('A'))
  else upper := c
end;
procedure report(var f: text; name: word5; n: integer);
begin
  write(f, name, n:columns);
  if (total > 0) and (name <> 'total') then
    writeln(f, n * 100 / total:8:1, '%')
  else writeln(f)
end;

begin
  for k := letter to other do counts[k] := 0;
  vowels := ['a', 'e', 'i', 'o', 'u'];
  seen := [];
  words := 0; lines := 0; total := 0;
  rewrite(copy);
  while not eof do
  begin
    inword := false;
    while not eoln do
    begin
      read(ch);
      total := total + 1;
      if ch in ['a'..'z', 'A'..'Z'] then k := letter
      else if ch in ['0'..'9'] then k := digit
      else if ch in [' ', '.', ',', ';', '!', '?'] then
        case ch of
          ' ': k := space;
          '.', ',', ';', '!', '?': k := punct
        end
      else k := other;
      counts[k] := counts[k] + 1;
      case k of
        letter, digit:
          begin if not inword then words := words + 1; inword := true end;
        space, punct, other: inword := false
      end;
      if ch in vowels then seen := seen + [ch];
      write(copy, upper(ch))
    end;
    readln; writeln(copy);
    lines := lines + 1
  end;
  page;
  writeln(rule);
  report(output, 'lines', lines);
  report(output, 'total', total);
  report(output, 'alpha', counts[letter]);
  i := 0;
  for k := succ(letter) to pred(other) do i := i + counts[k];
  report(output, 'other', i + counts[other]);
  write('vowels:');
  for ch := 'z' downto 'a' do
    if ch in seen then write(' ', ch);
  writeln;
  if lines > 0 then share := total / lines else share := 0;
  writeln('mean', share:10:3, round(share):4, trunc(share + 0.5):4);
  if odd(lines) and (share > 1) then writeln(sqr(lines):8, abs(words - lines):8);
  reset(copy);
  while not eof(copy) do
  begin
    while not eoln(copy) do
    begin
      write(copy^);
      get(copy)
    end;
    readln(copy);
    writeln
  end
end.
