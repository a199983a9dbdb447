#pragma once
// The mine bits of a game-map tile as the units read and change them: which side's mines
// endanger a unit and which a layer arms, the danger levels the two sides know of, and the
// record of a change for the other players of a multiplayer game.
//
// A tile's second word holds the first side's (team 0) mine state in bits 11-12 and the second
// side's (team 1) in bits 13-14; the danger known to units of alignment -1 in bits 25-26 and to
// all others in bits 27-28. Units of alignment -1 fear the first side's mines, every other unit
// the second side's.

#include <cstdint>

class ScenarioMap;
struct _MapTile;

// A marked tile: mines were met there and the field is known, nothing is armed.
inline constexpr int32_t mineMarked = 1;
// Danger levels run 0 to this.
inline constexpr int32_t maxMineDanger = 3;

// The explosion a mine change shows on the other machines: none, a swept mine's, a mine set off
// under a unit.
inline constexpr int32_t mineChangeNoExplosion = 0;
inline constexpr int32_t mineChangeSwept = 1;
inline constexpr int32_t mineChangeSetOff = 2;

// The shift of the mine state a unit of this alignment fears, and the team owning those mines.
uint32_t endangeringMineShift(int32_t alignment);
int32_t endangeringMineTeam(int32_t alignment);
// The shift of the mine state a layer of this alignment arms (its own side's), and its team.
uint32_t ownMineShift(int32_t alignment);
int32_t ownMineTeam(int32_t alignment);
// The shift of the danger level known to units of this alignment.
uint32_t mineDangerShift(int32_t alignment);

// A two-bit field of the tile's second word, read and written.
int32_t tileMineField(const _MapTile& tile, uint32_t shift);
void setTileMineField(_MapTile& tile, uint32_t shift, int32_t value);

// Raises the danger level known to the alignment by one, at most maxMineDanger, on the 3 x 3
// tiles around the tile; the block is cut at the map's edges.
void raiseMineDanger(ScenarioMap& map, int32_t tileRow, int32_t tileCol, int32_t alignment);

// In a multiplayer game, queues the record of a mine change for the other players: absolute
// cell row and column, the owning team (0 or 1), the new state and the explosion to show.
// Nothing in single play.
void sendMineChange(int32_t cellRow, int32_t cellCol, int32_t team, int32_t state,
                    int32_t explosion);
