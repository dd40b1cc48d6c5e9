// Loads, stores and address loads of the operand that an attribute
// describes, the jump on a Boolean operand, and the long-constant table of
// the routine body.
#pragma once

#include <cstdint>

#include "code_generation/attribute.h"
#include "code_generation/emitter.h"
#include "front_end/compiler.h"

namespace w3pc {

// Puts the value of current_attribute on the stack; it becomes an
// expression. An attribute without type is left alone.
void emit_load(compiler& c, routine_emitter& e);

// Puts the address of current_attribute on the stack; it becomes an
// indirect variable at offset 0. An attribute without type is left alone.
void emit_address_load(compiler& c, routine_emitter& e);

// Stores the value on top of the stack into the variable target.
void emit_store(compiler& c, routine_emitter& e, const attribute& target);

// Loads current_attribute, checks that it is a Boolean (error 144), then fjp.
void emit_false_jump(compiler& c, routine_emitter& e, std::int32_t label);

// Enters record into the body's long constants and gives its index (from
// 1); gives 0 after error 254 when 4000 are in use already.
std::int32_t enter_long_constant(compiler& c, routine_emitter& e, constant_record* record);

}  // namespace w3pc
