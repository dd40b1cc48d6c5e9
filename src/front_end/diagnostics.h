// The errors the compiler notes: their numbers, names and texts, the noting
// of an error at the current column and the end-of-run list of those seen.
#pragma once

#include <cstdint>
#include <string_view>

#include "front_end/compiler.h"

namespace w3pc {

// Every error the compiler notes: its number, which the listing and the
// report show, a name for the code, and its text, printed as it stands.
#define W3PC_ERRORS(X) \
  X(1, error_in_simple_type, "Error in simple type") \
  X(2, identifier_expected, "Identifier expected") \
  X(3, program_expected, "'program' expected") \
  X(4, right_parenthesis_expected, "')' expected") \
  X(5, colon_expected, "':' expected") \
  X(6, illegal_symbol, "Illegal symbol") \
  X(7, error_in_parameter_list, "Error in parameter list") \
  X(8, of_expected, "'of' expected") \
  X(9, left_parenthesis_expected, "'(' expected") \
  X(10, error_in_type, "Error in type") \
  X(11, left_bracket_expected, "'[' expected") \
  X(12, right_bracket_expected, "']' expected") \
  X(13, end_expected, "'end' expected") \
  X(14, semicolon_expected, "';' expected") \
  X(15, integer_expected, "Integer expected") \
  X(16, equal_sign_expected, "'=' expected") \
  X(17, begin_expected, "'begin' expected") \
  X(18, error_in_declaration_part, "Error in declaration part") \
  X(19, error_in_field_list, "Error in field-list") \
  X(20, comma_expected, "',' expected") \
  X(21, period_expected, "'.' expected") \
  X(50, error_in_constant, "Error in constant") \
  X(51, becomes_expected, "':=' expected") \
  X(52, then_expected, "'then' expected") \
  X(53, until_expected, "'until' expected") \
  X(54, do_expected, "'do' expected") \
  X(55, to_or_downto_expected, "'to'/'downto' expected") \
  X(56, if_expected, "'if' expected") \
  X(57, file_expected, "'file' expected") \
  X(58, error_in_factor, "Error in factor") \
  X(59, error_in_variable, "Error in variable") \
  X(101, identifier_declared_twice, "Identifier declared twice") \
  X(102, low_bound_exceeds_high_bound, "Low bound exceeds highbound") \
  X(103, identifier_is_not_of_appropriate_class, "Identifier is not of appropriate class") \
  X(104, identifier_not_declared, "Identifier not declared") \
  X(105, sign_not_allowed, "Sign not allowed") \
  X(106, number_expected, "Number expected") \
  X(107, incompatible_subrange_types, "Incompatible subrange types") \
  X(109, type_must_not_be_real, "Type must not be real") \
  X(110, tagfield_type_must_be_scalar_or_subrange, "Tagfield type must be scalar or subrange") \
  X(111, incompatible_with_tagfield_type, "Incompatible with tagfield type") \
  X(112, index_type_must_not_be_real, "Index type must not be real") \
  X(113, index_type_must_be_scalar_or_subrange, "Index type must be scalar or subrange") \
  X(114, base_type_must_not_be_real, "Base type must not be real") \
  X(115, base_type_must_be_scalar_or_subrange, "Base type must be scalar or subrange") \
  X(116, error_in_type_of_standard_procedure_parameter, "Error in type of standard procedure parameter") \
  X(117, unsatisfied_forward_reference, "Unsatisfied forward reference") \
  X(118, forward_reference_type_identifier_in_variable_declaration, "Forward reference type identifier in variable declaration") \
  X(119, forward_declared_repetition_of_parameter_list_not_allowed, "Forward declared; repetition of parameter list not allowed") \
  X(120, function_result_type_must_be_scalar_subrange_or_pointer, "Function result type must be scalar, subrange or point") \
  X(121, file_value_parameter_not_allowed, "File value parameter not allowed") \
  X(122, forward_declared_function_repetition_of_result_type_not_allowed, "Forward declared function; repetition of result type not allowed") \
  X(123, missing_result_type_in_function_declaration, "Missing result type in function declaration") \
  X(124, f_format_for_real_only, "F-format for real only") \
  X(125, error_in_type_of_standard_function_parameter, "Error in type of standard function parameter") \
  X(126, number_of_parameters_does_not_agree_with_declaration, "Number of parameters does not agree with declaration") \
  X(127, illegal_parameter_substitution, "Illegal parameter substitution") \
  X(128, result_type_of_parameter_function_does_not_agree_with_declaration, "Result type of parameter function does not agree with declaration") \
  X(129, type_conflict_of_operands, "Type conflict of operands") \
  X(130, expression_is_not_of_set_type, "Expression is not of set type") \
  X(131, tests_on_equality_allowed_only, "Tests on equality allowed only") \
  X(132, strict_inclusion_not_allowed, "Strict inclusion not allowed") \
  X(133, file_comparison_not_allowed, "File comparison not allowed") \
  X(134, illegal_type_of_operands, "Illegal type of operand(s)") \
  X(135, type_of_operand_must_be_boolean, "Type of operand must be Boolean") \
  X(136, set_element_type_must_be_scalar_or_subrange, "Set element type must be scalar nr subrange") \
  X(137, set_element_types_not_compatible, "Set element types not compatible") \
  X(138, type_of_variable_is_not_array, "Type of variable is not array") \
  X(139, index_type_is_not_compatible_with_declaration, "Index type is not compatible with declaration") \
  X(140, type_of_variable_is_not_record, "Type of variable is not record") \
  X(141, type_of_variable_must_be_file_or_pointer, "Type of variable must be file or pointer") \
  X(142, illegal_actual_parameter_substitution, "Illegal parameter substitution") \
  X(143, illegal_type_of_loop_control_variable, "Illegal type of loop control variable") \
  X(144, illegal_type_of_expression, "Illegal type of expression") \
  X(145, type_conflict, "Type conflict") \
  X(146, assignment_of_files_not_allowed, "Assignment of files not allowed") \
  X(147, label_type_incompatible_with_selecting_expression, "Label type incompatible with selecting expression") \
  X(148, subrange_bounds_must_be_scalar, "Subrange bounds must be scalar") \
  X(149, index_type_must_not_be_integer, "Index type must not be integer") \
  X(150, assignment_to_standard_function_is_not_allowed, "Assignment to standard function is not allowed") \
  X(151, assignment_to_formal_function_is_not_allowed, "Assignment to formal function is not allowed") \
  X(152, no_such_field_in_this_record, "No such field in this record") \
  X(153, type_error_in_read, "Type error in read") \
  X(154, actual_parameter_must_be_a_variable, "Actual parameter must be a variable") \
  X(155, control_variable_must_not_be_declared_on_intermediate, "Control variable must ~ot be declared on intermediate") \
  X(156, multidefined_case_label, "Multidefined case label") \
  X(157, too_many_cases_in_case_statement, "Too many cases in case statement") \
  X(158, missing_corresponding_variant_declaration, "Missing corresponding variant declaration") \
  X(159, real_or_string_tagfields_not_allowed, "Real or string tagfields not allowed") \
  X(160, previous_declaration_was_not_forward, "Previous declaration was not forward") \
  X(161, again_forward_declared, "Again forward declared") \
  X(162, parameter_size_must_be_constant, "Parameter size must be constant") \
  X(163, missing_variant_in_declaration, "Missing variant in declaration") \
  X(164, substitution_of_standard_routine_not_allowed, "Substitution of standard proc/func not allowed") \
  X(165, multidefined_label, "Multidefined label") \
  X(166, multideclared_label, "Multideclared label") \
  X(167, undeclared_label, "Undeclared label") \
  X(168, undefined_label, "Undefined label") \
  X(169, error_in_base_set, "Error in base set") \
  X(170, value_parameter_expected, "Value parameter expected") \
  X(171, standard_file_was_redeclared, "Standard file was redeclared") \
  X(172, undeclared_external_file, "Undeclared external file") \
  X(173, fortran_procedure_or_function_expected, "Fortran procedure or function expected") \
  X(174, pascal_procedure_or_function_expected, "Pascal procedure or function expected") \
  X(175, missing_file_input_in_program_heading, "Missing file \"input\" in program heading") \
  X(176, missing_file_output_in_program_heading, "Missing file \"output\" in program heading") \
  X(177, assignment_to_function_identifier_not_allowed_here, "Assiqnment to function identifier not allowed here") \
  X(178, multidefined_record_variant, "Multidefined record variant") \
  X(179, x_option_of_actual_routine_does_not_match_formal_declaration, "X-opt of actual proc/funcdoes not match formal declaration") \
  X(180, control_variable_must_not_be_formal, "Control variable must not be formal") \
  X(181, constant_part_of_address_out_of_range, "Constant part of address out of ranqe") \
  X(182, identifier_too_long, "identifier too long") \
  X(183, for_index_variable_must_be_local_to_this_block, "For index variable must be local to this block") \
  X(184, interprocedure_goto_does_not_reference_outer_block_of_destination, "Interprocedure goto does not reference outter block of destination") \
  X(185, goto_references_deeper_nested_statement, "Goto references deeper nested statement") \
  X(186, label_referenced_by_goto_at_lesser_statement_level, "Label referenced by goto at lesser statement level") \
  X(187, goto_references_label_in_different_nested_statement, "Goto references label in different nested statement") \
  X(188, label_referenced_by_goto_in_different_nested_statement, "Label referenced by goto in different nested statement") \
  X(189, parameter_lists_of_formal_and_actual_parameters_not_congruous, "Parameter lists of formal and actual parameters not congruous") \
  X(190, file_component_may_not_contain_other_files, "File component may not contain other files") \
  X(191, cannot_assign_from_file_or_component_containing_files, "Cannot assign from file or component containing files") \
  X(192, assignment_to_function_that_is_not_active, "Assignment to function that is not active") \
  X(201, error_in_real_constant_digit_expected, "Error in real constant: digit expected") \
  X(202, string_constant_must_not_exceed_source_line, "String constant must not exceed source line") \
  X(203, integer_constant_exceeds_range, "Integer constant exceeds range") \
  X(204, eight_or_nine_in_octal_number, "8 or 9 in octal number") \
  X(205, zero_string_not_allowed, "Zero strinq not allowed") \
  X(206, integer_part_of_real_constant_exceeds_range, "Integer part of real constant exceeds ranqe") \
  X(250, too_many_nested_scopes_of_identifiers, "Too many nestedscopes of identifiers") \
  X(251, too_many_nested_procedures_and_or_functions, "Too many nested procedures and/or functions") \
  X(252, too_many_forward_references_of_procedure_entries, "Too many forward references of procedure entries") \
  X(253, procedure_too_long, "Procedure too long") \
  X(254, too_many_long_constants_in_this_procedure, "Too many long constants in this procedure") \
  X(255, too_many_errors_on_this_source_line, "Too many errors on this source line") \
  X(256, too_many_external_references, "Too many external references") \
  X(257, too_many_externals, "Too many externals") \
  X(258, too_many_local_files, "Too many local files") \
  X(259, expression_too_complicated, "Expression too complicated") \
  X(260, too_many_exit_labels, "Too many exit labels") \
  X(300, division_by_zero, "Division by zero") \
  X(301, no_case_provided_for_this_value, "No case provided for this value") \
  X(302, index_expression_out_of_bounds, "Index expression out of bounds") \
  X(303, value_to_be_assigned_is_out_of_bounds, "Value to be assigned is out of bounds") \
  X(304, element_expression_out_of_range, "Element expression out of range") \
  X(398, implementation_restriction, "Implementation restriction") \
  X(399, feature_not_implemented, "Feature not implemented") \
  X(400, compiler_internal_error, "Compiler internal error") \
  X(500, compiler_internal_error_in_type_letter, "Compiler internal error")

// Gives each error one definition from which its name, number and text all follow. The list macro
// is expanded here into the enumerators, and once more in the source file into the table of texts,
// so a name and its text cannot drift apart. Parsing code passes a name to note_error, which
// converts it to its number, stores that with the column and adds one to the total. The report
// later turns the stored numbers back into text. The fixed 32-bit underlying type matches the
// integers in which the numbers are kept.
enum class error_code : std::int32_t {
// Takes the name and number of each entry and ignores the text: the entry for 14 becomes
// semicolon_expected = 14. A name used twice fails to compile here, whereas a number used twice
// would be accepted by the enumeration and is caught only by the assertion on the table of texts.
// The macro is undefined straight after its use, so it does not reach the files that include this
// header.
#define W3PC_ERROR_NAME(number, name, text) name = number,
  W3PC_ERRORS(W3PC_ERROR_NAME)
#undef W3PC_ERROR_NAME
};

// Records the error at the current column of the current source line: its
// mark under the line, its number in the report, one more in the total.
void note_error(compiler& c, error_code e);

// One more in the error total, without a mark. The total of an absurd
// program wraps rather than overflows: a name declared again and again in
// one scope counts one error for every earlier declaration of it.
inline void count_error(compiler& c) {
  // The addition is done unsigned because signed overflow is undefined in C++, while unsigned
  // arithmetic is modular. From 2147483647 the sum is 2147483648, which converts back to
  // -2147483648, so a total read after that many errors may be negative or even 0. It must not be
  // the only sign of whether errors occurred in such a program.
  c.total_errors = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.total_errors) + 1u);
}

// The text of an error number; empty for a number without one.
std::string_view error_text(std::int32_t number);

// Writes the text of an error number to the standard output, no line end.
void write_error_text(compiler& c, std::int32_t number);

// The end-of-run report: the error total, then each number noted in the run,
// once and in ascending order, with its text.
void write_error_summary(compiler& c);

}  // namespace w3pc
