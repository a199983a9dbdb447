#pragma once
// The scenery's packets of the sprite type package.

#include <string>

#include "core/PacketFile.h"

// Writes an Ovt text per scenery type into `package` at its type's packet; `scratch` is a
// temporary path.
void writeSceneryTypes(PacketFile& package, const std::string& scratch);
