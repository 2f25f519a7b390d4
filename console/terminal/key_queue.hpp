#pragma once
// Keys typed ahead, in order. Its memory is kept, so that a key costs no
// allocation once the game runs.

#include <cstddef>
#include <vector>

#include "console/key.hpp"

namespace console::terminal {

class KeyQueue {
 public:
  bool empty() const { return next_ == keys_.size(); }
  void Add(Key key) { keys_.push_back(key); }
  Key Take() {
    const Key key = keys_[next_++];
    if (empty()) Clear();
    return key;
  }
  void Clear() {
    keys_.clear();
    next_ = 0;
  }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

}  // namespace console::terminal
