#pragma once
// One strike call as the network carries it: a 32-bit word of the commander (bits 0-2), the
// strike type (3-5), the target's map cell column (6-15) and row (16-25), and the seconds to
// impact plus one (26-31; 0 stands for -1, the strike type's own time).

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;

struct ArtilleryChunk {
  // Takes the call apart: the ids, the target's absolute map cell and the seconds; the packed
  // word is cleared.
  void build(int32_t commanderId, int32_t type, const vector_3d& position, int32_t secondsLeft);
  // Packs the fields into `data` (each field cut to its width).
  void pack();
  // Unpacks `data` into the fields.
  void unpack();
  // Whether commander, strike type, row, column and seconds are all equal (the word is not
  // compared).
  bool equalTo(const ArtilleryChunk* other) const;

  int8_t commander = -1;
  int8_t strikeType = -1;
  int32_t cellRow = -1;
  int32_t cellColumn = -1;
  int8_t seconds = -1;
  uint32_t data = 0;
};

// A received word: unpacked, and a strike called at the cell's centre (x and y sent beside it
// when given, else the cell's centre) on the terrain. A word naming no commander, a strike type
// outside 0-7 or a cell off the game map is refused (logged): the strike made, or null.
GameObject* callArtilleryFromWord(uint32_t word);
GameObject* callArtilleryFromWord(uint32_t word, float x, float y);
