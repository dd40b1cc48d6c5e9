#include "front_end/tables_dump.h"

#include <cstdint>
#include <vector>

#include "front_end/text_chain.h"

namespace w3pc {

namespace {

constexpr int identity_width = 11;
constexpr int word_width = 10;

// One step of a walk: an identifier tree to walk, or else a structure to follow.
struct walk_step {
  const identifier_entry* tree = nullptr;
  structure_record* structure = nullptr;
};

// Trees can be as deep as a scope has names, and structures nest as deeply
// as the source's type denoters, so both walks run on an explicit stack.
// Steps are pushed in reverse, so they come off in the order of the walk.
class walk_stack {
 public:
  bool empty() const { return steps_.empty(); }
  walk_step pop() {
    walk_step s = steps_.back();
    steps_.pop_back();
    return s;
  }
  void push_tree(const identifier_entry* root) {
    if (root != nullptr) steps_.push_back({root, nullptr});
  }
  void push_structure(structure_record* s) {
    if (s != nullptr) steps_.push_back({nullptr, s});
  }
  // After an entry come its left subtree, its right subtree, then its type.
  void push_entry_parts(const identifier_entry& e) {
    push_structure(e.type);
    push_tree(e.right);
    push_tree(e.left);
  }
  // The parts of a structure in the order they are followed; a pointer's
  // target and a tag field's entry are not followed.
  void push_structure_parts(const structure_record& s) {
    switch (s.form) {
      case structure_form::scalar:
      case structure_form::pointer:
        break;
      case structure_form::subrange:
        push_structure(s.host_type);
        break;
      case structure_form::set:
        push_structure(s.element_type);
        break;
      case structure_form::array:
        push_structure(s.index_type);
        push_structure(s.element_type);
        break;
      case structure_form::record:
        push_structure(s.variant_part);
        push_tree(s.field_tree);
        break;
      case structure_form::file:
        push_structure(s.component_type);
        break;
      case structure_form::tagfld:
        push_structure(s.first_variant);
        break;
      case structure_form::variant:
        push_structure(s.nested_variant_part);
        push_structure(s.next_variant);
        break;
    }
  }

 private:
  std::vector<walk_step> steps_;
};

std::int32_t identity_of(const heap_record* r) { return r == nullptr ? 0 : r->identity; }

// Numbers the dump shows unsigned are the 32-bit pattern read as unsigned.
std::uint32_t unsigned_of(std::int32_t n) { return static_cast<std::uint32_t>(n); }

void write_identity(text_output& out, const heap_record* r, int width = identity_width) {
  out.number(identity_of(r), width);
}

// The first 9 characters of a real constant's text, sign position included.
void write_real_digits(text_output& out, const constant_record& r) {
  out.character(' ');
  out.text(chain_prefix(r.digits, 9));
}

void write_constant_value(compiler& c, const identifier_entry& e) {
  if (e.type == nullptr) return;
  const constant_record* r = e.value.constant;
  if (e.type == c.real_type && r != nullptr) {
    write_real_digits(c.out, *r);
  } else if (e.type->form == structure_form::array && r != nullptr) {
    c.out.character(' ');
    c.out.text(chain_prefix(r->characters, r->length));
  } else {
    c.out.number(e.value.value, identity_width);
  }
}

void write_routine_rest(compiler& c, const identifier_entry& e) {
  text_output& out = c.out;
  if (e.routine_origin == declaration_kind::standard) {
    out.text("standard", word_width);
    out.number(unsigned_of(e.standard_key), word_width);
    return;
  }
  out.text("declared", word_width);
  out.blanks(4);
  write_identity(out, e.next);
  out.number(unsigned_of(e.declared_level), identity_width);
  out.blanks(4);
  out.number(e.entry_label, 6);
  if (e.routine_passing == passing_kind::formal) {
    out.text("formal", word_width);
    return;
  }
  out.text("actual", word_width);
  out.text(e.is_forward ? "forward" : "notforward", word_width);
  out.text(e.is_external ? "extern" : "not extern", word_width);
}

void write_entry_line(compiler& c, const identifier_entry& e) {
  text_output& out = c.out;
  out.blanks(4);
  write_identity(out, &e);
  out.character(' ');
  out.text(chain_prefix(e.name, 9));
  out.blanks(4);
  write_identity(out, e.left);
  out.blanks(4);
  write_identity(out, e.right);
  out.blanks(4);
  write_identity(out, e.type);
  switch (e.category) {
    case identifier_category::type:
      out.text("type", word_width);
      break;
    case identifier_category::constant:
      out.text("constant", word_width);
      out.blanks(4);
      write_identity(out, e.next);
      write_constant_value(c, e);
      break;
    case identifier_category::variable:
      out.text("variable", word_width);
      out.text(e.variable_passing == passing_kind::formal ? "formal" : "actual", word_width);
      out.blanks(4);
      write_identity(out, e.next);
      out.number(unsigned_of(e.variable_level), identity_width);
      out.blanks(4);
      out.number(unsigned_of(e.variable_address), 6);
      break;
    case identifier_category::field:
      out.text("field", word_width);
      out.blanks(4);
      write_identity(out, e.next);
      out.blanks(4);
      out.number(unsigned_of(e.field_offset), 6);
      break;
    case identifier_category::procedure:
    case identifier_category::function:
      out.text(e.category == identifier_category::procedure ? "procedure" : "function", word_width);
      write_routine_rest(c, e);
      break;
  }
  out.line_end();
}

void write_subrange_bounds(compiler& c, const structure_record& s) {
  if (s.host_type == c.real_type) {
    if (s.low_bound.constant != nullptr && s.high_bound.constant != nullptr) {
      write_real_digits(c.out, *s.low_bound.constant);
      write_real_digits(c.out, *s.high_bound.constant);
    }
    return;
  }
  c.out.number(s.low_bound.value, identity_width);
  c.out.number(s.high_bound.value, identity_width);
}

void write_structure_line(compiler& c, const structure_record& s) {
  text_output& out = c.out;
  out.blanks(4);
  write_identity(out, &s);
  out.number(unsigned_of(s.byte_size), word_width);
  switch (s.form) {
    case structure_form::scalar:
      out.text("scalar", word_width);
      if (s.scalar_origin == declaration_kind::standard) {
        out.text("standard", word_width);
      } else {
        out.text("declared", word_width);
        out.blanks(4);
        write_identity(out, s.last_constant);
      }
      break;
    case structure_form::subrange:
      out.text("subrange", word_width);
      out.blanks(4);
      write_identity(out, s.host_type, 6);
      write_subrange_bounds(c, s);
      break;
    case structure_form::pointer:
      out.text("pointer", word_width);
      out.blanks(4);
      write_identity(out, s.target_type);
      break;
    case structure_form::set:
      out.text("set", word_width);
      out.blanks(4);
      write_identity(out, s.element_type);
      break;
    case structure_form::array:
      out.text("array", word_width);
      out.blanks(4);
      write_identity(out, s.element_type);
      out.blanks(4);
      write_identity(out, s.index_type, 6);
      break;
    case structure_form::record:
      out.text("record", word_width);
      out.blanks(4);
      write_identity(out, s.field_tree);
      out.blanks(4);
      write_identity(out, s.variant_part);
      break;
    case structure_form::file:
      out.text("file", word_width);
      out.blanks(4);
      write_identity(out, s.component_type);
      break;
    case structure_form::tagfld:
      out.text("tagfld", word_width);
      out.blanks(4);
      write_identity(out, s.tag_field);
      out.blanks(4);
      write_identity(out, s.first_variant);
      break;
    case structure_form::variant:
      out.text("variant", word_width);
      out.blanks(4);
      write_identity(out, s.next_variant);
      out.blanks(4);
      write_identity(out, s.nested_variant_part);
      out.number(s.selector_value.value, identity_width);
      break;
  }
  out.line_end();
}

// Marks every structure that the entries of the tree lead to. A structure
// already marked has had its parts followed: going on would only repeat that
// work, exponentially so for record types shared among fields.
void mark_identifier_tree(walk_stack& stack, const identifier_entry* root) {
  stack.push_tree(root);
  while (!stack.empty()) {
    const walk_step step = stack.pop();
    if (step.tree != nullptr) {
      stack.push_entry_parts(*step.tree);
    } else if (!step.structure->visit_mark) {
      step.structure->visit_mark = true;
      stack.push_structure_parts(*step.structure);
    }
  }
}

// Entries in pre-order, each entry's type after both its subtrees; a
// structure is written while its mark is set, so at most once.
void dump_identifier_tree(compiler& c, walk_stack& stack, const identifier_entry* root) {
  stack.push_tree(root);
  while (!stack.empty()) {
    const walk_step step = stack.pop();
    if (step.tree != nullptr) {
      write_entry_line(c, *step.tree);
      stack.push_entry_parts(*step.tree);
    } else if (step.structure->visit_mark) {
      step.structure->visit_mark = false;
      write_structure_line(c, *step.structure);
      stack.push_structure_parts(*step.structure);
    }
  }
}

}  // namespace

void dump_tables(compiler& c, bool all) {
  text_output& out = c.out;
  out.line_end();
  out.line_end();
  out.line_end();
  std::int32_t lowest_dump_level = 0;
  if (!all) {
    lowest_dump_level = c.display_top;
    out.text(" local");
  }
  out.text(" tables ");
  out.line_end();
  out.line_end();

  walk_stack stack;
  for (std::int32_t i = c.display_top; i >= lowest_dump_level; --i)
    mark_identifier_tree(stack, c.display[static_cast<std::size_t>(i)].names);
  for (std::int32_t i = c.display_top; i >= lowest_dump_level; --i)
    dump_identifier_tree(c, stack, c.display[static_cast<std::size_t>(i)].names);
  out.line_end();

  // The rest of the source line is echoed after the dump: keep it in its column.
  if (!c.at_line_end) out.blanks(c.column + 16);
}

}  // namespace w3pc
