// The long-range map's file: what is written reads back to the same bytes (byte and 16-bit area
// maps), and every damaged field the reader checks is refused with its code, keeping nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ai/GlobalMap.h"
#include "core/File.h"
#include "support/DoorGraph.h"
#include "support/TestFiles.h"
#include "world/ScenarioMap.h"

namespace {

class GlobalMapFile : public testing::Test {
protected:
  std::vector<uint8_t> bytesOf(const GlobalMap& map) {
    const std::string path = (folder.path / "out.gmm").string();
    File file;
    EXPECT_EQ(file.create(path.c_str()), 0);
    EXPECT_EQ(map.write(&file), 0);
    // Closed before readFile opens the same path, so that no bytes still held by the writer are
    // missed.
    file.close();
    const std::string text = testsupport::readFile(path);
    // Chars convert to uint8_t modulo 256, so bytes from 0x80 up keep their bit pattern.
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  // The caller owns the map, so one object can be loaded twice to see what a failed read leaves
  // behind. With the null default no game map size is compared.
  int32_t readInto(GlobalMap& map, const std::vector<uint8_t>& bytes,
                   const ScenarioMap* game = nullptr) {
    const std::string path = folder.write("in.gmm", bytes).string();
    File file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    return map.init(&file, game);
  }
  testsupport::TempFolder folder;
};

// rows x cols sectors, all neighbours joined, with `blocked` sectors left without an area.
void grid(GlobalMap& map, int32_t rows, int32_t cols, int32_t blocked = 0) {
  std::vector<bool> closed(static_cast<size_t>(rows * cols), false);
  // Blocked sectors are taken from the end: with 16 x 16 and one blocked, sector 255 is closed and
  // the other 255 become areas 0 to 254.
  for (int32_t s = 0; s < blocked; ++s)
    closed[static_cast<size_t>(rows * cols - 1 - s)] = true;
  buildSectorGraph(map, rows, cols, closed, neighbourPairs(rows, cols, closed),
                   seededLinkCosts(9, 10, 90, 10), 2);
}

// The 255 and 256 cases sit on either side of the switch in area map width: 255 ids still leave
// one byte value spare, 256 use them all.
TEST_F(GlobalMapFile, WriteReadWriteGivesTheSameBytes) {
  struct Case {
    const char* name;
    int32_t rows, cols, blocked;
    bool byteMap;
  } cases[] = {
      {"small", 2, 3, 0, true},
      {"255 areas", 16, 16, 1, true},
      {"256 areas", 16, 16, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalMap built;
    grid(built, c.rows, c.cols, c.blocked);
    // A search or two first: what they leave in the records must not spoil the file.
    std::vector<_GlobalPathStep> steps(maxGlobalPathSteps);
    EXPECT_GT(built.calcPath(0, built.numAreas - 1, steps.data()), 1);
    EXPECT_GT(built.calcPath(built.numAreas - 1, 1, steps.data()), 1);
    const std::vector<uint8_t> first = bytesOf(built);
    GlobalMap read;
    ASSERT_EQ(readInto(read, first), 0);
    EXPECT_EQ(read.numAreas, c.rows * c.cols - c.blocked);
    EXPECT_EQ(!read.smallAreaMap.empty(), c.byteMap);
    EXPECT_EQ(!read.largeAreaMap.empty(), !c.byteMap);
    // Written before any search on the read map, since a search may change the path cost table and
    // with it the bytes.
    EXPECT_EQ(bytesOf(read), first);
    // The read map answers as the built one.
    EXPECT_EQ(read.calcArea(0, 0), 0);
    // The last tile lies in the last sector, which is the first to be blocked; for 16 x 16 with
    // one blocked, tile (159, 159) has no area.
    EXPECT_EQ(read.calcArea(c.rows * 10 - 1, c.cols * 10 - 1),
              c.blocked > 0 ? -1 : read.numAreas - 1);
    EXPECT_EQ(read.calcArea(-1, 0), -1);
    EXPECT_EQ(read.calcArea(0, c.cols * 10), -1);
    EXPECT_EQ(read.getPathCost(0, read.numAreas - 1), built.getPathCost(0, built.numAreas - 1));
    // Every seventh goal keeps the case short: with 256 areas that is 1, 8 and so on to 253, 37
    // goals.
    for (int32_t goal = 1; goal < read.numAreas; goal += 7) {
      std::vector<_GlobalPathStep> again(maxGlobalPathSteps);
      EXPECT_EQ(read.calcPath(0, goal, again.data()), built.calcPath(0, goal, steps.data()));
      EXPECT_EQ(again[0].costToGoal, steps[0].costToGoal);
    }
  }
}

// Field offsets in the file of the 2 x 2-sector map (20 x 20 tiles, 4 areas, 4 doors).
struct Layout {
  // The header is twelve 4-byte fields, the last at offset 44, so the area map begins at 48.
  size_t areaMap = 48, doorInfos, areas, links, doors, table;
  // Sections follow each other without gaps, so each offset needs the one before it. One byte per
  // tile holds only for a graph with a byte area map; here 400 tiles put the door infos at 448.
  explicit Layout(const GlobalMap& map) {
    doorInfos = areaMap + static_cast<size_t>(map.height * map.width);
    areas = doorInfos + 3 * static_cast<size_t>(map.numDoorInfos);
    links = areas + 41 * static_cast<size_t>(map.numAreas);
    doors = links + 7 * static_cast<size_t>(map.numDoorLinks);
    // Two more door records follow the real ones, for the start and the goal of a search.
    table = doors + 59 * static_cast<size_t>(map.numDoors + 2);
  }
};

// Stores the value low byte first, over bytes that must already exist. Going through uint32_t
// gives negative values their two's complement bytes: -3 becomes FD FF FF FF.
void put32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (int32_t i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST_F(GlobalMapFile, DamagedFilesAreRefusedWithTheirCode) {
  GlobalMap good;
  buildSectorGraph(good, 2, 2, {}, neighbourPairs(2, 2, {}),
                   [](int32_t, int32_t, int32_t) { return 40; });
  const std::vector<uint8_t> bytes = bytesOf(good);
  const Layout at(good);
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  // Files whose damage is easier made on the records before writing.
  auto rewritten = [&](const std::function<void(GlobalMap&)>& edit) {
    GlobalMap copy;
    // The same graph as the undamaged one, so the edit is the only difference.
    buildSectorGraph(copy, 2, 2, {}, neighbourPairs(2, 2, {}),
                     [](int32_t, int32_t, int32_t) { return 40; });
    edit(copy);
    return bytesOf(copy);
  };
  // Ids run from 0 to 3 here, so 4 is the first one past the end. A side of 250 divides into
  // sectors, unlike 25, and so reaches the limit check. Setting 0x80 in a link's last byte makes
  // its cost negative.
  struct Case {
    const char* name;
    Edit edit;
    int32_t code;
  } cases[] = {
      {"version", [](auto& b) { put32(b, 0, 140650); }, globalMapBadVersion},
      {"empty", [](auto& b) { b.clear(); }, globalMapBadLength},
      {"one byte short", [](auto& b) { b.pop_back(); }, globalMapBadLength},
      {"one byte over", [](auto& b) { b.push_back(0); }, globalMapBadLength},
      {"side not in sectors", [](auto& b) { put32(b, 12, 25); }, globalMapBadHeader},
      {"side past the map limit", [](auto& b) { put32(b, 12, 250); }, globalMapBadHeader},
      {"sector count", [](auto& b) { put32(b, 24, 3); }, globalMapBadHeader},
      {"areas beyond belief", [](auto& b) { put32(b, 32, 0x7FFFFFFF); }, globalMapBadHeader},
      {"negative doors", [](auto& b) { put32(b, 36, -3); }, globalMapBadHeader},
      {"more links than the file", [](auto& b) { put32(b, 44, 100000); }, globalMapBadHeader},
      {"area map past the areas", [&](auto& b) { b[at.areaMap + 5] = 4; }, globalMapBadArea},
      {"door info past the doors", [&](auto& b) { b[at.doorInfos] = 4; }, globalMapBadDoor},
      {"door info side", [&](auto& b) { b[at.doorInfos + 2] = 2; }, globalMapBadDoor},
      {"area sector", [&](auto& b) { b[at.areas] = 2; }, globalMapBadArea},
      {"bridge kind", [&](auto& b) { b[at.areas + 8] = 3; }, globalMapBadArea},
      {"area door count", [&](auto& b) { b[at.areas + 12]++; }, globalMapBadDoorInfos},
      {"link past the doors", [&](auto& b) { b[at.links] = 4; }, globalMapBadLinks},
      {"link below nothing", [&](auto& b) { b[at.links + 6] = 0x80; }, globalMapBadLinks},
      {"door link count", [&](auto& b) { b[at.doors + 21]++; }, globalMapBadLinks},
      {"door area", [&](auto& b) { b[at.doors + 11] = 7; }, globalMapBadArea},
      {"door into its own area", [&](auto& b) { b[at.doors + 13] = b[at.doors + 11]; },
       globalMapBadArea},
      {"door direction", [&](auto& b) { b[at.doors + 19] = 3; }, globalMapBadDoor},
      {"door second direction", [&](auto& b) { b[at.doors + 20] = 0; }, globalMapBadDoor},
      {"door of no cells", [&](auto& b) { b[at.doors + 6] = 0; }, globalMapBadDoor},
      {"door cell", [&](auto& b) { b[at.doors + 4] = 3; }, globalMapBadDoor},
      {"door off the map", [&](auto& b) { b[at.doors] = 20; }, globalMapBadDoor},
      {"door runs off the map", [&](auto& b) { b[at.doors + 6] = 60; }, globalMapBadDoor},
      {"start record without room",
       [&](auto& b) {
         b = rewritten([](GlobalMap& m) {
           GlobalMapDoor& start = m.doors[m.numDoors];
           // The start's count, its room and the total drop together, so the totals still agree
           // and only the missing start slot is left to refuse.
           --start.numLinks[0];
           --start.linkRoom[0];
           --m.numDoorLinks;
         });
       },
       globalMapBadLinks},
      {"a door listed twice",
       [&](auto& b) { b = rewritten([](GlobalMap& m) { m.doorInfos[1] = m.doorInfos[0]; }); },
       globalMapBadDoorInfos},
      {"a door listed by the wrong area",
       [&](auto& b) { b = rewritten([](GlobalMap& m) { m.doorInfos[0].doorSide ^= 1; }); },
       globalMapBadDoorInfos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> damaged = bytes;
    c.edit(damaged);
    GlobalMap map;
    // Reading the undamaged bytes first shows that they are accepted, and fills the map so that
    // leftovers would show.
    ASSERT_EQ(readInto(map, bytes), 0);
    EXPECT_EQ(readInto(map, damaged), c.code);
    // Nothing of the refused file, nor of the one before, is kept.
    EXPECT_EQ(map.numAreas, 0);
    EXPECT_EQ(map.numDoors, 0);
    EXPECT_EQ(map.calcArea(0, 0), -1);
    std::vector<_GlobalPathStep> steps(maxGlobalPathSteps);
    // Area 0 is already past the end of an empty map, which answers 0; -1 is for negative areas.
    EXPECT_EQ(map.calcPath(0, 1, steps.data()), 0);
  }
}

TEST_F(GlobalMapFile, TheAreaMapMustFitTheGameMap) {
  GlobalMap built;
  grid(built, 2, 2);
  const std::vector<uint8_t> bytes = bytesOf(built);
  ScenarioMap game;
  game.height = game.width = 20;
  GlobalMap map;
  EXPECT_EQ(readInto(map, bytes, &game), 0);
  // The height still matches, so one differing side is enough for a refusal.
  game.width = 30;
  EXPECT_EQ(readInto(map, bytes, &game), globalMapBadHeader);
}

} // namespace
