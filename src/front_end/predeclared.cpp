#include "front_end/predeclared.h"

#include <array>
#include <string_view>
#include <utility>

#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "front_end/text_chain.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

// The names of the predeclared constants, files and routines, numbered from
// 1; 14 and 35 name nothing.
constexpr std::array<std::string_view, 39> standard_names{
    "false", "true",  "input",   "output", "get",  "put",    "reset",  "rewrite",
    "read",  "write", "pack",    "unpack", "new",  "---",    "readln", "writeln",
    "abs",   "sqr",   "trunc",   "odd",    "ord",  "chr",    "pred",   "succ",
    "eof",   "eoln",  "sin",     "cos",    "exp",  "sqrt",   "ln",     "arctan",
    "prd",   "prr",   "---",     "maxint", "round", "page",  "dispose",
};

constexpr bool names_fit_short_text() {
  for (std::string_view name : standard_names)
    if (name.empty() || name.size() > 9) return false;
  return true;
}
static_assert(names_fit_short_text());

constexpr std::string_view standard_name(int n) { return standard_names[static_cast<std::size_t>(n - 1)]; }

structure_record* standard_structure(compiler& c, structure_form form, std::int32_t size) {
  structure_record* s = make_structure(c, form, 0);
  s->byte_size = size;
  return s;
}

// Made, named, filled by the caller, then entered: the order of entering
// shapes scope 0's tree.
identifier_entry* named_entry(compiler& c, identifier_category cat, std::string_view name) {
  identifier_entry* e = make_identifier(c, cat);
  e->name = chain_from_short_text(c, name);
  return e;
}

void enter_standard_routine(compiler& c, identifier_category cat, int n, std::int32_t key) {
  identifier_entry* e = named_entry(c, cat, standard_name(n));
  e->routine_origin = declaration_kind::standard;
  e->standard_key = key;
  insert_identifier(c, e);
}

identifier_entry* undeclared_routine(compiler& c, identifier_category cat) {
  identifier_entry* e = make_identifier(c, cat);
  e->routine_origin = declaration_kind::declared;
  e->routine_passing = passing_kind::actual;
  e->entry_label = new_label(c);
  return e;
}

}  // namespace

void init_standard_types(compiler& c) {
  c.integer_type = standard_structure(c, structure_form::scalar, 4);
  c.real_type = standard_structure(c, structure_form::scalar, 8);
  c.char_type = standard_structure(c, structure_form::scalar, 1);
  c.boolean_type = standard_structure(c, structure_form::scalar, 1);
  c.boolean_type->scalar_origin = declaration_kind::declared;
  c.nil_type = standard_structure(c, structure_form::pointer, 4);
  c.cell_type = standard_structure(c, structure_form::scalar, 4);
  c.text_type = standard_structure(c, structure_form::file, 2);
  c.text_type->component_type = c.char_type;
}

void enter_standard_identifiers(compiler& c) {
  using enum identifier_category;

  const std::array<std::pair<std::string_view, structure_record*>, 5> types{{
      {"integer", c.integer_type},
      {"real", c.real_type},
      {"char", c.char_type},
      {"boolean", c.boolean_type},
      {"text", c.text_type},
  }};
  for (const auto& [name, t] : types) {
    identifier_entry* e = named_entry(c, type, name);
    e->type = t;
    insert_identifier(c, e);
  }

  // false, true: each constant's next is the one made before it.
  identifier_entry* previous = nullptr;
  for (int n = 1; n <= 2; ++n) {
    identifier_entry* e = named_entry(c, constant, standard_name(n));
    e->type = c.boolean_type;
    e->value.value = n - 1;
    e->next = previous;
    insert_identifier(c, e);
    previous = e;
  }
  c.boolean_type->last_constant = previous;

  // The four files lie in scope 0 but at the program's level, in the cells
  // that the program's frame reserves for them.
  for (int n : {3, 4, 33, 34}) {
    identifier_entry* e = named_entry(c, variable, standard_name(n));
    e->type = c.text_type;
    e->variable_passing = passing_kind::actual;
    e->variable_level = 1;
    e->variable_address = n <= 4 ? 2 * n + 26 : 2 * n - 30;
    insert_identifier(c, e);
    if (n == 3) c.input_entry = e;
    if (n == 4) c.output_entry = e;
  }

  for (int n = 5; n <= 16; ++n)
    if (n != 14) enter_standard_routine(c, procedure, n, n - 4);
  for (int n = 17; n <= 26; ++n) enter_standard_routine(c, function, n, n - 16);

  // sin .. arctan are called like declared routines, with one real value
  // parameter; entry_label holds the number of the routine that computes them.
  for (int n = 27; n <= 32; ++n) {
    identifier_entry* parameter = make_identifier(c, variable);
    parameter->type = c.real_type;
    parameter->variable_passing = passing_kind::actual;
    parameter->variable_level = 1;
    identifier_entry* e = named_entry(c, function, standard_name(n));
    e->type = c.real_type;
    e->routine_origin = declaration_kind::declared;
    e->routine_passing = passing_kind::actual;
    e->declared_level = 0;
    e->entry_label = n - 12;
    e->is_external = true;
    e->parameters = parameter;
    insert_identifier(c, e);
  }

  identifier_entry* maxint = named_entry(c, constant, standard_name(36));
  maxint->type = c.integer_type;
  maxint->value.value = 2147483647;
  insert_identifier(c, maxint);
  enter_standard_routine(c, function, 37, static_cast<std::int32_t>(standard_function_key::round));
  enter_standard_routine(c, procedure, 38, static_cast<std::int32_t>(standard_procedure_key::page));
  enter_standard_routine(c, procedure, 39, static_cast<std::int32_t>(standard_procedure_key::dispose));
}

void init_undeclared_placeholders(compiler& c) {
  using enum identifier_category;
  c.undeclared_type = make_identifier(c, type);
  c.undeclared_constant = make_identifier(c, constant);
  c.undeclared_variable = make_identifier(c, variable);
  c.undeclared_variable->variable_passing = passing_kind::actual;
  c.undeclared_field = make_identifier(c, field);
  c.undeclared_procedure = undeclared_routine(c, procedure);
  c.undeclared_function = undeclared_routine(c, function);
}

void release_undeclared_placeholders(compiler& c) {
  for (identifier_entry** p : {&c.undeclared_type, &c.undeclared_constant, &c.undeclared_variable,
                               &c.undeclared_field, &c.undeclared_procedure, &c.undeclared_function}) {
    if (*p != nullptr) release_identifier(c, *p);
    *p = nullptr;
  }
}

}  // namespace w3pc
