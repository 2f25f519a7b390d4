#pragma once
// The player of the in-process runs: at the first key of every answer it
// types the next answer that its source gives, ended with Enter; at every
// other read it presses a key. What it has typed ahead comes first. The
// sources are a list of answers (the long way), a path (the explorer) and a
// seeded generator (the soak run).

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/host.hpp"
#include "console/utf8.hpp"

namespace support {

class AnsweringPlayer : public console::Host {
 public:
  console::Key ReadKey(const console::Read& read) override {
    if (next_ == typed_.size()) {
      typed_.clear();
      next_ = 0;
      if (read.kind == console::ReadKind::kAskStart) {
        Answer(typed_);
      } else {
        PressAtWait(read.kind, typed_);
      }
    }
    return typed_[next_++];
  }
  void ShowLast(const console::Screen& /*screen*/, console::CursorShape /*cursor*/) override {}
  void Beep() override {}
  void DiscardTypeAhead() override {
    typed_.clear();
    next_ = 0;
  }
  bool IsTerminal() const override { return false; }

 protected:
  AnsweringPlayer() { typed_.reserve(64); }

  // Appends the keys of the next answer, its Enter included; throws
  // console::EndOfInput (or what the run should end with) when there is none.
  virtual void Answer(std::vector<console::Key>& keys) = 0;
  // Appends the key (or keys) pressed at a read that is no answer's start: a
  // key wait, the end report's key.
  virtual void PressAtWait(console::ReadKind /*kind*/, std::vector<console::Key>& keys) {
    keys.push_back(console::Key::Char(' '));
  }

  // The characters of `utf8`, one key each.
  static void Type(std::string_view utf8, std::vector<console::Key>& keys) {
    while (!utf8.empty()) {
      const auto decoded = console::DecodeUtf8(utf8);
      keys.push_back(console::Key::Char(decoded->ch));
      utf8.remove_prefix(decoded->length);
    }
  }

 private:
  std::vector<console::Key> typed_;  // its memory kept: a key costs no allocation
  std::size_t next_ = 0;
};

}  // namespace support
