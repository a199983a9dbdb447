/*
 * Runs a session of players over UDP, in which one host admits and removes members while each
 * member sends its messages straight to the others. poll() drives it: it reads the ports, passes
 * each datagram through handleDatagram() and then runs the resends, heartbeats and time-outs, so
 * nothing moves unless poll(), receive() or join() is called. Application data and the session's
 * own system messages share the queue inbound_, which receive() empties. A nonzero localId_ means
 * that this side is a member, and session_.instance ties datagrams to one session. host() and
 * join() both close the former session first.
 */
#include "platform/NetSession.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/ByteOrder.h"
#include "platform/Clock.h"

namespace {

constexpr uint8_t magic0 = 'I';
constexpr uint8_t magic1 = 'V';
constexpr uint8_t wireVersion = 1;
// Two magic bytes, the version, the kind, then the session's instance as four bytes, low byte
// first.
constexpr size_t envelopeSize = 8;
// Room to see a datagram that is too large rather than read it cut.
constexpr size_t receiveRoom = 2048;
// Datagrams read per port and poll, so one flooded port cannot hold the pass.
constexpr int readsPerPoll = 512;

// These numbers travel on the wire, so changing one breaks the talk with programs that use the old
// value.
enum Kind : uint8_t {
  kindDiscover = 1,
  kindDiscoverReply = 2,
  kindJoin = 3,
  kindJoinRefused = 4,
  kindNotice = 5,
  kindNoticeAck = 6,
  kindHeartbeat = 7,
  kindApplication = 8,
  kindLeave = 9,
};

// Never 0, because an instance of 0 stands for no session in handleDatagram() and is refused in a
// discovery reply.
uint32_t randomWord() {
  static std::random_device device;
  uint32_t value = 0;
  while (value == 0) {
    value = device();
  }
  return value;
}

// Writes one length byte and then the text, so "abc" becomes 3, 'a', 'b', 'c'. Longer text is cut
// without notice; the limit must not exceed 255 or the length byte would wrap.
void appendText(std::vector<uint8_t>& out, std::string_view text, size_t limit) {
  size_t length = std::min(text.size(), limit);
  out.push_back(static_cast<uint8_t>(length));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<ptrdiff_t>(length));
}

void append32(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  writeLE32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

} // namespace

NetSession::NetSession(NetSessionSettings settings, NetPortFactory factory)
    : settings_(settings), factory_(std::move(factory)) {
  if (!factory_) {
    factory_ = [](NetAddress at, bool shared) { return openUdpPort(at, shared); };
  }
}

NetSession::~NetSession() { close(); }

// Opens only what is not open yet, so a second call keeps the same ports. Port 0 lets the system
// choose a free one for the data.
bool NetSession::openPorts(bool discovery) {
  if (!data_) {
    data_ = factory_({settings_.bindHost, 0}, false);
  }
  if (discovery && !discovery_) {
    // Broadcasts reach only a socket bound to every interface (or to the broadcast address).
    discovery_ = factory_({0, settings_.discoveryPort}, true);
  }
  return data_ != nullptr && (!discovery || discovery_ != nullptr);
}

NetAddress NetSession::localAddress() const { return data_ ? data_->localAddress() : NetAddress{}; }

// Forgets the session but leaves the data port open, so the next session goes on using the same
// one. Ids start again at 1, as 0 means nobody.
void NetSession::reset() {
  localId_ = hostId_ = epoch_ = 0;
  nextId_ = 1;
  snapshotDone_ = joining_ = lost_ = false;
  joinHost_.reset();
  peers_.clear();
  order_.clear();
  groups_.clear();
  inbound_.clear();
  held_.clear();
  succession_.clear();
  session_ = {};
  password_.clear();
  discovery_.reset();
}

// Gives no error: without a port, with too large a payload or with a target outside loopback when
// only that is allowed, the datagram is just not sent. The size test matches the buffer below, so
// the two must change together.
void NetSession::sendDatagram(const NetAddress& to, uint8_t kind, const uint8_t* payload,
                              size_t size, uint32_t instance) {
  if (!data_ || size > netMaximumMessage + 64 || (settings_.loopbackOnly && !to.isLoopback())) {
    return;
  }
  uint8_t datagram[envelopeSize + netMaximumMessage + 64];
  datagram[0] = magic0;
  datagram[1] = magic1;
  datagram[2] = wireVersion;
  datagram[3] = kind;
  writeLE32(datagram + 4, instance);
  // The payload may be null when the size is 0, as for a leave.
  if (size > 0) {
    std::memcpy(datagram + envelopeSize, payload, size);
  }
  data_->send(to, datagram, envelopeSize + size);
}

void NetSession::sendToPeer(Peer& peer, uint8_t kind, const uint8_t* payload, size_t size) {
  peer.lastSent = clockMilliseconds();
  sendDatagram(peer.address, kind, payload, size, session_.instance);
}

// Faults are made only in a loopback session with a nonzero seed, so one that reaches a real
// network is never disturbed on purpose.
bool NetSession::faultsActive() const {
  const NetSendFaults& faults = settings_.sendFaults;
  return settings_.loopbackOnly && faults.seed != 0 &&
         (faults.lossPercent | faults.duplicatePercent | faults.reorderPercent) != 0;
}

// Gives 0 to 99, so a chance of 30 percent is hit by 0 to 29. The seed is taken on the first roll,
// and the same seed gives the same run of faults.
uint32_t NetSession::faultRoll() {
  // splitmix64: a generator of the faults' own, so the game's dice never move with them.
  if (faultState_ == 0)
    faultState_ = settings_.sendFaults.seed;
  uint64_t z = (faultState_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) % 100);
}

// Sends application data, with made-up faults when they are on. The rolls come in the order loss,
// reorder, duplicate, and an earlier hit skips the later rolls.
void NetSession::sendApplication(Peer& peer, const uint8_t* payload, size_t size) {
  if (!faultsActive()) {
    sendToPeer(peer, kindApplication, payload, size);
    return;
  }
  const NetSendFaults& faults = settings_.sendFaults;
  if (faultRoll() < faults.lossPercent) {
    ++faultLost_;
    // The time is noted as if the datagram had gone out, since a sender does not notice a loss on
    // the way.
    peer.lastSent = clockMilliseconds();
    return;
  }
  // At most one datagram is held at a time. It goes out after the next one sent, or at the next
  // poll() or close().
  if (held_.empty() && faultRoll() < faults.reorderPercent) {
    ++faultHeld_;
    held_.push_back({peer.address, std::vector<uint8_t>(payload, payload + size)});
    return;
  }
  sendToPeer(peer, kindApplication, payload, size);
  if (faultRoll() < faults.duplicatePercent) {
    ++faultDoubled_;
    sendToPeer(peer, kindApplication, payload, size);
  }
  // Released after the newer datagram, which is what swaps the two: first A is held, then B is
  // sent, then A.
  releaseHeld();
}

// Sends by the stored address and not through a Peer, which may have been removed in the meantime.
void NetSession::releaseHeld() {
  std::vector<Held> out = std::move(held_);
  held_.clear();
  for (const Held& datagram : out)
    sendDatagram(datagram.to, kindApplication, datagram.payload.data(), datagram.payload.size(),
                 session_.instance);
}

// Host and port must both match; null when no member has this address.
NetSession::Peer* NetSession::peerAt(const NetAddress& address) {
  for (auto& peer : peers_) {
    if (peer->address == address) {
      return peer.get();
    }
  }
  return nullptr;
}

// Null for an unknown id and for our own, which has no Peer. The pointer stays good while others
// are added, since peers_ holds them by unique_ptr, but not once this one is removed.
NetSession::Peer* NetSession::peerById(uint32_t id) {
  for (auto& peer : peers_) {
    if (peer->id == id) {
      return peer.get();
    }
  }
  return nullptr;
}

// Keeps nextId_ above every id passed in, so that one in use is not given out again: with nextId_
// at 3, id 5 raises it to 6 and id 2 changes nothing.
void NetSession::noteId(uint32_t id) {
  if (id >= nextId_) {
    nextId_ = id + 1;
  }
}

// Lists the members in the order of order_, ourselves included, although we have no entry in
// peers_.
std::vector<NetPlayerInfo> NetSession::players() const {
  std::vector<NetPlayerInfo> out;
  for (uint32_t id : order_) {
    if (id == localId_) {
      out.push_back({id, localName_});
    }
    for (const auto& peer : peers_) {
      if (peer->id == id) {
        out.push_back({id, peer->name});
      }
    }
  }
  return out;
}

std::vector<NetGroupInfo> NetSession::groups() const {
  std::vector<NetGroupInfo> out;
  for (const auto& [id, group] : groups_) {
    out.push_back({id, group.name, group.members});
  }
  return out;
}

// Sender 0 marks a message from the session itself; player ids start at 1.
void NetSession::systemMessage(std::vector<uint8_t> message) {
  inbound_.push_back({0, std::move(message)});
}

// Only asks. The answers arrive in later calls of poll(), which put them in found_. The data port
// is opened for this because the replies come back to it.
int32_t NetSession::enumerateSessions(const NetApplicationId& application,
                                      const NetAddress* target) {
  if (!openPorts(false)) {
    return netErrorNoPort;
  }
  NetAddress to{settings_.discoveryHost, settings_.discoveryPort};
  if (target != nullptr) {
    to = {target->host, target->port != 0 ? target->port : settings_.discoveryPort};
  }
  sendDatagram(to, kindDiscover, application.data(), application.size(), 0);
  return netOk;
}

int32_t NetSession::host(const NetSessionInfo& description, std::string_view password,
                         std::string_view playerName, uint32_t& playerId) {
  close();
  if (!openPorts(true)) {
    return netErrorNoPort;
  }
  session_ = description;
  session_.name.resize(std::min(session_.name.size(), netMaximumSessionName));
  session_.instance = randomWord();
  // At least one place, since the host itself takes one.
  session_.maxPlayers = std::clamp<uint32_t>(session_.maxPlayers, 1, netMaximumPlayers);
  password_ = std::string(password.substr(0, netMaximumSessionName));
  // The flag follows the password really set, whatever the description said.
  session_.flags = password_.empty() ? session_.flags & ~netSessionPasswordRequired
                                     : session_.flags | netSessionPasswordRequired;
  localName_ = std::string(playerName.substr(0, netMaximumPlayerName));
  // The host is the first member and takes id 1, since close() has reset the counter. There is no
  // table to wait for, so snapshotDone_ is set at once.
  localId_ = hostId_ = nextId_++;
  order_.push_back(localId_);
  epoch_ = 1;
  snapshotDone_ = true;
  session_.currentPlayers = 1;
  playerId = localId_;
  return netOk;
}

// Blocks until the host admits or refuses us or the wait runs out. The session must already be in
// found_, from an earlier enumerateSessions() and the polls after it.
int32_t NetSession::join(uint32_t instance, std::string_view password, std::string_view playerName,
                         uint32_t& playerId) {
  auto found = std::find_if(found_.begin(), found_.end(),
                            [&](const NetSessionInfo& s) { return s.instance == instance; });
  if (found == found_.end()) {
    return netErrorNoAnswer;
  }
  // A copy, because poll() in the loop below may add to found_ and move its entries.
  NetSessionInfo target = *found;
  close();
  if (!openPorts(false)) {
    return netErrorNoPort;
  }
  session_ = target;
  localName_ = std::string(playerName.substr(0, netMaximumPlayerName));
  joining_ = true;
  joinTarget_ = target.host;
  joinNonce_ = randomWord();
  joinRefusal_ = 0;
  // Stands in for the host until it is a known member, so that handleDatagram() accepts its
  // notices. Its id is 0, which keeps application data from it out of the queue.
  joinHost_ = std::make_unique<Peer>();
  joinHost_->address = joinTarget_;

  // The layout handleJoinRequest() takes apart: application id, nonce, password and name, the last
  // two each with a length byte.
  std::vector<uint8_t> request(target.application.begin(), target.application.end());
  append32(request, joinNonce_);
  appendText(request, password, netMaximumSessionName);
  appendText(request, localName_, netMaximumPlayerName);

  const int64_t start = clockMilliseconds();
  // Set back by one interval so that the first request leaves at once: with a start at 1000 and an
  // interval of 200 this is 800, and 1000 - 800 already meets the test.
  int64_t lastAsked = start - settings_.noticeResendMilliseconds;
  while (clockMilliseconds() - start < settings_.joinWaitMilliseconds) {
    int64_t now = clockMilliseconds();
    // Once we have an id the request has done its work, and only the rest of the table is awaited.
    if (localId_ == 0 && now - lastAsked >= settings_.noticeResendMilliseconds) {
      sendDatagram(joinTarget_, kindJoin, request.data(), request.size(), session_.instance);
      lastAsked = now;
    }
    poll();
    if (joinRefusal_ != 0 || (localId_ != 0 && snapshotDone_)) {
      break;
    }
    if (idleHook_) {
      idleHook_();
    }
    clockSleep(2);
  }
  joining_ = false;
  // An id without the whole table still counts as a failure; close() below then takes leave of the
  // members already known.
  if (localId_ != 0 && snapshotDone_) {
    playerId = localId_;
    return netOk;
  }
  int32_t result = joinRefusal_ != 0 ? joinRefusal_ : netErrorNoAnswer;
  close();
  return result;
}

// Says goodbye if we are a member, sending a datagram still held back first, then clears the
// session. The list of found sessions survives, so another join() can be tried without asking
// again.
void NetSession::close() {
  if (localId_ != 0 && !lost_) {
    releaseHeld();
    // Said twice: a lost word only costs the others a time-out.
    for (int i = 0; i < 2; ++i) {
      for (auto& peer : peers_) {
        sendToPeer(*peer, kindLeave, nullptr, 0);
      }
    }
  }
  std::vector<NetSessionInfo> keep = std::move(found_);
  reset();
  found_ = std::move(keep);
}

// Target 0 is everyone else, a group's id is its members, and another id is a single player. An
// empty message is refused with the same code as one that is too large. Success means handed to
// the port, not delivered.
int32_t NetSession::send(uint32_t to, const uint8_t* data, size_t size) {
  if (localId_ == 0 || lost_) {
    return netErrorNotConnected;
  }
  if (size == 0 || size > netMaximumMessage) {
    return netErrorTooLarge;
  }
  if (to == 0) {
    for (auto& peer : peers_) {
      sendApplication(*peer, data, size);
    }
    return netOk;
  }
  if (auto group = groups_.find(to); group != groups_.end()) {
    // Our own id may be among the members; it has no Peer, so we do not send to ourselves.
    for (uint32_t member : group->second.members) {
      if (Peer* peer = peerById(member)) {
        sendApplication(*peer, data, size);
      }
    }
    return netOk;
  }
  Peer* peer = peerById(to);
  if (peer == nullptr) {
    return netErrorNoSuchPlayer;
  }
  sendApplication(*peer, data, size);
  return netOk;
}

// Polls only when nothing is queued. A caller that takes one message at a time from a long queue
// therefore does not run the timers until it is empty, unless it calls poll() itself.
int NetSession::receive(uint32_t& from, uint8_t* buffer, size_t capacity) {
  if (inbound_.empty()) {
    poll();
  }
  if (inbound_.empty()) {
    return datagramNone;
  }
  Inbound next = std::move(inbound_.front());
  inbound_.pop_front();
  from = next.from;
  // The message has already left the queue, so it is lost and not kept for a second try with a
  // larger buffer.
  if (next.bytes.size() > capacity) {
    drop(NetDrop::TooLarge);
    return datagramTooLarge;
  }
  std::memcpy(buffer, next.bytes.data(), next.bytes.size());
  return static_cast<int>(next.bytes.size());
}

// Reads before it looks at the timers, so that a datagram already waiting renews its sender's
// lastHeard before the time-outs are judged.
void NetSession::poll() {
  if (discovery_) {
    readPort(*discovery_, true);
  }
  if (data_) {
    readPort(*data_, false);
  }
  // The ports are read even outside a session, since discovery replies and the answer to a join
  // come then; the timers matter only to a member.
  if (localId_ == 0 || lost_) {
    return;
  }
  releaseHeld();
  int64_t now = clockMilliseconds();
  resendNotices(now);
  sendHeartbeats(now);
  applyTimeouts(now);
}

void NetSession::readPort(DatagramPort& port, bool discovery) {
  uint8_t buffer[receiveRoom];
  for (int i = 0; i < readsPerPoll; ++i) {
    NetAddress from;
    int got = port.receive(from, buffer, sizeof buffer);
    // An empty port ends the pass, as does a failed one. A datagram that is too large has been
    // used up, so the loop goes on to the next.
    if (got == datagramNone || got == datagramFailed) {
      return;
    }
    if (got == datagramTooLarge) {
      drop(NetDrop::TooLarge);
      continue;
    }
    if (settings_.loopbackOnly && !from.isLoopback()) {
      drop(NetDrop::UnknownSender);
      continue;
    }
    handleDatagram(from, buffer, static_cast<size_t>(got), discovery);
  }
}

// Sorts a datagram by tests that run from the general to the particular; the kinds a stranger may
// send are dealt with before the sender must be a known member.
void NetSession::handleDatagram(const NetAddress& from, const uint8_t* data, size_t size,
                                bool discovery) {
  if (size < envelopeSize || data[0] != magic0 || data[1] != magic1 || data[2] != wireVersion) {
    drop(NetDrop::Envelope);
    return;
  }
  const uint8_t kind = data[3];
  const uint32_t instance = readLE32(data + 4);
  const uint8_t* payload = data + envelopeSize;
  const size_t length = size - envelopeSize;
  if (length > netMaximumMessage) {
    drop(NetDrop::TooLarge);
    return;
  }
  // The discovery port takes questions only; whatever else arrives there is dropped.
  if (discovery) {
    if (kind == kindDiscover) {
      handleDiscovery(from, payload, length);
    } else {
      drop(NetDrop::Envelope);
    }
    return;
  }
  // Comes before the instance test, as the reply carries the instance of a session we are not in.
  if (kind == kindDiscoverReply) {
    handleDiscoveryReply(from, instance, payload, length);
    return;
  }
  if (session_.instance == 0 || instance != session_.instance) {
    drop(NetDrop::WrongSession);
    return;
  }
  if (kind == kindJoin) {
    handleJoinRequest(from, payload, length);
    return;
  }
  if (kind == kindJoinRefused) {
    handleJoinRefused(from, payload, length);
    return;
  }
  Peer* peer = peerAt(from);
  if (peer == nullptr && joining_ && joinHost_ && from == joinTarget_) {
    peer = joinHost_.get();
  }
  if (peer == nullptr || lost_) {
    drop(NetDrop::UnknownSender);
    return;
  }
  // Every kind counts as a sign of life, which is why the heartbeat below needs no work of its
  // own.
  peer->lastHeard = clockMilliseconds();
  switch (kind) {
  case kindNotice:
    handleNotice(*peer, payload, length);
    break;
  case kindNoticeAck:
    handleNoticeAck(*peer, payload, length);
    break;
  case kindHeartbeat:
    break;
  case kindApplication:
    if (length == 0 || peer->id == 0 || localId_ == 0) {
      drop(NetDrop::Envelope);
    } else {
      inbound_.push_back({peer->id, std::vector<uint8_t>(payload, payload + length)});
    }
    break;
  case kindLeave:
    if (peer->id == 0) {
      break;
    }
    // A leaving host is a matter for every member. Another player's leave is acted on by the host
    // alone, which tells the rest, so that all follow one table. The second copy of a leave finds
    // no such member and is dropped.
    if (peer->id == hostId_) {
      hostGone(peer->id);
    } else if (isHost()) {
      removePlayer(peer->id, true);
    }
    break;
  default:
    drop(NetDrop::Envelope);
  }
}

// Only a host answers, and only for its own application; others stay silent.
void NetSession::handleDiscovery(const NetAddress& from, const uint8_t* payload, size_t size) {
  if (!isHost() || size != session_.application.size() ||
      std::memcmp(payload, session_.application.data(), size) != 0) {
    return;
  }
  // The reply leaves from the data port, so its source is where joins go. No password.
  std::vector<uint8_t> reply(session_.application.begin(), session_.application.end());
  append32(reply, session_.flags);
  reply.push_back(static_cast<uint8_t>(session_.maxPlayers));
  reply.push_back(static_cast<uint8_t>(order_.size()));
  appendText(reply, session_.name, netMaximumSessionName);
  sendDatagram(from, kindDiscoverReply, reply.data(), reply.size(), session_.instance);
}

void NetSession::handleDiscoveryReply(const NetAddress& from, uint32_t instance,
                                      const uint8_t* payload, size_t size) {
  // The fixed part is 23 bytes: application id at 0, flags at 16, most players at 20, present
  // players at 21, length of the name at 22. Our own session's reply is not listed.
  if (size < 23 || instance == 0 || instance == session_.instance) {
    drop(NetDrop::Envelope);
    return;
  }
  size_t nameLength = payload[22];
  // The size must fit exactly: a name of 5 bytes makes 28.
  if (size != 23 + nameLength || nameLength > netMaximumSessionName || payload[20] == 0 ||
      payload[20] > netMaximumPlayers) {
    drop(NetDrop::Envelope);
    return;
  }
  NetSessionInfo info;
  info.instance = instance;
  std::memcpy(info.application.data(), payload, 16);
  info.flags = readLE32(payload + 16);
  info.maxPlayers = payload[20];
  info.currentPlayers = payload[21];
  info.name.assign(reinterpret_cast<const char*>(payload + 23), nameLength);
  info.host = from;
  for (auto& known : found_) {
    // A later reply replaces the earlier one, so the count of players stays current.
    if (known.instance == instance) {
      known = info;
      return;
    }
  }
  // A bounded list: a flood of made-up replies cannot grow it without end.
  if (found_.size() < 64) {
    found_.push_back(info);
  }
}

void NetSession::handleJoinRequest(const NetAddress& from, const uint8_t* payload, size_t size) {
  if (!isHost() || peerAt(from) != nullptr) {
    return; // a repeated request: the welcome already travels reliably
  }
  // 22 is the least size: 16 for the application id, 4 for the nonce and a length byte each for
  // password and name.
  if (size < 22) {
    drop(NetDrop::Envelope);
    return;
  }
  size_t passwordLength = payload[20];
  // Makes sure that the name's length byte lies inside the datagram before it is read. With a
  // password of 3 and a name of 4, that byte is at 24, the name starts at 25 and the size must be
  // 29.
  if (21 + passwordLength >= size) {
    drop(NetDrop::Envelope);
    return;
  }
  size_t nameLength = payload[21 + passwordLength];
  if (size != 22 + passwordLength + nameLength || nameLength > netMaximumPlayerName) {
    drop(NetDrop::Envelope);
    return;
  }
  if (std::memcmp(payload, session_.application.data(), 16) != 0) {
    drop(NetDrop::WrongSession);
    return;
  }
  const uint32_t nonce = readLE32(payload + 16);
  std::string_view password(reinterpret_cast<const char*>(payload + 21), passwordLength);
  std::string_view name(reinterpret_cast<const char*>(payload + 22 + passwordLength), nameLength);
  // The first reason that applies is the one sent: a locked session says so even when it is also
  // full or the password is wrong.
  int32_t refusal = 0;
  if (session_.flags & netSessionNewPlayersDisabled) {
    refusal = netErrorSessionLocked;
  } else if (order_.size() >= session_.maxPlayers) {
    refusal = netErrorSessionFull;
  } else if (password != password_) {
    refusal = netErrorWrongPassword;
  }
  if (refusal != 0) {
    // The nonce goes back with the refusal, so that the joiner can tell it from an answer to an
    // earlier try.
    std::vector<uint8_t> answer;
    append32(answer, nonce);
    append32(answer, static_cast<uint32_t>(refusal));
    sendDatagram(from, kindJoinRefused, answer.data(), answer.size(), session_.instance);
    return;
  }
  const uint32_t id = nextId_++;
  std::vector<uint8_t> created = playerNotice(id, std::string(name), from);
  // Must come before the notices below, which need the joiner's Peer. It also puts the joiner in
  // order_, so the loop skips that id.
  addPlayerRecord(id, name, from, true);
  Peer& joiner = *peerById(id);
  // The joiner hears the session as it stands, then that the table is complete.
  sendNotice(joiner, welcomeNotice(id));
  for (uint32_t member : order_) {
    if (member == id) {
      continue;
    }
    // Null means the host itself, which has no Peer; it sends its own name and an empty address.
    Peer* known = peerById(member);
    sendNotice(joiner, playerNotice(member, known ? known->name : localName_,
                                    known ? known->address : NetAddress{}));
  }
  // Each group is announced before its members, since a member's notice names the group only by
  // id.
  for (const auto& [groupId, group] : groups_) {
    std::vector<uint8_t> notice{4};
    append32(notice, groupId);
    appendText(notice, group.name, netMaximumPlayerName);
    sendNotice(joiner, notice);
    for (uint32_t member : group.members) {
      std::vector<uint8_t> added{6};
      append32(added, groupId);
      append32(added, member);
      sendNotice(joiner, added);
    }
  }
  // Has to be the last of the series: the joiner may take the table as complete from here.
  sendNotice(joiner, {9});
  noticeAll(created, id);
}

// Believed only while joining, from the address asked and with the nonce of this very try.
void NetSession::handleJoinRefused(const NetAddress& from, const uint8_t* payload, size_t size) {
  if (!joining_ || from != joinTarget_ || size != 8 || readLE32(payload) != joinNonce_) {
    drop(NetDrop::UnknownSender);
    return;
  }
  uint32_t code = readLE32(payload + 4);
  bool known = code == static_cast<uint32_t>(netErrorSessionFull) ||
               code == static_cast<uint32_t>(netErrorSessionLocked) ||
               code == static_cast<uint32_t>(netErrorWrongPassword);
  // An unknown code becomes netErrorNoAnswer. It must not be stored as it is, because a 0 would
  // read as no refusal and keep join() waiting.
  joinRefusal_ = known ? static_cast<int32_t>(code) : netErrorNoAnswer;
}

// Notice 2 tells of a player: id, address, port with the low byte first, then the name. Port
// 0x1234 goes out as 0x34, 0x12.
std::vector<uint8_t> NetSession::playerNotice(uint32_t id, const std::string& name,
                                              const NetAddress& address) const {
  std::vector<uint8_t> notice{2};
  append32(notice, id);
  append32(notice, address.host);
  notice.push_back(static_cast<uint8_t>(address.port));
  notice.push_back(static_cast<uint8_t>(address.port >> 8));
  appendText(notice, name, netMaximumPlayerName);
  return notice;
}

// Notice 1 gives the joiner its own id, the host's id and the session's settings. nextId_ has
// already moved past the joiner's id when this is built.
std::vector<uint8_t> NetSession::welcomeNotice(uint32_t id) const {
  std::vector<uint8_t> notice{1};
  append32(notice, id);
  append32(notice, localId_);
  append32(notice, session_.flags);
  notice.push_back(static_cast<uint8_t>(session_.maxPlayers));
  append32(notice, nextId_);
  appendText(notice, session_.name, netMaximumSessionName);
  return notice;
}

// Adds a member to peers_ and order_ together; the two must agree, as players() matches one
// against the other. The caller makes sure that the id is new. `announce` only decides whether our
// own application gets a system message.
void NetSession::addPlayerRecord(uint32_t id, std::string_view name, const NetAddress& address,
                                 bool announce) {
  auto peer = std::make_unique<Peer>();
  peer->id = id;
  peer->name = std::string(name.substr(0, netMaximumPlayerName));
  peer->address = address;
  // Starts as just heard, so that a new member is not timed out before its first datagram.
  peer->lastHeard = clockMilliseconds();
  peers_.push_back(std::move(peer));
  order_.push_back(id);
  session_.currentPlayers = static_cast<uint32_t>(order_.size());
  noteId(id);
  if (announce) {
    std::vector<uint8_t> message;
    append32(message, netSysCreatePlayerOrGroup);
    append32(message, netKindPlayer);
    append32(message, id);
    appendText(message, name, netMaximumPlayerName);
    systemMessage(std::move(message));
  }
}

// An unknown id does nothing, so a repeated removal is harmless. Our own application is told in
// each case; `announce` concerns the notice to the other members, which only the host sends.
void NetSession::removePlayer(uint32_t id, bool announce) {
  auto found = std::find_if(peers_.begin(), peers_.end(),
                            [&](const std::unique_ptr<Peer>& p) { return p->id == id; });
  if (found == peers_.end()) {
    return;
  }
  // Destroys the Peer, so a pointer the caller holds to it must not be used afterwards; the id is
  // a copy and stays good.
  peers_.erase(found);
  std::erase(order_, id);
  session_.currentPlayers = static_cast<uint32_t>(order_.size());
  for (auto& [groupId, group] : groups_) {
    std::erase(group.members, id);
  }
  std::vector<uint8_t> message;
  append32(message, netSysDestroyPlayerOrGroup);
  append32(message, netKindPlayer);
  append32(message, id);
  systemMessage(std::move(message));
  if (announce && isHost()) {
    std::vector<uint8_t> notice{3};
    append32(notice, id);
    noticeAll(notice, 0);
  }
}
