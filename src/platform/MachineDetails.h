#pragma once
// The machine facts the crash report lists: program, clock, user, host, processor, system,
// memory, expansion cards and the versions of the libraries the game runs on.

#include <cstdint>
#include <string>
#include <vector>

struct LibraryVersion {
  std::string name;
  std::string version; // empty: the library is not linked into this build
};

struct MachineDetails {
  std::string executable;
  int64_t executableTime = 0; // seconds since 1970 of the last write; 0 when unknown
  std::string userName;
  std::string machineName;
  std::string processor;
  std::string operatingSystem; // kernel name and release
  std::string version;         // kernel build
  int64_t uptimeSeconds = -1;
  bool memoryKnown = false;
  uint64_t physicalMemory = 0;
  uint64_t availablePhysical = 0;
  uint64_t swapSize = 0;
  uint64_t swapAvailable = 0;
  uint64_t virtualMemory = 0; // the commit limit
  uint64_t availableVirtual = 0;
  uint32_t memoryLoad = 0; // percent of physical memory in use
  std::vector<std::string> pciDevices;
  std::vector<LibraryVersion> libraries;
};

// executable: the program's path; empty for this process's own.
MachineDetails gatherMachineDetails(const std::string& executable);

// Fills the memory fields from the text of the kernel's memory list (meminfo format).
bool parseMemoryInfo(const std::string& text, MachineDetails& details);

struct LocalTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0; // 0 Sunday
  int month = 1;
  int day = 1;
  int year = 1970;
};

int64_t secondsNow();
bool toLocalTime(int64_t seconds, LocalTime& out);
