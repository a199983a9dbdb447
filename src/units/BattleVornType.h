#pragma once
// The shared type of a walking machine, read from its Ovt packet of the object package
// (FileType "VornType"): chassis, internal structure, debris pieces, the dynamics type, the
// crash-avoidance parameters and the sprite hot spots of its files in data\sprites.
//
// Hot-spot files, named by the type's "HotSpotFileName" plus an extension:
//   .hsp  packet file: packet g (g < numHotSpotPackets) holds the hot-spot offsets of gesture g,
//         three little-endian floats per entry, entry = framesPerHotSpot x hotSpot + frame;
//         packet numHotSpotPackets, when present, is the table of 32-byte gesture records.
//   .out  packet file: the outline of each gesture (optional per gesture, empty when none).
//   .inf  Ovt text: [Info] numHotSpotPackets, numWeapons, numOthers; [Gesture%d]
//         numFramesPerHotSpot.
//   .jmp  plain file: the jump-jet offsets, three little-endian floats per entry.
// The 32-byte gesture record (little endian): frame count (long), frames per hot spot (long),
// and two footfalls of (frame: long, x offset, y offset: floats).

#include <cstdint>
#include <vector>

#include "world/ObjectType.h"

class VornDynamicsType;

// Errors of the type, its instances and its hot-spot files.
inline constexpr int32_t vornNoActor = static_cast<int32_t>(0xFFFA0001u);
inline constexpr int32_t vornNoDynamicsType = static_cast<int32_t>(0xFFFA0002u);
inline constexpr int32_t vornBadDynamicsType = static_cast<int32_t>(0xFFFA0003u);
inline constexpr int32_t vornNoControl = static_cast<int32_t>(0xFFFA0004u);
inline constexpr int32_t vornBadControlKind = static_cast<int32_t>(0xFFFA0005u);
inline constexpr int32_t vornNoControlData = static_cast<int32_t>(0xFFFA0006u);
inline constexpr int32_t vornBadControlData = static_cast<int32_t>(0xFFFA0007u);
inline constexpr int32_t vornNoDynamics = static_cast<int32_t>(0xFFFA0008u);
inline constexpr int32_t vornNoAppearanceType = static_cast<int32_t>(0xFFFA0009u);
inline constexpr int32_t vornBadAppearanceType = static_cast<int32_t>(0xFFFA000Au);
inline constexpr int32_t vornNoHotSpotRecords = static_cast<int32_t>(0xFFFA000Bu);
inline constexpr int32_t vornNoHotSpotMemory = static_cast<int32_t>(0xFFFA000Cu);
inline constexpr int32_t vornBadHotSpotRecords = static_cast<int32_t>(0xFFFA000Du);
inline constexpr int32_t vornMissingHotSpotPacket = static_cast<int32_t>(0xFFFA000Eu);
inline constexpr int32_t vornNoOutlineMemory = static_cast<int32_t>(0xFFFA000Fu);
// A hot-spot or profile number that points past what it indexes (our own codes).
inline constexpr int32_t vornBadHotSpotIndex = static_cast<int32_t>(0xFFFA0011u);
inline constexpr int32_t vornBadProfileIndex = static_cast<int32_t>(0xFFFA0012u);
inline constexpr int32_t vornTooManyWeapons = static_cast<int32_t>(0xFFFA0015u);

// The most weapons a unit may carry (the weapon-fire record's index field has five bits).
inline constexpr int32_t maxVornWeapons = 32;
inline constexpr int32_t vornHotSpotRecordSize = 32;

// One gesture's record of the hot-spot table (see the file layout above).
struct VornHotSpotRecord {
  int32_t frameCount = 0;
  int32_t framesPerHotSpot = 0;
  int32_t footFrame[2] = {0, 0};
  float footX[2] = {0.0f, 0.0f};
  float footY[2] = {0.0f, 0.0f};
};

// The hot spots of one gesture.
struct VornGestureHotSpots {
  uint32_t framesPerHotSpot = 0;
  std::vector<uint8_t> hotSpots; // .hsp packet: three floats per entry
  std::vector<uint8_t> outline;  // .out packet, empty when none
};

class BattleVornType : public ObjectType {
public:
  BattleVornType() { init(); }
  ~BattleVornType() override { destroy(); }

  // Reads the type from its Ovt packet. 0, -1 for a wrong FileType, the reader's code of the
  // first missing block or key, or one of the codes above.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override;
  BaseObject* createInstance() override;
  int32_t handleCollision(GameObject* object, GameObject* other) override;
  int32_t handleDestruction(GameObject* object, GameObject* other) override;

  // Every field to its default (crash avoidance from the game-system defaults).
  void init();
  // Reads the type file's "HotSpots" block and the four files it names.
  int32_t loadHotSpots(VarEzaFile* file);

  // The offset of a hot spot in a gesture's frame (three floats), or false when the gesture,
  // hot spot or frame lies outside the loaded data.
  bool hotSpotOffset(int32_t gesture, uint32_t hotSpot, int32_t frame, float offset[3]) const;
  // The jump-jet offset at an entry of the jump data, or false past its end.
  bool jumpOffset(int32_t entry, float offset[3]) const;

  char* name = nullptr;
  uint8_t chassis = 0;
  float tonnageClass = 0.0f;
  float explosionRadius = 0.0f;
  float explosionDamage = 0.0f;
  int32_t endoSteel = 0;
  float internalStructureTonnage = 0.0f;
  uint8_t maxInternalStructure[8] = {};
  uint32_t rightArmPiece = UINT32_MAX;
  uint32_t leftArmPiece = UINT32_MAX;
  uint32_t destroyedPiece = UINT32_MAX;
  VornDynamicsType* dynamicsType = nullptr;
  int32_t crashAvoidSelf = 1;
  int32_t crashAvoidPath = 1;
  int32_t crashBlockSelf = 1;
  int32_t crashBlockPath = 1;
  float crashYieldTime = 2.0f;

  // Hot spots.
  int32_t footprintType = 0;
  uint32_t numHotSpotPackets = 0;
  uint32_t numWeapons = 0;
  uint32_t numOthers = 0;
  std::vector<int32_t> weaponHotSpots; // mount kind of each weapon hot spot ("weapon%d")
  std::vector<VornHotSpotRecord> hotSpotRecords;
  std::vector<VornGestureHotSpots> gestures;
  std::vector<uint8_t> jumpData;
};
