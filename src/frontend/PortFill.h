#pragma once
// Small ports the text widgets compose in: made on the logistics heap and filled with one
// colour, and freed with their records.

#include <cstdint>

class lPort;

// A width x height port filled with `colour`; null when the size is not positive or there is
// no room.
lPort* makeFilledPort(int32_t width, int32_t height, uint8_t colour);
// Destroys and deletes the port and clears the pointer. Nothing for null.
void freePort(lPort*& port);
