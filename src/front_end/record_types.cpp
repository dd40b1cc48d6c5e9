#include "front_end/record_types.h"

#include "front_end/blocks.h"
#include "front_end/constants.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "front_end/type_denoters.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// Reverses a list linked through next.
identifier_entry* reversed(identifier_entry* list) {
  identifier_entry* result = nullptr;
  while (list != nullptr) {
    identifier_entry* rest = list->next;
    list->next = result;
    result = list;
    list = rest;
  }
  return result;
}

// record_section = identifier {"," identifier} ":" type
// Fields go to the head of fields; the section's own are placed last name
// first, so the last name gets the lowest offset.
void parse_record_section(compiler& c, symbol_set followers, std::int32_t& offset, identifier_entry*& fields) {
  identifier_entry* const before_section = fields;
  for (;;) {
    if (c.current_symbol == identifier) {
      identifier_entry* e = make_named_entry(c, identifier_category::field);
      e->next = fields;
      fields = e;
      insert_identifier(c, e);
      read_next_symbol(c);
    } else {
      note_error(c, error_code::identifier_expected);
    }
    if (c.current_symbol != comma && c.current_symbol != colon) {
      note_error(c, error_code::illegal_symbol);
      skip_to_followers(c, followers + comma + semicolon + colon + case_);
    }
    if (c.current_symbol != comma) break;
    read_next_symbol(c);
  }
  if (c.current_symbol == colon) read_next_symbol(c);
  else note_error(c, error_code::colon_expected);
  type_result t = parse_type(c, followers + semicolon + case_);
  for (identifier_entry* e = fields; e != before_section; e = e->next) {
    e->type = t.type;
    offset = align_up(offset, alignment_of(c, t.type));
    e->field_offset = offset;
    offset = wrapping_add(offset, t.size);
  }
}

// tag = [identifier ":"] type_identifier
// Fills the tagfld's tag_field when the tag is usable.
void parse_tag(compiler& c, symbol_set followers, std::int32_t& offset, structure_record* variant_part) {
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    skip_to_followers(c, followers + left_parenthesis + of);
    return;
  }
  // Without a colon the name is the tag's type; the search notes nothing.
  search_result as_type = find_identifier(c, current_name(c), {identifier_category::type});
  identifier_entry* tag = make_named_entry(c, identifier_category::field);
  tag->field_offset = offset;
  read_next_symbol(c);
  structure_record* tag_type = nullptr;
  const bool named = c.current_symbol == colon;
  if (named) {
    insert_identifier(c, tag);
    read_next_symbol(c);
    if (c.current_symbol == identifier) {
      tag_type = lookup_identifier(c, current_name(c), {identifier_category::type})->type;
      read_next_symbol(c);
    } else {
      note_error(c, error_code::identifier_expected);
      skip_to_followers(c, followers + left_parenthesis + of);
    }
  } else {
    if (as_type.entry != nullptr) tag_type = as_type.entry->type;
    if (as_type.wrong_category) note_error(c, error_code::identifier_is_not_of_appropriate_class);
    release_chain(c, tag->name);
  }
  if (tag_type != nullptr) {
    offset = align_up(offset, alignment_of(c, tag_type));
    tag->field_offset = offset;
    // An anonymous tag takes no room, though the counter stays aligned.
    if (named) offset = wrapping_add(offset, tag_type->byte_size);
    if (!is_ordinal_form(tag_type) && !is_string_type(c, tag_type)) {
      note_error(c, error_code::tagfield_type_must_be_scalar_or_subrange);
    } else {
      if (types_compatible(c, tag_type, c.real_type)) note_error(c, error_code::type_must_not_be_real);
      else if (is_string_type(c, tag_type)) note_error(c, error_code::feature_not_implemented);
      tag->type = tag_type;
      variant_part->tag_field = tag;
    }
  }
  // An anonymous tag that is not kept stands nowhere: give it back now.
  if (!named && variant_part->tag_field != tag) release_identifier(c, tag);
}

// variant_part = "case" tag "of" variant {";" variant}
// variant = [constant {"," constant} ":" "(" field_list ")"]
structure_record* parse_variant_part(compiler& c, symbol_set followers, std::int32_t& offset) {
  structure_record* variant_part = make_structure(c, structure_form::tagfld, c.display_top);
  read_next_symbol(c);
  parse_tag(c, followers, offset, variant_part);
  variant_part->byte_size = offset;
  if (c.current_symbol == of) read_next_symbol(c);
  else note_error(c, error_code::of_expected);
  const std::int32_t start = offset;
  std::int32_t largest_end = offset;
  structure_record* newest = nullptr;  // of the whole variant part, via next_variant
  for (;;) {
    if (!(followers + semicolon).contains(c.current_symbol)) {
      // The arm's variants are chained through nested_variant_part until
      // the arm's field list is known.
      structure_record* arm = nullptr;
      for (;;) {
        constant_result label = parse_constant(c, followers + left_parenthesis + comma + colon);
        if (variant_part->tag_field != nullptr && !types_compatible(c, label.type, variant_part->tag_field->type))
          note_error(c, error_code::incompatible_with_tagfield_type);
        structure_record* v = make_structure(c, structure_form::variant, c.display_top);
        v->selector_value = label.value;
        v->next_variant = newest;
        v->nested_variant_part = arm;
        for (const structure_record* w = newest; w != nullptr; w = w->next_variant)
          if (w->selector_value.value == label.value.value) note_error(c, error_code::multidefined_record_variant);
        newest = v;
        arm = v;
        if (c.current_symbol != comma) break;
        read_next_symbol(c);
      }
      if (c.current_symbol == colon) read_next_symbol(c);
      else note_error(c, error_code::colon_expected);
      if (c.current_symbol == left_parenthesis) read_next_symbol(c);
      else note_error(c, error_code::left_parenthesis_expected);
      structure_record* nested = parse_field_list(c, followers + right_parenthesis + semicolon, offset);
      if (offset > largest_end) largest_end = offset;
      while (arm != nullptr) {
        structure_record* earlier = arm->nested_variant_part;
        arm->nested_variant_part = nested;
        arm->byte_size = offset;
        arm = earlier;
      }
      if (c.current_symbol == right_parenthesis) {
        read_next_symbol(c);
        check_followers(c, followers + semicolon);
      } else {
        note_error(c, error_code::right_parenthesis_expected);
      }
    }
    if (c.current_symbol != semicolon) break;
    // Every arm begins where the variants begin.
    offset = start;
    read_next_symbol(c);
  }
  offset = largest_end;
  variant_part->first_variant = newest;
  return variant_part;
}

}  // namespace

// field_list = [record_section {";" record_section}] [variant_part]
structure_record* parse_field_list(compiler& c, symbol_set followers, std::int32_t& offset) {
  nesting_guard nesting(c);
  if (!(followers + identifier + case_).contains(c.current_symbol)) {
    note_error(c, error_code::error_in_field_list);
    skip_to_followers(c, followers + identifier + case_);
  }
  identifier_entry* fields = nullptr;  // newest first while the list is read
  while (c.current_symbol == identifier) {
    parse_record_section(c, followers, offset, fields);
    while (c.current_symbol == semicolon) {
      read_next_symbol(c);
      if (!(followers + identifier + semicolon + case_).contains(c.current_symbol)) {
        note_error(c, error_code::error_in_field_list);
        skip_to_followers(c, followers + identifier + case_);
      }
    }
  }
  reversed(fields);  // linked in the order written from here on
  if (c.current_symbol != case_) return nullptr;
  return parse_variant_part(c, followers, offset);
}

}  // namespace w3pc
