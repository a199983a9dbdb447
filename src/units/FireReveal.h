#pragma once
// A shot gives its shooter away: while the shooter is hidden, an enemy unit within the visual
// range sees the ground around it, out to the fire reveal radius.

class Mover;

// Marks the ground around the unit seen for the other side when the unit is not revealed and
// a unit of that side's list lies nearer than the visual range. Nothing without a terrain.
void revealFiringUnit(Mover* unit);
