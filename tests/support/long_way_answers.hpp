#pragma once
// The answers of the short way and of the long way, as a player who knows the
// way gives them; each key wait between them takes any key. The long way goes
// to every place, with every item, both sages and the orc. Shared by the
// in-process and the real-terminal play-throughs, the transcripts, the
// benchmarks and the page's tests.

#include <string>
#include <vector>

namespace game::testing {

// The short way: from the dragon attack through the pub and the meadow to
// Draco, who flies the hero to the gorge.
inline std::vector<std::string> ShortWay() {
  return {
      "b", "2",       "g",  // run with the crowd, the repellent: into the pub
      "B", "S",             // out to the meadow
      "G", "S-Stein",       // the stone calls Draco
      "I", "J",       "E",  // stand still, accept his offer, fly to the gorge
  };
}

// From the dragon attack until the drunk sage hands over Lyrad's key.
inline std::vector<std::string> LongWayToTheKey() {
  return {
      "b", "2", "g",                           // the opening, into the pub
      "B", "N",                                // north to the village
      "H", "J",                                // the boy gives the map
      "B", "H", "H", "H", "B",                 // Adakan wants a hard stone
      "B", "S", "B", "S", "B", "O",            // by the pub and the meadow to Lyrad's
                                               // hut
      "B", "N", "J",                           // the gorge, for the first time
      "S", "3", "Ja",                          // the granite
      "B", "S", "B", "S", "B", "W", "B", "N",  // back to the village
      "B", "H", "G", "Granit", "B",            // Adakan teaches the power punch
      "B", "S", "B", "S", "B", "O", "B", "N",  // to the gorge again
      "N", "I", "Kraftschlag",                 // not the first visit: the orc
      "B", "S", "B", "S", "B", "W",            // back to the pub
      "G", "Orkenbräu",                        // the sage's key for the beer
  };
}

// From the key to the flight that starts the finale.
inline std::vector<std::string> LongWayFromTheKey() {
  return {
      "B", "S",           "B", "O",      // to Lyrad's hut
      "G", "L-Schlüssel",                // the door opens
      "H", "L",           "1",           // Lyrad brings back the teleport
      "I", "Teleport",    "F",           // warp to the black mountain
      "S", "1",                          // the shadowless stone
      "I", "Teleport",    "A",           // warp to the meadow
      "G", "S-Stein",     "I", "J", "E"  // Draco and the flight to the gorge
  };
}

// The whole long way: to the key and from it.
inline std::vector<std::string> LongWayAnswers() {
  auto answers = LongWayToTheKey();
  const auto rest = LongWayFromTheKey();
  answers.insert(answers.end(), rest.begin(), rest.end());
  return answers;
}

}  // namespace game::testing
