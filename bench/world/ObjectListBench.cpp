// One frame of the object lists: 2,000 objects over DEFAULT, both sides' lists and 144 block
// lists (72 blocks, 16 of them drawn this frame) are updated and drawn, then 500 objects are
// found by part id. Goal: under 0.2 ms per frame on one core.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchPackage.h"
#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "render/Terrain.h"
#include "world/BigGameObject.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ObjectTypeManager.h"

namespace {

// Times updating, drawing and searching a populated set of object lists, using objects that do
// almost no work so that the list handling dominates. ObjectWorld registers a small type class,
// loads one type from a scratch package and spreads its instances over general, side and block
// lists. It records the part ids it hands out, and the timed loop looks up a selection of these
// after the update and render passes.
class BenchObject : public BigGameObject {
public:
  int32_t update() override {
    position.x += 0.5f;
    return 1;
  }
  void render() override { onScreen(); }
};

class BenchType : public ObjectType {
public:
  int32_t init(File* package, uint32_t size) override {
    VarEzaFile text;
    const int32_t result = text.open(package, static_cast<int32_t>(size));
    return result != 0 ? result : ObjectType::init(&text);
  }
  BaseObject* createInstance() override { return makeInstance<BenchObject>(); }
};

constexpr int32_t blocks = 72;
constexpr int32_t objectCount = 2000;

struct ObjectWorld {
  std::filesystem::path folder;
  int32_t staticParts[objectCount] = {};
  int32_t staticCount = 0;

  ObjectWorld() {
    folder = world_bench::benchFolder("object");
    const std::string text = "VAReza \r\n[ObjectClass]\r\nl ObjectTypeNum=1\r\n[ObjectType]\r\n"
                             "l Type=1\r\nl Appearance=0\r\nl ExplosionObject=-1\r\n"
                             "l DestroyedObject=-1\r\nf ExtentRadius=5.0\r\nOVTend \r\n";
    world_bench::writeBenchPackage(folder, text);
    // Class number 1 matches ObjectTypeNum=1 in the package text, and must be registered before
    // the first object of type 2 is created.
    registerObjectTypeClass(1, [] { return static_cast<ObjectType*>(new BenchType); });
    objectPath = folder.string() + "/";
    if (startObjects("bench", 0x180000, 0x200000, objectCount) != 0)
      std::abort();
    ObjectQueueNode* blockLists[2 * blocks];
    for (int32_t b = 0; b < blocks; ++b)
      for (int32_t kind = 0; kind < 2; ++kind) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%d", kind == 0 ? "TBlk" : "RBlk", b);
        // Lists are interleaved by block: the TBlk list of block b is at 2 * b and its RBlk list
        // at 2 * b + 1, so index 11 is RBlk5.
        blockLists[2 * b + kind] = new ObjectQueueNode(name, b);
        objectList->addList(blockLists[2 * b + kind]);
      }
    ObjectQueueNode* sides[3] = {objectList->first(), keshVornList, aurelPactVornList};
    for (int32_t i = 0; i < objectCount; ++i) {
      BaseObject* object = createObject(2);
      if (object == nullptr)
        std::abort();
      // Every fourth object, 500 in total, goes to the three non-block lists in turn: 0 to the
      // first, 4 to the second, 8 to the third, 12 to the first again.
      if (i % 4 == 0) {
        sides[i / 4 % 3]->append(object);
        continue;
      }
      const int32_t list = i % (2 * blocks);
      const int32_t block = list / 2;
      // Ids are unique: the block term steps by 3200, the round term stays below it, and the last
      // bit tells the two lists of a block apart. Object 151 falls in list 7, block 3, round 1,
      // giving 4096 + 9600 + 8 + 1 = 13705.
      object->partId = 4096 + block * 3200 + (i / (2 * blocks)) * 8 + list % 2;
      staticParts[staticCount++] = object->partId;
      blockLists[list]->append(object);
    }
    // A view of 16 blocks; the rest of the map is not drawn this frame.
    for (int32_t i = 0; i < 16; ++i)
      usedBlockList[i] = i * 4;
    // Closes the sixteen entries written above, blocks 0, 4 and so on up to 60.
    usedBlockList[16] = -1;
  }
  ~ObjectWorld() {
    endObjects();
    endObjectTypes();
    std::filesystem::remove_all(folder);
  }
};

void objectFrame(benchmark::State& state) {
  ObjectWorld world;
  int64_t found = 0;
  for (auto _ : state) {
    objectList->update();
    objectList->render();
    // 37 shares no factor with the 1,500 recorded ids, so the 500 lookups are all different and
    // jump around the lists.
    for (int32_t i = 0; i < 500; ++i)
      found += objectList->findObjectFromPart(world.staticParts[(i * 37) % world.staticCount]) !=
               nullptr;
  }
  benchmark::DoNotOptimize(found);
  state.counters["objects"] = objectCount;
}

} // namespace

BENCHMARK(objectFrame)->Unit(benchmark::kMicrosecond);
