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

// Scenery: animated sprites (kind 2), a rotating sprite (kind 6) and buildings (kind 7).
inline constexpr uint32_t coniferTreeType = appearanceTypeId(2, 10);
inline constexpr uint32_t broadleafTreeType = appearanceTypeId(2, 11);
inline constexpr uint32_t treeBuildingType = appearanceTypeId(2, 12);
inline constexpr uint32_t bigExplosionType = appearanceTypeId(2, 13);
inline constexpr uint32_t smallExplosionType = appearanceTypeId(2, 14);
inline constexpr uint32_t fireType = appearanceTypeId(2, 15);
inline constexpr uint32_t smokeType = appearanceTypeId(2, 16);
inline constexpr uint32_t lampType = appearanceTypeId(2, 17);
inline constexpr uint32_t searchlightType = appearanceTypeId(6, 18);
// Terrain objects (kind 2): a boulder and a supply crate.
inline constexpr uint32_t boulderType = appearanceTypeId(2, 19);
inline constexpr uint32_t supplyCrateType = appearanceTypeId(2, 22);
inline constexpr uint32_t bunkerType = appearanceTypeId(7, 20);
inline constexpr uint32_t towerType = appearanceTypeId(7, 21);
// The shape files of the whole-object sprites: "shapes90.pak" full size, "shapes.pak" half.
inline constexpr const char* sampleShapeFile = "shapes";

// Packets of the package by group, so each group of kinds adds its types in its own range:
// effects, trees and buildings from 10, vehicles, pop-ups, projectiles and infantry from 40.
inline constexpr uint32_t firstScenerySpritePacket = 10;
inline constexpr uint32_t firstUnitSpritePacket = 40;
inline constexpr uint32_t sampleTypePackets = 80;

// Unit kinds, from firstUnitSpritePacket: vehicles (kind 5), pop-ups (kind 9), rotating
// projectiles and bits (kind 6) and infantry (kind 8).
inline constexpr uint32_t tankType = appearanceTypeId(5, firstUnitSpritePacket + 0);
inline constexpr uint32_t cargoTruckType = appearanceTypeId(5, firstUnitSpritePacket + 1);
inline constexpr uint32_t fuelTruckType = appearanceTypeId(5, firstUnitSpritePacket + 2);
inline constexpr uint32_t droneType = appearanceTypeId(5, firstUnitSpritePacket + 3);
inline constexpr uint32_t trainCarType = appearanceTypeId(5, firstUnitSpritePacket + 4);
inline constexpr uint32_t gunTurretType = appearanceTypeId(5, firstUnitSpritePacket + 5);
inline constexpr uint32_t hoverScoutType = appearanceTypeId(9, firstUnitSpritePacket + 10);
inline constexpr uint32_t popUpTurretType = appearanceTypeId(9, firstUnitSpritePacket + 11);
inline constexpr uint32_t gateType = appearanceTypeId(9, firstUnitSpritePacket + 12);
inline constexpr uint32_t missileType = appearanceTypeId(6, firstUnitSpritePacket + 20);
inline constexpr uint32_t tracerType = appearanceTypeId(6, firstUnitSpritePacket + 21);
inline constexpr uint32_t debrisType = appearanceTypeId(6, firstUnitSpritePacket + 22);
inline constexpr uint32_t jetFlameType = appearanceTypeId(6, firstUnitSpritePacket + 23);
inline constexpr uint32_t trooperType = appearanceTypeId(8, firstUnitSpritePacket + 30);
