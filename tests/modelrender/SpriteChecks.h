#pragma once
// Checks shared by the sprite sample-data tests: reading a packet, and a shape table that
// Shape::init accepts, whose bounds words pass the scaled blitter's checks and whose rows
// decode inside their bytes in allowed colours.

#include <cstdint>
#include <vector>

#include "core/PacketFile.h"
#include "draw/ShapeTable.h"

// The current bytes of packet `index`; empty when it is empty or missing.
std::vector<uint8_t> readCurrent(PacketFile& file, int32_t index);
// Walks every row's packets; fails on bytes outside the shape or a forbidden colour.
void checkRows(const ShapeRef& shape, bool blended);
// Shape::init accepts the table, it holds `expectedCount` shapes, and every shape passes the
// scaled blitter's bounds checks and checkRows.
void checkTable(std::vector<uint8_t>& table, int32_t expectedCount, bool blended);
