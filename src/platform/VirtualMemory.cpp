#include "platform/VirtualMemory.h"

#include <cerrno>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IRONVALE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define IRONVALE_LEAK_CHECKED 1
#endif
#ifdef IRONVALE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>

#include <mutex>
#include <utility>
#include <vector>

namespace {

// The game's heaps live in reserved ranges and hold pointers to ordinary allocations: the leak
// checker must look through their pages as it does through the C++ heap (it skips pages that
// are not readable). A range is forgotten only when released whole, as it was registered.
std::mutex rootsLock;
std::vector<std::pair<void*, size_t>>& roots() {
  static auto* ranges = new std::vector<std::pair<void*, size_t>>;
  return *ranges;
}

void addLeakRoot(void* address, size_t size) {
  std::lock_guard<std::mutex> hold(rootsLock);
  __lsan_register_root_region(address, size);
  roots().emplace_back(address, size);
}

void removeLeakRoot(void* address, size_t size) {
  std::lock_guard<std::mutex> hold(rootsLock);
  for (auto at = roots().begin(); at != roots().end(); ++at)
    if (at->first == address && at->second == size) {
      __lsan_unregister_root_region(address, size);
      roots().erase(at);
      return;
    }
}

} // namespace
#endif

uint32_t vmPageSize() {
  static const uint32_t pageSize = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
  return pageSize;
}

void* vmReserve(size_t size) {
  if (size == 0)
    return nullptr;
  void* address =
      mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (address == MAP_FAILED)
    return nullptr;
#ifdef IRONVALE_LEAK_CHECKED
  addLeakRoot(address, size);
#endif
  return address;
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
  if (!address)
    return;
#ifdef IRONVALE_LEAK_CHECKED
  removeLeakRoot(address, size);
#endif
  munmap(address, size);
}

namespace {

// Reads a hexadecimal (base 16) or decimal (base 10) number at the front of text.
bool takeNumber(std::string_view& text, int base, uint64_t& value) {
  // Enough digits for any 64-bit address or inode, few enough that the value cannot wrap.
  const size_t limit = base == 16 ? 16 : 19;
  value = 0;
  size_t used = 0;
  for (; used < text.size() && used < limit; ++used) {
    char c = text[used];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  if (used == 0)
    return false;
  text.remove_prefix(used);
  return true;
}

bool takeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c)
    return false;
  text.remove_prefix(1);
  return true;
}

void skipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
}

// Skips one field of non-blank characters; false when there is none.
bool skipField(std::string_view& text) {
  size_t used = 0;
  while (used < text.size() && text[used] != ' ' && text[used] != '\t')
    ++used;
  text.remove_prefix(used);
  return used > 0;
}

} // namespace

bool vmParseMapping(std::string_view line, VmMapping& out) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  std::string_view text = line;
  if (!takeNumber(text, 16, out.start) || !takeChar(text, '-') || !takeNumber(text, 16, out.end))
    return false;
  if (out.end <= out.start || !takeChar(text, ' ') || text.size() < 4)
    return false;
  std::string_view perms = text.substr(0, 4);
  const bool valid = (perms[0] == 'r' || perms[0] == '-') && (perms[1] == 'w' || perms[1] == '-') &&
                     (perms[2] == 'x' || perms[2] == '-') && (perms[3] == 'p' || perms[3] == 's');
  if (!valid)
    return false;
  out.readable = perms[0] == 'r';
  out.writable = perms[1] == 'w';
  out.executable = perms[2] == 'x';
  out.shared = perms[3] == 's';
  text.remove_prefix(4);
  skipBlanks(text);
  if (!skipField(text)) // offset
    return false;
  skipBlanks(text);
  if (!skipField(text)) // device
    return false;
  skipBlanks(text);
  if (!takeNumber(text, 10, out.inode))
    return false;
  skipBlanks(text);
  out.path.assign(text);
  return true;
}

std::vector<VmMapping> vmMappings() {
  std::vector<VmMapping> mappings;
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps)
    return mappings;
  std::string line;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, maps)) {
    line += chunk;
    if (line.back() != '\n' && !std::feof(maps))
      continue; // a long path: keep reading the same line
    VmMapping mapping;
    if (vmParseMapping(line, mapping))
      mappings.push_back(std::move(mapping));
    line.clear();
  }
  std::fclose(maps);
  return mappings;
}
