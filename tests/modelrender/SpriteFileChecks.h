#pragma once
// Checks shared by the tests of the sample sprite files: reading a packet, and walking a shape
// table's shapes byte by byte.

#include <cstdint>
#include <vector>

#include "core/PacketFile.h"

namespace testsupport {

// The bytes of one packet; empty when it is missing or empty.
std::vector<uint8_t> readCurrent(PacketFile& file, int32_t index);

enum class Blending { plain, blended, either };

// Shape::init accepts the table; it holds `expectedCount` shapes, each passing the scaled
// blitter's bounds checks, blended as asked, whose rows decode inside their bytes and no wider
// than their box, every colour but a blended shape's marker passing `colourOk`.
void checkTable(std::vector<uint8_t>& table, int32_t expectedCount, Blending blending,
                bool (*colourOk)(uint8_t colour, bool blended));

} // namespace testsupport
