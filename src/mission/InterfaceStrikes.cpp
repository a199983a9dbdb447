// Support strikes called through the interface.

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/SupportStrike.h"
#include "world/Artillery.h"
#include "world/Commander.h"
#include "world/GameObject.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t refusedSound = 51;

// The commander numbers a script's strike speaks for when it names no commander.
constexpr int32_t firstSideCommander = 0;
constexpr int32_t secondSideCommander = 1;

bool isStrikeObjectType(int32_t objectType) {
  switch (objectType) {
  case 248:
  case 249:
  case 250:
  case 507:
  case 508:
  case 509:
  case 516:
    return true;
  default:
    return false;
  }
}

// Small and large strikes (of either side) are aimed by sight; sensor and camera strikes are
// how a side looks where it cannot see.
bool needsSight(int32_t strikeType) { return strikeType % 4 < 2; }

} // namespace

int32_t strikeSeconds(float time) {
  if (std::isnan(time))
    return 0;
  // 2^31 is the first float past the range; -2^31 is the last one inside it.
  if (time >= 2147483648.0f)
    return INT32_MAX;
  if (time < -2147483648.0f)
    return INT32_MIN;
  return static_cast<int32_t>(std::lround(time));
}

StrikeCall callSupportStrike(int32_t objectType, const vector_3d* point, GameObject* target,
                             int32_t homeCommander, int32_t enemySide, float time) {
  if (!isStrikeObjectType(objectType))
    return strikeNotAStrike;
  if (point == nullptr && target == nullptr)
    return strikeNoPlace;
  const vector_3d at = point != nullptr ? *point : target->getPosition();

  int32_t commander = firstSideCommander;
  Team* team = aurelPactTeam;
  if (homeCommander != 0) {
    if (HomeCommander == nullptr) {
      std::fprintf(stderr, "CallStrike: no home commander, strike %d refused\n", objectType);
      return strikeNoSide;
    }
    commander = HomeCommander->getId();
    team = HomeCommander->getTeam();
  } else if (enemySide != 0) {
    // In a network game every commander belongs to a player: "the second side" names none.
    if (interfaceMultiplayer()) {
      std::fprintf(stderr,
                   "CallStrike: the second side's strike %d needs its player in a network "
                   "game; refused\n",
                   objectType);
      return strikeKeshInNetwork;
    }
    commander = secondSideCommander;
    team = keshTeam;
  }
  if (team == nullptr) {
    std::fprintf(stderr, "CallStrike: the calling side has no team, strike %d refused\n",
                 objectType);
    return strikeNoSide;
  }

  const int32_t strikeType = strikeTypeOf(objectType, team->teamIndex);
  if (needsSight(strikeType) && team->lineOfSight(at) == 0) {
    interfaceSound(refusedSound);
    return strikeOutOfSight;
  }
  const int32_t seconds = strikeSeconds(time);
  if (interfaceMultiplayerClient()) {
    if (missionHooks.sendPlayerArtillery != nullptr) {
      const int32_t player =
          missionHooks.localCheckInId != nullptr ? missionHooks.localCheckInId() : 0;
      missionHooks.sendPlayerArtillery(player, strikeType, at, seconds);
    }
    return strikeSent;
  }
  CallArtillery(commander, strikeType, at, seconds, 0);
  return strikeCalled;
}

void InterfaceObject::CallStrike(int32_t objectType, const vector_3d* point, GameObject* target,
                                 int32_t homeCommander, int32_t enemySide, float time) {
  callSupportStrike(objectType, point, target, homeCommander, enemySide, time);
}
