#include "console/native/chosen_host.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

#include "console/posix/host_exits.hpp"
#include "console/program.hpp"
#include "console/terminal/terminal.hpp"
#include "console/transcript/transcript.hpp"

namespace console::native {
namespace {

// How a program ended on its host: its status, and the errno of the host's
// write that failed (0 when everything went out).
struct Ending {
  ProgramExit end;
  int write_error;
  bool at_terminal;
};

// The text flow that a host reads the story with; a drawing terminal has none.
ConsoleListener* FlowOf(terminal::Terminal& /*terminal*/) {
  return nullptr;
}
ConsoleListener* FlowOf(transcript::Transcript& transcript) {
  return &transcript.flow();
}

// The host lives until the program's status is known, and is restored on the
// way out, whatever way that is. Its last frame and its way back count among
// its writes: they are sent before the failure is looked at.
template <typename HostType>
Ending RunOn(const std::string& module, const std::function<void(Console&, HandOver&)>& program) {
  HostType host;
  const ProgramExit end = console::RunToTheEnd(
      host, module, [&](Console& console) { program(console, host); }, FlowOf(host));
  host.End();
  return {end, host.write_error(), host.output_is_terminal()};
}

// A program whose last writes failed (its last screen, a report, the end of
// the story) has not ended as it says: the failed write is its status, unless
// a signal or the failure itself ended it. A failure of its own is reported
// on standard error, below whatever the host left; a reader or a terminal
// gone away needs no words.
int Reported(const std::string& module, const Ending& ending) {
  if (ending.write_error == 0) return ending.end.status;
  const bool ended_by_it =
      ending.end.reason == ExitReason::kSignal || ending.end.reason == ExitReason::kWriteFailed;
  const int status = ended_by_it
                         ? ending.end.status
                         : posix::WriteFailed(ending.write_error, ending.at_terminal).status;
  if (status == exit_status::kWriteFailed) {
    std::fprintf(stderr, "%s: the story could not be written: %s\n", module.c_str(),
                 std::strerror(ending.write_error));
  }
  return status;
}

}  // namespace

HostKind ChooseHost(bool output_is_terminal, const char* term) {
  if (!output_is_terminal) return HostKind::kTranscript;
  return term && std::string_view(term) == "dumb" ? HostKind::kTranscript : HostKind::kTerminal;
}

int RunOnChosenHost(std::string module, const std::function<void(Console&, HandOver&)>& program) {
  std::string failure;
  try {
    if (ChooseHost(isatty(STDOUT_FILENO) == 1, std::getenv("TERM")) == HostKind::kTranscript) {
      return Reported(module, RunOn<transcript::Transcript>(module, program));
    }
    return Reported(module, RunOn<terminal::Terminal>(module, program));
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  std::fprintf(stderr, "%s: %s\n", module.c_str(), failure.c_str());
  return exit_status::kFatal;
}

int RunOnChosenHost(std::string module, const std::function<void(Console&)>& program) {
  return RunOnChosenHost(std::move(module), [&](Console& console, HandOver&) { program(console); });
}

}  // namespace console::native
