#pragma once
// LZW codec for the compressed members of fast-file archives and packets of packet files. The
// bitstream: codes written least significant bit first, 9 to 12 bits wide, code 256 clears the
// table, 257 ends the stream and 258 is the first string entry. The width grows right after the
// code that assigned entry 512, 1024 and 2048; at 12 bits the table is cleared right after the code
// that would have assigned entry 4096. Both directions keep their state per call, so any
// number of encoders and decoders may run at once.

#include <cstddef>
#include <cstdint>

// Errors, returned as negative int32_t values.
// The compressor could not get its dictionary. Its dictionary now lives on its own stack,
// so this is never returned; the code stays reserved for that meaning.
inline constexpr int32_t LZErrorNoDictionary = static_cast<int32_t>(0xCBCB0001u);
// The compressor's destination is too small for the output.
inline constexpr int32_t LZErrorOutputRoom = static_cast<int32_t>(0xCBCB0002u);
// A code above the next free table entry.
inline constexpr int32_t LZErrorBadCode = static_cast<int32_t>(0xCBCB0003u);
// The stream does not start with a clear code.
inline constexpr int32_t LZErrorNoLeadingClear = static_cast<int32_t>(0xCBCB0004u);
// The 12-bit table filled and the next code was not a clear.
inline constexpr int32_t LZErrorTableFull = static_cast<int32_t>(0xCBCB0005u);
// The decoded data does not fit the destination capacity.
inline constexpr int32_t LZErrorOutputFull = static_cast<int32_t>(0xCBCB0006u);

inline constexpr uint32_t LZClearCode = 256;
inline constexpr uint32_t LZEndCode = 257;
inline constexpr uint32_t LZFirstFreeCode = 258;
inline constexpr uint32_t LZMinimumBits = 9;
inline constexpr uint32_t LZMaximumBits = 12;
inline constexpr uint32_t LZTableSize = 1u << LZMaximumBits;

// Destination room that always holds the compressed form of `length` bytes.
inline constexpr size_t LZCompressBound(size_t length) { return 2 * length + 8; }

// Compresses `length` bytes of `src` into `dest`. Returns the bytes written, or a negative
// LZError code (nothing useful is left in `dest` then).
int32_t LZCompress(uint8_t* dest, size_t destCapacity, const uint8_t* src, size_t length);

// Decompresses the stream of `length` bytes at `src` into `dest`. Returns the bytes written
// (>= 0), or a negative LZError code for a bad stream or an output that does not fit
// `destCapacity`. A stream that runs out before its end code returns what it decoded.
int32_t LZDecomp(uint8_t* dest, size_t destCapacity, const uint8_t* src, size_t length);
