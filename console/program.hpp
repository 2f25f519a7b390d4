#pragma once
// How every host runs a program: on a console over the host, until it ends,
// with the exit status it ended with.

#include <functional>
#include <string>

#include "console/console.hpp"
#include "console/host.hpp"

namespace console {

// Runs `program` on a new console over `host` and returns its exit status; a
// `listener` (a host's text flow) hears the console from its start. A
// program that simply returns ends like EndProgram. Errors other than the
// program's end pass through to the host, which reports them in its own way.
int RunOnDevices(Host& host, std::string module, const std::function<void(Console&)>& program,
                 ConsoleListener* listener = nullptr);
// The same with the way it ended as well as its status.
ProgramExit RunToTheEnd(Host& host, std::string module,
                        const std::function<void(Console&)>& program,
                        ConsoleListener* listener = nullptr);

}  // namespace console
