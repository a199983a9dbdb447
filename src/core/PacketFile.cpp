#include "core/PacketFile.h"

#include <cstring>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/Lzw.h"

namespace {

constexpr uint32_t offsetMask = 0x1FFFFFFFu;
constexpr int typeShift = 29;
// A table word with every bit set: what a file without its table in memory reads.
constexpr uint32_t noTableWord = 0xFFFFFFFFu;
constexpr int32_t checksumChunk = 64 * 1024;

uint32_t makeWord(int32_t type, uint32_t offset) {
  return (static_cast<uint32_t>(type) << typeShift) | (offset & offsetMask);
}

uint32_t loadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void storeLe32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}

// Memory from the system heap that goes back when the scope ends.
struct HeapBlock {
  explicit HeapBlock(size_t size)
      : data(size != 0 ? static_cast<uint8_t*>(systemMalloc(size)) : nullptr) {}
  ~HeapBlock() { systemFree(data); }
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;
  uint8_t* data;
};

} // namespace

uint32_t packetChecksum(const uint8_t* bytes, uint32_t length, uint32_t sum) {
  for (uint32_t i = 0; i < length; ++i)
    sum += bytes[i];
  return sum;
}

PacketFile::~PacketFile() { close(); }

bool PacketFile::readAt(int32_t offset, void* buffer, int32_t count) {
  return offset >= 0 && readBytesAt(static_cast<uint32_t>(offset), buffer, count) == count;
}

bool PacketFile::writeAt(int32_t offset, const void* buffer, int32_t count) {
  return offset >= 0 && writeBytesAt(static_cast<uint32_t>(offset), buffer, count) == count;
}

int32_t PacketFile::open(File* parent, int32_t length, int32_t children) {
  int32_t result = File::open(parent, length, children);
  return result == 0 ? readHeader() : result;
}

int32_t PacketFile::open(const char* name, FileMode mode, int32_t children) {
  int32_t result = File::open(name, mode, children);
  return result == 0 ? readHeader() : result;
}

int32_t PacketFile::create(const char* name) {
  int32_t result = File::create(name);
  return result == 0 ? readHeader() : result;
}

int32_t PacketFile::createAtomic(const char* name) {
  int32_t result = File::createAtomic(name);
  return result == 0 ? readHeader() : result;
}

void PacketFile::clearPackets() {
  systemFree(packetTable);
  packetTable = nullptr;
  numPackets = 0;
  currentPacket = -1;
  packetStoredSize = 0;
  packetOffset = 0;
  packetType = 0;
  packetUnpackedSize = 0;
  nextWritable = 0;
  renewChecksum = false;
}

bool PacketFile::computeChecksum(uint32_t* sum) {
  int32_t total = getLength();
  HeapBlock chunk(checksumChunk);
  if (chunk.data == nullptr)
    return false;
  *sum = 0;
  for (int32_t at = 4; at < total;) {
    int32_t count = total - at < checksumChunk ? total - at : checksumChunk;
    if (!readAt(at, chunk.data, count))
      return false;
    *sum = packetChecksum(chunk.data, static_cast<uint32_t>(count), *sum);
    at += count;
  }
  return true;
}

// Reads word 0, word 1 and, for a file that can be read, the packet table; everything read
// from the file is checked before it is used. A failed header leaves the object closed.
int32_t PacketFile::readHeader() {
  if (numPackets != 0)
    return 0;
  currentPacket = -1;
  int32_t total = getLength();
  if (total < 12)
    return 0;

  auto refuse = [this](int32_t code) {
    clearPackets();
    File::close();
    return code;
  };

  uint8_t head[8];
  if (!readAt(0, head, 8))
    return refuse(packetFileBadHeader);
  uint32_t word0 = loadLe32(head);
  uint32_t firstOffset = loadLe32(head + 4);
  if (word0 != packetFileMagic || checksumFlag) {
    uint32_t sum = 0;
    if (!computeChecksum(&sum) || sum != word0)
      return refuse(packetFileBadHeader);
    // The file carries a checksum: anything written to it later must renew it at close.
    renewChecksum = true;
  }
  if (firstOffset < 8 || firstOffset % 4 != 0 || firstOffset > static_cast<uint32_t>(total))
    return refuse(packetFileBadHeader);
  int32_t count = static_cast<int32_t>(firstOffset / 4 - 2);

  FileMode mode = getFileMode();
  bool readable = mode == fileModeRead || mode == fileModeAppend || mode == fileModeWrite ||
                  mode == fileModeReadWrite;
  if (readable && count != 0) {
    auto* table = static_cast<uint32_t*>(systemMalloc(static_cast<size_t>(count) * 4));
    if (table == nullptr)
      return refuse(packetFileNoTable);
    packetTable = table;
    auto* raw = reinterpret_cast<uint8_t*>(table);
    if (!readAt(8, raw, count * 4))
      return refuse(packetFileBadHeader);
    uint32_t previous = firstOffset;
    for (int32_t i = 0; i < count; ++i) {
      uint32_t word = loadLe32(raw + 4 * i);
      uint32_t offset = word & offsetMask;
      // Offsets rise through the data area; an empty packet shares the next one's offset.
      if (offset < previous || offset > static_cast<uint32_t>(total))
        return refuse(packetFileBadHeader);
      previous = offset;
      table[i] = word;
      if ((word >> typeShift) != packetEmpty)
        nextWritable = i + 1;
    }
  }
  numPackets = count;
  return 0;
}

uint32_t PacketFile::tableWord(int32_t index) const {
  return packetTable != nullptr ? packetTable[index] : noTableWord;
}

bool PacketFile::setTableWord(int32_t index, uint32_t word) {
  if (packetTable != nullptr) {
    packetTable[index] = word;
    return true;
  }
  uint8_t bytes[4];
  storeLe32(bytes, word);
  return writeAt(8 + 4 * index, bytes, 4);
}

int32_t PacketFile::readPacketOffset(int32_t index, int32_t* type) const {
  if (index < 0 || index >= numPackets)
    return -1;
  uint32_t word = tableWord(index);
  if (type != nullptr)
    *type = static_cast<int32_t>(word >> typeShift);
  return static_cast<int32_t>(word & offsetMask);
}

int32_t PacketFile::seekPacket(int32_t index) {
  if (index < 0 || index >= numPackets) {
    currentPacket = -1;
    return packetFileBadHeader;
  }
  int32_t type = 0;
  int32_t offset = readPacketOffset(index, &type);
  int32_t total = getLength();
  int32_t next = index + 1 < numPackets ? readPacketOffset(index + 1) : total;
  // Only a file whose table is not in memory (or is being rewritten) can get here unchecked.
  if (offset <= 0 || offset > total || next < offset || next > total) {
    currentPacket = -1;
    return packetFileBadHeader;
  }

  currentPacket = index;
  packetOffset = offset;
  packetType = type;
  packetStoredSize = next - offset;
  packetUnpackedSize = 0;
  seek(offset, 0);

  switch (type) {
  case packetRaw:
    packetUnpackedSize = packetStoredSize;
    return 0;
  case packetLzw: {
    uint8_t sizeWord[4];
    if (packetStoredSize < 4 || !readAt(offset, sizeWord, 4)) {
      currentPacket = -1;
      return packetFileBadHeader;
    }
    uint32_t unpacked = loadLe32(sizeWord);
    if (unpacked > packetSizeLimit ||
        static_cast<uint32_t>(packetStoredSize - 4) > packetSizeLimit) {
      currentPacket = -1;
      return packetFileBadHeader;
    }
    packetUnpackedSize = static_cast<int32_t>(unpacked);
    return 0;
  }
  case packetEmpty:
    return 0;
  case packetRawLegacy:
    // Refused here, yet readPacket(-1) still reads it as stored: its size is the room needed.
    packetUnpackedSize = packetStoredSize;
    return packetFileBadType;
  default:
    return packetFileBadType;
  }
}

int32_t PacketFile::readPacket(int32_t index, uint8_t* buffer) {
  if (index != -1 && index != currentPacket && seekPacket(index) != 0)
    return 0;
  if (currentPacket < 0 || buffer == nullptr)
    return 0;

  switch (packetType) {
  case packetRaw:
  case packetRawLegacy: {
    int32_t got = readBytesAt(static_cast<uint32_t>(packetOffset), buffer, packetStoredSize);
    if (got < 0)
      return 0;
    seek(packetOffset + got, 0);
    return got;
  }
  case packetLzw: {
    int32_t streamLength = packetStoredSize - 4;
    uint8_t* staging = LZPacketBufferReserve(static_cast<uint32_t>(streamLength));
    if (staging == nullptr)
      Fatal(0xFFFFFFFFu, " No RAM to Unpack Files ");
    if (staging == nullptr || !readAt(packetOffset + 4, staging, streamLength))
      return 0;
    seek(packetOffset + packetStoredSize, 0);
    int32_t unpacked = LZDecomp(buffer, static_cast<size_t>(packetUnpackedSize), staging,
                                static_cast<size_t>(streamLength));
    return unpacked == packetUnpackedSize ? unpacked : 0;
  }
  default:
    return 0;
  }
}

int32_t PacketFile::unpackCurrentPacket(uint8_t* buffer, int32_t length) {
  if (currentPacket < 0 || length < 0)
    return -1;
  if (length >= packetUnpackedSize)
    return readPacket(-1, buffer);
  // The child asked for less than the packet holds: unpack whole, hand over the first part.
  HeapBlock whole(static_cast<size_t>(packetUnpackedSize));
  if (whole.data == nullptr || readPacket(-1, whole.data) != packetUnpackedSize)
    return 0;
  std::memcpy(buffer, whole.data, static_cast<size_t>(length));
  return length;
}

int32_t PacketFile::reserve(int32_t count, bool withChecksum) {
  if (numPackets != 0 || !isOpen())
    return packetFileBadHeader;
  if (count < 0 || count > static_cast<int32_t>((offsetMask - 8) / 4))
    return packetFileBadHeader;

  uint32_t firstOffset = 8 + 4 * static_cast<uint32_t>(count);
  size_t bytes = firstOffset;
  HeapBlock header(bytes);
  if (header.data == nullptr)
    return packetFileNoTable;
  storeLe32(header.data, packetFileMagic);
  storeLe32(header.data + 4, firstOffset);
  uint32_t emptyWord = makeWord(packetEmpty, firstOffset);
  for (int32_t i = 0; i < count; ++i)
    storeLe32(header.data + 8 + 4 * i, emptyWord);
  if (!writeAt(0, header.data, static_cast<int32_t>(firstOffset)))
    return static_cast<int32_t>(File::lastError);
  seek(static_cast<int32_t>(firstOffset), 0);

  clearPackets();
  numPackets = count;
  checksumFlag = withChecksum ? 1 : 0;
  if (count != 0) {
    // Without memory for it the table is kept in the file alone; the writer works either way.
    packetTable = static_cast<uint32_t*>(systemMalloc(static_cast<size_t>(count) * 4));
    if (packetTable != nullptr)
      for (int32_t i = 0; i < count; ++i)
        packetTable[i] = emptyWord;
  }
  return 0;
}

int32_t PacketFile::writePacket(int32_t index, const uint8_t* data, int32_t size, int32_t type) {
  // A type must fit the table word's three bits; a lower index than one already written
  // would cut the later packets off the table.
  if (index < 0 || index >= numPackets || index < nextWritable || size < 0 ||
      (data == nullptr && size != 0) || type < 0 || type > packetEmpty ||
      getFileMode() == fileModeRead || isChild())
    return 0;
  int32_t offset = getLength();
  if (offset < 0)
    return 0;
  static const uint8_t nothing = 0;
  if (data == nullptr)
    data = &nothing; // size is 0

  bool compress = type == packetLzw || type == packetEmpty;
  if (static_cast<uint32_t>(size) > packetSizeLimit) {
    if (type == packetLzw)
      return 0;
    compress = false; // too large to be read back compressed: kept raw
  }

  int32_t storedType = type == packetEmpty ? packetRaw : type;
  const uint8_t* stored = data;
  int32_t storedSize = size;
  HeapBlock work(compress ? LZCompressBound(static_cast<size_t>(size)) : 0);
  if (compress) {
    HeapBlock check(static_cast<size_t>(size) + 1);
    if (work.data == nullptr || check.data == nullptr)
      return 0;
    int32_t packed = LZCompress(work.data, LZCompressBound(static_cast<size_t>(size)), data,
                                static_cast<size_t>(size));
    if (packed < 0)
      return 0;
    // The self-check unpacks into a scratch block: the caller's data stays untouched.
    int32_t unpacked =
        LZDecomp(check.data, static_cast<size_t>(size), work.data, static_cast<size_t>(packed));
    if (unpacked != size || std::memcmp(check.data, data, static_cast<size_t>(size)) != 0)
      Fatal(0xFFFFFFFFu, " Packet compression does not unpack to its data ");
    if (type == packetLzw || packed < size) {
      if (static_cast<uint32_t>(packed) > packetSizeLimit)
        return 0;
      storedType = packetLzw;
      stored = work.data;
      storedSize = packed;
    }
  }

  int64_t end = static_cast<int64_t>(offset) + storedSize + (storedType == packetLzw ? 4 : 0);
  if (end > static_cast<int64_t>(offsetMask))
    return 0; // beyond what a table word can address

  if (storedType == packetLzw) {
    uint8_t sizeWord[4];
    storeLe32(sizeWord, static_cast<uint32_t>(size));
    if (!writeAt(offset, sizeWord, 4) || !writeAt(offset + 4, stored, storedSize))
      return 0;
  } else if (storedSize != 0 && !writeAt(offset, stored, storedSize)) {
    return 0;
  }
  seek(static_cast<int32_t>(end), 0);

  if (!setTableWord(index, makeWord(storedType, static_cast<uint32_t>(offset))))
    return 0;
  uint32_t emptyWord = makeWord(packetEmpty, static_cast<uint32_t>(end));
  for (int32_t i = index + 1; i < numPackets; ++i)
    setTableWord(i, emptyWord);
  nextWritable = index + 1;

  currentPacket = index;
  packetOffset = offset;
  packetType = storedType;
  packetStoredSize = static_cast<int32_t>(end - offset);
  packetUnpackedSize = size;
  return storedSize;
}

// Points every empty packet at the next packet holding data (or the end of the file), writes
// the table back and renews the checksum.
void PacketFile::completeTable() {
  uint32_t running = static_cast<uint32_t>(getLength());
  for (int32_t i = numPackets - 1; i >= 0; --i) {
    uint32_t word = tableWord(i);
    if (packetTable == nullptr) {
      uint8_t bytes[4];
      if (!readAt(8 + 4 * i, bytes, 4))
        return;
      word = loadLe32(bytes);
    }
    if ((word >> typeShift) != packetEmpty)
      running = word & offsetMask;
    else
      setTableWord(i, makeWord(packetEmpty, running));
  }
  if (packetTable != nullptr && numPackets != 0) {
    HeapBlock bytes(static_cast<size_t>(numPackets) * 4);
    if (bytes.data == nullptr)
      return;
    for (int32_t i = 0; i < numPackets; ++i)
      storeLe32(bytes.data + 4 * i, packetTable[i]);
    writeAt(8, bytes.data, numPackets * 4);
  }
  uint32_t sum = 0;
  if ((checksumFlag || renewChecksum) && computeChecksum(&sum)) {
    uint8_t word0[4];
    storeLe32(word0, sum);
    writeAt(0, word0, 4);
  }
}

void PacketFile::abandon() {
  // The table and checksum are not completed: the file goes as it is.
  clearPackets();
  File::abandon();
}

void PacketFile::close() {
  // Only a file that has its header (reserved, or opened over an existing one) is completed.
  if (isOpen() && getFileMode() != fileModeRead && !isChild() && getLength() >= 8)
    completeTable();
  clearPackets();
  File::close();
}
