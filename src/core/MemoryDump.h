#pragma once
// The memory dump's map of the address space: one line per region (a run of mappings of
// one file, or of anonymous memory, or a free gap) and one line per block (a run of pages
// with one protection) below it. HeapManager::MemoryDump writes it for the live process.

#include <cstdio>
#include <vector>

#include "platform/VirtualMemory.h"

// Writes the map of mappings (in address order) from address 0 to the end of the last one.
void writeMemoryMap(std::FILE* out, const std::vector<VmMapping>& mappings);
