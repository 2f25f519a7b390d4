/*
 * Picks a host from standard output and TERM, runs the program on it and returns its status. RunOn
 * passes the host's keyboard and display to console::RunProgram, and the host itself to the
 * program as its HandOver. An exception that gets this far is printed and becomes the fatal
 * status.
 */
#include "console/native/run_program.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "console/program.hpp"
#include "console/terminal/terminal.hpp"
#include "console/transcript/transcript.hpp"

namespace console::native {
namespace {

// The host lives until the program's status is known, and is restored on the
// way out, whatever way that is.
template <typename HostType>
int RunOn(const std::string& module, const std::function<void(Console&, HandOver&)>& program) {
  HostType host;
  return console::RunProgram(host.keyboard(), host.display(), module,
                             [&](Console& console) { program(console, host); });
}

}  // namespace

Host ChooseHost(bool output_is_terminal, const char* term) {
  if (!output_is_terminal) return Host::kTranscript;
  // An unset TERM is null, which a string_view must not be built from, so it is tested first.
  return term && std::string_view(term) == "dumb" ? Host::kTranscript : Host::kTerminal;
}

int RunProgram(std::string module, const std::function<void(Console&, HandOver&)>& program) {
  std::string failure;
  try {
    if (ChooseHost(isatty(STDOUT_FILENO) == 1, std::getenv("TERM")) == Host::kTranscript) {
      return RunOn<transcript::Transcript>(module, program);
    }
    return RunOn<terminal::Terminal>(module, program);
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  // Unwinding has destroyed the host by now, so the message comes after its clean-up.
  std::fprintf(stderr, "%s: %s\n", module.c_str(), failure.c_str());
  return exit_status::kFatal;
}

int RunProgram(std::string module, const std::function<void(Console&)>& program) {
  return RunProgram(std::move(module), [&](Console& console, HandOver&) { program(console); });
}

}  // namespace console::native
