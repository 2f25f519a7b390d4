#pragma once
// Counts the heap allocations of the whole benchmark program: linking this in
// replaces the global operator new.

#include <cstddef>

namespace bench {

// Allocations made so far by any thread.
std::size_t Allocations();

}  // namespace bench
