#pragma once
// Qel code segments: the crunched token stream the parser writes while it is inside a code
// block and the interpreter re-reads. Each token is one byte; identifier, number and string
// tokens are followed by a 4-byte node reference; statement markers (67) and address markers
// (68) sit in front of tokens; switch tables follow their "endswitch". Multi-byte values are
// little-endian, and every jump is stored as a distance, so a segment can be copied anywhere.
//
// A node reference in the code is a 32-bit node index (QelNodeRef), never an address.

#include <cstdint>

#include "qel/QelSymbols.h"
#include "qel/QelToken.h"

class UserHeap;

extern UserHeap* QelCodeHeap; // the code buffer and every code segment

// Bytes kept free at the end of the code buffer: a write that starts inside them is "Code
// segment overflow", so no single element (at most 6 bytes) can run past the buffer.
inline constexpr uint32_t codeBufferReserve = 100;

inline constexpr uint32_t statementMarkerSize = 1;
inline constexpr uint32_t debugStatementMarkerSize = 6; // marker, file number, 32-bit line
inline constexpr uint32_t addressMarkerSize = 5;

// Writing state.
extern uint8_t* codeBuffer;
extern uint8_t* codeBufferPtr;
extern uint32_t MaxCodeBufferSize;
extern int32_t Crunch;           // writing happens only while this is 1
extern int32_t IncludeDebugInfo; // statement markers carry file and line

// Reading state.
extern const uint8_t* codeSegmentPtr;
extern TokenCodeType codeToken;
extern const uint8_t* statementStartPtr;
extern const uint8_t* codeSegmentLimit; // end of the segment last made

// Writing. Each does nothing while Crunch is 0 or no buffer exists, and each first checks the
// buffer limit (syntax error 18 "Code segment overflow", after which nothing is written).
void crunchToken();
void crunchSymTableNodePtr(const _SymTableNode* node);
void crunchStatementMarker();
void uncrunchStatementMarker();
// Inserts an address marker in front of the token last written. The field holds `link` (the
// field of an earlier marker in the same buffer, or null) until it is fixed; returns the field.
uint8_t* crunchAddressMarker(uint8_t* link);
// Points the marker at the token last written (the field's target becomes codeBufferPtr - 1)
// and returns the link the field held.
uint8_t* fixupAddressMarker(uint8_t* field);
void crunchInteger(int32_t value);
// A branch offset whose target is address - 1 (address is just past the target token).
void crunchOffset(const uint8_t* address);
// Copies the buffer into a new segment from QelCodeHeap (Fatal " Qel: Unable to
// QelCodeHeap->malloc code segment " when it is full), empties the buffer, sets
// codeSegmentLimit and returns the segment; *size receives its length when given.
uint8_t* createCodeSegment(uint32_t* size = nullptr);

// Reading, at codeSegmentPtr.
void getCodeToken();
_SymTableNode* getCodeSymTableNodePtr();
// With codeToken a statement marker and debug information on: FileNumber = the file byte and
// the line is returned; otherwise -1 and nothing is read.
int32_t getCodeStatementMarker();
// With codeToken an address marker: the target; otherwise null and nothing is read.
const uint8_t* getCodeAddressMarker();
int32_t getCodeInteger();
const uint8_t* getCodeAddress();

// Little-endian field access, shared by writer, reader and the dump.
inline int32_t readCodeLong(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 |
                              static_cast<uint32_t>(at[3]) << 24);
}
inline void writeCodeLong(uint8_t* at, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  at[0] = static_cast<uint8_t>(bits);
  at[1] = static_cast<uint8_t>(bits >> 8);
  at[2] = static_cast<uint8_t>(bits >> 16);
  at[3] = static_cast<uint8_t>(bits >> 24);
}

// A readable listing of a segment, one element per line: offset, bytes in hex and what they
// mean (token text, node name, marker line, jump target, case table). Stops safely at `size`
// whatever the bytes hold. `debugInfo` tells the marker size the segment was written with.
using QelDumpSink = void (*)(const char* line, void* context);
void dumpCodeSegment(const uint8_t* segment, uint32_t size, bool debugInfo, QelDumpSink sink,
                     void* context);
