#pragma once
// The marines a destroyed structure (building, tree building) lets out: for each enemy pilot
// that has lost its unit, up to the type's count, an infantry squad of the marine type that
// takes the pilot, joins the structure's side and walks for the map centre. Where a marine
// stands is the structure's own choice.

#include <cstdint>

class BigGameObject;
class Mover;

// Puts a marine down round the structure: its position, and its entry on the object map.
using MarinePlacer = void (*)(Mover& marine, BigGameObject& structure);

// Lets out up to `count` marines; `kind` names the structure in the log lines of a marine that
// could not be made (which ends the call).
void createStructureMarines(BigGameObject& structure, int32_t count, const char* kind,
                            MarinePlacer place);
