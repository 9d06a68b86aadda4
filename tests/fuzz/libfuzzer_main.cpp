// The libFuzzer entry of one target, chosen when the binary is built.
#include <cstdlib>
#include <iostream>

#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Target target = [] {
    fuzz::Target t = fuzz::Find(COLLECTION_FUZZ_TARGET);
    if (!t) {
      std::cerr << "no fuzz target " << COLLECTION_FUZZ_TARGET << "\n";
      std::abort();
    }
    return t;
  }();
  target(data, size);
  return 0;
}
