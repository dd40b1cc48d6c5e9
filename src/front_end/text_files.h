// The host's text files: the source read one character at a time with the
// end-of-line and end-of-file tests, and buffered, checked output files with
// field widths. A failure of the host throws host_failure.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace w3pc {

// An input or output failure, or exhausted memory: ends the run with a
// message on the standard error stream and a non-zero exit status.
class host_failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where source bytes come from.
class byte_source {
 public:
  virtual ~byte_source() = default;
  // Fills up to n bytes, returns how many (0 at the end).
  virtual std::size_t read_bytes(char* buffer, std::size_t n) = 0;
};

class string_source final : public byte_source {
 public:
  explicit string_source(std::string text) : text_(std::move(text)) {}
  std::size_t read_bytes(char* buffer, std::size_t n) override;

 private:
  std::string text_;
  std::size_t position_ = 0;
};

class file_source final : public byte_source {
 public:
  file_source(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  std::size_t read_bytes(char* buffer, std::size_t n) override;

 private:
  std::FILE* file_;
  std::string name_;
};

// The source text as Pascal sees it: a line end (a line feed, with a
// carriage return directly before it) reads as one blank, and a last line
// without a line end reads as if it had one.
class source_text {
 public:
  explicit source_text(byte_source& bytes) : bytes_(bytes) {}
  // Nothing remains.
  bool at_end() { return available() == 0 && at_end_slow(); }
  // The next read delivers a line end.
  bool at_line_end() {
    if (available() >= 2) return is_line_end(position_);
    return at_line_end_slow();
  }
  // The next character; a blank for a line end.
  char read() {
    if (available() >= 2 && !is_line_end(position_)) return buffer_[position_++];
    return read_slow();
  }
  // The end-of-file test, the end-of-line test and the read in one step:
  // false when nothing remains; otherwise the character (a blank for a line
  // end) and whether it was a line end.
  bool next(char& ch, bool& line_end) {
    if (available() >= 2) {
      line_end = is_line_end(position_);
      if (!line_end) {
        ch = buffer_[position_++];
        return true;
      }
    }
    if (at_end()) return false;
    line_end = at_line_end();
    ch = read();
    return true;
  }
  // The next character when it is an ordinary one and more follow it on
  // the line: the common read, without the tests of the end.
  bool next_ordinary(char& ch) {
    if (available() < 2 || is_line_end(position_)) return false;
    ch = buffer_[position_++];
    return true;
  }
  // The longest run, at most max long, of the ordinary characters from the
  // next one on that all satisfy accept, which must reject both line-end
  // bytes; the run stops short of the last byte read ahead. skip(n) then
  // reads n of them at once.
  template <class Accept>
  std::string_view ordinary_run(Accept accept, std::size_t max) const {
    if (available() < 2) return {};
    const char* begin = buffer_.data() + position_;
    const char* stop = begin + std::min(max, available() - 1);
    const char* p = begin;
    while (p < stop && accept(*p)) ++p;
    return std::string_view(begin, static_cast<std::size_t>(p - begin));
  }
  void skip(std::size_t n) { position_ += n; }
  // What the next read will deliver, without reading it.
  char peek() {
    if (available() >= 2 && !is_line_end(position_)) return buffer_[position_];
    return at_line_end() || available() == 0 ? ' ' : buffer_[position_];
  }

 private:
  bool is_line_end(std::size_t at) const {
    return buffer_[at] == '\n' || (buffer_[at] == '\r' && buffer_[at + 1] == '\n');
  }
  bool at_end_slow();
  bool at_line_end_slow();
  char read_slow();
  // Makes at least n bytes available unless the input ends first.
  void fill(std::size_t n);
  std::size_t available() const { return buffer_.size() - position_; }

  byte_source& bytes_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool exhausted_ = false;       // the byte source has nothing more
  char last_byte_ = '\n';        // the last byte it gave (a line feed before the first)
  bool pending_line_end_ = false;  // last line had no line feed: supply one
};

// Where output bytes go.
class byte_sink {
 public:
  virtual ~byte_sink() = default;
  virtual void write_bytes(const char* data, std::size_t n) = 0;  // throws host_failure
};

class string_sink final : public byte_sink {
 public:
  void write_bytes(const char* data, std::size_t n) override { text.append(data, n); }
  std::string text;
};

class file_sink final : public byte_sink {
 public:
  // Takes a descriptor and the name used in messages; closes it when owned.
  file_sink(int fd, std::string name, bool owned) : fd_(fd), name_(std::move(name)), owned_(owned) {}
  ~file_sink() override;
  void write_bytes(const char* data, std::size_t n) override;
  void close();  // throws host_failure when closing fails

 private:
  int fd_;
  std::string name_;
  bool owned_;
};

// A buffered output text file with the writes of the compiler: items right-
// aligned in a field width, texts cut to the width, numbers never cut.
class text_output {
 public:
  explicit text_output(byte_sink& sink) : sink_(sink) {}
  text_output(const text_output&) = delete;
  text_output& operator=(const text_output&) = delete;
  ~text_output();  // flushes what it can; errors there are the caller's to see first via flush()

  void text(std::string_view s) {                  // unpadded
    if (s.size() <= 16 && capacity - used_ >= s.size()) {
      copy_short(buffer_.data() + used_, s.data(), s.size());
      used_ += s.size();
      return;
    }
    text_at_length(s);
  }
  void text(std::string_view s, int width);        // right-aligned, cut to width
  void character(char c) {
    if (used_ == capacity) flush();
    buffer_[used_++] = c;
  }
  void character(char c, int width) { text(std::string_view(&c, 1), width); }
  void number(std::int64_t n) { number(n, 0); }   // minimal width
  void number(std::int64_t n, int width) {         // right-aligned, never cut
    // Most numbers are small and their fields short: written in place.
    if (n >= 0 && n < 100000000 && width <= 16 && capacity - used_ >= 16) {
      auto v = static_cast<std::uint32_t>(n);
      std::size_t length = decimal_length(v);
      std::size_t field = width > static_cast<int>(length) ? static_cast<std::size_t>(width) : length;
      char* out = buffer_.data() + used_;
      std::memcpy(out, "                ", 16);
      write_decimal(out + field, v);
      used_ += field;
      return;
    }
    number_at_length(n, width);
  }
  void line_end() { character('\n'); }
  void blanks(int n);
  void flush();

 private:
  // Up to 16 bytes without a call: the short texts are most of them.
  static void copy_short(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }
  void text_at_length(std::string_view s);
  void number_at_length(std::int64_t n, int width);
  static std::size_t decimal_length(std::uint32_t v) {
    static constexpr std::uint32_t powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000,
                                               10000000, 100000000, 1000000000};
    // The bit width times log10(2) is the length or one more.
    auto t = static_cast<std::size_t>((std::bit_width(v | 1) * 1233) >> 12);
    return t + ((v | 1) >= powers[t] ? 1 : 0);
  }
  // The digits of v, ending just before end; two at a time.
  template <class Unsigned>
  static void write_decimal(char* end, Unsigned v) {
    static constexpr auto pairs = [] {
      std::array<char, 200> p{};
      for (int i = 0; i < 100; ++i) {
        p[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        p[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
      }
      return p;
    }();
    while (v >= 100) {
      auto pair = static_cast<std::size_t>(v % 100) * 2;
      v /= 100;
      end -= 2;
      end[0] = pairs[pair];
      end[1] = pairs[pair + 1];
    }
    if (v >= 10) {
      auto pair = static_cast<std::size_t>(v) * 2;
      end[-2] = pairs[pair];
      end[-1] = pairs[pair + 1];
    } else {
      end[-1] = static_cast<char>('0' + v);
    }
  }
  static constexpr std::size_t capacity = 1 << 16;
  // Room past the capacity, so that a short field can be written with
  // stores of a fixed width.
  static constexpr std::size_t slack = 32;
  byte_sink& sink_;
  std::array<char, capacity + slack> buffer_;
  std::size_t used_ = 0;
};

}  // namespace w3pc
