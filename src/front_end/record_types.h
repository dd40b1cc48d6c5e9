// The field lists of record types: fixed parts and variant parts.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"

namespace w3pc {

// Analyses one field list into the innermost scope (the record's own),
// placing each field at offset and advancing it. Returns the variant part
// (a tagfld structure), or none when the list has none.
structure_record* parse_field_list(compiler& c, symbol_set followers, std::int32_t& offset);

}  // namespace w3pc
