#pragma once
// The in-mission interface's numbers: its modes (the command the next click gives), the kinds
// of thing under the pointer, the cursor shapes it asks for, the key-binding slots and the
// settings' defaults.

#include <cstdint>

// Interface modes (IntMode). A key held sets a mode for as long as it is down.
enum IntMode : int32_t {
  modeUnset = -1,
  modeNone = 0,
  modeEject = 1,
  modeStop = 2,
  modeFullSpeed = 3,
  modeRefit = 4,
  modeGetFixed = 5,
  modeAttackOptimal = 6,
  modeAttackLong = 7,
  modeAttackMedium = 8,
  modeAttackShort = 9,
  modeAttackFromPosition = 10,
  modeJump = 11,
  modeGuard = 12,
  modePowerUp = 14,
  modePowerDown = 15,
  modeAimFirst = 16, // aimed shots at body locations 0, 2, 3, 1, 4, 5, 6, 7
  modeAimLast = 23,
  modeLayMines = 24,
  modeFormLanceFirst = 33, // form lance 1-4
  modeFormLanceLast = 36,
  modeDeveloperStrike = 38,
  modeInformation = 39,
  modePalette = 41,
  modeCameraTrack = 62,
};

inline bool isAimMode(int32_t mode) { return mode >= modeAimFirst && mode <= modeAimLast; }
inline bool isFormLanceMode(int32_t mode) {
  return mode >= modeFormLanceFirst && mode <= modeFormLanceLast;
}
// The body location an aimed-shot mode aims at.
inline constexpr int32_t aimModeLocation[8] = {0, 2, 3, 1, 4, 5, 6, 7};

// What lies under the pointer.
enum TargetKind : int32_t {
  targetNone = -1,
  targetOwnUnit = 0,
  targetEnemyUnit = 1,
  targetDisabledEnemy = 2,
  targetAlliedUnit = 3,
  targetSensorContact = 4,
  targetFriendlyStructure = 5, // own or neutral structure, bridge, camera drone, wreck
  targetEnemyStructure = 6,
  targetGround = 7,
};

// Cursor shapes of the cursor package that the interface selects.
enum InterfaceCursor : int32_t {
  cursorNormal = 0,
  cursorAttack = 1,
  cursorAttackLong = 2,
  cursorAttackMedium = 3,
  cursorAttackShort = 4,
  cursorAttackFromPosition = 5,
  cursorGuard = 6,
  cursorNoCommand = 7,
  cursorStrikeTarget = 8,
  cursorRepair = 9,
  cursorCapture = 10,
  cursorCaptureBlocked = 11,
  cursorFormLance = 12,
  cursorInformation = 13,
  cursorMove = 14,
  cursorFullSpeed = 15,
  cursorJump = 16,
};

// Key words: the scan code (extended keys + 0x100) and the held modifiers.
inline constexpr uint32_t keyShift = 0x10000;
inline constexpr uint32_t keyCtrl = 0x100000;
inline constexpr uint32_t keyAlt = 0x1000000;
inline constexpr int32_t keyBindingCount = 64;
// The Alt key's scan code; its release ends a pending scroll wait.
inline constexpr int32_t altScanCode = 56;

// Key-binding slots that other code names.
enum KeySlot : int32_t {
  slotEject = 0,
  slotStop = 1,
  slotFullSpeed = 2,
  slotAttackOptimal = 5,
  slotJump = 10,
  slotGuard = 11,
  slotPowerUp = 13,
  slotPowerDown = 14,
  slotAimFirst = 15,
  slotLayMines = 23,
  slotSelectLanceFirst = 24,
  slotAddLanceFirst = 28,
  slotFormLanceFirst = 32,
  slotBreakUp = 36,
  slotDeveloperStrike = 37,
  slotInformation = 38,
  slotTacticalMap = 39,
  slotZoomIn = 40,
  slotMapView = 48,
  slotSalvageView = 49,
  slotDataView = 50,
  slotMissionView = 51,
  slotScrollFirst = 52,
  slotTacScrollFirst = 56,
  slotPalette = 60,
  slotCameraTrack = 61,
  slotSelectVisible = 62,
  slotChat = 63,
};

// Settings of "iface.ovt" (block "Parameters") when a key is missing.
inline constexpr int16_t defaultDragDistance = 4;
inline constexpr int16_t defaultScrollSpeed = 4;
inline constexpr int16_t defaultTacScrollSpeed = 1;
inline constexpr int16_t defaultScrollStart = 500;
inline constexpr int16_t defaultShuffleFrames = 15;

inline constexpr int32_t maxSelectedUnits = 12;
inline constexpr int32_t maxSelectedLances = 4;
inline constexpr int32_t reserveIconSlots = 24;
inline constexpr int32_t floatingTagCount = 12;
// Lance number of an icon in no lance.
inline constexpr int32_t noLance = 5;

// Game messages the interface takes: a unit leaves the bar; the scenario destroys or creates
// the part object whose id is the data word.
inline constexpr int32_t messageRemoveVorn = 0x1402;
inline constexpr int32_t messageDestroyPartObject = 0x1403;
inline constexpr int32_t messageCreatePartObject = 0x1404;

// Status codes.
inline constexpr int32_t parserFull = static_cast<int32_t>(0xBBBB0000u);
inline constexpr int32_t unitBarFull = static_cast<int32_t>(0xEEEE0001u);
inline constexpr int32_t unitBarBadIndex = static_cast<int32_t>(0xEEEE0003u);
