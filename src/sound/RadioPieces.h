#pragma once
// The sound pieces of a radio message: packets of the pilot's voice file or the noise file,
// copied into the radio heap.

#include <cstdint>

#include "sound/PilotRadio.h"

enum class RadioPieceRead {
  loaded,
  missing,  // no such packet, an empty one, or one that is no playable WAV image
  noMemory, // the radio heap is full
};

// Reads `packet` of `file` into `piece` (from `heap`).
RadioPieceRead readRadioPiece(PacketFile& file, int32_t packet, UserHeap& heap, RadioPiece& piece);
// Gives every piece and lead-in of the message back to its heap.
void freeRadioPieces(RadioData* message);
