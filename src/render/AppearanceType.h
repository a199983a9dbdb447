#pragma once
// The shared, read-only description of one kind of sprite, read from one packet of the sprite
// type package and kept by the appearance type list with a reference count. Type ids are
// kind << 24 | packet number; the kinds are below.
//
// Types live in the appearance heap (new gives null while it is missing or not laid out).
// Their tables and user lists come from the sprite manager's data heap.

#include <cstddef>
#include <cstdint>

#include "draw/Shape.h"

class Appearance;
class PacketFile;

// Kinds of the type id's high byte.
enum AppearanceKind : uint32_t {
  appearanceKindSpriteTree = 1, // walking machines
  appearanceKindAnimated = 2,   // animated sprites
  appearanceKindLine = 4,       // only the base data
  appearanceKindVehicle = 5,    // ground vehicles
  appearanceKindRotating = 6,   // rotating sprites
  appearanceKindBuilding = 7,   // buildings
  appearanceKindInfantry = 8,   // infantry
  appearanceKindPopUp = 9,      // pop-up objects
  appearanceKindLimit = 10
};

inline constexpr uint32_t appearanceKindOf(uint32_t typeId) { return typeId >> 24; }
inline constexpr uint32_t appearancePacketOf(uint32_t typeId) { return typeId & 0xFFFFFFu; }

class AppearanceType : public ShapeOwner {
public:
  static void* operator new(size_t bytes) noexcept;
  static void operator delete(void* block) noexcept;

  AppearanceType() = default;
  AppearanceType(const AppearanceType&) = delete;
  AppearanceType& operator=(const AppearanceType&) = delete;

  // Reads the kind's blocks from the type packet the file is positioned at. The base reads
  // nothing and returns 0.
  virtual int32_t init(PacketFile* file, int32_t packetSize, int32_t keep);
  // Frees the user list; the kinds also give their tables back. Safe to call twice.
  virtual void destroy();
  virtual ~AppearanceType();
  // Told by a shape the sprite manager throws out; the base keeps no shapes.
  void removeShape(Shape* shape) override { (void)shape; }
  // Appends a user node; no room in the data heap fails an Assert (" Too much sprite data ").
  virtual void addUsers(Appearance* user);
  // Unlinks and frees the first node of that user; nothing when there is none.
  virtual void removeUsers(Appearance* user);

  // Whether the type packet gave a screen box.
  bool hasBounds() const {
    return upperLeftX != 0 || upperLeftY != 0 || lowerRightX != 0 || lowerRightY != 0;
  }

  struct UserNode {
    UserNode* next;
    Appearance* user;
  };

  int32_t referenceCount = 0;
  uint32_t typeId = 0;
  AppearanceType* next = nullptr;
  int32_t keep = 0; // stays loaded at count 0
  UserNode* usersHead = nullptr;
  UserNode* usersTail = nullptr;
  // The screen box round the object's screen position, full-size pixels.
  int32_t upperLeftX = 0;
  int32_t upperLeftY = 0;
  int32_t lowerRightX = 0;
  int32_t lowerRightY = 0;
};

// A type with only the base data (lines).
class LineAppearanceType : public AppearanceType {};
