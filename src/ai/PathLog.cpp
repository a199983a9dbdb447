/*
 * Writes one formatted line to the error stream per call and counts the calls for pathLogCount.
 */
#include "ai/PathLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
int32_t lines = 0;
} // namespace

void pathLog(const char* format, ...) {
  ++lines;
  std::va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

int32_t pathLogCount() { return lines; }
