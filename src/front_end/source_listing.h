// Source reading, the listing, the source line marks of prr and error marks.
#pragma once

#include <cstdint>

#include "front_end/compiler.h"

namespace w3pc {

// Makes the next source character current, echoing it and keeping column.
// At the end of the input it clears *continue_skipping (when given).
void read_source_char(compiler& c, bool* continue_skipping = nullptr);

// Line-end processing: the mark line of the line just finished, then the
// next line's number, listing prefix and source line mark.
void finish_source_line(compiler& c);

// Records error n (1..500) at the current column; never interrupts the caller.
void note_error(compiler& c, std::int32_t n);

}  // namespace w3pc
