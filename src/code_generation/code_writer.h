// The writers of the intermediate code: the only way instructions reach prr.
// Every instruction writer, when option c is on, writes a count mark before
// each instruction whose number is a multiple of 10 and then the instruction's
// line; whether or not option c is on, it counts the instruction and adds its
// stack effect to the body's stack depth, so counter and depth run the same
// with code written or not. Label lines are neither counted nor accounted.
#pragma once

#include <cstdint>

#include "code_generation/emitter.h"
#include "code_generation/instruction_table.h"
#include "front_end/compiler.h"

namespace w3pc {

// The first operand of ldc, which selects the form of its line.
enum class ldc_kind : std::int32_t { integer = 1, real = 2, boolean = 3, nil = 4, set = 5, char_ = 6 };

// The letter of a typed mnemonic, without line end; nothing for no type.
// A tagfld or variant type notes error 500 and writes no letter.
void emit_type_letter(compiler& c, const structure_record* type);

// Untyped instructions without operand: " adi".
void emit_no_operand(compiler& c, routine_emitter& e, opcode op);
// sto, ord, ret of a function: " stoi".
void emit_typed_no_operand(compiler& c, routine_emitter& e, opcode op, const structure_record* type);
// csp (q the standard routine), lca (q the long-constant index), ret (q the
// code of the letter, 'p'), cip, and ixa, dmp, swp, mst, mov, lao.
void emit_one_operand(compiler& c, routine_emitter& e, opcode op, std::int32_t q);
void emit_one_operand(compiler& c, routine_emitter& e, opcode op, standard_routine r);
// ldo, sro, ind, inc, dec: " ldoi", q:11.
void emit_typed_one_operand(compiler& c, routine_emitter& e, opcode op, std::int32_t q,
                            const structure_record* type);
// lda, pck, upk, lip (p a level); equ, neq, les, leq, grt, geq (p the code
// of the letter, q the size for 'm'); ldc (p the ldc_kind; for real and set
// q is the long-constant index).
void emit_two_operands(compiler& c, routine_emitter& e, opcode op, std::int32_t p, std::int32_t q);
void emit_two_operands(compiler& c, routine_emitter& e, opcode op, ldc_kind p, std::int32_t q);
// lod, str, chk: " lodi", p:3 (8 from 100 up in absolute value), q:11.
void emit_typed_two_operands(compiler& c, routine_emitter& e, opcode op, std::int32_t p,
                             std::int32_t q, const structure_record* type);
// ujp, fjp, tjp, xjp.
void emit_jump(compiler& c, routine_emitter& e, opcode op, std::int32_t label);
// cup (p the size of the parameters), ent (p 1 the frame size, else the stack).
void emit_call_or_entry(compiler& c, routine_emitter& e, opcode op, std::int32_t p, std::int32_t label);
void emit_procedure_address(compiler& c, routine_emitter& e, std::int32_t label,
                            std::int32_t level_difference);
// ipj.
void emit_level_label_instruction(compiler& c, routine_emitter& e, opcode op, std::int32_t p,
                                  std::int32_t label);
// chk with the bounds of an ordinal type other than integer; nothing (not
// even counted) for no type, integer, real and every non-ordinal form.
void emit_bounds_check(compiler& c, routine_emitter& e, const structure_record* type);

// Label lines are not instructions: they count nothing and move no stack,
// so they take no emitter.
// "l" and the label: the code position of the label. Only under option c.
void emit_label_definition(compiler& c, std::int32_t label);
// "l", the label, "=", the value: the frame size (pass it unsigned) or the
// stack depth of a body. Only under option c.
void emit_label_value(compiler& c, std::int32_t label, std::int64_t value);

}  // namespace w3pc
