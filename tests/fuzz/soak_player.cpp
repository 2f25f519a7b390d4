/*
 * Makes up the keys for a long run of the game, all drawn from the one seeded generator. ReadKey
 * notes the stack address, counts the key against the limit and leaves the choice to
 * AnsweringPlayer, while Answer and PressAtWait fill the key vector they are given. Since all
 * draws share random_, one draw added, dropped or moved changes the keys that follow it for the
 * same seed.
 */
#include "soak_player.hpp"

#include <algorithm>

namespace fuzz {
namespace {

using console::Key;
using console::KeyKind;

// What the game's prompts take, and near misses of it.
constexpr std::string_view kAnswers[] = {
    "B",           "S",       "H",       "G",           "I",         "b",          "s",
    "h",           "g",       "i",       "A",           "C",         "D",          "E",
    "F",           "N",       "O",       "W",           "L",         "J",          "a",
    "c",           "d",       "e",       "f",           "n",         "o",          "w",
    "l",           "j",       "1",       "2",           "3",         "4",          "5",
    "6",           "7",       "8",       "9",           "0",         "ja",         "Ja",
    "JA",          "ja!",     "nein",    "Nein",        "NEIN!",     "vielleicht", "Vielleicht...",
    "Karte",       "KARTE",   "Granit",  "granit",      "Orkenbräu", "ORKENBRÄU",  "L-Schlüssel",
    "l-schlüssel", "S-Stein", "s-stein", "Kraftschlag", "Teleport",  "teleport",   "Nix",
    "nix",         "",        "?",       "BB",          "  B ",      "\"S\"",      "B, S",
    "Orkenbraeu",  "kARTE",   "ü",       "Straße",
};

}  // namespace

SoakPlayer::SoakPlayer(std::uint32_t seed, std::uint64_t key_limit)
    : random_(seed), key_limit_(key_limit) {}

Key SoakPlayer::ReadKey(const console::Read& read) {
  const char here = 0;
  // The address of a local stands for the depth of the stack. It is taken before the limit is
  // checked, so the read that ends the input counts too.
  deepest_stack_ = std::min(deepest_stack_, reinterpret_cast<std::uintptr_t>(&here));
  // With a limit of 3, three reads give a key and the fourth throws with keys_ still at 3. The
  // soak test's loop relies on keys_ reaching the limit exactly.
  if (keys_ == key_limit_) {
    throw console::EndOfInput();
  }
  ++keys_;
  return AnsweringPlayer::ReadKey(read);
}

// Any key at a key wait, or whatever it was to type.
void SoakPlayer::PressAtWait(console::ReadKind /*kind*/, std::vector<Key>& keys) {
  keys.push_back(AnyKey());
}

void SoakPlayer::Answer(std::vector<Key>& typing) {
  // Lengths run from 60 to 300, so 45 of the 241 possible ones lie above the 255 characters an
  // answer may hold.
  if (OneIn(200)) {
    // A long line that runs into the limit of the answer.
    const auto length = std::uniform_int_distribution<std::size_t>(60, 300)(random_);
    for (std::size_t i = 0; i < length; ++i)
      typing.push_back(Key::Char(static_cast<char32_t>(U'a' + i % 26)));
  } else {
    Type(Pick(kAnswers), typing);
  }
  // Slips: a few keys anywhere in the line, sometimes mended with Escape.
  if (OneIn(4)) {
    const auto slips = std::uniform_int_distribution<int>(1, 4)(random_);
    for (int i = 0; i < slips; ++i) {
      // The upper bound is the size itself, so a slip may also land behind the last key, and an
      // empty answer still has the one place 0.
      const auto at = std::uniform_int_distribution<std::size_t>(0, typing.size())(random_);
      typing.insert(typing.begin() + static_cast<std::ptrdiff_t>(at), EditingKey());
    }
    if (OneIn(2)) {
      typing.push_back(Key::Named(KeyKind::kEscape));
      // The second answer gets no slips of its own, as the loop above is already done.
      Type(Pick(kAnswers), typing);
    }
  }
  // Pushed ahead of Enter, so that the break comes before the answer is sent.
  if (OneIn(50000)) typing.push_back(Key::Ctrl('C'));  // now and then a break
  typing.push_back(Key::Named(KeyKind::kEnter));
}

// Two thirds of the draws come from the table below, where two of the seven entries are break
// keys: about 19 in 100 keys at a wait ask for a break, far more than Answer types.
Key SoakPlayer::AnyKey() {
  if (OneIn(3)) return EditingKey();
  static constexpr Key kKeys[] = {
      Key::Char('k'),   Key::Char(' '),
      Key::Char('j'),   Key::Named(KeyKind::kEnter),
      Key::Ctrl('C'),   Key::Named(KeyKind::kBreak),
      Key::Function(1),
  };
  return Pick(kKeys);
}

// Enter is left out of the table because Answer puts these keys in the middle of a line and adds
// the closing Enter itself.
Key SoakPlayer::EditingKey() {
  static constexpr Key kKeys[] = {
      Key::Named(KeyKind::kBackspace),
      Key::Named(KeyKind::kDelete),
      Key::Named(KeyKind::kLeft),
      Key::Named(KeyKind::kRight),
      Key::Named(KeyKind::kHome),
      Key::Named(KeyKind::kEnd),
      Key::Named(KeyKind::kInsert),
      Key::Named(KeyKind::kTab),
      Key::Named(KeyKind::kCtrlLeft),
      Key::Named(KeyKind::kCtrlRight),
      Key::Named(KeyKind::kCtrlEnd),
      Key::Named(KeyKind::kUp),
      Key::Named(KeyKind::kPageDown),
      Key::Named(KeyKind::kOtherEditingKey),
      Key::Named(KeyKind::kEscape),
      Key::Function(5),
      Key::Function(12),
      {KeyKind::kAlt, U'x'},
      Key::Ctrl('A'),
      Key::Ctrl('J'),
      Key::Ctrl('T'),
      Key::Char(U'€'),
  };
  return Pick(kKeys);
}

}  // namespace fuzz
