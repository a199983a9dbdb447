// The host's notices and the members' requests: a reliable, ordered stream per pair of members
// (sequence numbers, cumulative acknowledgements, resends), and what each notice changes.
// Heartbeats, time-outs and the choice of a new host live here too.

#include <algorithm>

#include "platform/ByteOrder.h"
#include "platform/Clock.h"
#include "platform/NetSession.h"

namespace {

constexpr uint8_t kindNotice = 5;
constexpr uint8_t kindNoticeAck = 6;
constexpr uint8_t kindHeartbeat = 7;
// Bit in the ninth byte of a notice payload by which the sender says it speaks as host; without it
// the notice is a member's request, which only the host accepts.
constexpr uint8_t noticeFromHost = 0x01;
// Unacknowledged notices kept per member; one that falls this far behind is timed out anyway.
constexpr size_t pendingLimit = 256;

// The first byte of each notice. A joining machine gets noticeWelcome first, then the table of
// players and groups, and noticeReady closes that table.
enum NoticeType : uint8_t {
  noticeWelcome = 1,
  noticePlayer = 2,
  noticePlayerGone = 3,
  noticeGroup = 4,
  noticeGroupGone = 5,
  noticeMemberAdded = 6,
  noticeMemberRemoved = 7,
  noticeSessionFlags = 8,
  noticeReady = 9,
};

void append32(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  writeLE32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

// Builds the 9-byte shape (type byte, two 32-bit values) that applyNotice checks for in membership
// and session flag notices.
std::vector<uint8_t> pairNotice(uint8_t type, uint32_t first, uint32_t second) {
  std::vector<uint8_t> notice{type};
  append32(notice, first);
  append32(notice, second);
  return notice;
}

} // namespace

// Puts a 9-byte header before the notice (epoch, sequence number, host flag), sends it and keeps
// the whole payload until the peer acknowledges it.
void NetSession::sendNotice(Peer& peer, std::vector<uint8_t> notice) {
  // This comes before a sequence number is taken: a number used up but never sent would leave the
  // receiver waiting for it and refusing to apply all that follow.
  if (peer.pending.size() >= pendingLimit) {
    return;
  }
  Pending pending{peer.nextSeq++, std::move(notice), 0};
  std::vector<uint8_t> payload;
  append32(payload, epoch_);
  append32(payload, pending.seq);
  // Epoch and host flag are fixed here, at the first sending. A resend repeats the same bytes, so
  // hostId_ and epoch_ must be right before a notice is queued.
  payload.push_back(isHost() ? noticeFromHost : 0);
  payload.insert(payload.end(), pending.notice.begin(), pending.notice.end());
  pending.notice = std::move(payload);
  pending.lastSent = clockMilliseconds();
  sendToPeer(peer, kindNotice, pending.notice.data(), pending.notice.size());
  peer.pending.push_back(std::move(pending));
}

// Ids start at 1, so an except of 0 leaves nobody out.
void NetSession::noticeAll(const std::vector<uint8_t>& notice, uint32_t except) {
  for (auto& peer : peers_) {
    if (peer->id != except) {
      sendNotice(*peer, notice);
    }
  }
}

void NetSession::resendNotices(int64_t now) {
  for (auto& peer : peers_) {
    for (Pending& pending : peer->pending) {
      if (now - pending.lastSent >= settings_.noticeResendMilliseconds) {
        pending.lastSent = now;
        sendToPeer(*peer, kindNotice, pending.notice.data(), pending.notice.size());
      }
    }
  }
}

// Acknowledgements are cumulative: the value is the next number the peer expects, and everything
// before it is done. With 3, 4 and 5 pending, a 5 removes 3 and 4 and keeps 5.
void NetSession::handleNoticeAck(Peer& peer, const uint8_t* payload, size_t size) {
  if (size != 4) {
    drop(NetDrop::BadNotice);
    return;
  }
  const uint32_t expected = readLE32(payload);
  // The signed difference keeps the order right when the counter wraps: 0xFFFFFFFF against an
  // expected 1 gives -2, so the older notice is still removed.
  while (!peer.pending.empty() && static_cast<int32_t>(peer.pending.front().seq - expected) < 0) {
    peer.pending.pop_front();
  }
}

// Checks that the sender may speak in this role, applies the notice only if it is the next in
// order, and answers with the number now expected.
void NetSession::handleNotice(Peer& peer, const uint8_t* payload, size_t size) {
  // Nine header bytes and at least the type byte, so applyNotice can read notice[0] without a
  // check of its own.
  if (size < 10) {
    drop(NetDrop::BadNotice);
    return;
  }
  const uint32_t epoch = readLE32(payload);
  const uint32_t seq = readLE32(payload + 4);
  const bool fromHost = (payload[8] & noticeFromHost) != 0;
  if (fromHost) {
    if (peer.id != hostId_) {
      // Another member speaks as host: it took over after a host this machine has not yet
      // missed, or it is stale.
      if (epoch <= epoch_) {
        drop(NetDrop::BadNotice);
        return;
      }
      // This happens before the sequence check, so even a notice that arrives out of order makes
      // the sender host here.
      adoptHost(peer.id, epoch);
    } else if (epoch < epoch_) {
      drop(NetDrop::BadNotice);
      return;
    }
  } else if (!isHost()) {
    drop(NetDrop::BadNotice); // only the host takes members' requests
    return;
  }
  if (seq == peer.expectedSeq) {
    // The number advances even if applyNotice refuses the notice; otherwise the sender would
    // repeat it and every later notice would be held up behind it.
    ++peer.expectedSeq;
    if (fromHost && epoch > epoch_) {
      epoch_ = epoch;
    }
    if (!applyNotice(peer, payload + 9, size - 9)) {
      drop(NetDrop::BadNotice);
    }
  }
  // Duplicates and early arrivals are acknowledged too. A duplicate often means the last
  // acknowledgement was lost, and an early one stays pending at the sender until the gap is
  // filled.
  uint8_t ack[4];
  writeLE32(ack, peer.expectedSeq);
  sendToPeer(peer, kindNoticeAck, ack, sizeof ack);
}

// Carries out one notice whose order and sender role handleNotice has checked. False means
// malformed or not fitting the present state, and is counted as a bad notice.
bool NetSession::applyNotice(Peer& from, const uint8_t* notice, size_t size) {
  const bool asHost = isHost();
  switch (notice[0]) {
  case noticeWelcome: {
    // Taken once, and only from the machine the join went to. Layout: type, own id, host id,
    // flags, maximum players (1 byte), id counter, name length at 18, name from 19. The size is
    // tested before byte 18 is read.
    if (!joining_ || localId_ != 0 || &from != joinHost_.get() || size < 19 ||
        size != 19u + notice[18] || notice[18] > netMaximumSessionName) {
      return false;
    }
    const uint32_t id = readLE32(notice + 1);
    const uint32_t hostId = readLE32(notice + 5);
    if (id == 0 || hostId == 0 || id == hostId) {
      return false;
    }
    localId_ = id;
    hostId_ = hostId;
    session_.flags = readLE32(notice + 9);
    session_.maxPlayers = std::clamp<uint32_t>(notice[13], 1, netMaximumPlayers);
    // The host's id counter is copied because this machine may become host later and must not hand
    // out an id already used.
    nextId_ = readLE32(notice + 14);
    noteId(id);
    noteId(hostId);
    session_.name.assign(reinterpret_cast<const char*>(notice + 19), notice[18]);
    joinHost_->id = hostId;
    // Only ownership moves; the Peer stays where it is in memory, so the reference handleNotice
    // holds is still good for the acknowledgement.
    peers_.push_back(std::move(joinHost_));
    return true;
  }
  case noticePlayer: {
    // Layout: type, id, address, port (2 bytes), name length at 11, name from 12; a three-letter
    // name makes 15 bytes.
    if (asHost || localId_ == 0 || size < 12 || size != 12u + notice[11]) {
      return false;
    }
    const uint32_t id = readLE32(notice + 1);
    std::string_view name(reinterpret_cast<const char*>(notice + 12), notice[11]);
    // A player already listed is accepted without change, while id 0 is refused.
    if (id == 0 || id == localId_ || std::count(order_.begin(), order_.end(), id) != 0) {
      return id != 0;
    }
    if (Peer* known = peerById(id)) {
      // The host describing itself: its address is the one its notices come from.
      known->name = std::string(name);
      order_.push_back(id);
      session_.currentPlayers = static_cast<uint32_t>(order_.size());
      return true;
    }
    NetAddress address{readLE32(notice + 5), readLE16(notice + 9)};
    if (settings_.loopbackOnly && !address.isLoopback()) {
      return false;
    }
    // Until noticeReady arrives snapshotDone_ is false, so players already present are recorded
    // without being announced as new.
    addPlayerRecord(id, name, address, snapshotDone_);
    return true;
  }
  case noticePlayerGone: {
    if (asHost || size != 5) {
      return false;
    }
    const uint32_t id = readLE32(notice + 1);
    if (id == localId_) {
      // The host has given this machine up.
      std::vector<uint8_t> message(4);
      writeLE32(message.data(), netSysSessionLost);
      systemMessage(std::move(message));
      lost_ = true;
      return true;
    }
    removePlayer(id, false);
    return true;
  }
  case noticeGroup: {
    if (asHost || size < 6 || size != 6u + notice[5]) {
      return false;
    }
    const uint32_t id = readLE32(notice + 1);
    // Players and groups draw ids from one counter, so a group id that belongs to a player is
    // refused as well. The limit of 64 matches createGroup.
    if (id == 0 || groups_.count(id) != 0 || peerById(id) != nullptr || id == localId_ ||
        groups_.size() >= 64) {
      return false;
    }
    std::string name(reinterpret_cast<const char*>(notice + 6), notice[5]);
    groups_[id].name = name;
    noteId(id);
    if (snapshotDone_) {
      std::vector<uint8_t> message;
      append32(message, netSysCreatePlayerOrGroup);
      append32(message, netKindGroup);
      append32(message, id);
      message.push_back(static_cast<uint8_t>(name.size()));
      message.insert(message.end(), name.begin(), name.end());
      systemMessage(std::move(message));
    }
    return true;
  }
  case noticeGroupGone: {
    // The erase is itself the last test: it runs only when the earlier ones pass, and a count of 0
    // means the group was unknown.
    if (asHost || size != 5 || groups_.erase(readLE32(notice + 1)) == 0) {
      return false;
    }
    std::vector<uint8_t> message;
    append32(message, netSysDestroyPlayerOrGroup);
    append32(message, netKindGroup);
    append32(message, readLE32(notice + 1));
    systemMessage(std::move(message));
    return true;
  }
  case noticeMemberAdded:
  case noticeMemberRemoved: {
    if (size != 9) {
      return false;
    }
    const bool add = notice[0] == noticeMemberAdded;
    const uint32_t group = readLE32(notice + 1);
    const uint32_t player = readLE32(notice + 5);
    if (!changeMembership(group, player, add, snapshotDone_)) {
      return asHost ? false : true; // a repeat of what is already so
    }
    if (asHost) {
      // A member's request: everyone else hears it from the host.
      std::vector<uint8_t> relay(notice, notice + size);
      // The requester is left out because it changed its own table before asking.
      noticeAll(relay, from.id);
    }
    return true;
  }
  case noticeSessionFlags: {
    if (asHost || size != 9) {
      return false;
    }
    session_.flags = readLE32(notice + 1);
    session_.maxPlayers = std::clamp<uint32_t>(readLE32(notice + 5), 1, netMaximumPlayers);
    std::vector<uint8_t> message;
    append32(message, netSysSetSessionDesc);
    append32(message, session_.flags);
    append32(message, session_.maxPlayers);
    systemMessage(std::move(message));
    return true;
  }
  case noticeReady:
    if (size != 1 || localId_ == 0 || snapshotDone_) {
      return false;
    }
    // Our own id goes in after the players the host listed, which keeps order_ in joining order.
    // The snapshotDone_ test above stops a second noticeReady from adding it twice.
    order_.push_back(localId_);
    session_.currentPlayers = static_cast<uint32_t>(order_.size());
    snapshotDone_ = true;
    return true;
  default:
    return false;
  }
}

// Returns true only if the table changed. An unknown group or player, adding a present member and
// removing an absent one all give false, so callers tell nobody about them.
bool NetSession::changeMembership(uint32_t group, uint32_t player, bool add, bool announce) {
  auto found = groups_.find(group);
  if (found == groups_.end() || std::count(order_.begin(), order_.end(), player) == 0) {
    return false;
  }
  std::vector<uint32_t>& members = found->second.members;
  bool member = std::count(members.begin(), members.end(), player) != 0;
  if (member == add) {
    return false;
  }
  if (add) {
    members.push_back(player);
  } else {
    std::erase(members, player);
  }
  if (announce) {
    std::vector<uint8_t> message;
    append32(message, add ? netSysAddPlayerToGroup : netSysDeletePlayerFromGroup);
    append32(message, group);
    append32(message, player);
    systemMessage(std::move(message));
  }
  return true;
}

int32_t NetSession::createGroup(std::string_view name, uint32_t& id) {
  if (!isHost() || lost_) {
    return localId_ == 0 ? netErrorNotConnected : netErrorNotHost;
  }
  if (groups_.size() >= 64) {
    return netErrorBadArgument;
  }
  id = nextId_++;
  // The cut to 127 characters also lets the length fit the single byte written below.
  groups_[id].name = std::string(name.substr(0, netMaximumPlayerName));
  std::vector<uint8_t> notice{noticeGroup};
  append32(notice, id);
  notice.push_back(static_cast<uint8_t>(groups_[id].name.size()));
  notice.insert(notice.end(), groups_[id].name.begin(), groups_[id].name.end());
  noticeAll(notice, 0);
  return netOk;
}

int32_t NetSession::destroyGroup(uint32_t id) {
  if (!isHost()) {
    return localId_ == 0 ? netErrorNotConnected : netErrorNotHost;
  }
  if (groups_.erase(id) == 0) {
    return netErrorBadArgument;
  }
  std::vector<uint8_t> notice{noticeGroupGone};
  append32(notice, id);
  noticeAll(notice, 0);
  return netOk;
}

int32_t NetSession::addPlayerToGroup(uint32_t group, uint32_t player) {
  if (localId_ == 0 || lost_) {
    return netErrorNotConnected;
  }
  // The change is made here first, without a system message to our own reader. The host then tells
  // everyone, while a member tells only the host, which relays it.
  if (!changeMembership(group, player, true, false)) {
    return netErrorBadArgument;
  }
  std::vector<uint8_t> notice = pairNotice(noticeMemberAdded, group, player);
  if (isHost()) {
    noticeAll(notice, 0);
  } else if (Peer* host = peerById(hostId_)) {
    sendNotice(*host, notice);
  }
  return netOk;
}

int32_t NetSession::deletePlayerFromGroup(uint32_t group, uint32_t player) {
  if (localId_ == 0 || lost_) {
    return netErrorNotConnected;
  }
  if (!changeMembership(group, player, false, false)) {
    return netErrorBadArgument;
  }
  std::vector<uint8_t> notice = pairNotice(noticeMemberRemoved, group, player);
  if (isHost()) {
    noticeAll(notice, 0);
  } else if (Peer* host = peerById(hostId_)) {
    sendNotice(*host, notice);
  }
  return netOk;
}

int32_t NetSession::setSessionFlags(uint32_t flags) {
  if (!isHost()) {
    return localId_ == 0 ? netErrorNotConnected : netErrorNotHost;
  }
  // The password bit follows password_, whatever the caller passes: 0x0401 becomes 0x0001 when
  // there is no password, and 0x0001 becomes 0x0401 when there is one.
  session_.flags =
      (flags & ~netSessionPasswordRequired) | (password_.empty() ? 0 : netSessionPasswordRequired);
  noticeAll(pairNotice(noticeSessionFlags, session_.flags, session_.maxPlayers), 0);
  return netOk;
}

void NetSession::sendHeartbeats(int64_t now) {
  for (auto& peer : peers_) {
    if (now - peer->lastSent >= settings_.heartbeatMilliseconds) {
      sendToPeer(*peer, kindHeartbeat, nullptr, 0);
    }
  }
}

// The host judges every peer; a member watches only the host and learns of other losses from its
// notices. With a limit of 10000 ms, silence of exactly 10000 still counts as present.
void NetSession::applyTimeouts(int64_t now) {
  auto silent = [&](const Peer& peer) {
    return now - peer.lastHeard > settings_.timeoutMilliseconds;
  };
  if (isHost()) {
    std::vector<uint32_t> gone;
    for (const auto& peer : peers_) {
      if (silent(*peer)) {
        gone.push_back(peer->id);
      }
    }
    // Removal waits until the scan is over, so peers_ is not changed while it is being walked.
    for (uint32_t id : gone) {
      removePlayer(id, true);
    }
    return;
  }
  Peer* host = peerById(hostId_);
  if (host == nullptr || silent(*host)) {
    hostGone(hostId_);
  }
}

// Each survivor runs this by itself, and the same inputs lead each to the same new host.
void NetSession::hostGone(uint32_t oldHost) {
  const int64_t now = clockMilliseconds();
  bool anyone = false;
  for (const auto& peer : peers_) {
    // Someone besides the old host must have been heard in time; otherwise this machine is the one
    // cut off, and it reports the session lost instead of naming itself host.
    anyone |= peer->id != oldHost && now - peer->lastHeard <= settings_.timeoutMilliseconds;
  }
  if (!anyone) {
    std::vector<uint8_t> message(4);
    writeLE32(message.data(), netSysSessionLost);
    systemMessage(std::move(message));
    lost_ = true;
    return;
  }
  removePlayer(oldHost, false);
  // The higher epoch is what lets handleNotice accept the new host and turn away late notices from
  // the old one.
  ++epoch_;
  uint32_t next = 0;
  // With succession 4, 2 and players 2, 3, 5 present, 4 is skipped and 2 is chosen; with no listed
  // id present, the lowest, again 2, is taken.
  for (uint32_t id : succession_) {
    if (std::count(order_.begin(), order_.end(), id) != 0) {
      next = id;
      break;
    }
  }
  if (next == 0) {
    next = *std::min_element(order_.begin(), order_.end());
  }
  hostId_ = next;
  if (next == localId_) {
    openPorts(true); // new players find the session here now
    std::vector<uint8_t> message(4);
    writeLE32(message.data(), netSysHost);
    systemMessage(std::move(message));
    // Tells every member who keeps the session now; a member that has not yet missed the old
    // host takes this as the word that it has gone.
    noticeAll(pairNotice(noticeSessionFlags, session_.flags, session_.maxPlayers), 0);
  }
}

// Follows a member that announced itself as host under a newer epoch. If this machine thought
// itself host, it gives up the role but does not remove itself as a player.
void NetSession::adoptHost(uint32_t newHost, uint32_t epoch) {
  const uint32_t oldHost = hostId_;
  epoch_ = epoch;
  hostId_ = newHost;
  if (oldHost != 0 && oldHost != localId_ && oldHost != newHost) {
    removePlayer(oldHost, false);
  }
}
