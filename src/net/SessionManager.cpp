// Construction, connections and sessions.

#include "net/SessionManager.h"

#include <algorithm>
#include <cstdio>

#include "net/LinkUpHeap.h"
#include "platform/Clock.h"
#include "platform/UserFolders.h"

namespace {

// Opens, finds, enters and leaves network sessions, and owns the pool of message buffers that the
// queues share. A caller picks TCP, lists sessions with GetSessions, then hosts or joins; both
// paths end in CreatePlayer, which fills the pool and rebuilds players and groups from the network
// object. LeaveSession undoes this and puts a fresh network object in place, so the same manager
// can list and host again. Sessions, players and messages are owned by vectors, while current_ and
// the queues hold plain pointers into them, so the order of clearing matters.
SessionManager* instance = nullptr;
uintptr_t instanceOwner = 0;

} // namespace

SessionManager::SessionManager(const NetApplicationId& guid, NetSessionSettings settings,
                               NetPortFactory factory)
    : guid_(guid), settings_(settings), factory_(std::move(factory)) {
  InitLinkUpHeap();
  // The game has one manager; tests run several in one process, so the first one made is the
  // one the global pointer names.
  if (instance == nullptr) {
    instance = this;
  }
  // An all-zero array is the member's default, so the -1 entries must be set here.
  departed_.fill(-1);
  // Only the header is fixed now; CreatePlayer writes the server's id at byte 8 once this machine
  // hosts.
  kzSetHeader(newServerMessage_.data(), kzNewServer | kzGuaranteed);
  CreateDirectPlayInterface();
  nextPingTime_ = clockMilliseconds();
  std::string received = userFolderPath(UserFolder::Data);
  home_ = received.empty() ? std::string("received") : received + "/received";
}

SessionManager::~SessionManager() { destroy(); }

// LeaveSession does nothing without a session and otherwise makes a new network object, so
// everything is released again here whatever it did. The nested locking works because lock_ is
// recursive.
void SessionManager::destroy() {
  std::lock_guard guard(lock_);
  LeaveSession();
  directPlay_.reset();
  outgoing_.clear();
  incoming_.clear();
  ClearPlayers();
  // The queues point at messages that allMessages_ owns, so they are emptied before the messages
  // are freed.
  for (auto* queue : {&emptyQueue_, &systemQueue_, &applicationQueue_, &preIdReceived_,
                      &preIdToSend_, &preIdToServer_}) {
    queue->Clear();
  }
  allMessages_.clear();
  sessions_.clear();
  current_ = nullptr;
  if (instance == this) {
    instance = nullptr;
    instanceOwner = 0;
  }
}

// The latest caller replaces any earlier owner, whose release then returns 0. Without a manager
// the result is null and no owner is recorded.
SessionManager* SessionManager::GetGlobalPointer(uintptr_t owner) {
  if (instance != nullptr) {
    instanceOwner = owner;
  }
  return instance;
}

// Gives up the owner word only; the manager itself lives on and can be asked for again.
int SessionManager::ReleaseGlobalPointer(uintptr_t owner) {
  if (instance == nullptr || instanceOwner != owner) {
    return 0;
  }
  instanceOwner = 0;
  return 1;
}

uint64_t SessionManager::totalDrops() const {
  uint64_t sum = 0;
  for (uint64_t count : drops_) {
    sum += count;
  }
  return sum;
}

bool SessionManager::allAcknowledged() const {
  if (preIdToSend_.Size() + preIdToServer_.Size() > 0 || !outgoing_.empty()) {
    return false;
  }
  for (const auto& player : players_) {
    // An inactive player is sent nothing more and resent nothing but its removal: waiting for
    // it could only end in the caller's time-out.
    if (player.get() == localPlayer_ || !player->active) {
      continue;
    }
    if (player->verifyList.Size() + player->held.Size() > 0) {
      return false;
    }
  }
  return true;
}

void SessionManager::Unavailable(const char* what) {
  std::fprintf(stderr, "Network: %s connections are not available on this system.\n", what);
}

// Keeps a network object that already exists, so a caller wanting a new one must reset directPlay_
// first. The new one takes settings_ as they stand, including a time-out set earlier.
int SessionManager::CreateDirectPlayInterface() {
  if (!directPlay_) {
    directPlay_ = std::make_unique<NetSession>(settings_, factory_);
  }
  EnumerateConnections();
  return 0;
}

// The reset has to follow LeaveSession, which ends by creating a new network object.
int SessionManager::DestroyDirectPlayInterface() {
  LeaveSession();
  directPlay_.reset();
  connectionType_ = kzConnectionNone;
  return 0;
}

void SessionManager::EnumerateConnections() {
  connections_.clear();
  connections_.push_back(std::make_unique<KzDPNetworkProtocol>(
      "TCP/IP", "Internet TCP/IP Connection", kzConnectionTCP));
  offeredConnections_ = kzConnectionTCP;
}

int32_t SessionManager::SetCurrentConnection(int32_t type) {
  if (type != kzConnectionTCP) {
    Unavailable(type == kzConnectionIPX      ? "IPX"
                : type == kzConnectionModem  ? "Modem"
                : type == kzConnectionSerial ? "Serial cable"
                                             : "Outside service");
    return kzUnavailable;
  }
  return ConnectTCP("");
}

// A null or empty address means a search without a fixed target: GetSessions then passes null
// instead of target_. An address that cannot be parsed returns an error with targetGiven_ already
// false and the connection type unchanged.
int32_t SessionManager::ConnectTCP(const char* address) {
  std::lock_guard guard(lock_);
  if (connectionType_ == kzConnectionTCP) {
    directPlay_.reset();
    CreateDirectPlayInterface();
  }
  targetGiven_ = false;
  if (address != nullptr && address[0] != '\0') {
    if (!parseNetAddress(address, settings_.discoveryPort, target_)) {
      return netErrorBadArgument;
    }
    targetGiven_ = true;
  }
  connectionType_ = kzConnectionTCP;
  return netOk;
}

int32_t SessionManager::ConnectIPX() {
  Unavailable("IPX");
  return kzUnavailable;
}

int32_t SessionManager::ConnectModem(const char*, const char* modem) {
  if (modem == nullptr || modem[0] == '\0') {
    return -1;
  }
  Unavailable("Modem");
  return kzUnavailable;
}

int32_t SessionManager::ConnectComPort(int32_t, int32_t, int32_t, int32_t, int32_t) {
  Unavailable("Serial cable");
  return kzUnavailable;
}

int SessionManager::FindModems() { return -1; }

const char* SessionManager::GetModemName(int) const { return nullptr; }

int32_t SessionManager::Dial() { return 1; }

void SessionManager::CancelDialing() {
  directPlay_.reset();
  CreateDirectPlayInterface();
}

int32_t SessionManager::SetupLobbyConnection(void (*)(), void (*)()) {
  Unavailable("Lobby");
  return kzUnavailable;
}

// Returns what the network object has heard so far, then asks again, so a caller repeats the call
// to fill the list. Each call frees the old entries except the current session, so pointers kept
// from an earlier list must not be used.
std::vector<std::unique_ptr<KzDPSession>>* SessionManager::GetSessions() {
  if (!directPlay_) {
    return nullptr;
  }
  std::lock_guard guard(lock_);
  ClearSessionList();
  // Polled here only while this machine has no player id, that is, outside a session.
  if (localId_ == 0) {
    directPlay_->poll();
  }
  for (const NetSessionInfo& info : directPlay_->sessions()) {
    // Leaves out other applications and the session already entered, whose entry survived the
    // clearing and would be listed twice.
    if (info.application != guid_ || (current_ != nullptr && info.instance == current_->instance)) {
      continue;
    }
    auto session = std::make_unique<KzDPSession>();
    session->Initialize(info);
    sessions_.push_back(std::move(session));
  }
  // Replies to this request are read by the next look.
  if (connectionType_ == kzConnectionTCP) {
    directPlay_->enumerateSessions(guid_, targetGiven_ ? &target_ : nullptr);
  }
  return &sessions_;
}

// The current entry stays because current_ points into this vector.
void SessionManager::ClearSessionList() {
  std::erase_if(sessions_,
                [&](const std::unique_ptr<KzDPSession>& s) { return s.get() != current_; });
}

KzDPSession* SessionManager::FindMatchingSession(uint32_t instanceId) {
  for (auto& session : sessions_) {
    if (session->instance == instanceId) {
      return session.get();
    }
  }
  return nullptr;
}

int SessionManager::HostSession(const KzDPSession& description, const char* playerName) {
  std::lock_guard guard(lock_);
  if (!directPlay_) {
    return -1;
  }
  // Set before CreatePlayer, which reads it to make this machine the server; a refused host call
  // takes it back.
  hostFlag_ = true;
  NetSessionInfo info;
  info.application = guid_;
  info.name = description.name;
  info.flags = description.flags;
  info.maxPlayers = std::min<uint32_t>(description.maxPlayers, kzMaximumPlayers);
  uint32_t id = 0;
  if (directPlay_->host(info, description.password, playerName != nullptr ? playerName : "", id) !=
      netOk) {
    hostFlag_ = false;
    return -1;
  }
  auto copy = std::make_unique<KzDPSession>(description);
  // The instance id exists only once the network object has opened the session, so it is read back
  // from there.
  copy->instance = directPlay_->session().instance;
  copy->application = guid_;
  current_ = copy.get();
  sessions_.push_back(std::move(copy));
  if (CreatePlayer(playerName) != netOk) {
    return -2;
  }
  SendSystemInformation();
  return 0;
}

// The session must still be in the list from GetSessions, and the password is taken from that
// entry. An unknown instance gives -1, while a refused join passes on the network's own error.
int32_t SessionManager::JoinSession(uint32_t instanceId, const char* playerName) {
  std::lock_guard guard(lock_);
  KzDPSession* session = FindMatchingSession(instanceId);
  if (session == nullptr || !directPlay_) {
    return -1;
  }
  uint32_t id = 0;
  int32_t result =
      directPlay_->join(instanceId, session->password, playerName != nullptr ? playerName : "", id);
  if (result != netOk) {
    return result;
  }
  hostFlag_ = false;
  current_ = session;
  result = CreatePlayer(playerName);
  if (result == netOk) {
    SendSystemInformation();
  }
  return result;
}

// The name is unused because host or join has already passed it to the network. localId_ and the
// number flags must be set before the players are listed, since NewPlayerEnumeration reads them.
int32_t SessionManager::CreatePlayer(const char*) {
  if (!directPlay_ || !directPlay_->isOpen()) {
    return netErrorNotConnected;
  }
  localId_ = directPlay_->localId();
  {
    std::lock_guard pool(addingMessageList_);
    // Tops up rather than refills: a second session finds the buffers of the first still there and
    // adds none.
    while (poolSize() < kzInitialPool) {
      allMessages_.push_back(std::make_unique<KzDPMessage>());
      emptyQueue_.Add(allMessages_.back().get());
    }
  }
  numbersAssigned_ = false;
  // The host is the server from the start and can number players at once; a joining machine leaves
  // the numbers unassigned here.
  if (hostFlag_) {
    serverId_ = localId_;
    writeLE32(newServerMessage_.data() + 8, serverId_);
    numbersAssigned_ = true;
  }
  EnumeratePlayers();
  groups_.clear();
  // Runs after the players are listed, so that each member known here can be told of its group as
  // well.
  for (const NetGroupInfo& info : directPlay_->groups()) {
    auto group = std::make_unique<KzDPGroup>(info.id, 0, info.name, "", 0);
    for (uint32_t member : info.members) {
      group->AddPlayer(member);
      if (KzDPPlayer* player = GetPlayer(member)) {
        player->JoinGroup(info.id);
      }
    }
    groups_.push_back(std::move(group));
  }
  UpdateSuccession();
  return netOk;
}

// Rebuilds the list from nothing, so KzDPPlayer pointers held from before are no longer valid.
void SessionManager::EnumeratePlayers() {
  ClearPlayers();
  if (!directPlay_ || !directPlay_->isOpen()) {
    return;
  }
  for (const NetPlayerInfo& info : directPlay_->players()) {
    NewPlayerEnumeration(info.id, info.name);
  }
  if (current_ != nullptr) {
    current_->currentPlayers = static_cast<uint32_t>(players_.size());
  }
}

// Returns null for an id already listed, so a repeated announcement adds no second player. The
// host takes number 0 for itself; others get a number here only once numbersAssigned_ is set.
KzDPPlayer* SessionManager::NewPlayerEnumeration(uint32_t id, const std::string& name) {
  if (GetPlayer(id) != nullptr) {
    return nullptr;
  }
  players_.push_back(std::make_unique<KzDPPlayer>(id, name, "", 0));
  KzDPPlayer* player = players_.back().get();
  if (id == localId_) {
    localPlayer_ = player;
    if (hostFlag_) {
      player->playerNumber = 0;
    }
  } else if (numbersAssigned_) {
    player->playerNumber = GivePlayerAnID(player);
  }
  return player;
}

// Only the host can close the session to new players; anyone else gets 0 and nothing changes.
int SessionManager::LockSession() {
  std::lock_guard guard(lock_);
  if (!hostFlag_ || current_ == nullptr || !directPlay_) {
    return 0;
  }
  current_->flags |= netSessionNewPlayersDisabled;
  directPlay_->setSessionFlags(current_->flags);
  gameStarted_ = true;
  return 1;
}

void SessionManager::StartGame() {
  uint8_t message[8] = {};
  kzSetHeader(message, kzStartGame | kzGuaranteed);
  SendMessageToGroupGuaranteed(0, message, sizeof message);
  gameStarted_ = true;
}

int SessionManager::LeaveSession() {
  std::lock_guard guard(lock_);
  // Makes a second call harmless: it returns 0 and leaves the network object alone.
  if (current_ == nullptr || localPlayer_ == nullptr) {
    return 0;
  }
  localId_ = serverId_ = 0;
  hostFlag_ = numbersAssigned_ = gameStarted_ = readyToChoose_ = false;
  current_ = nullptr;
  outgoing_.clear();
  incoming_.clear();
  ClearPlayers();
  groups_.clear();
  for (auto* queue :
       {&systemQueue_, &applicationQueue_, &preIdReceived_, &preIdToSend_, &preIdToServer_}) {
    // Messages go back to the pool instead of being freed, so its size carries over to the next
    // session. Each is taken off its queue before it joins the empty one.
    while (KzDPMessage* message = queue->Head()) {
      queue->TossHead();
      AddMessageToEmptyQueue(message);
    }
  }
  directPlay_.reset(); // says goodbye to the others
  // With no connection type GetSessions sends no more requests until ConnectTCP is called again.
  connectionType_ = kzConnectionNone;
  CreateDirectPlayInterface();
  pingOrder_ = {0, 1, 2, 3, 4, 5};
  return 1;
}

// Returns null once the queue is empty and the pool holds 16384 messages, so callers must check. A
// newly made message is handed out without passing through the queue; AddMessageToEmptyQueue is
// what puts it there.
KzDPMessage* SessionManager::GetMessageFromEmptyQueue() {
  std::lock_guard pool(addingMessageList_);
  KzDPMessage* message = emptyQueue_.Head();
  if (message != nullptr) {
    emptyQueue_.TossHead();
    return message;
  }
  // An empty pool grows; the windows and the batches bound how far.
  if (poolSize() >= kzMaximumPool) {
    return nullptr;
  }
  allMessages_.push_back(std::make_unique<KzDPMessage>());
  return allMessages_.back().get();
}

void SessionManager::AddMessageToEmptyQueue(KzDPMessage* message) {
  if (message == nullptr) {
    return;
  }
  std::lock_guard pool(addingMessageList_);
  // Clearing on return means that a message taken from the queue carries nothing over from its
  // last use.
  message->Clear();
  emptyQueue_.Add(message);
}

void SessionManager::SetApplicationCallback(KzMessageCallback callback, uintptr_t user) {
  applicationCallback_ = callback;
  applicationUser_ = user;
}

void SessionManager::SetSystemCallback(KzMessageCallback callback, uintptr_t user) {
  systemCallback_ = callback;
  systemUser_ = user;
}

void SessionManager::SetFileReceivedCallback(KzFileCallback callback, uintptr_t user) {
  fileCallback_ = callback;
  fileUser_ = user;
}

void SessionManager::SetHomeDirectory(const char* path) {
  // A null path becomes an empty one, and a longer path is cut to its first 511 characters.
  home_ = std::string(path != nullptr ? path : "").substr(0, 511);
}

void SessionManager::setTimeout(int64_t milliseconds) {
  // Stored as well as applied, because every later network object is built from settings_.
  settings_.timeoutMilliseconds = milliseconds;
  if (directPlay_ != nullptr) {
    directPlay_->setTimeout(milliseconds);
  }
}
