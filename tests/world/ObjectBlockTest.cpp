#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "world/ObjectBlockManager.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The type ids of the test package, and the class each stands in for.
constexpr int32_t treeId = 5;
constexpr int32_t buildingId = 6;
constexpr int32_t turretId = 7;
constexpr int32_t gateId = 8;
constexpr int32_t rockId = 9;   // a terrain object
constexpr int32_t blastId = 10; // any other class
// The number stands in the text of each test type and is registered with makeStandInType, which is
// how a type id of the package leads to a StandInType.
constexpr int32_t standInTypeNum = 1;
constexpr float standInDamageLevel = 77.0f;

// A structure of the class its type names ("TestData" "Class"), recording what the loader
// hands it.
class StandIn : public TestObject {
public:
  int32_t init(ObjectType* type) override;
  void setTerrainPosition(vector_2d& offset, vector_2d& where) override {
    placedOffset = offset;
    placedAt = where;
  }
  float getDamageLevel() override { return standInDamageLevel; }
  void setTileIndex(int32_t tile) override { tileIndex = tile; }

  vector_2d placedOffset;
  vector_2d placedAt{-1.0f, -1.0f};
  int32_t tileIndex = -1;
};

class StandInType : public TestType {
public:
  // Reads the text as a file nested in the package, size bytes long. A failed open skips the rest
  // and is passed on; a text without the "TestData" block or its "Class" entry gives -1, so no
  // type is accepted with a kind that was never read.
  int32_t init(File* package, uint32_t size) override {
    VarEzaFile text;
    int32_t result = text.open(package, static_cast<int32_t>(size));
    if (result == 0)
      result = ObjectType::init(&text);
    if (result == 0 && (text.seekBlock("TestData") != 0 || text.readIdLong("Class", kind) != 0))
      result = -1;
    return result;
  }
  BaseObject* createInstance() override { return makeInstance<StandIn>(); }
  int32_t kind = 0;
};

// The class is written after TestObject::init, so that nothing the base sets there can replace it.
// The cast holds because StandIn objects come from StandInType::createInstance alone.
int32_t StandIn::init(ObjectType* type) {
  const int32_t result = TestObject::init(type);
  objectClass = static_cast<StandInType*>(type)->kind;
  return result;
}

ObjectType* makeStandInType() { return new StandInType; }

// The block and entry names must match those StandInType::init looks up, or the types of these
// tests fail to load.
std::string standInText(int32_t objectClass) {
  return typeText(standInTypeNum, -1, -1, 0,
                  "[TestData]\r\nl Class=" + std::to_string(objectClass) + "\r\n");
}

// One ".obj" record before encoding. The low four bits of flags decide damage and the high four a
// building's tile: 0x31 gives damage and tile 3, 0x50 no damage and tile 5. The block must equal
// the index of the packet that holds the record.
struct Record {
  int32_t typeId;
  int32_t x, y;
  int32_t vertex, block;
  int32_t flags;
};

// Lowest byte first; whatever lies above the given width is dropped. A y of -20 is 0xFFFFFFEC as
// unsigned, and its two bytes EC FF read back as -20 in a signed 16-bit field.
void putLe(std::vector<uint8_t>& out, uint32_t value, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Order and widths are the file's layout: five fields of two bytes and one of a single byte, 11
// bytes a record. The 2,000 records that just fit the loader's buffer are therefore 22,000 bytes.
std::vector<uint8_t> packetOf(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes;
  for (const Record& r : records) {
    putLe(bytes, static_cast<uint32_t>(r.typeId), 2);
    putLe(bytes, static_cast<uint32_t>(r.x), 2);
    putLe(bytes, static_cast<uint32_t>(r.y), 2);
    putLe(bytes, static_cast<uint32_t>(r.vertex), 2);
    putLe(bytes, static_cast<uint32_t>(r.block), 2);
    putLe(bytes, static_cast<uint32_t>(r.flags), 1);
  }
  return bytes;
}

struct BdgRecord {
  int32_t block, vertex, kind, destroyed;
};

// The count written is the records' unless given.
constexpr int32_t recordsCount = INT32_MIN;
// INT32_MIN marks a count that was not given, because -1 is itself one of the bad counts tried.
// One record with a claimed count of 2 makes 20 bytes where 4 + 2 x 16 = 36 are promised.
std::vector<uint8_t> bdgOf(const std::vector<BdgRecord>& records, int32_t count = recordsCount) {
  std::vector<uint8_t> bytes;
  putLe(bytes,
        static_cast<uint32_t>(count == recordsCount ? static_cast<int32_t>(records.size()) : count),
        4);
  for (const BdgRecord& r : records)
    for (int32_t word : {r.block, r.vertex, r.kind, r.destroyed})
      putLe(bytes, static_cast<uint32_t>(word), 4);
  return bytes;
}

// A block spans 3200 ids and a vertex 8, so k runs from 0 to 7 and a k of 8 would be the next
// vertex's first id. Block 2, vertex 15, k 0 gives 4096 + 6400 + 120 = 10616.
int32_t partIdOf(int32_t block, int32_t vertex, int32_t k) {
  return 4096 + block * 3200 + vertex * 8 + k;
}

int32_t addedToRoster = 0;
int32_t multiplayerOn() { return 1; }
void countTurret(GameObject*) { ++addedToRoster; }

// A map of 2 x 2 blocks of 4 x 4 vertices; the files lie in the test's folder.
class ObjectBlockTest : public WorldTest {
protected:
  // Blocks 0 to 3 and vertices 0 to 15 are on this map, so 4 and 16 are the first numbers off it.
  // The old values are saved before they are overwritten.
  void SetUp() override {
    savedBlocks = Terrain::totalBlocks;
    savedVertices = Terrain::totalVertices;
    savedFolder = terrainFolder;
    Terrain::totalBlocks = 4;
    Terrain::totalVertices = 16;
    terrainFolder = folder.path.string() + "/";
    start({{treeId, standInText(TreeClass)},
           {buildingId, standInText(BuildingClass)},
           {turretId, standInText(TurretClass)},
           {gateId, standInText(GateClass)},
           {rockId, standInText(TerrainObjectClass)},
           {blastId, standInText(ExplosionClass)},
           {miscTerrainTypeId, standInText(MiscTerrainObjectClass)}},
          miscTerrainTypeId + 1);
    registerObjectTypeClass(standInTypeNum, makeStandInType);
    addedToRoster = 0;
  }
  // The manager goes before the base fixture, while the lists it points to still exist. Resetting
  // worldHooks keeps one test's multiplayer game out of the next.
  void TearDown() override {
    manager.destroy();
    worldHooks = WorldHooks{};
    WorldTest::TearDown();
    Terrain::totalBlocks = savedBlocks;
    Terrain::totalVertices = savedVertices;
    terrainFolder = savedFolder;
  }

  // Packet b holds block b. An empty entry keeps its reserved place without being written, so the
  // block still counts and gets its lists. An ASSERT that fails here ends this helper but not the
  // test that called it.
  void writeObj(const std::vector<std::vector<uint8_t>>& blocks, const std::string& name = "map") {
    PacketFile file;
    ASSERT_EQ(file.create((folder.path / (name + ".obj")).string().c_str()), 0);
    ASSERT_EQ(file.reserve(static_cast<int32_t>(blocks.size())), 0);
    for (size_t b = 0; b < blocks.size(); ++b) {
      if (blocks[b].empty())
        continue;
      ASSERT_GT(file.writePacket(static_cast<int32_t>(b), blocks[b].data(),
                                 static_cast<int32_t>(blocks[b].size()), packetRaw),
                0);
    }
    file.close();
  }
  void writeObjRecords(const std::vector<std::vector<Record>>& blocks) {
    std::vector<std::vector<uint8_t>> packets;
    for (const auto& records : blocks)
      packets.push_back(packetOf(records));
    writeObj(packets);
  }
  void writeBdg(const std::vector<uint8_t>& bytes) {
    File file;
    ASSERT_EQ(file.create((folder.path / "map.bdg").string().c_str()), 0);
    file.write(bytes.data(), static_cast<int32_t>(bytes.size()));
    file.close();
  }
  // Names of the lists of the chain, in order.
  static std::vector<std::string> chain() {
    std::vector<std::string> names;
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      names.emplace_back(list->name);
    return names;
  }
  // A null list gives an empty vector, so a missing list shows up as a wrong size.
  static std::vector<StandIn*> objectsOf(const ObjectQueueNode* list) {
    std::vector<StandIn*> objects;
    for (BaseObject* at = list != nullptr ? list->head : nullptr; at != nullptr; at = at->next)
      objects.push_back(static_cast<StandIn*>(at));
    return objects;
  }

  ObjectBlockManager manager;
  int32_t savedBlocks = 0;
  int32_t savedVertices = 0;
  std::string savedFolder;
};

// One block holds a record for each class the loader treats differently: trees go to its TBlk
// list, turrets and gates to DEFAULT, and buildings, terrain objects and the blast to its RBlk
// list.
TEST_F(ObjectBlockTest, RecordsLandInTheirListsWithPartIdsPlacesAndStates) {
  worldHooks.multiplayer = multiplayerOn;
  worldHooks.addToTurretRoster = countTurret;
  writeObjRecords({{{treeId, 10, -20, 3, 0, 0},
                    {buildingId, 1, 2, 3, 0, 0x31},
                    {251, 0, 0, 3, 0, 0},
                    {buildingId, 0, 0, 4, 0, 0x50},
                    {turretId, 0, 0, 5, 0, 0x01},
                    {gateId, 0, 0, 6, 0, 0},
                    {rockId, 0, 0, 7, 0, 0x02},
                    {blastId, 0, 0, 8, 0, 0x0F}},
                   {},
                   {{treeId, 0, 0, 15, 2, 0}},
                   {}});
  ASSERT_EQ(manager.init("map"), 0);
  // Blocks 1 and 3 have no records and still get both lists. blockList(b, 0) is the TBlk list and
  // blockList(b, 1) the RBlk list.
  EXPECT_EQ(chain(), (std::vector<std::string>{"DEFAULT", "KESHVOR", "QYVORN", "ICONS", "WEAPON",
                                               "TBlk0", "RBlk0", "TBlk1", "RBlk1", "TBlk2", "RBlk2",
                                               "TBlk3", "RBlk3"}));
  EXPECT_EQ(manager.blockList(2, 0)->block, 2);

  const auto trees = objectsOf(manager.blockList(0, 0));
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0]->partId, partIdOf(0, 3, 0));
  EXPECT_EQ(trees[0]->placedOffset.x, 10.0f);
  EXPECT_EQ(trees[0]->placedOffset.y, -20.0f);
  EXPECT_EQ(trees[0]->placedAt.x, 3.0f); // vertex, then block
  EXPECT_EQ(trees[0]->placedAt.y, 0.0f);

  // The skipped type id neither makes an object nor counts its vertex.
  const auto others = objectsOf(manager.blockList(0, 1));
  ASSERT_EQ(others.size(), 4u);
  // The tree on vertex 3 took k 0, so the building gets 1: the count belongs to the vertex and
  // runs across both lists. 4096 + 3 x 8 + 1 = 4121.
  EXPECT_EQ(others[0]->partId, partIdOf(0, 3, 1));
  EXPECT_EQ(others[0]->getDamage(), standInDamageLevel);
  EXPECT_EQ(others[0]->tileIndex, 3);
  EXPECT_EQ(others[1]->partId, partIdOf(0, 4, 0));
  EXPECT_EQ(others[1]->getDamage(), 0.0f);
  EXPECT_EQ(others[1]->tileIndex, 5);
  EXPECT_EQ(others[2]->objectClass, TerrainObjectClass);
  EXPECT_EQ(others[2]->getDamage(), standInDamageLevel);
  EXPECT_EQ(others[3]->objectClass, ExplosionClass);
  EXPECT_EQ(others[3]->getDamage(), 0.0f); // other classes take no damage from the flags
  EXPECT_EQ(others[3]->tileIndex, -1);

  // Turrets and gates live in DEFAULT; turrets join the network roster in a multiplayer game.
  const auto defaults = objectsOf(objectList->first());
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0]->objectClass, TurretClass);
  EXPECT_EQ(defaults[0]->partId, partIdOf(0, 5, 0));
  EXPECT_EQ(defaults[0]->getDamage(), standInDamageLevel);
  EXPECT_EQ(defaults[1]->objectClass, GateClass);
  EXPECT_EQ(addedToRoster, 1);
  EXPECT_EQ(objectsOf(manager.blockList(2, 0))[0]->partId, partIdOf(2, 15, 0));
  // Found by part id through the block's lists.
  EXPECT_EQ(objectList->findObjectFromPart(partIdOf(0, 4, 0)), others[1]);
  EXPECT_EQ(objectList->findObjectFromPart(partIdOf(0, 5, 0)), defaults[0]);
}

// Ten records on one vertex, the fifth of a skipped type, leave nine objects. The first eight take
// k 0 to 7 and the ninth stays at 7, since 8 would run into vertex 10; that one alone counts as
// crowded.
TEST_F(ObjectBlockTest, TheEighthAndLaterObjectsOnAVertexShareTheLastPartId) {
  std::vector<Record> crowd;
  for (int32_t n = 0; n < 10; ++n)
    crowd.push_back({n == 4 ? 251 : blastId, 0, 0, 9, 1, 0});
  writeObjRecords({{}, crowd});
  ASSERT_EQ(manager.init("map"), 0);
  std::vector<int32_t> ks;
  for (StandIn* object : objectsOf(manager.blockList(1, 1)))
    ks.push_back(object->partId - partIdOf(1, 9, 0));
  EXPECT_EQ(ks, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 7}));
  EXPECT_EQ(manager.crowdedVertexObjects(), 1);
}

TEST_F(ObjectBlockTest, BdgRecordsJoinTheirBlocksListsByKind) {
  writeObjRecords({{{blastId, 0, 0, 2, 0, 0}}, {}, {}, {}});
  writeBdg(bdgOf({{0, 2, lightWallKind, 0},
                  {0, 2, bridgeKind, 1},
                  {3, 0, wallKind, 0},
                  {3, 1, forestEdgeKind, 0},
                  {3, 1, mediumWallKind, 1}}));
  ASSERT_EQ(manager.init("map"), 0);
  const auto light = objectsOf(manager.blockList(0, 0));
  ASSERT_EQ(light.size(), 1u);
  EXPECT_EQ(light[0]->objectClass, MiscTerrainObjectClass);
  // The vertex counter goes on from the ".obj" objects.
  EXPECT_EQ(light[0]->partId, partIdOf(0, 2, 1));
  const auto block0 = objectsOf(manager.blockList(0, 1));
  ASSERT_EQ(block0.size(), 2u);
  // The blast has k 0, the light wall 1 and the bridge 2, although the light wall lies in the
  // other list: 4096 + 2 x 8 + 2 = 4114.
  EXPECT_EQ(block0[1]->partId, partIdOf(0, 2, 2));
  EXPECT_TRUE(objectsOf(manager.blockList(3, 0)).empty());
  const auto block3 = objectsOf(manager.blockList(3, 1));
  ASSERT_EQ(block3.size(), 3u);
  EXPECT_EQ(block3[2]->partId, partIdOf(3, 1, 1));
}

// A missing ".bdg" is no error, unlike a missing ".obj". numBlocks follows the packets written,
// here 2, and not the 4 blocks of the terrain.
TEST_F(ObjectBlockTest, WithoutABdgFileTheObjObjectsStillLoad) {
  writeObjRecords({{{blastId, 0, 0, 2, 0, 0}}, {}});
  ASSERT_EQ(manager.init("map"), 0);
  EXPECT_EQ(objectsOf(manager.blockList(0, 1)).size(), 1u);
  EXPECT_EQ(manager.numBlocks(), 2);
}

TEST_F(ObjectBlockTest, UpdateZeroLoadsNothingAndALoadedBlockIsNotSetUpTwice) {
  writeObjRecords({{{blastId, 0, 0, 2, 0, 0}}});
  ASSERT_EQ(manager.init("map"), 0);
  const size_t lists = chain().size();
  EXPECT_EQ(manager.update(0), 0);
  EXPECT_EQ(chain().size(), lists);
  EXPECT_EQ(objectsOf(manager.blockList(0, 1)).size(), 1u);
  EXPECT_EQ(manager.update(1), objectBlockAlreadySetUp);
}

// The blast stands first in the file, yet the tree is updated first, because a block's TBlk list
// is walked before its RBlk list. The turret lies in DEFAULT, which this pass leaves alone.
TEST_F(ObjectBlockTest, UpdateAllObjectsUpdatesEachBlockObjectOnceInBlockOrder) {
  writeObjRecords({{{blastId, 0, 0, 0, 0, 0}, {treeId, 0, 0, 1, 0, 0}, {turretId, 0, 0, 2, 0, 0}},
                   {{treeId, 0, 0, 0, 1, 0}}});
  ASSERT_EQ(manager.init("map"), 0);
  auto* blast = objectsOf(manager.blockList(0, 1))[0];
  auto* tree0 = objectsOf(manager.blockList(0, 0))[0];
  auto* tree1 = objectsOf(manager.blockList(1, 0))[0];
  blast->updateResult = 0; // ignored: nothing leaves
  TestObject::updatedIds.clear();
  manager.updateAllObjects();
  EXPECT_EQ(TestObject::updatedIds, (std::vector<uint32_t>{tree0->id, blast->id, tree1->id}));
  EXPECT_EQ(objectsOf(manager.blockList(0, 1)).size(), 1u);
  EXPECT_EQ(objectsOf(objectList->first())[0]->updates, 0);
}

// The block lists are taken out from between WEAPON and AFTER, so those two have to be linked to
// each other. The objects go with their lists.
TEST_F(ObjectBlockTest, DestroyAllObjectsMendsTheChain) {
  writeObjRecords(
      {{{blastId, 0, 0, 0, 0, 0}, {treeId, 0, 0, 1, 0, 0}}, {{blastId, 0, 0, 0, 1, 0}}});
  ASSERT_EQ(manager.init("map"), 0);
  objectList->addList(new ObjectQueueNode("AFTER"));
  const int32_t before = TestObject::destroyed;
  manager.destroyAllObjects();
  EXPECT_EQ(TestObject::destroyed - before, 3);
  EXPECT_EQ(chain(),
            (std::vector<std::string>{"DEFAULT", "KESHVOR", "QYVORN", "ICONS", "WEAPON", "AFTER"}));
  EXPECT_EQ(objectList->findObjectFromPart(partIdOf(1, 0, 0)), nullptr);
  EXPECT_EQ(manager.blockList(0, 0), nullptr);

  // With the block lists last in the chain, the chain's last list is mended too.
  manager.destroy();
  ASSERT_EQ(manager.init("map"), 0);
  manager.destroyAllObjects();
  // AFTER is the chain's end again. If the end still named the removed RBlk1, LAST would be hung
  // on a freed list and the walk would miss it. Five lists from the start, AFTER and LAST make
  // seven.
  objectList->addList(new ObjectQueueNode("LAST"));
  EXPECT_EQ(chain().back(), "LAST");
  EXPECT_EQ(chain().size(), 7u);
}

// endObjects frees the lists while the manager still holds pointers to them, so destroy must not
// follow those. TearDown calls destroy once more, so a repeated call has to work too.
TEST_F(ObjectBlockTest, TheManagerOutlivingTheObjectSystemLeavesItsGoneListsAlone) {
  writeObjRecords({{{blastId, 0, 0, 0, 0, 0}}});
  ASSERT_EQ(manager.init("map"), 0);
  endObjects();
  manager.destroy(); // the lists went with the object system: nothing is touched
  EXPECT_EQ(manager.blockList(0, 1), nullptr);
}

struct BadFile {
  const char* what;
  std::vector<std::vector<uint8_t>> obj; // packets
  std::vector<uint8_t> bdg;              // empty: no file
  int32_t code;
};

std::vector<uint8_t> oneRecord(int32_t typeId, int32_t vertex, int32_t block) {
  return packetOf({{typeId, 0, 0, vertex, block, 0}});
}

// Limits are tried with the first value past them: 2,001 records, vertex 16, block 4, kinds 4 and
// 10. The mismatched block 1 has a packet place of its own, so that only the mismatch is wrong.
// Block 3 in the last case is on the map but beyond the single packet written, so it has no lists.
TEST_F(ObjectBlockTest, BadFilesAreRefusedWithTheirCodes) {
  const std::vector<uint8_t> fine = oneRecord(blastId, 0, 0);
  std::vector<uint8_t> tooLarge = packetOf(std::vector<Record>(2001, {blastId, 0, 0, 0, 0, 0}));
  std::vector<uint8_t> crowded = packetOf(std::vector<Record>(2000, {251, 0, 0, 0, 0, 0}));
  const BadFile cases[] = {
      {"a packet over the record buffer", {tooLarge}, {}, objectBlockPacketTooLarge},
      {"the old layout's first packet",
       {std::vector<uint8_t>(2200, 0xFF)},
       {},
       objectBlockOldStyle},
      {"a vertex outside the block", {oneRecord(blastId, 16, 0)}, {}, objectBlockRecordOffMap},
      {"another block than the packet's",
       {oneRecord(blastId, 0, 1), {}},
       {},
       objectBlockRecordOffMap},
      {"a block outside the map",
       {{}, {}, {}, {}, oneRecord(blastId, 0, 4)},
       {},
       objectBlockRecordOffMap},
      {"a record whose type makes nothing", {oneRecord(300, 0, 0)}, {}, objectBlockNoObject},
      {"a .bdg count beyond the file",
       {fine},
       bdgOf({{0, 0, wallKind, 0}}, 2),
       objectBlockBdgTooShort},
      {"a negative .bdg count", {fine}, bdgOf({{0, 0, wallKind, 0}}, -1), objectBlockBdgTooShort},
      {"a .bdg without its count", {fine}, {1, 0}, objectBlockBdgTooShort},
      {"a .bdg kind below 5", {fine}, bdgOf({{0, 0, 4, 0}}), objectBlockBdgBadKind},
      {"a .bdg kind above 9", {fine}, bdgOf({{0, 0, 10, 1}}), objectBlockBdgBadKind},
      {"a .bdg vertex outside the map",
       {fine},
       bdgOf({{0, 16, wallKind, 0}}),
       objectBlockRecordOffMap},
      {"a .bdg block outside the map",
       {fine},
       bdgOf({{4, 0, wallKind, 0}}),
       objectBlockRecordOffMap},
      {"a .bdg block without lists",
       {fine},
       bdgOf({{3, 0, bridgeKind, 0}}),
       objectBlockListMissing},
  };
  for (const BadFile& bad : cases) {
    SCOPED_TRACE(bad.what);
    // A ".bdg" left by the case before would be read as well, and could give its code to a case
    // that wants none.
    std::filesystem::remove(folder.path / "map.bdg");
    writeObj(bad.obj);
    if (!bad.bdg.empty())
      writeBdg(bad.bdg);
    EXPECT_EQ(manager.init("map"), bad.code);
    manager.destroy();
  }
  // 2,000 records fill the buffer exactly and are read.
  std::filesystem::remove(folder.path / "map.bdg");
  writeObj({crowded});
  EXPECT_EQ(manager.init("map"), 0);
  manager.destroy();
  EXPECT_NE(manager.init("missing"), 0);
  manager.destroy();
}

// List names hold seven characters, which "TBlk998" fills exactly. The packets are all empty, so
// only their number decides.
TEST_F(ObjectBlockTest, AThousandBlocksAreRefusedForTheirListNames) {
  writeObj(std::vector<std::vector<uint8_t>>(1000));
  EXPECT_EQ(manager.init("map"), objectBlockTooManyBlocks);
  manager.destroy();
  writeObj(std::vector<std::vector<uint8_t>>(999));
  Terrain::totalBlocks = 999;
  EXPECT_EQ(manager.init("map"), 0);
  EXPECT_NE(objectList->findList("TBlk998"), nullptr);
  EXPECT_EQ(manager.blockList(998, 1)->block, 998);
}

} // namespace
} // namespace worldtest
