/*
 * Writes token code into one shared buffer and reads it back. The crunch functions append at
 * codeBufferPtr, createCodeSegment copies the result to QelCodeHeap and rewinds the buffer, and
 * the getCode functions walk a segment through codeSegmentPtr. Tokens take one byte and their
 * operands mostly four. IncludeDebugInfo must be the same for writing and reading, because a
 * statement marker does not record whether a file and line follow it.
 */
#include "qel/QelCode.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelError.h"
#include "qel/QelScanner.h"

UserHeap* QelCodeHeap = nullptr;

uint8_t* codeBuffer = nullptr;
uint8_t* codeBufferPtr = nullptr;
uint32_t MaxCodeBufferSize = 0;
// At 0 the crunch functions write nothing and report no overflow.
int32_t Crunch = 1;
int32_t IncludeDebugInfo = 0;

// The next byte to read: after getCodeToken it stands on the token's operand, if it has one.
const uint8_t* codeSegmentPtr = nullptr;
TokenCodeType codeToken = tkBadToken;
const uint8_t* statementStartPtr = nullptr;
const uint8_t* codeSegmentLimit = nullptr;

namespace {

uint32_t bytesWritten() { return static_cast<uint32_t>(codeBufferPtr - codeBuffer); }

// True when a write may go ahead. A write starting in the reserve at the end of the buffer is
// an overflow; should that report return, nothing is written.
bool roomToWrite() {
  if (!Crunch || !codeBuffer || !codeBufferPtr)
    return false;
  // Only the start of a write is tested; the reserve takes the rest of the element. The first test
  // keeps the subtraction from wrapping when the buffer is smaller than the reserve.
  if (MaxCodeBufferSize < codeBufferReserve ||
      bytesWritten() >= MaxCodeBufferSize - codeBufferReserve) {
    syntaxError(seCodeSegmentOverflow);
    return false;
  }
  return true;
}

void putLong(int32_t value) {
  writeCodeLong(codeBufferPtr, value);
  codeBufferPtr += 4;
}

} // namespace

void crunchToken() {
  if (roomToWrite())
    *codeBufferPtr++ = curToken;
}

void crunchSymTableNodePtr(const _SymTableNode* node) {
  // A missing node still takes four bytes, so the reader's steps stay the same.
  if (roomToWrite())
    putLong(static_cast<int32_t>(node ? node->ref : noNodeRef));
}

void crunchStatementMarker() {
  if (!roomToWrite() || codeBufferPtr == codeBuffer)
    return;
  // The token crunched last belongs after the marker: it is lifted off, the marker written, and
  // the token put back. This needs a one-byte token at the end of the buffer, not an operand.
  uint8_t token = *--codeBufferPtr;
  *codeBufferPtr++ = tkStatementMarker;
  if (IncludeDebugInfo) {
    *codeBufferPtr++ = static_cast<uint8_t>(FileNumber);
    putLong(lineNumber);
  }
  *codeBufferPtr++ = token;
}

void uncrunchStatementMarker() {
  if (!Crunch || !codeBuffer)
    return;
  // The extra byte is the token that crunchStatementMarker put back behind the marker; it is
  // removed too.
  uint32_t size = (IncludeDebugInfo ? debugStatementMarkerSize : statementMarkerSize) + 1;
  codeBufferPtr = bytesWritten() >= size ? codeBufferPtr - size : codeBuffer;
}

uint8_t* crunchAddressMarker(uint8_t* link) {
  if (!roomToWrite() || codeBufferPtr == codeBuffer)
    return nullptr;
  uint8_t token = *--codeBufferPtr;
  *codeBufferPtr++ = tkAddressMarker;
  // The caller keeps this field, passes it as link for the next marker of the same chain, and
  // later hands it to fixupAddressMarker.
  uint8_t* field = codeBufferPtr;
  // The chain of unfixed markers is kept as buffer offsets: an offset of 0 would be the
  // "code" token, so it stands for the end of the chain.
  putLong(link ? static_cast<int32_t>(link - codeBuffer) : 0);
  *codeBufferPtr++ = token;
  return field;
}

uint8_t* fixupAddressMarker(uint8_t* field) {
  if (!field || !codeBuffer)
    return nullptr;
  // The link to the previous marker shares the field with the final offset, so it must be read
  // before it is overwritten. Callers repeat with the returned field until it is null.
  int32_t link = readCodeLong(field);
  // With the field at 10 and the buffer end at 31, 21 is stored; getCodeAddress then gives 10 + 21
  // - 1 = 30, the token crunched last.
  writeCodeLong(field, static_cast<int32_t>(codeBufferPtr - field));
  return link > 0 && static_cast<uint32_t>(link) < MaxCodeBufferSize ? codeBuffer + link : nullptr;
}

void crunchInteger(int32_t value) {
  if (roomToWrite())
    putLong(value);
}

// The offset counts from the operand's own place and is negative for a jump back. The reader
// subtracts one: operand at 40 and address 13 store -27, which reads back as 12.
void crunchOffset(const uint8_t* address) {
  if (roomToWrite())
    putLong(static_cast<int32_t>(address - codeBufferPtr));
}

// Markers must be fixed before this call, since their fields point into the buffer. Fixed offsets
// are relative and hold in the copy at its new address.
uint8_t* createCodeSegment(uint32_t* size) {
  uint32_t length = codeBuffer && codeBufferPtr ? bytesWritten() : 0;
  // Empty code still asks for one byte, so null means failure only.
  uint8_t* segment =
      QelCodeHeap ? static_cast<uint8_t*>(QelCodeHeap->malloc(length ? length : 1)) : nullptr;
  if (!segment) {
    Fatal(0, " Qel: Unable to QelCodeHeap->malloc code segment ");
    length = 0;
  } else if (length) {
    std::memcpy(segment, codeBuffer, length);
  }
  // Rewound after a failed allocation as well, so the next segment starts clean.
  codeBufferPtr = codeBuffer;
  codeSegmentLimit = segment ? segment + length : nullptr;
  if (size)
    *size = length;
  return segment;
}

void getCodeToken() { codeToken = static_cast<TokenCodeType>(*codeSegmentPtr++); }

_SymTableNode* getCodeSymTableNodePtr() {
  QelNodeRef ref = static_cast<QelNodeRef>(readCodeLong(codeSegmentPtr));
  codeSegmentPtr += 4;
  return qelNodeAt(ref);
}

// Gives -1 and consumes nothing when the current token is no marker or carries no debug data.
// Otherwise it also sets FileNumber, then steps over one file byte and four line bytes.
int32_t getCodeStatementMarker() {
  if (codeToken != tkStatementMarker || !IncludeDebugInfo)
    return -1;
  FileNumber = *codeSegmentPtr;
  int32_t line = readCodeLong(codeSegmentPtr + 1);
  codeSegmentPtr += 5;
  return line;
}

const uint8_t* getCodeAddressMarker() {
  if (codeToken != tkAddressMarker)
    return nullptr;
  return getCodeAddress();
}

int32_t getCodeInteger() {
  int32_t value = readCodeLong(codeSegmentPtr);
  codeSegmentPtr += 4;
  return value;
}

// Steps over the field without jumping: the caller moves codeSegmentPtr to the result if the
// branch is taken.
const uint8_t* getCodeAddress() {
  const uint8_t* field = codeSegmentPtr;
  codeSegmentPtr += 4;
  return field + readCodeLong(field) - 1;
}

namespace {

class DumpWriter {
public:
  DumpWriter(const uint8_t* segment, uint32_t size, QelDumpSink sink, void* context)
      : segment_(segment), size_(size), sink_(sink), context_(context) {}

  // Comparing with the bytes left avoids at + count, which could wrap.
  bool has(uint32_t at, uint32_t count) const { return at <= size_ && count <= size_ - at; }

  // One line: the offset, `count` bytes in hex (wrapped at eight per line), the meaning.
  void line(uint32_t at, uint32_t count, const char* meaning) {
    char text[160];
    // Offset and hex columns take 31 characters for a six-digit offset, so used stays inside text
    // and only the meaning can be cut.
    int used = std::snprintf(text, sizeof text, "%06" PRIu32 " ", at);
    for (uint32_t i = 0; i < count && i < 8; ++i)
      used += std::snprintf(text + used, sizeof text - used, " %02X", segment_[at + i]);
    // Blank columns keep the meanings aligned under each other.
    for (uint32_t i = count < 8 ? count : 8; i < 8; ++i)
      used += std::snprintf(text + used, sizeof text - used, "   ");
    std::snprintf(text + used, sizeof text - used, "  %s", meaning);
    sink_(text, context_);
    for (uint32_t from = 8; from < count; from += 8) {
      used = std::snprintf(text, sizeof text, "%6s ", "");
      for (uint32_t i = from; i < count && i < from + 8; ++i)
        used += std::snprintf(text + used, sizeof text - used, " %02X", segment_[at + i]);
      sink_(text, context_);
    }
  }

  int32_t longAt(uint32_t at) const { return readCodeLong(segment_ + at); }

private:
  const uint8_t* segment_;
  uint32_t size_;
  QelDumpSink sink_;
  void* context_;
};

const char* nodeName(QelNodeRef ref) {
  const _SymTableNode* node = qelNodeAt(ref);
  return node && node->name ? node->name : "?";
}

} // namespace

void dumpCodeSegment(const uint8_t* segment, uint32_t size, bool debugInfo, QelDumpSink sink,
                     void* context) {
  if (!segment || !sink)
    return;
  DumpWriter out(segment, size, sink, context);
  char meaning[128];
  uint32_t at = 0;
  // Each branch checks that its element fits before reading it; a break leaves at on the cut
  // element for the last line of the dump.
  while (at < size) {
    uint8_t token = segment[at];
    if (token == tkStatementMarker) {
      uint32_t length = debugInfo ? debugStatementMarkerSize : statementMarkerSize;
      if (!out.has(at, length))
        break;
      if (debugInfo)
        std::snprintf(meaning, sizeof meaning, "statement (file %d, line %d)", segment[at + 1],
                      out.longAt(at + 2));
      else
        std::snprintf(meaning, sizeof meaning, "statement");
      out.line(at, length, meaning);
      at += length;
    } else if (token == tkAddressMarker) {
      if (!out.has(at, addressMarkerSize))
        break;
      // The same sum as getCodeAddress, in segment offsets: a marker at 9 has its field at 10, and
      // a stored 21 gives 30. Signed 64-bit arithmetic lets a bad offset show as it is.
      int64_t target = static_cast<int64_t>(at) + 1 + out.longAt(at + 1) - 1;
      std::snprintf(meaning, sizeof meaning, "jump -> %06" PRId64, target);
      out.line(at, addressMarkerSize, meaning);
      at += addressMarkerSize;
    } else if (token == tkIdentifier || token == tkNumber || token == tkString) {
      if (!out.has(at, 5))
        break;
      std::snprintf(meaning, sizeof meaning, "%s %.96s", tokenText(token),
                    nodeName(static_cast<QelNodeRef>(out.longAt(at + 1))));
      out.line(at, 5, meaning);
      at += 5;
    } else {
      out.line(at, 1, tokenText(token));
      ++at;
      if (token != tkEndswitch)
        continue;
      // The case table: a count, then a value and a branch offset per label.
      if (!out.has(at, 4))
        break;
      int32_t count = out.longAt(at);
      std::snprintf(meaning, sizeof meaning, "case table, %d labels", count);
      out.line(at, 4, meaning);
      at += 4;
      // The segment's end limits the loop as well as the count, so a wrong count cannot read past
      // it.
      for (int32_t i = 0; i < count && out.has(at, 8); ++i) {
        // The offset counts from its own field, four bytes after the value: an entry at 50 holding
        // -20 leads to 54 - 20 - 1 = 33.
        int64_t target = static_cast<int64_t>(at) + 4 + out.longAt(at + 4) - 1;
        std::snprintf(meaning, sizeof meaning, "case %d -> %06" PRId64, out.longAt(at), target);
        out.line(at, 8, meaning);
        at += 8;
      }
    }
  }
  if (at < size)
    out.line(at, size - at, "(truncated element)");
}
