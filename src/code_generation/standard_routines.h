// The compilers of the standard procedures and functions, which the call
// compiler dispatches to by standard key. Each runs inside one activation of
// compile_routine_call and reads that activation's state.
#pragma once

#include <cstdint>

#include "code_generation/body_context.h"

namespace w3pc {

// Owned by one activation of compile_routine_call; a call inside an
// argument has its own.
struct call_activation {
  identifier_entry* routine = nullptr;
  symbol_set followers;
  std::int32_t current_standard_key = 0;  // of a standard routine; 0 otherwise
};

// get, put, reset, rewrite: the left parenthesis has been read, the right
// one is the caller's.
void compile_file_procedure(compiler& c, body_context& b, const call_activation& call);
// page, read, readln, write, writeln read their own optional parentheses.
void compile_page(compiler& c, body_context& b, const call_activation& call);
void compile_read(compiler& c, body_context& b, const call_activation& call);
void compile_write(compiler& c, body_context& b, const call_activation& call);
// pack, unpack, new, dispose: within parentheses that the caller reads.
void compile_pack(compiler& c, body_context& b, const call_activation& call);
void compile_unpack(compiler& c, body_context& b, const call_activation& call);
void compile_new_dispose(compiler& c, body_context& b, const call_activation& call);

// All but eof and eoln find their argument loaded, described by
// current_attribute, and leave the result type there.
void compile_abs(compiler& c, body_context& b);
void compile_sqr(compiler& c, body_context& b);
void compile_trunc(compiler& c, body_context& b);
void compile_round(compiler& c, body_context& b);
void compile_odd(compiler& c, body_context& b);
void compile_ord(compiler& c, body_context& b);
void compile_chr(compiler& c, body_context& b);
void compile_pred_succ(compiler& c, body_context& b, const call_activation& call);
// eof and eoln read their own optional file argument.
void compile_eof_eoln(compiler& c, body_context& b, const call_activation& call);

}  // namespace w3pc
