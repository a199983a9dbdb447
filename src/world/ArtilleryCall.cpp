// Calling a support strike: the commander's counter it spends, the strike object it makes,
// and the strike's record for the network.

#include <cstdio>

#include "render/Terrain.h"
#include "world/Artillery.h"
#include "world/ArtilleryChunk.h"
#include "world/Commander.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

// Turns a strike request, made locally or received as a packed word, into a strike object in the
// object list. CallArtillery is the common path: it checks the request, spends the commander's
// counter, creates the object and, on a multiplayer server, hands the call on for the network.
// Received words are unpacked into an ArtilleryChunk, given a position on the terrain and sent
// down the same path. The table is indexed by strike type, and strikeTypeOf searches it backwards.
const int32_t strikeObjectTypes[strikeTypeCount] = {249, 248, 250, 516, 508, 507, 509, 516};

namespace {

// The commander's counter a strike type spends: small, large, sensor, camera.
int32_t* strikeCounter(Commander* commander, int32_t strikeType) {
  // Both sides' types share the counters: type 6 gives 6 % 4 = 2, the sensor strikes, just as type
  // 2 does.
  switch (strikeType % 4) {
  case 0:
    return &commander->smallStrikes;
  case 1:
    return &commander->largeStrikes;
  case 2:
    return &commander->sensorStrikes;
  default:
    return &commander->cameraDrones;
  }
}

Commander* commanderById(int32_t id) {
  // The id is matched against each commander's own id, not used as an index, and empty table slots
  // are skipped.
  if (id < 0 || id >= maxCommanders)
    return nullptr;
  for (Commander* commander : CommanderTable)
    if (commander != nullptr && commander->getId() == id)
      return commander;
  return nullptr;
}

// Whether the cell lies on the game map (any cell does while there is none).
bool cellOnMap(int32_t cellRow, int32_t cellColumn) {
  if (GameMap == nullptr)
    return true;
  // The map's size is in tiles of 3 x 3 cells, so a height of 100 tiles allows cell rows 0 to 299.
  return cellRow >= 0 && cellColumn >= 0 && cellRow < GameMap->height * 3 &&
         cellColumn < GameMap->width * 3;
}

// Seconds below this use the strike type's own time.
constexpr int32_t shortestCallSeconds = 3;

} // namespace

int32_t strikeTypeOf(int32_t objectTypeId, int32_t teamIndex) {
  // Each pass compares both sides' entries. Object type 508 is found at strike 0 and gives 4 for
  // team index 1, else 0; type 516 stands in both halves and gives 7 or 3.
  for (int32_t strike = 0; strike < 4; ++strike)
    if (strikeObjectTypes[strike] == objectTypeId || strikeObjectTypes[strike + 4] == objectTypeId)
      return teamIndex == 1 ? strike + 4 : strike;
  return -1;
}

GameObject* CallArtillery(int32_t commanderId, int32_t strikeType, vector_3d target,
                          int32_t seconds, int32_t value) {
  if (strikeType < 0 || strikeType >= strikeTypeCount) {
    std::fprintf(stderr, "ArtilleryStrike: bad strike type %d refused\n", strikeType);
    return nullptr;
  }
  Commander* commander = commanderById(commanderId);
  if (commander == nullptr) {
    std::fprintf(stderr, "ArtilleryStrike: no commander %d, strike refused\n", commanderId);
    return nullptr;
  }
  int32_t cellRow = -1;
  int32_t cellColumn = -1;
  worldCoordToMapCell(target, cellRow, cellColumn);
  if (!cellOnMap(cellRow, cellColumn)) {
    std::fprintf(stderr, "ArtilleryStrike: target off the map, strike refused\n");
    return nullptr;
  }
  // Reached only after every refusal above, so a refused call costs the commander nothing.
  int32_t* counter = strikeCounter(commander, strikeType);
  if (*counter < 1)
    return nullptr;
  --*counter; // the tactical map learns of it with the strike buttons
  // In a multiplayer game both sides call the first side's strikes; camera drones are one type.
  if (multiplayerGame() && strikeType >= 4 && strikeType <= 6)
    strikeType -= 4;
  GameObject* strike = createGameObject(strikeObjectTypes[strikeType]);
  auto* own = dynamic_cast<Artillery*>(strike);
  if (strike != nullptr) {
    if (own != nullptr)
      own->callValue = value;
    // A commander without a team gives alignment 0, for which the strike's first update finds no
    // side for its sensor.
    strike->setAlignment(commander->getTeam() != nullptr ? commander->getTeam()->alignment : 0);
    if (objectList != nullptr && objectList->first() != nullptr)
      objectList->first()->append(strike);
    strike->setPosition(target);
  }
  if (commander == HomeCommander && worldHooks.drawStrikeButtons != nullptr)
    worldHooks.drawStrikeButtons();
  // Must be set before the strike's first update, which replaces -1 by the type's time: 2 seconds
  // becomes -1, 3 stays 3.
  if (own != nullptr)
    own->timeToImpact = seconds >= shortestCallSeconds ? static_cast<float>(seconds) : -1.0f;
  // The strike type goes out as changed above, but the seconds as they were passed in, so the
  // receiving call applies the same lower limit itself.
  if (multiplayerServer() && worldHooks.addArtilleryChunk != nullptr)
    worldHooks.addArtilleryChunk(commanderId, strikeType, target, seconds);
  return strike;
}

void ArtilleryChunk::build(int32_t commanderId, int32_t type, const vector_3d& position,
                           int32_t secondsLeft) {
  commander = static_cast<int8_t>(commanderId);
  strikeType = static_cast<int8_t>(type);
  int32_t row = -1;
  int32_t column = -1;
  worldCoordToMapCell(position, row, column);
  cellRow = row;
  cellColumn = column;
  seconds = static_cast<int8_t>(secondsLeft);
  // The word stays 0 until pack is called.
  data = 0;
}

void ArtilleryChunk::pack() {
  // Commander 2, type 5, column 10, row 20 and 30 seconds give 2 + 40 + 640 + 1310720 + (31 << 26)
  // = 2081686186. Rows and columns of 0 to 1023 and seconds of -1 to 62 come back unchanged.
  data = (static_cast<uint32_t>(cellRow) & 0x3FFu) << 16 |
         (static_cast<uint32_t>(cellColumn) & 0x3FFu) << 6 |
         (static_cast<uint32_t>(strikeType) & 7u) << 3 | (static_cast<uint32_t>(commander) & 7u) |
         (static_cast<uint32_t>(seconds + 1) & 0x3Fu) << 26;
}

void ArtilleryChunk::unpack() {
  commander = static_cast<int8_t>(data & 7u);
  strikeType = static_cast<int8_t>(data >> 3 & 7u);
  cellColumn = static_cast<int32_t>(data >> 6 & 0x3FFu);
  cellRow = static_cast<int32_t>(data >> 16 & 0x3FFu);
  // The cast to signed comes before the subtraction so that a stored 0 becomes -1.
  seconds = static_cast<int8_t>(static_cast<int32_t>(data >> 26 & 0x3Fu) - 1);
}

bool ArtilleryChunk::equalTo(const ArtilleryChunk* other) const {
  // With the word left out, a chunk that was built but not yet packed can equal one that was
  // unpacked.
  return other != nullptr && commander == other->commander && strikeType == other->strikeType &&
         cellRow == other->cellRow && cellColumn == other->cellColumn && seconds == other->seconds;
}

namespace {

GameObject* callFromChunk(const ArtilleryChunk& chunk, const vector_3d* at) {
  // cellOnMap accepts any cell while there is no map, so a received word needs the separate map
  // check. The cell is checked even when exact coordinates came with it.
  if (commanderById(chunk.commander) == nullptr || !cellOnMap(chunk.cellRow, chunk.cellColumn) ||
      GameMap == nullptr) {
    std::fprintf(stderr, "ArtilleryStrike: received strike word refused\n");
    return nullptr;
  }
  vector_3d target;
  if (at != nullptr)
    target = *at;
  else
    mapCellToWorldPos(chunk.cellRow, chunk.cellColumn, target);
  // The height is looked up here from the target's x and y, since the word carries none; without
  // terrain it is 0.
  target.z = land != nullptr ? land->getTerrainElevation(target) : 0.0f;
  return CallArtillery(chunk.commander, chunk.strikeType, target, chunk.seconds, 0);
}

} // namespace

GameObject* callArtilleryFromWord(uint32_t word) {
  ArtilleryChunk chunk;
  chunk.data = word;
  chunk.unpack();
  return callFromChunk(chunk, nullptr);
}

GameObject* callArtilleryFromWord(uint32_t word, float x, float y) {
  ArtilleryChunk chunk;
  chunk.data = word;
  chunk.unpack();
  // The 0 height is only a filler that callFromChunk replaces.
  const vector_3d at(x, y, 0.0f);
  return callFromChunk(chunk, &at);
}
