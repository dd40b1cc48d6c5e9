// Host start-up: arguments, files and exit status.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "front_end/compiler.h"
#include "front_end/deep_stack.h"
#include "front_end/text_files.h"

namespace {

constexpr const char* usage =
    "usage: w3pc [-o FILE] < program.pas > listing\n"
    "  Compiles the Pascal program on standard input; the listing goes to\n"
    "  standard output and the intermediate code to FILE (prr).\n"
    "  -o FILE   write the intermediate code to FILE; '-' means standard output\n"
    "            (without -o the name is asked for on the terminal)\n"
    "  -h        show this help\n";

// Asks for prr's external name on the terminal: standard input holds the program.
std::string ask_for_prr_name() {
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) throw w3pc::host_failure("no terminal to ask for the name of prr; use -o FILE");
  const char prompt[] = "prr file name (empty or - for standard output): ";
  std::string answer;
  bool ok = ::write(tty, prompt, sizeof prompt - 1) == static_cast<ssize_t>(sizeof prompt - 1);
  char ch;
  for (;;) {
    ssize_t n = ::read(tty, &ch, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || ch == '\n') break;
    answer.push_back(ch);
  }
  ::close(tty);
  if (!ok) throw w3pc::host_failure("cannot write to the terminal: " + std::string(std::strerror(errno)));
  return answer;
}

// A closed standard descriptor would be handed to the next file opened:
// prr would take the place of the listing or of the program. So standard
// input and output must be open, and standard error, which only messages
// use, is opened on /dev/null when it is closed. False when the run cannot
// go on; the message is written where it can be.
bool standard_descriptors_ready() {
  const bool error_open = ::fcntl(STDERR_FILENO, F_GETFD) != -1;
  const struct {
    int fd;
    const char* use;
  } needed[] = {{STDIN_FILENO, "read standard input"}, {STDOUT_FILENO, "write standard output"}};
  for (const auto& d : needed) {
    if (::fcntl(d.fd, F_GETFD) != -1) continue;
    const char* reason = std::strerror(errno);
    if (error_open) std::fprintf(stderr, "w3pc: cannot %s: %s\n", d.use, reason);
    return false;
  }
  if (error_open) return true;
  // The lowest free number is 2. Without /dev/null there is nowhere safe to
  // put it, and no way to say so.
  int fd = ::open("/dev/null", O_WRONLY);
  if (fd == STDERR_FILENO) return true;
  if (fd >= 0) ::close(fd);
  return false;
}

// Help reads nothing and opens nothing, so it needs no descriptor check; it
// is written as all output is, so that a failed write is reported.
int show_help() {
  try {
    w3pc::file_sink standard_output(STDOUT_FILENO, "standard output", false);
    w3pc::text_output out(standard_output);
    out.text(usage);
    out.flush();
    return 0;
  } catch (const w3pc::host_failure& failure) {
    std::fprintf(stderr, "w3pc: %s\n", failure.what());
    return 1;
  }
}

struct prr_file {
  std::unique_ptr<w3pc::file_sink> sink;
  std::unique_ptr<w3pc::text_output> stream;
};

int run(std::optional<std::string> prr_name) {
  w3pc::file_source input(stdin, "standard input");
  w3pc::file_sink standard_output(STDOUT_FILENO, "standard output", false);
  w3pc::text_output out(standard_output);
  prr_file prr;

  auto open_prr = [&]() -> w3pc::text_output& {
    if (!prr_name) {
      out.flush();  // the banner comes before the question
      prr_name = ask_for_prr_name();
    }
    if (prr_name->empty() || *prr_name == "-") return out;
    int fd = ::open(prr_name->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw w3pc::host_failure("cannot open " + *prr_name + ": " + std::strerror(errno));
    prr.sink = std::make_unique<w3pc::file_sink>(fd, *prr_name, true);
    prr.stream = std::make_unique<w3pc::text_output>(*prr.sink);
    return *prr.stream;
  };

  w3pc::run_on_deep_stack([&](std::int32_t nesting_limit) {
    w3pc::compiler c(input, out, open_prr);
    c.nesting_limit = nesting_limit;
    w3pc::compiler_main(c);
  });
  out.flush();
  if (prr.stream) {
    prr.stream->flush();
    prr.sink->close();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe and a file-size limit are reported as write failures.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  std::optional<std::string> prr_name;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") return show_help();
    if (arg == "-o" && i + 1 < argc && !prr_name) {
      prr_name = argv[++i];
      continue;
    }
    std::fputs(usage, stderr);
    return 2;
  }
  // Before the first file is opened.
  if (!standard_descriptors_ready()) return 1;
  try {
    return run(prr_name);
  } catch (const w3pc::host_failure& failure) {
    std::fprintf(stderr, "w3pc: %s\n", failure.what());
  } catch (const std::bad_alloc&) {
    std::fputs("w3pc: out of memory\n", stderr);
  }
  return 1;
}
