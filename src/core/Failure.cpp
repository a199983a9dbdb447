#include "core/Failure.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

ErrorHandlerFunction ErrorHandler = Fatal;

namespace {

FailureSink currentSink = defaultFailureSink;
bool reportOpen = false;

} // namespace

FailureSink setFailureSink(FailureSink sink) {
  FailureSink previous = currentSink;
  currentSink = sink ? sink : defaultFailureSink;
  return previous;
}

FailureSink failureSink() { return currentSink; }

int defaultFailureSink(uint32_t, const char* line) {
  // A failure raised while the report is being made (for example during the shutdown
  // it starts) must not start a second report.
  if (reportOpen) {
    std::fputs("Fatal Error: Unable to continue execution!\n", stderr);
    std::_Exit(1);
  }
  reportOpen = true;
  if (std::FILE* first = std::fopen("default.1st", "wb")) {
    std::fprintf(first, "%s\r\n", line);
    std::fclose(first);
  }
  std::fprintf(stderr, "ASSERT: %s\n", line);
  std::exit(1);
}

void formatFailureLine(char (&line)[failureLineSize], uint32_t code, const char* text,
                       const char* extra) {
  std::memset(line, 0, sizeof line);
  if (!text)
    return;
  // A text too long for the line is cut rather than dropped, so the report still says
  // what failed.
  int written = std::snprintf(line, sizeof line, "%08X - %.*s", code, failureTextLimit, text);
  if (written < 0)
    return;
  if (extra && std::strlen(text) + std::strlen(extra) <= static_cast<size_t>(failureTextLimit)) {
    size_t used = std::strlen(line);
    if (used + std::strlen(extra) < sizeof line)
      std::memcpy(line + used, extra, std::strlen(extra) + 1);
  }
}

int Fatal(uint32_t code, const char* text, const char* extra) {
  char line[failureLineSize];
  formatFailureLine(line, code, text, extra);
  return currentSink(code, line);
}

int Assert(int32_t condition, uint32_t code, const char* text, const char* extra) {
  if (condition)
    return condition;
  return Fatal(code, text, extra);
}

int GeneralMsg(const char* text) { return Fatal(0xFFFFFFFFu, text, nullptr); }
