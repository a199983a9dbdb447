#pragma once
// What the battle and the mission's scenario do alike with a part's object once it is made and
// its profile read: its pilot, team, weapon ratings, paint, control, place and heading, owner
// and alignment; how a made object enters the world; and the part ids of the commanders'
// group mates.

#include <cstdint>

#include "core/Vector3d.h"

class Commander;
class GameObject;
class MoverGroup;
class Pilot;

struct PartObjectSetup {
  // 0 Aurel Pact, 1 Kesh, 2 allied; any other: no team.
  int32_t teamId = 0;
  int32_t side = 1;
  int32_t commanderId = 0;
  uint32_t controlType = 0;
  uint32_t controlDataType = 0;
  vector_3d position;
  // Degrees about the vertical axis.
  float rotation = 0.0f;
  uint32_t gesture = 0;
  // -1: the pilot's scheme when `pilotScheme` is set, else the profile's.
  int32_t paintScheme = -1;
  bool pilotScheme = false;
  int32_t captureable = 0;
  // Preload the actor's gestures for its start gesture and heading (the player's own side).
  bool preloadGestures = false;
};

// The settings of a part block as both the battle file and the scenario file hold them.
template <class Part> PartObjectSetup partObjectSetupOf(const Part& part) {
  PartObjectSetup setup;
  setup.teamId = part.teamId;
  setup.side = part.side;
  setup.commanderId = part.commanderId;
  setup.controlType = part.controlType;
  setup.controlDataType = part.controlDataType;
  setup.position = part.position;
  setup.rotation = part.rotation;
  setup.gesture = part.gesture;
  setup.paintScheme = part.paintScheme;
  setup.captureable = part.captureable;
  return setup;
}

// Gives a made object (its profile read) the part's settings; `pilot` may be null.
void setupPartObject(GameObject* object, const PartObjectSetup& part, Pilot* pilot);

// A made object enters the world: a unit joins its side's unit list and becomes a potential
// contact (kind 2 infantry, 1 otherwise), anything else joins the first object list; then it
// exists and the object map knows it.
void enterWorld(GameObject* object);

// The part id of the mate in `slot` of group `group` of commander `commander`.
inline constexpr int32_t groupMatePartId(int32_t commander, int32_t group, int32_t slot) {
  return 512 + commander * 384 + group * 12 + slot;
}
