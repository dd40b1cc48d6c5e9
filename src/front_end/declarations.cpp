// Stand-in until the declaration parts are built: walks over a part's text.
#include "front_end/declarations.h"

#include "front_end/blocks.h"

namespace w3pc {

void parse_label_part(compiler& c, symbol_set followers) { skip_to_followers(c, followers); }
void parse_constant_part(compiler& c, symbol_set followers) { skip_to_followers(c, followers); }
void parse_type_part(compiler& c, symbol_set followers) { skip_to_followers(c, followers); }
void parse_variable_part(compiler& c, symbol_set followers) { skip_to_followers(c, followers); }

}  // namespace w3pc
