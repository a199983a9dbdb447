#pragma once
// The loaded appearance types of a mission, each read once from the sprite type package and
// shared by every object of its kind through a reference count. The list owns the
// appearance heap, from which every type and every appearance is allocated.

#include <cstdint>

#include "render/AppearanceType.h"

class PacketFile;
class UserHeap;

// init: the heap object cannot be allocated.
inline constexpr int32_t appearanceNoHeap = static_cast<int32_t>(0xADDA0001u);
// init: the package's packet file object cannot be allocated.
inline constexpr int32_t appearanceNoPackage = static_cast<int32_t>(0xADDA0002u);
// removeAppearance: the list is empty, the type is not in it, or it is a kept type whose
// count is already 0.
inline constexpr int32_t appearanceNotListed = static_cast<int32_t>(0xADDA0003u);

// Makes an empty type object of one kind (from the appearance heap; null without memory).
using AppearanceTypeFactory = AppearanceType* (*)();
// The kinds register their type classes at start-up (the walking machines' sprite tree is
// registered by the render layer itself); a kind with no class gives no types.
void registerAppearanceKind(uint32_t kind, AppearanceTypeFactory factory);
AppearanceTypeFactory appearanceKindFactory(uint32_t kind);

class AppearanceTypeList {
public:
  AppearanceTypeList() = default;
  ~AppearanceTypeList() { destroy(); }
  AppearanceTypeList(const AppearanceTypeList&) = delete;
  AppearanceTypeList& operator=(const AppearanceTypeList&) = delete;

  // Makes the appearance heap of heapSize bytes and opens packageName + ".pak" from the
  // sprite folder, else from the CD sprite folder. 0, appearanceNoHeap, appearanceNoPackage,
  // the heap's error or the open's error.
  int32_t init(const char* packageName, uint32_t heapSize);
  // The type of that id with its count raised, read from the package on first use; null for
  // an id of no kind, a packet that cannot be read or a type that fails to load. Every caller
  // passes keep 0; a kept type stays listed at count 0.
  AppearanceType* getAppearance(uint32_t typeId, int32_t keep);
  // Lowers the type's count; at 0 an unkept type is unlinked and deleted. 0 or
  // appearanceNotListed.
  int32_t removeAppearance(AppearanceType* type);
  // Closes the package, destroys every type and deletes the appearance heap.
  void destroy();

  AppearanceType* head = nullptr;
  AppearanceType* tail = nullptr;
  PacketFile* package = nullptr;

  static UserHeap* appearanceHeap;

private:
  AppearanceType* loadType(uint32_t typeId, int32_t keep);
  int32_t readBounds(AppearanceType* type, uint32_t packet);
};

extern AppearanceTypeList appearanceTypeList;
