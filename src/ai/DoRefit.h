#pragma once
// Spending refit points on one unit: armour and internal structure location by location,
// then the ammunition bins, each entry taking an even share of a third of RefitAmount.

#include <cstdint>

class Mover;

// 1 when the unit needs nothing more (or no points were given), else 0. used receives the
// points spent, rounded down to quarters.
int32_t DoRefit(Mover* unit, float points, float& used);
