// The frame's cells and copies, placed as the declaration reads the
// parameters and found again by the walk over the list.
#include "front_end/frame_layout.h"

#include <algorithm>

#include "front_end/type_model.h"

namespace w3pc {

namespace {

// Every cell starts at a multiple of it, the alignment of a word.
constexpr std::int32_t cell_alignment = 4;
// A procedure or function parameter's cell: its entry and its frame.
constexpr std::int32_t routine_cell_size = 8;

}  // namespace

std::int32_t variable_cell_size(passing_kind passing, const structure_record* type) {
  if (passing == passing_kind::formal || type == nullptr || is_structured(type)) return cell_alignment;
  // The sizes of simple values are small: no wrapping here.
  return align_up(type->byte_size, cell_alignment);
}

std::int32_t parameter_cell_size(const identifier_entry* parameter) {
  if (is_routine(parameter)) return routine_cell_size;
  return variable_cell_size(parameter->variable_passing, parameter->type);
}

bool is_copied_value_parameter(const identifier_entry* parameter) {
  return parameter->category == identifier_category::variable &&
         parameter->variable_passing == passing_kind::actual && is_structured(parameter->type);
}

void place_variable_cells(compiler& c, identifier_entry* group) {
  std::int64_t group_size = 0;
  for (const identifier_entry* e = group; e != nullptr; e = e->next) group_size += parameter_cell_size(e);
  c.location_counter = wrapping_add(align_up(c.location_counter, cell_alignment), group_size);
  // Down from the group's end, the name written last first.
  std::int64_t below_end = 0;
  for (identifier_entry* e = group; e != nullptr; e = e->next) {
    below_end += parameter_cell_size(e);
    e->variable_address = wrapping_add(c.location_counter, -below_end);
  }
}

void place_routine_cell(compiler& c, identifier_entry* parameter) {
  // The slot is taken before the raising. Within a list the counter is a
  // multiple of 4 here, so the two agree; but a list repeated at the
  // completion of a forward declaration starts where the first list's copies
  // ended, at any byte, and the body's calls through such a parameter, still
  // visible there after error 119, use the slot as taken.
  parameter->parameter_slot = c.location_counter;
  c.location_counter = wrapping_add(align_up(c.location_counter, cell_alignment), routine_cell_size);
}

void place_copy(compiler& c, identifier_entry* parameter) {
  c.location_counter = align_up(c.location_counter, alignment_of(c, parameter->type));
  parameter->variable_address = c.location_counter;
  c.location_counter = wrapping_add(c.location_counter, parameter->type->byte_size);
}

std::int32_t parameter_storage_end(const identifier_entry* routine) {
  // Unless a copy wrapped, this is where the placing of the list left the
  // counter; after a wrap the largest end stands, not the last one.
  std::int64_t end = first_parameter_address;
  for_each_parameter_cell(routine, [&end](const identifier_entry* p, std::int64_t cell) {
    end = std::max(end, cell + parameter_cell_size(p));
    if (is_copied_value_parameter(p)) end = std::max(end, std::int64_t{p->variable_address} + p->type->byte_size);
  });
  return static_cast<std::int32_t>(end);
}

}  // namespace w3pc
