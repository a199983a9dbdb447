#include "platform/VirtualMemory.h"

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

uint32_t vmPageSize() {
  static const uint32_t pageSize = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
  return pageSize;
}

void* vmReserve(size_t size) {
  if (size == 0)
    return nullptr;
  void* address = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return address == MAP_FAILED ? nullptr : address;
}

int vmCommit(void* address, size_t size) {
  return mprotect(address, size, PROT_READ | PROT_WRITE) == 0 ? 0 : errno;
}

int vmDecommit(void* address, size_t size) {
  if (madvise(address, size, MADV_DONTNEED) != 0)
    return errno;
  return mprotect(address, size, PROT_NONE) == 0 ? 0 : errno;
}

void vmRelease(void* address, size_t size) {
  if (address)
    munmap(address, size);
}
