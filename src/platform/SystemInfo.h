#pragma once
// Facts about the machine that start-up checks and the crash report prints.

#include <cstdint>
#include <string>

// Start-up refuses to run with less memory than this (RAM and swap together stand in for
// the page file the check was made for).
inline constexpr uint64_t minimumTotalMemory = 48000000;

// RAM plus swap in bytes, from sysinfo; 0 when the system does not tell.
uint64_t totalMemoryBytes();

// The processor's brand text ("model name"), trimmed; empty when it cannot be had.
std::string cpuBrand();
