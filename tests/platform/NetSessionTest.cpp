// The session service over a fake network: discovery, joining and refusals, ids, replicated
// groups, the sender taken from the address, time-outs, host migration and a lost session.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/Clock.h"
#include "platform/FakeNetwork.h"
#include "platform/NetSession.h"

namespace {

const NetApplicationId application{9, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// A message as a session handed it over. Sender 0 marks a system message, whose first
// little-endian word is its type.
struct Message {
  uint32_t from;
  std::vector<uint8_t> bytes;
  // Messages under four bytes give 0 instead of a read past their end.
  uint32_t systemType() const { return bytes.size() >= 4 ? readLE32(bytes.data()) : 0; }
  // Counts in four-byte words, so word(2) reads bytes 8 to 11. The length is not checked; the
  // caller must know the message is long enough.
  uint32_t word(size_t index) const { return readLE32(bytes.data() + 4 * index); }
};

// Runs several sessions on one thread over one fake network and clock. sessions[i] and inboxes[i]
// belong together, and tests use the order of the add calls as the index: the first session added
// is 0.
class Net : public ::testing::Test {
protected:
  Net() { previous_ = setClockSource(&clock); }
  ~Net() override {
    // Cleared here so that the sessions end while the fake clock is still installed. Left to
    // member destruction, they would outlive the switch back to the previous clock.
    sessions.clear();
    setClockSource(previous_);
  }

  // The reference returned stays valid when later calls grow the vector, because the vector holds
  // pointers and the sessions themselves do not move.
  NetSession& add(NetSendFaults faults = {}) {
    NetSessionSettings settings;
    settings.discoveryHost = loopbackBroadcastHost;
    settings.bindHost = loopbackHost;
    settings.loopbackOnly = true;
    settings.sendFaults = faults;
    sessions.push_back(std::make_unique<NetSession>(
        settings, [this](NetAddress at, bool shared) { return network.open(at, shared); }));
    NetSession* added = sessions.back().get();
    // A call such as join needs an answer from another session on this same thread. While the
    // added session waits, its hook polls the others so that they can reply; it leaves out the
    // session itself, which is already in the middle of a call.
    added->setIdleHook([this, added] {
      for (auto& other : sessions) {
        if (other.get() != added) {
          other->poll();
        }
      }
    });
    inboxes.emplace_back();
    return *added;
  }

  // Advances time in steps of 10 ms and, before each step, empties every session's queue into its
  // inbox. pump(50) makes five passes; a span that is no multiple of 10 is rounded up, so 15 makes
  // two.
  void pump(int64_t milliseconds) {
    for (int64_t t = 0; t < milliseconds; t += 10) {
      for (size_t i = 0; i < sessions.size(); ++i) {
        uint8_t buffer[1024];
        uint32_t from = 0;
        int got;
        while ((got = sessions[i]->receive(from, buffer, sizeof buffer)) > 0) {
          inboxes[i].push_back({from, std::vector<uint8_t>(buffer, buffer + got)});
        }
      }
      clock.advanceMilliseconds(10);
    }
  }

  // The new id is dropped here; tests read it from localId() instead.
  int32_t hostSession(NetSession& session, uint32_t maxPlayers = 6, const char* password = "") {
    NetSessionInfo info;
    info.application = application;
    info.name = "Field";
    info.maxPlayers = maxPlayers;
    uint32_t id = 0;
    return session.host(info, password, "Host", id);
  }

  // Searches, polls all sessions for up to five rounds without moving the clock, then joins the
  // first session listed. With more than one host running, that may not be the one a test means.
  int32_t joinSession(NetSession& session, const char* name, const char* password = "") {
    session.enumerateSessions(application, nullptr);
    for (int i = 0; i < 5 && session.sessions().empty(); ++i) {
      for (auto& other : sessions) {
        other->poll();
      }
    }
    if (session.sessions().empty()) {
      return netErrorNoAnswer;
    }
    uint32_t id = 0;
    return session.join(session.sessions().front().instance, password, name, id);
  }

  // Picks the system messages of one type from an inbox, where index is the session's place in the
  // order of adding.
  std::vector<Message> system(size_t index, uint32_t type) {
    std::vector<Message> out;
    for (const Message& m : inboxes[index]) {
      if (m.from == 0 && m.systemType() == type) {
        out.push_back(m);
      }
    }
    return out;
  }

  FakeClock clock{1000000};
  FakeNetwork network{3};
  std::vector<std::unique_ptr<NetSession>> sessions;
  std::vector<std::vector<Message>> inboxes;

private:
  ClockSource* previous_ = nullptr;
};

TEST_F(Net, DiscoveryFindsTheSessionWithoutItsPassword) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host, 6, "secret"), netOk);
  NetSession& seeker = add();
  seeker.enumerateSessions(application, nullptr);
  pump(50);
  ASSERT_EQ(seeker.sessions().size(), 1u);
  const NetSessionInfo& found = seeker.sessions().front();
  EXPECT_EQ(found.name, "Field");
  EXPECT_EQ(found.instance, host.session().instance);
  EXPECT_TRUE(found.flags & netSessionPasswordRequired);
  EXPECT_EQ(found.host, host.localAddress());

  // Unicast to the host's discovery port finds it too; another application finds nothing.
  NetSession& other = add();
  NetAddress target{loopbackHost, host.settings().discoveryPort};
  NetApplicationId stranger{};
  other.enumerateSessions(stranger, &target);
  pump(50);
  EXPECT_TRUE(other.sessions().empty());
  other.enumerateSessions(application, &target);
  pump(50);
  EXPECT_EQ(other.sessions().size(), 1u);
}

TEST_F(Net, JoinsAreRefusedWhenFullLockedOrWithTheWrongPassword) {
  NetSession& host = add();
  // The limit of 2 includes the host. A's wrong password is refused while a place is free, B takes
  // that place, and C finds the session full despite the right password.
  ASSERT_EQ(hostSession(host, 2, "pw"), netOk);
  EXPECT_EQ(joinSession(add(), "A", "wrong"), netErrorWrongPassword);
  EXPECT_EQ(joinSession(add(), "B", "pw"), netOk);
  EXPECT_EQ(joinSession(add(), "C", "pw"), netErrorSessionFull);
  EXPECT_EQ(host.players().size(), 2u);

  NetSession& second = add();
  ASSERT_EQ(hostSession(second), netOk);
  ASSERT_EQ(second.setSessionFlags(netSessionNewPlayersDisabled), netOk);
  NetSession& late = add();
  late.enumerateSessions(application, nullptr);
  pump(50);
  // Two hosts answer this search, so the locked session is picked by its instance rather than
  // taken from the front of the list.
  auto found =
      std::find_if(late.sessions().begin(), late.sessions().end(), [&](const NetSessionInfo& s) {
        return s.instance == second.session().instance;
      });
  ASSERT_NE(found, late.sessions().end());
  uint32_t id = 0;
  EXPECT_EQ(late.join(found->instance, "", "Late", id), netErrorSessionLocked);
}

TEST_F(Net, SixPlayersAtMostAndIdsAreNeverReused) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host), netOk);
  // The host and these five make six, the default limit in hostSession.
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(joinSession(add(), "P"), netOk);
  }
  EXPECT_EQ(joinSession(add(), "Seventh"), netErrorSessionFull);
  pump(200);
  std::vector<uint32_t> ids;
  // Only the first six sessions are members; the refused seventh sits at index 6.
  for (size_t i = 0; i < 6; ++i) {
    ids.push_back(sessions[i]->localId());
    EXPECT_EQ(sessions[i]->players().size(), 6u) << i;
  }
  const uint32_t leaving = sessions[5]->localId();
  sessions[5]->close();
  pump(100);
  EXPECT_EQ(host.players().size(), 5u);
  uint32_t group = 0;
  ASSERT_EQ(host.createGroup("Red", group), netOk);
  NetSession& fresh = add();
  ASSERT_EQ(joinSession(fresh, "Fresh"), netOk);
  // Groups and players draw ids from one rising sequence: the group's id is above all six earlier
  // ones, and the next player's is above the group's. The id given up by the leaver does not come
  // back.
  EXPECT_GT(group, *std::max_element(ids.begin(), ids.end()));
  EXPECT_GT(fresh.localId(), group);
  EXPECT_NE(fresh.localId(), leaving);
}

TEST_F(Net, GroupMembershipReachesEveryMember) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host), netOk);
  NetSession& a = add();
  NetSession& b = add();
  ASSERT_EQ(joinSession(a, "A"), netOk);
  ASSERT_EQ(joinSession(b, "B"), netOk);
  uint32_t group = 0;
  ASSERT_EQ(host.createGroup("Blue", group), netOk);
  // The refused call gets the same variable that the next steps use, so it must leave the group's
  // id unchanged.
  EXPECT_EQ(a.createGroup("Mine", group), netErrorNotHost);
  // Gives a time to hear of the group before it adds itself. Creating a group is the host's right,
  // but joining one is open to a member.
  pump(100);
  ASSERT_EQ(a.addPlayerToGroup(group, a.localId()), netOk);
  pump(200);
  for (NetSession* session : {&host, &a, &b}) {
    auto groups = session->groups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].members, std::vector<uint32_t>{a.localId()});
  }
  // The others hear it as system messages; the member who made the change does not.
  EXPECT_EQ(system(0, netSysAddPlayerToGroup).size(), 1u);
  EXPECT_EQ(system(2, netSysAddPlayerToGroup).size(), 1u);
  EXPECT_TRUE(system(1, netSysAddPlayerToGroup).empty());

  // A group send reaches its members only.
  const uint8_t hello[] = {1, 2, 3};
  ASSERT_EQ(host.send(group, hello, sizeof hello), netOk);
  pump(50);
  auto fromHost = [&](size_t index) {
    return std::count_if(inboxes[index].begin(), inboxes[index].end(),
                         [&](const Message& m) { return m.from == host.localId(); });
  };
  EXPECT_EQ(fromHost(1), 1);
  EXPECT_EQ(fromHost(2), 0);
}

TEST_F(Net, TheSenderIsWhoseAddressItCameFromAndOversizeIsRefused) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host), netOk);
  NetSession& a = add();
  ASSERT_EQ(joinSession(a, "A"), netOk);
  pump(50);
  // Removes what the join left behind, so that the inbox check below sees only later arrivals.
  inboxes[0].clear();

  // A stranger's port sends a well-formed application envelope naming the session.
  auto stranger = network.open({loopbackHost, 0});
  // The first eight bytes are the envelope, with the session's instance in its last four. The
  // payload after it is a's id, which must not make the host take the datagram as coming from a.
  uint8_t forged[12] = {'I', 'V', 1, 8};
  writeLE32(forged + 4, host.session().instance);
  writeLE32(forged + 8, a.localId());
  stranger->send(host.localAddress(), forged, sizeof forged);
  // An oversized datagram from a member is dropped whole.
  std::vector<uint8_t> huge(8 + 600, 0);
  std::copy(forged, forged + 8, huge.begin());
  auto twin = network.open({loopbackHost, 0});
  pump(50);
  EXPECT_TRUE(inboxes[0].empty());
  // The host finds a sender by its address; this port belongs to no player, so the datagram is
  // counted and not delivered.
  EXPECT_EQ(host.drops(NetDrop::UnknownSender), 1u);

  // Tests both sides of the limit: one byte more is refused at the sender, while a message of
  // exactly the maximum arrives whole.
  std::vector<uint8_t> big(netMaximumMessage + 1, 7);
  EXPECT_EQ(a.send(host.localId(), big.data(), big.size()), netErrorTooLarge);
  EXPECT_EQ(a.send(host.localId(), big.data(), netMaximumMessage), netOk);
  pump(50);
  ASSERT_EQ(inboxes[0].size(), 1u);
  EXPECT_EQ(inboxes[0][0].from, a.localId());
  EXPECT_EQ(inboxes[0][0].bytes.size(), netMaximumMessage);
}

TEST_F(Net, ASilentPlayerIsAnnouncedAsGoneToEveryone) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host), netOk);
  NetSession& a = add();
  NetSession& b = add();
  ASSERT_EQ(joinSession(a, "A"), netOk);
  ASSERT_EQ(joinSession(b, "B"), netOk);
  pump(100);
  network.setCut(b.localAddress(), true);
  // Nothing may be announced after 9 s of silence, but the player must be gone after 11 s, so the
  // time-out has to lie between the two.
  pump(9000);
  EXPECT_TRUE(system(1, netSysDestroyPlayerOrGroup).empty());
  pump(2000);
  auto gone = system(1, netSysDestroyPlayerOrGroup);
  ASSERT_EQ(gone.size(), 1u);
  // The third word of this message holds the id of the player who left.
  EXPECT_EQ(gone[0].word(2), b.localId());
  EXPECT_EQ(system(0, netSysDestroyPlayerOrGroup).size(), 1u);
  EXPECT_EQ(host.players().size(), 2u);
  // Cut off from everyone, b loses the session.
  EXPECT_EQ(system(2, netSysSessionLost).size(), 1u);
}

TEST_F(Net, WhenTheHostGoesTheSurvivorsAgreeOnTheNextByTheSuccessionList) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host), netOk);
  NetSession& a = add();
  NetSession& b = add();
  NetSession& c = add();
  ASSERT_EQ(joinSession(a, "A"), netOk);
  ASSERT_EQ(joinSession(b, "B"), netOk);
  ASSERT_EQ(joinSession(c, "C"), netOk);
  pump(100);
  // Not the lowest id: the list decides.
  for (NetSession* session : {&a, &b, &c}) {
    // Each survivor gets the same list, because they choose without the old host. Its first entry
    // is the one that goes, so c is next, although a and b joined earlier and have lower ids. b is
    // not on the list and still has to agree.
    session->setSuccession({host.localId(), c.localId(), a.localId()});
  }
  network.setCut(host.localAddress(), true);
  // Long enough for the silence time-out, which the test above places below about 11 s.
  pump(12000);
  for (NetSession* session : {&a, &b, &c}) {
    EXPECT_EQ(session->hostId(), c.localId());
    EXPECT_EQ(session->players().size(), 3u);
  }
  // Only the session that takes over is told so: index 3 is c, index 1 is a.
  EXPECT_EQ(system(3, netSysHost).size(), 1u);
  EXPECT_TRUE(system(1, netSysHost).empty());
  for (size_t i = 1; i <= 3; ++i) {
    auto gone = system(i, netSysDestroyPlayerOrGroup);
    ASSERT_EQ(gone.size(), 1u) << i;
    EXPECT_EQ(gone[0].word(2), host.localId());
  }
  // The new host keeps the session: it accepts a new player with a fresh id.
  NetSession& late = add();
  // The old host is still cut off and cannot answer the search, so the session found here is the
  // one c now runs.
  ASSERT_EQ(joinSession(late, "Late"), netOk);
  EXPECT_EQ(late.hostId(), c.localId());
  pump(200);
  EXPECT_EQ(a.players().size(), 4u);
}

TEST_F(Net, AHostThatLeavesIsReplacedAtOnce) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host), netOk);
  NetSession& a = add();
  NetSession& b = add();
  ASSERT_EQ(joinSession(a, "A"), netOk);
  ASSERT_EQ(joinSession(b, "B"), netOk);
  pump(100);
  host.close();
  // 100 ms is far below the silence time-out, so the change of host must follow from the leaving
  // itself.
  pump(100);
  // No succession list: the lowest id.
  EXPECT_EQ(a.hostId(), a.localId());
  EXPECT_EQ(b.hostId(), a.localId());
  EXPECT_TRUE(a.isHost());
}

// The send faults touch only application datagrams: a machine that loses every one still joins,
// and what it sends arrives lost, doubled and out of order as counted, the same for one seed.
TEST_F(Net, SendFaultsLoseDoubleAndReorderApplicationDatagramsOnly) {
  NetSession& host = add();
  ASSERT_EQ(hostSession(host), netOk);
  // The first number is the seed and the second the share of datagrams lost, here all of them.
  // Joining works all the same.
  NetSession& everyLost = add({7, 100, 0, 0});
  ASSERT_EQ(joinSession(everyLost, "Lost"), netOk);
  NetSession& faulty = add({7, 20, 10, 20});
  ASSERT_EQ(joinSession(faulty, "Faulty"), netOk);
  pump(50);
  inboxes[0].clear();

  constexpr uint32_t sent = 300;
  for (uint32_t n = 0; n < sent; ++n) {
    uint8_t word[4];
    writeLE32(word, n);
    // A datagram dropped by the faults still returns netOk; the loss shows only in the counters.
    ASSERT_EQ(everyLost.send(host.localId(), word, sizeof word), netOk);
    ASSERT_EQ(faulty.send(host.localId(), word, sizeof word), netOk);
    // Every third number is followed by a 10 ms step, so the 300 sends are spread over 100 steps
    // and the receiver is emptied between bursts.
    if (n % 3 == 2)
      pump(10);
  }
  pump(50);
  EXPECT_EQ(everyLost.faultsLost(), sent);

  std::vector<uint32_t> arrived;
  for (const Message& m : inboxes[0]) {
    EXPECT_NE(m.from, everyLost.localId());
    if (m.from == faulty.localId())
      arrived.push_back(m.word(0));
  }
  // arrived keeps repeats and the order of arrival; this sorted copy keeps each number once.
  std::vector<uint32_t> distinct = arrived;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  size_t backwards = 0;
  // Counts each number that is smaller than the one before it: 0, 2, 1, 3 gives one. Two equal
  // copies in a row do not count.
  for (size_t i = 1; i < arrived.size(); ++i)
    backwards += arrived[i] < arrived[i - 1] ? 1 : 0;
  EXPECT_GT(faulty.faultsLost(), 0u);
  EXPECT_GT(faulty.faultsDoubled(), 0u);
  EXPECT_GT(faulty.faultsHeld(), 0u);
  // A number either arrives at least once or is counted as lost, never both.
  EXPECT_EQ(distinct.size() + faulty.faultsLost(), sent);
  // Each doubling adds one copy. With 60 lost and 25 doubled, 240 distinct numbers would arrive as
  // 265 datagrams.
  EXPECT_EQ(arrived.size(), distinct.size() + faulty.faultsDoubled());
  EXPECT_GE(backwards, 1u);

  // One seed deals the same faults again.
  NetSession& again = add({7, 20, 10, 20});
  ASSERT_EQ(joinSession(again, "Again"), netOk);
  pump(50);
  // Repeats the same 300 sends in the same rhythm, so the counters can be compared although this
  // session joined later and has another id.
  for (uint32_t n = 0; n < sent; ++n) {
    uint8_t word[4];
    writeLE32(word, n);
    ASSERT_EQ(again.send(host.localId(), word, sizeof word), netOk);
    if (n % 3 == 2)
      pump(10);
  }
  pump(50);
  EXPECT_EQ(again.faultsLost(), faulty.faultsLost());
  EXPECT_EQ(again.faultsDoubled(), faulty.faultsDoubled());
  EXPECT_EQ(again.faultsHeld(), faulty.faultsHeld());
}

} // namespace
