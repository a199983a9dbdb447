#pragma once
// The sample object package's id plan: the packet (type id) of each object type the sample
// data describes, with its type class number. Shared by the generator, the tests and the
// battle runner. Packets between the planned ones are empty; the plan is in id order (the
// package is written packet by packet).

#include <cstdint>

struct PlannedObjectType {
  int32_t id;
  int32_t typeNum; // ObjectTypeNum: which type class reads the packet
  const char* name;
  int32_t explosion; // type id of its explosion, -1 none
  int32_t wreck;     // type id of its wreck, -1 none
  float extentRadius;
};

// The sample scenarios' game scale (their GameScale block).
inline constexpr double sampleWorldUnitsPerMetre = 3.34;

// The package name, in the objects folder (data\objects\sample.pak).
inline constexpr const char* sampleObjectPackage = "sample";

inline constexpr PlannedObjectType sampleObjectPlan[] = {
    {11, 4, "small blast", -1, -1, 4.0f},
    // Trees and terrain objects (their fire is the brush fire).
    {20, 0, "pine", 700, -1, 3.0f},
    {21, 11, "boulder", -1, -1, 4.0f},
    {22, 0, "oak", 700, -1, 3.0f},
    {23, 11, "supply crate", 701, -1, 4.0f},
    // Buildings: an Aurel Pact depot with a sensor, a Kesh watch tower with a sensor, a
    // capturable stockade that holds prisoners, and barracks whose crew comes out as marines.
    {30, 1, "depot", 652, -1, 20.0f},
    {31, 1, "watch tower", 652, -1, 15.0f},
    {32, 1, "stockade", 652, -1, 20.0f},
    {33, 1, "barracks", 659, -1, 20.0f},
    // The pieces a walking machine loses.
    {40, 9, "falling arm", -1, -1, 2.0f},
    {41, 9, "falling hulk", -1, -1, 3.0f},
    {50, 8, "tracer", 11, -1, 1.0f},
    {51, 6, "beam", -1, -1, 1.0f},
    {52, 17, "bolt", 11, -1, 1.0f},
    {53, 8, "rocket", 11, -1, 1.0f},
    {54, 6, "particle cannon", -1, -1, 1.0f},
    {63, 4, "spark", -1, -1, 1.0f},
    // Turrets: a gun that shows itself and one that pops up; the extent is the attack radius.
    {81, 21, "turret", 652, -1, 250.0f},
    {82, 21, "pop-up gun", 652, -1, 250.0f},
    // Tree buildings: a bunker, and a repair bay for walking machines.
    {91, 18, "wooded bunker", 652, -1, 15.0f},
    {92, 18, "repair bay", 652, -1, 20.0f},
    // Train cars: an engine, a freight car and a tanker.
    {96, 20, "engine", 652, -1, 10.0f},
    {97, 20, "freight car", 652, -1, 10.0f},
    {98, 20, "tanker", 659, -1, 10.0f},
    {100, 2, "light walker", 652, 40, 9.0f},
    {101, 2, "heavy walker", 659, 40, 12.0f},
    {110, 3, "tracked tank", 652, -1, 8.0f},
    {111, 3, "hover scout", 11, -1, 5.0f},
    {112, 3, "mine layer", 652, -1, 7.0f},
    {113, 3, "mine sweeper", 652, -1, 7.0f},
    {114, 3, "refit truck", 11, -1, 6.0f},
    {115, 3, "carrier", 652, -1, 7.0f},
    {120, 14, "jump squad", -1, -1, 3.0f},
    // Support strikes of the two sides: large, small and sensor. A damaging strike's extent is
    // its minor range in world units (50 m and 30 m at the sample scale; the generator checks
    // it): the collision passes hand its damage only what lies within the extent, and minor hits
    // reach that far.
    {248, 12, "heavy barrage", 652, -1, 167.0f},
    {249, 12, "light barrage", 11, -1, 100.0f},
    {250, 12, "sensor sweep", -1, -1, 1.0f},
    // The one type of the breakable walls, bridges and forest edges.
    {448, 15, "breakable ground", 652, -1, 15.0f},
    // Preloaded by the smoke manager.
    {450, 7, "thin smoke", -1, -1, 6.0f},
    // The jump jets' exhaust and the rockets' trail.
    {451, 7, "exhaust smoke", -1, -1, 4.0f},
    {452, 7, "rocket trail", -1, -1, 2.0f},
    {453, 7, "thick smoke", -1, -1, 9.0f},
    // The walking machines' jump-jet flame.
    {454, 16, "jump flame", -1, -1, 1.0f},
    {484, 17, "ejection seat", -1, -1, 1.0f},
    {507, 12, "kesh heavy barrage", 659, -1, 167.0f},
    {508, 12, "kesh light barrage", 652, -1, 100.0f},
    {509, 12, "kesh sensor sweep", -1, -1, 1.0f},
    // The camera strike of both sides: it launches a camera drone.
    {516, 12, "drone launch", -1, -1, 1.0f},
    {517, 19, "camera drone", 11, -1, 2.0f},
    // Gates of the first orientation group (644, 647) and the second (645, 646).
    {644, 22, "gate", 11, -1, 12.0f},
    {645, 22, "gate", 11, -1, 12.0f},
    {646, 22, "gate", 11, -1, 12.0f},
    {647, 22, "gate", 11, -1, 12.0f},
    // A blast leaves nothing behind: its class never sets off its own explosion object.
    {652, 4, "large blast", -1, -1, 10.0f},
    // The crew that leaves a destroyed vehicle or building.
    {653, 14, "marines", -1, -1, 3.0f},
    {659, 4, "huge blast", -1, -1, 16.0f},
    // Lights: a bullet's, a blast's and a fire's glow.
    {662, 23, "muzzle light", -1, -1, 5.0f},
    {663, 23, "blast light", -1, -1, 8.0f},
    {664, 23, "fire light", -1, -1, 8.0f},
    // Heavy gates of the first group (690, 691) and the second (692, 693).
    {690, 22, "heavy gate", 11, -1, 12.0f},
    {691, 22, "heavy gate", 11, -1, 12.0f},
    {692, 22, "heavy gate", 11, -1, 12.0f},
    {693, 22, "heavy gate", 11, -1, 12.0f},
    // Fires: the forest edges' brush fire and the burning wreck of structures.
    {700, 5, "brush fire", -1, -1, 8.0f},
    {701, 5, "burning wreck", -1, -1, 6.0f},
};

inline constexpr int32_t sampleObjectPackets = 702;
