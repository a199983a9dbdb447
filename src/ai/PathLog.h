#pragma once
// Searches that meet data they cannot use (a goal outside the window, a route too long for a
// pilot) answer "no path" and say why here, on the error stream, instead of ending the mission.

#include <cstdint>

void pathLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines written so far (tests check that a refusal was reported).
int32_t pathLogCount();
