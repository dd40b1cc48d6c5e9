// The lexical analyser and the option reader of comments.
#include "front_end/lexer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "front_end/constants.h"
#include "front_end/diagnostics.h"
#include "front_end/source_listing.h"
#include "front_end/text_chain.h"

namespace w3pc {

namespace {

using enum symbol_kind;

// The classes that symbol() branches on. A byte of class special is a whole symbol by itself and
// is looked up in char_symbol and char_operator; the punctuation with a class of its own may start
// a longer symbol or a comment and needs a look at the next character.
enum class character_class : std::uint8_t {
  letter, digit, special, illegal, quote, colon, period, less, greater, left_parenthesis, blank,
  left_brace,
};

// op is none except for the words that are operators: in, or, div, mod and and. Several words
// share one symbol, such as div, mod and and, and only op tells them apart.
struct reserved_word {
  std::string_view word;
  symbol_kind symbol;
  operator_kind op;
};

// Grouped by length; the words of length k start at reserved_by_length[k].
constexpr std::array<reserved_word, 35> reserved_words{{
    {"if", if_, operator_kind::none},          {"do", do_, operator_kind::none},
    {"of", of, operator_kind::none},           {"to", to, operator_kind::none},
    {"in", relational_operator, operator_kind::in},
    {"or", adding_operator, operator_kind::or_},
    {"end", end, operator_kind::none},         {"for", for_, operator_kind::none},
    {"var", var, operator_kind::none},
    {"div", multiplying_operator, operator_kind::div},
    {"mod", multiplying_operator, operator_kind::mod},
    {"set", set, operator_kind::none},
    {"and", multiplying_operator, operator_kind::and_},
    {"not", not_, operator_kind::none},        {"nil", nil, operator_kind::none},
    {"then", then, operator_kind::none},       {"else", else_, operator_kind::none},
    {"with", with, operator_kind::none},       {"goto", goto_, operator_kind::none},
    {"case", case_, operator_kind::none},      {"type", type, operator_kind::none},
    {"file", file, operator_kind::none},       {"begin", begin, operator_kind::none},
    {"until", until, operator_kind::none},     {"while", while_, operator_kind::none},
    {"array", array, operator_kind::none},     {"const", const_, operator_kind::none},
    {"label", label, operator_kind::none},     {"repeat", repeat, operator_kind::none},
    {"record", record, operator_kind::none},   {"downto", downto, operator_kind::none},
    {"packed", packed, operator_kind::none},   {"program", program, operator_kind::none},
    {"function", function, operator_kind::none},
    {"procedure", procedure, operator_kind::none},
}};
// Indexed by length 1..10 (0-based index k - 1 here is length k).
constexpr std::array<int, 10> reserved_by_length{1, 1, 7, 16, 23, 29, 33, 34, 35, 36};

// Checks at compile time that each range given by reserved_by_length holds words of one length
// only. For k = 2 the range is 1 up to but not including 7, the six words from "if" to "or"; for k
// = 1 it is empty. The keyword search relies on this when it compares a word without looking at
// its length first.
constexpr bool words_grouped_by_length() {
  for (std::size_t k = 1; k <= 9; ++k)
    for (int i = reserved_by_length[k - 1]; i < reserved_by_length[k]; ++i)
      if (reserved_words[static_cast<std::size_t>(i - 1)].word.size() != k) return false;
  return true;
}
static_assert(words_grouped_by_length());

struct special_character {
  char ch;
  symbol_kind symbol;
  operator_kind op;
};
// Two characters give arrow, '@' and '^'. '$' and '}' give other, so a closing brace met outside a
// comment is a symbol of its own and is not skipped.
constexpr std::array<special_character, 14> special_characters{{
    {'$', other, operator_kind::none},
    {')', right_parenthesis, operator_kind::none},
    {'*', multiplying_operator, operator_kind::multiply},
    {'+', adding_operator, operator_kind::plus},
    {',', comma, operator_kind::none},
    {'-', adding_operator, operator_kind::minus},
    {'/', multiplying_operator, operator_kind::real_divide},
    {';', semicolon, operator_kind::none},
    {'=', relational_operator, operator_kind::equal},
    {'@', arrow, operator_kind::none},
    {'[', left_bracket, operator_kind::none},
    {']', right_bracket, operator_kind::none},
    {'^', arrow, operator_kind::none},
    {'}', other, operator_kind::none},
}};

struct character_tables {
  std::array<character_class, 256> char_class{};
  std::array<symbol_kind, 256> char_symbol{};
  std::array<operator_kind, 256> char_operator{};
};

// Every byte starts as illegal with symbol other and no operator, and the later steps overwrite
// the bytes that have a meaning. A character added to the language therefore needs an entry here,
// or it stays illegal.
constexpr character_tables make_character_tables() {
  character_tables t;
  t.char_class.fill(character_class::illegal);
  t.char_symbol.fill(other);
  t.char_operator.fill(operator_kind::none);
  for (int ch = 'a'; ch <= 'z'; ++ch) t.char_class[static_cast<std::size_t>(ch)] = character_class::letter;
  for (int ch = 'A'; ch <= 'Z'; ++ch) t.char_class[static_cast<std::size_t>(ch)] = character_class::letter;
  for (int ch = '0'; ch <= '9'; ++ch) t.char_class[static_cast<std::size_t>(ch)] = character_class::digit;
  for (const special_character& s : special_characters) {
    auto i = static_cast<unsigned char>(s.ch);
    t.char_class[i] = character_class::special;
    t.char_symbol[i] = s.symbol;
    t.char_operator[i] = s.op;
  }
  t.char_operator[static_cast<unsigned char>('<')] = operator_kind::less;
  t.char_operator[static_cast<unsigned char>('>')] = operator_kind::greater;
  t.char_class[static_cast<unsigned char>('\'')] = character_class::quote;
  t.char_class[static_cast<unsigned char>(':')] = character_class::colon;
  t.char_class[static_cast<unsigned char>('.')] = character_class::period;
  t.char_class[static_cast<unsigned char>('<')] = character_class::less;
  t.char_class[static_cast<unsigned char>('>')] = character_class::greater;
  t.char_class[static_cast<unsigned char>('(')] = character_class::left_parenthesis;
  t.char_class[static_cast<unsigned char>(' ')] = character_class::blank;
  t.char_class[static_cast<unsigned char>('{')] = character_class::left_brace;
  return t;
}
constexpr character_tables tables = make_character_tables();

// A plain char may be signed, so a byte of 128 or more could be negative and index before the
// start of a table. All lookups go through this conversion.
unsigned char code_of(char ch) { return static_cast<unsigned char>(ch); }
character_class class_of(char ch) { return tables.char_class[code_of(ch)]; }
bool is_letter_or_digit(char ch) {
  character_class k = class_of(ch);
  return k == character_class::letter || k == character_class::digit;
}
bool is_digit(char ch) { return class_of(ch) == character_class::digit; }

// The classes of the runs that are read in one step; none takes a line-end
// byte.
bool continues_identifier(char ch) { return is_letter_or_digit(ch); }
// Blanks and control codes up to 32 count as white space. The two line-end bytes are left out so
// that a run stops before them and read() meets them itself.
bool is_white_within_line(char ch) { return code_of(ch) <= 32 && ch != '\n' && ch != '\r'; }
// Stops at '*' as well as '}', since either may begin the end of a comment.
bool continues_comment(char ch) { return ch != '}' && ch != '*' && ch != '\n' && ch != '\r'; }

constexpr std::size_t unlimited = SIZE_MAX;

// An integer literal may reach 2147483647: one more digit keeps it within
// that while the value so far is below this, or equal to it and the digit
// at most 7.
constexpr std::int32_t integer_limit_div10 = 214748364;

// For each length 1..9 and folded first letter, the first reserved word of
// that length and letter (its index in reserved_words, from 1), or 0.
using reserved_start_table = std::array<std::array<std::int8_t, 26>, 10>;
// Walks the words from last to first, so that the lowest index is written last and stays. For
// length 4 and 't', "type" puts in 21 and "then" later replaces it with 16; a search from 16
// upwards meets both.
constexpr reserved_start_table make_reserved_starts() {
  reserved_start_table t{};
  for (std::size_t i = reserved_words.size(); i-- > 0;) {
    const reserved_word& r = reserved_words[i];
    t[r.word.size()][static_cast<std::size_t>(r.word[0] - 'a')] = static_cast<std::int8_t>(i + 1);
  }
  return t;
}
constexpr reserved_start_table reserved_starts = make_reserved_starts();

// The state of one activation of read_next_symbol.
struct scan {
  compiler& c;
  bool continue_skipping = false;

  void read() { read_source_char(c, &continue_skipping); }
  char ch() const { return c.current_char; }

  // Each round passes the white space of one line. At a line end the flag is set before the read,
  // whose callee gets its address, and another round follows while the flag is still set. On
  // return either a character above 32 is current or that last read has cleared the flag.
  void skip_white_space() {
    do {
      while (code_of(c.current_char) <= 32 && !c.at_line_end) {
        read_source_run(c, is_white_within_line, unlimited);
        read();
      }
      continue_skipping = c.at_line_end;
      if (continue_skipping) read();
    } while (continue_skipping);
  }

  // identifier = letter {letter | digit}
  void identifier_or_reserved_word() {
    // k counts the characters stored and never passes long_text_width.
    std::int32_t k = 0;
    bool too_long = false;
    do {
      if (k < long_text_width) {
        // The current character is stored by hand, the run behind it is copied in one step, and
        // read() then fetches the character after the run. The run is limited to the room left, so
        // the copy cannot pass the buffer's end.
        c.identifier_buffer[static_cast<std::size_t>(k)] = ch();
        ++k;
        std::string_view run = read_source_run(c, continues_identifier, static_cast<std::size_t>(long_text_width - k));
        std::copy(run.begin(), run.end(), c.identifier_buffer.begin() + k);
        k += static_cast<std::int32_t>(run.size());
      } else if (!too_long) {
        // Once the buffer is full the remaining letters and digits are still read, so that they do
        // not become a second identifier. The flag keeps this to one message for each identifier.
        note_error(c, error_code::identifier_too_long);
        too_long = true;
      }
      read();
    } while (is_letter_or_digit(ch()));
    // Blanks only what a longer predecessor left behind: after one of 8 characters, one of 3
    // clears positions 3 to 7. identifier_length must still hold the old length here, so it is set
    // afterwards. identifier_equals depends on this padding.
    for (std::int32_t i = k; i < c.identifier_length; ++i) c.identifier_buffer[static_cast<std::size_t>(i)] = ' ';
    c.identifier_length = k;
    c.current_symbol = identifier;
    c.current_operator = operator_kind::none;
    // The longest reserved word, "procedure", has 9 letters. The test also keeps k inside the
    // first dimension of reserved_starts.
    if (k > 9) return;
    char first = fold(c.identifier_buffer[0]);
    if (first < 'a' || first > 'z') return;
    int start = reserved_starts[static_cast<std::size_t>(k)][static_cast<std::size_t>(first - 'a')];
    if (start == 0) return;
    // Tries the words of length k from the first one with this letter. "Type" starts at 16 with
    // "then", which fails at its second letter; 17 to 20 are passed over by their first letter,
    // and 21 matches. With no match the symbol stays identifier, as set above.
    for (int i = start; i < reserved_by_length[static_cast<std::size_t>(k)]; ++i) {
      const reserved_word& r = reserved_words[static_cast<std::size_t>(i - 1)];
      if (r.word[0] != first) continue;
      bool same = true;
      for (std::size_t p = 0; p < r.word.size() && same; ++p)
        same = fold(c.identifier_buffer[p]) == r.word[p];
      if (same) {
        c.current_symbol = r.symbol;
        c.current_operator = r.op;
        return;
      }
    }
  }

  // Appends to the literal text; characters past its width are counted only.
  // Only the first count positions (at most the width) are ever read.
  struct literal_text {
    long_text text;
    std::int32_t count = 0;
    // The count goes on past the width, which is how number() and integer_literal() learn that
    // characters were lost. It stops at INT32_MAX instead of overflowing.
    void append(char ch) {
      if (count < long_text_width) text[static_cast<std::size_t>(count)] = ch;
      if (count < INT32_MAX) ++count;
    }
    void append(std::string_view run) {
      std::size_t room = count < long_text_width ? static_cast<std::size_t>(long_text_width - count) : 0;
      std::size_t kept = std::min(room, run.size());
      std::copy_n(run.begin(), kept, text.begin() + count);
      // The sum is formed in 64 bits, so it cannot overflow before it is cut to INT32_MAX.
      std::int64_t total = static_cast<std::int64_t>(count) + static_cast<std::int64_t>(run.size());
      count = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
    }
  };

  // Appends nothing if the current character is no digit. On return the first character after the
  // digits is current.
  void append_digits(literal_text& t) {
    while (is_digit(ch())) {
      t.append(ch());
      t.append(read_source_run(c, is_digit, unlimited));
      read();
    }
  }

  // number = digits [ "." digits ] [ ("e" | "E") [sign] digits ]
  void number() {
    c.current_operator = operator_kind::none;
    literal_text t;
    append_digits(t);
    bool real = ch() == 'e' || ch() == 'E';
    if (ch() == '.') {
      // A period makes the literal real only if it does not begin ".." or ".)". In "1..5" the peek
      // sees a second period, so 1 is an integer and the period stays current for the next call to
      // read as a range; "1.5" is real.
      char next = c.source.peek();
      real = next != '.' && next != ')';
    }
    if (!real) {
      integer_literal(t);
      return;
    }
    if (ch() == '.') {
      t.append(ch());
      read();
      // A missing digit is reported but the literal is kept as far as it was read, so the caller
      // still gets a real constant with a record.
      if (is_digit(ch())) append_digits(t);
      else note_error(c, error_code::error_in_real_constant_digit_expected);
    }
    if (ch() == 'e' || ch() == 'E') {
      t.append(ch());
      read();
      if (ch() == '+' || ch() == '-') {
        t.append(ch());
        read();
      }
      if (is_digit(ch())) append_digits(t);
      else note_error(c, error_code::error_in_real_constant_digit_expected);
    }
    constant_record* r = make_constant_record(c, constant_kind::real);
    long_text text;
    text.fill(' ');
    // Position 1 holds the sign; a literal as long as the text or longer
    // would lose characters, so it is replaced.
    if (t.count >= long_text_width) {
      note_error(c, error_code::integer_constant_exceeds_range);
      text[1] = '0';
      text[2] = '.';
      text[3] = '0';
    } else {
      // Moves the literal up by one, leaving position 0 blank: "3.14" fills positions 1 to 4. The
      // branch guarantees count < long_text_width, so i + 1 stays inside the text.
      for (std::int32_t i = 0; i < t.count; ++i)
        text[static_cast<std::size_t>(i + 1)] = t.text[static_cast<std::size_t>(i)];
      if (beyond_largest_real(t)) note_error(c, error_code::integer_part_of_real_constant_exceeds_range);
    }
    r->digits = chain_from_long_text(c, text);
    c.current_symbol = real_constant;
    // For a constant with a record, value carries the record's identity and not a number; constant
    // points to the record itself.
    c.constant_value.value = r->identity;
    c.constant_value.constant = r;
  }

  // The literal's value rounds to no finite double, so that no reader of
  // the code can take it. One too small for a double is read as 0 or as a
  // denormal and stays. The text is digits, a period, an e and a sign at
  // most, which the C locale of the compiler reads as written.
  static bool beyond_largest_real(const literal_text& t) {
    // strtod needs a terminating zero, which the fixed-width text lacks, hence the copy of exactly
    // count characters. After a missing-digit error the text may be "2." or "1e"; strtod then
    // takes the longest valid part, 2 or 1.
    const std::string literal(t.text.data(), static_cast<std::size_t>(t.count));
    return std::isinf(std::strtod(literal.c_str(), nullptr));
  }

  void integer_literal(const literal_text& t) {
    c.current_symbol = integer_constant;
    std::int32_t value = 0;
    // Beyond the width the last digits were not stored, so the text cannot be evaluated and the
    // value stays 0.
    if (t.count > long_text_width) {
      note_error(c, error_code::integer_constant_exceeds_range);
    } else {
      for (std::int32_t i = 0; i < t.count; ++i) {
        std::int32_t digit = t.text[static_cast<std::size_t>(i)] - '0';
        // Tested before the multiplication, so that value never overflows. For 2147483648 the
        // first nine digits give 214748364, which equals the limit, and the last digit 8 is above
        // 7: the error is noted and value goes back to 0. With 7 as the last digit the result is
        // 2147483647.
        if (value > integer_limit_div10 || (value == integer_limit_div10 && digit > 7)) {
          note_error(c, error_code::integer_constant_exceeds_range);
          value = 0;
        } else {
          value = value * 10 + digit;
        }
      }
    }
    c.constant_value.value = value;
    c.constant_value.constant = nullptr;
  }

  // string = "'" {character | "''"} "'"
  void string() {
    // length counts the closing quote or line end too, until it is taken off below. For 'a''b' the
    // inner loop stops after a and a quote; the next character is again a quote, so the stored one
    // stays as text and reading goes on with b and the closer. That makes length 4 with the
    // closer, and 3 characters a'b in the end.
    long_text buffer;
    buffer.fill(' ');
    std::int32_t length = 0;
    c.current_symbol = string_constant;
    c.current_operator = operator_kind::none;
    do {
      do {
        read();
        if (length < INT32_MAX) ++length;
        if (length <= long_text_width) buffer[static_cast<std::size_t>(length - 1)] = ch();
      } while (!c.at_line_end && ch() != '\'');
      // At a line end nothing more is read, so the next symbol is looked for from there. Otherwise
      // the read passes the quote and shows whether a second one follows.
      if (c.at_line_end) note_error(c, error_code::string_constant_must_not_exceed_source_line);
      else read();
    } while (ch() == '\'');
    // Wipes the closing quote, or the character at the line end, out of the buffer. In a string
    // too long for the buffer that character was never stored.
    if (length <= long_text_width) buffer[static_cast<std::size_t>(length - 1)] = ' ';
    --length;
    if (length == 0) {
      note_error(c, error_code::zero_string_not_allowed);
      c.constant_value.value = 0;  // nothing may take it for a constant record
      c.constant_value.constant = nullptr;
    } else if (length == 1) {
      // A string of one character is a char constant: its value is the character's code, so 'a'
      // gives 97, and no record is made.
      c.constant_value.value = code_of(buffer[0]);
      c.constant_value.constant = nullptr;
    } else {
      constant_record* r = make_constant_record(c, constant_kind::string);
      if (length > long_text_width) {
        note_error(c, error_code::feature_not_implemented);
        // The surplus is cut off after the message, so that length agrees with the characters the
        // chain can hold.
        length = long_text_width;
      }
      r->length = length;
      r->characters = full_chain(buffer);
      c.constant_value.value = r->identity;
      c.constant_value.constant = r;
    }
    c.string_length = length;
  }

  // Every position, blanks included: a chunk for each 10.
  text_chain full_chain(const long_text& buffer) {
    text_chain first = nullptr;
    text_chunk* last = nullptr;
    // The inner loop takes 10 characters at a time without a check, so the size of long_text must
    // be a multiple of 10.
    for (std::size_t i = 0; i < buffer.size(); i += 10) {
      auto* chunk = c.heap.make<text_chunk>();
      ++c.string_balance;
      for (std::size_t j = 0; j < 10; ++j) chunk->text[j] = buffer[i + j];
      if (last == nullptr) first = chunk;
      else last->next = chunk;
      last = chunk;
    }
    return first;
  }

  // With the opener's last character current.
  void comment() {
    read();
    if (ch() == '$') compiler_options();
    bool closed_by_brace = false;
    do {
      while (ch() != '}' && ch() != '*' && !c.source.at_end()) {
        read_source_run(c, continues_comment, unlimited);
        read();
      }
      closed_by_brace = ch() == '}';
      read();
    } while (!closed_by_brace && ch() != ')' && !c.source.at_end());
    // After a brace the loop's last read has already passed the closer. After "*)" the parenthesis
    // is still current and has to be passed here; a read in both cases would lose the first
    // character behind a brace.
    if (!closed_by_brace) read();
  }

  // options = "$" option {"," option}, option = letter switch
  void compiler_options() {
    do {
      read();
      // Leaves the '*' current for comment(), which must see it to recognise the closer.
      if (ch() == '*') return;
      char letter = ch();
      // Only these lower-case letters are options, and any switch other than '+' turns one off:
      // "$t+,l-" sets option_tables and clears option_listing. After another letter no switch is
      // read, so the list goes on only if a comma follows at once.
      if (letter == 't' || letter == 'l' || letter == 'd' || letter == 'c') {
        read();
        bool on = ch() == '+';
        switch (letter) {
          case 't': c.option_tables = on; break;
          case 'l':
            c.option_listing = on;
            if (!on) c.out.line_end();
            break;
          case 'd': c.option_debug = on; break;
          default: c.option_code = on; break;
        }
      }
      read();
    } while (ch() == ',');
  }

  // Reads until one symbol is found. A comment yields none, so it goes back to the skipping of
  // white space. A symbol is entered with its first character current and left with the character
  // behind it current, which is where the next call starts.
  void symbol() {
    for (;;) {
      skip_white_space();
      char first = ch();
      switch (class_of(first)) {
        case character_class::illegal:
          note_error(c, error_code::feature_not_implemented);
          c.current_symbol = other;
          c.current_operator = operator_kind::none;
          // Passes the byte; otherwise the next call would meet it again and make no progress.
          read();
          return;
        case character_class::letter: identifier_or_reserved_word(); return;
        case character_class::digit: number(); return;
        case character_class::quote: string(); return;
        case character_class::left_brace: comment(); continue;
        case character_class::special:
          c.current_symbol = tables.char_symbol[code_of(first)];
          c.current_operator = tables.char_operator[code_of(first)];
          read();
          return;
        case character_class::colon:
          c.current_operator = operator_kind::none;
          read();
          c.current_symbol = colon;
          if (ch() == '=') {
            c.current_symbol = becomes;
            read();
          }
          return;
        case character_class::period:
          c.current_operator = operator_kind::none;
          read();
          c.current_symbol = period;
          // ".." is a range and ".)" another spelling of the right bracket, matching "(." below.
          // number() leaves such a period unread so that it arrives here.
          if (ch() == '.' || ch() == ')') {
            c.current_symbol = ch() == '.' ? range : right_bracket;
            read();
          }
          return;
        case character_class::less:
          read();
          c.current_symbol = relational_operator;
          c.current_operator = operator_kind::less;
          if (ch() == '=' || ch() == '>') {
            c.current_operator = ch() == '=' ? operator_kind::less_equal : operator_kind::not_equal;
            read();
          }
          return;
        case character_class::greater:
          read();
          c.current_symbol = relational_operator;
          c.current_operator = operator_kind::greater;
          if (ch() == '=') {
            c.current_operator = operator_kind::greater_equal;
            read();
          }
          return;
        case character_class::left_parenthesis:
          read();
          if (ch() == '*') {
            comment();
            continue;
          }
          c.current_operator = operator_kind::none;
          c.current_symbol = left_parenthesis;
          if (ch() == '.') {
            c.current_symbol = left_bracket;
            read();
          }
          return;
        // skip_white_space leaves a blank current only when its read past a line end cleared
        // continue_skipping. No character is read here, so the blank stays current.
        case character_class::blank:
          c.current_symbol = other;
          return;
      }
    }
  }
};

}  // namespace

// Each call starts with a fresh scan, so continue_skipping begins as false. What lasts from one
// symbol to the next, such as the current character, is kept in c.
void read_next_symbol(compiler& c) { scan{c}.symbol(); }

// Compares the whole buffer and expects blanks behind word, so "in" does not match an identifier
// "input". This needs the padding that the lexer keeps up.
bool identifier_equals(const compiler& c, std::string_view word) {
  for (std::size_t i = 0; i < c.identifier_buffer.size(); ++i) {
    char expected = i < word.size() ? word[i] : ' ';
    if (fold(c.identifier_buffer[i]) != expected) return false;
  }
  return true;
}

}  // namespace w3pc
