#pragma once
// A peer-to-peer session of up to six players over datagrams: what the game's session layer
// needs of a network service, and nothing of the game.
//
// One machine hosts: it keeps the session description, accepts or refuses joins and hands out
// 32-bit player and group ids from one counter that never goes back (the counter travels with
// the session: every machine keeps the highest id it has seen). Every datagram is wrapped in an
// envelope (magic "IV", version, kind, session instance id). The sender of a datagram is the
// player whose address it came from; an address that is no player reaches only discovery and
// joining. The host's notices (players and groups made or gone, members added or removed,
// session flags) reach every member reliably and in order, and each member turns them into
// system messages for its reader (sender 0, layouts below). Members send heartbeats when idle;
// the host announces a member silent past the time-out as gone. When the host goes, every
// survivor takes the first id of the succession list that is still present (the lowest id
// when none is), so all pick the same; a member that hears no one at all loses the session.
//
// System message layouts (all little-endian, starting with the 32-bit type):
//   netSysCreatePlayerOrGroup  type, kind (1 player, 2 group), id, name length (1 byte), name
//   netSysDestroyPlayerOrGroup type, kind, id
//   netSysAddPlayerToGroup     type, group id, player id
//   netSysDeletePlayerFromGroup type, group id, player id
//   netSysSetSessionDesc       type, flags, maximum players
//   netSysHost                 type (this machine has become the host)
//   netSysSessionLost          type

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DatagramPort.h"

inline constexpr uint32_t netSysCreatePlayerOrGroup = 0x0003;
inline constexpr uint32_t netSysDestroyPlayerOrGroup = 0x0005;
inline constexpr uint32_t netSysAddPlayerToGroup = 0x0007;
inline constexpr uint32_t netSysDeletePlayerFromGroup = 0x0021;
inline constexpr uint32_t netSysSessionLost = 0x0031;
inline constexpr uint32_t netSysHost = 0x0101;
inline constexpr uint32_t netSysSetSessionDesc = 0x0104;
inline constexpr uint32_t netKindPlayer = 1;
inline constexpr uint32_t netKindGroup = 2;

// Session flags, as the session description carries them.
inline constexpr uint32_t netSessionNewPlayersDisabled = 0x0001;
inline constexpr uint32_t netSessionMigrateHost = 0x0004;
inline constexpr uint32_t netSessionKeepAlive = 0x0040;
inline constexpr uint32_t netSessionPasswordRequired = 0x0400;

// Results (0 is success).
inline constexpr int32_t netOk = 0;
inline constexpr int32_t netErrorNoPort = static_cast<int32_t>(0x88770101u);
inline constexpr int32_t netErrorNotConnected = static_cast<int32_t>(0x88770102u);
inline constexpr int32_t netErrorTooLarge = static_cast<int32_t>(0x88770103u);
inline constexpr int32_t netErrorNoSuchPlayer = static_cast<int32_t>(0x88770104u);
inline constexpr int32_t netErrorSessionFull = static_cast<int32_t>(0x88770105u);
inline constexpr int32_t netErrorSessionLocked = static_cast<int32_t>(0x88770106u);
inline constexpr int32_t netErrorWrongPassword = static_cast<int32_t>(0x88770107u);
inline constexpr int32_t netErrorNoAnswer = static_cast<int32_t>(0x88770108u);
inline constexpr int32_t netErrorNotHost = static_cast<int32_t>(0x88770109u);
inline constexpr int32_t netErrorUnavailable = static_cast<int32_t>(0x8877010Au);
inline constexpr int32_t netErrorBadArgument = static_cast<int32_t>(0x8877010Bu);

// The longest message a member may send; longer ones are refused, and longer arrivals dropped.
inline constexpr size_t netMaximumMessage = 512;
inline constexpr int netMaximumPlayers = 6;
inline constexpr size_t netMaximumSessionName = 63;
inline constexpr size_t netMaximumPlayerName = 127;

// Faults a session puts on the application datagrams it sends, so that tests of the layers
// above meet loss, duplicates and reordering as a real network would deal them, yet the same on
// every run: with a non-zero seed each datagram is lost, sent twice or held back and sent after
// the next one (or at the next poll) at these rates in percent. Only a loopback-only session
// takes them; the session's own words (joins, notices, heartbeats) go out untouched.
struct NetSendFaults {
  uint32_t seed = 0;
  uint32_t lossPercent = 0;
  uint32_t duplicatePercent = 0;
  uint32_t reorderPercent = 0;
};

struct NetSessionSettings {
  uint16_t discoveryPort = 28760;
  // Where discovery requests go without an address: the LAN broadcast; tests use the
  // loopback broadcast so that nothing leaves the machine.
  uint32_t discoveryHost = lanBroadcastHost;
  uint32_t bindHost = 0; // every interface; tests bind loopback
  int64_t timeoutMilliseconds = 10000;
  int64_t heartbeatMilliseconds = 1000;
  int64_t noticeResendMilliseconds = 250;
  int64_t joinWaitMilliseconds = 3000;
  // Sends only to loopback addresses and ignores datagrams from elsewhere (tests and tools
  // that must never reach another machine).
  bool loopbackOnly = false;
  NetSendFaults sendFaults;
};

using NetApplicationId = std::array<uint8_t, 16>;

struct NetSessionInfo {
  uint32_t instance = 0;
  NetApplicationId application{};
  std::string name;
  uint32_t flags = 0;
  uint32_t maxPlayers = netMaximumPlayers;
  uint32_t currentPlayers = 0;
  NetAddress host; // where joins go
};

struct NetPlayerInfo {
  uint32_t id = 0;
  std::string name;
};

struct NetGroupInfo {
  uint32_t id = 0;
  std::string name;
  std::vector<uint32_t> members;
};

// Why datagrams were dropped, counted for the tools and tests.
enum class NetDrop { Envelope, TooLarge, UnknownSender, WrongSession, BadNotice, Count };

using NetPortFactory = std::function<std::unique_ptr<DatagramPort>(NetAddress, bool shared)>;

class NetSession {
public:
  // Ports come from `factory` (UDP sockets when none is given).
  explicit NetSession(NetSessionSettings settings = {}, NetPortFactory factory = {});
  ~NetSession();
  NetSession(const NetSession&) = delete;
  NetSession& operator=(const NetSession&) = delete;

  // Asks for sessions of `application`: at `target`'s address (its port, or the discovery port
  // when it has none), or by broadcast without one. Replies gather in sessions() as poll runs.
  int32_t enumerateSessions(const NetApplicationId& application, const NetAddress* target);
  const std::vector<NetSessionInfo>& sessions() const { return found_; }
  void clearSessions() { found_.clear(); }

  // Opens a session with this machine as host and its one player.
  int32_t host(const NetSessionInfo& description, std::string_view password,
               std::string_view playerName, uint32_t& playerId);
  // Joins a session found by enumeration; waits (bounded by the join wait) for the answer and
  // the host's table of players and groups, polling and calling the idle hook meanwhile.
  int32_t join(uint32_t instance, std::string_view password, std::string_view playerName,
               uint32_t& playerId);
  // Leaves the session (the others hear it at once, or by time-out when the word is lost).
  void close();
  bool isOpen() const { return localId_ != 0; }

  // Sends to a player, a group (its members but this one) or, with 0, every other player.
  int32_t send(uint32_t to, const uint8_t* data, size_t size);
  // The next message: its size with the sender in `from` (0 for a system message), 0 when
  // none is waiting, datagramTooLarge when it does not fit (it is dropped).
  int receive(uint32_t& from, uint8_t* buffer, size_t capacity);
  // Reads the ports, answers, resends, sends heartbeats and applies time-outs.
  void poll();

  // Groups: only the host makes and removes them; any member changes memberships.
  int32_t createGroup(std::string_view name, uint32_t& id);
  int32_t destroyGroup(uint32_t id);
  int32_t addPlayerToGroup(uint32_t group, uint32_t player);
  int32_t deletePlayerFromGroup(uint32_t group, uint32_t player);
  // The host changes the session's flags (locking it to new players).
  int32_t setSessionFlags(uint32_t flags);
  // Who takes over when the host goes: the first of these ids still present.
  void setSuccession(std::vector<uint32_t> ids) { succession_ = std::move(ids); }
  // Called while join waits (tests pump their other in-process peers here).
  void setIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

  uint32_t localId() const { return localId_; }
  uint32_t hostId() const { return hostId_; }
  bool isHost() const { return localId_ != 0 && hostId_ == localId_; }
  const NetSessionInfo& session() const { return session_; }
  std::vector<NetPlayerInfo> players() const;
  std::vector<NetGroupInfo> groups() const;
  NetAddress localAddress() const;
  uint64_t drops(NetDrop reason) const { return drops_[static_cast<size_t>(reason)]; }
  // Application datagrams the send faults lost, sent twice and held back.
  uint64_t faultsLost() const { return faultLost_; }
  uint64_t faultsDoubled() const { return faultDoubled_; }
  uint64_t faultsHeld() const { return faultHeld_; }
  const NetSessionSettings& settings() const { return settings_; }
  // The silence after which a peer counts as gone can change while the session runs (a long
  // load is given more room than play).
  void setTimeout(int64_t milliseconds) { settings_.timeoutMilliseconds = milliseconds; }

private:
  struct Pending {
    uint32_t seq;
    std::vector<uint8_t> notice;
    int64_t lastSent;
  };
  struct Peer {
    uint32_t id = 0;
    std::string name;
    NetAddress address;
    int64_t lastHeard = 0;
    int64_t lastSent = 0;
    uint32_t nextSeq = 0;
    uint32_t expectedSeq = 0;
    std::deque<Pending> pending;
  };
  struct Group {
    std::string name;
    std::vector<uint32_t> members;
  };
  struct Inbound {
    uint32_t from;
    std::vector<uint8_t> bytes;
  };

  bool openPorts(bool discovery);
  void reset();
  void sendDatagram(const NetAddress& to, uint8_t kind, const uint8_t* payload, size_t size,
                    uint32_t instance);
  void sendToPeer(Peer& peer, uint8_t kind, const uint8_t* payload, size_t size);
  // An application datagram through the send faults.
  void sendApplication(Peer& peer, const uint8_t* payload, size_t size);
  bool faultsActive() const;
  // 0-99, from the faults' own generator.
  uint32_t faultRoll();
  void releaseHeld();
  void readPort(DatagramPort& port, bool discovery);
  void handleDatagram(const NetAddress& from, const uint8_t* data, size_t size, bool discovery);
  void handleDiscovery(const NetAddress& from, const uint8_t* payload, size_t size);
  void handleDiscoveryReply(const NetAddress& from, uint32_t instance, const uint8_t* payload,
                            size_t size);
  void handleJoinRequest(const NetAddress& from, const uint8_t* payload, size_t size);
  void handleJoinRefused(const NetAddress& from, const uint8_t* payload, size_t size);
  void handleNotice(Peer& peer, const uint8_t* payload, size_t size);
  void handleNoticeAck(Peer& peer, const uint8_t* payload, size_t size);
  bool applyNotice(Peer& from, const uint8_t* notice, size_t size);
  void sendNotice(Peer& peer, std::vector<uint8_t> notice);
  void noticeAll(const std::vector<uint8_t>& notice, uint32_t except);
  void resendNotices(int64_t now);
  void sendHeartbeats(int64_t now);
  void applyTimeouts(int64_t now);
  void hostGone(uint32_t oldHost);
  void adoptHost(uint32_t newHost, uint32_t epoch);
  void removePlayer(uint32_t id, bool announce);
  void drop(NetDrop reason) { ++drops_[static_cast<size_t>(reason)]; }
  Peer* peerAt(const NetAddress& address);
  Peer* peerById(uint32_t id);
  void addPlayerRecord(uint32_t id, std::string_view name, const NetAddress& address,
                       bool announce);
  bool changeMembership(uint32_t group, uint32_t player, bool add, bool announce);
  void systemMessage(std::vector<uint8_t> message);
  std::vector<uint8_t> playerNotice(uint32_t id, const std::string& name,
                                    const NetAddress& address) const;
  std::vector<uint8_t> welcomeNotice(uint32_t id) const;
  void noteId(uint32_t id);

  NetSessionSettings settings_;
  NetPortFactory factory_;
  std::unique_ptr<DatagramPort> data_;
  std::unique_ptr<DatagramPort> discovery_;
  std::vector<NetSessionInfo> found_;
  NetSessionInfo session_;
  std::string password_;
  std::string localName_;
  uint32_t localId_ = 0;
  uint32_t hostId_ = 0;
  uint32_t epoch_ = 0;
  uint32_t nextId_ = 1;
  bool snapshotDone_ = false;
  // Joining: where the join went, its nonce, and the host's answer so far.
  bool joining_ = false;
  NetAddress joinTarget_;
  uint32_t joinNonce_ = 0;
  int32_t joinRefusal_ = 0;
  std::unique_ptr<Peer> joinHost_;
  std::vector<std::unique_ptr<Peer>> peers_; // in the order they joined
  std::vector<uint32_t> order_;              // every player's id in that order, ours included
  std::map<uint32_t, Group> groups_;
  std::deque<Inbound> inbound_;
  std::vector<uint32_t> succession_;
  std::function<void()> idleHook_;
  std::array<uint64_t, static_cast<size_t>(NetDrop::Count)> drops_{};
  bool lost_ = false;
  // The send faults' generator and the datagram held back to go out after the next one.
  uint64_t faultState_ = 0;
  struct Held {
    NetAddress to;
    std::vector<uint8_t> payload;
  };
  std::vector<Held> held_;
  uint64_t faultLost_ = 0, faultDoubled_ = 0, faultHeld_ = 0;
};
