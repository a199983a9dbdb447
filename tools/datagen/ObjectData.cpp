// The battlefield's sample data: the game-system rules (data/missions/gamesys.ovt), the
// component master list (data/objects/compbas.csv) and the object package
// (data/objects/sample.pak, an Ovt text per planned type id).

#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "LaserShapes.h"
#include "LogisticsControllerData.h"
#include "ObjectPlan.h"
#include "ObjectTypeBlocks.h"
#include "OvtText.h"
#include "UnitDiagrams.h"
#include "core/PacketFile.h"
#include "model/SampleTypes.h"

namespace {

// How far around a shooter its fire gives it away (metres): in the sample rules shots give
// nobody away, so the recorded battles play as they always have. And the upper ends of the
// short, medium and long weapon range bands (metres).
constexpr double fireVisualRange = 0.0;
constexpr double weaponRanges[3] = {150.0, 300.0, 600.0};

// Overlay kinds by their cost: roads, rough ground, bridges and gates cost apart. The paved
// road (overlay 1) takes 9 off a cell, so with the long-range map builder's open-cell cost of
// 10 its cells cost 1; the game map's bridge overlays (37-40, 55-58) and gates (67-74) have
// costs of their own.
int32_t overlayCost(int32_t weightClass, int32_t overlay, int32_t cell) {
  // The tests run from single overlays and the special spans to the broad bands, and the first
  // match wins. Overlay 1 would otherwise count as a plain road, and 37-40 as narrows, so the
  // bridge and gate tests have to stay above the `<=` chain.
  if (overlay == 0)
    return 0;
  if (overlay == 1)
    return -9; // paved road
  if ((overlay >= 37 && overlay <= 40) || (overlay >= 55 && overlay <= 58))
    return 2; // bridge decks
  // Cell 4 is the centre of the 3 by 3 cells of a tile (4 / 3 = 1, 4 % 3 = 1), so the way through
  // the middle costs half of what the eight cells around it do.
  if (overlay >= 67 && overlay <= 74)
    return cell == 4 ? 3 : 6; // gates: through the middle
  if (overlay <= 10)
    return 1; // roads
  // Overlays 11-20 are the one band where the weight class counts: classes 0 to 4 pay 4 to 8.
  if (overlay <= 20)
    return 4 + weightClass; // rough ground: heavier units slow more
  if (overlay <= 30)
    return 2; // fords
  // Only 31-36 get this far, as 37-40 have already returned as bridge decks.
  if (overlay <= 40)
    return cell == 4 ? 3 : 6; // narrows: through the middle
  // What is left, 41-54 and 59-66, costs 5 to 7 in a pattern that shifts with the cell: overlay 41
  // gives 5 + 41 % 3 = 7 in cell 0 and 5 + 42 % 3 = 5 in cell 1.
  return 5 + (overlay + cell) % 3;
}

} // namespace

// Flattens the costs into one table ordered by weight class, then overlay, then cell row and
// column. Weight class 2, overlay 37, cell 4 lands at 2 * 675 + 9 * 37 + 3 + 1 = 1687 and holds 2,
// a bridge deck.
std::vector<int32_t> sampleOverlayCosts() {
  // 5 weight classes * 75 overlays * 9 cells = 3375. The stride 675 below is 75 * 9, so a change
  // to the number of overlays has to reach the size, the loop and the stride together; the last
  // index written is 2700 + 666 + 8 = 3374.
  std::vector<int32_t> costs(3375);
  for (int32_t w = 0; w < 5; ++w)
    for (int32_t t = 0; t < 75; ++t)
      for (int32_t cell = 0; cell < 9; ++cell)
        costs[static_cast<size_t>(w * 675 + (cell / 3) * 3 + 9 * t + cell % 3)] =
            overlayCost(w, t, cell);
  return costs;
}

namespace {

// How far a sensor sees over the terrain, in map vertices, by the height class of its ground
// (0-255): 6 from the lowest ground, one more for every 16 classes of height.
std::vector<int32_t> visualRangeTable() {
  std::vector<int32_t> table(256);
  // Whole division makes steps: classes 0-15 see 6 vertices, 16-31 see 7, and 240-255 see 6 + 15 =
  // 21.
  for (int32_t h = 0; h < 256; ++h)
    table[static_cast<size_t>(h)] = 6 + h / 16;
  return table;
}

// Builds the rules text in one pass. A value belongs to the block opened last before it, so moving
// a line across a block call puts it under another heading. List values carry no labels, so their
// order and length are part of their meaning.
std::vector<uint8_t> gameSystemText() {
  OvtText ovt;
  ovt.block("General");
  ovt.real("MaxVisualRange", 900.0);
  ovt.real("FireVisualRange", fireVisualRange);
  ovt.real("MaxWeaponRange", 600.0);
  // The long band ends at 600, the same figure as MaxWeaponRange above. That one is a literal of
  // its own and does not follow weaponRanges.
  ovt.reals("WeaponRange", {weaponRanges[0], weaponRanges[1], weaponRanges[2]});
  ovt.real("DefaultAttackRange", 75.0);
  ovt.real("BaseSensorRange", 500.0);
  ovt.wholes("VisualRangeTable", visualRangeTable());
  ovt.byte("AlwaysRevealed", 0);
  ovt.byte("GodMode", 0);
  ovt.byte("AlwaysDraw", 0);
  ovt.byte("RevealTacMap", 0);
  ovt.byte("FootPrints", 1);
  // The bonus for a lighter drop: 100 resource points for every full 10 tons under the limit.
  ovt.whole("BonusTonnageDivisor", 10);
  ovt.whole("BonusPointsPerTon", 100);
  ovt.block("Pathfinding");
  ovt.wholes("LongRangeMovementEnabled", {1, 1, 0});
  ovt.whole("SimplePathTileRange", 12);
  ovt.real("DelayedOrderTime", 2.0);
  ovt.real("MoveTimeOut", 30.0);
  ovt.real("MoveYieldTime", 1.5);
  ovt.wholes("GroupMoveTrailLength", {0, 1});
  ovt.real("GroupOrderGoalOffset", 40.0);
  ovt.reals("MoveMarginOfError", {8.0, 16.0});
  // The whole table of 3375 costs goes in as one list, in the index order sampleOverlayCosts sets
  // up.
  ovt.wholes("OverlayCellCosts", sampleOverlayCosts());
  ovt.block("OptimumRange");
  // Ten ratings of 60 each span 600, the same distance as MaxWeaponRange.
  ovt.whole("NumRangeRatings", 10);
  ovt.real("RangeRatingIncrement", 60.0);
  ovt.real("MinRangeIncrement", 30.0);
  ovt.real("MinRangeModIncrement", 10.0);
  ovt.real("MaxWeaponRangeMod", 1.25);
  ovt.block("Mover:General");
  ovt.real("BlockCaptureRange", 150.0);
  ovt.real("RefitTime", 4.0);
  ovt.real("RefitRange", 100.0);
  ovt.real("RefitAmount", 20.0);
  ovt.real("RefitVehicleArmorCost", 1.0);
  ovt.real("RefitVehicleInternalCost", 2.0);
  ovt.real("RefitVehiclePointsToAmmo", 0.5);
  ovt.real("RefitBayArmorCost", 0.5);
  ovt.real("RefitBayInternalCost", 1.0);
  ovt.real("RefitBayAmmoCost", 0.25);
  ovt.block("Mover:FireWeapon");
  // Thirty modifiers told apart by position alone: dropping or inserting one shifts the meaning of
  // those after it, so the zeros at the end are entries too.
  ovt.reals("WeaponFireModifiers", {0,  -10, -20, -98, -85, -88, 50, 0, -5, -15, -25, 5, 0, -5, -15,
                                    10, 5,   0,   -5,  15,  10,  5,  0, 0,  0,   0,   0, 0, 0,  0});
  ovt.reals("FireArc", {90.0, 120.0, 360.0});
  ovt.whole("AimedFireAbort", 3);
  ovt.wholes("AimedFireHitTable", {20, 40, 60});
  ovt.real("DisableAttackModifier", 20.0);
  ovt.real("DisableGunneryModifier", 10.0);
  ovt.real("SalvageAttackModifier", -30.0);
  ovt.real("MaxStationaryTime", 10.0);
  ovt.block("Mover:Damage");
  ovt.wholes("HitLevel", {10, 30});
  ovt.real("PilotingCheckFactor", 0.5);
  ovt.block("Components");
  // The racks in the component list fire whole multiples of these sizes: 4 short rockets are two
  // clusters of 2, and 10 long rockets two clusters of 5.
  ovt.whole("ClusterSizeSRM", 2);
  ovt.whole("ClusterSizeLRM", 5);
  ovt.wholes("AurelPactAntiMissile", {2, 1});
  ovt.wholes("KeshAntiMissile", {3, 2});
  ovt.block("Warrior");
  ovt.real("DefaultAttackRadius", 275.0);
  ovt.reals("WarriorRankScale", {60.0, 75.0, 85.0, 999.0});
  ovt.smalls("ProfessionalismTable", {-2, 2, -1, 1, 0, 0, 1, -1, 2, -2});
  ovt.smalls("DecorumTable", {-1, 1, 0, 0, 1, -1, 2, -2, 0, 1});
  // (percent of the starting load, will-to-fire modifier) below which a pilot holds back.
  ovt.smalls("AmmoTable", {50, -5, 20, -10});
  ovt.real("PilotCheckHalfRate", 0.5);
  ovt.wholes("PilotCheckModifiers", {5, 10});
  ovt.real("DamageRateFrequency", 2.0);
  // A 6 by 6 table stored row by row, where each entry is its column minus its row. The diagonal
  // is 0, entry 5 (row 0, column 5) is 5 and entry 30 (row 5, column 0) is -5, so swapping row and
  // column flips the sign.
  std::vector<int32_t> attitude(36);
  for (int32_t i = 0; i < 36; ++i)
    attitude[static_cast<size_t>(i)] = (i % 6) - (i / 6);
  ovt.smalls("AttitudeEffect", attitude);
  ovt.real("MovementUpdateFrequency", 0.5);
  ovt.real("CombatUpdateFrequency", 0.25);
  ovt.real("CommandUpdateFrequency", 1.0);
  ovt.real("ContactUpdateFrequency", 0.5);
  ovt.real("PilotCheckUpdateFrequency", 3.0);
  ovt.reals("FireOddsTable", {90.0, 75.0, 50.0, 25.0, 10.0});
  ovt.whole("SkillIncreaseCap", 10);
  ovt.real("SkillMax", 95.0);
  ovt.real("SkillMin", 5.0);
  ovt.reals("SkillWeightings", {1.0, 1.0, 1.0, 1.0});
  ovt.whole("JumpSkillMod", 15);
  ovt.block("Sensors");
  ovt.small("AutomaticSuccess", 1);
  ovt.smalls("SensorSkillMoveRange", {10, 20, 30, 40});
  ovt.reals("SensorSkillMoveFactor", {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3});
  ovt.reals("SensorModifiers", {0.0, 5.0, 10.0, 15.0, -5.0, -10.0, -15.0, 0.0});
  ovt.real("BaseSensorRollTarget", 50.0);
  ovt.real("SensorSkillFactor", 0.5);
  ovt.real("BlockingObjectModifier", -10.0);
  ovt.real("ShutdownVorn", -30.0);
  // The numbers alternate between a rising step and its modifier: 0.25 goes with 10, 0.5 with 0,
  // 0.75 with -10 and 1.0 with -20. SizeModifier below is laid out the same way, so entries have
  // to be added or removed in pairs.
  ovt.reals("SensorRangeModifier", {0.25, 10.0, 0.5, 0.0, 0.75, -10.0, 1.0, -20.0});
  ovt.reals("SizeModifier", {1.0, -10.0, 2.0, 0.0, 3.0, 10.0});
  // These are ids from the component list below: 2 is the sensor mast, 14 the probe, 15 the
  // jammer, 38 and 42 the two emitters. Renumbering one of those rows means changing this list as
  // well.
  ovt.wholes("SensorMasterIDs", {2, 2, 2, 14, 14, 15, 15, 38, 42});
  ovt.reals("BlockingTerrainModifiers", {-10.0, -20.0});
  ovt.block("Skills");
  ovt.reals("Skill Attempt", {1.0, 1.0, 0.5, 0.5});
  ovt.reals("Skill Success", {2.0, 2.0, 1.0, 1.0});
  ovt.real("WeaponHit", 1.0);
  ovt.reals("KillSkillValues", {10.0, 20.0, 30.0, 40.0, 5.0, 2.0});
  ovt.real("Sensor Contact Skill", 1.0);
  // The writers of the separate object kinds add their blocks to this same text, so they have to
  // run before finish. The Multiplayer block after them opens its own heading, which keeps
  // WarpFactor out of whichever block came last.
  writeVornGameSystemBlocks(ovt);
  writeGroundVehicleGameSystemBlocks(ovt);
  writeZozazudidGameSystemBlocks(ovt);
  writeMineGameSystemBlock(ovt);
  writeFireGameSystemBlock(ovt);
  writeSmokeGameSystemBlock(ovt);
  writeLogisticsGameSystemBlocks(ovt);
  // The largest position error, in world units, a network client lets a unit have before it
  // moves the unit onto its recorded cell.
  ovt.block("Multiplayer");
  ovt.real("WarpFactor", 50.0);
  return ovt.finish();
}

// One row of the component list: the common columns 1-23 then the form's own. A weapon's own
// columns: damage (in quarters), recycle seconds, heat, ammunition id, ammunition kind, the
// minimum, short, medium and long ranges, sort value, effect index (weaponFXTable), missiles
// per volley, streak flag.
std::string componentRow(int32_t id, const std::string& name, const std::string& abbreviation,
                         const std::string& form, int32_t critical, int32_t hitPoints, double tons,
                         int32_t cost, const std::string& mounting, const std::string& faction,
                         const std::string& special) {
  // Holds columns 1-8. They have to fit in 127 characters, because snprintf cuts longer text
  // without an error and the columns behind the cut would shift. %g drops needless zeros, so 8.5
  // tons prints as 8.5 and 3.0 as 3.
  char common[128];
  std::snprintf(common, sizeof common, "%d,%s,%s,%s,%d,%d,%g,%d,", id, name.c_str(),
                abbreviation.c_str(), form.c_str(), critical, hitPoints, tons, cost);
  // The mounting text fills columns 9-16, two fixed flags 17-18, the faction 19, three more fixed
  // values 20-22 and the cost in whole thousands 23, so a cost of 150000 gives 150. An empty
  // special adds no comma, and the row then ends at column 23.
  std::string row = common + mounting + ",No,Yes," + faction + ",No,0,1," +
                    std::to_string(cost / 1000) + (special.empty() ? "" : "," + special);
  return row;
}

// Lays out the heading lines and a row for each id from 0 to 254. The heading and the rows refer
// to one another by id, as do weapons and their ammunition, so ids cannot be changed one at a
// time.
std::vector<uint8_t> componentListText() {
  // Each mounting text has to hold exactly eight values in the order of the heading: head, centre,
  // left and right torso, left and right arm, left and right leg. One value too few would move the
  // faction and all columns after it.
  const std::string anywhere = "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes";
  const std::string arms = "No,No,No,No,Yes,Yes,No,No";
  const std::string legs = "No,No,No,No,No,No,Yes,Yes";
  const std::string torso = "No,Yes,2,2,No,No,No,No";
  std::vector<std::string> rows(255);
  // Every id starts with a placeholder such as "18,undefined", so gaps in the numbering still take
  // up a row and row n keeps describing id n.
  for (int32_t id = 0; id < 255; ++id)
    rows[static_cast<size_t>(id)] = std::to_string(id) + ",undefined";
  // Replaces the placeholder of one id. The id has to lie within 0-254, as nothing checks it here,
  // and has to match the one passed to componentRow, which prints it in the first column.
  auto put = [&](int32_t id, const std::string& row) { rows[static_cast<size_t>(id)] = row; };
  put(1, componentRow(1, "Command Couch", "Couch", "Cockpit", 1, 3, 3, 20000,
                      "Yes,No,No,No,No,No,No,No", "Both", ""));
  put(2, componentRow(2, "Sensor Mast", "Sensors", "Sensors", 2, 4, 1, 30000,
                      "Yes,Yes,No,No,No,No,No,No", "Both", "1.2"));
  // The heading names this row and the next by number, as MasterArmActuatorID = 3 and
  // MasterLegActuatorID = 4.
  put(3, componentRow(3, "Arm Servo", "ArmServo", "Actuator", 1, 5, 0, 5000, arms, "Both", ""));
  put(4, componentRow(4, "Leg Servo", "LegServo", "Actuator", 1, 8, 0, 6000, legs, "Both", ""));
  put(5, componentRow(5, "Core Reactor", "Reactor", "Engine", 6, 20, 8.5, 150000,
                      "No,Yes,No,No,No,No,No,No", "Both", "200"));
  put(6, componentRow(6, "Cooling Fin", "Fin", "HeatSink", 1, 2, 1, 2000, anywhere, "Both", "2"));
  put(7, componentRow(7, "Hull Plate", "Plate", "Simple", 0, 1, 0.5, 1000, anywhere, "Both", ""));
  put(8, componentRow(8, "Air Recycler", "Recycler", "LifeSupport", 1, 2, 0.5, 4000,
                      "Yes,No,No,No,No,No,No,No", "Both", ""));
  put(9, componentRow(9, "Balance Wheel", "Balance", "Gyroscope", 4, 6, 3, 30000,
                      "No,Yes,No,No,No,No,No,No", "Both", ""));
  put(10, componentRow(10, "Blast Liner", "Liner", "Case", 1, 3, 0.5, 8000, torso, "Kesh", ""));
  put(11, componentRow(11, "Beam Booster", "Booster", "PowerAmplifier", 1, 2, 1, 9000, torso, "Qy",
                       ""));
  put(12, componentRow(12, "Cargo Bay", "Cargo", "Bulk", 2, 4, 2, 3000, torso, "Both", ""));
  put(13, componentRow(13, "Lift Thruster", "Thruster", "JumpJet", 1, 3, 0.5, 12000,
                       "No,Yes,Yes,Yes,No,No,Yes,Yes", "Both", "30"));
  put(14,
      componentRow(14, "Seeker Probe", "Probe", "Probe", 2, 3, 1.5, 40000, torso, "Kesh", "250"));
  put(15, componentRow(15, "Noise Jammer", "Jammer", "Jammer", 2, 3, 1.5, 35000, torso, "Qy", "3"));
  // The pulse laser's short bursts travel as bolts, the particle cannon's as its own strip.
  put(16, componentRow(16, "Pulse Beam", "PBeam", "EnergyWeapon", 2, 4, 2, 20000, anywhere, "Both",
                       "6.75,2,5,0,None,0,60,120,180,9,4,0,0"));
  put(17, componentRow(17, "Particle Cannon", "PCan", "EnergyWeapon", 3, 6, 7, 90000, torso, "Both",
                       "10,3.5,10,0,None,30,180,360,540,10,3,0,0"));
  // Read by the columns listed above componentRow: damage 5, 2.5 seconds to recycle, heat 3.7, no
  // ammunition (id 0, kind None), minimum range 0, bands to 90, 180 and 270, sort value 1, effect
  // 2, no missiles and no streak.
  put(20, componentRow(20, "Light Beam", "LBeam", "EnergyWeapon", 1, 4, 1, 10000, anywhere, "Both",
                       "5,2.5,3.7,0,None,0,90,180,270,1,2,0,0"));
  put(21, componentRow(21, "Heavy Beam", "HBeam", "EnergyWeapon", 3, 6, 6, 60000, torso, "Both",
                       "12,4,10,0,None,0,150,300,450,2,2,0,0"));
  // The fourth special value, 30, is the id of the Slug Rounds row below. The weapons that follow
  // point to rows 31-35 in the same way.
  put(22, componentRow(22, "Slug Thrower", "Slug", "BallisticWeapon", 1, 3, 1, 8000, anywhere,
                       "Both", "4.25,1,0,30,1,0,60,120,180,3,0,0,0"));
  put(23, componentRow(23, "Rapid Cannon", "Cannon", "BallisticWeapon", 4, 8, 9, 70000, torso,
                       "Kesh", "14.5,3,4,31,1,30,180,360,540,4,0,0,0"));
  put(24, componentRow(24, "Short Rocket Rack", "SRack", "MissileWeapon", 1, 3, 1, 12000, anywhere,
                       "Both", "2,3,2,32,SRM,0,90,180,270,5,1,4,0"));
  // The rack with the longest minimum range, 180. It draws on row 33 and sends ten rockets per
  // volley.
  put(25, componentRow(25, "Long Rocket Rack", "LRack", "MissileWeapon", 2, 4, 5, 40000, torso,
                       "Both", "1,4,4,33,LRM,180,210,420,630,6,1,10,0"));
  // The one weapon whose last value, the streak flag, is 1. It fires two rockets per volley from
  // row 34.
  put(26, componentRow(26, "Guided Rocket Rack", "GRack", "MissileWeapon", 1, 3, 1.5, 30000,
                       anywhere, "Qy", "2,3,2,34,ST,0,90,180,270,7,1,2,1"));
  // The two point screens share the ammunition row 35 and do no damage. They differ in name, id
  // and faction, and the heading names each side's screen by its id, 27 and 28.
  put(27, componentRow(27, "Point Screen K", "PScrK", "BallisticWeapon", 1, 3, 0.5, 25000,
                       "No,Yes,Yes,Yes,Yes,Yes,No,No", "Kesh", "0,1,1,35,1,0,30,60,90,8,0,0,0"));
  put(28, componentRow(28, "Point Screen P", "PScrP", "BallisticWeapon", 1, 3, 0.5, 25000,
                       "No,Yes,Yes,Yes,Yes,Yes,No,No", "Qy", "0,1,1,35,1,0,30,60,90,8,0,0,0"));
  // Ammunition rows sit at the ids the weapons name. Their faction agrees with the weapon's:
  // shells are Kesh like the Rapid Cannon, guided rockets Qy like their rack, and the pellets
  // both, since a screen of either side uses them.
  put(30, componentRow(30, "Slug Rounds", "SlugAm", "Ammo", 1, 1, 1, 1000, torso, "Both", "200,1"));
  put(31,
      componentRow(31, "Cannon Shells", "ShellAm", "Ammo", 1, 1, 1, 2000, torso, "Kesh", "20,3"));
  put(32, componentRow(32, "Short Rockets", "SRAm", "Ammo", 1, 1, 1, 3000, torso, "Both", "100,2"));
  put(33, componentRow(33, "Long Rockets", "LRAm", "Ammo", 1, 1, 1, 3000, torso, "Both", "120,1"));
  put(34, componentRow(34, "Guided Rockets", "GRAm", "Ammo", 1, 1, 1, 4000, torso, "Qy", "50,2"));
  put(35,
      componentRow(35, "Screen Pellets", "PelAm", "Ammo", 1, 1, 1, 1000, torso, "Both", "240,0"));
  put(38, componentRow(38, "Shroud Emitter", "Shroud", "ECM", 2, 3, 1.5, 50000, torso, "Kesh",
                       "3,180"));
  put(42, componentRow(42, "Veil Emitter", "Veil", "ECM", 2, 3, 1.5, 50000, torso, "Qy", "2,150"));
  std::string text = "Ironvale component master list\r\n"
                     "MasterArmActuatorID = 3\r\n"
                     "MasterLegActuatorID = 4\r\n"
                     "MasterKeshAntiMissileSystemID = 27\r\n"
                     "MasterAurelPactAntiMissileSystemID = 28\r\n"
                     "\r\n"
                     "ID,Name,Abbreviation,Form,Criticals,HitPoints,Tons,Cost,Head,CenterTorso,"
                     "LeftTorso,RightTorso,LeftArm,RightArm,LeftLeg,RightLeg,Flag1,Flag0,Faction,"
                     "BothSides,Value21,Value22,CombatValue,Special...\r\n";
  // Rows go out in id order, each closed with a carriage return and line feed like the heading
  // lines.
  for (const std::string& row : rows)
    text += row + "\r\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Writes the text of one planned type: first the values common to all types, taken from the plan,
// then the blocks of its class. The type number appears in both the ObjectClass and the ObjectType
// block, from the same field.
std::vector<uint8_t> objectTypeText(const PlannedObjectType& planned) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  // The two walkers are told apart by id, as they share class 2 but not their appearance; troopers
  // and ground vehicles go by class. For the rest, a zero from effectTypeAppearance means the type
  // is not its concern and structureTypeAppearance decides. A third walker needs a branch here,
  // because that function has no case for class 2.
  int32_t appearance = 0;
  if (planned.id == 100)
    appearance = static_cast<int32_t>(lightWalkerType);
  else if (planned.id == 101)
    appearance = static_cast<int32_t>(heavyWalkerType);
  else if (planned.typeNum == 14)
    appearance = static_cast<int32_t>(trooperType);
  else if (planned.typeNum == 3)
    appearance = static_cast<int32_t>(groundVehicleAppearance(planned));
  else if (effectTypeAppearance(planned) != 0)
    appearance = static_cast<int32_t>(effectTypeAppearance(planned));
  else
    appearance = static_cast<int32_t>(structureTypeAppearance(planned));
  ovt.whole("Appearance", appearance);
  // Explosion and wreck are type ids of other packets in the plan, or -1 for none: the light
  // walker (100) names 652, the large blast, and 40, the falling arm.
  ovt.whole("ExplosionObject", planned.explosion);
  ovt.whole("DestroyedObject", planned.wreck);
  ovt.real("ExtentRadius", planned.extentRadius);
  ovt.whole("IconNumber", sampleIconNumber(planned.id));
  // Zero unless the type is a turret or a gate.
  ovt.whole("Alignment", structureTypeAlignment(planned));
  writeTypeClassBlocks(planned, ovt);
  return ovt.finish();
}

// The contents of packet 0, which tells how many packets the package has. Type ids therefore have
// to start above 0; the lowest planned one is 11.
std::vector<uint8_t> packageInfoText() {
  OvtText ovt;
  ovt.block("Package");
  ovt.whole("Packets", sampleObjectPackets);
  return ovt.finish();
}

// Creates the package, reserves its packets, then writes packet 0 and one packet per planned type.
// sampleObjectPackets has to exceed the highest planned id, now 701, so it stands at 702.
void writeObjectPackage(const std::string& path) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  // Zero means success. The reserve is skipped when create has failed, so the failure report
  // carries the code of the step that went wrong first.
  if (result == 0)
    result = file.reserve(sampleObjectPackets);
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  const std::vector<uint8_t> info = packageInfoText();
  // Unlike create and reserve, writePacket signals failure with zero or less.
  if (file.writePacket(0, info.data(), static_cast<int32_t>(info.size()), packetRaw) <= 0)
    generatorFailed("cannot write " + path, 0);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    const std::vector<uint8_t> text = objectTypeText(planned);
    // The packet number is the type id itself, so ids missing from the plan are simply not
    // written. A failure is reported with the id of the type that caused it.
    if (file.writePacket(planned.id, text.data(), static_cast<int32_t>(text.size()), packetRaw) <=
        0)
      generatorFailed("cannot write " + path, planned.id);
  }
  file.close();
}

} // namespace

// Gives code outside this file the same bytes that writeObjectData stores in gamesys.ovt.
std::vector<uint8_t> sampleGameSystemText() { return gameSystemText(); }

// Makes the two folders before the files that go into them. The rules, component list and package
// are each built afresh from constants and the plan, so none of the three reads another from disk.
void writeObjectData(const std::string& folder) {
  makeFolder(folder + "/data/missions");
  makeFolder(folder + "/data/objects");
  writeWholeFile(folder + "/data/missions/gamesys.ovt", gameSystemText());
  writeWholeFile(folder + "/data/objects/compbas.csv", componentListText());
  writeObjectPackage(folder + "/data/objects/" + sampleObjectPackage + ".pak");
  writeLaserShapes(folder);
}

// Copies finished sample files into one folder per fuzz target. They are read from the game folder
// under seeds, so the sample data has to be written there before this runs.
void writeObjectFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game";
  // Each target gets a folder of its own name holding a single file called sample, a plain copy of
  // the source bytes.
  const auto seed = [&](const std::string& target, const std::string& from) {
    makeFolder(seeds + "/" + target);
    writeWholeFile(seeds + "/" + target + "/sample", readWholeFile(game + from));
  };
  seed("ObjectPackage", "/data/objects/" + std::string(sampleObjectPackage) + ".pak");
  seed("MasterComponents", "/data/objects/compbas.csv");
  seed("MoverRules", "/data/missions/gamesys.ovt");
  writeLaserFuzzSeeds(seeds);
  writeEffectFuzzSeeds(seeds);
}
