/*
 * Gives the program a console that lives only for the call and turns the ProgramExit that ends it
 * into a return value.
 */
#include "console/program.hpp"

namespace console {

ProgramExit RunToTheEnd(Host& host, std::string module,
                        const std::function<void(Console&)>& program, ConsoleListener* listener) {
  Console console(host, std::move(module));
  // Subscribed before the program runs, so the listener misses none of it.
  if (listener) console.Subscribe(*listener);
  try {
    program(console);
    console.EndProgram();
  } catch (const ProgramExit& end) {
    return end;
  }
}

int RunOnDevices(Host& host, std::string module, const std::function<void(Console&)>& program,
                 ConsoleListener* listener) {
  return RunToTheEnd(host, std::move(module), program, listener).status;
}

}  // namespace console
