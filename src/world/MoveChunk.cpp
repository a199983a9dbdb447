// A unit's movement record: building it from the unit's paths, packing and unpacking its word.

#include "world/MoveChunk.h"

#include <cstdlib>

const int32_t adjCellTable[9][8][4] = {};
const int32_t deltaDir[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
int32_t MoveChunkUnpackErr = 0;

void MoveChunk::init() {
  stepPos[0][0] = stepPos[0][1] = -1;
  numSteps = 0;
  run = 0;
  data = 0;
}

void MoveChunk::build(Mover*, MovePath*, MovePath*) {}
void MoveChunk::build(Mover*, const vector_3d&) {}
void MoveChunk::pack(Mover*) {}
void MoveChunk::unpack(Mover*) {}
int32_t MoveChunk::equalTo(Mover*, const MoveChunk&) { return 0; }
void* MoveChunk::operator new(size_t size) { return std::malloc(size); }
void MoveChunk::operator delete(void* pointer) { std::free(pointer); }
void DebugMoveChunk(Mover*, const MoveChunk*, const MoveChunk*) {}
