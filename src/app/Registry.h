#pragma once
// The settings the program once kept in the system registry live in a settings file of the
// user's configuration folder ($XDG_CONFIG_HOME/ironvale/registry.ovt):
//
//   [Software\Orva Interactive\Ironvale]
//   st Version="..."    string-table entry 642
//   st Language="..."   string-table entry 900
//
// Both are written at every start, without the language offset, so other tools can tell
// which build and language ran last.

#include <cstdint>
#include <string>

inline constexpr const char* registryFileName = "registry.ovt";
inline constexpr const char* registryKeyName = "Software\\Orva Interactive\\Ironvale";
inline constexpr int32_t versionNumberString = 642;
inline constexpr int32_t languageNameString = 900;

// Writes the version and language into the user's configuration folder. Nothing is
// reported when the folder or the file cannot be had.
void WriteRegistryVersionNumber();

// The same into `folder` (a Linux folder that exists): 0, or the file's error.
int32_t WriteRegistryVersionNumber(const std::string& folder);
