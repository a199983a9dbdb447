#pragma once
// The one file abstraction of the program. An open File is one of:
//  - a disk file reached through a system handle;
//  - a member of a fast-file archive, read whole into memory when it is opened;
//  - a child: a byte range of an already open parent File (a packet of a packet file, a
//    settings file stored inside another file).
// Main thread only; nothing here locks.
//
// Children are read with positioned reads at (parent offset + child position) through the
// parent, so a child and its parent never disturb each other's position: a caller may move
// the parent while a child is open. Reads of a child stop at the child's length.
//
// For derived classes (VarEzaFile, PacketFile): the protected fields below are the state of
// the open file and may be read freely. A derived class may rely on:
//  - `position` is the read/write position relative to the start of this file;
//  - `length` is the current length (for a file opened for writing ask getLength());
//  - `image` is non-null exactly when the content is held in memory (`inMemory` set);
//  - `parent` is non-null exactly for a child, and `parentOffset` is where it starts;
//  - readBytesAt/writeBytesAt move no position and do not touch File::lastError on success.
// It should change them only through the member functions.

#include <cstddef>
#include <cstdint>

#include "platform/SystemFile.h"

class FastFile;

// 1 opens an existing file for reading; 2 creates (cuts) a file for reading and writing;
// 3, 4 and 5 open an existing file for reading and writing; anything else opens an existing
// file without access rights.
enum FileMode : int32_t {
  fileModeRead = 1,
  fileModeCreate = 2,
  fileModeAppend = 3,
  fileModeWrite = 4,
  fileModeReadWrite = 5,
};

// Results of File operations (returned as int32_t; the read/write ones also land in
// File::lastError). 2 means the file is neither on disk nor in an open archive.
inline constexpr int32_t fileNotFound = 2;
inline constexpr int32_t fileSeekOutside = static_cast<int32_t>(0xBADF0008u);
inline constexpr int32_t fileSeekFailed = static_cast<int32_t>(0xBADF0009u);
inline constexpr int32_t fileShortWrite = static_cast<int32_t>(0xBADF000Au);
inline constexpr int32_t fileNoNameMemory = static_cast<int32_t>(0xBADF000Du);
// Child open without a parent (or on a parent that reads through an archive).
inline constexpr int32_t fileBadParent = static_cast<int32_t>(0xBADF000Eu);
// The parent has no table of children or no free slot in it.
inline constexpr int32_t fileNoChildSlot = static_cast<int32_t>(0xBADF000Fu);
// Read or write on a file that is not open.
inline constexpr int32_t fileNotOpen = static_cast<int32_t>(0xBADF0010u);
// Child open on a parent not opened for reading; write to a child or to a file held in memory.
inline constexpr int32_t fileWrongAccess = static_cast<int32_t>(0xBADF0011u);
inline constexpr int32_t fileNoChildTable = static_cast<int32_t>(0xBADF0012u);
// A typed read (readByte/readWord/readLong) ran past the end: the missing bytes read as 0.
inline constexpr int32_t fileReadPastEnd = static_cast<int32_t>(0xBADF0013u);
// An archive member, or the content of a child held in memory, could not be had whole:
// no memory for it, or its stored form did not unpack to its real size.
inline constexpr int32_t fileContentUnavailable = static_cast<int32_t>(0xBADF0014u);
// Set in File::lastError when close() could not sync createAtomic's temporary file or put it
// in place (the target then keeps its previous content unless only the folder sync failed).
inline constexpr int32_t fileCommitFailed = static_cast<int32_t>(0xBADF0015u);

// Test hook: called after every write that reached a disk file, with the number of such
// writes since the program started, so a test can stop a forked writer after its N-th write.
// Null (the default) turns it off. One global; main thread only.
using FileWriteHook = void (*)(int64_t writes);
void setFileWriteHook(FileWriteHook hook);

class File {
public:
  // Objects come from systemHeap, or from the standard heap while it is not ready.
  static void* operator new(size_t size);
  static void operator delete(void* block);

  File() = default;
  // Virtual so that a derived file deleted through a File pointer still frees its own state.
  // Calls close().
  virtual ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens a child over `length` bytes of `parent` starting at the parent's position. With
  // children -1 the whole child is held in memory (a packet container parent hands its
  // current packet, unpacked); otherwise the child reads through the parent and gets a table
  // for that many children of its own.
  virtual int32_t open(File* parent, int32_t length, int32_t children);
  // Opens a disk file; a file not on disk is looked for in the fast-file archives.
  virtual int32_t open(const char* name, FileMode mode = fileModeRead, int32_t children = 50);
  // open(name, 2, 50).
  virtual int32_t create(const char* name);
  // Frees everything, closes all children, detaches from the parent. Harmless when closed.
  virtual void close();
  // 0 File, 1 VarEzaFile, 2 PacketFile.
  virtual int32_t getFileClass() { return 0; }

  // Like create(name), but the writes go to a temporary file in the same folder; close()
  // syncs it, renames it over `name` and syncs the folder, so the previous file survives
  // anything that stops the program before close() has finished. For user state (saves,
  // preferences).
  int32_t createAtomic(const char* name);
  // Gives up a file being written: createAtomic's temporary goes and the target keeps its
  // previous content; a file made by create() is removed. Writers call it on every failure
  // so that no partial file is left. Harmless when closed.
  virtual void abandon();

  bool isOpen() const;
  // The name as given to open (the target's name for createAtomic).
  const char* getFilename() const { return fileName; }
  int32_t getLength();
  int32_t fileSize() { return getLength(); }
  bool eof();
  FileMode getFileMode() const { return fileMode; }
  File* getParent() const { return parent; }
  bool isChild() const { return parent != nullptr; }
  bool isInMemory() const { return inMemory != 0; }

  // from 0 start, 1 current position, 2 end. 0 or fileSeekOutside (nothing changes then);
  // fileNotOpen on a closed file. Positions are logical: no system handle is moved.
  int32_t seek(int32_t offset, int32_t from = 0);
  int32_t getLogicalPosition() const { return position; }

  // Returns the bytes read (reads stop at the end of the file).
  int32_t read(void* buffer, int32_t count);
  // Little-endian; past the end the missing bytes are 0 and lastError is fileReadPastEnd.
  uint8_t readByte();
  uint16_t readWord();
  int32_t readLong();
  // A line ended by a carriage return (and one optional line feed); at most `maximum` bytes
  // examined; `buffer` needs maximum + 1 bytes. Returns the line's length + 1, 0 when
  // nothing could be read.
  int32_t readLine(char* buffer, int32_t maximum);
  // A line ended by a line feed, which stays in the buffer. Returns the bytes up to and
  // including the line feed + 1.
  int32_t readLineEx(char* buffer, int32_t maximum);

  // Disk files only. Returns the bytes written.
  int32_t write(const void* buffer, int32_t count);
  // 0 when all bytes were written, fileShortWrite when fewer were, and fileNotOpen or
  // fileWrongAccess when refused.
  int32_t writeByte(uint8_t value);
  int32_t writeWord(uint16_t value);
  int32_t writeShort(int16_t value);
  int32_t writeLong(int32_t value);
  int32_t writeFloat(float value);
  // Characters written, -1 when refused.
  int32_t writeString(const char* text);
  // writeString plus carriage return and line feed: the text's length, -1 when refused.
  int32_t writeLine(const char* text);

  // True when the path exists on disk (archive members do not count).
  static bool fileExists(const char* name);

  // The last failure of a read or write: a system error number or a 0xBADF00xx code.
  static uint32_t lastError;

protected:
  // Hook for packet containers: place the current packet, unpacked, into `buffer` (room for
  // `length` bytes) for a child opened with children -1. Returns the bytes placed, or -1 for
  // "not a packet container: read the child's bytes raw" (what File does).
  virtual int32_t unpackCurrentPacket(uint8_t* buffer, int32_t length);

  // Positioned access to this file's content; neither moves `position`. readBytesAt returns
  // the bytes read (stopping at the end), or minus a system error number / a negative code.
  // writeBytesAt works on disk files only and returns the bytes written or minus the error.
  int32_t readBytesAt(uint32_t offset, void* buffer, int32_t count);
  int32_t readLineCandidate(char* buffer, int32_t maximum);
  int32_t writeBytesAt(uint32_t offset, const void* buffer, int32_t count);

  char* fileName = nullptr; // own copy on the system heap; a child points at its parent's
  FileMode fileMode = FileMode(0);
  SystemHandle handle = invalidSystemHandle; // a child holds a copy of its parent's
  FastFile* fastFile = nullptr;              // the archive, only while a member is being loaded
  int32_t fastFileHandle = -1;               // the member's index in that archive
  int32_t length = 0;
  int32_t position = 0;
  File** childList = nullptr;
  int32_t maxChildren = 0;
  File* parent = nullptr;
  int32_t parentOffset = 0;   // where this child starts in its parent
  int32_t childLength = 0;    // the length given when the child was opened
  int32_t inMemory = 0;       // the content is in `image`
  uint8_t* image = nullptr;   // whole content, on the system heap
  char* atomicTemp = nullptr; // spelled name of createAtomic's temporary file

private:
  int32_t openFromArchive(int32_t children);
  int32_t makeChildTable(int32_t children);
  bool addChild(File* child);
  void removeChild(File* child);
  int32_t commitAtomic();
  int32_t refuseWrite();
  int32_t writeTyped(const void* bytes, int32_t size);
  uint32_t readTyped(int32_t size);
};
