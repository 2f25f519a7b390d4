#include "console/program.hpp"

namespace console {

ProgramExit RunToTheEnd(Keyboard& keyboard, Display& display, std::string module,
                        const std::function<void(Console&)>& program) {
  Console console(keyboard, display, std::move(module));
  try {
    program(console);
    console.EndProgram();
  } catch (const ProgramExit& end) {
    return end;
  }
}

int RunOnDevices(Keyboard& keyboard, Display& display, std::string module,
                 const std::function<void(Console&)>& program) {
  return RunToTheEnd(keyboard, display, std::move(module), program).status;
}

}  // namespace console
