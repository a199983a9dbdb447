#pragma once
// Stops a save at a chosen write: the file layer reports each write it makes, so a test counts
// how many one save takes and then, in a child process, raises a signal at one of them to see
// what a program dying there leaves on disk.

#include <cstdint>

namespace testsupport {

// From now on every write is counted (the file layer's running count).
void countFileWrites();
// The count the last write reported.
int64_t fileWritesSoFar();
// From now on the n-th write after the last one counted raises `signal` in this process.
void signalAtFileWrite(int64_t n, int signal);
// Writes are no longer watched.
void stopWatchingFileWrites();

} // namespace testsupport
