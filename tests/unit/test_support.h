// Runs compilations in-process on text held in memory.
#pragma once

#include <string>

#include "front_end/compiler.h"
#include "front_end/deep_stack.h"

namespace w3pc::testing {

// A compiler on a source text with its standard output and prr captured.
// prr is set at once, so the reading layers can be driven without the main
// program; scope 0 is then the innermost scope.
struct reader {
  explicit reader(std::string text)
      : input(std::move(text)),
        out_stream(out_sink),
        prr_stream(prr_sink),
        c(input, out_stream, [this]() -> text_output& { return prr_stream; }) {
    c.prr = &prr_stream;
  }
  const std::string& out() {
    out_stream.flush();
    return out_sink.text;
  }
  const std::string& prr() {
    prr_stream.flush();
    return prr_sink.text;
  }

  string_source input;
  string_sink out_sink;
  string_sink prr_sink;
  text_output out_stream;
  text_output prr_stream;
  compiler c;
};

// One whole compilation of a source text.
struct compilation : reader {
  using reader::reader;
  // On a deep stack, as the executable runs it.
  void run() {
    run_on_deep_stack([this](std::int32_t nesting_limit) {
      c.nesting_limit = nesting_limit;
      compiler_main(c);
    });
  }
  const std::string& listing() { return out(); }
};

}  // namespace w3pc::testing
