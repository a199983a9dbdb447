/*
 * Gives an object test a small world: a package written from text, the object system running on
 * it, and objects whose results the test sets. start() clears what an earlier test left, then
 * registers the test types and writes the package before startObjects is called. From there
 * TestType makes TestObjects, which log updates and destructions in statics the test can read.
 */
#include "WorldFixture.h"

#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "world/MasterComponent.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {

int32_t TestObject::destroyed = 0;
std::vector<uint32_t> TestObject::updatedIds;
bool TestObject::failNextInit = false;

std::string typeText(int32_t typeNum, int32_t explosion, int32_t wreck, int32_t keepMe,
                     const std::string& more) {
  return "VAReza \r\n[ObjectClass]\r\nl ObjectTypeNum=" + std::to_string(typeNum) +
         "\r\n[ObjectType]\r\nl Type=1\r\nl Appearance=0\r\nl ExplosionObject=" +
         std::to_string(explosion) + "\r\nl DestroyedObject=" + std::to_string(wreck) +
         "\r\nf ExtentRadius=5.0\r\nl KeepMe=" + std::to_string(keepMe) + "\r\n" + more +
         "OVTend \r\n";
}

void writePackage(const std::string& path, int32_t count,
                  const std::map<int32_t, std::string>& texts) {
  PacketFile file;
  ASSERT_EQ(file.create(path.c_str()), 0);
  ASSERT_EQ(file.reserve(count), 0);
  for (const auto& [id, text] : texts) {
    if (text.empty())
      continue; // stays an empty packet
    ASSERT_GT(file.writePacket(id, reinterpret_cast<const uint8_t*>(text.data()),
                               static_cast<int32_t>(text.size()), packetRaw),
              0);
  }
  file.close();
}

int32_t TestObject::init(ObjectType* type) {
  BigGameObject::init();
  BigGameObject::init(type);
  // One-shot: the flag clears itself, so of two objects made in a row the first fails and the
  // second succeeds. The base inits have already run by then.
  if (failNextInit) {
    failNextInit = false;
    return 1;
  }
  return 0;
}

int32_t TestObject::update() {
  ++updates;
  updatedIds.push_back(id);
  for (GameObject* other : removeDuringUpdate)
    objectList->removeObject(other);
  // Emptied so that the next update does not remove the same pointers again.
  removeDuringUpdate.clear();
  return updateResult;
}

uint32_t TestObject::kill() { return useBigKill ? BigGameObject::kill() : killResult; }

TestObject::~TestObject() { ++destroyed; }

int32_t TestType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  if ((result = ObjectType::init(&text)) != 0)
    return result;
  int32_t preload = 0;
  // A type without the block or the id skips the preload and still succeeds. With Preload=5, type
  // 5 is loaded while this type is still inside its own init.
  if (text.seekBlock("TestData") == 0 && text.readIdLong("Preload", preload) == 0)
    objectTypeManager->load(preload, 1);
  return 0;
}

namespace {

ObjectType* makeTestType() { return new TestType; }

} // namespace

void registerTestTypes() {
  for (int32_t n = 0; n <= 23; ++n)
    registerObjectTypeClass(n, makeTestType);
}

void unregisterTestTypes() {
  for (int32_t n = 0; n <= 23; ++n)
    registerObjectTypeClass(n, nullptr);
}

void WorldTest::start(const std::map<int32_t, std::string>& texts, int32_t count) {
  resetWorldState();
  TestObject::destroyed = 0;
  TestObject::updatedIds.clear();
  TestObject::failNextInit = false;
  NextIdNumber = firstObjectId;
  registerTestTypes();
  writePackage((folder.path / "test.pak").string(), count, texts);
  objectPath = folder.path.string() + "/";
  ASSERT_EQ(startObjects("test", 0x180000, 0x100000, 100), 0);
}

void WorldTest::TearDown() {
  // Objects end before their types, and the type classes are unregistered after both.
  endObjects();
  endObjectTypes();
  unregisterTestTypes();
  freeMasterComponentList();
}

TestObject* WorldTest::make(int32_t typeId) {
  // The unchecked cast relies on registerTestTypes(), which makes TestObject the instance class
  // for type numbers 0 to 23.
  return static_cast<TestObject*>(createObject(typeId));
}

} // namespace worldtest
