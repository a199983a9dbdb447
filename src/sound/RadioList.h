#pragma once
// The radios registered since the last purge.

#include <cstdint>

int32_t registeredRadioCount();
