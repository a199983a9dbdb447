#pragma once
// The appearance type ids of the sample data (kind << 24 | packet of the sprite type package),
// shared by the generator and the tests.

#include <cstdint>

inline constexpr uint32_t appearanceTypeId(uint32_t kind, uint32_t packet) {
  return kind << 24 | packet;
}

// The sprite type package, in the sprite folder.
inline constexpr const char* sampleTypePackage = "types";

// Walking machines (kind 1); their part file numbers are 0 and 1.
inline constexpr uint32_t lightWalkerType = appearanceTypeId(1, 1);
inline constexpr uint32_t heavyWalkerType = appearanceTypeId(1, 2);
// A type with only a screen box (kind 4), and the heavy machine once more with its transition
// table written out (packets 3 to 9 are the walking machines' fixtures).
inline constexpr uint32_t boxOnlyType = appearanceTypeId(4, 3);
inline constexpr uint32_t tabledWalkerType = appearanceTypeId(1, 4);

// Packets of the package by group, so each group of kinds adds its types in its own range:
// effects, trees and buildings from 10, vehicles, pop-ups, projectiles and infantry from 40.
inline constexpr uint32_t firstScenerySpritePacket = 10;
inline constexpr uint32_t firstUnitSpritePacket = 40;
inline constexpr uint32_t sampleTypePackets = 80;
