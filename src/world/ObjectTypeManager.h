#pragma once
// The loaded object types of a mission, the object package they come from and the two heaps
// of the object system ("ObjectTypeHeap" for types, "ObjectHeap" for objects). Types load on
// first use, or ahead with their dependents; each counts the objects made from it and is
// freed when the last is gone unless it is to be kept.

#include <cstdint>
#include <vector>

#include "core/LinkedList.h"

class BaseObject;
class ObjectType;
class PacketFile;
class UserHeap;

// Error codes of the object system.
inline constexpr uint32_t objectTypeNumMinusOne = 0xBEEF0001u;
inline constexpr uint32_t objectTypeNumUnknown = 0xBEEF0003u;
inline constexpr uint32_t objectTypeUnreadable = 0xBEEF0006u;
inline constexpr uint32_t objectManagerNoMemory = 0xBEEF0007u;
inline constexpr uint32_t objectPackageNoMemory = 0xBEEF0008u;
inline constexpr uint32_t objectTypeHeapNoMemory = 0xBEEF0009u;
inline constexpr uint32_t objectHeapNoMemory = 0xBEEF000Au;

struct ObjectTypeNode : Link {
  explicit ObjectTypeNode(ObjectType* held) : type(held) {}
  ObjectType* type;
};

class ObjectTypeManager : public LinkedList {
public:
  ObjectTypeManager() = default;
  // Frees the list nodes (the types went with destroy).
  ~ObjectTypeManager() override;

  // Opens data\objects\<package>.pak (under objectPath) and lays out both heaps. 0, or the
  // file's or a heap's error code, or one of the codes above.
  int32_t init(const char* package, uint32_t typeHeapSize, uint32_t objectHeapSize);
  // Deletes every remaining type, closes the package and drops both heaps.
  void destroy();

  // A new object of the type, loading the type when needed; counts one use on success.
  BaseObject* get(int32_t typeId);
  // Loads a type and appends it; with dependents it is kept for good and its appearance and
  // explosion load too. Null when the id is 0 or less, loaded, being loaded (a cycle of
  // dependents), or has no packet (or an empty one), or when the type heap is full.
  ObjectType* load(int32_t typeId, int32_t withDependents);
  ObjectType* find(int32_t typeId) const;
  void add(ObjectType* type);
  // Gives back one use; a type without uses that is not kept is deleted and unlisted.
  void remove(ObjectType* type);
  void remove(ObjectTypeNode* node);
  int32_t count() const;

  static PacketFile* objectFile;
  static UserHeap* objectTypeCache;
  static UserHeap* objectCache;

private:
  ObjectTypeNode* nodeOf(const ObjectType* type, ObjectTypeNode** previous) const;
  ObjectType* readType(int32_t typeId, uint32_t size);

  // Ids whose load is under way.
  std::vector<int32_t> loading;
};

extern ObjectTypeManager* objectTypeManager;
