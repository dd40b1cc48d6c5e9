// The standard procedures: get, put, reset, rewrite, page, read, readln,
// write and writeln on files, pack and unpack, new and dispose.
#include "code_generation/code_writer.h"
#include "code_generation/expressions.h"
#include "code_generation/load_store.h"
#include "code_generation/standard_routines.h"
#include "code_generation/variable_access.h"
#include "front_end/blocks.h"
#include "front_end/constants.h"
#include "front_end/diagnostics.h"
#include "front_end/lexer.h"
#include "front_end/predeclared.h"
#include "front_end/type_model.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// The key lives in the activation and not in the compiler's shared state, so a standard routine
// called inside an argument does not disturb it. compile_new_dispose depends on this, as it asks
// for the key only after its arguments are compiled.
bool is_key(const call_activation& call, standard_procedure_key key) {
  return call.current_standard_key == static_cast<std::int32_t>(key);
}

void emit_routine(compiler& c, body_context& b, standard_routine r) {
  emit_one_operand(c, b.emitter, opcode::csp, r);
}

// Pushes a constant operand for the instruction or routine that follows. Push order is operand
// order, so a call to this function cannot be moved past another emission.
void emit_integer(compiler& c, body_context& b, std::int32_t n) {
  emit_two_operands(c, b.emitter, opcode::ldc, ldc_kind::integer, n);
}

// The size of one component of a non-text file; a file whose component
// type was rejected moves nothing.
std::int32_t component_size(const structure_record* file) {
  // Zero also covers a file without type, so callers can push the result without testing for null
  // themselves.
  return file != nullptr && file->component_type != nullptr ? file->component_type->byte_size : 0;
}

// A default file is addressed through its level whatever the routine level.
void emit_default_file_address(compiler& c, body_context& b, const identifier_entry* file) {
  // The first operand is the number of levels between the current routine and the file's: from a
  // routine at level 3, a file at level 1 gives lda 2.
  emit_two_operands(c, b.emitter, opcode::lda, c.routine_level - file->variable_level,
                    file->variable_address);
}

// ------------------------------------------------------- read and write

// What one read or write statement knows of its file.
struct transfer {
  bool line = false;                      // readln or writeln
  // False only after begin_after_file_argument has seen a typed file that is not text. The binary
  // paths rely on this when they use file_type without a null test.
  bool text = true;                       // the default files are text
  // The default file's address cannot be pushed before the first argument, because only that
  // argument's type tells whether it is a file or an item. The flag puts the push off until the
  // first item.
  bool default_pending = true;            // no file address pushed yet
  structure_record* file_type = nullptr;  // of an explicit file argument
};

// The file argument that began the list: its address goes below every
// item. Returns whether items follow, with the first item's first symbol current.
bool begin_after_file_argument(compiler& c, body_context& b, const call_activation& call, transfer& t) {
  // The caller has found a typed file in current_attribute and nothing has been compiled since, so
  // file_type is not null from here on.
  t.file_type = c.current_attribute.type;
  t.text = t.file_type == c.text_type;
  if (t.line && !t.text) note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  emit_address_load(c, b.emitter);
  // The explicit file's address is now on the stack, so no item may push a default one as well.
  t.default_pending = false;
  if (c.current_symbol == right_parenthesis) {
    // readln(f) and writeln(f) are complete with the file alone; end_transfer writes their line
    // end.
    if (!t.line)
      note_error(c,
                 error_code::error_in_type_of_standard_procedure_parameter);  // read or write with nothing to transfer
    return false;
  }
  if (c.current_symbol != comma) {
    note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
    // Recovery stops at a comma if there is one, so the remaining items are still compiled and
    // checked. At any other symbol the list ends here and end_transfer looks for the right
    // parenthesis.
    skip_to_followers(c, call.followers + right_parenthesis + comma);
    if (c.current_symbol != comma) return false;
  }
  read_next_symbol(c);
  return true;
}

// Closes a parameter list. The file's address has stayed on the stack below the items through the
// whole statement, so the line-end routine must come before the dmp that removes its 4 bytes.
void end_transfer(compiler& c, body_context& b, const transfer& t, standard_routine line_end) {
  if (c.current_symbol == right_parenthesis)
    read_next_symbol(c);
  else
    note_error(c, error_code::right_parenthesis_expected);
  if (t.line) emit_routine(c, b, line_end);
  emit_one_operand(c, b.emitter, opcode::dmp, 4);
}

// Without a parameter list only readln and writeln have work to do.
void transfer_without_list(compiler& c, body_context& b, const transfer& t, const identifier_entry* file,
                           standard_routine line_end) {
  // A bare read or write is noted, yet its address is still pushed and dropped again, which keeps
  // the stack balanced.
  if (!t.line) note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  emit_default_file_address(c, b, file);
  if (t.line) emit_routine(c, b, line_end);
  emit_one_operand(c, b.emitter, opcode::dmp, 4);
}

// One item of read: its address is current.
void read_item(compiler& c, body_context& b, transfer& t) {
  // With a default file the first item's address is already on the stack when the file's address
  // is pushed, so a swp puts the file below it. Both are addresses, hence 4 bytes. Later items
  // find the file already in place.
  emit_address_load(c, b.emitter);
  if (t.default_pending) {
    emit_default_file_address(c, b, c.input_entry);
    emit_one_operand(c, b.emitter, opcode::swp, 4);
    t.default_pending = false;
  }
  const structure_record* type = c.current_attribute.type;
  if (t.text) {
    // An item without type gets neither a routine nor a further error.
    if (type == nullptr) return;
    // Reals have to pass this form test too, since rdr is chosen further down the same chain.
    // Arrays, records and other structures stop here.
    if (!is_ordinal_form(type))
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
    else if (types_compatible(c, c.integer_type, type))
      emit_routine(c, b, standard_routine::rdi);
    else if (types_compatible(c, c.real_type, type))
      emit_routine(c, b, standard_routine::rdr);
    else if (types_compatible(c, c.char_type, type))
      emit_routine(c, b, standard_routine::rdc);
    else
      note_error(c, error_code::feature_not_implemented);
    return;
  }
  // The receiving type is the first argument of types_compatible: here the variable, in
  // write_binary_item the file's component type. Swapping the two would turn the check around.
  if (!types_compatible(c, type, t.file_type->component_type)) note_error(c, error_code::type_conflict_of_operands);
  // rbf moves a block, so it gets the component size above the two addresses; the text routines
  // need no size.
  emit_integer(c, b, component_size(t.file_type));
  emit_routine(c, b, standard_routine::rbf);
}

// The field widths of an item written to a text file, and its routine.
void write_text_item(compiler& c, body_context& b, const call_activation& call,
                     const structure_record* item) {
  // The item's type arrives as a parameter because compiling a width overwrites current_attribute.
  // The item itself is already on the stack, so the widths land above it in the order written.
  bool width_given = false;
  bool second_width_given = false;
  if (c.current_symbol == colon) {
    read_next_symbol(c);
    // A colon is among the followers here because a second width may come next; the second width's
    // followers leave it out.
    compile_expression(c, b, call.followers + right_parenthesis + comma + colon);
    if (c.current_attribute.type != nullptr && c.current_attribute.type != c.integer_type)
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
    emit_load(c, b.emitter);
    width_given = true;
    if (c.current_symbol == colon) {
      read_next_symbol(c);
      compile_expression(c, b, call.followers + right_parenthesis + comma);
      if (c.current_attribute.type != nullptr && c.current_attribute.type != c.integer_type)
        note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
      // The second width is noted for a typed item other than a real, but it is compiled and
      // loaded all the same.
      if (item != nullptr && item != c.real_type) note_error(c, error_code::f_format_for_real_only);
      emit_load(c, b.emitter);
      second_width_given = true;
    }
  }
  // The routine expects a width above the item whether or not the program gave one. For an integer
  // i, write(i) pushes 11 before wri, while write(i:6) has already pushed 6 and adds nothing.
  auto routine_with_default = [&](std::int32_t default_width, standard_routine r) {
    if (!width_given) emit_integer(c, b, default_width);
    emit_routine(c, b, r);
  };
  // This test comes after the widths so that their symbols are read even when the item has no
  // type.
  if (item == nullptr) return;
  if (item == c.integer_type) {
    routine_with_default(11, standard_routine::wri);
  } else if (item == c.real_type) {
    // Two widths select another routine, not just another operand: r:8:2 leaves 8 and 2 for wrf,
    // r:8 leaves 8 for wrr, and r alone gets 22 for wrr.
    if (second_width_given)
      emit_routine(c, b, standard_routine::wrf);
    else
      routine_with_default(22, standard_routine::wrr);
  } else if (item == c.char_type) {
    routine_with_default(1, standard_routine::wrc);
  } else if (item == c.boolean_type) {
    routine_with_default(5, standard_routine::wrb);
  } else if (item->form == structure_form::scalar) {
    note_error(c, error_code::feature_not_implemented);  // enumerations have no text form
  } else if (is_string_type(c, item)) {
    // A string needs both a width and a length, in that order. With a byte size of 5, write(s)
    // pushes 5 and 5, and write(s:8) pushes 8 and 5.
    if (!width_given) emit_integer(c, b, item->byte_size);
    emit_integer(c, b, item->byte_size);  // the length
    emit_routine(c, b, standard_routine::wrs);
  } else {
    note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  }
}

void write_binary_item(compiler& c, body_context& b, const transfer& t, const structure_record* item) {
  if (!types_compatible(c, t.file_type->component_type, item)) note_error(c, error_code::type_conflict_of_operands);
  // Without a type there is no way to choose a routine, so none is called.
  if (item == nullptr) return;
  // Simple values were loaded by write_item, and each type's routine implies the size, so no size
  // is pushed. Whatever falls through to wbf is on the stack as an address and needs one.
  if (item == c.integer_type)
    emit_routine(c, b, standard_routine::wbi);
  else if (item == c.real_type)
    emit_routine(c, b, standard_routine::wbr);
  else if (item == c.char_type)
    emit_routine(c, b, standard_routine::wbc);
  else if (item == c.boolean_type)
    emit_routine(c, b, standard_routine::wbb);
  else if (is_ordinal_type(c, item))  // an enumeration
    emit_routine(c, b, standard_routine::wbi);
  else {
    // The count is the size of the file's component, not of the item, so that the file advances by
    // whole components.
    emit_integer(c, b, component_size(t.file_type));
    emit_routine(c, b, standard_routine::wbf);
  }
}

// One item of write: it is current, not yet loaded.
void write_item(compiler& c, body_context& b, const call_activation& call, transfer& t) {
  // Kept before anything is loaded, because the choice of load, the swap and the routine all
  // depend on the item's own type.
  structure_record* item = c.current_attribute.type;
  bool loaded = false;
  if (item != nullptr) {
    // Simple values go on the stack themselves; strings and other structures go as addresses.
    // write_text_item and write_binary_item choose their routines on this basis.
    if (is_ordinal_form(item)) {
      emit_load(c, b.emitter);
      loaded = true;
    } else {
      emit_address_load(c, b.emitter);
    }
  }
  if (t.default_pending) {
    // The swap must span exactly what the item occupies. A loaded value of 8 bytes gives swp 8, a
    // loaded value of 1 byte still counts as 4, and an address is 4 however large the structure
    // behind it.
    emit_default_file_address(c, b, c.output_entry);
    // The file's address goes below the item, whatever the item's size.
    if (item != nullptr)
      emit_one_operand(c, b.emitter, opcode::swp, loaded && item->byte_size > 3 ? item->byte_size : 4);
    t.default_pending = false;
  }
  if (t.text)
    write_text_item(c, b, call, item);
  else
    write_binary_item(c, b, t, item);
}

}  // namespace

// get, put, reset and rewrite on a file variable.
void compile_file_procedure(compiler& c, body_context& b, const call_activation& call) {
  compile_variable_reference(c, b, call.followers + right_parenthesis);
  emit_address_load(c, b.emitter);
  const structure_record* type = c.current_attribute.type;
  // False for a missing type as well, but only a type that is present and wrong is reported below.
  const bool is_file = type != nullptr && type->form == structure_form::file;
  if (type != nullptr && !is_file) note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  // Text is recognised by identity with the standard structure. Any other file structure, even one
  // with char components, takes the binary routines.
  const bool text = type == c.text_type;
  if (is_key(call, standard_procedure_key::get) || is_key(call, standard_procedure_key::put)) {
    const bool get = is_key(call, standard_procedure_key::get);
    if (text) {
      emit_routine(c, b, get ? standard_routine::get : standard_routine::put);
      return;
    }
    // Only a file has a component size; anything else gets the call alone.
    if (is_file) emit_integer(c, b, component_size(type));
    emit_routine(c, b, get ? standard_routine::gbf : standard_routine::pbf);
  } else if (is_key(call, standard_procedure_key::reset)) {
    emit_routine(c, b, text ? standard_routine::rsf : standard_routine::rsb);
  } else {
    // Reached for any key other than get, put and reset, so a further file procedure sent here
    // would be compiled as rewrite unless it gets a branch of its own.
    emit_routine(c, b, text ? standard_routine::rwf : standard_routine::rwb);
  }
}

void compile_page(compiler& c, body_context& b, const call_activation& call) {
  if (c.current_symbol == left_parenthesis) {
    read_next_symbol(c);
    compile_variable_reference(c, b, call.followers + right_parenthesis);
    emit_address_load(c, b.emitter);
    if (c.current_attribute.type != nullptr && c.current_attribute.type != c.text_type)
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
    if (c.current_symbol == right_parenthesis)
      read_next_symbol(c);
    else
      note_error(c, error_code::right_parenthesis_expected);
  } else {
    if (!c.output_in_heading) note_error(c, error_code::missing_file_output_in_program_heading);
    emit_default_file_address(c, b, c.output_entry);
  }
  // No dmp follows, unlike in read and write: the file's address is an operand of this one call
  // and is not kept for later items.
  emit_routine(c, b, standard_routine::pag);
}

void compile_read(compiler& c, body_context& b, const call_activation& call) {
  transfer t;
  t.line = is_key(call, standard_procedure_key::readln);
  if (c.current_symbol != left_parenthesis) {
    if (!c.input_in_heading) note_error(c, error_code::missing_file_input_in_program_heading);
    transfer_without_list(c, b, t, c.input_entry, standard_routine::rln);
    return;
  }
  const symbol_set item_followers = call.followers + right_parenthesis + comma;
  read_next_symbol(c);
  // The first argument is compiled before it is known to be a file or an item. If it is a file,
  // its address goes down first and the next argument becomes the first item.
  compile_variable_reference(c, b, item_followers);
  const structure_record* first = c.current_attribute.type;
  bool items = true;
  if (first != nullptr && first->form == structure_form::file) {
    items = begin_after_file_argument(c, b, call, t);
    if (items) compile_variable_reference(c, b, item_followers);
  } else if (first != nullptr && !c.input_in_heading) {
    // Only a typed first item is reported, so an argument that already failed does not also bring
    // up the heading error.
    note_error(c, error_code::missing_file_input_in_program_heading);
  }
  // At the top of each round one item has been compiled and is current but not yet on the stack.
  // The loop is skipped when the file argument stood alone.
  while (items) {
    read_item(c, b, t);
    items = c.current_symbol == comma;
    if (items) {
      read_next_symbol(c);
      compile_variable_reference(c, b, item_followers);
    }
  }
  end_transfer(c, b, t, standard_routine::rln);
}

void compile_write(compiler& c, body_context& b, const call_activation& call) {
  transfer t;
  t.line = is_key(call, standard_procedure_key::writeln);
  if (c.current_symbol != left_parenthesis) {
    if (!c.output_in_heading) note_error(c, error_code::missing_file_output_in_program_heading);
    transfer_without_list(c, b, t, c.output_entry, standard_routine::wln);
    return;
  }
  // The colon is a follower here, unlike in compile_read, because an item may be followed by its
  // field width.
  const symbol_set item_followers = call.followers + right_parenthesis + comma + colon;
  read_next_symbol(c);
  // Items of write are expressions, but a file argument comes through the same call and is told
  // apart by its type afterwards.
  compile_expression(c, b, item_followers);
  const structure_record* first = c.current_attribute.type;
  bool items = true;
  if (first != nullptr && first->form == structure_form::file) {
    items = begin_after_file_argument(c, b, call, t);
    if (items) compile_expression(c, b, item_followers);
  } else if (first != nullptr && !c.output_in_heading) {
    note_error(c, error_code::missing_file_output_in_program_heading);
  }
  while (items) {
    write_item(c, b, call, t);
    items = c.current_symbol == comma;
    if (items) {
      read_next_symbol(c);
      compile_expression(c, b, item_followers);
    }
  }
  end_transfer(c, b, t, standard_routine::wln);
}

// ------------------------------------------------------ pack and unpack

namespace {

// What pack and unpack know of the unpacked array.
struct unpacked_array {
  structure_record* index_type = nullptr;
  structure_record* element_type = nullptr;
  // The defaults for size and lowest index stand when the argument is no array, so that
  // compile_first_index can still write its complete sequence.
  std::int32_t element_size = 1;
  std::int32_t lowest_index = 1;
};

// Elements lie at intervals of their size raised to their alignment, and
// are counted from the index type's first value, as indexing finds and
// counts them (an index type that is no subrange starts at 0).
unpacked_array describe_unpacked(compiler& c, const structure_record* array) {
  unpacked_array u;
  u.index_type = array->index_type;
  u.element_type = array->element_type;
  // The stride is not always the byte size: an element of 5 bytes with an alignment of 4 lies
  // every 8 bytes.
  if (u.element_type != nullptr) u.element_size = aligned_size(c, u.element_type);
  if (u.index_type != nullptr) u.lowest_index = bounds_of(c, u.index_type).low;
  return u;
}

bool is_array(const structure_record* type) { return type != nullptr && type->form == structure_form::array; }

void require_comma(compiler& c) {
  if (c.current_symbol == comma)
    read_next_symbol(c);
  else
    note_error(c, error_code::comma_expected);
}

// The index i of a's first element moved, turned into a byte offset.
// Returns the index expression's type.
structure_record* compile_first_index(compiler& c, body_context& b, symbol_set followers,
                                      const unpacked_array& u) {
  // Writes code for (i - lowest index) * element size. For an array indexed 3..10 with elements 4
  // bytes apart, i = 5 gives (5 - 3) * 4 = 8, the distance of a[5] from the array's start.
  compile_expression(c, b, followers);
  emit_load(c, b.emitter);
  // Kept for the check and for the caller; compile_unpack leaves out its final instruction when
  // this type is missing.
  structure_record* index = c.current_attribute.type;
  if (index != nullptr &&
      (index->form != structure_form::scalar || !types_compatible(c, u.index_type, index)))
    note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  emit_integer(c, b, u.lowest_index);
  emit_no_operand(c, b.emitter, opcode::sbi);
  emit_integer(c, b, u.element_size);
  emit_no_operand(c, b.emitter, opcode::mpi);
  return index;
}

// An array argument; its address is pushed.
structure_record* compile_array_argument(compiler& c, body_context& b, symbol_set followers) {
  compile_variable_reference(c, b, followers);
  emit_address_load(c, b.emitter);
  return c.current_attribute.type;
}

}  // namespace

// pack(a, i, z): a the unpacked array, i its first index used, z the packed one.
void compile_pack(compiler& c, body_context& b, const call_activation& call) {
  // The arguments are compiled in source order, so pck finds a's address, the byte offset and z's
  // address, with z on top.
  const symbol_set followers = call.followers + right_parenthesis;
  unpacked_array u;
  structure_record* a = compile_array_argument(c, b, followers + comma);
  if (a != nullptr) {
    if (is_array(a))
      u = describe_unpacked(c, a);
    else
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  }
  require_comma(c);
  compile_first_index(c, b, followers + comma, u);
  require_comma(c);
  structure_record* z = compile_array_argument(c, b, followers);
  // z can be checked only now, since its elements must be compatible with those of a, which u
  // holds.
  if (z != nullptr && (!is_array(z) || !types_compatible(c, z->element_type, u.element_type)))
    note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  // The packed array's size is the first operand and the unpacked one's the second, the same order
  // as for upk although the arguments are written the other way round.
  if (z != nullptr && a != nullptr) emit_two_operands(c, b.emitter, opcode::pck, z->byte_size, a->byte_size);
}

// unpack(z, a, i): z the packed array, a the unpacked one, i a's first index used.
void compile_unpack(compiler& c, body_context& b, const call_activation& call) {
  const symbol_set followers = call.followers + right_parenthesis;
  // Stays null when z is no array; the element check against a then works with a missing type.
  structure_record* packed_element = nullptr;
  structure_record* z = compile_array_argument(c, b, followers + comma);
  if (z != nullptr) {
    if (is_array(z))
      packed_element = z->element_type;
    else
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
  }
  require_comma(c);
  unpacked_array u;
  structure_record* a = compile_array_argument(c, b, followers + comma);
  if (a != nullptr) {
    if (is_array(a)) {
      if (!types_compatible(c, a->element_type, packed_element))
        note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
      u = describe_unpacked(c, a);
    } else {
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
    }
  }
  require_comma(c);
  // The index comes last here, so upk finds z's address, a's address and the offset on top, a
  // different order from pck.
  structure_record* index = compile_first_index(c, b, followers, u);
  if (index != nullptr && z != nullptr && a != nullptr)
    emit_two_operands(c, b.emitter, opcode::upk, z->byte_size, a->byte_size);
}

// ----------------------------------------------------- new and dispose

void compile_new_dispose(compiler& c, body_context& b, const call_activation& call) {
  const symbol_set followers = call.followers + right_parenthesis + comma;
  compile_variable_reference(c, b, followers);
  emit_address_load(c, b.emitter);
  // Remains 0 when the argument is no pointer or its target type is unknown.
  std::int32_t size = 0;
  const structure_record* variants = nullptr;  // the variant part the next selector picks from
  if (const structure_record* pointer = c.current_attribute.type) {
    if (pointer->form == structure_form::pointer) {
      if (const structure_record* target = pointer->target_type) {
        size = target->byte_size;
        // For a target without variants this stays null, and any selector that follows is
        // reported.
        if (target->form == structure_form::record) variants = target->variant_part;
      }
    } else {
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
    }
  }
  while (c.current_symbol == comma) {
    read_next_symbol(c);
    // Selectors have to be constants because the size is settled during compilation. A selector
    // that is reported leaves size and variants unchanged, so the next one is tried against the
    // same variant part.
    const constant_result selector = parse_constant(c, followers);
    if (variants == nullptr) {
      note_error(c, error_code::missing_corresponding_variant_declaration);
    } else if (variants->form != structure_form::tagfld) {
      note_error(c, error_code::parameter_size_must_be_constant);
    } else if (variants->tag_field == nullptr) {
      // The record's declaration failed; nothing to select by.
    } else if (is_string_type(c, selector.type) || selector.type == c.real_type) {
      note_error(c, error_code::real_or_string_tagfields_not_allowed);
    } else if (!types_compatible(c, variants->tag_field->type, selector.type)) {
      note_error(c, error_code::error_in_type_of_standard_procedure_parameter);
    } else {
      // Sizes replace each other instead of being added, because each counts from the record's
      // start. If the record has 20 bytes, the variant for 1 has 12 and the part before the
      // variants 8, then new(p) asks for 20, new(p, 1) for 12 and new(p, 7), with no variant for
      // 7, for 8.
      const structure_record* v = variants->first_variant;
      while (v != nullptr && v->selector_value.value != selector.value.value) v = v->next_variant;
      if (v != nullptr) {
        size = v->byte_size;
        // The next selector picks among the variants inside the chosen one; if it has none, a
        // further selector is an error.
        variants = v->nested_variant_part;
      } else {
        // No variant has the value: only the part before the variants.
        size = variants->byte_size;
        variants = nullptr;
      }
    }
  }
  // The size goes above the pointer variable's address. dispose works it out from its own
  // selectors just as new does, so both get the same size for the same selectors.
  emit_integer(c, b, size);
  emit_routine(
      c, b, is_key(call, standard_procedure_key::dispose) ? standard_routine::dsp : standard_routine::new_);
}

}  // namespace w3pc
