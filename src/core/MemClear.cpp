#include "core/MemClear.h"

#include <cstring>

// The library's memset already picks the widest stores the processor offers at run time.
void memclear(void* block, size_t length) {
  if (block != nullptr && length != 0) {
    std::memset(block, 0, length);
  }
}
