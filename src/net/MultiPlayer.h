#pragma once
// The game side of networking: one object, MPlayer, while a multiplayer game exists. It owns
// (or borrows) the session manager, knows who is server and host, the groups of the two sides,
// the check-in and ready tables, the rosters of units and turrets that the messages index and
// the queues of records the server broadcasts. It reads the multiplayer settings, creates or
// joins sessions, runs the start-up handshake from the session screen to the running mission,
// and reacts when the server moves or a player or the session is lost.
//
// Everything it needs of the game goes through a MultiPlayerGame, and every piece of its state
// is its own, so that tests run several instances in one process over one fake network.
//
// Game phases: session -> planning (planningStarted) -> preparing (preparing, from 35) ->
// started (scenarioStarted, from 20) -> ended (endResult, from 21).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/GameDispatcher.h"
#include "net/GameMessages.h"
#include "net/KzMessageHeader.h"
#include "net/MultiPlayerSettings.h"
#include "net/OrderMessages.h"
#include "net/WorldStateChunk.h"
#include "net/WorldUpdateMessages.h"
#include "platform/NetSession.h"

class GameObject;
class KzDPMessage;
class KzDPPlayer;
class Mover;
class MultiPlayerGame;
class SessionManager;
class VarEzaFile;

inline constexpr int32_t mpMaxLocalMovers = 12;
inline constexpr int32_t mpMaxMovers = 24;
inline constexpr int32_t mpMaxTurrets = 64;
inline constexpr int32_t mpMaxQueued = 1024;
inline constexpr int32_t mpMessageBufferSize = 5120;
// The session-lost reports during the start delay that the program survives.
inline constexpr int32_t mpMaxBadSessions = 10;

// The status light of a player who pressed ready.
inline constexpr int32_t mpLightReady = 2;

class MultiPlayer {
public:
  explicit MultiPlayer(MultiPlayerGame& game);
  virtual ~MultiPlayer();
  MultiPlayer(const MultiPlayer&) = delete;
  MultiPlayer& operator=(const MultiPlayer&) = delete;

  // ---- Set-up and sessions (MultiPlayer.cpp).
  // Clears the state; the chat handler becomes the console's.
  void init();
  // Takes the session manager that exists or makes one for the application, with the working
  // folder's received-files folder kept as the transfer home; installs the callbacks and the
  // message buffer. The three values are not used. 0 or a code.
  int32_t init(int32_t a, int32_t b, int32_t c);
  // Tests: works over a manager they made (not owned), as init(a, b, c) does otherwise.
  int32_t attach(SessionManager& manager);
  // The network start from the command line: the info file positioned at its block
  // "Multiplayer". The lobby attempt's result (the session layer's unavailable code: no lobby
  // exists), or mpInfoKeyMissing / mpBadInfoValue (infoKeyMissing names the key), mpBadCheckInId (a
  // server's CheckInId other than 0, the host's number), mpBadProtocol, mpNoSession.
  virtual int32_t init(VarEzaFile& info);
  void initStartupParameters();
  void resetForNewGame();
  void destroy();
  int32_t connectIPX();
  int32_t connectInternet(const char* address);
  // 0, -1, or mpBadCheckInId when a CheckInId was set that is not the host's player number (the
  // session is left again).
  int32_t createSession(const char* sessionName, const char* playerName, int32_t maxPlayers);
  // 0, -1 (no matching session) or -2 (the join failed).
  int32_t joinSession(const char* sessionName, const char* playerName);
  // No lobby or outside service exists: the session layer's unavailable code.
  int32_t setupLobbyGame();
  void leaveSession();
  // One receive pass of the session layer; a player setup refused during it leaves the session
  // afterwards.
  void processReceiveList();
  int32_t numPlayers() const;
  int32_t playersInSession() const;
  bool playersOnHomeTeam(std::vector<KzDPPlayer*>& list);
  bool playersOnEnemyTeam(std::vector<KzDPPlayer*>& list);
  bool isMyTeammate(uint32_t id);
  void initUpdateFrequencies();

  // ---- Check-in and ready tables, start-up, server change, lost players
  // (MultiPlayerStartup.cpp).
  // Every active player of the session has its check-in slot filled; an active player without
  // a number 0 to 5 is not checked in.
  bool allPlayersCheckedIn() const;
  void switchServers();
  void setServer(uint32_t id);
  void playerLeftGame(uint32_t id);
  void handleLocalPlayerRemoved();
  // The session-lost system message: during the start delay counted (the 11th ends the program) and
  // remembered, and handleLocalPlayerRemoved runs when the delay ends; otherwise at once.
  void sessionLost();
  // System messages of the session (routed by handleSystemMessage): a player was created (one
  // more LAN player; the server sends it the player setup), and a player joined a group (the
  // team pair of a numbered player).
  void handleSysCreatePlayer(uint32_t id);
  void handleSysAddPlayerToGroup(uint32_t group, uint32_t player);
  // The scenario run tells when its start delay has ended.
  void startDelayEnded();
  // The OK of the lost-connection dialog: a lobby game ends the program; otherwise MPlayer is
  // destroyed and cleared.
  void lostConnectionDialogExit();

  // ---- Senders (15-21, 35, 36: MultiPlayerStartup.cpp; 13, 32, 33, 37-45 and sendToHost:
  // GameDispatcher.cpp).
  // 0, or the session layer's code, mpNoSession or mpMessageTooLarge; 37, 39 and 40 send the
  // name's base name (mpBadFileName when it has none that a receiver may open).
  int32_t sendChat(uint32_t group, const char* text);
  int32_t sendPlayerCheckIn();
  int32_t sendPlayerSetup(uint32_t to);
  int32_t sendPlayerCheckInReceipt(int32_t slot);
  int32_t sendStartPlanning();
  // The flags are the roster units' pilots' random flags (a pilotless unit sends 0).
  int32_t sendStartScenario(const std::array<uint32_t, 6>& table, const char* text);
  int32_t sendEndScenario(uint32_t result);
  int32_t sendPrepareScenario();
  int32_t sendReadyForBattle();
  int32_t sendFileInquiry(const char* name);
  int32_t sendDeployForce(const DeployForceMessage& message);
  int32_t sendRemoveForce(const RemoveForceMessage& message);
  int32_t sendLoadMission(const char* name);
  int32_t sendStart(const char* packet);
  int32_t sendJoinTeam(uint32_t playerId, int32_t team, int32_t slot);
  int32_t sendSwitchScreen(int32_t value);
  int32_t sendResourcePoints(int32_t team, int32_t points);
  int32_t sendTechBase(int32_t team, int32_t value);
  int32_t sendPlayerReady();
  // -1 without a session manager, -2 on the host itself.
  int32_t sendToHost(const uint8_t* message, uint32_t size, bool guaranteed);

  // ---- Handlers, run by the dispatcher once a message passed its checks. The sender is the
  // player id the session layer names.
  // MultiPlayerStartup.cpp:
  void handleAppPlayerCheckIn(uint32_t sender, const PlayerCheckInMessage& message);
  void handleAppPlayerCheckInReceipt(uint32_t sender, const CheckInReceiptMessage& message);
  void handleAppStartPlanning(uint32_t sender);
  void handleAppStartScenario(uint32_t sender, const StartScenarioMessage& message);
  void handleAppEndScenario(uint32_t sender, const EndScenarioMessage& message);
  void handleAppPrepareScenario(uint32_t sender);
  void handleAppReadyForBattle(uint32_t sender, const ReadyForBattleMessage& message);
  // MultiPlayerSessions.cpp. A CheckInId set before (the info file) that is not the number the
  // session gave this machine is refused: setupRefused = mpBadCheckInId, and the machine leaves
  // the session once the receive pass has ended.
  void handleAppPlayerSetup(uint32_t sender, const PlayerSetupMessage& message);
  // GameDispatcher.cpp:
  void handleAppChat(uint32_t sender, const ChatMessage& message);
  void handleAppDeployForce(uint32_t sender, const DeployForceMessage& message);
  void handleAppRemoveForce(uint32_t sender, const RemoveForceMessage& message);
  void handleAppPlayerUpdate(uint32_t sender);
  void handleAppFileInquiry(uint32_t sender, const FileInquiryMessage& message);
  void handleAppFileReport(uint32_t sender, const FileReportMessage& message);
  void handleAppLoadMission(uint32_t sender, const LoadMissionMessage& message);
  void handleAppStart(uint32_t sender, const StartMessage& message);
  void handleAppJoinTeam(uint32_t sender, const JoinTeamMessage& message);
  void handleAppSwitchScreen(uint32_t sender, const SwitchScreenMessage& message);
  void handleAppRPUpdate(uint32_t sender, const ResourcePointsMessage& message);
  void handleAppTechbaseChange(uint32_t sender, const TechBaseMessage& message);
  void handleAppPlayerReady(uint32_t sender);

  // The chat handler (the console's by default; logistics installs its own and restores it).
  using ChatHandler = std::function<void(uint32_t sender, const ChatMessage& message)>;
  void setChatHandler(ChatHandler handler);
  void restoreChatHandler();

  // The session layer's callbacks (GameDispatcher.cpp): application messages (6, 9, 12
  // and the game's 13 to 45 through the dispatcher) and system messages.
  void handleApplicationMessage(const KzDPMessage& message);
  void handleSystemMessage(const KzDPMessage& message);
  static void applicationCallback(KzDPMessage* message, uintptr_t self);
  static void systemCallback(KzDPMessage* message, uintptr_t self);

  // ---- Rosters and queues (MultiPlayer.cpp). 0 or a code; nothing is added on a code.
  // mpTooManyLocalMovers for a 13th.
  int32_t addToLocalMovers(Mover* unit);
  // mpTooManyMovers for a 25th.
  int32_t addToMoverRoster(Mover* unit);
  // The first free of the player's 12 slots: mpNoSuchPlayer for a player outside 0-5 (the unit
  // stays in the common roster only), mpTooManyPlayerMovers when none is free.
  int32_t addToPlayerMoverRoster(int32_t player, Mover* unit);
  // mpTooManyTurrets for a 65th.
  int32_t addToTurretRoster(GameObject* turret);
  // Packs, checks the word unpacks equal, tallies its kind and queues it: mpQueueFull for a
  // 1025th (counted), mpBadWorldState when it does not come back equal.
  int32_t addWorldStateChunk(WorldStateChunk& chunk);
  // Build and add; a builder's refusal is returned (the scenario script's messages then raise a
  // script error in the caller).
  int32_t addMissionScriptMessageChunk(int32_t code, int32_t parameter);
  int32_t addArtilleryChunk(int32_t commander, int32_t strikeType, int32_t cellRow,
                            int32_t cellColumn, int32_t seconds);
  int32_t addMineChunk(int32_t cellRow, int32_t cellColumn, int32_t team, int32_t state,
                       int32_t explosionType);
  // The object's part id; the caller has checked it may burn.
  int32_t addLightOnFireChunk(uint32_t objectPartId, int32_t seconds);
  // The unit's roster index is carried: mpBadWorldState for a unit not in the roster.
  int32_t addPilotKillStat(Mover* unit, int32_t vehicleClass);
  // Copies the world-state queue out (room for mpMaxQueued words) and empties it; the count.
  int32_t grabWorldStateChunks(uint32_t* words);
  // A packed weapon-hit word (the caller has checked it unpacks equal): mpQueueFull for a
  // 1025th (counted).
  int32_t addWeaponHitChunk(uint32_t word);
  // Removes up to n words from the front of the queue; the count taken.
  int32_t grabWeaponHitChunks(uint32_t* words, int32_t n);
  int32_t rosterIndexOf(const Mover* unit) const;

  // ---- Orders a client sends to the server, and their handlers (22-24:
  // MultiPlayerOrders.cpp).
  // The senders carry this machine's player number as the commander; 0 or the session layer's
  // code, mpNoSession without a session or a number. On the server itself 22 and 24 are handled
  // here (no message goes out).
  // 22 to the server: the flags (PlayerOrderMessage) and the order's packed words.
  int32_t sendPlayerOrder(uint8_t flags, uint32_t word0, uint32_t word1);
  // 23 to all: lance 0-3, member bits by local index, the point's local index (one of them).
  int32_t sendPlayerMoverGroup(int32_t lance, uint16_t memberBits, int32_t pointLocalIndex);
  // 24 to the server: the target point and the packed strike word.
  int32_t sendPlayerArtillery(float x, float y, uint32_t strike);
  // The handlers, once the dispatcher's and the world's checks passed.
  void handleAppPlayerOrder(uint32_t sender, const PlayerOrderMessage& message);
  void handleAppPlayerMoverGroup(uint32_t sender, const PlayerMoverGroupMessage& message);
  void handleAppPlayerArtillery(uint32_t sender, const PlayerArtilleryMessage& message);

  // ---- The server's unit and turret updates, and their handlers (25-29:
  // MultiPlayerUnitUpdates.cpp). Each sender sends nothing when it has nothing to carry; 0 or
  // the session layer's code.
  int32_t sendMoverUpdate();
  int32_t sendTurretUpdate();
  int32_t sendMoverWeaponFireUpdate();
  int32_t sendTurretWeaponFireUpdate();
  int32_t sendMoverCriticalHitUpdate();
  // (The messages are declared here and laid out in net/UnitUpdateMessages.h.)
  // The handlers, run on every machine once the dispatcher's checks passed; a server changes
  // nothing (its own units made the records) but for the expected sequence numbers.
  void handleAppMoverUpdate(uint32_t sender, const struct MoverUpdateMessage& message);
  void handleAppTurretUpdate(uint32_t sender, const struct TurretUpdateMessage& message);
  void handleAppMoverWeaponFire(uint32_t sender, const struct MoverWeaponFireMessage& message);
  void handleAppTurretWeaponFire(uint32_t sender, const struct TurretWeaponFireMessage& message);
  void handleAppMoverCritHits(uint32_t sender, const struct MoverCriticalHitMessage& message);
  // The numbering of one kind of update (25 or 26) as a receiver follows it: the sender whose
  // numbers it follows and the number it expects next. A number from another sender (a new
  // server) starts the count again.
  struct UpdateSequence {
    bool known = false;
    uint32_t from = 0;
    uint16_t expected = 0;
    // Updates skipped before `number` from `sender` (0 or more), or -1 for one older than the
    // last applied. Compared as a signed 16-bit difference, so the numbers wrap.
    int32_t skippedBefore(uint32_t sender, uint16_t number) const;
    void applied(uint32_t sender, uint16_t number);
  };
  UpdateSequence moverUpdates, turretUpdates;

  // ---- Weapon hits, world state and the server's schedule (30, 31:
  // MultiPlayerWorldUpdates.cpp, MultiPlayerSchedule.cpp).
  int32_t sendWeaponHitUpdate();
  int32_t sendWorldStateUpdate();
  // The server's duties each frame of a started scenario: the update groups that are due.
  // Each time advances one interval a frame at most; the first frame a machine serves starts
  // its times at the scenario's time (a machine that becomes server mid-game would otherwise
  // send every frame while catching up from 0) and sends every group at once.
  void updateClients();
  // The world-state group (31, 27, 28, 30, 29) whether due or not: the server's last frame
  // sends it before the end of the scenario (21), so the clients see the final hits.
  void sendWorldStateGroup();
  // The end of the scenario from the server: the pending group, then 21.
  int32_t sendEndOfScenario(uint32_t result);
  // Handlers of 30 and 31 (a client's world applies each word that passes its checks; a word
  // that fails is counted and dropped, the rest of the message still applies).
  void handleAppWeaponHitUpdate(uint32_t sender, const WeaponHitsMessage& message);
  void handleAppWorldStateUpdate(uint32_t sender, const WorldStateMessage& message);
  // Messages of 30 and 31 sent.
  uint64_t weaponHitMessagesSent = 0, worldStateMessagesSent = 0;
  // Fire records of 31: the ones a server sent, the ones a client applied to its world.
  uint64_t worldStateFires = 0;
  // A queue that filled while a scenario runs on the server is sent at once rather than
  // refusing the record: how often that happened.
  uint64_t earlyWeaponHitFlushes = 0, earlyWorldStateFlushes = 0;

  // ---- What the dispatcher and the game read.
  // The player number (0-5) of an active player, -1 for anyone else.
  int32_t playerNumberOf(uint32_t id) const;
  bool groupListed(uint32_t id) const;
  MultiPlayerGame& game() { return game_; }
  SessionManager* sessionManager() { return sessionManager_; }
  GameDispatcher& dispatcher() { return dispatcher_; }
  uint32_t localId() const;

  // ---- State.
  // Groups: all players, the two sides, and which side is home and which the enemy.
  uint32_t allPlayersGroup = 0;
  uint32_t aurelPactGroup = 0;
  uint32_t keshGroup = 0;
  uint32_t homeGroup = 0;
  uint32_t enemyGroup = 0;
  uint32_t serverId = 0;
  uint32_t hostId = 0;
  bool localDelivery = false;
  bool server = false;
  bool host = false;
  bool hostLeft = false;
  int32_t checkInId = -1;                 // -1 not set, else 0-5: slot and commander number
  int32_t homeTeam = -1;                  // -1 not set, 0 AurelPact, 1 Kesh
  std::string sessionName;                // at most 79 characters
  std::string playerName;                 // at most 79 characters
  std::array<uint32_t, 6> checkInTable{}; // player ids by check-in id
  std::array<int32_t, 6> readyFlags{};    // by player number (45)
  // Who said ready for battle (36) from the briefing, by player number; every machine keeps
  // it, the server's check-in table aside.
  std::array<bool, 6> battleReady{};
  bool planningStarted = false;
  bool scenarioStarted = false;
  bool preparing = false;
  uint32_t endResult = 0;
  // Team membership seen from the session: (player id, group id) by player number.
  std::array<std::pair<uint32_t, uint32_t>, 6> teamPairs{};
  // Rosters.
  std::array<Mover*, mpMaxLocalMovers> localMovers{};
  int32_t numLocalMovers = 0;
  std::array<Mover*, mpMaxMovers> moverRoster{};
  int32_t numMovers = 0;
  std::array<std::array<Mover*, mpMaxLocalMovers>, 6> playerMovers{};
  std::array<GameObject*, mpMaxTurrets> turretRoster{};
  int32_t numTurrets = 0;
  // Update schedule (the server's broadcasts; the next times are scenario seconds).
  UpdateIntervals intervals;
  float nextMoverUpdate = 0.0f, nextTurretUpdate = 0.0f, nextWorldStateUpdate = 0.0f;
  uint16_t moverSequence = 0, turretSequence = 0, worldStateSequence = 0;
  // Queues.
  std::array<uint32_t, mpMaxQueued> weaponHits{};
  int32_t numWeaponHits = 0;
  std::array<uint32_t, mpMaxQueued> worldStates{};
  int32_t numWorldStates = 0;
  std::array<int32_t, wsKinds> worldStateTally{};
  // Records refused because their queue was full: weapon hits, world states.
  uint64_t refusedWeaponHits = 0, refusedWorldStates = 0;
  // Players of a game no lobby launched (1 at start-up); a lobby-launched game.
  int32_t numLANPlayers = 1;
  bool lobbyGame = false;
  // Session-lost reports during the start delay, and one waiting for the delay's end.
  int32_t badSessionCounter = 0;
  bool sessionLostPending = false;
  // Units that refused computer control when this machine became the server.
  uint64_t refusedComputerControl = 0;
  // Where initUpdateFrequencies reads the preferences (the working folder's by default).
  std::string prefsPath = "prefs.cfg";
  // The program was started with a start-up packet file (the info file's CheckInId is then
  // not used). Set before init(info).
  bool startupPacket = false;
  // The required key init(info) did not find.
  std::string infoKeyMissing;
  // Why this machine refused the player setup (0 when it did not), and the leave that follows
  // at the end of the receive pass.
  int32_t setupRefused = 0;
  bool leavePending = false;

private:
  // The check-ins, the start flags, the rosters and the update schedule of one game.
  void clearGameState();
  // The three groups, made by the host.
  int32_t createGroups();
  // Home and enemy group by homeTeam; the local player joins the home and all-players groups.
  void joinSideGroups();

  int32_t send(uint32_t to, const uint8_t* message, uint32_t size, bool guaranteed);
  // Whether this machine's dispatcher also runs a message it sends: no, yes, or as the send
  // this one happens within set it (the update senders leave it so).
  enum class LocalCopy : uint8_t { No, Yes, AsSet };
  // Encodes a message in at most `limit` bytes and sends it to `to` (0: everyone), guaranteed
  // or not as its table row says: mpMessageTooLarge when it does not fit, else send's result.
  // Defined in MultiPlayerSend.h.
  template <class Message>
  int32_t sendEncoded(uint32_t to, const Message& message, LocalCopy copy,
                      uint32_t limit = kzMessageCapacity);
  // A chat line to everyone, this machine included.
  void sendChatToAllAndSelf(const std::string& text);
  // Every roster unit under computer control (a refusal is logged, counted and skipped).
  void takeRosterUnderComputerControl();
  // sendEncoded within a current session: mpNoSession without one; `alsoHere` runs it through
  // the local dispatcher as well.
  template <class Message>
  int32_t sendGameMessage(uint32_t to, const Message& message, bool alsoHere);
  void deliverLocally(const uint8_t* message, uint32_t size);

  // The schedule's own state: whether this machine has served a frame, and that
  // frame's scenario time (a time that goes back means a new scenario).
  bool scheduleServing_ = false;
  float scheduleLastFrame_ = 0.0f;
  // Sends a message of 30 or 31 to all (not here) and counts it once encoded.
  template <class Message> int32_t sendRecordWords(const Message& message);
  // The schedule's three sends of a frame, by what is due.
  void sendDueUpdates(bool worldStateDue, bool moverDue, bool turretDue);

  MultiPlayerGame& game_;
  SessionManager* sessionManager_ = nullptr;
  bool ownsSessionManager_ = false;
  std::vector<uint8_t> buffer_;
  GameDispatcher dispatcher_;
  ChatHandler chatHandler_;
};

// The game's one, while a multiplayer game exists.
extern MultiPlayer* MPlayer;
// The connection type when the last connection was lost (the connect screen reads it).
extern int32_t LastConnectionType;
