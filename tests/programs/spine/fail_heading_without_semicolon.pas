program p input; begin end.
