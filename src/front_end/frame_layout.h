// The layout of a routine's frame below its variables: the bytes the
// routine keeps for itself, the parameters' cells in the order declared,
// then the local copies of the structured value parameters. The routine
// declaration places them with the location counter while it reads the
// parameters; the routine's body finds the cells again by walking the list.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"

namespace w3pc {

// The first parameter's cell: the frame's first bytes are the routine's own.
constexpr std::int32_t first_parameter_address = 32;

// The size of the cell of a value or var parameter of the type (which may
// be none), a multiple of 4: a var parameter's and a structured value's
// cell holds an address, any other value's the value.
std::int32_t variable_cell_size(passing_kind passing, const structure_record* type);
// The size of a parameter's cell: 8 for a procedure or function (its entry
// and its frame), else as variable_cell_size.
std::int32_t parameter_cell_size(const identifier_entry* parameter);
// A value parameter of a structured type: its cell holds the address of the
// value, which the routine copies at its entry into a variable of its own.
bool is_copied_value_parameter(const identifier_entry* parameter);

// The placing of the parameters, in the order the declaration reads them;
// each moves the location counter on, wrapping as all addresses do.
//
// The cells of a group of value or var parameters, whose entries already
// hold their passing and their type, the same for all, and are linked
// newest first: from the location counter raised to a multiple of 4, the
// name written first gets the lowest cell. A group without names raises
// the counter all the same.
void place_variable_cells(compiler& c, identifier_entry* group);
// A procedure or function parameter's cell, from the location counter
// raised to a multiple of 4; its parameter_slot is the counter as found.
void place_routine_cell(compiler& c, identifier_entry* parameter);
// The local copy of a structured value parameter, after all cells of its
// list: at the counter raised to a multiple of the type's alignment.
void place_copy(compiler& c, identifier_entry* parameter);

// visit(parameter, cell) for each parameter of the routine in the order
// declared, with the address of its cell: the cells follow one another from
// first_parameter_address.
template <typename Visit>
void for_each_parameter_cell(const identifier_entry* routine, Visit visit) {
  std::int64_t cell = first_parameter_address;
  for (const identifier_entry* p = routine->parameters; p != nullptr; p = p->next) {
    visit(p, cell);
    cell += parameter_cell_size(p);
  }
}

// Where a completion of the routine's forward declaration sets the location
// counter: the largest of first_parameter_address, the end of each cell and
// the end of each copy, reckoned without wrapping.
std::int32_t parameter_storage_end(const identifier_entry* routine);

}  // namespace w3pc
