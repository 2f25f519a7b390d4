#pragma once
// What the scripts of both programs are made of: scenes, run one after the
// other by a trampoline, and answer tables that pick the next scene.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace console {

// A scene runs its beats on `Context` (what the program's scenes work with)
// and returns the scene that follows; a scene without a function ends the
// scene loop.
template <typename Context>
struct SceneOf {
  using Fn = SceneOf (*)(Context&);
  constexpr SceneOf(Fn fn = nullptr) : run(fn) {}  // a scene function is a scene
  Fn run;
  friend constexpr bool operator==(SceneOf, SceneOf) = default;
};

// Runs scenes one after the other, telling `entered` of each: a trampoline,
// so the stack stays flat however long the program is played.
template <typename Context, typename Entered>
void RunScenes(Context& context, SceneOf<Context> scene, Entered entered) {
  while (scene.run) {
    entered(scene);
    scene = scene.run(context);
  }
}

// The exact spellings that an answer rule accepts.
class Spellings {
 public:
  static constexpr std::size_t kMax = 12;
  constexpr Spellings(std::initializer_list<std::string_view> spellings) {
    for (const auto s : spellings) Add(s);
  }
  constexpr Spellings With(std::string_view spelling) const {
    Spellings more = *this;
    more.Add(spelling);
    return more;
  }
  constexpr const std::string_view* begin() const { return items_.data(); }
  constexpr const std::string_view* end() const { return items_.data() + count_; }
  constexpr bool Accepts(std::string_view answer) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (items_[i] == answer) return true;
    }
    return false;
  }

 private:
  constexpr void Add(std::string_view spelling) {
    if (count_ == kMax) throw std::length_error("too many spellings for one rule");
    items_[count_++] = spelling;
  }

  std::array<std::string_view, kMax> items_{};
  std::size_t count_ = 0;
};

// One row of an answer table.
template <typename Context>
struct Rule {
  Spellings accepts;
  SceneOf<Context> next;
};

// The first rule that accepts the answer wins; otherwise `otherwise`.
template <typename Context>
constexpr SceneOf<Context> ChooseScene(std::string_view answer,
                                       std::initializer_list<Rule<Context>> rules,
                                       SceneOf<Context> otherwise) {
  for (const Rule<Context>& rule : rules) {
    if (rule.accepts.Accepts(answer)) return rule.next;
  }
  return otherwise;
}

}  // namespace console
