#pragma once
// The one object of the session layer. It connects (TCP/IP only on this system), lists,
// hosts, joins and leaves sessions, keeps the players and groups, numbers the players 0 to 5,
// chooses and moves the server, carries messages with guaranteed delivery (exactly once, in
// order, per sender) and copies files. Everything runs on the caller's thread: the game calls
// ProcessMessages from its loops, and every complete message reaches the game through one of
// two callbacks.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/FileTransferInfo.h"
#include "net/KzDPGroup.h"
#include "net/KzDPMessage.h"
#include "net/KzDPMsgList.h"
#include "net/KzDPNetworkProtocol.h"
#include "net/KzDPPlayer.h"
#include "net/KzDPSession.h"
#include "net/SessionMessageCheck.h"
#include "platform/NetSession.h"

using KzMessageCallback = void (*)(KzDPMessage* message, uintptr_t user);

inline constexpr int kzInitialPool = 900;
// The pool grows past its first 900 buffers when it runs dry; this bounds it.
inline constexpr int kzMaximumPool = 16384;
inline constexpr int64_t kzPingInterval = 2000;
inline constexpr uint32_t kzServerMemoryFloor = 100000;
inline constexpr int32_t kzUnavailable = netErrorUnavailable;

class SessionManager {
public:
  // `settings` and `factory` reach the network service (loopback and fake ports in tests).
  explicit SessionManager(const NetApplicationId& guid, NetSessionSettings settings = {},
                          NetPortFactory factory = {});
  virtual ~SessionManager();
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;
  virtual void destroy();

  // The one instance, with the owner word of whoever asked last.
  static SessionManager* GetGlobalPointer(uintptr_t owner);
  static int ReleaseGlobalPointer(uintptr_t owner);

  // Connections.
  int CreateDirectPlayInterface();
  int DestroyDirectPlayInterface();
  void EnumerateConnections();
  std::vector<std::unique_ptr<KzDPNetworkProtocol>>& GetConnections() { return connections_; }
  int32_t SetCurrentConnection(int32_t type);
  int32_t ConnectTCP(const char* address);
  int32_t ConnectIPX();
  int32_t ConnectModem(const char* phone, const char* modem);
  int32_t ConnectComPort(int32_t port, int32_t baud, int32_t stopBits, int32_t parity,
                         int32_t flow);
  int FindModems();
  const char* GetModemName(int index) const;
  int isTCPAvailable() { return 1; }
  int isIPXAvailable() { return 0; }
  int isModemAvailable() { return 0; }
  int32_t Dial();
  void CancelDialing();
  int WasLaunchedFromLobby() { return 0; }
  int32_t SetupLobbyConnection(void (*before)(), void (*after)());
  int32_t connectionType() const { return connectionType_; }

  // Sessions.
  std::vector<std::unique_ptr<KzDPSession>>* GetSessions();
  void ClearSessionList();
  KzDPSession* FindMatchingSession(uint32_t instance);
  int HostSession(const KzDPSession& description, const char* playerName);
  int32_t JoinSession(uint32_t instance, const char* playerName);
  int LockSession();
  void StartGame();
  int LeaveSession();
  int32_t CreatePlayer(const char* name);
  KzDPSession* currentSession() const { return current_; }

  // Players and groups.
  std::vector<std::unique_ptr<KzDPPlayer>>& GetPlayers() { return players_; }
  void EnumeratePlayers();
  std::vector<std::unique_ptr<KzDPGroup>>& GetGroups() { return groups_; }
  KzDPPlayer* GetPlayer(uint32_t id);
  KzDPPlayer* GetPlayerNumber(int32_t number);
  KzDPGroup* GetGroup(uint32_t id);
  int32_t CreateGroup(uint32_t& id, const char* name, const uint8_t* data, uint32_t size,
                      uint32_t flags);
  int AddPlayerToGroup(uint32_t group, uint32_t player);
  int RemovePlayerFromGroup(uint32_t group, uint32_t player);
  // The group's members; false for a group this machine does not know.
  bool GetPlayerListForGroup(uint32_t group, std::vector<KzDPPlayer*>& list);
  int32_t GivePlayerAnID(KzDPPlayer* player);
  int RemovePlayerFromGame(KzDPPlayer* player);
  int RemovePlayerWithID(uint32_t id);

  // Server choice and ping order.
  void SendSystemInformation();
  void SendLatencyInfo();
  int32_t TallyLatencies();
  int ReadyToChooseServer() const { return localPlayer_ != nullptr && readyToChoose_ ? 1 : 0; }
  void SwitchServers();
  void SendPing();
  int GetStats(std::string& text);
  const std::array<uint8_t, 6>& pingOrder() const { return pingOrder_; }
  // The listed player numbers (the first of each), then every number not listed, ascending:
  // every machine that has heard the same message holds the same whole order.
  static std::array<uint8_t, 6> completePingOrder(const uint8_t* listed, uint32_t count);

  // Sending. Every message is at most 512 bytes; a longer one is refused with
  // netErrorTooLarge. Guaranteed sends write the send count into the caller's buffer.
  int32_t SendMessageA(uint32_t to, const uint8_t* message, uint32_t size);
  int32_t BroadcastMessage(const uint8_t* message, uint32_t size);
  int32_t SendMessageToServer(uint8_t* message, uint32_t size);
  int32_t SendMessageToPlayerGuaranteed(uint32_t to, uint8_t* message, uint32_t size, int assign);
  int32_t SendMessageToGroupGuaranteed(uint32_t group, uint8_t* message, uint32_t size);
  int32_t SendMessageToServerGuaranteed(uint8_t* message, uint32_t size);
  int32_t SendMessageFromInfo(KzDPMessage* message);
  void SendPreIDGuaranteedMessages();

  // Receiving.
  void SetApplicationCallback(KzMessageCallback callback, uintptr_t user);
  void SetSystemCallback(KzMessageCallback callback, uintptr_t user);
  void SetFileReceivedCallback(KzFileCallback callback, uintptr_t user);
  void ProcessMessages();
  // A handler ends the receive pass after the message it is handling; what is left waits for
  // the next pass, in order (as a removal of this player ends it).
  void endReceivePass() { endPass_ = true; }

  // Files.
  void SetHomeDirectory(const char* path);
  const std::string& homeDirectory() const { return home_; }
  void setFileSizeCap(uint32_t bytes) { fileCap_ = bytes; }
  // The silence after which a player counts as gone, for the session to come and the one open.
  void setTimeout(int64_t milliseconds);
  // 0 to 255, or -1 when the file cannot be read or exceeds the size cap.
  int32_t BroadcastFile(const char* fileName, const char* folder, KzFileCallback callback,
                        uintptr_t user = 0);
  void UpdateFilesToSend();
  size_t filesBeingSent() const { return outgoing_.size(); }
  // Nothing this machine means to deliver is still outstanding: every guaranteed message to a
  // player still in the game acknowledged, none held back by a full window or waiting for the
  // player numbers, no file still being sent. A machine that leaves once this holds loses none.
  bool allAcknowledged() const;
  size_t filesBeingReceived() const { return incoming_.size(); }

  KzDPMessage* GetMessageFromEmptyQueue();
  void AddMessageToEmptyQueue(KzDPMessage* message);

  uint32_t localId() const { return localId_; }
  uint32_t serverId() const { return serverId_; }
  bool isHost() const { return hostFlag_; }
  bool numbersAssigned() const { return numbersAssigned_; }
  bool gameStarted() const { return gameStarted_; }
  KzDPPlayer* localPlayer() const { return localPlayer_; }
  NetSession* network() { return directPlay_.get(); }
  uint64_t drops(KzDrop reason) const { return drops_[static_cast<size_t>(reason)]; }
  uint64_t totalDrops() const;
  int32_t poolSize() const { return static_cast<int32_t>(allMessages_.size()); }
  int32_t freeMessages() const { return emptyQueue_.Size(); }

private:
  // Receive pass.
  void ReceiveThread();
  void RTProcessApplicationMessage(KzDPMessage* message);
  void RTHandleNewGuaranteedMessage(KzDPMessage* message, KzDPPlayer* player);
  void ApplyPlayerIds(KzDPMessage* message, KzDPPlayer* sender);
  void ApplyAcknowledgements(KzDPMessage* message, KzDPPlayer* sender);
  void UpdateGuaranteedMessages(int64_t now);
  void UpdatePlayerGuaranteedMessages(KzDPPlayer* player, int64_t now);
  bool ProcessSystemMessages();
  bool ProcessApplicationMessages();
  // Before a leave or the session's loss: what the affected players sent, handed up first.
  // False when a handler ended the pass.
  bool DeliverBeforeLeave(const KzDPMessage* message);
  bool DeliverFrom(uint32_t id);
  // The player's guaranteed messages in their order; false when a handler ended the pass.
  bool DeliverGuaranteedFrom(uint32_t id);
  bool HandleApplicationMessage(KzDPMessage* message);
  void PreHandleSystemMessage(KzDPMessage* message);
  void PostHandleSystemMessage(KzDPMessage* message);
  void Dispatch(KzMessageCallback callback, uintptr_t user, KzDPMessage* message);

  // Sending.
  int32_t SendGuaranteedNow(KzDPPlayer* player, uint8_t* message, uint32_t size, int assign);
  void QueueCopy(KzDPMsgList& queue, const uint8_t* message, uint32_t size, uint32_t to,
                 bool groupForm);
  void ReleaseHeld(KzDPPlayer* player);

  // Players.
  void AddPlayerOrGroup(uint32_t kind, uint32_t id, const std::string& name);
  void DeletePlayerOrGroup(uint32_t kind, uint32_t id);
  KzDPPlayer* NewPlayerEnumeration(uint32_t id, const std::string& name);
  void SendPlayerTable(uint32_t to);
  void SendPlayersInGroupMessages(KzDPPlayer* player);
  void ChooseServerAfter(KzDPPlayer* leaving);
  void SetServer(uint32_t id);
  void UpdateSuccession();
  void ApplyGroupMembers(KzDPMessage* message);
  void ApplyPingOrder(KzDPMessage* message);
  // The server's current order of succession to a machine that joined after the last ping.
  void SendPingOrder(uint32_t to);
  void ProcessLatencyMessage(KzDPMessage* message);
  void ReleasePlayerMessages(KzDPPlayer* player);
  void ClearPlayers();

  // Files.
  void HandleFileBegin(KzDPMessage* message);
  void HandleFileChunk(KzDPMessage* message);
  void AbortTransfersFrom(uint32_t sender);

  void Drop(KzDrop reason) { ++drops_[static_cast<size_t>(reason)]; }
  void Unavailable(const char* what);

  NetApplicationId guid_;
  NetSessionSettings settings_;
  NetPortFactory factory_;
  std::unique_ptr<NetSession> directPlay_;
  std::recursive_mutex lock_;
  std::recursive_mutex addingMessageList_;

  std::vector<std::unique_ptr<KzDPNetworkProtocol>> connections_;
  std::vector<std::unique_ptr<KzDPSession>> sessions_;
  std::vector<std::unique_ptr<KzDPPlayer>> players_;
  std::vector<std::unique_ptr<KzDPGroup>> groups_;
  std::vector<std::unique_ptr<FileTransferInfo>> outgoing_;
  std::vector<std::unique_ptr<FileTransferInfo>> incoming_;
  KzDPSession* current_ = nullptr;
  int32_t connectionType_ = kzConnectionNone;
  int32_t offeredConnections_ = 0;
  NetAddress target_;
  bool targetGiven_ = false;

  std::vector<std::unique_ptr<KzDPMessage>> allMessages_;
  KzDPMsgList emptyQueue_;
  KzDPMsgList systemQueue_;
  KzDPMsgList applicationQueue_;
  KzDPMsgList preIdReceived_;
  KzDPMsgList preIdToSend_;
  KzDPMsgList preIdToServer_;
  std::array<std::array<uint8_t, kzAckBatchSize>, 6> batches_{};

  KzMessageCallback applicationCallback_ = nullptr;
  uintptr_t applicationUser_ = 0;
  KzMessageCallback systemCallback_ = nullptr;
  uintptr_t systemUser_ = 0;
  KzFileCallback fileCallback_ = nullptr;
  uintptr_t fileUser_ = 0;

  std::array<int64_t, 6> departed_{};
  std::array<uint8_t, 12> newServerMessage_{};
  uint32_t localId_ = 0;
  uint32_t serverId_ = 0;
  KzDPPlayer* localPlayer_ = nullptr;
  bool hostFlag_ = false;
  bool gameStarted_ = false;
  bool numbersAssigned_ = false;
  bool readyToChoose_ = false;
  bool removing_ = false;
  bool endPass_ = false;
  uint8_t nextTransferId_ = 0;
  std::array<uint8_t, 6> pingOrder_{0, 1, 2, 3, 4, 5};
  int64_t nextPingTime_ = 0;
  std::string home_;
  uint32_t fileCap_ = kzDefaultFileCap;
  std::array<uint64_t, static_cast<size_t>(KzDrop::Count)> drops_{};
};
