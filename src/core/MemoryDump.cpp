/*
 * Draws the address space as text by grouping a sorted list of mappings into regions and blocks.
 * writeMemoryMap walks the list once, emits a free region for a gap before a mapping, gathers
 * touching mappings with the same backing, classifies that run and hands it to writeRegion, which
 * prints a summary line and then one line per block. Blocks point into the caller's vector instead
 * of copying from it, so the vector must stay unchanged during the walk.
 */
#include "core/MemoryDump.h"

#include <cinttypes>
#include <cstdint>

#include "core/HeapManager.h"

namespace {

enum class Storage { Free, Image, Mapped, Private };

struct Block {
  uint64_t start;
  uint64_t end;
  const VmMapping* mapping; // null for a free gap
};

// Inode numbers are unique only within one file system, so the path must match too. For inode 0
// the path alone separates "[heap]" from unnamed memory beside it.
bool sameBacking(const VmMapping& a, const VmMapping& b) {
  return a.inode == b.inode && a.path == b.path;
}

bool sameProtection(const VmMapping& a, const VmMapping& b) {
  return a.readable == b.readable && a.writable == b.writable && a.executable == b.executable &&
         a.shared == b.shared;
}

const char* storageText(Storage storage) {
  switch (storage) {
  case Storage::Free:
    return "Free   ";
  case Storage::Image:
    return "Image  ";
  case Storage::Mapped:
    return "Mapped ";
  case Storage::Private:
    return "Private";
  }
  return "Unknown";
}

// Private writable pages of a file are copied on their first write.
const char* protectionText(const VmMapping& m) {
  const bool copy = m.writable && !m.shared && m.inode != 0;
  if (!m.readable && !m.writable && !m.executable)
    return "----";
  if (!m.executable) {
    if (m.readable && !m.writable)
      return "-R--";
    if (m.readable && m.writable)
      return copy ? "-RWC" : "-RW-";
    return "Unknown";
  }
  if (!m.readable && !m.writable)
    return "E---";
  if (m.readable && !m.writable)
    return "ER--";
  if (m.readable && m.writable)
    return copy ? "ERWC" : "ERW-";
  return "Unknown";
}

const char* regionLabel(Storage storage, const VmMapping& first) {
  if (storage == Storage::Image)
    return first.path.c_str();
  if (first.path == "[heap]")
    return "Default Process Heap";
  if (first.path == "[stack]")
    return "Thread Stack";
  return "";
}

void writeRegion(std::FILE* out, Storage storage, const std::vector<Block>& blocks) {
  // Needs at least one block. The blocks touch each other, so last end minus first start is the
  // exact region size.
  const uint64_t start = blocks.front().start;
  const uint64_t size = blocks.back().end - start;
  std::fprintf(out, "%08" PRIX64 "     %s  %10" PRIu64 "  ", start, storageText(storage), size);
  const char* label = "";
  // A free region's block has a null mapping, so its block count, protection and label are left
  // out.
  if (storage != Storage::Free) {
    const VmMapping& first = *blocks.front().mapping;
    std::fprintf(out, "%5u  %s", static_cast<unsigned>(blocks.size()), protectionText(first));
    label = regionLabel(storage, first);
  }
  std::fprintf(out, "     %s\n", label);
  for (const Block& block : blocks) {
    const char* text = storageText(storage);
    // Anonymous pages with no access are only reserved: a heap's range past what it committed.
    if (storage == Storage::Private && !block.mapping->readable && !block.mapping->writable &&
        !block.mapping->executable)
      text = "Reserve";
    std::fprintf(out, "   %08" PRIX64 "  %s  %10" PRIu64 "         ", block.start, text,
                 block.end - block.start);
    if (block.mapping)
      std::fprintf(out, "%s --", protectionText(*block.mapping));
    std::fputs("\n", out);
  }
}

} // namespace

void writeMemoryMap(std::FILE* out, const std::vector<VmMapping>& mappings) {
  uint64_t cursor = 0;
  size_t index = 0;
  while (index < mappings.size()) {
    const VmMapping& first = mappings[index];
    // The cursor is the end of the last region drawn; skipping anything that starts below it keeps
    // the gap size from wrapping around.
    if (first.start < cursor) { // overlapping or out of order: not a map we can draw
      ++index;
      continue;
    }
    if (first.start > cursor)
      writeRegion(out, Storage::Free, {Block{cursor, first.start, nullptr}});

    std::vector<Block> blocks{Block{first.start, first.end, &first}};
    bool executable = first.executable;
    size_t next = index + 1;
    while (next < mappings.size() && mappings[next].start == blocks.back().end &&
           sameBacking(mappings[next], first)) {
      const VmMapping& m = mappings[next];
      executable = executable || m.executable;
      // Equal neighbours extend the block. For example, read-only 0x1000-0x2000 and 0x2000-0x3000
      // followed by executable 0x3000-0x4000 give two blocks, split at 0x3000.
      if (sameProtection(m, *blocks.back().mapping))
        blocks.back().end = m.end;
      else
        blocks.push_back(Block{m.start, m.end, &m});
      ++next;
    }
    Storage storage = Storage::Private;
    // One executable mapping makes the whole file-backed run an image; without an inode it stays
    // private, even when executable.
    if (first.inode != 0)
      storage = executable ? Storage::Image : Storage::Mapped;
    writeRegion(out, storage, blocks);
    cursor = blocks.back().end;
    index = next;
  }
}

void HeapManager::MemoryDump(const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (!out)
    return;
  writeMemoryMap(out, vmMappings());
  std::fclose(out);
}
