#pragma once
// The table of shape pointers an appearance type keeps, one entry per shape packet of its
// sprite: taken from the sprite manager's data heap, entries filled as shapes are read and
// cleared when the manager evicts them.

#include <cstdint>

class AppearanceType;
struct Shape;

// The number of shape packets of the type's sprite (0 without a sprite manager).
int32_t typeShapeCount(const AppearanceType* type);
// A cleared table of `count` shape pointers from the sprite manager's data heap (at least one
// entry), or null.
Shape** takeShapeTable(int32_t count);
// Disowns every cached shape of the table and gives it back.
void releaseShapeTable(Shape**& table, int32_t count);
// Clears the table entries holding the shape.
void forgetShape(Shape** table, int32_t count, const Shape* shape);
