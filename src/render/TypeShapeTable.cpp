/*
 * Keeps shapes and the tables caching them from pointing at each other once either goes: releasing
 * a table clears the owner of each shape in it, and forgetting a shape clears the entries that
 * hold it.
 */
#include "render/TypeShapeTable.h"

#include <cstring>

#include "draw/ShapeTable.h"
#include "render/AppearanceType.h"
#include "render/SpriteManager.h"

int32_t typeShapeCount(const AppearanceType* type) {
  if (spriteManager == nullptr)
    return 0;
  const int32_t count = spriteManager->getShapePackets(appearancePacketOf(type->typeId));
  return count < 0 ? 0 : count;
}

Shape** takeShapeTable(int32_t count) {
  if (spriteManager == nullptr || count < 0 || count > (1 << 24))
    return nullptr;
  // A count of 0 still takes one entry, so null tells of a failed take and not of a sprite without
  // packets.
  const uint32_t entries = count > 0 ? static_cast<uint32_t>(count) : 1u;
  auto* table = static_cast<Shape**>(spriteManager->mallocDataRAM(entries * sizeof(Shape*)));
  if (table != nullptr)
    std::memset(static_cast<void*>(table), 0, entries * sizeof(Shape*));
  return table;
}

void releaseShapeTable(Shape**& table, int32_t count) {
  if (table != nullptr)
    for (int32_t i = 0; i < count; ++i)
      if (table[i] != nullptr)
        table[i]->owner = nullptr;
  if (spriteManager != nullptr && table != nullptr)
    spriteManager->freeDataRAM(table);
  table = nullptr;
}

void forgetShape(Shape** table, int32_t count, const Shape* shape) {
  if (table != nullptr)
    for (int32_t i = 0; i < count; ++i)
      if (table[i] == shape)
        table[i] = nullptr;
}
