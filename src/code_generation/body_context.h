// What the compilers of one routine body share: the activation of the block
// whose statement part it is (its routine and statement level) and the
// body's emitter state. Owned by the routine-body compiler.
#pragma once

#include "code_generation/emitter.h"
#include "front_end/blocks.h"

namespace w3pc {

struct body_context {
  block_context& block;
  routine_emitter& emitter;
};

}  // namespace w3pc
