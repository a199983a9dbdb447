#pragma once
// The staging buffer shared by the readers and writers of compressed data, so a block is
// (de)compressed without taking fresh memory each time. It is grown on demand, never shrunk
// until freed. Not thread safe: it belongs to the thread that loads and saves.

#include <cstdint>

inline constexpr uint32_t LZPacketBufferInitialSize = 512000;
// Largest size the buffer will grow to; a size read from a file beyond this is refused.
inline constexpr uint32_t LZPacketBufferMaximumSize = 256u * 1024u * 1024u;

// The buffer (null until the first reserve) and its capacity in bytes; the size is the
// initial size while there is no buffer.
extern uint8_t* LZPacketBuffer;
extern uint32_t LZPacketBufferSize;

// Grows the buffer to at least `size` bytes (and at least the initial size) and returns it;
// returns null, keeping the buffer as it was, when the size is over the cap or the memory
// cannot be had. The contents are not kept across a growth.
uint8_t* LZPacketBufferReserve(uint32_t size);

// Frees the buffer; the next reserve starts over.
void LZPacketBufferFree();
