#include "front_end/deep_stack.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "front_end/sanitizer.h"
#include "front_end/text_files.h"

namespace w3pc {

namespace {

// Reserved address space, touched only as deep as the nesting goes. A host
// short of address space or memory (an address-space limit, no overcommit)
// may not give it; smaller stacks are asked for then.
constexpr std::size_t full_stack_bytes = std::size_t{4} << 30;

// The stack one level of the descent takes at most, with room to spare: the
// deepest levels measured take under 600 bytes optimised and 900 without
// optimisation, 3600 under the sanitizers. Besides the levels the run needs
// the frames of the deepest level's own work and of an exception leaving it.
constexpr std::size_t bytes_per_level = address_sanitizer ? 8192 : 2048;
constexpr std::size_t bytes_besides_levels = std::size_t{1} << 20;

constexpr std::int32_t deepest_nesting = 500000;
static_assert((full_stack_bytes - bytes_besides_levels) / bytes_per_level >= deepest_nesting,
              "an ordinary host's stack holds the deepest nesting in every build");

struct job {
  const std::function<void(std::int32_t)>* work;
  std::int32_t nesting_limit;
  std::exception_ptr failure;
};

void* run_job(void* argument) {
  auto* j = static_cast<job*>(argument);
  try {
    (*j->work)(j->nesting_limit);
  } catch (...) {
    j->failure = std::current_exception();
  }
  return nullptr;
}

// Starts the job on a stack of the size; 0 or the error.
int start(pthread_t& thread, job& j, std::size_t stack_bytes) {
  j.nesting_limit = nesting_limit_for(stack_bytes);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) throw std::bad_alloc();
  int error = pthread_attr_setstacksize(&attributes, stack_bytes);
  if (error == 0) error = pthread_create(&thread, &attributes, run_job, &j);
  pthread_attr_destroy(&attributes);
  return error;
}

// Whether a stack of the size could be had now: mapped writable as the
// thread's stack is, within the address-space limit and what the host lets
// be committed.
bool could_map(std::size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) return false;
  ::munmap(p, bytes);
  return true;
}

}  // namespace

std::int32_t nesting_limit_for(std::size_t stack_bytes) {
  if (stack_bytes <= bytes_besides_levels) return 0;
  std::size_t levels = (stack_bytes - bytes_besides_levels) / bytes_per_level;
  return static_cast<std::int32_t>(std::min(levels, static_cast<std::size_t>(deepest_nesting)));
}

void run_on_deep_stack(const std::function<void(std::int32_t)>& work) {
  job j{&work, 0, nullptr};
  pthread_t thread;
  int error = start(thread, j, full_stack_bytes);
  if (error != 0) {
    // Space is short: the stack takes half of the largest that could be
    // had, so that the records have room as well.
    std::size_t largest = full_stack_bytes / 2;
    while (largest > least_stack_bytes && !could_map(largest)) largest /= 2;
    for (std::size_t bytes = std::max(largest / 2, least_stack_bytes);; bytes /= 2) {
      error = start(thread, j, bytes);
      if (error == 0 || bytes / 2 < least_stack_bytes) break;
    }
  }
  if (error != 0) throw host_failure(std::string("cannot start the compilation: ") + std::strerror(error));
  pthread_join(thread, nullptr);
  if (j.failure) std::rethrow_exception(j.failure);
}

void throw_nesting_too_deep() {
  constexpr const char* message = "out of memory: the program is nested too deeply";
  if constexpr (address_sanitizer) {
    // AddressSanitizer cannot clean up after an exception that leaves a
    // stack this deep, and would then report overflows that are not there.
    // The run ends the same way a host failure ends it, without unwinding.
    // Even the call of a function that does not return makes it try; so the
    // exit is called through a pointer that hides that.
    std::fprintf(stderr, "w3pc: %s\n", message);
    void (*volatile quit)(int) = std::_Exit;
    quit(1);
    std::abort();
  } else {
    throw host_failure(message);
  }
}

}  // namespace w3pc
