// The predeclared world: the standard structures, the entries of scope 0
// and the placeholder entries that stand in for undeclared names.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"

namespace w3pc {

// The keys by which the call compilers tell the standard routines apart.
enum class standard_procedure_key : std::int32_t {
  get = 1, put = 2, reset = 3, rewrite = 4, read = 5, write = 6, pack = 7, unpack = 8, new_ = 9,
  readln = 11, writeln = 12, page = 17, dispose = 18,
};
enum class standard_function_key : std::int32_t {
  abs = 1, sqr = 2, trunc = 3, odd = 4, ord = 5, chr = 6, pred = 7, succ = 8, eof = 9, eoln = 10,
  round = 16,
};
// The external functions, whose entries hold the key in place of an entry
// label: code generation calls the run-time routine of each. The numbers
// are those routines' own, which the tables dump shows as the label.
enum class external_function_key : std::int32_t { sin = 15, cos = 16, exp = 17, sqrt = 18, ln = 19, arctan = 20 };

// The main program's set-up before the first symbol, in this order: scope 0
// emptied and made innermost at routine level 0, the standard structures,
// the predeclared entries and the placeholders; then scope 1, empty, for
// the program at routine level 1.
void set_up_predeclared_world(compiler& c);

// Its steps. The seven standard structures, in scope 0 (display_top must be 0).
void init_standard_types(compiler& c);
// The predeclared types, constants, files, procedures and functions of
// scope 0, in a fixed order (it decides the shape of the scope's tree).
void enter_standard_identifiers(compiler& c);
// The six nameless placeholders; the procedure and function ones take labels 1 and 2.
void init_undeclared_placeholders(compiler& c);
void release_undeclared_placeholders(compiler& c);

}  // namespace w3pc
