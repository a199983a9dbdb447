#pragma once
// Address-space reservation for the named heaps and flag maps: reserve a range with no
// access, make parts of it usable, give them back, release the range. Also the map of
// the process's address space that the memory dump prints.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

uint32_t vmPageSize();

// Reserves size bytes of address space that cannot be touched yet; null on failure.
void* vmReserve(size_t size);

// Makes [address, address + size) readable and writable. Returns 0 or the system's error number.
int vmCommit(void* address, size_t size);

// Drops the pages' contents and makes them inaccessible again; the range stays reserved.
int vmDecommit(void* address, size_t size);

// Releases a range returned by vmReserve.
void vmRelease(void* address, size_t size);

// One mapping of the process's address space: [start, end) with one protection.
struct VmMapping {
  uint64_t start = 0;
  uint64_t end = 0;
  bool readable = false;
  bool writable = false;
  bool executable = false;
  bool shared = false; // private (copy-on-write) otherwise
  uint64_t inode = 0;  // 0 for memory not backed by a file
  std::string path;    // file path, a kernel name such as "[heap]", or empty
};

// Parses one line of the kernel's mapping list ("start-end perms offset dev inode path").
// False for a line that does not have that shape; out may then be partly filled.
bool vmParseMapping(std::string_view line, VmMapping& out);

// The current mappings in address order; empty when the list cannot be read.
std::vector<VmMapping> vmMappings();
