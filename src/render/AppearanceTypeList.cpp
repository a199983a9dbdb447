/*
 * Loads sprite types on demand from one open package and shares them by reference count.
 * getAppearance searches the linked list first; on a miss loadType picks a factory by the id's
 * high byte, lets the new type read its packet, then reads the screen box from the same packet.
 * removeAppearance hands a reference back and may delete the type. init must have made the heap
 * and opened the package before a type can load, and destroy undoes both.
 */
#include "render/AppearanceTypeList.h"

#include <cstdio>
#include <new>
#include <string>

#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"

AppearanceTypeList appearanceTypeList;
UserHeap* AppearanceTypeList::appearanceHeap = nullptr;

namespace {

AppearanceType* newLineType() { return new LineAppearanceType; }

// Indexed by kind. The table holds only constants, so it is filled before any start-up code runs
// and cannot overwrite a factory registered there.
AppearanceTypeFactory kindFactories[appearanceKindLimit] = {
    nullptr, nullptr, nullptr, nullptr, newLineType, nullptr, nullptr, nullptr, nullptr, nullptr};

// Opens name in the sprite folder, else in the CD sprite folder; the second open's error.
int32_t openSpriteFile(PacketFile& file, const std::string& name, int32_t children) {
  if (file.open((spriteFolder + name).c_str(), fileModeRead, children) == 0)
    return 0;
  return file.open((cdSpriteFolder + name).c_str(), fileModeRead, children);
}

} // namespace

void registerAppearanceKind(uint32_t kind, AppearanceTypeFactory factory) {
  if (kind < appearanceKindLimit && kind != 0 && kind != 3)
    kindFactories[kind] = factory;
}

AppearanceTypeFactory appearanceKindFactory(uint32_t kind) {
  return kind < appearanceKindLimit ? kindFactories[kind] : nullptr;
}

int32_t AppearanceTypeList::init(const char* packageName, uint32_t heapSize) {
  // Drops the types, package and heap of an earlier init, so the list can be set up again.
  destroy();
  appearanceHeap = new (std::nothrow) UserHeap;
  if (appearanceHeap == nullptr)
    return appearanceNoHeap;
  if (int32_t result = appearanceHeap->init(heapSize, "AppearanceHeap"); result != 0)
    return result;
  package = new PacketFile;
  if (package == nullptr)
    return appearanceNoPackage;
  return openSpriteFile(*package, std::string(packageName != nullptr ? packageName : "") + ".pak",
                        50);
}

AppearanceType* AppearanceTypeList::getAppearance(uint32_t typeId, int32_t keep) {
  // Kind 0 is no kind. An id such as 0x07000003 passes: kind 7, packet 3.
  if (typeId <= 0xFFFFFFu)
    return nullptr;
  for (AppearanceType* type = head; type != nullptr; type = type->next)
    if (type->typeId == typeId) {
      // On a hit the keep argument is ignored; it counts only when the type is first loaded.
      ++type->referenceCount;
      return type;
    }
  AppearanceType* type = loadType(typeId, keep);
  if (type == nullptr)
    return nullptr;
  type->referenceCount = 1;
  (tail != nullptr ? tail->next : head) = type;
  tail = type;
  return type;
}

AppearanceType* AppearanceTypeList::loadType(uint32_t typeId, int32_t keep) {
  const uint32_t packet = appearancePacketOf(typeId);
  if (package == nullptr || !package->isOpen() ||
      package->seekPacket(static_cast<int32_t>(packet)) != 0)
    return nullptr;
  const int32_t packetSize = package->getPacketSize();
  AppearanceTypeFactory factory = appearanceKindFactory(appearanceKindOf(typeId));
  AppearanceType* type = factory != nullptr ? factory() : nullptr;
  if (type == nullptr)
    return nullptr;
  // Set before init, so the type's own loading code can already use its id.
  type->typeId = typeId;
  // A type that fails to load is given back whole, tables and memory.
  if (type->init(package, packetSize, keep) != 0 || readBounds(type, packet) != 0) {
    type->destroy();
    delete type;
    return nullptr;
  }
  return type;
}

int32_t AppearanceTypeList::readBounds(AppearanceType* type, uint32_t packet) {
  // The type's init has already read from this packet, so the package is positioned at its start
  // again.
  int32_t result = package->seekPacket(static_cast<int32_t>(packet));
  if (result != 0)
    return result;
  VarEzaFile text;
  result = text.open(package, package->getPacketSize());
  if (result != 0)
    return result;
  // The block is optional: without it the box stays all zero and hasBounds() is false.
  if (text.seekBlock("Bounds") != 0)
    return 0;
  int32_t box[4] = {};
  const char* keys[4] = {"UpperLeftX", "UpperLeftY", "LowerRightX", "LowerRightY"};
  for (int32_t i = 0; i < 4; ++i)
    if ((result = text.readIdLong(keys[i], box[i])) != 0)
      return result;
  // Stored only after all four keys were read, so a failed read leaves no half-filled box.
  type->upperLeftX = box[0];
  type->upperLeftY = box[1];
  type->lowerRightX = box[2];
  type->lowerRightY = box[3];
  return 0;
}

int32_t AppearanceTypeList::removeAppearance(AppearanceType* type) {
  AppearanceType* previous = nullptr;
  AppearanceType* found = head;
  while (found != nullptr && found != type) {
    previous = found;
    found = found->next;
  }
  // A kept type already at 0 has no reference left to hand back.
  if (found == nullptr || found->referenceCount <= 0)
    return appearanceNotListed;
  // With two users the first call goes from 2 to 1 and stops here; the second reaches 0 and goes
  // on to unlink, unless the type is kept.
  if (--found->referenceCount > 0 || found->keep != 0)
    return 0;
  (previous != nullptr ? previous->next : head) = found->next;
  if (tail == found)
    tail = previous;
  found->destroy();
  delete found;
  return 0;
}

void AppearanceTypeList::destroy() {
  if (package != nullptr) {
    package->close();
    delete package;
    package = nullptr;
  }
  // Types go before the heap, because their operator delete looks up appearanceHeap to free the
  // block.
  while (head != nullptr) {
    AppearanceType* type = head;
    head = type->next;
    type->destroy();
    delete type;
  }
  tail = nullptr;
  delete appearanceHeap;
  appearanceHeap = nullptr;
}
