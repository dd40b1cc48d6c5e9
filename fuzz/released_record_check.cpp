// Shows that the fuzz build sees a use of a released record: under
// AddressSanitizer the record heap must give a released block back at once
// rather than keep it for the next record of its size, or such a use would
// read a live block unseen. The sanitizer ends this program with its report;
// a normal exit means the use went unseen, which the fuzz script takes as a
// failure.
#include <cstdint>
#include <cstdio>

#include "front_end/records.h"

int main() {
  w3pc::record_heap heap;
  auto* entry = heap.make<w3pc::identifier_entry>();
  // Read as bytes, through an address the compiler's own use-after-free
  // warning cannot follow: a member access would be refused first, by the
  // check of the object's dynamic type, whatever the heap did with the block.
  std::uintptr_t address = reinterpret_cast<std::uintptr_t>(entry);
  heap.release(entry);
  asm volatile("" : "+r"(address));
  const volatile unsigned char* bytes = reinterpret_cast<const volatile unsigned char*>(address);
  std::printf("read %d from a released record unseen\n", static_cast<int>(bytes[sizeof(void*)]));
  return 0;
}
