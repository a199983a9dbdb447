#pragma once
// A small battlefield for the object tests: an object package written from Ovt texts, the
// object system started on it with test type classes registered for every type number, and
// everything ended again after the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/TestFiles.h"
#include "world/BigGameObject.h"
#include "world/ObjectType.h"

namespace worldtest {

// Ovt text of a type packet: the class block, the "ObjectType" block and any more lines.
std::string typeText(int32_t typeNum, int32_t explosion = -1, int32_t wreck = -1,
                     int32_t keepMe = 0, const std::string& more = "");

// Writes a package of `count` packets; packets not in `texts` are empty.
void writePackage(const std::string& path, int32_t count,
                  const std::map<int32_t, std::string>& texts);

// The object of every test type: its update answers `updateResult`, its kill `killResult`, and
// it counts its destructors in `destroyed`.
class TestObject : public BigGameObject {
public:
  int32_t init(ObjectType* type) override;
  int32_t update() override;
  uint32_t kill() override;
  ~TestObject() override;
  int32_t getGroupId() override { return groupId; }
  int32_t underPlayerControl() override { return playerControlled; }

  int32_t updateResult = 1;
  uint32_t killResult = killRemoves;
  bool useBigKill = false;
  int32_t groupId = -1;
  int32_t playerControlled = 0;
  // Objects this one removes from the lists during its update (as a script's objectsuicide
  // or a destruction would).
  std::vector<GameObject*> removeDuringUpdate;
  int32_t updates = 0;

  static int32_t destroyed;
  // The ids of the objects updated, in order.
  static std::vector<uint32_t> updatedIds;
  // Set: the next init fails.
  static bool failNextInit;
};

// Reads "ObjectType" and, from "TestData", a "Preload" id that it loads with dependents
// inside its own init (as the type classes preload the types they will make).
class TestType : public ObjectType {
public:
  int32_t init(File* package, uint32_t size) override;
  BaseObject* createInstance() override { return makeInstance<TestObject>(); }
};

void registerTestTypes();
void unregisterTestTypes();

class WorldTest : public ::testing::Test {
protected:
  // Starts the objects on a package of these packets.
  void start(const std::map<int32_t, std::string>& texts, int32_t count = 64);
  void TearDown() override;

  TestObject* make(int32_t typeId);

  testsupport::TempFolder folder{"ironvale-world-"};
};

} // namespace worldtest
