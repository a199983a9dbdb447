#pragma once
// The long-range map: the game map cut into square sectors of tiles, the connected ground of
// each sector an area, a door (a run of cells along the common edge) wherever two areas touch,
// and for every door the cost of crossing each of its two areas to the other doors there. Long
// routes are an A* over the doors; the cell search then walks the unit from door to door. The
// graph is made offline by the builder (below) and read at the scenario start from the terrain's
// ".gmm" file; during play only doors and areas close.
//
// File layout (little-endian): version, two builder values, height, width, SectorDim, sector
// rows, sector columns, numAreas, numDoors, numDoorInfos, numDoorLinks (4 bytes each); the area
// map (a byte per tile, 255 none, while numAreas < 256; else a signed 16-bit value, negative
// none); the door infos (3 bytes), the areas (41), the door links (7), numDoors + 2 door records
// (59; the last two are the search's start and goal records) and the numAreas x numAreas path
// cost table (bytes).

#include <cstdint>
#include <vector>

#include "world/PathSearch.h"

class File;
class ScenarioMap;
class PriorityQueue;
class MoveMap;

inline constexpr int32_t globalMapVersion = 140649;
// Sizes of the stored records.
inline constexpr int32_t globalMapHeaderBytes = 12 * 4;
inline constexpr int32_t globalMapDoorInfoBytes = 3;
inline constexpr int32_t globalMapAreaBytes = 41;
inline constexpr int32_t globalMapDoorLinkBytes = 7;
inline constexpr int32_t globalMapDoorBytes = 59;
// Limits of what the builder makes and the reader accepts.
inline constexpr int32_t globalMapMaxAreas = 10000;
inline constexpr int32_t globalMapMaxDoors = 5000;
// A link cost of this much or more is no way through the area.
inline constexpr int32_t globalMapNoWayCost = 9999;

// Refusals of init(File*) (nothing is kept on a refusal).
inline constexpr int32_t globalMapNoFile = static_cast<int32_t>(0xBADA1401u);
inline constexpr int32_t globalMapBadVersion = static_cast<int32_t>(0xBADA1402u);
// A header size or count out of range, or an area map that does not fit the game map.
inline constexpr int32_t globalMapBadHeader = static_cast<int32_t>(0xBADA1403u);
// The file is shorter or longer than its counts say.
inline constexpr int32_t globalMapBadLength = static_cast<int32_t>(0xBADA1404u);
// An area index in the area map, a door info or a door record out of range.
inline constexpr int32_t globalMapBadArea = static_cast<int32_t>(0xBADA1405u);
// A door off the map, of length 0, with a bad direction, or a door info naming no real door.
inline constexpr int32_t globalMapBadDoor = static_cast<int32_t>(0xBADA1406u);
// Link counts that do not add up to the link block, or the start and goal records without room
// for the doors of every area, or a link to no real door.
inline constexpr int32_t globalMapBadLinks = static_cast<int32_t>(0xBADA1407u);
// Door lists of the areas that do not add up to the door infos.
inline constexpr int32_t globalMapBadDoorInfos = static_cast<int32_t>(0xBADA1408u);
// write: the file refused a write.
inline constexpr int32_t globalMapWriteFailed = static_cast<int32_t>(0xBADA1409u);

// One entry of an area's door list.
struct GlobalMapDoorInfo {
  int32_t doorIndex = 0;
  int32_t doorSide = 0; // 1 when the area is the door's second area
};

struct GlobalMapArea {
  int32_t sectorR = 0;
  int32_t sectorC = 0;
  int32_t bridgeKind = 0; // 0 none, 1 north-south bridge, 2 east-west bridge
  int32_t numDoors = 0;
  int32_t firstDoorInfo = 0; // this area's door list starts here in doorInfos
  int32_t word1 = 1;         // carried through the file
  int32_t word2 = -1;
  int32_t closed = 0; // 1 after closeArea
};

struct GlobalMapDoorLink {
  int32_t doorIndex = 0;
  int32_t doorSide = 0; // the side of that door facing the area being crossed
  int32_t cost = 0;     // crossing the area from this door to that one
};

inline constexpr int32_t doorSearchOpen = 1;
inline constexpr int32_t doorSearchClosed = 2;

struct GlobalMapDoor {
  int32_t row = 0; // tile of the door's first cell
  int32_t col = 0;
  int32_t cellRow = 0; // cell of the first cell inside that tile
  int32_t cellCol = 0;
  int32_t length = 0; // cells
  int32_t open = 1;
  int32_t area[2] = {0, 0}; // west or north, east or south
  int32_t word1 = 1;        // carried through the file
  int32_t word2 = 1;
  // Direction from the first area: 1 east (the door runs down the rows) or 2 south (along the
  // columns); from the second area (first + 2) mod 4. 255 for the start and goal records.
  int32_t direction[2] = {255, 255};
  int32_t numLinks[2] = {0, 0};
  int32_t linkStart[2] = {0, 0}; // each side's list in doorLinks
  // Records of room from linkStart (0: numLinks + 2). The start and goal records keep the room
  // they were given while each search sets their counts to the doors of its area.
  int32_t linkRoom[2] = {0, 0};
  // The search.
  int32_t cost = 1; // of the link that reached the door
  int32_t parent = -1;
  int32_t fromSide = -1; // 1 when entered from the second area
  int32_t flags = 0;
  int32_t g = 0;
  int32_t hPrime = -1;
  int32_t fPrime = 0;

  // The first absolute cell of the door on a side (the second side lies one cell east for
  // direction 1, one cell south for direction 2).
  int32_t absRow(int32_t side) const {
    return row * 3 + cellRow + (side == 1 && direction[0] == 2);
  }
  int32_t absCol(int32_t side) const {
    return col * 3 + cellCol + (side == 1 && direction[0] == 1);
  }
};

// Builder refusals (maps it cannot cut into sectors, or graphs larger than the file holds).
inline constexpr int32_t globalMapBuildNotSquare = static_cast<int32_t>(0xBADA1501u);
inline constexpr int32_t globalMapBuildBadSide = static_cast<int32_t>(0xBADA1502u);
inline constexpr int32_t globalMapBuildTooManyAreas = static_cast<int32_t>(0xBADA1503u);
inline constexpr int32_t globalMapBuildTooManyDoors = static_cast<int32_t>(0xBADA1504u);

// Overlay 60 counts as blocked for the builder's fill (1, the default).
extern int32_t BlockWallTiles;

class GlobalMap : public AreaPathSearch {
public:
  GlobalMap() = default;
  ~GlobalMap() override { destroy(); }
  GlobalMap(const GlobalMap&) = delete;
  GlobalMap& operator=(const GlobalMap&) = delete;

  // Reads the file at its position, checking its area map against `map` (the running game map
  // when not given; no size check when neither exists): 0 or one of the globalMap codes.
  int32_t init(File* file);
  int32_t init(File* file, const ScenarioMap* map);
  // Writes the graph in the file's layout (the path cost table as it stands): 0 or
  // globalMapWriteFailed.
  int32_t write(File* file) const;
  void destroy();

  int32_t calcArea(int32_t row, int32_t col) override;
  int32_t getPathCost(int32_t a, int32_t b) override;
  int32_t calcPath(int32_t startArea, int32_t goalArea, _GlobalPathStep* steps) override;
  int32_t calcPath(const vector_3d& goal, const vector_3d& start, _GlobalPathStep* steps) override;
  void closeArea(int32_t area) override;
  void openDoor(int32_t door) override;
  void closeDoor(int32_t door) override;
  int32_t getSectorDim() override { return SectorDim; }
  int32_t getAreaSector(int32_t area, int32_t& sectorRow, int32_t& sectorCol) override;
  vector_3d getDoorWorldPos(int32_t door, int32_t side, const int32_t cell[2]) override;

  // The door record (real doors and the start and goal records), null out of range.
  const GlobalMapDoor* getDoor(int32_t door) const;
  const GlobalMapArea* getArea(int32_t area) const;
  // The k-th link of a door's side, null out of range.
  const GlobalMapDoorLink* getDoorLink(int32_t door, int32_t side, int32_t k) const;
  // The door's direction byte for that area, -1 when the area is neither of its two.
  int32_t exitDirection(int32_t door, int32_t area) const;

  // Search steps.
  int32_t calcHPrime(int32_t door);
  void setStartDoor(int32_t area);
  void resetStartDoor(int32_t area);
  void setGoalDoor(int32_t area);
  void resetGoalDoor(int32_t area);
  void propogateCost(int32_t door, int32_t cost, int32_t side, int32_t parentG);

  // Header values (in the file's order after the version).
  int32_t builderValue0 = 0;
  int32_t builderValue1 = 0;
  int32_t height = 0; // tile rows of the area map
  int32_t width = 0;
  int32_t SectorDim = 10;
  int32_t sectorRows = 0;
  int32_t sectorCols = 0;
  int32_t numAreas = 0;
  int32_t numDoors = 0; // real doors; the start and goal records follow them
  int32_t numDoorInfos = 0;
  int32_t numDoorLinks = 0;

  std::vector<uint8_t> smallAreaMap; // numAreas < 256
  std::vector<int16_t> largeAreaMap; // otherwise, and during the build
  std::vector<GlobalMapArea> areas;
  std::vector<GlobalMapDoor> doors; // numDoors + 2
  std::vector<GlobalMapDoorInfo> doorInfos;
  std::vector<GlobalMapDoorLink> doorLinks;
  std::vector<uint8_t> pathCostTable; // [a * numAreas + b]
  int32_t goalSectorR = 0;
  int32_t goalSectorC = 0;

  // Builder.
  // The whole build from a game map (side1 / side2 of -1 take its rows / columns): 0 or a
  // globalMapBuild code.
  int32_t init(ScenarioMap* map, int32_t value0, int32_t value1, int32_t side1, int32_t side2);
  // An empty 16-bit area map of side1 x side2 tiles (all -1), SectorDim 10, the sector counts.
  int32_t init(int32_t side1, int32_t side2);
  int32_t calcAreas();
  int32_t calcSectorAreas(int32_t sectorR, int32_t sectorC);
  void fillArea(int32_t row, int32_t col, int32_t area);
  void fillNorthSouthBridgeArea(int32_t row, int32_t col, int32_t area);
  void fillEastWestBridgeArea(int32_t row, int32_t col, int32_t area);
  void fillNorthSouthRailroadBridgeArea(int32_t row, int32_t col, int32_t area);
  void fillEastWestRailroadBridgeArea(int32_t row, int32_t col, int32_t area);
  void calcBridges();
  int32_t calcGlobalDoors();
  int32_t beginDoorProcessing();
  int32_t addDoor(const GlobalMapDoor& door);
  int32_t endDoorProcessing();
  void calcAreaDoors();
  int32_t numAreaDoors(int32_t area);
  int32_t getAreaDoors(int32_t area, GlobalMapDoorInfo* list);
  int32_t calcDoorLinks();
  int32_t calcLinkCost(int32_t from, int32_t area, int32_t to);
  int32_t calcPathCostTable();
  int32_t setTempArea(int32_t row, int32_t col);
  void calcSectorPaths() {}
  ScenarioMap* buildMap = nullptr;
  int32_t minTileR = 0;
  int32_t maxTileR = 0;
  int32_t minTileC = 0;
  int32_t maxTileC = 0;
  std::vector<GlobalMapDoor> doorBuildList;
  // The cell search the link costs use while calcDoorLinks runs (null: one of their own).
  MoveMap* linkSearch = nullptr;
  // End of the builder's section.

private:
  int32_t areaAt(int32_t row, int32_t col) const;
  void resetSearch();
  bool leaveDoor(int32_t door);
  bool changeKey(int32_t door);
  int32_t enteredSide(int32_t door, int32_t area) const;
  void addExtraLink(int32_t door, int32_t side, int32_t record);
  void removeExtraLink(int32_t door, int32_t side);
  PriorityQueue* searchList = nullptr; // the shared open list while a search runs
};

// The running mission's long-range map (GlobalMoveMap as a GlobalMap), null when none.
GlobalMap* activeGlobalMap();
