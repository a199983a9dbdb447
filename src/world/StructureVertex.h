#pragma once
// What every structure standing on a terrain vertex shares: where it stands (its vertex
// moved by an offset given as a screen-like dx, dy), what the home side sees of its vertex
// (how many of the four corners are visible now, and the haze table that gives), the sensor
// blip a side draws for a structure it only senses, and the object events that select it.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
struct ObjectEvent;

struct VertexPlace {
  vector_3d position;
  int32_t vertexRow = 0;    // of the whole map
  int32_t vertexColumn = 0; // of the whole map
  bool onMap = false;       // the vertex lies inside the game map
};

// The vertex of a block as a row and column of the whole map.
void vertexOfBlock(int32_t block, int32_t vertex, int32_t& row, int32_t& column);
// The structure's place: the vertex position moved by the offset (dx, dy), at the terrain
// height of the vertex.
VertexPlace placeOnVertex(int32_t block, int32_t vertex, float dx, float dy);

// Corners (row, column), (row + 1, column), (row + 1, column + 1), (row, column + 1) visible now
// to a side (-1 the second side's map, anything else the first side's); corners off the map
// count as unseen.
int32_t visibleCorners(int32_t side, int32_t row, int32_t column);
// The same for the home team's side.
int32_t homeVisibleCorners(int32_t row, int32_t column);
// Whether the home team's side sees any corner of a block's vertex now: 1 or 0.
int32_t vertexRevealed(int32_t block, int32_t vertex);
// The haze table a sprite draws through with n corners visible for the current camera (`eye`):
// none for 4, for a fog base of 0x7FFF or without a camera or palette; else the palette's
// table of base + n x step (a negative base never gives a level above 0).
const uint8_t* structureHazeTable(int32_t corners);

// Events of kind 0: 28 selects, 29 deselects, 30 and 31 set and clear the second flag.
// Always 0.
int32_t handleStructureEvent(GameObject* object, ObjectEvent* event);

// How a blip's shape advances on this call: not at all (a second view in the same frame), by
// its timer, or by one shape.
enum class BlipStep { hold, byTimer, byOne };
// The blip a side draws for a structure it knows only by sensor, at a screen position, from
// the tonnage's shape table; sound bite 20 plays when the shapes start over.
void drawStructureBlip(GameObject* object, float tonnage, const vector_2d& at, int32_t& blipFrame,
                       float& blipTimer, BlipStep step);
