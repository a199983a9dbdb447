#pragma once
// What the four purchase rows share when they paint: art looked up by a number from the data
// (a number without a picture draws nothing rather than stopping the program), texts of the
// string table, the rating words, descriptions and the damage diagrams drawn intact.

#include <cstdint>
#include <string>

class lPort;
class InventoryList;
struct _pane;
struct LogShapeBuffer;

// Optional pictures come through the rows' one reader, loadRowArt (InventoryRows.h).
// The same for a printf-style name with one number.
lPort* loadNumberedArt(const char* pattern, int32_t number);
void freeArt(lPort*& port);
// Copies the numbered picture to (x, y) of the pane (colour 255 left out when transparent);
// false when there is no such picture.
bool drawNumberedArt(const char* pattern, int32_t number, _pane* pane, int32_t x, int32_t y,
                     bool transparent);
// String-table text `number` (the language offset added); empty when the table lacks it.
std::string tableText(int32_t number);

// The words of the rows' rating lines.
std::string tonnageClassText(float tons);    // Light, Medium, Heavy, Assault
std::string armourRatingText(float tons);    // by armour tonnage
std::string internalRatingText(int32_t sum); // by the summed internal structure
std::string jumpRangeText(int32_t jumpJets); // N/A, Very Short, Short, Medium

// The offer's description in a width x height box at (x, y) of the port, its leading colour
// code turned from 4 to 9.
void drawDescription(const char* description, lPort* port, int32_t x, int32_t y, int32_t width,
                     int32_t height);

// The weapons (short, medium, long range), then the sensors, ECM and probes, one "%d %s" line
// each in the green font from (x, y).
void drawComponentList(InventoryList* components, _pane* pane, int32_t x, int32_t y);

// The battle-rating bar (18010 fills its 80 pixels) with its bottom at y 88.
void drawBattleRatingBar(int32_t rating, _pane* pane);

// Frames `first` to `last` of a diagram's shapes with the marker colour 232 drawn as
// `marker`, hot spot at (x, y). Nothing for a missing shape file.
void drawDiagramFrames(const LogShapeBuffer& shapes, int32_t first, int32_t last, uint8_t marker,
                       _pane* pane, int32_t x, int32_t y);
void drawDiagramFrame(const LogShapeBuffer& shapes, int32_t frame, uint8_t marker, _pane* pane,
                      int32_t x, int32_t y);

// Texts in the rows' fonts; null fonts (no table loaded) write nothing.
void writeYellow(_pane* pane, int32_t x, int32_t y, const std::string& text);
void writeGreen(_pane* pane, int32_t x, int32_t y, const std::string& text);

// The marker colour of the diagram shapes, and what the intact (category 1) tables make of it.
inline constexpr uint8_t diagramMarker = 232;
inline constexpr uint8_t intactArmourColour = 232;
inline constexpr uint8_t intactInternalColour = 230;
inline constexpr uint8_t rowBackColour = 16;
