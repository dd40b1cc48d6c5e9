/*
 * Implements the slower paths of buffered text input and output, taken when the short inline
 * versions in the header cannot finish. On input, source_text refills its buffer from a
 * byte_source and settles line ends that need more bytes or the end of the input to decide. On
 * output, text_output collects characters and hands them to a byte_sink when the buffer fills or
 * flush is called. Host errors travel as host_failure, except from destructors.
 */
#include "front_end/text_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace w3pc {

namespace {
constexpr std::size_t input_chunk = 1 << 16;
}  // namespace

std::size_t string_source::read_bytes(char* buffer, std::size_t n) {
  std::size_t count = std::min(n, text_.size() - position_);
  std::memcpy(buffer, text_.data() + position_, count);
  position_ += count;
  return count;
}

// Bytes obtained before an error are still returned; the throw comes only from a call that yields
// none.
std::size_t file_source::read_bytes(char* buffer, std::size_t n) {
  std::size_t count = std::fread(buffer, 1, n, file_);
  if (count == 0 && std::ferror(file_))
    throw host_failure("cannot read " + name_ + ": " + std::strerror(errno));
  return count;
}

void source_text::fill(std::size_t n) {
  if (available() >= n || exhausted_) return;
  // Drops what has been read and moves the unread tail to the front, so a view from ordinary_run
  // does not survive a refill.
  buffer_.erase(0, position_);
  position_ = 0;
  // A source may deliver fewer bytes than asked for, so only a count of zero ends the input.
  while (buffer_.size() < n && !exhausted_) {
    std::size_t old = buffer_.size();
    buffer_.resize(old + input_chunk);
    std::size_t got = bytes_.read_bytes(buffer_.data() + old, input_chunk);
    buffer_.resize(old + got);
    if (got > 0) {
      last_byte_ = buffer_.back();
    } else {
      // Reached once, as exhausted_ stops later refills. Empty input leaves last_byte_ at its
      // initial line feed, so no line end is supplied.
      exhausted_ = true;
      // A last line without a line feed reads as if it had one.
      pending_line_end_ = last_byte_ != '\n';
    }
  }
}

bool source_text::at_end_slow() {
  fill(1);
  return available() == 0 && !pending_line_end_;
}

bool source_text::at_line_end_slow() {
  // Two bytes are wanted because a carriage return counts only with a line feed after it; one that
  // ends the input is an ordinary character.
  fill(2);
  if (available() == 0) return pending_line_end_;
  char c = buffer_[position_];
  if (c == '\n') return true;
  return c == '\r' && available() >= 2 && buffer_[position_ + 1] == '\n';
}

char source_text::read_slow() {
  // This test also refills the buffer, so the available() checks below see the true state of the
  // input.
  if (at_line_end()) {
    if (available() == 0) {
      // Cleared so that the supplied line end is delivered once, after which at_end() holds.
      pending_line_end_ = false;
    } else {
      if (buffer_[position_] == '\r') ++position_;
      ++position_;
    }
    return ' ';
  }
  if (available() == 0) return ' ';  // at the end: callers test at_end() first
  return buffer_[position_++];
}

file_sink::~file_sink() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

void file_sink::write_bytes(const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd_, data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      throw host_failure("cannot write " + name_ + ": " + std::strerror(errno));
    }
    // A write may take only part of the data; the loop goes on with the rest.
    data += done;
    n -= static_cast<std::size_t>(done);
  }
}

void file_sink::close() {
  if (owned_ && fd_ >= 0) {
    int fd = fd_;
    // Cleared before the call, so the destructor does not close the descriptor a second time, even
    // when this throws.
    fd_ = -1;
    if (::close(fd) != 0) throw host_failure("cannot close " + name_ + ": " + std::strerror(errno));
  }
}

text_output::~text_output() {
  // An exception leaving a destructor would end the program.
  try {
    flush();
  } catch (const host_failure&) {
    // The owner flushes before it lets go; a failure here has nowhere to go.
  }
}

void text_output::text_at_length(std::string_view s) {
  while (!s.empty()) {
    if (used_ == capacity) flush();
    std::size_t n = std::min(s.size(), capacity - used_);
    std::memcpy(buffer_.data() + used_, s.data(), n);
    used_ += n;
    s.remove_prefix(n);
  }
}

// Width 5 turns "ab" into three blanks and "ab", and cuts "abcdefg" to "abcde"; zero or less
// writes nothing.
void text_output::text(std::string_view s, int width) {
  if (width <= 0) return;
  if (s.size() >= static_cast<std::size_t>(width)) {
    text(s.substr(0, static_cast<std::size_t>(width)));
  } else {
    blanks(width - static_cast<int>(s.size()));
    text(s);
  }
}

namespace {

// Takes four digits a round: 123456 becomes 12 with n at 5, giving 6.
std::size_t digit_count(std::uint64_t v) {
  std::size_t n = 1;
  for (;;) {
    if (v < 10) return n;
    if (v < 100) return n + 1;
    if (v < 1000) return n + 2;
    if (v < 10000) return n + 3;
    v /= 10000;
    n += 4;
  }
}

constexpr std::string_view sixteen_blanks = "                ";

}  // namespace

void text_output::number_at_length(std::int64_t n, int width) {
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude has
  // no signed form.
  std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::size_t length = digit_count(magnitude) + (n < 0 ? 1 : 0);
  std::size_t pad = static_cast<std::size_t>(width > 0 ? width : 0);
  pad = length < pad ? pad - length : 0;
  if (used_ + pad + length > capacity) {
    // Rare: the field spans a flush.
    std::array<char, 24> digits;
    // The digits are built at the end of a local array, which blanks and text can then split
    // across a flush.
    char* end = digits.data() + digits.size();
    write_decimal(end, magnitude);
    if (n < 0) *(end - length) = '-';
    blanks(static_cast<int>(pad));
    text(std::string_view(end - length, length));
    return;
  }
  char* out = buffer_.data() + used_;
  // The fixed copy may run past the field, even past capacity; the slack takes it, and later
  // writes cover the surplus.
  if (pad <= sixteen_blanks.size()) std::memcpy(out, sixteen_blanks.data(), sixteen_blanks.size());
  else std::memset(out, ' ', pad);
  out += pad;
  if (magnitude <= UINT32_MAX) write_decimal(out + length, static_cast<std::uint32_t>(magnitude));
  else write_decimal(out + length, magnitude);
  // The length includes the sign, so this place is just before the first digit: -42 in width 6 has
  // three blanks, then the sign.
  if (n < 0) *out = '-';
  used_ += pad + length;
}

void text_output::blanks(int n) {
  while (n > 0) {
    if (used_ == capacity) flush();
    std::size_t k = std::min(static_cast<std::size_t>(n), capacity - used_);
    std::memset(buffer_.data() + used_, ' ', k);
    used_ += k;
    n -= static_cast<int>(k);
  }
}

void text_output::flush() {
  if (used_ == 0) return;
  std::size_t n = used_;
  used_ = 0;  // what failed to reach the file is not written again
  sink_.write_bytes(buffer_.data(), n);
}

}  // namespace w3pc
