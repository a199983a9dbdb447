/*
 * Gathers a dump piece by piece in one fixed buffer and writes it out whole. The running length in
 * used is shared state, so a dump starts by clearing and ends by writing.
 */
#include "world/ChunkDebug.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/CrashHooks.h"

char ChunkDebugMsg[chunkDebugMsgSize] = {};

namespace {

size_t used = 0;
std::string folderOverride;
bool overridden = false;

} // namespace

void clearChunkDebug() {
  used = 0;
  ChunkDebugMsg[0] = '\0';
}

void appendChunkDebug(const char* format, ...) {
  if (used + 1 >= sizeof ChunkDebugMsg)
    return;
  va_list arguments;
  va_start(arguments, format);
  const int written =
      std::vsnprintf(ChunkDebugMsg + used, sizeof ChunkDebugMsg - used, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length it wanted, not what fitted: with 8000 used and 500 wanted, the
  // sum is cut to 8191, the terminator's place, and later appends return at once.
  if (written > 0)
    used = std::min(sizeof ChunkDebugMsg - 1, used + static_cast<size_t>(written));
}

void setChunkDebugFolder(const char* folder) {
  overridden = folder != nullptr;
  folderOverride = folder != nullptr ? folder : "";
}

bool writeChunkDebug(const char* fileName) {
  setExceptionGameMsg(ChunkDebugMsg);
  std::string path = overridden ? folderOverride : crashReportFolder();
  if (!path.empty() && path.back() != '/')
    path += '/';
  path += fileName;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  const size_t length = std::strlen(ChunkDebugMsg);
  const bool good = std::fwrite(ChunkDebugMsg, 1, length, file) == length;
  // fclose stands first so that the file is closed even after a short write.
  return std::fclose(file) == 0 && good;
}
