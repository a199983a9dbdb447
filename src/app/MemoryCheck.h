#pragma once
// The start-up's memory check: the program refuses to run on a machine with less than
// minimumTotalMemory bytes of RAM and swap together (platform/SystemInfo.h).

#include <cstdint>

// The string-table entry of the refusal, filled with the megabytes found.
inline constexpr int32_t memoryTooSmallString = 853;

// Does nothing when `totalBytes` reaches the limit; otherwise loads the refusal text
// (language offset added), puts in the size in megabytes (bytes >> 20) and ends the program
// through GeneralMsg. Returns whether the memory is enough (reached only when the failure
// sink returns).
bool CheckTotalMemory(uint64_t totalBytes);
