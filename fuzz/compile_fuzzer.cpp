// libFuzzer target: compiles arbitrary bytes in process, as the executable
// would, and aborts (so that libFuzzer keeps the input) unless the run ended
// normally: no exception, the end-of-run report as the last thing written,
// and every record counter back at 0.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "front_end/compiler.h"
#include "front_end/deep_stack.h"
#include "front_end/diagnostics.h"
#include "front_end/record_counters.h"
#include "front_end/text_files.h"

namespace {

// What the end-of-run report must be, built from the compiler's own tallies:
// an internal consistency failure skips the report and a record counter that
// is not 0 adds a line after it, so the listing must end with exactly this.
std::string expected_report(const w3pc::compiler& c) {
  std::string report = "\nErrors in program: " + std::to_string(c.total_errors) + "\n";
  bool heading = false;
  for (std::int32_t n = 1; n <= 500; ++n) {
    if (!c.error_seen[static_cast<std::size_t>(n)]) continue;
    if (!heading) report += "\nError numbers in listing:\n-------------------------\n";
    heading = true;
    char number[8];
    std::snprintf(number, sizeof number, "%3d", static_cast<int>(n));
    report += number;
    report += "  ";
    report += w3pc::error_text(n);
    report += "\n";
  }
  if (heading) report += "\n";
  return report;
}

[[noreturn]] void fail(std::string_view what, std::string_view listing) {
  constexpr std::size_t shown = 4000;
  std::fprintf(stderr, "\n==== w3pc fuzz failure: %.*s\n", static_cast<int>(what.size()), what.data());
  std::string_view tail = listing.size() > shown ? listing.substr(listing.size() - shown) : listing;
  std::fprintf(stderr, "==== last %zu bytes of the listing:\n%.*s\n==== end of listing\n", tail.size(),
               static_cast<int>(tail.size()), tail.data());
  std::abort();
}

void check_counters(const w3pc::compiler& c, std::string_view listing) {
  for (const w3pc::record_counter& k : w3pc::record_counters) {
    const std::int32_t value = c.*k.balance;
    if (value != 0) fail(std::string(k.word) + " recycle balance " + std::to_string(value), listing);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  w3pc::string_source input(std::string(reinterpret_cast<const char*>(data), size));
  w3pc::string_sink listing_sink;
  w3pc::string_sink prr_sink;
  w3pc::text_output listing(listing_sink);
  w3pc::text_output prr(prr_sink);
  w3pc::compiler c(input, listing, [&prr]() -> w3pc::text_output& { return prr; });
  std::string what_went_wrong;
  // On a deep stack, as the executable runs it.
  w3pc::run_on_deep_stack([&](std::int32_t nesting_limit) {
    c.nesting_limit = nesting_limit;
    try {
      w3pc::compiler_main(c);
    } catch (const std::exception& e) {
      what_went_wrong = std::string("exception escaped the compilation: ") + e.what();
    } catch (...) {
      what_went_wrong = "unknown exception escaped the compilation";
    }
  });
  listing.flush();
  prr.flush();
  const std::string& text = listing_sink.text;
  if (!what_went_wrong.empty()) fail(what_went_wrong, text);
  check_counters(c, text);
  std::string report = expected_report(c);
  if (text.size() < report.size() || text.compare(text.size() - report.size(), report.size(), report) != 0) {
    if (text.find("*** Error: Compiler internal error") != std::string::npos)
      fail("internal consistency failure, or a recycle balance line", text);
    fail("the listing does not end with the end-of-run report", text);
  }
  return 0;
}
