/*
 * Watches writes through the file layer's hook: one recorder keeps the latest count, another also
 * raises a signal when that count equals a stored target.
 */
#include "support/FileWriteStops.h"

#include <csignal>

#include "core/File.h"

namespace testsupport {

namespace {

int64_t lastWrite = 0;
int64_t signalAt = 0;
int signalToRaise = 0;

void record(int64_t writes) { lastWrite = writes; }

void signalWhenDue(int64_t writes) {
  lastWrite = writes;
  if (writes == signalAt)
    std::raise(signalToRaise);
}

} // namespace

void countFileWrites() { setFileWriteHook(record); }

int64_t fileWritesSoFar() { return lastWrite; }

void signalAtFileWrite(int64_t n, int signal) {
  // With 7 writes counted and n 3, write 10 raises.
  signalAt = lastWrite + n;
  signalToRaise = signal;
  setFileWriteHook(signalWhenDue);
}

void stopWatchingFileWrites() { setFileWriteHook(nullptr); }

} // namespace testsupport
