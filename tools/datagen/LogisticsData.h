#pragma once
// What the logistics phase's generators share: the description texts of desc.ovt ("Desc%d"
// blocks, by description index for units, vehicles and pilots, by master id for components)
// and the names the string table holds for units, vehicles and pilots (string 300 + index).
// Index ranges keep clear of the master ids (0-254) and of the string table's other texts.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t descriptionNameString = 300;
inline constexpr int32_t firstUnitDescIndex = 256;    // walking machines 256-299
inline constexpr int32_t firstVehicleDescIndex = 300; // vehicles 300-319
inline constexpr int32_t firstPilotDescIndex = 320;   // pilots 320-339

struct DescriptionEntry {
  int32_t index = 0;
  std::string text; // "DescString"
  std::string name; // string 300 + index (empty for components)
};

// Walking machines and vehicles (LogisticsUnitData.cpp), components by master id (the same),
// pilots (LogisticsOfferData.cpp).
std::vector<DescriptionEntry> unitDescriptions();
std::vector<DescriptionEntry> componentDescriptions();
std::vector<DescriptionEntry> pilotDescriptions();
// Every entry with a name, for the string table (LogisticsControllerData.cpp).
std::vector<DescriptionEntry> logisticsNamedDescriptions();
