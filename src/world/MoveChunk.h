#pragma once
// A unit's movement record for the other players. It carries nothing until network movement
// is built; units hold one by value so that their layout does not change then.

class MoveChunk {
public:
  void init() {}
};
