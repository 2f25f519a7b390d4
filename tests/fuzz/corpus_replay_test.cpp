// Runs the stored fuzz inputs through their targets in the normal build, so
// that the seeds and every crash kept as a seed are checked without clang.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "targets.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns how many inputs ran; a target that breaks a rule aborts the test.
std::size_t Replay(const char* target_name, void (*target)(Input)) {
  const fs::path folder = fs::path(FUZZ_CORPUS_DIR) / target_name;
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // A broken rule aborts at once: this line says which input it was.
    std::printf("replaying %s\n", entry.path().c_str());
    std::fflush(stdout);
    const auto bytes = ReadBytes(entry.path());
    target(Input(bytes.data(), bytes.size()));
    ++count;
  }
  return count;
}

TEST(CorpusReplay, KeyDecoder) {
  EXPECT_GT(Replay("key_decoder", KeyDecoderTarget), 0u);
}

TEST(CorpusReplay, AnswerLine) {
  EXPECT_GT(Replay("answer_line", AnswerLineTarget), 0u);
}

TEST(CorpusReplay, Game) {
  EXPECT_GT(Replay("game", GameTarget), 0u);
}

}  // namespace
}  // namespace fuzz
