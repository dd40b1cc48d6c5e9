#include "front_end/deep_stack.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "front_end/compiler.h"

namespace w3pc {

namespace {

// Reserved address space, touched only as deep as the nesting goes.
constexpr std::size_t deep_stack_bytes = std::size_t{4} << 30;

struct job {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* run_job(void* argument) {
  auto* j = static_cast<job*>(argument);
  try {
    (*j->work)();
  } catch (...) {
    j->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void run_on_deep_stack(const std::function<void()>& work) {
  job j{&work, nullptr};
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) throw std::bad_alloc();
  pthread_t thread;
  int started = pthread_attr_setstacksize(&attributes, deep_stack_bytes);
  if (started == 0) started = pthread_create(&thread, &attributes, run_job, &j);
  pthread_attr_destroy(&attributes);
  if (started != 0) throw host_failure(std::string("cannot start the compilation: ") + std::strerror(started));
  pthread_join(thread, nullptr);
  if (j.failure) std::rethrow_exception(j.failure);
}

void throw_nesting_too_deep() {
  constexpr const char* message = "out of memory: the program is nested too deeply";
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer cannot clean up after an exception that leaves a stack
  // this deep, and would then report overflows that are not there. The run
  // ends the same way a host failure ends it, without unwinding. Even the
  // call of a function that does not return makes it try; so the exit is
  // called through a pointer that hides that.
  std::fprintf(stderr, "w3pc: %s\n", message);
  void (*volatile quit)(int) = std::_Exit;
  quit(1);
  std::abort();
#else
  throw host_failure(message);
#endif
}

}  // namespace w3pc
