#pragma once
// The game messages (types 13 to 45) and one codec per message that the start-up, the session
// screen and the force deployment use. Senders fill a struct and encode it; the dispatcher
// decodes what arrives into the same struct, so both sides read one layout.
//
// Every codec works on the whole message: the header word, for a guaranteed message the six
// send counts (bytes 2-7, which the session layer fills; encode writes 0), then the fields one
// by one, little-endian, at fixed offsets. encode returns the message's size, or 0 when it does
// not fit `capacity` (or the 512 bytes the session layer carries). decode checks only the form
// and the length of the bytes (ranges and who may send are the dispatcher's) and returns
// GameDrop::None when the struct now holds the message; otherwise the struct is unspecified.
// A text or name ends at its zero, which must be the message's last byte: a message without
// it is refused as Text, bytes after it as Length; encode writes nothing for a text that holds
// a zero of its own. A header naming another type, or with a reserved bit set, is refused as
// Form. An accepted message
// encodes back to the same bytes, but for the send counts and the group-form bit (bit 11),
// which encode leaves 0.
//
// Types 22 to 31 (orders and the server's updates) have their own codecs beside the update
// schedule; the table (GameMessageTable.h) lists them all.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum GameMessageType : uint16_t {
  gmChat = 13,
  gmUnused14 = 14, // never sent; ignored
  gmPlayerCheckIn = 15,
  gmPlayerSetup = 16,
  gmPlayerCheckInReceipt = 17,
  gmUnused18 = 18, // never sent; ignored
  gmStartPlanning = 19,
  gmStartScenario = 20,
  gmEndScenario = 21,
  gmPlayerOrder = 22,
  gmPlayerMoverGroup = 23,
  gmPlayerArtillery = 24,
  gmMoverUpdate = 25,
  gmTurretUpdate = 26,
  gmMoverWeaponFire = 27,
  gmTurretWeaponFire = 28,
  gmMoverCriticalHits = 29,
  gmWeaponHits = 30,
  gmWorldState = 31,
  gmDeployForce = 32,
  gmRemoveForce = 33,
  gmClientKeepAlive = 34,
  gmPrepareScenario = 35,
  gmReadyForBattle = 36,
  gmFileInquiry = 37,
  gmFileReport = 38,
  gmLoadMission = 39,
  gmStart = 40,
  gmJoinTeam = 41,
  gmSwitchScreen = 42,
  gmResourcePoints = 43,
  gmTechBase = 44,
  gmPlayerReady = 45,
};

// Why a game message was dropped. Counted per type and reason by the dispatcher; nothing of the
// game changes for a dropped message.
enum class GameDrop : uint8_t {
  None,          // accepted
  Form,          // the guaranteed bit is wrong for the type
  Length,        // not a length its type has (a count that disagrees with the length included)
  Text,          // a text or name without its zero inside the message
  Ignored,       // 14, 18, or a type the game does not know
  UnknownSender, // the sender is not an active player with a number (0 to 5)
  NotFromServer, // a server's message from someone other than the current server
  NotFromHost,   // a host's message from someone other than the host (the server once it left)
  NotServer,     // a message only the server handles, received elsewhere
  NotOwnSlot,    // a check-in id or commander byte other than the sender's player number
  UnknownGroup,  // player setup naming a group the session does not list
  NoScenario,    // needs a running scenario (and none, or the results hand-over has begun)
  Range,         // a field outside what its handler accepts
  World,         // a unit, turret, object or place the local world does not have
  Late,          // an update older than one already applied
  FileName,      // a file or mission name that is not a plain base name
  Count,
};

const char* gameDropName(GameDrop reason);

// The payload of a guaranteed message starts here; an unguaranteed one has only the word.
inline constexpr uint32_t gmPayload = 8;

// A received text as it may be shown: control characters (below 32, and 127) written as
// "\xNN", everything else as it came.
std::string escapePeerText(std::string_view text);

// 13: a chat line, to a group or to all.
struct ChatMessage {
  static constexpr uint16_t type = gmChat;
  uint8_t toAll = 0; // 1 when sent to all players (group 0)
  std::string text;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 15 check-in (to the server, once the scenario is built) and 36 ready for battle (to all, from
// the briefing screen): the sender's check-in id and home team.
template <uint16_t Type> struct CheckInLayout {
  static constexpr uint16_t type = Type;
  uint8_t checkInId = 0;
  uint8_t homeTeam = 0; // 0 AurelPact, 1 Kesh
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};
using PlayerCheckInMessage = CheckInLayout<gmPlayerCheckIn>;
using ReadyForBattleMessage = CheckInLayout<gmReadyForBattle>;

// 16: the three group ids a joining player enters.
struct PlayerSetupMessage {
  static constexpr uint16_t type = gmPlayerSetup;
  uint32_t allPlayersGroup = 0;
  uint32_t keshGroup = 0;
  uint32_t aurelPactGroup = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 17: a check-in receipt (no operation of the game sends it; handled on the server).
struct CheckInReceiptMessage {
  static constexpr uint16_t type = gmPlayerCheckInReceipt;
  int32_t slot = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 19 start planning, 35 prepare scenario, 45 player ready: the guaranteed header alone.
template <uint16_t Type> struct HeaderOnlyMessage {
  static constexpr uint16_t type = Type;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};
using StartPlanningMessage = HeaderOnlyMessage<gmStartPlanning>;
using PrepareScenarioMessage = HeaderOnlyMessage<gmPrepareScenario>;
using PlayerReadyMessage = HeaderOnlyMessage<gmPlayerReady>;

// 20: start scenario. The check-in table travels but is not read; one byte per roster unit
// whose bit 0 is its pilot's random flag as the server drew it.
struct StartScenarioMessage {
  static constexpr uint16_t type = gmStartScenario;
  static constexpr int rosterSlots = 24;
  std::array<uint32_t, 6> checkInTable{};
  std::array<uint8_t, rosterSlots> unitFlags{};
  std::string text; // the server sends it empty
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 21: end scenario with the script's result.
struct EndScenarioMessage {
  static constexpr uint16_t type = gmEndScenario;
  uint32_t result = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 32: a unit deployed into a drop slot, rebuilt by the receivers from offer-list positions.
struct DeployForceMessage {
  static constexpr uint16_t type = gmDeployForce;
  // The most component entries the 512 bytes hold.
  static constexpr uint32_t maxComponents = (512 - 13) / 2;
  uint8_t flags = 0;          // bit 0 walking machine, 1 Kesh side, 2-3 variant, 4-5 zone, 6-7 slot
  uint8_t nameIndex = 0;      // the unit's model number (its offer-list position)
  uint8_t pilotNameIndex = 0; // walking machine: the pilot's offer-list position; vehicle: 255
  uint8_t reserved = 255;
  std::vector<uint16_t> components; // master ids, once per item; the count byte is its size
  bool walkingMachine() const { return (flags & 1) != 0; }
  bool keshSide() const { return (flags & 2) != 0; }
  int32_t variant() const { return (flags >> 2) & 3; }
  int32_t zone() const { return (flags >> 4) & 3; }
  int32_t slot() const { return (flags >> 6) & 3; }
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 33: a drop slot emptied.
struct RemoveForceMessage {
  static constexpr uint16_t type = gmRemoveForce;
  uint8_t slot = 0;
  uint8_t zone = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 34: a client's keep-alive (unguaranteed, six bytes; nothing sends it).
struct ClientKeepAliveMessage {
  static constexpr uint16_t type = gmClientKeepAlive;
  uint32_t unread = 0; // bytes 2-5, kept so that it encodes back unchanged
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 37: which check value has this file (to the all-players group).
struct FileInquiryMessage {
  static constexpr uint16_t type = gmFileInquiry;
  std::string name;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 38: the answer to 37: the file's first 32-bit word, 0 when it cannot be read.
struct FileReportMessage {
  static constexpr uint16_t type = gmFileReport;
  uint32_t checkValue = 0;
  std::string name;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 39 load mission and 40 start: a reserved word and a name (39: the mission; 40: the mission
// packet without folder and extension).
template <uint16_t Type> struct NamedLayout {
  static constexpr uint16_t type = Type;
  uint32_t reserved = 0;
  std::string name;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};
using LoadMissionMessage = NamedLayout<gmLoadMission>;
using StartMessage = NamedLayout<gmStart>;

// 41: a player placed on a team's slot of the session screen.
struct JoinTeamMessage {
  static constexpr uint16_t type = gmJoinTeam;
  uint32_t playerId = 0;
  uint8_t team = 0; // 0 none, 1 or 2
  uint8_t slot = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 42: switch screen (1 = the session screen).
struct SwitchScreenMessage {
  static constexpr uint16_t type = gmSwitchScreen;
  int32_t value = 0;
  uint32_t reserved = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 43: a team's resource points.
struct ResourcePointsMessage {
  static constexpr uint16_t type = gmResourcePoints;
  int32_t points = 0;
  int32_t team = 0; // 1 or 2
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};

// 44: a team's technology base.
struct TechBaseMessage {
  static constexpr uint16_t type = gmTechBase;
  int32_t team = 0; // 1 or 2
  int32_t value = 0;
  uint32_t encode(uint8_t* out, uint32_t capacity) const;
  GameDrop decode(const uint8_t* in, uint32_t size);
};
