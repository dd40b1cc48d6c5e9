program t(output); procedure p; var x, a: integer; begin x := a + 1 end; begin p end.
