#pragma once
// Address-space reservation for the named heaps and flag maps: reserve a range with no
// access, make parts of it usable, give them back, release the range.

#include <cstddef>
#include <cstdint>

uint32_t vmPageSize();

// Reserves size bytes of address space that cannot be touched yet; null on failure.
void* vmReserve(size_t size);

// Makes [address, address + size) readable and writable. Returns 0 or the system's error number.
int vmCommit(void* address, size_t size);

// Drops the pages' contents and makes them inaccessible again; the range stays reserved.
int vmDecommit(void* address, size_t size);

// Releases a range returned by vmReserve.
void vmRelease(void* address, size_t size);
