program p;
const k = 1 begin end.
this line follows the program and is never read
