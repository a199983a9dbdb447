#pragma once
// What a unit is doing, in one 32-bit word for the other players: its body state, a jump or
// ejection order and what it aims at (a unit by network roster index, a static map object, a
// train car or camera drone, a map cell). Packing builds the word from the fields and
// unpacking rebuilds them; both then check that the target exists and leave the answer in
// StatusChunkUnpackErr. A word from a peer never stops the program: unpacking refuses it
// (answer false) and the receiver drops it.

#include <cstdint>

class Mover;

// Answers of the target check.
enum StatusChunkError : int32_t {
  statusChunkGood = 0,
  statusChunkBadRosterIndex = 1,
  statusChunkEmptyRosterSlot = 2,
  statusChunkNoStaticObject = 3,
  statusChunkNoTrainCar = 4,
  statusChunkBadTargetType = 5,
  statusChunkCellOffMap = 6,
};

// Target types.
inline constexpr int8_t statusTargetNone = 0;
inline constexpr int8_t statusTargetMover = 1;
inline constexpr int8_t statusTargetStatic = 2;
inline constexpr int8_t statusTargetTrain = 3;
inline constexpr int8_t statusTargetCell = 4;

extern int32_t StatusChunkUnpackErr;

class StatusChunk {
public:
  StatusChunk() { init(); }
  virtual ~StatusChunk() = default;

  void init();
  // The base builds nothing: the body state and the word become 0; the kinds fill the fields.
  virtual int32_t build(Mover* unit);
  // Builds the word; false when a field does not fit its bits (nothing is then packed).
  virtual bool pack(Mover* unit);
  // Rebuilds the fields from the word; false when the word names a target that cannot be
  // (StatusChunkUnpackErr says why).
  virtual bool unpack(Mover* unit);

  // Same body state, orders, target type, target id and cell: ignores the word and the block,
  // vertex and item numbers. A difference writes the debug report.
  int32_t equalTo(StatusChunk* other);

  int32_t bodyState = 0;
  int8_t targetType = 0;
  int32_t targetId = 0;
  int32_t targetBlockOrTrainNumber = 0;
  int32_t targetVertexOrCarNumber = 0;
  int8_t targetItemNumber = 0;
  int16_t targetCellRC[2] = {-1, -1};
  int32_t ejectOrderGiven = 0;
  int32_t jumpOrder = 0;
  uint32_t data = 0;

private:
  void checkTarget();
};

// The readable report of a unit's record (either record may be null), written to
// "stchunk.dbg" in the state folder and left for the crash report.
void DebugStatusChunk(Mover* unit, StatusChunk* first, StatusChunk* second);
