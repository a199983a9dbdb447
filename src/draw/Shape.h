#pragma once
// One cached shape table of the sprite manager. The block it was read into either starts with
// the table ("1.10") or carries a 6-byte prefix in front of it.

#include <cstddef>
#include <cstdint>

struct Shape;

// Whoever asked for a shape (an appearance type): told when the shape goes away so that none
// of its tables points to it any more.
class ShapeOwner {
public:
  virtual void removeShape(Shape* shape) = 0;

protected:
  ~ShapeOwner() = default;
};

// Gives a shape's memory block back (the sprite manager's freeShapeRAM sets it). While it is
// null, destroy frees nothing.
using ShapeRamRelease = void (*)(void* block);
extern ShapeRamRelease shapeRamRelease;

inline constexpr int32_t shapePrefixSize = 6;

inline constexpr int32_t shapeEmptyTable = -1;   // the count is 0
inline constexpr int32_t shapeTooShort = -2;     // the block cannot hold a table's first words
inline constexpr int32_t shapeFirstOutside = -3; // shape 0's offset is not below the size
inline constexpr int32_t shapeBadDirectory = -4; // shape 0 does not follow the directory

struct Shape {
  uint8_t* data = nullptr;  // the table
  uint8_t* block = nullptr; // the block's start when the table does not start it, else null
  int32_t lastTurn = 0;     // kept by the sprite manager
  Shape* next = nullptr;    // kept by the sprite manager
  ShapeOwner* owner = nullptr;
  int32_t length = 0; // bytes of the table (the block's size less any prefix)

  // Returns 0 for a valid table, else one of the codes above; after shapeTooShort,
  // shapeFirstOutside and shapeBadDirectory data is null (the block stays the caller's).
  int32_t init(uint8_t* memory, ShapeOwner* shapeOwner, int32_t size);
  // Tells the owner, gives the block back and clears data.
  void destroy();

  size_t tableLength() const { return data != nullptr ? static_cast<size_t>(length) : 0; }
};
