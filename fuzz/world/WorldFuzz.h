#pragma once
// What the battlefield's fuzz targets share: a scratch folder of the process's own, a failure
// sink that throws (a Fatal is an expected answer to bad data, a crash or leak is a finding)
// and a type class for every type number that reads the common block and may preload another
// type, as the real classes do.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
#include "world/BigGameObject.h"
#include "world/Mover.h"
#include "world/ObjectType.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace world_fuzz {

struct Raised {
  uint32_t code;
};

inline int throwingSink(uint32_t code, const char*) { throw Raised{code}; }

inline const std::string& folder() {
  static const std::string path = [] {
    const std::string p = "/tmp/ironvale-world-fuzz-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(p);
    setFailureSink(throwingSink);
    return p;
  }();
  return path;
}

inline std::string putFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = folder() + name;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out)
    std::abort();
  if (size != 0 && std::fwrite(data, 1, size, out) != size)
    std::abort();
  std::fclose(out);
  return path;
}

class FuzzObject : public BigGameObject {
public:
  int32_t update() override { return 0; }
};

class FuzzType : public ObjectType {
public:
  int32_t init(File* package, uint32_t size) override {
    VarEzaFile text;
    int32_t result = text.open(package, static_cast<int32_t>(size));
    if (result != 0)
      return result;
    if ((result = ObjectType::init(&text)) != 0)
      return result;
    int32_t preload = 0;
    if (text.seekBlock("TestData") == 0 && text.readIdLong("Preload", preload) == 0)
      objectTypeManager->load(preload, 1);
    return 0;
  }
  BaseObject* createInstance() override { return makeInstance<FuzzObject>(); }
};

// A one-type object package at `path`: the text as packet 1 (no packet for an empty text).
inline void writeTypePackage(const std::string& path, const uint8_t* text, size_t size) {
  PacketFile file;
  if (file.create(path.c_str()) != 0 || file.reserve(4) != 0)
    std::abort();
  if (size != 0)
    file.writePacket(1, text, static_cast<int32_t>(size), packetRaw);
  file.close();
}

// An input of two parts: the first behind its 16-bit little-endian length (cut to what there
// is), the second the rest. False for an input too short to hold the length.
struct TwoParts {
  const uint8_t* first = nullptr;
  size_t firstSize = 0;
  const uint8_t* second = nullptr;
  size_t secondSize = 0;
};
inline bool splitInput(const uint8_t* data, size_t size, TwoParts& parts) {
  if (size < 2)
    return false;
  size_t length = static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1]) << 8);
  if (length > size - 2)
    length = size - 2;
  parts = TwoParts{data + 2, length, data + 2 + length, size - 2 - length};
  return true;
}

inline void registerTypes() {
  for (int32_t n = 0; n <= 23; ++n)
    registerObjectTypeClass(n, [] { return static_cast<ObjectType*>(new FuzzType); });
}

// The files a one-type target loads, from an input split as `splitInput` does: the second part
// as the shape file `shapeFile`, the first as the type packet of the package `package` (both in
// the scratch folder, where the object and sprite folders then point), with the stand-in type
// classes registered. False for an input too short to split.
inline bool writeOneTypePackage(const uint8_t* data, size_t size, const char* shapeFile,
                                const char* package) {
  TwoParts parts;
  if (!splitInput(data, size, parts))
    return false;
  putFile(shapeFile, parts.second, parts.secondSize);
  writeTypePackage(folder() + package + ".pak", parts.first, parts.firstSize);
  registerTypes();
  objectPath = folder();
  spriteFolder = folder();
  return true;
}

// Sets up the draw list the targets draw into, once per process (call it from a static's
// initializer). False when it could not be made, so the target runs without drawing.
inline bool startDrawList(uint32_t poolBytes, uint32_t maxElements, uint32_t maxGroups) {
  if (ElementPool::init(poolBytes) != 0)
    return false;
  ElementList = new ElementBuffer;
  return ElementList != nullptr && ElementList->init(maxElements, 0, maxGroups) == 0;
}

// A multiplayer roster drawn from the input: the first `count` units, a slot left empty where
// its bit of `empty` is set. The world's multiplayer hooks answer from it, as the server or as
// a client.
inline std::vector<Mover*>& roster() {
  static std::vector<Mover*> units;
  return units;
}

inline bool& rosterServer() {
  static bool server = false;
  return server;
}

template <typename Unit> void useRoster(Unit* units, int32_t count, uint32_t empty, bool server) {
  roster().clear();
  for (int32_t i = 0; i < count; ++i)
    roster().push_back((empty >> i & 1u) != 0 ? nullptr : &units[i]);
  rosterServer() = server;
  worldHooks.multiplayer = [] { return 1; };
  worldHooks.isServer = [] { return rosterServer() ? 1 : 0; };
  worldHooks.moverRosterCount = [] { return static_cast<int32_t>(roster().size()); };
  worldHooks.moverRosterEntry = [](int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(roster().size())
               ? roster()[static_cast<size_t>(index)]
               : nullptr;
  };
}

} // namespace world_fuzz
