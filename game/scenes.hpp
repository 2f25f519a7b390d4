#pragma once
// The scenes that one part of the game enters from another. Every other scene
// is private to the file of its place.

#include "game/engine.hpp"

// Each of them once, under the file of its place: GAME_SHARED_SCENES(X) calls
// X(name) for every one, so that the declarations below and the tests that
// must know every scene (the explorer's) read the same list.
#define GAME_SHARED_SCENES(X)                                                        \
  /* The opening under the dragon attack (opening.cpp). */                           \
  X(DragonAttack)                                                                    \
  X(FireballDeath)                                                                   \
  /* Death and return (death.cpp). */                                                \
  X(DeathSpeech)                                                                     \
  X(DeathOffer)                                                                      \
  X(DeathPleading)                                                                   \
  X(Resurrection)                                                                    \
  X(CowardExit)                                                                      \
  X(GameEnd)                                                                         \
  /* The meadow and Draco (meadow.cpp). */                                           \
  X(Meadow)                                                                          \
  X(MeadowKraftschlag)                                                               \
  X(DracoSummons)                                                                    \
  /* The pub (pub.cpp). */                                                           \
  X(Pub)                                                                             \
  X(BarkeeperDeath)                                                                  \
  X(PubKeyGift)                                                                      \
  /* Lyrad's hut (lyrad_hut.cpp). */                                                 \
  X(HutOutside)                                                                      \
  X(LyradRoom)                                                                       \
  X(HutDoorPunch)                                                                    \
  /* The village (village.cpp). */                                                   \
  X(Village)                                                                         \
  X(MountainFoot)                                                                    \
  X(VillageKraftschlag)                                                              \
  /* Adakan's hut in the village (adakan_hut.cpp). */                                \
  X(AdakanWelcome)                                                                   \
  X(AdakanHut)                                                                       \
  /* The gorge and the orc ambush (gorge.cpp). */                                    \
  X(GorgeFirstVisitQuestion)                                                         \
  X(Gorge)                                                                           \
  X(OrcAmbush)                                                                       \
  X(TeleportEscape)                                                                  \
  X(OrcDefeated)                                                                     \
  X(BerserkFallDeath)                                                                \
  /* The black mountain (black_mountain.cpp). */                                     \
  X(BlackMountain)                                                                   \
  X(BackpackFear)                                                                    \
  X(GlideLanding)                                                                    \
  X(MountainKraftschlag)                                                             \
  /* The improvise command, the items, the map and the warp room (improvise.cpp). */ \
  X(ImprovisePrompt)                                                                 \
  X(MapDisplay)                                                                      \
  X(KraftschlagDispatch)                                                             \
  X(WarpRoom)                                                                        \
  X(WarpLegend)                                                                      \
  /* Shared by every place (engine.cpp). */                                          \
  X(ReturnToLocation)                                                                \
  X(NotHelpful)                                                                      \
  /* Draco's flight to the gorge and the credits (finale.cpp). */                    \
  X(Finale)

namespace game {

#define GAME_DECLARE_SCENE(name) Scene name(Game& g);
GAME_SHARED_SCENES(GAME_DECLARE_SCENE)
#undef GAME_DECLARE_SCENE

}  // namespace game
