/*
 * Ends a display guard's scopes once; later calls, the destructor's included, do nothing.
 */
#include "front_end/scope_guards.h"

#include "front_end/release.h"

namespace w3pc {

void display_guard::close() {
  if (!open_) return;
  open_ = false;
  release_scopes_above(c_, top_);
  c_.display_top = top_;
}

}  // namespace w3pc
