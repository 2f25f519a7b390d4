#pragma once
// How the native programs start: on the drawing terminal, or as a transcript
// where nothing can be drawn, through the console's RunToTheEnd.

#include <functional>
#include <string>

#include "console/console.hpp"
#include "console/hand_over.hpp"

namespace console::native {

enum class HostKind { kTerminal, kTranscript };

// A transcript where standard output is not a terminal (a file, a pipe) or
// TERM says the terminal only writes lines ("dumb"); the drawing terminal
// everywhere else, an unset TERM included.
HostKind ChooseHost(bool output_is_terminal, const char* term);

// What main does: runs `program` on the host that standard output and TERM
// call for and returns the exit status that the program ended with. An
// output that could not be written ends it with status 74, and its cause is
// printed to standard error (a reader gone away ends it quietly with 141, a
// terminal gone away with 129), also when the write after the program's
// normal end fails. An unexpected error is printed there and gives status
// 255. Both are printed once the host is restored.
int RunOnChosenHost(std::string module, const std::function<void(Console&, HandOver&)>& program);
// The same for a program that never hands over to another.
int RunOnChosenHost(std::string module, const std::function<void(Console&)>& program);

}  // namespace console::native
