#pragma once
// The unit kinds' share of the sprite type package and of the contact sheets (vehicles,
// pop-ups, rotating sprites, infantry).

#include <string>

class PacketFile;

// Writes an Ovt packet per unit type into the open type package; `scratch` is a temporary path.
void writeUnitTypes(PacketFile& package, const std::string& scratch);
// Contact sheets of the unit kinds from the data folder `game`, their cells in the manifest.
void writeUnitSheets(const std::string& folder, const std::string& game, std::string& manifest);
