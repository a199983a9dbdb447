#pragma once
// A structure that a map record puts on a terrain vertex (a turret, a gate, a terrain object):
// where the record puts it, and how it takes that place in its first update.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/StructureVertex.h"

class GameObject;

// The record's place: its screen offsets, replaced by the type's base offsets where the type
// names them (non-zero), and its vertex and block.
void takeRecordPosition(const vector_2d& offsets, const vector_2d& vertexAndBlock, int32_t baseX,
                        int32_t baseY, int32_t& offsetX, int32_t& offsetY, int32_t& vertex,
                        int32_t& block);
// The structure stands on its vertex, moved by its offsets: its position and its vertex's row
// and column of the whole map are set, and a vertex off the game map is reported (the
// structure stays where it landed).
void placeStructure(GameObject& structure, int32_t block, int32_t vertex, int32_t offsetX,
                    int32_t offsetY, int32_t& row, int32_t& column);
