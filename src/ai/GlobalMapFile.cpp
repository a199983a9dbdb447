// Reading and writing the long-range map's file. The reader trusts nothing: every count, index,
// door and link room is checked before the search may follow it, and the file's length must be
// exactly what its counts say.

#include <algorithm>
#include <cstring>

#include "ai/GlobalMap.h"
#include "core/File.h"
#include "world/ScenarioMap.h"

namespace {

// Little-endian reads from a buffer whose size was checked beforehand.
class Bytes {
public:
  // Keeps a reference, not a copy: the vector must outlive the reader, and refilling it makes the
  // reader's position meaningless.
  explicit Bytes(const std::vector<uint8_t>& data) : data(data) {}
  uint32_t u8() { return data[at++]; }
  uint32_t u16() {
    const uint32_t value = data[at] | (static_cast<uint32_t>(data[at + 1]) << 8);
    at += 2;
    return value;
  }
  // The cast brings the sign back: bytes FF FF read as 65535 and become -1, which the wide area
  // map uses for a tile without an area.
  int32_t s16() { return static_cast<int16_t>(u16()); }
  int32_t s32() {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
    // shift into the sign of an int.
    const uint32_t value = data[at] | (static_cast<uint32_t>(data[at + 1]) << 8) |
                           (static_cast<uint32_t>(data[at + 2]) << 16) |
                           (static_cast<uint32_t>(data[at + 3]) << 24);
    at += 4;
    return static_cast<int32_t>(value);
  }
  void skip(size_t count) { at += count; }

private:
  const std::vector<uint8_t>& data;
  size_t at = 0;
};

// Little-endian writes into a buffer that goes to the file in one piece.
class Out {
public:
  // Keeps the low eight bits only, so the caller must see to it that the value fits.
  void u8(int32_t value) { bytes.push_back(static_cast<uint8_t>(value)); }
  void u16(int32_t value) {
    u8(value & 0xFF);
    u8((value >> 8) & 0xFF);
  }
  void s32(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int32_t shift = 0; shift < 32; shift += 8)
      u8(static_cast<int32_t>((bits >> shift) & 0xFF));
  }
  void zeros(int32_t count) { bytes.insert(bytes.end(), static_cast<size_t>(count), 0); }
  std::vector<uint8_t> bytes;
};

// Link records set aside for one door side: its links plus two spare ones. The stored room wins
// when there is one, because numLinks may have been changed by a search since the room was made.
int32_t roomOf(const GlobalMapDoor& door, int32_t side) {
  return door.linkRoom[side] > 0 ? door.linkRoom[side] : door.numLinks[side] + 2;
}

// A short read counts as failure. A count of zero succeeds without touching the file.
bool readAll(File* file, std::vector<uint8_t>& into, size_t count) {
  into.resize(count);
  return count == 0 ||
         file->read(into.data(), static_cast<int32_t>(count)) == static_cast<int32_t>(count);
}

} // namespace

// Checks the file against the current game map; when that is null, the comparison of sizes is
// skipped.
int32_t GlobalMap::init(File* file) { return init(file, GameMap); }

// Reads the header, then the whole body in one piece, and parses it into a local map. The members
// are filled only after the last check, so a refused file leaves this map as destroy() left it,
// never half loaded.
int32_t GlobalMap::init(File* file, const ScenarioMap* map) {
  destroy();
  if (file == nullptr || !file->isOpen())
    return globalMapNoFile;
  // Counted from the current position, so the long-range map may follow other data in the file,
  // but it must run to the file's end.
  const int64_t remaining = static_cast<int64_t>(file->getLength()) - file->getLogicalPosition();
  std::vector<uint8_t> data;
  if (remaining < globalMapHeaderBytes || !readAll(file, data, globalMapHeaderBytes))
    return globalMapBadLength;
  Bytes header(data);
  if (header.s32() != globalMapVersion)
    return globalMapBadVersion;
  GlobalMap read;
  read.builderValue0 = header.s32();
  read.builderValue1 = header.s32();
  read.height = header.s32();
  read.width = header.s32();
  read.SectorDim = header.s32();
  read.sectorRows = header.s32();
  read.sectorCols = header.s32();
  read.numAreas = header.s32();
  read.numDoors = header.s32();
  read.numDoorInfos = header.s32();
  read.numDoorLinks = header.s32();

  // Sizes: the area map covers the game map exactly and cuts into whole sectors.
  if (read.height < 1 || read.height > maxMapTiles || read.width < 1 || read.width > maxMapTiles ||
      read.SectorDim < 1 || read.height % read.SectorDim != 0 || read.width % read.SectorDim != 0 ||
      read.sectorRows != read.height / read.SectorDim ||
      read.sectorCols != read.width / read.SectorDim)
    return globalMapBadHeader;
  if (map != nullptr && (map->height != read.height || map->width != read.width))
    return globalMapBadHeader;
  const int32_t tiles = read.height * read.width;
  // These caps come before any size is worked out from the counts. An area needs at least one
  // tile, and a door is listed at most once per side. A side's link count is one byte, so its room
  // is at most 255 + 2 = 257 records, twice that per door, with the start and goal records counted
  // as doors.
  if (read.numAreas < 0 || read.numAreas > std::min(globalMapMaxAreas, tiles) ||
      read.numDoors < 0 || read.numDoors > globalMapMaxDoors || read.numDoorInfos < 0 ||
      read.numDoorInfos > 2 * read.numDoors || read.numDoorLinks < 0 ||
      read.numDoorLinks > (read.numDoors + 2) * (2 * 257))
    return globalMapBadHeader;

  // With up to 255 areas the indices end at 254, which leaves the byte 255 free to mean no area.
  // From 256 areas on, each tile takes two bytes. The writer has to make the same choice from the
  // same count.
  const bool small = read.numAreas < 256;
  // The exact size of the body, summed in 64 bits. The byte reader has no bounds check of its own,
  // so this sum is what keeps it inside the buffer: the record size constants must match the bytes
  // that the loops below take per record.
  const int64_t expected = static_cast<int64_t>(tiles) * (small ? 1 : 2) +
                           static_cast<int64_t>(read.numDoorInfos) * globalMapDoorInfoBytes +
                           static_cast<int64_t>(read.numAreas) * globalMapAreaBytes +
                           static_cast<int64_t>(read.numDoorLinks) * globalMapDoorLinkBytes +
                           static_cast<int64_t>(read.numDoors + 2) * globalMapDoorBytes +
                           static_cast<int64_t>(read.numAreas) * read.numAreas;
  if (remaining - globalMapHeaderBytes != expected)
    return globalMapBadLength;
  if (!readAll(file, data, static_cast<size_t>(expected)))
    return globalMapBadLength;
  // The buffer now holds the body alone, so a new reader starts at 0 and the header's reader must
  // not be used again.
  Bytes in(data);

  if (small) {
    read.smallAreaMap.resize(static_cast<size_t>(tiles));
    for (uint8_t& area : read.smallAreaMap) {
      area = static_cast<uint8_t>(in.u8());
      if (area != 255 && area >= read.numAreas)
        return globalMapBadArea;
    }
  } else {
    read.largeAreaMap.resize(static_cast<size_t>(tiles));
    for (int16_t& area : read.largeAreaMap) {
      area = static_cast<int16_t>(in.s16());
      // Only the upper end is checked: any negative value passes and stands for no area.
      if (area >= read.numAreas)
        return globalMapBadArea;
    }
  }

  read.doorInfos.resize(static_cast<size_t>(read.numDoorInfos));
  for (GlobalMapDoorInfo& info : read.doorInfos) {
    info.doorIndex = static_cast<int32_t>(in.u16());
    info.doorSide = static_cast<int32_t>(in.u8());
    // Both values were read unsigned, so they need no lower bound. The side later indexes
    // two-element arrays, hence 0 or 1.
    if (info.doorIndex >= read.numDoors || info.doorSide > 1)
      return globalMapBadDoor;
  }

  read.areas.resize(static_cast<size_t>(read.numAreas));
  int32_t listed = 0, mostDoors = 0;
  for (GlobalMapArea& area : read.areas) {
    area.sectorR = in.s16();
    area.sectorC = in.s16();
    // Skipped fields still count towards the record: an area takes 41 bytes here, and the writer
    // puts zeros in the same places.
    in.skip(4);
    area.bridgeKind = in.s32();
    area.numDoors = static_cast<int32_t>(in.u8());
    area.word1 = in.s32();
    area.word2 = in.s32();
    in.skip(4);
    area.closed = in.s32() != 0 ? 1 : 0;
    in.skip(12);
    if (area.sectorR < 0 || area.sectorR >= read.sectorRows || area.sectorC < 0 ||
        area.sectorC >= read.sectorCols || area.bridgeKind < 0 || area.bridgeKind > 2)
      return globalMapBadArea;
    // The start of an area's list is not in the file but follows from the counts: areas with 3, 0
    // and 2 doors start at 0, 3 and 3.
    area.firstDoorInfo = listed;
    listed += area.numDoors;
    mostDoors = std::max(mostDoors, area.numDoors);
  }
  // Once the sum matches, each area's range is known to lie inside doorInfos, and the later loop
  // over it may index without a check.
  if (listed != read.numDoorInfos)
    return globalMapBadDoorInfos;

  read.doorLinks.resize(static_cast<size_t>(read.numDoorLinks));
  // Links are taken unchecked for now, since only the door records tell which of them are in use
  // and which are spare room.
  for (GlobalMapDoorLink& link : read.doorLinks) {
    link.doorIndex = static_cast<int32_t>(in.u16());
    link.doorSide = static_cast<int32_t>(in.u8());
    link.cost = in.s32();
  }

  const int32_t records = read.numDoors + 2;
  read.doors.resize(static_cast<size_t>(records));
  int32_t linkAt = 0;
  const int32_t cellRows = read.height * mapCellDim, cellCols = read.width * mapCellDim;
  for (int32_t index = 0; index < records; ++index) {
    GlobalMapDoor& door = read.doors[index];
    door.row = static_cast<int32_t>(in.u16());
    door.col = static_cast<int32_t>(in.u16());
    door.cellRow = static_cast<int32_t>(in.u8());
    door.cellCol = static_cast<int32_t>(in.u8());
    door.length = static_cast<int32_t>(in.u8());
    door.open = in.s32();
    door.area[0] = static_cast<int32_t>(in.u16());
    door.area[1] = static_cast<int32_t>(in.u16());
    door.word1 = in.s16();
    door.word2 = in.s16();
    door.direction[0] = static_cast<int32_t>(in.u8());
    door.direction[1] = static_cast<int32_t>(in.u8());
    door.numLinks[0] = static_cast<int32_t>(in.u8());
    door.numLinks[1] = static_cast<int32_t>(in.u8());
    in.skip(8);
    door.cost = in.s32();
    door.parent = in.s32();
    door.fromSide = in.s32();
    door.flags = in.s32();
    door.g = in.s32();
    door.hPrime = in.s32();
    door.fPrime = in.s32();
    for (int32_t side = 0; side < 2; ++side) {
      // Link starts are rebuilt from the counts too. A first door with 3 and 1 links has rooms of
      // 5 and 3, so its sides start at 0 and 5 and the next door at 8.
      door.linkStart[side] = linkAt;
      door.linkRoom[side] = door.numLinks[side] + 2;
      linkAt += door.linkRoom[side];
      // Checked after each side, so no linkStart with its links can reach past the end of
      // doorLinks.
      if (linkAt > read.numDoorLinks)
        return globalMapBadLinks;
    }
    if (index >= read.numDoors) {
      // The start and goal records take the door list of any area as their side-0 links.
      if (door.numLinks[0] < mostDoors)
        return globalMapBadLinks;
      // These two records skip the checks of area, direction and position below, so what was read
      // into those fields must not be relied on.
      continue;
    }
    if (door.area[0] >= read.numAreas || door.area[1] >= read.numAreas ||
        door.area[0] == door.area[1])
      return globalMapBadArea;
    // The second direction is the opposite of the first: 1 pairs with 3, and 2 pairs with (2 + 2)
    // % 4 = 0.
    const int32_t direction = door.direction[0];
    const int32_t firstRow = door.row * mapCellDim + door.cellRow;
    const int32_t firstCol = door.col * mapCellDim + door.cellCol;
    const bool down = direction == 1; // the run goes down the rows, the second side east
    // The door has to lie wholly on the map, along its run and across its two cells. On a map 30
    // cells high, a downward run from row 27 may have length 3, ending at row 29, but not 4.
    if ((direction != 1 && direction != 2) || door.direction[1] != (direction + 2) % 4 ||
        door.length < 1 || door.row >= read.height || door.col >= read.width ||
        door.cellRow >= mapCellDim || door.cellCol >= mapCellDim ||
        firstRow + (down ? door.length - 1 : 1) >= cellRows ||
        firstCol + (down ? 1 : door.length - 1) >= cellCols)
      return globalMapBadDoor;
  }
  if (linkAt != read.numDoorLinks)
    return globalMapBadLinks;
  // Links of the real doors lead to real doors and never cost less than nothing.
  for (int32_t index = 0; index < read.numDoors; ++index)
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t k = 0; k < read.doors[index].numLinks[side]; ++k) {
        // Covers only the first numLinks records of each side; the spare ones behind them may hold
        // anything.
        const GlobalMapDoorLink& link = read.doorLinks[read.doors[index].linkStart[side] + k];
        if (link.doorIndex >= read.numDoors || link.doorSide > 1 || link.cost < 0)
          return globalMapBadLinks;
      }
  // Each door side is listed once, by the area on that side: a search adds at most one start
  // and one goal link to it, which its two spare records hold.
  std::vector<uint8_t> seen(static_cast<size_t>(read.numDoors) * 2, 0);
  for (int32_t area = 0; area < read.numAreas; ++area)
    for (int32_t k = 0; k < read.areas[area].numDoors; ++k) {
      const GlobalMapDoorInfo& info = read.doorInfos[read.areas[area].firstDoorInfo + k];
      // Two slots per door, one for each side: door 7, side 1 uses slot 15.
      uint8_t& once = seen[static_cast<size_t>(info.doorIndex) * 2 + info.doorSide];
      // The area in the door record must agree with the area whose list names it, so going from
      // area to door side and back ends at the same area.
      if (once != 0 || read.doors[info.doorIndex].area[info.doorSide] != area)
        return globalMapBadDoorInfos;
      once = 1;
    }

  const size_t table = static_cast<size_t>(read.numAreas) * read.numAreas;
  read.pathCostTable.resize(table);
  // The last block of the file. The exact length check guarantees one byte for each ordered pair
  // of areas, and any value is accepted.
  for (uint8_t& steps : read.pathCostTable)
    steps = static_cast<uint8_t>(in.u8());

  // Nothing can fail from here on. The counts are copied and the vectors swapped, so the large
  // tables change hands without being copied.
  builderValue0 = read.builderValue0;
  builderValue1 = read.builderValue1;
  height = read.height;
  width = read.width;
  SectorDim = read.SectorDim;
  sectorRows = read.sectorRows;
  sectorCols = read.sectorCols;
  numAreas = read.numAreas;
  numDoors = read.numDoors;
  numDoorInfos = read.numDoorInfos;
  numDoorLinks = read.numDoorLinks;
  smallAreaMap.swap(read.smallAreaMap);
  largeAreaMap.swap(read.largeAreaMap);
  areas.swap(read.areas);
  doors.swap(read.doors);
  doorInfos.swap(read.doorInfos);
  doorLinks.swap(read.doorLinks);
  pathCostTable.swap(read.pathCostTable);
  return 0;
}

// Builds the whole image in memory in the order init() reads it: header, area map, door lists,
// areas, links, doors, step table. A change to the order or width of a field has to be made in
// both. Opening and closing the file is left to the caller.
int32_t GlobalMap::write(File* file) const {
  if (file == nullptr)
    return globalMapWriteFailed;
  Out out;
  out.s32(globalMapVersion);
  for (const int32_t value : {builderValue0, builderValue1, height, width, SectorDim, sectorRows,
                              sectorCols, numAreas, numDoors, numDoorInfos, numDoorLinks})
    out.s32(value);
  const size_t tiles = static_cast<size_t>(height) * static_cast<size_t>(width);
  const bool small = numAreas < 256;
  for (size_t at = 0; at < tiles; ++at) {
    // Either form in memory is first brought to -1 for no area, then written in the width the area
    // count asks for. A tile beyond both vectors is written as no area.
    int32_t area = -1;
    if (at < smallAreaMap.size())
      area = smallAreaMap[at] == 255 ? -1 : smallAreaMap[at];
    else if (at < largeAreaMap.size())
      area = largeAreaMap[at] < 0 ? -1 : largeAreaMap[at];
    if (small)
      out.u8(area < 0 ? 255 : area);
    else
      out.u16(area < 0 ? 0xFFFF : area);
  }
  // Going area by area puts the lists in the order from which the reader rebuilds firstDoorInfo by
  // adding up counts.
  for (const GlobalMapArea& area : areas)
    for (int32_t k = 0; k < area.numDoors; ++k) {
      const size_t at = static_cast<size_t>(area.firstDoorInfo) + k;
      const GlobalMapDoorInfo info = at < doorInfos.size() ? doorInfos[at] : GlobalMapDoorInfo{};
      out.u16(info.doorIndex);
      out.u8(info.doorSide);
    }
  for (const GlobalMapArea& area : areas) {
    out.u16(area.sectorR);
    out.u16(area.sectorC);
    out.zeros(4);
    out.s32(area.bridgeKind);
    out.u8(area.numDoors);
    out.s32(area.word1);
    out.s32(area.word2);
    out.zeros(4);
    out.s32(area.closed);
    out.zeros(12);
  }
  // Writes each side's full room, spare records included: a side made for 3 links puts out 5.
  // Doors and sides go in order, because the reader works out linkStart by adding up the rooms.
  for (const GlobalMapDoor& door : doors)
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t k = 0; k < roomOf(door, side); ++k) {
        const size_t at = static_cast<size_t>(door.linkStart[side]) + k;
        // An index past the end gives a default record, so the number of records still matches the
        // rooms.
        const GlobalMapDoorLink link = at < doorLinks.size() ? doorLinks[at] : GlobalMapDoorLink{};
        out.u16(link.doorIndex);
        out.u8(link.doorSide);
        out.s32(link.cost);
      }
  for (const GlobalMapDoor& door : doors) {
    out.u16(door.row);
    out.u16(door.col);
    out.u8(door.cellRow);
    out.u8(door.cellCol);
    out.u8(door.length);
    out.s32(door.open);
    out.u16(door.area[0]);
    out.u16(door.area[1]);
    out.u16(door.word1);
    out.u16(door.word2);
    out.u8(door.direction[0]);
    out.u8(door.direction[1]);
    // The counts the rooms were made for, whatever a search left in them.
    out.u8(roomOf(door, 0) - 2);
    // Taking off the two spare records gives back the count from which the reader adds them again:
    // a room of 5 is stored as 3.
    out.u8(roomOf(door, 1) - 2);
    out.zeros(8);
    for (const int32_t value :
         {door.cost, door.parent, door.fromSide, door.flags, door.g, door.hPrime, door.fPrime})
      out.s32(value);
  }
  const size_t table = static_cast<size_t>(numAreas) * static_cast<size_t>(numAreas);
  // A table that is too short is filled up with zeros, since the reader expects the full square of
  // the area count.
  for (size_t at = 0; at < table; ++at)
    out.u8(at < pathCostTable.size() ? pathCostTable[at] : 0);
  const int32_t count = static_cast<int32_t>(out.bytes.size());
  // A short write counts as a failure, the same as no write at all.
  return file->write(out.bytes.data(), count) == count ? 0 : globalMapWriteFailed;
}
