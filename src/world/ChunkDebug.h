#pragma once
// The shared text of the packed-record dumps: a dump is built here, written to its ".dbg" file
// in the state folder, and left as the game message of the next crash report, so that the
// fatal error that usually follows shows what differed.

#include <cstdint>

inline constexpr int32_t chunkDebugMsgSize = 8192;
extern char ChunkDebugMsg[chunkDebugMsgSize];

// Empties the text.
void clearChunkDebug();
// Appends printf-style text, cut at the buffer's end.
void appendChunkDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the text to the named file in the state folder (replacing an older one) and hands it
// to the crash report. False when the file could not be written.
bool writeChunkDebug(const char* fileName);
// The folder the dumps go to; empty: the current folder. Tests point it elsewhere.
void setChunkDebugFolder(const char* folder);
