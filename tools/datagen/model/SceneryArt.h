#pragma once
// The scenery of the sample data: trees, a tree building, explosions, fire, smoke, a lamp drawn
// as a base picture with delta pictures over it, a searchlight that turns with its owner, and
// buildings with their ground tiles and damage pictures.
//
// An animated type is a list of clips (its states and the sub-states of state 0); each clip
// shows one motion of its look. Clips of the same motion share their shapes, so a type's shape
// packet holds each motion once: a run of one shape table per stored rotation (two, full size
// then half size, for a scaled type), each table a shape per frame. A delta type's tables start
// with the base picture, then one delta picture per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "SpriteRender.h"

enum class SceneryLook : int32_t {
  conifer,
  broadleaf,
  treeBuilding,
  bigExplosion,
  smallExplosion,
  fire,
  smoke,
  lamp,
  searchlight,
  bunker,
  tower,
  boulder,
  supplyCrate
};

// Motions of the looks (what a clip's frames show).
enum SceneryMotion : int32_t {
  treeSway,
  treeFall,
  treeFallen,
  treeBurnt,
  treeBurntFall,
  treeBurntFallen,
  siteStanding,
  siteBlast,
  siteRuin,
  blast,
  fireStart,
  fireBurn,
  fireEnd,
  smokeRise,
  lampOff,
  lampOn,
  lampBlink,
  lampWarm,
  lampBroken,
  beamOn,
  propStanding
};

struct SceneryClip {
  int32_t state;     // the "State" value
  int32_t sub;       // -1 for a state, else the sub-state number (of state 0)
  int32_t motion;    // a SceneryMotion
  int32_t frames;    // "NumFrames"
  float frameRate;   // frames per second
  int32_t rotations; // over the full circle
  bool loop;         // sub-states only
  int32_t base = 0;  // "BasePacketNumber": the first shape of the motion, set by sceneryTypes
};

struct ScreenBox {
  int32_t left, top, right, bottom; // full-size pixels round the ground point
};

// An animated (kind 2) or rotating (kind 6) type.
struct SceneryType {
  uint32_t id;
  const char* name;
  SceneryLook look;
  bool scaled;      // every picture twice: full size, then half size
  bool delta;       // a base picture with delta pictures over it
  bool symmetrical; // rotations past 180 degrees are mirrored
  bool bounded;     // has a "Bounds" block (the box of its first clip's first picture)
  std::vector<SceneryClip> clips;
  int32_t shapes = 0; // shapes of the type's packet
};

// A building (kind 7): shapes 0-9 the ground tiles, 12 + k the building at damage frame k,
// each table holding frame 0 full size and frame 1 half size.
struct BuildingType {
  uint32_t id;
  const char* name;
  SceneryLook look;
  int32_t damageFrames;
  int32_t animationStates; // of the optional "AnimationInfo" block (0: none)
};

inline constexpr int32_t buildingTiles = 10;
inline constexpr int32_t firstDamageShape = 12;

const std::vector<SceneryType>& sceneryTypes();
const std::vector<BuildingType>& buildingTypes();

// Whether a clip's left half of the circle shows its right half mirrored: only for rotating
// sprites (animated sprites are drawn unmirrored) and single pictures.
bool clipSymmetrical(const SceneryType& type, const SceneryClip& clip);
// The rotations a clip stores: a symmetrical clip keeps 0 to rotations / 2.
int32_t storedRotations(const SceneryType& type, const SceneryClip& clip);
// The shape number of rotation r of a clip at one size.
int32_t clipShape(const SceneryType& type, const SceneryClip& clip, int32_t rotation, bool half);
// Shapes in a clip's tables: its frames, plus the base picture of a delta type.
int32_t tableShapes(const SceneryType& type, const SceneryClip& clip);

// The canvases of the scenery and of the buildings.
const SpriteFrame& sceneryFrame(bool half);
const SpriteFrame& buildingFrame(bool half);

// One picture of a motion: frame `frame` of `frames` (-1: a delta type's base picture), and
// whether it is blended (glows, smoke).
struct SceneryPicture {
  Picture picture;
  bool blended = false;
};
SceneryPicture sceneryPicture(SceneryLook look, int32_t motion, int32_t frame, int32_t frames,
                              double facing, const SpriteFrame& canvas);
Picture buildingTile(SceneryLook look, int32_t tile, const SpriteFrame& canvas);
Picture buildingPicture(SceneryLook look, int32_t damage, const SpriteFrame& canvas);

// The screen box of a look's first picture (a building's intact picture) drawn at facing 45,
// from its geometry.
ScreenBox sceneryBounds(SceneryLook look);
