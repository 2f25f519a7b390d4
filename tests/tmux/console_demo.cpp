// A small program on the real terminal: every colour, blinking, the German
// letters and the box characters, one key wait, one question, one more key.
// console_demo_test.cpp drives it in tmux.

#include <string>

#include "console/console.hpp"
#include "console/native/chosen_host.hpp"

namespace {

// Rows of the demo screen, for the tests to find them.
constexpr int kFirstColourRow = 3;
constexpr int kBackgrounds[] = {0, 1, 4, 7};

void ShowColours(console::Console& c) {
  int row = kFirstColourRow;
  for (const int background : kBackgrounds) {
    c.PlaceCursor(row, 1);
    c.SetColour(7, 0);
    c.WriteLine("auf " + std::to_string(background));
    for (int foreground = 0; foreground < 16; ++foreground) {
      c.PlaceCursor(row, 8 + foreground * 4);
      c.SetColour(foreground, background);
      c.WriteLine((foreground < 10 ? " 0" : " ") + std::to_string(foreground) + " ");
    }
    ++row;
  }
}

void Demo(console::Console& c) {
  c.SetColour(7, 0);
  c.ClearScreen();
  c.SetColour(15, 1);
  c.WriteLine("Brimholt: Probe der Konsole");
  ShowColours(c);

  c.PlaceCursor(8, 1);
  c.SetColour(20, 0);
  c.WriteLine("Blinkt rot");
  c.PlaceCursor(8, 20);
  c.SetColour(27, 1);
  c.WriteLine("Blinkt hellcyan auf blau");

  c.PlaceCursor(10, 1);
  c.SetColour(15, 0);
  c.WriteLine("Umlaute: ÄÖÜ äöü ß, Grüße aus Brimholt´s Wäldern");

  c.SetColour(14, 0);
  c.PlaceCursor(12, 1);
  c.WriteLine("╔══════════╗");
  c.WriteLine("║  Kasten  ║");
  c.WriteLine("╠══════════╣");
  c.WriteLine("║  Ende    ║");
  c.WriteLine("╚══════════╝");

  c.PlaceCursor(18, 1);
  c.SetColour(7, 0);
  c.WriteLine("Drück eine Taste.");
  c.WaitKeys(1);

  c.SetColour(10, 0);
  c.WriteLine("Wie heißt du");
  const std::string name = c.AskLine();
  c.WriteLine();
  c.SetColour(11, 0);
  c.WriteLine("Hallo, " + name + "!");
  c.SetColour(7, 0);
  c.WriteLine("Noch eine Taste, dann ist Schluß.");
  c.WaitKeys(1);

  c.SetColour(0, 0);
  c.EndProgram();
}

}  // namespace

int main() {
  return console::native::RunOnChosenHost("DEMO", Demo);
}
