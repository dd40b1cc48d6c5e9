program p;
begin
end
