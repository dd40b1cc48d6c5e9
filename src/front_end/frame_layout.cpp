// The sizes of the frame's cells, and the walk over them.
#include "front_end/frame_layout.h"

#include <algorithm>

#include "front_end/type_model.h"

namespace w3pc {

std::int64_t variable_cell_size(passing_kind passing, const structure_record* type) {
  if (passing == passing_kind::formal || type == nullptr || is_structured(type)) return 4;
  // Cells lie at multiples of 4; the sizes of simple values are small.
  return (std::int64_t{type->byte_size} + 3) / 4 * 4;
}

std::int64_t parameter_cell_size(const identifier_entry* parameter) {
  if (is_routine(parameter)) return 8;
  return variable_cell_size(parameter->variable_passing, parameter->type);
}

bool is_copied_value_parameter(const identifier_entry* parameter) {
  return parameter->category == identifier_category::variable &&
         parameter->variable_passing == passing_kind::actual && is_structured(parameter->type);
}

std::int32_t parameter_storage_end(const identifier_entry* routine) {
  // Unless a copy wrapped, this is where the laying out of the list left
  // the counter; after a wrap the largest end stands, not the last one.
  std::int64_t end = first_parameter_address;
  for_each_parameter_cell(routine, [&end](const identifier_entry* p, std::int64_t cell) {
    end = std::max(end, cell + parameter_cell_size(p));
    if (is_copied_value_parameter(p)) end = std::max(end, std::int64_t{p->variable_address} + p->type->byte_size);
  });
  return static_cast<std::int32_t>(end);
}

}  // namespace w3pc
