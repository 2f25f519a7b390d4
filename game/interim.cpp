// Places whose ways are not open yet. Each stands in for the real scene until
// that place is built, says so in one line, and takes the hero back to where
// he was; the real scene replaces it without further ado.

#include "game/scenes.hpp"

namespace game {
namespace {

Scene InterimWayNotOpen(Game& g) {
  auto& c = g.console;
  c.WriteLine();
  c.WriteLine("[Dieser Weg ist noch nicht offen: hier wird noch gebaut.]");
  c.WaitKeys(1);
  return g.LocationCode == '0' ? Meadow : ReturnToLocation;
}

}  // namespace

#define BRIMHOLT_INTERIM_SCENE(name)          \
  __attribute__((weak)) Scene name(Game& g) { \
    return InterimWayNotOpen(g);              \
  }

BRIMHOLT_INTERIM_SCENE(DragonAttack)
BRIMHOLT_INTERIM_SCENE(FireballDeath)
BRIMHOLT_INTERIM_SCENE(DeathSpeech)
BRIMHOLT_INTERIM_SCENE(DeathOffer)
BRIMHOLT_INTERIM_SCENE(DeathPleading)
BRIMHOLT_INTERIM_SCENE(Resurrection)
BRIMHOLT_INTERIM_SCENE(CowardExit)
BRIMHOLT_INTERIM_SCENE(GameEnd)
BRIMHOLT_INTERIM_SCENE(Meadow)
BRIMHOLT_INTERIM_SCENE(MeadowKraftschlag)
BRIMHOLT_INTERIM_SCENE(DracoSummons)
BRIMHOLT_INTERIM_SCENE(Pub)
BRIMHOLT_INTERIM_SCENE(BarkeeperDeath)
BRIMHOLT_INTERIM_SCENE(PubKeyGift)
BRIMHOLT_INTERIM_SCENE(Finale)
BRIMHOLT_INTERIM_SCENE(HutOutside)
BRIMHOLT_INTERIM_SCENE(LyradRoom)
BRIMHOLT_INTERIM_SCENE(HutDoorPunch)
BRIMHOLT_INTERIM_SCENE(Village)
BRIMHOLT_INTERIM_SCENE(AdakanWelcome)
BRIMHOLT_INTERIM_SCENE(AdakanHut)
BRIMHOLT_INTERIM_SCENE(MountainFoot)
BRIMHOLT_INTERIM_SCENE(VillageKraftschlag)
BRIMHOLT_INTERIM_SCENE(GorgeFirstVisitQuestion)
BRIMHOLT_INTERIM_SCENE(Gorge)
BRIMHOLT_INTERIM_SCENE(OrcAmbush)
BRIMHOLT_INTERIM_SCENE(TeleportEscape)
BRIMHOLT_INTERIM_SCENE(OrcDefeated)
BRIMHOLT_INTERIM_SCENE(BerserkFallDeath)
BRIMHOLT_INTERIM_SCENE(BlackMountain)
BRIMHOLT_INTERIM_SCENE(BackpackFear)
BRIMHOLT_INTERIM_SCENE(GlideLanding)
BRIMHOLT_INTERIM_SCENE(MountainKraftschlag)

#undef BRIMHOLT_INTERIM_SCENE

}  // namespace game
