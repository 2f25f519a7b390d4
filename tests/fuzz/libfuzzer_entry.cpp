// The libFuzzer entry point of one target, chosen when it is compiled.
#include <cstddef>
#include <cstdint>

#include "targets.hpp"

#ifndef FUZZ_TARGET
#error "compile with -DFUZZ_TARGET=<the target function>"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FUZZ_TARGET(fuzz::Input(data, size));
  return 0;
}
