#pragma once
// The fuzz targets: each takes one input of any bytes and aborts when a rule
// breaks. libFuzzer drives them through libfuzzer_entry.cpp; the corpus replay
// test runs the stored inputs through them in the normal build.

#include <cstdint>
#include <span>

namespace fuzz {

using Input = std::span<const std::uint8_t>;

// The first byte is the timeout mark: each later single occurrence of it is
// an Escape timeout, the mark twice in a row is that byte itself.
void KeyDecoderTarget(Input input);

// Bytes 0-2 set up the console (cursor row and column, colours and modes),
// every byte from then on is one key (see answer_keys.hpp).
void AnswerLineTarget(Input input);

// The bytes a terminal sends, for the whole game from its start.
void GameTarget(Input input);

}  // namespace fuzz
