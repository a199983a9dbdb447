#pragma once
// The component master list: one row per piece of equipment a unit can carry (weapons,
// ammunition, actuators, sensors, jump jets, countermeasures...), read from the comma-separated
// file "compbas.csv" of the objects folder. Row i describes component id i; a row that the
// file marks "undefined", that is unreadable or that carries another id stays undefined (id
// -1). Everything outside reads rows through masterComponent(id), which answers null for an id
// outside the table or undefined.

#include <cstddef>
#include <cstdint>

enum ComponentForm : int32_t {
  SimpleForm = 0,
  CockpitForm = 1,
  SensorsForm = 2,
  ActuatorForm = 3,
  EngineForm = 4,
  HeatSinkForm = 5,
  WeaponForm = 6,
  EnergyWeaponForm = 7,
  BallisticWeaponForm = 8,
  MissileWeaponForm = 9,
  AmmoForm = 10,
  JumpJetForm = 11,
  CaseForm = 12,
  LifeSupportForm = 13,
  GyroscopeForm = 14,
  PowerAmplifierForm = 15,
  ECMForm = 16,
  ProbeForm = 17,
  JammerForm = 18,
  BulkForm = 19,
  componentFormCount = 20,
};

extern const char* const ComponentFormString[componentFormCount];

// The forms of the weapons a unit fires.
inline bool isWeaponForm(int32_t form) {
  return form == WeaponForm || form == EnergyWeaponForm || form == BallisticWeaponForm ||
         form == MissileWeaponForm;
}

// Codes of initEXCEL.
inline constexpr int32_t componentUnknownForm = -1;
inline constexpr int32_t componentPlainWeapon = -2;
// A weapon's damage outside 0..255 (each shot's damage is a byte).
inline constexpr int32_t componentBadDamage = -3;
// The row's id is not its place in the table.
inline constexpr int32_t componentWrongId = -4;
// The line was longer than the reader's line.
inline constexpr int32_t componentLineTooLong = -5;

// Longest line of the file, in characters.
inline constexpr int32_t componentLineLimit = 511;
// Ids are bytes in the units' inventories: the table has this many rows.
inline constexpr int32_t masterComponentRows = 255;

// Flag byte bits.
inline constexpr uint8_t componentFlag0 = 0x01;
inline constexpr uint8_t componentFlag1 = 0x02;
inline constexpr uint8_t componentFactionKesh = 0x10;
inline constexpr uint8_t componentFactionQy = 0x20;

class MasterComponent {
public:
  static void* operator new[](size_t size);
  static void operator delete[](void* block);

  // Fills the row from one line. 0, or one of the codes above; the row is undefined (id -1)
  // unless what was read up to the failure is kept as the codes -1 and -2 say.
  int32_t initEXCEL(const char* line, uint8_t row, float rangeMultiplier, float sensorRange);
  void destroy() {}
  void clear();
  bool defined() const { return masterID != -1; }

  int32_t isOffensiveWeapon() const;
  int32_t isDefensiveWeapon() const { return isOffensiveWeapon() == 0; }
  void multiplyWeaponRanges(float factor);

  int32_t masterID = -1;
  char name[31] = {};
  char abbreviation[16] = {};
  int32_t form = 0;
  uint8_t criticalSpaces = 0;
  uint8_t hitPoints = 0;
  float tonnage = 0.0f;
  int32_t cost = 0;
  uint8_t mounting[8] = {};
  uint8_t flags = 0;
  uint8_t faction = 0;
  int32_t value21 = 0;
  uint8_t value22 = 0;
  float combatValue = 0.0f;
  // The first special value: a float for most forms, a whole number (specialWhole) for
  // engines, heat sinks, ammunition and jump jets.
  float special1 = 0.0f;
  int32_t specialWhole = 0;
  float special2 = 0.0f;
  float special3 = 0.0f;
  int32_t ammoMasterID = 0;
  uint8_t ammoType = 0;
  float range[4] = {};
  int16_t sortValue = 0;
  uint8_t value34 = 0;
  uint8_t value35 = 0;
  uint8_t streak = 0;
};

extern MasterComponent* MasterComponentList;
extern int32_t NumMasterComponents;
extern int32_t MasterArmActuatorID;
extern int32_t MasterLegActuatorID;
extern int32_t MasterKeshAntiMissileSystemID;
extern int32_t MasterAurelPactAntiMissileSystemID;

// Reads the list: 0, the file's open error, or -1 when the file ends before `rows` rows. A
// file without its seven header lines is Fatal 0 "Bad MasterComponent File". A previous table
// is freed first.
int32_t initMasterComponentListEXCEL(const char* fileName, int32_t rows, float rangeMultiplier,
                                     float sensorRange);
// Frees the table.
void freeMasterComponentList();
// The row of a component id, or null for an id outside the table or undefined.
const MasterComponent* masterComponent(int32_t id);
void multiplyMasterWeaponRanges(float factor);
