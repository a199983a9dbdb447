/*
 * Formats printf-style arguments onto stderr, adding the newline callers leave out.
 */
#include "world/TurretLog.h"

#include <cstdarg>
#include <cstdio>

void turretLog(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
