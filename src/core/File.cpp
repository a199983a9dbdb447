/*
 * Offers one read and write interface over a system file, a range of a parent File, or a block of
 * memory. Opening by name tries the disk and then the archives, whose members are loaded whole;
 * opening on a parent takes the range that starts at the parent's position. Reads end in
 * readBytesAt, which picks the source, and the typed and line readers advance `position` over it.
 * Writes end in writeBytesAt and need a system handle of the file's own. close() commits an atomic
 * file, closes the children and then releases what the file owns. Failures that a return value
 * cannot express go to lastError.
 */
#include "core/File.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "core/FastFile.h"
#include "core/Heaps.h"

uint32_t File::lastError = 0;

namespace {

FileWriteHook writeHook = nullptr;
// Counts over all files together. The hook sees the number after it is raised, so the first write
// reports 1.
int64_t writesDone = 0;

// Slots for the children of a file held in memory, which is opened without a count: enough
// for a packet file read from an archive or a packet to open its own packets as children.
constexpr int32_t inMemoryChildSlots = 50;

// The caller owns the copy and releases it with systemFree. `name` must not be null.
char* copyName(const char* name) {
  size_t size = std::strlen(name) + 1;
  auto* copy = static_cast<char*>(systemMalloc(size));
  if (copy != nullptr) {
    std::memcpy(copy, name, size);
  }
  return copy;
}

bool systemHeapInUse() { return systemHeap != nullptr && systemHeap->isInitialised(); }

// A negative result of the positioned reads is either minus a system error number or one of
// the 0xBADF.... codes, which are negative as int32_t far below any error number.
uint32_t errorOf(int32_t negative) {
  // For example, -5 becomes 5, while 0xBADF0008, which is -1159790584 as int32_t, keeps its bits.
  return negative > -65536 ? static_cast<uint32_t>(-negative) : static_cast<uint32_t>(negative);
}

} // namespace

void setFileWriteHook(FileWriteHook hook) { writeHook = hook; }

// Throws instead of returning null, because a new expression would go on to construct the object
// at whatever an ordinary operator new returns.
void* File::operator new(size_t size) {
  void* block = systemMalloc(size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void File::operator delete(void* block) { systemFree(block); }

File::~File() { close(); }

int32_t File::makeChildTable(int32_t children) {
  if (children <= 0) {
    // The system heap hands out no empty blocks, so an empty table is no memory there.
    return systemHeapInUse() ? fileNoChildTable : 0;
  }
  size_t bytes = static_cast<size_t>(children) * sizeof(File*);
  childList = static_cast<File**>(systemMalloc(bytes));
  if (childList == nullptr) {
    return fileNoChildTable;
  }
  // A null entry marks a free slot for addChild, so the table must start out zeroed.
  std::memset(childList, 0, bytes);
  maxChildren = children;
  return 0;
}

// Takes the first free slot, so slots given up by closed children are used again. False when the
// table is full or was never made.
bool File::addChild(File* child) {
  for (int32_t i = 0; childList != nullptr && i < maxChildren; ++i) {
    if (childList[i] == nullptr) {
      childList[i] = child;
      return true;
    }
  }
  return false;
}

void File::removeChild(File* child) {
  for (int32_t i = 0; childList != nullptr && i < maxChildren; ++i) {
    if (childList[i] == child) {
      childList[i] = nullptr;
    }
  }
}

int32_t File::open(const char* name, FileMode mode, int32_t children) {
  close();
  if (name == nullptr) {
    return fileNotFound;
  }
  fileName = copyName(name);
  if (fileName == nullptr) {
    return fileNoNameMemory;
  }
  fileMode = mode;

  int32_t error = 0;
  // Creating returns before any child table is made, so `children` has no effect in this mode, and
  // `length` starts at the 0 that close() left.
  if (mode == fileModeCreate) {
    handle = SystemFile::create(name, &error);
    if (handle == invalidSystemHandle) {
      close();
      lastError = static_cast<uint32_t>(error);
      return error;
    }
    return 0;
  }

  SystemAccess access = SystemAccess::none;
  if (mode == fileModeRead) {
    access = SystemAccess::read;
  } else if (mode == fileModeAppend || mode == fileModeWrite || mode == fileModeReadWrite) {
    access = SystemAccess::readWrite;
  }
  handle = SystemFile::open(name, access, &error);
  if (handle == invalidSystemHandle) {
    // Whatever the reason the disk open failed, the archives are tried, and their result replaces
    // the system's error.
    return openFromArchive(children);
  }
  int64_t size = SystemFile::size(handle);
  // Positions and lengths are int32_t, so a file above 2147483647 bytes is refused. A negative
  // size is minus an error number.
  if (size < 0 || size > INT32_MAX) {
    close();
    return size < 0 ? static_cast<int32_t>(-size) : EFBIG;
  }
  length = static_cast<int32_t>(size);
  int32_t result = makeChildTable(children);
  if (result != 0) {
    close();
  }
  return result;
}

int32_t File::openFromArchive(int32_t children) {
  FastFile* archive = FastFileFind(fileName);
  if (archive == nullptr) {
    close();
    return fileNotFound;
  }
  fastFile = archive;
  // FastFileFind has already opened the member but returns only the archive; opening it again
  // yields the index.
  fastFileHandle = archive->openFast(fileName);
  int32_t size = archive->sizeFast(fastFileHandle);
  // The member must be held whole: reading it through the archive would hand a compressed
  // member out still packed.
  auto* block = size >= 0 ? static_cast<uint8_t*>(systemMalloc(size > 0 ? size : 1)) : nullptr;
  int32_t got = block != nullptr ? archive->readFast(fastFileHandle, block, size) : -1;
  archive->closeFast(fastFileHandle);
  // From here on this is a plain memory file. With the link cleared, close() has no member to
  // release, and open() on a parent accepts this file as one.
  fastFile = nullptr;
  fastFileHandle = -1;
  if (got != size) {
    systemFree(block);
    close();
    return fileContentUnavailable;
  }
  // An empty member still has a one-byte block, because isOpen() recognises a file without handle
  // or parent by its non-null image.
  image = block;
  inMemory = 1;
  length = size;
  position = 0;
  // Unlike the disk, an archive member that is a packet file must still be able to open its
  // packets as children, so it gets a table as a disk file would.
  if (children > 0 && makeChildTable(children) != 0) {
    close();
    return fileNoChildTable;
  }
  return 0;
}

// The child covers `childSize` bytes from the parent's current position, and the parent's position
// is not moved. With the parent at 100, the child's offset 5 is the parent's offset 105. A count
// of -1 for `children` asks for the range to be loaded into memory; other values leave the reads
// going through the parent.
int32_t File::open(File* parentFile, int32_t childSize, int32_t children) {
  close();
  if (parentFile == nullptr || !parentFile->isOpen() || parentFile->fastFile != nullptr) {
    return fileBadParent;
  }
  if (parentFile->fileMode != fileModeRead) {
    return fileWrongAccess;
  }
  if (childSize < 0) {
    return fileSeekOutside;
  }
  if (!parentFile->addChild(this)) {
    return fileNoChildSlot;
  }
  parent = parentFile;
  // Name and handle are borrowed from the parent; close() must not release them for a child.
  fileName = parentFile->fileName;
  fileMode = parentFile->fileMode;
  handle = parentFile->handle;
  parentOffset = parentFile->position;
  childLength = childSize;
  length = childSize;
  position = 0;

  if (children != -1) {
    int32_t result = makeChildTable(children);
    if (result != 0) {
      close();
    }
    return result;
  }

  auto* block = static_cast<uint8_t*>(systemMalloc(childSize > 0 ? childSize : 1));
  if (block == nullptr) {
    // A packet container's packet may be stored packed: reading it through the parent would
    // hand it out still compressed.
    if (parentFile->getFileClass() == 2) {
      close();
      return fileContentUnavailable;
    }
    // Without memory the child still opens, and its reads go through the parent instead.
    return 0;
  }
  int32_t got = parentFile->unpackCurrentPacket(block, childSize);
  // -1 means there was nothing to unpack, so the bytes are copied as they stand.
  if (got == -1) {
    got = parentFile->readBytesAt(static_cast<uint32_t>(parentOffset), block, childSize);
  }
  // The parent's read stops at its own end, so a range reaching past it shows up here as a short
  // count.
  if (got != childSize) {
    systemFree(block);
    close();
    return fileContentUnavailable;
  }
  image = block;
  inMemory = 1;
  // The result is not needed: without a table the file can still be read, and opening a child on
  // it returns fileNoChildSlot.
  makeChildTable(inMemoryChildSlots);
  return 0;
}

int32_t File::create(const char* name) { return File::open(name, fileModeCreate, 50); }

// Data goes to a neighbouring file, "a.dat.partial" for "a.dat", and replaces the target only when
// close() commits it. A caller that wants to give the file up must call abandon(), since close(),
// the destructor and a reopening all commit.
int32_t File::createAtomic(const char* name) {
  close();
  if (name == nullptr) {
    return fileNotFound;
  }
  size_t nameLength = std::strlen(name);
  static constexpr char suffix[] = ".partial";
  auto* temp = static_cast<char*>(systemMalloc(nameLength + sizeof(suffix)));
  if (temp == nullptr) {
    return fileNoNameMemory;
  }
  std::memcpy(temp, name, nameLength);
  std::memcpy(temp + nameLength, suffix, sizeof(suffix));
  // Both names are allocated before the file is created, so running out of memory leaves nothing
  // on the disk.
  char* target = copyName(name);
  if (target == nullptr) {
    systemFree(temp);
    return fileNoNameMemory;
  }
  int32_t result = File::open(temp, fileModeCreate, 50);
  if (result != 0) {
    systemFree(temp);
    systemFree(target);
    return result;
  }
  // open() stored a copy of the temporary name. It is swapped for the target's, so fileName holds
  // the final name while atomicTemp holds the one on disk. Setting atomicTemp is what makes
  // close() commit.
  systemFree(fileName);
  fileName = target;
  atomicTemp = temp;
  return 0;
}

// The order matters: the contents must be on the disk before the rename, or a crash could leave
// the target's name on incomplete data. If the sync or the rename fails, the temporary is removed
// and the old target stays. If only the folder sync fails, an error is returned although the
// target is already replaced.
int32_t File::commitAtomic() {
  int32_t result = SystemFile::sync(handle);
  SystemFile::close(handle);
  handle = invalidSystemHandle;
  if (result == 0) {
    result = SystemFile::rename(atomicTemp, fileName);
  }
  if (result == 0) {
    // The rename is only durable once the folder's entries are on the disk.
    result = SystemFile::syncFolderOf(fileName);
  } else {
    SystemFile::remove(atomicTemp);
  }
  return result;
}

void File::close() {
  if (atomicTemp != nullptr) {
    // This comes first because the commit needs both the handle and fileName, which are released
    // below. As close() returns nothing, a failed commit shows only in lastError.
    if (handle != invalidSystemHandle && commitAtomic() != 0) {
      lastError = static_cast<uint32_t>(fileCommitFailed);
    }
    systemFree(atomicTemp);
    atomicTemp = nullptr;
  }
  if (childList != nullptr) {
    // Each child's close takes it out of this table.
    for (int32_t i = 0; i < maxChildren; ++i) {
      if (childList[i] != nullptr) {
        // Children are closed, not deleted; their objects belong to whoever made them. Each one
        // calls back into removeChild, so the table has to outlive this loop.
        childList[i]->close();
        childList[i] = nullptr;
      }
    }
    systemFree(childList);
    childList = nullptr;
  }
  maxChildren = 0;
  if (parent != nullptr) {
    parent->removeChild(this);
    parent = nullptr;
  } else {
    // Only a file without a parent owns its name and handle.
    systemFree(fileName);
    if (handle != invalidSystemHandle) {
      SystemFile::close(handle);
    }
  }
  if (fastFile != nullptr) {
    fastFile->closeFast(fastFileHandle);
  }
  systemFree(image);
  fileName = nullptr;
  fileMode = FileMode(0);
  handle = invalidSystemHandle;
  fastFile = nullptr;
  fastFileHandle = -1;
  length = 0;
  position = 0;
  parentOffset = 0;
  childLength = 0;
  inMemory = 0;
  image = nullptr;
}

// Gives up what was being written. The handle and atomicTemp are both cleared before the final
// close, so its commit step cannot run. For a child nothing is removed from the disk.
void File::abandon() {
  if (parent == nullptr && handle != invalidSystemHandle) {
    // The file being written goes: createAtomic's temporary (the target was never touched),
    // or the file create() made. A file opened over existing content is only closed.
    const char* doomed = atomicTemp != nullptr        ? atomicTemp
                         : fileMode == fileModeCreate ? fileName
                                                      : nullptr;
    SystemFile::close(handle);
    handle = invalidSystemHandle;
    if (doomed != nullptr) {
      SystemFile::remove(doomed);
    }
  }
  systemFree(atomicTemp);
  atomicTemp = nullptr;
  // File's own close: a derived close would complete what is being given up.
  File::close();
}

// A file loaded from an archive has no handle, and neither does a child opened on it, so any one
// of the three marks is enough.
bool File::isOpen() const {
  return handle != invalidSystemHandle || image != nullptr || parent != nullptr;
}

int32_t File::getLength() {
  if (parent != nullptr) {
    return childLength;
  }
  // The size of a file that may be written is asked for anew each time; if the query fails, the
  // last known length stands.
  if (inMemory == 0 && handle != invalidSystemHandle && fileMode != fileModeRead) {
    int64_t size = SystemFile::size(handle);
    if (size >= 0 && size <= INT32_MAX) {
      length = static_cast<int32_t>(size);
    }
  }
  return length;
}

// Uses >= because readLine can leave the position one past the end.
bool File::eof() { return position >= getLength(); }

// Returns 0 rather than the new position, and a refused seek leaves the position alone. The end
// itself can be reached but nothing beyond it: after readLine has stepped one past the end, even a
// seek of 0 from the current position is refused.
int32_t File::seek(int32_t offset, int32_t from) {
  if (!isOpen()) {
    lastError = static_cast<uint32_t>(fileNotOpen);
    return fileNotOpen;
  }
  int64_t size = getLength();
  int64_t target;
  switch (from) {
  case 0:
    target = offset;
    break;
  case 1:
    target = int64_t{position} + offset;
    break;
  case 2:
    if (offset > 0) {
      return fileSeekOutside;
    }
    target = size + offset;
    break;
  default:
    return fileSeekOutside;
  }
  if (target < 0 || target > size) {
    return fileSeekOutside;
  }
  position = static_cast<int32_t>(target);
  return 0;
}

// Reads without moving `position`. Returns the bytes read, 0 at the end, or a negative error that
// errorOf can translate. The image is tried first, because a child loaded into memory has a parent
// as well.
int32_t File::readBytesAt(uint32_t offset, void* buffer, int32_t count) {
  if (count <= 0 || buffer == nullptr) {
    return 0;
  }
  if (image != nullptr) {
    if (offset >= static_cast<uint32_t>(length)) {
      return 0;
    }
    uint32_t left = static_cast<uint32_t>(length) - offset;
    int32_t take = static_cast<uint32_t>(count) < left ? count : static_cast<int32_t>(left);
    std::memcpy(buffer, image + offset, static_cast<size_t>(take));
    return take;
  }
  if (parent != nullptr) {
    if (offset >= static_cast<uint32_t>(childLength)) {
      return 0;
    }
    // The cut keeps a child inside its own range: with a length of 20, asking for 10 bytes at 15
    // gives 5. Nested children repeat this at each level, adding their parentOffset on the way up.
    uint32_t left = static_cast<uint32_t>(childLength) - offset;
    int32_t take = static_cast<uint32_t>(count) < left ? count : static_cast<int32_t>(left);
    return parent->readBytesAt(static_cast<uint32_t>(parentOffset) + offset, buffer, take);
  }
  if (handle == invalidSystemHandle) {
    return fileNotOpen;
  }
  int64_t got = SystemFile::read(handle, buffer, static_cast<size_t>(count), offset);
  return static_cast<int32_t>(got);
}

int32_t File::writeBytesAt(uint32_t offset, const void* buffer, int32_t count) {
  if (!isOpen()) {
    return fileNotOpen;
  }
  if (parent != nullptr || image != nullptr || handle == invalidSystemHandle) {
    return fileWrongAccess;
  }
  if (count <= 0 || buffer == nullptr) {
    return 0;
  }
  int64_t put = SystemFile::write(handle, buffer, static_cast<size_t>(count), offset);
  // Writing only ever extends the length: with 100 bytes, 10 written at 95 make it 105, while 10
  // written at 50 leave it at 100.
  if (put > 0 && int64_t{offset} + put > length && int64_t{offset} + put <= INT32_MAX) {
    length = static_cast<int32_t>(offset + put);
  }
  // Counted and reported to the hook even when the write failed.
  ++writesDone;
  if (writeHook != nullptr) {
    writeHook(writesDone);
  }
  return static_cast<int32_t>(put);
}

int32_t File::unpackCurrentPacket(uint8_t*, int32_t) { return -1; }

// Errors come back as 0, the same as the end of the file; lastError tells them apart, but a
// successful read does not clear it.
int32_t File::read(void* buffer, int32_t count) {
  if (!isOpen()) {
    lastError = static_cast<uint32_t>(fileNotOpen);
    return 0;
  }
  if (position < 0) {
    return 0;
  }
  int32_t got = readBytesAt(static_cast<uint32_t>(position), buffer, count);
  if (got < 0) {
    lastError = errorOf(got);
    return 0;
  }
  position += got;
  return got;
}

// `size` may be at most 4. Bytes that could not be read count as zero: with only 34 12 left, a
// four-byte read gives 0x1234, moves the position by 2 and sets lastError. A closed file keeps the
// fileNotOpen that read() recorded.
uint32_t File::readTyped(int32_t size) {
  uint8_t bytes[4] = {};
  int32_t got = read(bytes, size);
  if (got < size && isOpen()) {
    lastError = static_cast<uint32_t>(fileReadPastEnd);
  }
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

uint8_t File::readByte() { return static_cast<uint8_t>(readTyped(1)); }

uint16_t File::readWord() { return static_cast<uint16_t>(readTyped(2)); }

int32_t File::readLong() { return static_cast<int32_t>(readTyped(4)); }

// Both line readers look at up to `maximum` bytes from the position; -1 when nothing can be read
// (the buffer then holds an empty line).
int32_t File::readLineCandidate(char* buffer, int32_t maximum) {
  if (buffer == nullptr || maximum < 0)
    return -1;
  buffer[0] = '\0';
  if (!isOpen()) {
    lastError = static_cast<uint32_t>(fileNotOpen);
    return -1;
  }
  int32_t got = position >= 0 ? readBytesAt(static_cast<uint32_t>(position), buffer, maximum) : 0;
  if (got < 0) {
    lastError = errorOf(got);
    return -1;
  }
  // The position is not moved here; each line reader does that once it knows where its line ends.
  return got;
}

// Returns the line's length plus one, so an empty line gives 1 and 0 means failure. The buffer
// needs `maximum` + 1 bytes for the terminator. From "ab\r\ncd" it yields "ab", returns 3 and
// moves to 4. At the end of the file it still returns 1, so eof() is the test for stopping a loop.
int32_t File::readLine(char* buffer, int32_t maximum) {
  const int32_t start = position;
  const int32_t got = readLineCandidate(buffer, maximum);
  if (got < 0)
    return 0;
  auto* end = static_cast<char*>(std::memchr(buffer, '\r', static_cast<size_t>(got)));
  if (end != nullptr) {
    int32_t line = static_cast<int32_t>(end - buffer);
    int32_t next = start + line + 1;
    bool lineFeed = false;
    if (line + 1 < got) {
      lineFeed = buffer[line + 1] == '\n';
    } else {
      // The carriage return was the last byte fetched, so one more byte is looked at. Without
      // this, "ab\r\n" read with a maximum of 3 would leave the line feed to start the next line.
      char peek = 0;
      lineFeed = readBytesAt(static_cast<uint32_t>(next), &peek, 1) == 1 && peek == '\n';
    }
    buffer[line] = '\0';
    position = next + (lineFeed ? 1 : 0);
    return line + 1;
  }
  buffer[got] = '\0';
  // A last line without its carriage return is passed as though it had one, so the position
  // ends one past the end; a line longer than `maximum` goes on at the next byte.
  bool atEnd = got < maximum || int64_t{start} + got >= getLength();
  // Reading "abcdef" with a maximum of 3 moves to 3 at first, and then to 7, because the second
  // part reaches the end.
  position = start + got + (atEnd ? 1 : 0);
  return got + 1;
}

// Splits at the line feed and keeps the line end in the buffer: "ab\r\n" gives all four characters
// and returns 5. It needs `maximum` + 1 bytes too, but at the end of the file it returns 1 without
// moving the position.
int32_t File::readLineEx(char* buffer, int32_t maximum) {
  const int32_t start = position;
  const int32_t got = readLineCandidate(buffer, maximum);
  if (got < 0)
    return 0;
  auto* end = static_cast<char*>(std::memchr(buffer, '\n', static_cast<size_t>(got)));
  int32_t taken = end != nullptr ? static_cast<int32_t>(end - buffer) + 1 : got;
  buffer[taken] = '\0';
  position = start + taken;
  return taken + 1;
}

// Returns the reason as well as recording it, because write() can only answer 0 while writeTyped
// passes the code on.
int32_t File::refuseWrite() {
  if (!isOpen()) {
    lastError = static_cast<uint32_t>(fileNotOpen);
    return fileNotOpen;
  }
  if (parent != nullptr || image != nullptr || handle == invalidSystemHandle) {
    lastError = static_cast<uint32_t>(fileWrongAccess);
    return fileWrongAccess;
  }
  return 0;
}

int32_t File::write(const void* buffer, int32_t count) {
  if (refuseWrite() != 0 || count <= 0 || buffer == nullptr || position < 0) {
    return 0;
  }
  int32_t put = writeBytesAt(static_cast<uint32_t>(position), buffer, count);
  if (put < 0) {
    lastError = errorOf(put);
    return 0;
  }
  // A partial write moves the position by what was really written.
  position += put;
  return put;
}

int32_t File::writeTyped(const void* bytes, int32_t size) {
  int32_t refused = refuseWrite();
  if (refused != 0) {
    return refused;
  }
  // After fileShortWrite part of the value may already be in the file, with the position moved
  // past it.
  return write(bytes, size) == size ? 0 : fileShortWrite;
}

int32_t File::writeByte(uint8_t value) { return writeTyped(&value, 1); }

int32_t File::writeWord(uint16_t value) {
  // Low byte first, as readWord expects: 0x1234 is written as 34 12.
  uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return writeTyped(bytes, 2);
}

int32_t File::writeShort(int16_t value) { return writeWord(static_cast<uint16_t>(value)); }

int32_t File::writeLong(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                      static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
  return writeTyped(bytes, 4);
}

int32_t File::writeFloat(float value) {
  uint32_t bits;
  static_assert(sizeof(bits) == sizeof(value));
  // Copies the bit pattern instead of converting the number; with IEEE floats 1.0 is 0x3F800000
  // and is written as 00 00 80 3F.
  std::memcpy(&bits, &value, sizeof(bits));
  return writeLong(static_cast<int32_t>(bits));
}

// The terminator is not written. -1 means the file cannot be written to; a write that fails later
// gives 0 and sets lastError.
int32_t File::writeString(const char* text) {
  if (refuseWrite() != 0) {
    return -1;
  }
  if (text == nullptr) {
    return 0;
  }
  return write(text, static_cast<int32_t>(std::strlen(text)));
}

// The count returned leaves out the two line-end bytes. A null text writes just the line end and
// returns 0.
int32_t File::writeLine(const char* text) {
  int32_t written = writeString(text);
  if (written < 0) {
    return -1;
  }
  write("\r\n", 2);
  return written;
}

bool File::fileExists(const char* name) { return name != nullptr && SystemFile::exists(name); }
