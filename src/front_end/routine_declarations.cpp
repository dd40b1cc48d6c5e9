// Procedure and function declarations: the routine's entry, its scope, its
// formal parameters with their frame cells, the result type, the directive
// forward and the routine's block.
//
// Parameter entries that end up in no list (a group left without its type,
// a list repeated at the completion of a forward declaration, the list of a
// routine parameter without a name) stay in the scope tree as they were
// entered, so that the body still finds them (a group without its type as a
// variable without type), and go on the extra list of the routine being
// declared, which releases them with itself: the tree links of its real
// parameters may lead to them, also when a completion reopens the scope.
#include "front_end/routine_declarations.h"

#include <cstddef>

#include "front_end/blocks.h"
#include "front_end/diagnostics.h"
#include "front_end/frame_layout.h"
#include "front_end/lexer.h"
#include "front_end/release.h"
#include "front_end/scope_guards.h"
#include "front_end/symbol_table.h"
#include "front_end/tables_dump.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

constexpr std::int32_t routine_level_limit = 255;

// What every parameter list of one declaration reads, nested lists included.
struct declaration_state {
  symbol_set block_followers;
  bool forward_seen = false;
  // The routine being declared, or the placeholder: it keeps the parameter
  // entries that no list holds.
  identifier_entry* routine = nullptr;
};

bool is_result_form(const structure_record* t) {
  return is_ordinal_form(t) || t->form == structure_form::pointer;
}

// When the current symbol is not in s: the error, and a skip to skip_set.
void check(compiler& c, symbol_set s, error_code e, symbol_set skip_set) {
  if (s.contains(c.current_symbol)) return;
  note_error(c, e);
  skip_to_followers(c, skip_set);
}

// The entries of a list, held through next, go on the declared routine's
// extra list.
void unlist(declaration_state& d, identifier_entry* list) {
  for (identifier_entry* e = list; e != nullptr; e = e->next) {
    e->is_unlisted = true;
    e->next_unlisted = d.routine->unlisted_parameters;
    d.routine->unlisted_parameters = e;
  }
}

// Raises the routine level and opens the routine's scope; reopen gives it
// the parameters of the forward declaration. Whether a scope was opened.
bool open_routine_scope(compiler& c, bool reopen, identifier_entry* routine) {
  if (c.routine_level >= routine_level_limit) note_error(c, error_code::too_many_nested_procedures_and_or_functions);
  else ++c.routine_level;
  if (!open_scope(c, scope_kind::block)) return false;
  display_entry& scope = c.display[static_cast<std::size_t>(c.display_top)];
  scope.routine = routine;
  scope.names = reopen && routine != nullptr ? routine->parameters : nullptr;
  return true;
}

identifier_entry* parse_formal_parameters(compiler& c, declaration_state& d, symbol_set followers);

// value_section = identifier {"," identifier} ":" type_identifier
// var_section = "var" value_section
void parse_value_or_var_section(compiler& c, declaration_state& d, identifier_entry*& list) {
  const symbol_set& b = d.block_followers;
  const bool by_reference = c.current_symbol == var;
  if (by_reference) read_next_symbol(c);
  identifier_entry* group = nullptr;  // the name written last first
  identifier_entry* last_of_group = nullptr;
  for (;;) {
    if (c.current_symbol == identifier) {
      identifier_entry* e = make_named_entry(c, identifier_category::variable);
      e->variable_passing = by_reference ? passing_kind::formal : passing_kind::actual;
      e->variable_level = c.routine_level;
      e->is_parameter = true;
      e->next = group;
      insert_identifier(c, e);
      if (group == nullptr) last_of_group = e;
      group = e;
      read_next_symbol(c);
    }
    check(c, b + symbol_set{comma, colon}, error_code::error_in_parameter_list,
          b + symbol_set{right_parenthesis, comma, semicolon});
    if (c.current_symbol != comma) break;
    read_next_symbol(c);
  }
  if (c.current_symbol != colon) {
    note_error(c, error_code::colon_expected);
    unlist(d, group);
    return;
  }
  read_next_symbol(c);
  if (c.current_symbol == identifier) {
    structure_record* t = lookup_identifier(c, current_name(c), {identifier_category::type})->type;
    if (!by_reference && t != nullptr && t->form == structure_form::file)
      note_error(c, error_code::file_value_parameter_not_allowed);
    for (identifier_entry* e = group; e != nullptr; e = e->next) e->type = t;
    place_variable_cells(c, group);
    if (group != nullptr) {
      last_of_group->next = list;
      list = group;
    }
    read_next_symbol(c);
  } else {
    note_error(c, error_code::identifier_expected);
    unlist(d, group);
  }
  check(c, b + symbol_set{right_parenthesis, semicolon}, error_code::error_in_parameter_list,
        b + symbol_set{right_parenthesis, semicolon});
}

// routine_section = ("procedure" | "function") identifier [formal_parameters] [":" type_identifier]
void parse_routine_section(compiler& c, declaration_state& d, identifier_entry*& list) {
  const symbol_set& b = d.block_followers;
  const bool is_function = c.current_symbol == function;
  read_next_symbol(c);
  identifier_entry* e = nullptr;
  if (c.current_symbol == identifier) {
    e = make_named_entry(c, is_function ? identifier_category::function : identifier_category::procedure);
    e->routine_origin = declaration_kind::declared;
    e->routine_passing = passing_kind::formal;
    e->declared_level = c.routine_level;
    e->is_parameter = true;
    place_routine_cell(c, e);
    insert_identifier(c, e);
    e->next = list;
    list = e;
    read_next_symbol(c);
  } else {
    note_error(c, error_code::identifier_expected);
  }

  routine_scope_guard scope(c);
  open_routine_scope(c, false, e);
  // The nested parameters' addresses mean nothing and are given back.
  value_guard location(c.location_counter);
  identifier_entry* own = parse_formal_parameters(
      c, d, is_function ? symbol_set{right_parenthesis, semicolon, colon} : symbol_set{right_parenthesis, semicolon});
  location.close();
  if (e != nullptr) e->parameters = own;
  else unlist(d, own);

  if (!is_function) {
    check(c, b + symbol_set{right_parenthesis, semicolon}, error_code::error_in_parameter_list,
          b + symbol_set{right_parenthesis, semicolon});
  } else {
    check(c, b + colon, error_code::error_in_parameter_list, b + symbol_set{right_parenthesis, comma, semicolon});
    if (c.current_symbol != colon) {
      note_error(c, error_code::colon_expected);
    } else {
      read_next_symbol(c);
      if (c.current_symbol == identifier) {
        structure_record* t = lookup_identifier(c, current_name(c), {identifier_category::type})->type;
        if (e != nullptr) e->type = t;
        if (t != nullptr && !is_result_form(t))
          note_error(c, error_code::function_result_type_must_be_scalar_subrange_or_pointer);
        read_next_symbol(c);
      } else {
        note_error(c, error_code::identifier_expected);
      }
      check(c, b + symbol_set{right_parenthesis, semicolon}, error_code::error_in_parameter_list,
            b + symbol_set{right_parenthesis, semicolon});
    }
  }
}

// Declaration order, and the local copies of the structured value
// parameters after all cells, the one declared last lowest.
identifier_entry* finish_parameter_list(compiler& c, identifier_entry* newest_first) {
  identifier_entry* ordered = nullptr;
  while (newest_first != nullptr) {
    identifier_entry* e = newest_first;
    newest_first = e->next;
    if (is_copied_value_parameter(e)) place_copy(c, e);
    e->next = ordered;
    ordered = e;
  }
  return ordered;
}

// formal_parameters = "(" section {";" section} ")"
identifier_entry* parse_formal_parameters(compiler& c, declaration_state& d, symbol_set followers) {
  nesting_guard nesting(c);
  const symbol_set& b = d.block_followers;
  const symbol_set section_start{identifier, var, function, procedure};
  check(c, followers + left_parenthesis, error_code::error_in_parameter_list, b + followers + left_parenthesis);
  if (c.current_symbol != left_parenthesis) return nullptr;
  if (d.forward_seen) note_error(c, error_code::forward_declared_repetition_of_parameter_list_not_allowed);
  read_next_symbol(c);
  check(c, section_start, error_code::error_in_parameter_list, b + symbol_set{identifier, right_parenthesis});
  identifier_entry* list = nullptr;  // newest first while the sections are analysed
  while (section_start.contains(c.current_symbol)) {
    if (c.current_symbol == procedure || c.current_symbol == function) parse_routine_section(c, d, list);
    else parse_value_or_var_section(c, d, list);
    if (c.current_symbol == semicolon) {
      read_next_symbol(c);
      check(c, b + section_start, error_code::error_in_parameter_list, b + symbol_set{identifier, right_parenthesis});
    }
  }
  if (c.current_symbol == right_parenthesis) {
    read_next_symbol(c);
    check(c, followers + b, error_code::illegal_symbol, followers + b);
  } else {
    note_error(c, error_code::right_parenthesis_expected);
  }
  return finish_parameter_list(c, list);
}

// What a nameless declaration finds attached to the placeholder that serves
// as its entry (a nameless routine may be declared inside another one), and
// gives back when it ends.
struct placeholder_state {
  identifier_entry* parameters = nullptr;
  identifier_entry* unlisted_parameters = nullptr;
  structure_record* type = nullptr;
  bool is_forward = false;
};

placeholder_state take_placeholder(identifier_entry* placeholder) {
  placeholder_state saved{placeholder->parameters, placeholder->unlisted_parameters, placeholder->type,
                          placeholder->is_forward};
  placeholder->parameters = nullptr;
  placeholder->unlisted_parameters = nullptr;
  placeholder->type = nullptr;
  placeholder->is_forward = false;
  return saved;
}

// The lists attached to the placeholder are nobody's: they go when the
// declaration ends, after the scope whose tree holds them. When no scope
// could be opened for the routine they stand in the enclosing scope's tree,
// which lives on: they become ordinary entries of it and go with it.
void release_placeholder_lists(compiler& c, identifier_entry* placeholder, bool scope_opened) {
  while (placeholder->parameters != nullptr) {
    identifier_entry* e = placeholder->parameters;
    placeholder->parameters = e->next;
    if (scope_opened) release_identifier(c, e);
    else e->is_parameter = false;
  }
  while (placeholder->unlisted_parameters != nullptr) {
    identifier_entry* e = placeholder->unlisted_parameters;
    placeholder->unlisted_parameters = e->next_unlisted;
    e->next_unlisted = nullptr;
    if (scope_opened) release_identifier(c, e);
    else e->is_parameter = false;
  }
}

void give_back_placeholder(identifier_entry* placeholder, const placeholder_state& saved) {
  placeholder->parameters = saved.parameters;
  placeholder->unlisted_parameters = saved.unlisted_parameters;
  placeholder->type = saved.type;
  placeholder->is_forward = saved.is_forward;
}

// The routine's entry: the one declared forward in this scope that the
// declaration completes (the location counter then goes past its
// parameters), else a new entry; the placeholder when the name is missing.
identifier_entry* enter_routine_name(compiler& c, identifier_category category, declaration_state& d) {
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    return c.undeclared_function;
  }
  identifier_entry* routine = nullptr;
  identifier_entry* found = find_in_scope(c, current_name(c), c.display_top);
  if (found != nullptr && found->category == category && found->is_forward &&
      found->routine_passing == passing_kind::actual) {
    d.forward_seen = true;
    routine = found;
    c.location_counter = parameter_storage_end(found);
  } else {
    if (found != nullptr) note_error(c, error_code::previous_declaration_was_not_forward);
    routine = make_named_entry(c, category);
    routine->routine_origin = declaration_kind::declared;
    routine->routine_passing = passing_kind::actual;
    routine->declared_level = c.routine_level;
    routine->entry_label = new_label(c);
    insert_identifier(c, routine);
  }
  read_next_symbol(c);
  return routine;
}

// result_type = ":" type_identifier, which the completion of a forward
// declaration does not repeat.
void parse_result_type(compiler& c, const declaration_state& d, identifier_entry* routine) {
  if (c.current_symbol != colon) {
    if (!d.forward_seen) note_error(c, error_code::missing_result_type_in_function_declaration);
    return;
  }
  read_next_symbol(c);
  if (c.current_symbol != identifier) {
    note_error(c, error_code::identifier_expected);
    skip_to_followers(c, d.block_followers + semicolon);
    return;
  }
  if (d.forward_seen) note_error(c, error_code::forward_declared_function_repetition_of_result_type_not_allowed);
  routine->type = lookup_identifier(c, current_name(c), {identifier_category::type})->type;
  if (routine->type != nullptr && !is_result_form(routine->type)) {
    note_error(c, error_code::function_result_type_must_be_scalar_subrange_or_pointer);
    routine->type = nullptr;
  }
  read_next_symbol(c);
}

// "forward" ";" | block ";"; a block that is not followed by a routine
// declaration or begin is taken for the start of another block.
void compile_directive_or_block(compiler& c, const declaration_state& d, identifier_entry* routine) {
  const symbol_set& b = d.block_followers;
  if (c.current_symbol == identifier && identifier_equals(c, "forward")) {
    if (d.forward_seen) note_error(c, error_code::again_forward_declared);
    else routine->is_forward = true;
    read_next_symbol(c);
    if (c.current_symbol == semicolon) read_next_symbol(c);
    else note_error(c, error_code::semicolon_expected);
    check(c, b, error_code::illegal_symbol, b);
    return;
  }
  routine->is_forward = false;
  const symbol_set after_routine{procedure, function, begin};
  do {
    compile_block(c, b, semicolon, routine);
    if (c.current_symbol == semicolon) {
      if (c.option_tables) dump_tables(c, false);
      read_next_symbol(c);
      check(c, after_routine, error_code::illegal_symbol, b);
    } else {
      note_error(c, error_code::semicolon_expected);
    }
  } while (!after_routine.contains(c.current_symbol) && !c.source.at_end());
}

}  // namespace

// routine_declaration = identifier [formal_parameters] [result_type] ";"
//                       ("forward" ";" | block ";")
void compile_routine_declaration(compiler& c, symbol_kind keyword, symbol_set block_followers) {
  const bool is_function = keyword == function;
  const identifier_category category = is_function ? identifier_category::function : identifier_category::procedure;
  declaration_state d{block_followers, false, nullptr};
  value_guard location(c.location_counter);
  c.location_counter = first_parameter_address;

  identifier_entry* routine = enter_routine_name(c, category, d);
  const bool nameless = routine == c.undeclared_function;
  placeholder_state outer_placeholder;
  if (nameless) outer_placeholder = take_placeholder(routine);
  d.routine = routine;

  routine_scope_guard scope(c);
  const bool scope_opened = open_routine_scope(c, d.forward_seen, routine);

  identifier_entry* parameters =
      parse_formal_parameters(c, d, is_function ? symbol_set{semicolon, colon} : symbol_set{semicolon});
  if (!d.forward_seen) routine->parameters = parameters;
  else unlist(d, parameters);
  if (is_function) parse_result_type(c, d, routine);

  if (c.current_symbol == semicolon) read_next_symbol(c);
  else note_error(c, error_code::semicolon_expected);
  compile_directive_or_block(c, d, routine);

  scope.close();
  if (nameless) {
    release_placeholder_lists(c, routine, scope_opened);
    give_back_placeholder(routine, outer_placeholder);
  }
}

}  // namespace w3pc
