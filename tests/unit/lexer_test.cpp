/*
 * Runs short source texts through the lexer and compares what each call of read_next_symbol leaves
 * in the shared context c: the symbol, its operator, a constant's value or record, the identifier
 * buffer and the errors noted. A call overwrites the symbol state of the one before, so a test
 * checks a symbol before reading the next, or lets symbols() gather the kinds alone. Errors pile
 * up while a line is being read, so they can be asked for after several calls. Columns count from
 * 1 and name the character current when the error was noted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end/lexer.h"
#include "front_end/text_chain.h"
#include "test_support.h"

namespace {

using w3pc::operator_kind;
using w3pc::symbol_kind;
using enum symbol_kind;

struct scanned {
  symbol_kind symbol;
  operator_kind op = operator_kind::none;
  std::int32_t value = 0;  // integer value or character code; unchecked for others
};

// Reads every symbol of the text up to the end of the input.
struct scanner : w3pc::testing::reader {
  using reader::reader;
  // The stop test follows the push, so the symbol that reaches the end of the input is still
  // collected. The texts passed here end with a symbol, and so get no extra entry for the end:
  // "a.b" yields just three kinds.
  std::vector<symbol_kind> symbols() {
    std::vector<symbol_kind> all;
    // The bound turns a lexer that stops advancing into a failed comparison instead of an endless
    // loop; a text of more than 1000 symbols would be cut short.
    for (int guard = 0; guard < 1000; ++guard) {
      w3pc::read_next_symbol(c);
      all.push_back(c.current_symbol);
      if (c.source.at_end() && c.at_line_end) break;  // the last line's marks are still pending
    }
    return all;
  }
  // Gives the numbers in the order noted, up to line_error_count; entries of line_errors beyond
  // that count mean nothing.
  std::vector<std::int32_t> errors() {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < c.line_error_count; ++i) numbers.push_back(c.line_errors[static_cast<std::size_t>(i)].number);
    return numbers;
  }
  // Returns the whole buffer with its trailing blanks, so expected names go through padded(). That
  // way, letters left over from a longer earlier name fail the comparison too.
  std::string identifier() { return std::string(c.identifier_buffer.data(), c.identifier_buffer.size()); }
};

std::string padded(std::string s) {
  s.resize(w3pc::long_text_width, ' ');
  return s;
}

TEST(lexer, reserved_words_are_found_in_any_letter_case) {
  for (const char* word : {"BEGIN", "Begin", "begin"}) {
    scanner s(word);
    w3pc::read_next_symbol(s.c);
    EXPECT_EQ(s.c.current_symbol, begin) << word;
    EXPECT_EQ(s.identifier(), padded(word)) << "the buffer keeps the word as written";
  }
}

TEST(lexer, every_reserved_word_and_operator_word) {
  struct row {
    const char* text;
    symbol_kind symbol;
    operator_kind op;
  };
  // Operator words share a symbol with other operators of their class, so only the operator tells
  // "div" from "mod". The row "procedures" shows that a word must match in full, not just begin
  // like a reserved one.
  const row rows[] = {
      {"if", if_, operator_kind::none},      {"in", relational_operator, operator_kind::in},
      {"or", adding_operator, operator_kind::or_}, {"div", multiplying_operator, operator_kind::div},
      {"mod", multiplying_operator, operator_kind::mod},
      {"AND", multiplying_operator, operator_kind::and_}, {"not", not_, operator_kind::none},
      {"nil", nil, operator_kind::none},     {"goto", goto_, operator_kind::none},
      {"downto", downto, operator_kind::none}, {"packed", packed, operator_kind::none},
      {"program", program, operator_kind::none}, {"function", function, operator_kind::none},
      {"procedure", procedure, operator_kind::none}, {"procedures", identifier, operator_kind::none},
      {"forward", identifier, operator_kind::none}, {"x1", identifier, operator_kind::none},
  };
  for (const row& r : rows) {
    scanner s(r.text);
    w3pc::read_next_symbol(s.c);
    EXPECT_EQ(s.c.current_symbol, r.symbol) << r.text;
    EXPECT_EQ(s.c.current_operator, r.op) << r.text;
  }
}

TEST(lexer, long_identifier_keeps_250_letters_and_a_shorter_one_leaves_no_trace) {
  // The ten letters beyond 250 must be consumed with the name, or the next call would return them
  // as a second identifier instead of "bc". The error appears once, not once per surplus letter.
  scanner s(std::string(260, 'a') + " bc");
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.current_symbol, identifier);
  EXPECT_EQ(s.errors(), std::vector<std::int32_t>{182});
  EXPECT_EQ(s.c.line_errors[0].column, 251) << "noted while the 251st character is current";
  EXPECT_EQ(s.identifier(), std::string(250, 'a'));
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.identifier(), padded("bc"));
  EXPECT_EQ(s.c.identifier_length, 2);
}

// Blanks, identifiers, digits and comments are read in runs up to the end
// of what the input has delivered (64 KiB at a time): each kind here spans
// such a boundary, and columns, texts, errors and the echo stay exact.
TEST(lexer, runs_of_characters_across_the_input_chunks) {
  const std::size_t chunk = 65536;
  const std::string word = "Abcdefghij0123456789";  // starts 10 before the first boundary
  // With indexes from 0, the word fills 65525 to 65544 and so straddles 65536. The comment's dots
  // run from 65547 to 131082, across 131072.
  std::string line = std::string(chunk - 11, ' ') + word + " {" + std::string(chunk, '.') + "} ";
  // The blanks bring the line to 3 * 65536 - 3 characters, so three digits lie before the third
  // boundary and four after it.
  line += std::string(3 * chunk - line.size() - 3, ' ') + "1234567";  // the comment spans the second
  // Leaves 99 places before the fourth boundary: of the 260 letters that follow, 99 come before it
  // and 161 after.
  line.append(4 * chunk - line.size() - 99, ' ');
  const std::size_t long_start = line.size() + 1;  // its column
  line += std::string(260, 'x') + ";";             // the 251st letter lies past the fourth
  scanner s(line + "\n");
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.current_symbol, identifier);
  EXPECT_EQ(s.identifier(), padded(word));
  EXPECT_EQ(s.c.identifier_length, 20);
  EXPECT_EQ(s.c.column, static_cast<std::int32_t>(chunk - 11 + word.size() + 1)) << "the blank after it is current";
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.current_symbol, integer_constant);
  EXPECT_EQ(s.c.constant_value.value, 1234567);
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.current_symbol, identifier);
  EXPECT_EQ(s.identifier(), std::string(250, 'x'));
  // All of this is one line, so a single error also proves that the blanks, the comment and the
  // number before the long name raised none.
  ASSERT_EQ(s.errors(), std::vector<std::int32_t>{182});
  EXPECT_EQ(s.c.line_errors[0].column, static_cast<std::int32_t>(long_start + 250));
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.current_symbol, semicolon);
  EXPECT_NE(s.out().find(line), std::string::npos) << "the listing echoes the line as it stands";
}

// The underscore is a symbol of its own with error 399, and reading starts afresh behind it, so
// the rest is the reserved word var and not part of a name.
TEST(lexer, underscore_ends_an_identifier) {
  scanner s("my_var");
  EXPECT_EQ(s.symbols(), (std::vector<symbol_kind>{identifier, other, var}));
  EXPECT_EQ(s.errors(), std::vector<std::int32_t>{399});
  EXPECT_EQ(s.c.line_errors[0].column, 3);
}

TEST(lexer, integer_literals_and_their_limit) {
  struct row {
    std::string text;
    std::int32_t value;
    std::vector<std::int32_t> errors;
  };
  // The value decides, not the number of digits: leading zeros are harmless, while 2147483648, one
  // past the largest 32-bit integer, gives error 203 and the value 0. The symbol stays an integer
  // constant even then.
  const row rows[] = {
      {"0", 0, {}},
      {"2147483647", 2147483647, {}},
      {"2147483648", 0, {203}},
      {std::string(20, '9'), 0, {203, 203}},
      {std::string(251, '1'), 0, {203}},
      {"00000000000000000000007", 7, {}},
  };
  for (const row& r : rows) {
    scanner s(r.text);
    w3pc::read_next_symbol(s.c);
    EXPECT_EQ(s.c.current_symbol, integer_constant) << r.text;
    EXPECT_EQ(s.c.constant_value.value, r.value) << r.text;
    EXPECT_EQ(s.errors(), r.errors) << r.text;
    // Each error is noted once the literal has been read, with the character after it current: the
    // ten digits of 2147483648 put the mark in column 11.
    for (std::int32_t i = 0; i < s.c.line_error_count; ++i)
      EXPECT_EQ(s.c.line_errors[static_cast<std::size_t>(i)].column, static_cast<std::int32_t>(r.text.size()) + 1);
  }
}

TEST(lexer, real_literals_keep_their_text_behind_a_sign_position) {
  struct row {
    std::string text;
    std::string stored;
    std::vector<std::int32_t> errors;
  };
  // The sign position takes one of the 250 places, so 249 characters is the longest literal that
  // fits: 247 digits and ".5". A literal with a digit missing after the period or exponent gets
  // error 201 but keeps its text as read.
  const row rows[] = {
      {"3.14", " 3.14", {}},
      {"1e10", " 1e10", {}},
      {"2.5E-3", " 2.5E-3", {}},
      {"1. ", " 1.", {201}},
      {"1.e5", " 1.e5", {201}},
      {"7e+", " 7e+", {201}},
      {std::string(247, '1') + ".5", std::string(" ").append(247, '1').append(".5"), {}},
      // 250 characters would lose the last one: replaced like a longer literal.
      {std::string(248, '1') + ".5", " 0.0", {203}},
      {std::string(300, '1') + ".5", " 0.0", {203}},
  };
  for (const row& r : rows) {
    scanner s(r.text);
    w3pc::read_next_symbol(s.c);
    // The assertions end the test at the first row without a record, because the checks below read
    // through the pointer.
    ASSERT_EQ(s.c.current_symbol, real_constant) << r.text;
    w3pc::constant_record* record = s.c.constant_value.constant;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, w3pc::constant_kind::real);
    EXPECT_EQ(s.c.constant_value.value, record->identity);
    EXPECT_EQ(w3pc::chain_prefix(record->digits, w3pc::long_text_width), padded(r.stored)) << r.text;
    EXPECT_EQ(s.errors(), r.errors) << r.text;
    EXPECT_EQ(s.c.display[0].constants, record) << "owned by the innermost scope";
    EXPECT_EQ(s.c.constant_balance, 1);
  }
}

// After an integer, the character behind the period decides: a second period makes a range and ")"
// makes the closing bracket ".)", and in both cases the number remains an integer. Taking the
// period as a decimal point at once would turn "1..2" into a faulty real.
TEST(lexer, range_and_bracket_look_ahead_after_a_period) {
  scanner a("x[1..2]");
  EXPECT_EQ(a.symbols(), (std::vector<symbol_kind>{identifier, left_bracket, integer_constant, range,
                                                   integer_constant, right_bracket}));
  scanner b("(.1.)");
  EXPECT_EQ(b.symbols(), (std::vector<symbol_kind>{left_bracket, integer_constant, right_bracket}));
  scanner c("1.) 1..5");
  EXPECT_EQ(c.symbols(), (std::vector<symbol_kind>{integer_constant, right_bracket, integer_constant,
                                                   range, integer_constant}));
  scanner d("a.b");
  EXPECT_EQ(d.symbols(), (std::vector<symbol_kind>{identifier, period, identifier}));
}

TEST(lexer, operators_and_punctuation) {
  scanner s(":= : <= <> < >= > = + - * / ; , ^ @ } $");
  EXPECT_EQ(s.symbols(),
            (std::vector<symbol_kind>{becomes, colon, relational_operator, relational_operator,
                                      relational_operator, relational_operator, relational_operator,
                                      relational_operator, adding_operator, adding_operator,
                                      multiplying_operator, multiplying_operator, semicolon, comma,
                                      arrow, arrow, other, other}));
  // All five comparisons give the same symbol above, so a second pass checks the operators that
  // tell them apart.
  scanner t("<= <> < >= >");
  const operator_kind expected[] = {operator_kind::less_equal, operator_kind::not_equal,
                                    operator_kind::less, operator_kind::greater_equal,
                                    operator_kind::greater};
  for (operator_kind op : expected) {
    w3pc::read_next_symbol(t.c);
    EXPECT_EQ(t.c.current_operator, op);
  }
}

TEST(lexer, strings_and_character_constants) {
  // The doubled quote stands for one character, which makes the first string 4 long and not 5.
  scanner s("'it''s' 'a' 'xy'");
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.current_symbol, string_constant);
  EXPECT_EQ(s.c.string_length, 4);
  ASSERT_NE(s.c.constant_value.constant, nullptr);
  EXPECT_EQ(w3pc::chain_prefix(s.c.constant_value.constant->characters, w3pc::long_text_width), padded("it's"));
  EXPECT_EQ(s.c.constant_value.constant->length, 4);
  EXPECT_EQ(s.c.string_balance, 25) << "a string keeps all 250 positions";
  // A single character is delivered as its code, 97 for a, and the pointer to the record of the
  // string before it must be cleared.
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.string_length, 1);
  EXPECT_EQ(s.c.constant_value.value, 97);
  EXPECT_EQ(s.c.constant_value.constant, nullptr);
  EXPECT_EQ(s.c.constant_balance, 1) << "no record for a character";
  w3pc::read_next_symbol(s.c);
  EXPECT_EQ(s.c.string_length, 2);
  EXPECT_TRUE(s.errors().empty());
}

TEST(lexer, string_errors) {
  scanner empty("'ab' '' x");
  w3pc::read_next_symbol(empty.c);
  w3pc::read_next_symbol(empty.c);
  EXPECT_EQ(empty.c.string_length, 0);
  EXPECT_EQ(empty.errors(), std::vector<std::int32_t>{205});
  EXPECT_EQ(empty.c.constant_balance, 1) << "only the record of 'ab'";
  EXPECT_EQ(empty.c.constant_value.value, 0);
  EXPECT_EQ(empty.c.constant_value.constant, nullptr) << "the previous string is forgotten";

  // A string cannot run over a line end: it stops there with error 202 and keeps the three
  // characters read.
  scanner open("'abc\nx");
  w3pc::read_next_symbol(open.c);
  EXPECT_EQ(open.c.string_length, 3);
  EXPECT_EQ(open.errors(), std::vector<std::int32_t>{202});
  EXPECT_EQ(open.c.line_errors[0].column, 5) << "at the line-end blank";

  // This string is both unclosed and empty, so it gets both errors, at the same column.
  scanner lone("'\n");
  w3pc::read_next_symbol(lone.c);
  EXPECT_EQ(lone.errors(), (std::vector<std::int32_t>{202, 205}));
  EXPECT_EQ(lone.c.line_errors[0].column, lone.c.line_errors[1].column);

  scanner too_long(std::string("'").append(300, 'q').append("'"));
  w3pc::read_next_symbol(too_long.c);
  EXPECT_EQ(too_long.c.string_length, 250);
  EXPECT_EQ(too_long.c.constant_value.constant->length, 250);
  EXPECT_EQ(too_long.errors(), std::vector<std::int32_t>{399});
}

TEST(lexer, comments_with_either_opener_and_closer) {
  // Comments do not nest: in "{ { }" the first closer ends the comment, and v is read as a name.
  scanner a("{ a comment } x (* another *) y { mixed *) z (* and } w { { } v");
  EXPECT_EQ(a.symbols(), (std::vector<symbol_kind>{identifier, identifier, identifier, identifier, identifier}));
  EXPECT_TRUE(a.errors().empty());
  // A quote inside a comment opens no string; otherwise the closer would be swallowed.
  scanner b("{ 'quote } x");
  EXPECT_EQ(b.symbols(), std::vector<symbol_kind>{identifier});
}

TEST(lexer, options_in_comments) {
  scanner a("(*$t+,d-*) x");
  w3pc::read_next_symbol(a.c);
  EXPECT_EQ(a.c.current_symbol, identifier);
  EXPECT_TRUE(a.c.option_tables);
  EXPECT_FALSE(a.c.option_debug);
  EXPECT_TRUE(a.c.option_listing);
  EXPECT_TRUE(a.c.option_code);

  // An unknown letter without a sign is passed over, and the option after the comma still takes
  // effect.
  scanner b("{$x,c-} x");
  w3pc::read_next_symbol(b.c);
  EXPECT_FALSE(b.c.option_code);

  // Neither of the first two comments turns the listing off: one has a capital letter, the other a
  // blank before the dollar sign. Text after an option, as in the third, does no harm.
  scanner c("{$L-} { $l-} {$t+ dump} x");
  w3pc::read_next_symbol(c.c);
  EXPECT_TRUE(c.c.option_listing);
  EXPECT_TRUE(c.c.option_tables);

  scanner d("{$l-,c-} x");
  w3pc::read_next_symbol(d.c);
  EXPECT_FALSE(d.c.option_listing);
  EXPECT_FALSE(d.c.option_code);
  EXPECT_EQ(d.c.current_symbol, identifier);
}

TEST(lexer, control_characters_are_white_space_but_127_and_high_bytes_are_illegal) {
  // The literal is split because a hexadecimal escape takes in every hex digit after it, and c
  // would count as one.
  scanner a("a\tb\x01" "c");
  EXPECT_EQ(a.symbols(), (std::vector<symbol_kind>{identifier, identifier, identifier}));
  EXPECT_TRUE(a.errors().empty());
  scanner b("\x7f \xe9 \x80");
  EXPECT_EQ(b.symbols(), (std::vector<symbol_kind>{other, other, other}));
  EXPECT_EQ(b.errors(), (std::vector<std::int32_t>{399, 399, 399}));
}

TEST(lexer, line_ends_and_carriage_returns) {
  // On the second line b, the carriage return and c fill columns 1 to 3, so the line end is at
  // column 4.
  scanner a("a\r\nb\rc");
  EXPECT_EQ(a.symbols(), (std::vector<symbol_kind>{identifier, identifier, identifier}));
  EXPECT_EQ(a.c.line_number, 2);
  EXPECT_EQ(a.c.column, 4) << "a lone carriage return is a character of its own";
  EXPECT_TRUE(a.errors().empty()) << "and, like every control character, white space";
  // The pair echoes as the one line-end blank; the lone carriage return is
  // echoed as it is, and the last line's missing line end reads as a blank.
  EXPECT_EQ(a.out(), "\n     1       40 a \n     2       40 b\rc ");
  EXPECT_EQ(a.prr(), ":1\n:2\n");
}

}  // namespace
