#pragma once
// The marks explosions, landings and weapon impacts leave on the ground: a fixed ring of the
// most recent ones (the oldest is overwritten), drawn in every camera pass as the first
// objects above the terrain. `craterManager` is the scenario's one instance.
//
// Crater shape file (a packet file, spriteFolder or else cdSpriteFolder + name + ".pak"):
// each packet one run-length shape table ("1.10"), one frame per rotation. The first half of
// the packets (count / 2) are the full-size marks, the second half the half-size ones in the
// same order: mark type t draws packet t, or packet t + count / 2 in a zoomed-out camera.
//
// A mark is refused where the player's side sees none of its tile's four corners, on a tile
// of terrain kind 43 or above, and on overlay 62 (ground that takes no marks).

#include <cstdint>
#include <vector>

#include "core/HeapManager.h"
#include "core/UserHeap.h"
#include "core/Vector3d.h"

class PacketFile;

// The ring's or the shape heap's object cannot be had.
inline constexpr int32_t craterNoMemory = static_cast<int32_t>(0xCADF0001u);
// The packet file object cannot be had.
inline constexpr int32_t craterNoFile = static_cast<int32_t>(0xCADF0003u);
// init: a ring of no slots, or one too large to address.
inline constexpr int32_t craterBadRingSize = static_cast<int32_t>(0xCADF0004u);
// init: more packets than craterPacketLimit.
inline constexpr int32_t craterTooManyPackets = static_cast<int32_t>(0xCADF0005u);
// addCrater: a type outside 0 .. half count - 1.
inline constexpr int32_t craterBadType = static_cast<int32_t>(0xCADF0006u);
// addCrater: a position off the map (or no map).
inline constexpr int32_t craterOffMap = static_cast<int32_t>(0xCADF0007u);

inline constexpr int32_t craterPacketLimit = 256;
// Draw-list depth of the marks: just above the terrain.
inline constexpr int32_t craterDepth = 30000000;
// Ground that takes no marks.
inline constexpr int32_t craterFirstBareKind = 43;
inline constexpr int32_t craterBareOverlay = 62;

// One ring slot; type -1 is empty.
struct CraterMark {
  int32_t type;
  vector_3d position;
  int32_t frame;
};

class CraterManager {
public:
  CraterManager() = default;
  ~CraterManager() { destroy(); }
  CraterManager(const CraterManager&) = delete;
  CraterManager& operator=(const CraterManager&) = delete;

  // A ring of ringSize empty slots and the shapes of fileName's packets. 0, craterBadRingSize,
  // craterNoMemory, craterNoFile, the heaps' or the file's error, or craterTooManyPackets.
  // A packet that cannot be read leaves its type without a shape.
  int32_t init(int32_t ringSize, int32_t ignored, const char* fileName);
  // 0 whether or not the ground takes the mark; craterBadType or craterOffMap when refused.
  int32_t addCrater(int32_t type, const vector_3d& position, int32_t frame);
  int32_t update() { return 1; }
  // Adds an element per mark on the current camera's pane (eye, globalPane) to the draw list.
  void render();
  void destroy();

  int32_t ringSize() const { return ringSlots; }
  int32_t nextSlot() const { return next; }
  const CraterMark& mark(int32_t slot) const { return ring[slot]; }
  int32_t shapeCount() const { return shapes; }
  int32_t halfShapeCount() const { return halfShapes; }
  // The loaded shape of a packet (null when it did not load) and its length.
  const uint8_t* shape(int32_t packet) const;
  uint32_t shapeLength(int32_t packet) const;

private:
  bool groundTakesMark(const vector_3d& position, int32_t* refusal) const;

  HeapManager ringHeap;
  UserHeap shapeHeap;
  uint64_t ringBytes = 0;
  uint64_t shapeBytes = 0;
  int32_t ringSlots = 0;
  int32_t next = 0;
  CraterMark* ring = nullptr;
  int32_t shapes = 0;
  int32_t halfShapes = 0;
  std::vector<uint8_t*> shapeTable;
  std::vector<uint32_t> shapeLengths;
};

extern CraterManager* craterManager;
// The crater pass of every camera render: craterManager's render, when there is one.
void renderCraterPass();
