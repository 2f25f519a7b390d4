#pragma once
// How every host runs a program: on a console over the host's keyboard and
// display, until it ends, with the exit status it ended with.

#include <functional>
#include <string>

#include "console/console.hpp"
#include "console/devices.hpp"

namespace console {

// Runs `program` on a new console and returns its exit status. A program that
// simply returns ends like EndProgram. Errors other than the program's end
// pass through to the host, which reports them in its own way.
int RunOnDevices(Keyboard& keyboard, Display& display, std::string module,
                 const std::function<void(Console&)>& program);
// The same with the way it ended as well as its status.
ProgramExit RunToTheEnd(Keyboard& keyboard, Display& display, std::string module,
                        const std::function<void(Console&)>& program);

}  // namespace console
