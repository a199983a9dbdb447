/*
 * Keeps a list of loaded object types and builds objects from them. A request goes from get to
 * find and, on a miss, to load, which reads the type's packet through readType and appends the
 * finished type. The use count on each type ties get to remove: one adds a use, the other gives it
 * back and may delete the type. The package and the two heaps are static, so init must succeed
 * before types can load, and destroy must run while the list still owns its types.
 */
#include "world/ObjectTypeManager.h"

#include <algorithm>
#include <string>

#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "render/AppearanceTypeList.h"
#include "world/BaseObject.h"
#include "world/ObjectType.h"

// Null means no package is open. load tests this pointer, so it refuses requests before init and
// after destroy.
PacketFile* ObjectTypeManager::objectFile = nullptr;
UserHeap* ObjectTypeManager::objectTypeCache = nullptr;
UserHeap* ObjectTypeManager::objectCache = nullptr;
ObjectTypeManager* objectTypeManager = nullptr;

ObjectTypeManager::~ObjectTypeManager() {
  // Types still listed here belong to heaps that destroy has dropped: only the nodes go.
  Link* link = first;
  while (link != nullptr) {
    Link* following = link->next;
    delete link;
    link = following;
  }
  first = last = nullptr;
}

// Stops at the first failure and returns its code. Whatever was created by then stays in the
// static fields, where destroy releases it.
int32_t ObjectTypeManager::init(const char* package, uint32_t typeHeapSize,
                                uint32_t objectHeapSize) {
  const std::string path = objectPath + package + ".pak";
  objectFile = new PacketFile;
  if (objectFile == nullptr)
    return static_cast<int32_t>(objectPackageNoMemory);
  int32_t result = objectFile->open(path.c_str(), fileModeRead, 50);
  if (result != 0)
    return result;
  objectTypeCache = new UserHeap;
  if (objectTypeCache == nullptr)
    return static_cast<int32_t>(objectTypeHeapNoMemory);
  if ((result = objectTypeCache->init(typeHeapSize, "ObjectTypeHeap")) != 0)
    return result;
  objectCache = new UserHeap;
  if (objectCache == nullptr)
    return static_cast<int32_t>(objectHeapNoMemory);
  return objectCache->init(objectHeapSize, "ObjectHeap");
}

void ObjectTypeManager::destroy() {
  // Every destructor runs before the heaps go, so a type holding memory elsewhere frees it.
  while (first != nullptr) {
    // The head moves on before anything is deleted, so the list never starts at a freed node.
    auto* node = static_cast<ObjectTypeNode*>(first);
    first = node->next;
    delete node->type;
    delete node;
  }
  last = nullptr;
  delete objectFile;
  objectFile = nullptr;
  delete objectTypeCache;
  objectTypeCache = nullptr;
  delete objectCache;
  objectCache = nullptr;
}

// Walks the list from the oldest entry. A type still being read is not found, because load lists
// it only at the end.
ObjectType* ObjectTypeManager::find(int32_t typeId) const {
  for (Link* link = first; link != nullptr; link = link->next) {
    ObjectType* type = static_cast<ObjectTypeNode*>(link)->type;
    if (type->typeId == typeId)
      return type;
  }
  return nullptr;
}

int32_t ObjectTypeManager::count() const {
  int32_t n = 0;
  for (Link* link = first; link != nullptr; link = link->next)
    ++n;
  return n;
}

// Does not look for duplicates; load has already checked with find that the id is not listed.
void ObjectTypeManager::add(ObjectType* type) { AddToTail(new ObjectTypeNode(type)); }

// Compares addresses, not ids. The node before the match goes to previous, null when the match is
// first; without a match previous is left as it was.
ObjectTypeNode* ObjectTypeManager::nodeOf(const ObjectType* type, ObjectTypeNode** previous) const {
  Link* before = nullptr;
  for (Link* link = first; link != nullptr; before = link, link = link->next) {
    if (static_cast<ObjectTypeNode*>(link)->type == type) {
      *previous = static_cast<ObjectTypeNode*>(before);
      return static_cast<ObjectTypeNode*>(link);
    }
  }
  return nullptr;
}

// A type that is not in the list is ignored, and its use count stays unchanged.
void ObjectTypeManager::remove(ObjectType* type) {
  ObjectTypeNode* previous = nullptr;
  if (ObjectTypeNode* node = nodeOf(type, &previous))
    remove(node);
}

void ObjectTypeManager::remove(ObjectTypeNode* node) {
  ObjectType* type = node->type;
  // With two uses, the first call leaves 1 and the type stays; the second leaves 0 and deletes it,
  // unless KeepMe is set. A kept type stays listed with no uses, so the next get needs no reading.
  --type->useCount;
  if (type->useCount <= 0 && type->KeepMe == 0) {
    delete type;
    Destroy(node);
  }
}

BaseObject* ObjectTypeManager::get(int32_t typeId) {
  ObjectType* type = find(typeId);
  if (type == nullptr)
    type = load(typeId, 0);
  if (type == nullptr)
    return nullptr;
  // The use is counted only for an object that was really made. If creation fails, the type stays
  // loaded with its count unchanged.
  BaseObject* object = type->createInstance();
  if (object != nullptr)
    ++type->useCount;
  return object;
}

namespace {

// Takes an id off the loading list however the load ends (a Fatal may unwind through it).
struct LoadingMark {
  std::vector<int32_t>& ids;
  LoadingMark(std::vector<int32_t>& list, int32_t id) : ids(list) { ids.push_back(id); }
  // Removing the last entry is enough, because a nested load ends, and takes its own id off,
  // before the outer one does.
  ~LoadingMark() { ids.pop_back(); }
};

// Deletes a type whose reading did not finish.
struct TypeGuard {
  ObjectType* type;
  ~TypeGuard() { delete type; }
};

} // namespace

// Reads the packet twice: first as text to learn the class number, then through the new type's own
// init. The caller must already have positioned the file on the packet.
ObjectType* ObjectTypeManager::readType(int32_t typeId, uint32_t size) {
  int32_t typeNum = 0;
  {
    VarEzaFile text;
    if (text.open(objectFile, static_cast<int32_t>(size)) != 0 ||
        text.seekBlock("ObjectClass") != 0 || text.readIdLong("ObjectTypeNum", typeNum) != 0) {
      Fatal(objectTypeUnreadable, nullptr);
      return nullptr;
    }
  }
  if (typeNum == -1) {
    Fatal(objectTypeNumMinusOne, nullptr);
    return nullptr;
  }
  // The class number picks the function that creates the matching type, so an unknown number ends
  // the load before anything is allocated.
  ObjectTypeFactory factory = objectTypeClass(typeNum);
  if (factory == nullptr) {
    Fatal(objectTypeNumUnknown, nullptr);
    return nullptr;
  }
  // The text pass has moved the file position, so the packet is sought again before the type reads
  // it.
  if (objectFile->seekPacket(typeId) != 0) {
    Fatal(objectTypeUnreadable, nullptr);
    return nullptr;
  }
  // From here each early return, or an unwinding Fatal, deletes the half-read type.
  TypeGuard guard{factory()};
  if (guard.type == nullptr)
    return nullptr;
  if (guard.type->init(objectFile, size) != 0) {
    Fatal(objectTypeUnreadable, nullptr);
    return nullptr;
  }
  ObjectType* type = guard.type;
  // Emptying the guard hands ownership to the caller; otherwise the guard would delete the type on
  // return.
  guard.type = nullptr;
  return type;
}

ObjectType* ObjectTypeManager::load(int32_t typeId, int32_t withDependents) {
  // The frame after a load does not count the loading time.
  dynamicFrameTiming = 0;
  // The loading list catches what find cannot: a type whose explosion is its own id is not listed
  // yet when the nested load asks for it.
  if (typeId <= 0 || objectFile == nullptr || find(typeId) != nullptr ||
      std::find(loading.begin(), loading.end(), typeId) != loading.end())
    return nullptr;
  if (objectFile->seekPacket(typeId) != 0)
    return nullptr;
  // An empty packet is a gap in the package's numbering: no type there.
  const int32_t size = objectFile->getPacketSize();
  if (size <= 0)
    return nullptr;
  LoadingMark mark(loading, typeId);
  ObjectType* type = readType(typeId, static_cast<uint32_t>(size));
  if (type == nullptr)
    return nullptr;
  if (withDependents != 0) {
    // KeepMe stops remove from deleting the type when its uses run out.
    type->KeepMe = 1;
    appearanceTypeList.getAppearance(static_cast<uint32_t>(type->Appearance), 0);
    // The explosion loads without its own dependents and is not marked as kept here. Its result is
    // ignored, so an id of 0 or a type already loaded does not fail this load.
    load(type->ExplosionObject, 0);
  }
  // The id must be set before the type is listed, because find compares it.
  type->typeId = typeId;
  add(type);
  return type;
}
