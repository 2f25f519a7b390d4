#pragma once
// The host's part in starting another program in this one's place, as the
// launcher starts the game: the host is left as at the end of a program, with
// the screen still showing, for the other program to take over.

#include "console/screen.hpp"

namespace console {

class HandOver {
 public:
  // Shows `last_screen` with the player's own cursor and gives the host back
  // as the player had it. Doing it twice does nothing more.
  virtual void HandBack(const Screen& last_screen) = 0;
  // The host taken again when the other program could not be started; the
  // next frame redraws everything.
  virtual void TakeBack() = 0;
  virtual ~HandOver() = default;
};

}  // namespace console
