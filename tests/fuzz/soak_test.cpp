// A million keys through the game, restarted whenever it ends: nothing may
// crash, and neither the heap nor the stack may keep growing.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "game/scenes.hpp"
#include "soak_player.hpp"

// Every block this test program holds, counted by its own operator new: the
// only way to see each allocation of the game without touching the game.
namespace {
std::atomic<long> live_blocks{0};

// Out of line, so that the compiler does not take the free() in operator
// delete for a mismatch with the operator new it inlined.
[[gnu::noinline]] void* Take(std::size_t size) {
  return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void Give(void* block) {
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* block = Take(size)) {
    live_blocks.fetch_add(1, std::memory_order_relaxed);
    return block;
  }
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  live_blocks.fetch_sub(1, std::memory_order_relaxed);
  Give(block);
}
void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

namespace fuzz {
namespace {

constexpr std::uint32_t kSeed = 0x5eed'2024;
constexpr std::uint64_t kKeys = 1'000'000;
constexpr std::uint64_t kWarmUpKeys = 100'000;
constexpr std::uint64_t kSampleEvery = 1'000;

// What may differ between two moments of play without any growth: a longer
// answer being typed, a few more strings alive in a deeper scene.
constexpr long kBlockSlack = 64;
constexpr std::size_t kHeapSlack = 64 * 1024;
constexpr std::uintptr_t kStackSlack = 4 * 1024;

struct Highs {
  long blocks = 0;
  std::size_t heap_bytes = 0;
  void Take() {
    blocks = std::max(blocks, live_blocks.load(std::memory_order_relaxed));
    heap_bytes = std::max(heap_bytes, mallinfo2().uordblks);
  }
};

// At every read, now and then, notes the heap and the stack: their highs in
// the warm-up, and their highs after it.
class GrowthWatch : public console::ConsoleListener {
 public:
  explicit GrowthWatch(SoakPlayer& player) : player_(player) {}

  void OnRead(const console::Read&) override {
    if (player_.keys() < next_sample_) return;
    next_sample_ += kSampleEvery;
    if (!warmed_up_) {
      warm_up_.Take();
      if (player_.keys() >= kWarmUpKeys) {
        warmed_up_ = true;
        warm_up_deepest_ = player_.deepest_stack();
        player_.ForgetDeepestStack();
      }
    } else {
      later_.Take();
    }
  }

  const Highs& warm_up() const { return warm_up_; }
  const Highs& later() const { return later_; }
  std::uintptr_t warm_up_deepest() const { return warm_up_deepest_; }

 private:
  SoakPlayer& player_;
  std::uint64_t next_sample_ = kSampleEvery;
  bool warmed_up_ = false;
  Highs warm_up_;
  Highs later_;
  std::uintptr_t warm_up_deepest_ = 0;
};

TEST(Soak, AMillionKeysThroughTheGameLeaveHeapAndStackFlat) {
  SoakPlayer player(kSeed, kKeys);
  GrowthWatch watch(player);
  std::size_t games = 0, game_ends = 0, breaks = 0;

  const auto start = std::chrono::steady_clock::now();
  while (player.keys() < kKeys) {
    console::Console console(player, std::string(game::kModule));
    console.Subscribe(watch);
    ++games;
    try {
      game::RunGame(console, &player);
      FAIL() << "the game loop returned instead of ending the program";
    } catch (const console::ProgramExit& exit) {
      switch (exit.reason) {
        case console::ExitReason::kNormal:
          ASSERT_TRUE(player.last_scene() == game::GameEnd) << "ended outside GameEnd";
          ++game_ends;
          break;
        case console::ExitReason::kBreak:
          ++breaks;
          break;
        case console::ExitReason::kEndOfInput:
          break;
        case console::ExitReason::kFatal:
        case console::ExitReason::kSignal:
        case console::ExitReason::kWriteFailed:
          FAIL() << "the game stopped with reason " << static_cast<int>(exit.reason) << " after "
                 << player.keys() << " keys";
      }
    }
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

  std::printf("%llu keys in %.2f s (%.0f keys/s), %zu games: %zu ended, %zu breaks; %zu scenes\n",
              static_cast<unsigned long long>(player.keys()), seconds.count(),
              static_cast<double>(player.keys()) / seconds.count(), games, game_ends, breaks,
              player.scenes_entered());
  const Highs& warm_up = watch.warm_up();
  const Highs& later = watch.later();
  std::printf("live blocks: warm-up high %ld, later high %ld; heap bytes: %zu, %zu\n",
              warm_up.blocks, later.blocks, warm_up.heap_bytes, later.heap_bytes);
  std::printf("deepest stack: warm-up %#jx, later %#jx\n",
              static_cast<std::uintmax_t>(watch.warm_up_deepest()),
              static_cast<std::uintmax_t>(player.deepest_stack()));

  EXPECT_GT(game_ends, 0u) << "no game was played to its end, so no restart was tried";
  EXPECT_LE(later.blocks, warm_up.blocks + kBlockSlack) << "the heap keeps more and more blocks";
  EXPECT_LE(later.heap_bytes, warm_up.heap_bytes + kHeapSlack) << "the heap keeps growing";
  EXPECT_GE(player.deepest_stack() + kStackSlack, watch.warm_up_deepest())
      << "the stack keeps growing";
}

}  // namespace
}  // namespace fuzz
