/*
 * Parses Pascal type denoters by recursive descent and builds structure_record values for them.
 * parse_type picks the form by the current symbol; array, record, set and file parsers call back
 * into parse_type or parse_simple_type for their parts, and each leaves the current symbol just
 * after what it consumed. Structures are linked into a scope of the display, so the value of
 * display_top at the moment of creation decides who owns them. Errors are noted and parsing goes
 * on, with a null type standing for one that could not be built. Pointer targets are only queued,
 * and resolve_pointer_targets must run later to fill them in.
 */
#include "front_end/type_denoters.h"

#include "front_end/blocks.h"
#include "front_end/constants.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/record_types.h"
#include "front_end/release.h"
#include "front_end/scope_guards.h"
#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// The owner is whatever scope is on top at the call, so a caller that has opened a scope for
// fields must not use this for the record itself.
structure_record* make_in_innermost(compiler& c, structure_form form) {
  return make_structure(c, form, c.display_top);
}

// Done wherever a subrange type is met, also through a type identifier.
void check_subrange_bounds(compiler& c, const structure_record* s) {
  // A subrange without a host comes from a bound that was already reported, so no second error is
  // added.
  if (s->host_type == nullptr) return;
  // Real bounds are refused before the comparison, which reads the ordinal value of each bound.
  // With ordinals, 5..2 is reported and 3..3 is accepted as a type of one value.
  if (s->host_type == c.real_type) note_error(c, error_code::feature_not_implemented);
  else if (s->low_bound.value > s->high_bound.value) note_error(c, error_code::low_bound_exceeds_high_bound);
}

// enumeration = "(" identifier {"," identifier} ")"
structure_record* parse_enumeration(compiler& c, symbol_set followers) {
  // The constants belong to the enclosing routine or program, also when the
  // enumeration is written in a field's type.
  value_guard top(c.display_top);
  const std::int32_t receiver = block_scope_index(c);
  // insert_identifier is given no scope, so the top of the display is moved to the receiver while
  // the constants are entered. It has to be put back before anything after the list is parsed.
  c.display_top = receiver;
  structure_record* s = make_structure(c, structure_form::scalar, receiver);
  s->scalar_origin = declaration_kind::declared;
  s->byte_size = 4;
  std::int32_t count = 0;
  identifier_entry* last = nullptr;
  do {
    read_next_symbol(c);
    if (c.current_symbol == identifier) {
      identifier_entry* e = make_named_entry(c, identifier_category::constant);
      e->type = s;
      // Constants number from 0 in the order written: (red, green, blue) gives 0, 1 and 2. A
      // missing identifier takes no number, so in (a, , b) the error is noted and b still gets 1.
      e->value.value = count;
      // The chain runs backwards, from the newest constant to the first, which is why the
      // structure keeps the last one.
      e->next = last;
      insert_identifier(c, e);
      ++count;
      last = e;
      read_next_symbol(c);
    } else {
      note_error(c, error_code::identifier_expected);
    }
    check_followers(c, followers + right_parenthesis + comma);
  } while (c.current_symbol == comma);
  // bounds_of takes the upper bound from this constant. It stays null when no identifier was read,
  // and the bounds are then 0..0.
  s->last_constant = last;
  top.close();
  if (c.current_symbol == right_parenthesis) read_next_symbol(c);
  else note_error(c, error_code::right_parenthesis_expected);
  return s;
}

// subrange = constant ".." constant
// low_constant: the constant identifier already read as the low bound, or
// none when the low bound is still to be analysed.
structure_record* parse_subrange(compiler& c, symbol_set followers, const identifier_entry* low_constant) {
  structure_record* s = make_in_innermost(c, structure_form::subrange);
  constant_result low;
  // An identifier had to be read to tell a type name from a constant, so parse_simple_type hands
  // over the entry and the current symbol is already past it.
  if (low_constant != nullptr) {
    low.type = low_constant->type;
    low.value = low_constant->value;
  } else {
    low = parse_constant(c, followers + range);
  }
  // A string constant has no ordinal value. Dropping its type leaves the host null, on which
  // check_subrange_bounds stays silent instead of comparing the bounds.
  if (is_string_type(c, low.type)) {
    note_error(c, error_code::subrange_bounds_must_be_scalar);
    low.type = nullptr;
  }
  s->host_type = low.type;
  s->low_bound = low.value;
  s->byte_size = 4;
  if (c.current_symbol == range) read_next_symbol(c);
  else note_error(c, error_code::colon_expected);
  constant_result high = parse_constant(c, followers);
  s->high_bound = high.value;
  // Types are compared by identity, so 1..'z' is an error. The host stays that of the low bound,
  // and the high value is kept regardless.
  if (high.type != s->host_type) note_error(c, error_code::incompatible_subrange_types);
  return s;
}

// array_type = "array" "[" simple_type {"," simple_type} "]" "of" type
structure_record* parse_array_type(compiler& c, symbol_set followers, bool packed) {
  read_next_symbol(c);
  if (c.current_symbol == left_bracket) read_next_symbol(c);
  else note_error(c, error_code::left_bracket_expected);
  // One structure per index type; until the component is known each one's
  // element_type leads back to the structure of the index before it.
  structure_record* last = nullptr;
  for (;;) {
    structure_record* a = make_in_innermost(c, structure_form::array);
    a->element_type = last;
    a->is_packed = packed;
    type_result index = parse_simple_type(c, followers + right_bracket + comma + of);
    // A provisional size, replaced below once the component is known. It remains only for a
    // dimension whose index type was rejected.
    a->byte_size = index.size;
    if (index.type != nullptr) {
      // Real and integer both have ordinal form and would pass the first test, so each is refused
      // by name; a subrange of integer is accepted. After an error index_type stays null, which
      // the size loop below and is_string_type both allow for.
      if (!is_ordinal_form(index.type)) note_error(c, error_code::index_type_must_be_scalar_or_subrange);
      else if (index.type == c.real_type) note_error(c, error_code::type_must_not_be_real);
      else if (index.type == c.integer_type) note_error(c, error_code::index_type_must_not_be_integer);
      else a->index_type = index.type;
    }
    last = a;
    if (c.current_symbol != comma) break;
    read_next_symbol(c);
  }
  if (c.current_symbol == right_bracket) read_next_symbol(c);
  else note_error(c, error_code::right_bracket_expected);
  if (c.current_symbol == of) read_next_symbol(c);
  else note_error(c, error_code::of_expected);
  type_result component = parse_type(c, followers);

  // Sizes from the last dimension outwards, in 64 bits, kept to the low 32.
  // Every dimension's elements align as the component does.
  const std::int32_t alignment = alignment_of(c, component.type);
  // For array [1..3, 1..4] of integer the loop starts at the structure for 1..4: 4 elements of 4
  // bytes make 16. That becomes the element of the structure for 1..3, whose size is 3 times 16,
  // or 48. The outermost structure is the one returned.
  structure_record* element = component.type;
  std::int32_t element_size = component.size;
  structure_record* a = last;
  while (a != nullptr) {
    // Must be read before the next line overwrites it, since it is the only way back to the
    // dimension outside this one.
    structure_record* outer = a->element_type;
    a->element_type = element;
    a->array_alignment = static_cast<std::int8_t>(alignment);
    // A dimension without an index type is skipped for sizing, so the next one outwards multiplies
    // the last known element size.
    if (a->index_type != nullptr) {
      const ordinal_bounds r = bounds_of(c, a->index_type);
      // Widened first, because a full 32-bit range has 4294967296 values, one more than 32 bits
      // can count.
      const std::int64_t count = std::int64_t{r.high} - r.low + 1;
      // Elements are padded so that each starts aligned: a record of 5 bytes with alignment 4
      // takes 8 bytes per element.
      const std::int32_t aligned = align_up(element_size, alignment);
      // Multiplied as unsigned because overflow there wraps, whereas signed overflow would be
      // undefined.
      const std::uint64_t bytes = static_cast<std::uint64_t>(std::int64_t{aligned}) * static_cast<std::uint64_t>(count);
      a->byte_size = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes));
      element_size = a->byte_size;
    }
    element = a;
    a = outer;
  }
  return element;
}

// record_type = "record" field_list "end"
structure_record* parse_record_type(compiler& c, symbol_set followers, bool packed) {
  read_next_symbol(c);
  display_guard fields(c);
  structure_record* r = nullptr;
  if (open_scope(c, scope_kind::record_declaration)) {
    std::int32_t offset = 0;  // this record's own counter
    // The end symbol closes the list, so it joins the followers; a semicolon leaves them, since
    // inside a record it separates fields instead of following the type. The offset is advanced
    // through the reference and becomes the record's size.
    structure_record* variant_part = parse_field_list(c, followers - semicolon + end, offset);
    display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
    // The field scope is still on top here, so the record is placed explicitly in the scope that
    // was on top before it. Otherwise the record would land in its own list of structures.
    r = make_structure(c, structure_form::record, fields.top());
    // Names and structures move from the scope to the record. Each scope pointer is cleared at
    // once so that the two never own the same list.
    r->field_tree = scope.names;
    scope.names = nullptr;
    r->owned_structures = scope.structures;
    scope.structures = nullptr;
    r->variant_part = variant_part;
    r->byte_size = offset;
    r->is_packed = packed;
    // Constants made among the fields (real bounds, string labels) are
    // referred to by the record's structures, so they must live as long as
    // the record does: they go to the scope that now owns the record.
    if (scope.constants != nullptr) {
      constant_record* tail = scope.constants;
      while (tail->next != nullptr) tail = tail->next;
      display_entry& owner = c.display[static_cast<std::size_t>(fields.top())];
      tail->next = owner.constants;
      owner.constants = scope.constants;
      scope.constants = nullptr;
    }
    fields.close();
  } else {
    // No display entry left for the fields: the record gets none of them.
    skip_to_followers(c, followers + end);
    // No scope was opened, so the top of the display is still the enclosing one and is the right
    // owner.
    r = make_in_innermost(c, structure_form::record);
    r->byte_size = 0;
    r->is_packed = packed;
  }
  if (c.current_symbol == end) read_next_symbol(c);
  else note_error(c, error_code::end_expected);
  return r;
}

// set_type = "set" "of" simple_type
structure_record* parse_set_type(compiler& c, symbol_set followers, bool packed) {
  read_next_symbol(c);
  if (c.current_symbol == of) read_next_symbol(c);
  else note_error(c, error_code::of_expected);
  structure_record* base = parse_simple_type(c, followers).type;
  if (base != nullptr) {
    // On these errors the set is still built, with a null element type that types_compatible
    // accepts against any other set.
    if (!is_ordinal_form(base)) {
      note_error(c, error_code::base_type_must_be_scalar_or_subrange);
      base = nullptr;
    } else if (base == c.real_type) {
      note_error(c, error_code::base_type_must_not_be_real);
      base = nullptr;
    } else if (base == c.integer_type) {
      note_error(c, error_code::error_in_base_set);
      base = nullptr;
    } else {
      const ordinal_bounds r = bounds_of(c, base);
      // An out-of-range base, such as 1..300, is reported but kept as the element type.
      if (r.low < 0 || r.high > 255) note_error(c, error_code::error_in_base_set);
    }
  }
  structure_record* s = make_in_innermost(c, structure_form::set);
  s->element_type = base;
  // The size is fixed whatever the base: 32 bytes are 256 bits, enough for the ordinals 0 to 255
  // allowed above.
  s->byte_size = 32;
  s->packing_matters = true;
  s->is_packed = packed;
  return s;
}

// file_type = "file" "of" type
structure_record* parse_file_type(compiler& c, symbol_set followers, bool packed) {
  read_next_symbol(c);
  if (c.current_symbol == of) read_next_symbol(c);
  else note_error(c, error_code::of_expected);
  type_result component = parse_type(c, followers);
  if (contains_file(component.type)) note_error(c, error_code::file_component_may_not_contain_other_files);
  structure_record* f = make_in_innermost(c, structure_form::file);
  f->component_type = component.type;
  // A file of integer takes 4 + 1 = 5 bytes. The sum wraps because the component's size may be any
  // 32-bit value.
  f->byte_size = wrapping_add(component.size, 1);
  f->is_packed = packed;
  return f;
}

// pointer_type = "^" identifier
structure_record* parse_pointer_type(compiler& c) {
  structure_record* p = make_in_innermost(c, structure_form::pointer);
  p->byte_size = 4;
  read_next_symbol(c);
  if (c.current_symbol == identifier) {
    // Looked up only when the part ends, so the target may come later.
    identifier_entry* e = make_named_entry(c, identifier_category::type);
    // The queued entry carries the wanted name and points at the pointer structure whose target is
    // to be filled in. It is never inserted in a scope, so the queue alone holds it.
    e->type = p;
    e->next = c.pending_pointer_types;
    c.pending_pointer_types = e;
    read_next_symbol(c);
  } else {
    note_error(c, error_code::identifier_expected);
  }
  return p;
}

}  // namespace

// simple_type = enumeration | subrange | type_identifier
type_result parse_simple_type(compiler& c, symbol_set followers) {
  using namespace symbol_sets;
  type_result result;
  if (!simple_type_start.contains(c.current_symbol)) {
    note_error(c, error_code::error_in_simple_type);
    // Symbols that can start a simple type are also stopping points, so parsing resumes when one
    // turns up; otherwise the result stays without a type.
    skip_to_followers(c, followers + simple_type_start);
    if (!simple_type_start.contains(c.current_symbol)) return result;
  }
  if (c.current_symbol == left_parenthesis) {
    result.type = parse_enumeration(c, followers);
  } else if (c.current_symbol == identifier) {
    // Constants are accepted too, because a name here may begin a subrange such as first..last.
    // The category of the entry found decides which it is.
    identifier_entry* e =
        lookup_identifier(c, current_name(c), {identifier_category::type, identifier_category::constant});
    read_next_symbol(c);
    if (e->category == identifier_category::constant) {
      result.type = parse_subrange(c, followers, e);
    } else {
      result.type = e->type;
      if (result.type != nullptr) result.size = result.type->byte_size;
    }
  } else {
    result.type = parse_subrange(c, followers, nullptr);
  }
  if (result.type != nullptr && result.type->form == structure_form::subrange)
    check_subrange_bounds(c, result.type);
  check_followers(c, followers);
  return result;
}

// type = simple_type | "^" identifier | ["packed"] structured_type
type_result parse_type(compiler& c, symbol_set followers) {
  // Types nest through recursion, as in an array of records of arrays, so every level is counted
  // against the nesting limit.
  nesting_guard nesting(c);
  using namespace symbol_sets;
  type_result result;
  if (!type_start.contains(c.current_symbol)) {
    note_error(c, error_code::error_in_type);
    skip_to_followers(c, followers + type_start);
    if (!type_start.contains(c.current_symbol)) return result;
  }
  if (simple_type_start.contains(c.current_symbol)) {
    result.type = parse_simple_type(c, followers).type;
  } else if (c.current_symbol == arrow) {
    result.type = parse_pointer_type(c);
  } else {
    bool packed = false;
    if (c.current_symbol == symbol_kind::packed) {
      read_next_symbol(c);
      packed = true;
      // Only a structured type may follow packed. If none is found after skipping, the switch
      // matches nothing and the type remains null.
      if (!structured_type_start.contains(c.current_symbol)) {
        note_error(c, error_code::error_in_type);
        skip_to_followers(c, followers + structured_type_start);
      }
    }
    switch (c.current_symbol) {
      case array: result.type = parse_array_type(c, followers, packed); break;
      case record: result.type = parse_record_type(c, followers, packed); break;
      case set: result.type = parse_set_type(c, followers, packed); break;
      case file: result.type = parse_file_type(c, followers, packed); break;
      default: break;
    }
  }
  check_followers(c, followers);
  // Taken from the structure afresh, so a subrange or enumeration gives its 4 bytes here although
  // parse_simple_type reports size 1 for it.
  result.size = result.type != nullptr ? result.type->byte_size : 1;
  return result;
}

void resolve_pointer_targets(compiler& c) {
  bool reported = false;
  while (c.pending_pointer_types != nullptr) {
    identifier_entry* e = c.pending_pointer_types;
    // The entry is unlinked before use because it is released at the end of the round. The queue
    // works from its head, so the pointer queued last is resolved first.
    c.pending_pointer_types = e->next;
    const long_text target = chain_to_long_text(e->name);
    search_result found = find_identifier(c, padded_name(target), {identifier_category::type});
    if (found.entry != nullptr) {
      // e->type is the pointer structure itself, so every type built on that pointer sees the
      // target. When the name is not found the target is left as it was.
      e->type->target_type = found.entry->type;
    } else {
      // The error is noted once per call, while each missing name still gets its own line below.
      if (!reported) {
        note_error(c, error_code::unsatisfied_forward_reference);
        c.out.line_end();
        reported = true;
      }
      c.out.text("*** undefined type-id forward reference: ");
      c.out.text(chain_prefix(e->name, 10));
      c.out.line_end();
    }
    release_identifier(c, e);
  }
}

}  // namespace w3pc
