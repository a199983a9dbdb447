#pragma once
// The data view's damage diagram: the shape table of one unit type, the location counts it is
// drawn with and the translation tables of the location colours. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

class Mover;

// Armour locations take locationColour entries 0..10, internal locations 11 on.
inline constexpr int32_t diagramArmourSlots = 11;
inline constexpr int32_t diagramInternalSlots = 48 - diagramArmourSlots;
// Front armour frames of a walking machine; the rest are its rear.
inline constexpr int32_t diagramFrontArmourFrames = 8;
// Where the diagram's hot spot sits in the panel.
inline constexpr int32_t diagramX = 34;
inline constexpr int32_t diagramY = 101;

// The unit's location counts as the diagram uses them (clamped to the colour slots).
int32_t diagramArmourCount(const Mover& unit);
int32_t diagramInternalCount(const Mover& unit);

// The diagram file's name for a unit ("vornrep%02i", "vr%i", "vr129"); empty for a unit kind
// that has no diagram (infantry, plain movers).
std::vector<char> diagramFileName(Mover& unit);

// Frame n exists in the table.
bool diagramHasFrame(const std::vector<uint8_t>& table, int32_t frame);

// The 256-entry table a location of that colour is drawn through: the palette's shading table
// when the palette holds the shading set, else a flat recolouring to the colour itself.
const uint8_t* diagramShadingTable(uint8_t colour);
