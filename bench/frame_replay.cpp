// The bytes that the long way sends to the terminal: the
// renderer's, a general screen library's for the same frames, and the bound
// of writing only the cells that changed.
//
//   frame_replay           prints the figures
//   frame_replay --check   also fails unless the renderer sends fewer bytes
//                          than the library and at most 1.3 times the bound,
//                          in 16 colours and in the 256-colour palette, on
//                          any terminal of 80 x 25 (no REP)

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "console/terminal/renderer.hpp"
#include "curses_replay.hpp"
#include "frame_bound.hpp"
#include "tests/support/long_way.hpp"

namespace {

using console::terminal::ColourMode;
using console::terminal::Renderer;

// The terminal that the renderer draws on.
struct TerminalKind {
  bool exact_size;  // exactly 80 x 25: erases to the end of a row or the screen
  bool repeat;      // the real xterm: repeats a character (REP)
};
constexpr TerminalKind kAnyTerminal80x25{true, false};  // what every terminal gets
constexpr TerminalKind kXterm80x25{true, true};
constexpr TerminalKind kLarger{false, false};

std::vector<std::size_t> RendererFrameBytes(const std::vector<game::testing::Frame>& frames,
                                            ColourMode mode, TerminalKind kind) {
  Renderer renderer(mode, kind.repeat);
  if (kind.exact_size) renderer.SetTerminalSize(console::kRows, console::kColumns);
  std::vector<std::size_t> bytes;
  std::string out;
  for (const auto& frame : frames) {
    out.clear();
    renderer.Frame(frame.screen, frame.cursor, out);
    bytes.push_back(out.size());
  }
  return bytes;
}

std::size_t Total(const std::vector<std::size_t>& bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), std::size_t{0});
}

// The renderer in one colour mode, on any terminal of 80 x 25 and on the
// real xterm, against the library and the bound in the same colours.
struct ModeFigures {
  const char* name;
  std::vector<std::size_t> ours;
  std::vector<std::size_t> ours_repeating;
  std::vector<std::size_t> curses;
  std::vector<std::size_t> bound;
};

ModeFigures Measure(const char* name, const std::vector<game::testing::Frame>& frames,
                    ColourMode mode) {
  return {name, RendererFrameBytes(frames, mode, kAnyTerminal80x25),
          RendererFrameBytes(frames, mode, kXterm80x25), bench::CursesFrameBytes(frames, mode),
          bench::FrameBounds(frames, mode)};
}

// Prints the figures; false when the renderer sends as many bytes as the
// library or more than 1.3 times the bound.
bool Report(const ModeFigures& mode) {
  const double total = static_cast<double>(Total(mode.ours));
  const double total_curses = static_cast<double>(Total(mode.curses));
  const double total_bound = static_cast<double>(Total(mode.bound));
  std::printf("%s:\n", mode.name);
  std::printf("  renderer:                      %zu bytes\n", Total(mode.ours));
  std::printf("  renderer with REP (xterm):     %zu bytes\n", Total(mode.ours_repeating));
  std::printf("  screen library:                %zu bytes\n", Total(mode.curses));
  std::printf("  bound of the changed cells:    %zu bytes\n", Total(mode.bound));
  std::printf("  renderer / library:            %.3f\n", total / total_curses);
  std::printf("  renderer / bound:              %.3f\n", total / total_bound);

  // Where the renderer is furthest above the bound.
  std::vector<std::size_t> order(mode.ours.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const long over_a = static_cast<long>(mode.ours[a]) - static_cast<long>(mode.bound[a]);
    const long over_b = static_cast<long>(mode.ours[b]) - static_cast<long>(mode.bound[b]);
    return over_a > over_b;
  });
  std::printf("  frames furthest above the bound (frame: renderer / library / bound):\n");
  for (std::size_t i = 0; i < std::min<std::size_t>(5, order.size()); ++i) {
    const std::size_t f = order[i];
    std::printf("    %5zu: %5zu / %5zu / %5zu\n", f, mode.ours[f], mode.curses[f], mode.bound[f]);
  }

  const bool fewer_than_library = total < total_curses;
  const bool near_bound = total <= 1.3 * total_bound;
  if (!fewer_than_library) std::printf("FAIL: not fewer bytes than the screen library\n");
  if (!near_bound) std::printf("FAIL: more than 1.3 times the bound\n");
  return fewer_than_library && near_bound;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const auto frames = game::testing::RecordLongWay();
  const auto true_colour = RendererFrameBytes(frames, ColourMode::kTrueColour, kAnyTerminal80x25);
  const auto true_colour_repeating =
      RendererFrameBytes(frames, ColourMode::kTrueColour, kXterm80x25);
  const auto larger = RendererFrameBytes(frames, ColourMode::kStandard16, kLarger);
  const auto true_colour_bound = bench::FrameBounds(frames, ColourMode::kTrueColour);

  std::printf("frames of the long way:          %zu\n", frames.size());
  // The screen library at TERM=xterm-256color, in the same colours.
  const bool standard_ok = Report(Measure("16 colours", frames, ColourMode::kStandard16));
  const bool palette_ok = Report(Measure("256-colour palette", frames, ColourMode::kPalette256));
  std::printf("true colour:\n");
  std::printf("  renderer:                      %zu bytes\n", Total(true_colour));
  std::printf("  renderer with REP (xterm):     %zu bytes\n", Total(true_colour_repeating));
  std::printf("  bound of the changed cells:    %zu bytes\n", Total(true_colour_bound));
  std::printf("renderer, larger terminal, 16 colours: %zu bytes\n", Total(larger));

  if (!check) return 0;
  return standard_ok && palette_ok ? 0 : 1;
}
