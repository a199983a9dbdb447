/*
 * Asks the system for its total memory and the processor for its name. cpuBrand tries the CPUID
 * instruction first and reads /proc/cpuinfo only when that gives nothing; both pass through
 * trimmed, so a text of blanks counts as empty and triggers the fallback.
 */
#include "platform/SystemInfo.h"

#include <fstream>
#include <sys/sysinfo.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <cstring>
#endif

namespace {

std::string trimmed(std::string text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string brandFromProcessor() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned int highest = __get_cpuid_max(0x80000000u, nullptr);
  if (highest < 0x80000004u)
    return {};
  // Three leaves of 16 bytes fill 48; the last byte stays zero and ends the text.
  char brand[49] = {};
  for (unsigned int leaf = 0; leaf < 3; ++leaf) {
    unsigned int regs[4] = {};
    __get_cpuid(0x80000002u + leaf, &regs[0], &regs[1], &regs[2], &regs[3]);
    std::memcpy(brand + leaf * 16, regs, sizeof regs);
  }
  return trimmed(brand);
#else
  return {};
#endif
}

std::string brandFromProcInfo() {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("model name", 0) == 0) {
      size_t colon = line.find(':');
      if (colon != std::string::npos)
        return trimmed(line.substr(colon + 1));
    }
  }
  return {};
}

} // namespace

uint64_t totalMemoryBytes() {
  struct sysinfo info;
  if (::sysinfo(&info) != 0)
    return 0;
  // The totals are counted in units of mem_unit bytes, and are widened before adding so 32-bit
  // fields cannot wrap.
  uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
  return (static_cast<uint64_t>(info.totalram) + static_cast<uint64_t>(info.totalswap)) * unit;
}

std::string cpuBrand() {
  std::string brand = brandFromProcessor();
  return brand.empty() ? brandFromProcInfo() : brand;
}
