#pragma once
// The scenes that one part of the game enters from another. Every other scene
// is private to the file of its place.

#include "game/engine.hpp"

namespace game {

// The opening under the dragon attack (opening.cpp).
Scene DragonAttack(Game& g);
Scene FireballDeath(Game& g);

// Death and return (death.cpp).
Scene DeathSpeech(Game& g);
Scene DeathOffer(Game& g);
Scene DeathPleading(Game& g);
Scene Resurrection(Game& g);
Scene CowardExit(Game& g);
Scene GameEnd(Game& g);

// The meadow and Draco (meadow.cpp).
Scene Meadow(Game& g);
Scene MeadowKraftschlag(Game& g);
Scene DracoSummons(Game& g);

// The pub (pub.cpp).
Scene Pub(Game& g);
Scene BarkeeperDeath(Game& g);
Scene PubKeyGift(Game& g);

// Lyrad's hut (lyrad_hut.cpp).
Scene HutOutside(Game& g);
Scene LyradRoom(Game& g);
Scene HutDoorPunch(Game& g);

// The village (village.cpp).
Scene Village(Game& g);
Scene MountainFoot(Game& g);
Scene VillageKraftschlag(Game& g);

// Adakan's hut in the village (adakan_hut.cpp).
Scene AdakanWelcome(Game& g);
Scene AdakanHut(Game& g);

// The gorge and the orc ambush (gorge.cpp).
Scene GorgeFirstVisitQuestion(Game& g);
Scene Gorge(Game& g);
Scene OrcAmbush(Game& g);
Scene TeleportEscape(Game& g);
Scene OrcDefeated(Game& g);
Scene BerserkFallDeath(Game& g);

// The black mountain (black_mountain.cpp).
Scene BlackMountain(Game& g);
Scene BackpackFear(Game& g);
Scene GlideLanding(Game& g);
Scene MountainKraftschlag(Game& g);

// The improvise command, the items, the map and the warp room (improvise.cpp).
Scene ImprovisePrompt(Game& g);
Scene MapDisplay(Game& g);
Scene KraftschlagDispatch(Game& g);
Scene WarpRoom(Game& g);
Scene WarpLegend(Game& g);

// Shared by every place (engine.cpp).
Scene ReturnToLocation(Game& g);
Scene NotHelpful(Game& g);

// Draco's flight to the gorge and the credits (finale.cpp).
Scene Finale(Game& g);

}  // namespace game
