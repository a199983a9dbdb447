/*
 * Collects facts about the running Linux system for a report, from system calls, /proc, /sys and
 * the libraries themselves. gatherMachineDetails drives the work and fills one struct, calling a
 * helper for each group of facts. A source that cannot be read does not stop the rest: its fields
 * keep their defaults or stay empty. Reading the memory list is split from parsing it, so
 * parseMemoryInfo works on any text in that format.
 */
#include "platform/MachineDetails.h"

#include "platform/SystemInfo.h"

#include <SDL.h>
#include <algorithm>
#include <dirent.h>
#include <elfutils/libdwfl.h>
#include <fstream>
#include <gif_lib.h>
#include <gnu/libc-version.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

namespace {

// Returns only the first line, which is enough for the one-value files under /sys. A file that
// cannot be opened gives an empty string, so callers cannot tell it from an empty file.
std::string readSmallFile(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

// The account database comes first and the USER variable is only a fallback, since the environment
// can be changed or missing. The name is copied into the result because getpwuid returns storage
// that later calls reuse.
std::string userName() {
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
    return entry->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

std::string processorText() {
  std::string brand = cpuBrand();
  long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf returns -1 on failure; the brand then stands without a count.
  if (cores > 0)
    brand += " (" + std::to_string(cores) + (cores == 1 ? " core)" : " cores)");
  return brand;
}

// The Part's skipped classes are system devices and USB: bridges, system peripherals and
// serial-bus controllers here.
bool skippedPciClass(unsigned long deviceClass) {
  // The class file holds 24 bits with the base class on top: 0x0C0330 >> 16 is 0x0C and is
  // skipped, while 0x030000 gives 0x03 and is listed.
  unsigned long base = deviceClass >> 16;
  return base == 0x06 || base == 0x08 || base == 0x0C;
}

std::vector<std::string> pciDevices() {
  std::vector<std::string> lines;
  const std::string root = "/sys/bus/pci/devices";
  DIR* folder = ::opendir(root.c_str());
  if (!folder)
    return lines;
  std::vector<std::string> slots;
  while (dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] != '.')
      slots.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  // readdir returns names in no set order; sorting keeps reports from the same machine comparable.
  std::sort(slots.begin(), slots.end());
  for (const std::string& slot : slots) {
    std::string base = root + "/" + slot + "/";
    std::string deviceClass = readSmallFile(base + "class");
    unsigned long classValue = std::strtoul(deviceClass.c_str(), nullptr, 16);
    // The empty test is needed because an unreadable class parses as 0, which is not a skipped
    // class.
    if (deviceClass.empty() || skippedPciClass(classValue))
      continue;
    std::string line = slot + " class " + deviceClass + " device " + readSmallFile(base + "device");
    char driver[256] = {};
    // driver is a symbolic link whose last path part names the driver. readlink adds no
    // terminator, so the string is built from the returned length; a device without a driver gives
    // -1 and the line leaves that part out.
    ssize_t length = ::readlink((base + "driver").c_str(), driver, sizeof driver - 1);
    if (length > 0) {
      std::string target(driver, static_cast<size_t>(length));
      line += " driver " + target.substr(target.rfind('/') + 1);
    }
    line +=
        " (Version " + readSmallFile(base + "revision") + ") by " + readSmallFile(base + "vendor");
    lines.push_back(line);
  }
  return lines;
}

std::vector<LibraryVersion> libraryVersions() {
  std::vector<LibraryVersion> libraries;
  SDL_version linked;
  // Asks the SDL library loaded at run time, whereas the giflib numbers below are fixed from its
  // header at compile time.
  SDL_GetVersion(&linked);
  libraries.push_back({"SDL2", std::to_string(linked.major) + "." + std::to_string(linked.minor) +
                                   "." + std::to_string(linked.patch)});
  libraries.push_back({"giflib", std::to_string(GIFLIB_MAJOR) + "." + std::to_string(GIFLIB_MINOR) +
                                     "." + std::to_string(GIFLIB_RELEASE)});
  libraries.push_back({"FFmpeg", ""});
  const char* elfutils = dwfl_version(nullptr);
  libraries.push_back({"elfutils", elfutils ? elfutils : ""});
  libraries.push_back({"glibc", gnu_get_libc_version()});
  return libraries;
}

} // namespace

// Returns false and leaves details untouched unless both MemTotal and MemAvailable are present and
// the total is not 0. Swap and commit figures are optional and count as 0 when absent.
bool parseMemoryInfo(const std::string& text, MachineDetails& details) {
  std::istringstream lines(text);
  std::string line;
  uint64_t total = 0, available = 0, swapTotal = 0, swapFree = 0, commitLimit = 0, committed = 0;
  int found = 0;
  while (std::getline(lines, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    std::string key = line.substr(0, colon);
    // strtoull skips the padding after the colon and stops at the " kB" suffix. The shift by 10
    // below turns kilobytes into bytes.
    uint64_t kilobytes = std::strtoull(line.c_str() + colon + 1, nullptr, 10);
    // Saturate instead of wrapping on a nonsense figure.
    uint64_t bytes = kilobytes > (UINT64_MAX >> 10) ? UINT64_MAX : kilobytes << 10;
    if (key == "MemTotal")
      total = bytes, found |= 1;
    else if (key == "MemAvailable")
      available = bytes, found |= 2;
    else if (key == "SwapTotal")
      swapTotal = bytes;
    else if (key == "SwapFree")
      swapFree = bytes;
    else if (key == "CommitLimit")
      commitLimit = bytes;
    else if (key == "Committed_AS")
      committed = bytes;
  }
  // Bit 1 marks the total and bit 2 the available figure, so 3 means both were seen. The zero test
  // protects the division for memoryLoad.
  if (found != 3 || total == 0)
    return false;
  // Capping at the total keeps the unsigned subtraction below from wrapping.
  available = std::min(available, total);
  details.memoryKnown = true;
  details.physicalMemory = total;
  details.availablePhysical = available;
  details.swapSize = swapTotal;
  details.swapAvailable = std::min(swapFree, swapTotal);
  details.virtualMemory = commitLimit;
  // Linux may commit more than its limit; the result is then 0 instead of a huge wrapped number.
  details.availableVirtual = commitLimit > committed ? commitLimit - committed : 0;
  // With 16000000 kB in total and 4000000 kB available this gives 75.
  details.memoryLoad = static_cast<uint32_t>((total - available) * 100 / total);
  return true;
}

MachineDetails gatherMachineDetails(const std::string& executable) {
  MachineDetails details;
  details.executable = executable;
  if (details.executable.empty()) {
    char path[4096] = {};
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0)
      details.executable.assign(path, static_cast<size_t>(length));
  }
  struct stat info;
  // If stat fails, the time stays 0, which the struct defines as unknown.
  if (!details.executable.empty() && ::stat(details.executable.c_str(), &info) == 0)
    details.executableTime = info.st_mtime;
  details.userName = userName();
  struct utsname names;
  if (::uname(&names) == 0) {
    details.machineName = names.nodename;
    details.operatingSystem = std::string(names.sysname) + " " + names.release;
    details.version = names.version;
  }
  details.processor = processorText();
  struct sysinfo system;
  if (::sysinfo(&system) == 0)
    details.uptimeSeconds = system.uptime;
  std::ifstream meminfo("/proc/meminfo");
  std::stringstream text;
  text << meminfo.rdbuf();
  // The result can be ignored because memoryKnown carries it: an unreadable file leaves the text
  // empty, parsing fails and the flag stays false.
  parseMemoryInfo(text.str(), details);
  details.pciDevices = pciDevices();
  details.libraries = libraryVersions();
  return details;
}

int64_t secondsNow() { return static_cast<int64_t>(::time(nullptr)); }

// On failure out is left as it was. localtime_r counts months from 0 and years from 1900, so
// tm_mon 0 and tm_year 124 become month 1 of 2024.
bool toLocalTime(int64_t seconds, LocalTime& out) {
  time_t value = static_cast<time_t>(seconds);
  struct tm parts;
  if (!::localtime_r(&value, &parts))
    return false;
  out.hour = parts.tm_hour;
  out.minute = parts.tm_min;
  out.second = parts.tm_sec;
  out.weekday = parts.tm_wday;
  out.month = parts.tm_mon + 1;
  out.day = parts.tm_mday;
  out.year = parts.tm_year + 1900;
  return true;
}
