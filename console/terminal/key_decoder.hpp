#pragma once
// Turns the bytes a terminal sends into keys. Pure: no I/O and no clock, so
// that the tests need no terminal and a fuzzer can drive it; the caller tells
// it when the Escape timeout has passed.

#include <chrono>
#include <cstdint>
#include <vector>

#include "console/key.hpp"

namespace console::terminal {

// How long a lone Escape waits for the rest of a sequence.
constexpr std::chrono::milliseconds kEscapeTimeout{30};

class KeyDecoder {
 public:
  // Feeds one byte; any keys it completes are appended to `keys`.
  void Add(std::uint8_t byte, std::vector<Key>& keys);
  // No byte came for kEscapeTimeout while Pending(): a lone Escape becomes the
  // Escape key, an unfinished sequence is dropped.
  void Timeout(std::vector<Key>& keys);
  // Bytes are held back waiting for the rest of a sequence or character.
  bool Pending() const;
};

}  // namespace console::terminal
