#pragma once
// The ends of a program that come from its input and output rather than from
// the program: a terminal gone away, a write that failed.

#include "console/program_exit.hpp"

namespace console::posix {

// A terminal that has gone away has hung up on us, whether its SIGHUP or its
// silence arrives first.
ProgramExit HungUp();

// How a write that failed with `error` ends the program. A reader gone away
// (EPIPE) ends it as a broken pipe ends any filter, with SIGPIPE's status,
// and a terminal gone away (EIO at `at_terminal`) has hung up; whatever else
// it was (a full disk, a closed output) is a failure of its own, for the run
// function to report.
ProgramExit WriteFailed(int error, bool at_terminal);

}  // namespace console::posix
