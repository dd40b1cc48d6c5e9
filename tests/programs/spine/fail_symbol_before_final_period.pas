program p;
begin
end x.
