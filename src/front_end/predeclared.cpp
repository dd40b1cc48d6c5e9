#include "front_end/predeclared.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "front_end/release.h"
#include "front_end/symbol_table.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

// What a predeclared constant, file or routine is; the number that goes
// with it in its table row says the rest.
enum class predeclared_kind {
  boolean_constant,    // its value
  integer_constant,    // its value
  file,                // a text file of the program's level: its address
  standard_procedure,  // its standard_procedure_key
  standard_function,   // its standard_function_key
  external_function,   // one real value parameter: its external_function_key
};

// The same number field serves all kinds: 1 in the row of "true" is a value, 32 in the row of
// "input" an address.
struct predeclared_name {
  std::string_view name;
  predeclared_kind kind;
  std::int32_t number;
};

// These overloads turn the scoped enumerations into the table's plain number. Keys of different
// enumerations may be equal, so a number means something only together with its row's kind.
constexpr std::int32_t key(standard_procedure_key k) { return static_cast<std::int32_t>(k); }
constexpr std::int32_t key(standard_function_key k) { return static_cast<std::int32_t>(k); }
constexpr std::int32_t key(external_function_key k) { return static_cast<std::int32_t>(k); }

// In the order of entering, which shapes scope 0's tree. The four files lie
// in the cells that the program's frame reserves for them, below 40.
constexpr std::array<predeclared_name, 37> predeclared_names{{
    {"false", predeclared_kind::boolean_constant, 0},
    {"true", predeclared_kind::boolean_constant, 1},
    {"input", predeclared_kind::file, 32},
    {"output", predeclared_kind::file, 34},
    {"prd", predeclared_kind::file, 36},
    {"prr", predeclared_kind::file, 38},
    {"get", predeclared_kind::standard_procedure, key(standard_procedure_key::get)},
    {"put", predeclared_kind::standard_procedure, key(standard_procedure_key::put)},
    {"reset", predeclared_kind::standard_procedure, key(standard_procedure_key::reset)},
    {"rewrite", predeclared_kind::standard_procedure, key(standard_procedure_key::rewrite)},
    {"read", predeclared_kind::standard_procedure, key(standard_procedure_key::read)},
    {"write", predeclared_kind::standard_procedure, key(standard_procedure_key::write)},
    {"pack", predeclared_kind::standard_procedure, key(standard_procedure_key::pack)},
    {"unpack", predeclared_kind::standard_procedure, key(standard_procedure_key::unpack)},
    {"new", predeclared_kind::standard_procedure, key(standard_procedure_key::new_)},
    {"readln", predeclared_kind::standard_procedure, key(standard_procedure_key::readln)},
    {"writeln", predeclared_kind::standard_procedure, key(standard_procedure_key::writeln)},
    {"abs", predeclared_kind::standard_function, key(standard_function_key::abs)},
    {"sqr", predeclared_kind::standard_function, key(standard_function_key::sqr)},
    {"trunc", predeclared_kind::standard_function, key(standard_function_key::trunc)},
    {"odd", predeclared_kind::standard_function, key(standard_function_key::odd)},
    {"ord", predeclared_kind::standard_function, key(standard_function_key::ord)},
    {"chr", predeclared_kind::standard_function, key(standard_function_key::chr)},
    {"pred", predeclared_kind::standard_function, key(standard_function_key::pred)},
    {"succ", predeclared_kind::standard_function, key(standard_function_key::succ)},
    {"eof", predeclared_kind::standard_function, key(standard_function_key::eof)},
    {"eoln", predeclared_kind::standard_function, key(standard_function_key::eoln)},
    {"sin", predeclared_kind::external_function, key(external_function_key::sin)},
    {"cos", predeclared_kind::external_function, key(external_function_key::cos)},
    {"exp", predeclared_kind::external_function, key(external_function_key::exp)},
    {"sqrt", predeclared_kind::external_function, key(external_function_key::sqrt)},
    {"ln", predeclared_kind::external_function, key(external_function_key::ln)},
    {"arctan", predeclared_kind::external_function, key(external_function_key::arctan)},
    {"maxint", predeclared_kind::integer_constant, 2147483647},
    {"round", predeclared_kind::standard_function, key(standard_function_key::round)},
    {"page", predeclared_kind::standard_procedure, key(standard_procedure_key::page)},
    {"dispose", predeclared_kind::standard_procedure, key(standard_procedure_key::dispose)},
}};

// Checked at compile time: a row with an empty name or one of more than 9 characters does not
// build. The longest now have 7, such as "rewrite". The type names in enter_type_names are not
// covered.
constexpr bool names_fit_short_text() {
  for (const predeclared_name& p : predeclared_names)
    if (p.name.empty() || p.name.size() > 9) return false;
  return true;
}
static_assert(names_fit_short_text());

structure_record* standard_structure(compiler& c, structure_form form, std::int32_t size) {
  structure_record* s = make_structure(c, form, 0);
  s->byte_size = size;
  return s;
}

// Overwrites whatever the display held at d with an empty entry and makes d the top. Names entered
// in that scope before would no longer be reached through it.
void open_outermost_scope(compiler& c, std::int32_t d) {
  c.display[static_cast<std::size_t>(d)] = display_entry{};
  c.display_top = d;
}

// Gives the placeholder the fields of an ordinary declared routine, with a label of its own, so
// that code handling a routine finds them set.
identifier_entry* undeclared_routine(compiler& c, identifier_category cat) {
  identifier_entry* e = make_identifier(c, cat);
  e->routine_origin = declaration_kind::declared;
  e->routine_passing = passing_kind::actual;
  e->entry_label = new_label(c);
  return e;
}

// The entries of scope 0 by kind. Each is made, named, filled and entered
// before the next is made: the order of entering shapes the tree.

// The five types, named from texts of their own rather than from the table.
void enter_type_names(compiler& c) {
  // The pointers are copied when the array is built, so init_standard_types must have run;
  // otherwise the entries would get the types as they stood before. nil_type and cell_type have no
  // name and are left out.
  const std::array<std::pair<std::string_view, structure_record*>, 5> types{{
      {"integer", c.integer_type},
      {"real", c.real_type},
      {"char", c.char_type},
      {"boolean", c.boolean_type},
      {"text", c.text_type},
  }};
  for (const auto& [name, t] : types) {
    identifier_entry* e = make_named_entry(c, identifier_category::type, name);
    e->type = t;
    insert_identifier(c, e);
  }
}

// The row's number is the constant's value.
identifier_entry* enter_constant(compiler& c, const predeclared_name& p, structure_record* type,
                                 identifier_entry* next) {
  identifier_entry* e = make_named_entry(c, identifier_category::constant, p.name);
  e->type = type;
  e->value.value = p.number;
  // Links the constants of one type from the newest to the oldest; null ends the chain or marks a
  // constant that belongs to none.
  e->next = next;
  insert_identifier(c, e);
  return e;
}

// In scope 0 but of the program's level; the row's number is its address.
void enter_file(compiler& c, const predeclared_name& p) {
  identifier_entry* e = make_named_entry(c, identifier_category::variable, p.name);
  e->type = c.text_type;
  e->variable_passing = passing_kind::actual;
  e->variable_level = 1;
  e->variable_address = p.number;
  insert_identifier(c, e);
  // These two entries are also kept in the compiler for direct access. "prd" and "prr" are only
  // entered in the scope.
  if (p.name == "input") c.input_entry = e;
  if (p.name == "output") c.output_entry = e;
}

void enter_standard_routine(compiler& c, const predeclared_name& p) {
  using enum identifier_category;
  // Procedures and functions differ only in the category. As number comes from a different
  // enumeration for each, that category is also what tells how standard_key is to be read.
  identifier_entry* e =
      make_named_entry(c, p.kind == predeclared_kind::standard_procedure ? procedure : function, p.name);
  e->routine_origin = declaration_kind::standard;
  e->standard_key = p.number;
  insert_identifier(c, e);
}

// Called like a declared routine; entry_label holds its
// external_function_key.
void enter_external_function(compiler& c, const predeclared_name& p) {
  // The one real parameter has no name and is not entered in scope 0; it is reached through the
  // function's parameters. Each function gets a parameter entry of its own.
  identifier_entry* parameter = make_identifier(c, identifier_category::variable);
  parameter->type = c.real_type;
  parameter->variable_passing = passing_kind::actual;
  parameter->variable_level = 1;
  identifier_entry* e = make_named_entry(c, identifier_category::function, p.name);
  e->type = c.real_type;
  e->routine_origin = declaration_kind::declared;
  e->routine_passing = passing_kind::actual;
  e->declared_level = 0;
  // For these functions the field holds a key and not a label from new_label, so is_external has
  // to be looked at before the number is used as a label.
  e->entry_label = p.number;
  e->is_external = true;
  e->parameters = parameter;
  insert_identifier(c, e);
}

}  // namespace

// The order matters: names need the types, and everything predeclared is made while scope 0 is
// open at routine level 0. Afterwards scope 1 is open at level 1 for the program's own names, with
// scope 0 still beneath it in the display.
void set_up_predeclared_world(compiler& c) {
  open_outermost_scope(c, 0);
  c.routine_level = 0;
  init_standard_types(c);
  enter_standard_identifiers(c);
  init_undeclared_placeholders(c);
  open_outermost_scope(c, 1);
  c.routine_level = 1;
}

// Must run before any name is entered. The sizes are in bytes.
void init_standard_types(compiler& c) {
  c.integer_type = standard_structure(c, structure_form::scalar, 4);
  c.real_type = standard_structure(c, structure_form::scalar, 8);
  c.char_type = standard_structure(c, structure_form::scalar, 1);
  c.boolean_type = standard_structure(c, structure_form::scalar, 1);
  // Marks boolean as a scalar with listed constants, unlike integer, real and char. Its list is
  // attached later, when enter_standard_identifiers reaches false and true.
  c.boolean_type->scalar_origin = declaration_kind::declared;
  c.nil_type = standard_structure(c, structure_form::pointer, 4);
  c.cell_type = standard_structure(c, structure_form::scalar, 4);
  c.text_type = standard_structure(c, structure_form::file, 2);
  // A text is a file of char, so char_type has to exist by now.
  c.text_type->component_type = c.char_type;
}

void enter_standard_identifiers(compiler& c) {
  enter_type_names(c);
  // false and true: each one's next is the constant made before it.
  identifier_entry* previous_boolean = nullptr;
  for (const predeclared_name& p : predeclared_names) {
    switch (p.kind) {
      case predeclared_kind::boolean_constant:
        // After "false" the list is false alone; after "true" last_constant is true, whose next is
        // false, whose next is null. The row of "false" must therefore come before that of "true"
        // in the table.
        previous_boolean = enter_constant(c, p, c.boolean_type, previous_boolean);
        c.boolean_type->last_constant = previous_boolean;  // true, in the end
        break;
      case predeclared_kind::integer_constant:
        enter_constant(c, p, c.integer_type, nullptr);
        break;
      case predeclared_kind::file:
        enter_file(c, p);
        break;
      case predeclared_kind::standard_procedure:
      case predeclared_kind::standard_function:
        enter_standard_routine(c, p);
        break;
      case predeclared_kind::external_function:
        enter_external_function(c, p);
        break;
    }
  }
}

// One entry for each category in which an undeclared name may turn up. None is passed to
// insert_identifier, so a search of the scope does not find them by name.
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

// Walks the addresses of the fields, not their values, so that each field can be set to null after
// its entry is released. The test for null makes a second call do nothing, and lets it run when
// only some of the placeholders were made.
void release_undeclared_placeholders(compiler& c) {
  for (identifier_entry** p : {&c.undeclared_type, &c.undeclared_constant, &c.undeclared_variable,
                               &c.undeclared_field, &c.undeclared_procedure, &c.undeclared_function}) {
    if (*p != nullptr) release_identifier(c, *p);
    *p = nullptr;
  }
}

}  // namespace w3pc
