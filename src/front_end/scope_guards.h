// Guards for what a construct changes while it is analysed and puts back
// where it ends: a number of the compiler, or the display with the scopes
// opened above it. A guard keeps the state it is made in and puts it back
// in close(), called where the construct ends, or else when the guard's
// block is left (an early return).
//
// When an exception leaves the block, a guard puts nothing back: the
// exception ends the compilation and the record heap frees everything with
// the compiler, whereas releasing scopes left half made could fail again.
#pragma once

#include <cstdint>
#include <exception>

#include "front_end/compiler.h"

namespace w3pc {

// Whether the block an object was made in is being left by an exception.
class unwinding_check {
 public:
  bool unwinding() const { return std::uncaught_exceptions() > exceptions_; }

 private:
  int exceptions_ = std::uncaught_exceptions();
};

// Puts a number of the compiler (location_counter, display_top) back.
class value_guard {
 public:
  explicit value_guard(std::int32_t& field) : field_(field), value_(field) {}
  ~value_guard() {
    if (!check_.unwinding()) close();
  }
  value_guard(const value_guard&) = delete;
  value_guard& operator=(const value_guard&) = delete;

  void close() {
    if (!open_) return;
    open_ = false;
    field_ = value_;
  }

 private:
  std::int32_t& field_;
  std::int32_t value_;
  bool open_ = true;
  unwinding_check check_;
};

// Keeps display_top; close() releases the scopes opened above it and sets
// display_top back. A display_top already below it is release_scopes_above's
// internal failure, thrown also from the end of the guard's block.
class display_guard {
 public:
  explicit display_guard(compiler& c) : c_(c), top_(c.display_top) {}
  ~display_guard() noexcept(false) {
    if (!check_.unwinding()) close();
  }
  display_guard(const display_guard&) = delete;
  display_guard& operator=(const display_guard&) = delete;

  void close();
  // The display entry that was innermost when the guard was made.
  std::int32_t top() const { return top_; }

 private:
  compiler& c_;
  std::int32_t top_;
  bool open_ = true;
  unwinding_check check_;
};

// A routine's scope: close() puts the routine level back, then closes the
// display as display_guard does.
class routine_scope_guard {
 public:
  explicit routine_scope_guard(compiler& c) : level_(c.routine_level), display_(c) {}
  ~routine_scope_guard() noexcept(false) {
    if (!check_.unwinding()) close();
  }
  routine_scope_guard(const routine_scope_guard&) = delete;
  routine_scope_guard& operator=(const routine_scope_guard&) = delete;

  void close() {
    level_.close();
    display_.close();
  }

 private:
  value_guard level_;
  display_guard display_;
  unwinding_check check_;
};

}  // namespace w3pc
