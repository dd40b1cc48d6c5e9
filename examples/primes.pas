program primes(output);
{ Lists the prime numbers below 100 with a sieve. }
const limit = 100;
var sieve: array [2..limit] of boolean;
    i, j: integer;
begin
  for i := 2 to limit do sieve[i] := true;
  for i := 2 to limit do
    if sieve[i] then
    begin
      writeln(i);
      j := i + i;
      while j <= limit do
      begin
        sieve[j] := false;
        j := j + i
      end
    end
end.
