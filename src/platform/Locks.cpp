#include "platform/Locks.h"

// Deliberately leaked: destroying a mutex another thread may still hold is undefined.
std::recursive_mutex& MouseCritSec() {
  static std::recursive_mutex* const lock = new std::recursive_mutex;
  return *lock;
}

std::recursive_mutex& SoundCritSec() {
  static std::recursive_mutex* const lock = new std::recursive_mutex;
  return *lock;
}
