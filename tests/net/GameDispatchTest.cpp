// Every received game message passes the dispatcher's checks before its handler runs. One table
// row per check: the message is dropped, counted once under its type and reason, and neither
// the game nor the multiplayer object changes. One row per type then passes and reaches its
// handler once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MultiPlayerPeers.h"
#include "net/GameMessageTable.h"
#include "net/GameMessages.h"
#include "net/KzMessageHeader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Encodes into a buffer of the full message capacity and then cuts it to the length encode
// returns, so the vector's size is the exact message length that the dispatcher is given.
template <class M> Bytes bytesOf(const M& message) {
  Bytes out(kzMessageCapacity, 0);
  out.resize(message.encode(out.data(), kzMessageCapacity));
  return out;
}

// A message of the types whose codecs come later: the row's form, the least length.
Bytes rawMessage(uint16_t type, uint32_t size) {
  // The body is all zeros. The guaranteed bit follows the type's own rule, so the message has the
  // form its type demands and a row can aim at a different check.
  Bytes out(size, 0);
  kzSetHeader(out.data(), type | (gameMessageRule(type).guaranteed ? kzGuaranteed : 0));
  return out;
}

// Works on its own copy, so the caller's message stays intact and only the header differs from it.
Bytes withHeader(Bytes bytes, uint16_t header) {
  kzSetHeader(bytes.data(), header);
  return bytes;
}

// Shortens a copy by one byte and leaves the header as it was, so the length is the one thing
// wrong. The message must not be empty.
Bytes withoutLastByte(Bytes bytes) {
  bytes.pop_back();
  return bytes;
}

// The receiving machine: the host (also the server) or a client.
enum class Role { Host, Client };
// Who the session layer names as the sender: the host, the other client, the receiver itself,
// or an id that is no player of the session.
enum class From { Host, OtherClient, Self, Unknown };
// Player numbers of the three machines.
constexpr uint8_t hostNumber = 0, clientNumber = 1, otherNumber = 2;

// One row of either table: who receives the message, who is named as sender, whether a scenario is
// running, and what must come of it. The type is stated separately from the bytes because a
// message too short for a header, or of an unknown type, is counted under 0.
struct DispatchCase {
  const char* name;
  Role role;
  From from;
  bool scenario;
  Bytes bytes;
  uint16_t countedType;
  GameDrop expected;     // None: passes
  std::string hook = {}; // a pass reaches this game call once ("" for none)
};

ChatMessage chat(std::string text) {
  ChatMessage m;
  m.text = std::move(text);
  return m;
}
// Player check-in and ready for battle share this layout, and the template argument sets which of
// the two is encoded.
template <uint16_t T> CheckInLayout<T> checkIn(uint8_t id) {
  CheckInLayout<T> m;
  m.checkInId = id;
  return m;
}
CheckInReceiptMessage receipt(int32_t slot) {
  CheckInReceiptMessage m;
  m.slot = slot;
  return m;
}
EndScenarioMessage endScenario(uint32_t result) {
  EndScenarioMessage m;
  m.result = result;
  return m;
}
// Packs the zone into bits 4 and 5 and the slot into bits 6 and 7, with bit 0 always set. Zone 2
// and slot 3 give 1 + 32 + 192 = 225. Both take 0 to 3 at most: a slot of 4 would shift to 256 and
// be lost in the cast, so an excessive slot is tested with the remove message.
DeployForceMessage deploy(int zone, int slot) {
  DeployForceMessage m;
  m.flags = static_cast<uint8_t>(1 | (zone << 4) | (slot << 6));
  m.components = {7, 9};
  return m;
}
// Slot and zone have a byte each here, so values beyond the valid range, such as slot 4, survive
// encoding.
RemoveForceMessage removeForce(uint8_t slot, uint8_t zone) {
  RemoveForceMessage m;
  m.slot = slot;
  m.zone = zone;
  return m;
}
// Works for each message type with a name field and stores the name as given, so paths and bad
// names reach the dispatcher uncut.
template <class M> M named(std::string name) {
  M m;
  m.name = std::move(name);
  return m;
}
FileReportMessage report(uint32_t value) {
  FileReportMessage m;
  m.checkValue = value;
  m.name = "duel";
  return m;
}
// The player is given by number; 9 names no player.
struct JoinTeamCase {
  // The session id is looked up from this number when the message is built, because ids exist only
  // once the peers have started.
  int32_t playerNumber;
  uint8_t team, slot;
};
SwitchScreenMessage switchScreen(int32_t value) {
  SwitchScreenMessage m;
  m.value = value;
  return m;
}
// Both fields are signed, so the tables can also send a negative value.
ResourcePointsMessage points(int32_t team, int32_t value) {
  ResourcePointsMessage m;
  m.team = team;
  m.points = value;
  return m;
}
TechBaseMessage techBase(int32_t team, int32_t value) {
  TechBaseMessage m;
  m.team = team;
  m.value = value;
  return m;
}

// Sets up a fresh session of three machines for each test. Machine 0 is host and server, machine 1
// the receiving client and machine 2 the other client. The tables are member functions because
// their messages and expected calls contain ids of this live session.
class GameDispatch : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a half-formed
    // session.
    ASSERT_TRUE(peers.start(3));
    peers.formGroups();
    for (size_t i = 0; i < 3; ++i) {
      // The rows use the fixed numbers 0, 1 and 2 both as player numbers and as indices into the
      // peers, so the two must coincide.
      ASSERT_EQ(peers.players[i]->playerNumberOf(peers.players[i]->localId()),
                static_cast<int32_t>(i));
      RecordingGame& game = peers.game(i);
      game.logistics = true;
      // The screen offers slots 0 and 2 of team 1 and slot 1 of team 2. The gap at slot 1 of team
      // 1 is deliberate: joining it must be dropped, while joining slot 2 passes.
      game.screenSlots = {{1, 0}, {1, 2}, {2, 1}};
    }
  }

  // Maps a role to machine 0 or 1 and never to 2, so the other client is always a different
  // machine from the receiver.
  MultiPlayer& receiver(Role role) { return *peers.players[role == Role::Host ? 0 : 1]; }
  RecordingGame& gameOf(Role role) { return peers.game(role == Role::Host ? 0 : 1); }
  // Self depends on the role, while the other senders do not. Unknown leaves the switch and gets
  // the constant at the end, which stands for an id outside the session.
  uint32_t idOf(From from, Role role) {
    switch (from) {
    case From::Host:
      return peers.players[0]->localId();
    case From::OtherClient:
      return peers.players[2]->localId();
    case From::Self:
      return receiver(role).localId();
    case From::Unknown:
      break;
    }
    return 0x5A5A5A5Au;
  }
  Bytes joinTeam(JoinTeamCase c) {
    JoinTeamMessage m;
    // Numbers 0 to 2 become the ids of real players; 9 gets the same foreign id that idOf uses for
    // an unknown sender.
    m.playerId = c.playerNumber < 3 ? peers.players[static_cast<size_t>(c.playerNumber)]->localId()
                                    : 0x5A5A5A5Au;
    m.team = c.team;
    m.slot = c.slot;
    return bytesOf(m);
  }

  std::vector<DispatchCase> drops() {
    const Bytes goodChat = bytesOf(chat("hello"));
    // Overwrites the closing zero without changing the length, so the text check has to catch it
    // and not the length check.
    Bytes chatWithoutZero = goodChat;
    chatWithoutZero.back() = 'x';
    // Starts from a valid setup of the host and spoils one group, so the rest of the message gives
    // no reason for a drop.
    PlayerSetupMessage unknownGroups = peers.setupOf(peers.host());
    unknownGroups.keshGroup = 0x0BADu;
    using D = GameDrop;
    const auto H = Role::Host;
    const auto C = Role::Client;
    // A row should break the one rule it names and satisfy the others that could drop it first.
    // The unit update from a client, for instance, runs with a scenario so that the sender is the
    // reason, and the one without a scenario comes from the host so that the scenario is. A new
    // row needs the same care, because the test demands one exact reason.
    return {
        {"one byte", C, From::Host, true, Bytes{13}, 0, D::Length},
        {"14 is never sent", C, From::Host, true, rawMessage(14, 8), 14, D::Ignored},
        {"18 is never sent", C, From::Host, true, rawMessage(18, 8), 18, D::Ignored},
        {"unknown type", C, From::Host, true, rawMessage(99, 8), 0, D::Ignored},
        {"chat unguaranteed", C, From::OtherClient, false, withHeader(goodChat, gmChat), 13,
         D::Form},
        {"chat reserved bit", C, From::OtherClient, false,
         withHeader(goodChat, gmChat | kzGuaranteed | 0x2000), 13, D::Form},
        {"remove force one byte short", C, From::OtherClient, false,
         withoutLastByte(bytesOf(removeForce(0, 0))), 33, D::Length},
        {"chat without its zero", C, From::OtherClient, false, chatWithoutZero, 13, D::Text},
        {"chat from no player", C, From::Unknown, false, goodChat, 13, D::UnknownSender},
        {"start planning from a client", C, From::OtherClient, false,
         bytesOf(StartPlanningMessage{}), 19, D::NotFromServer},
        {"player setup from a client", C, From::OtherClient, false,
         bytesOf(peers.setupOf(peers.host())), 16, D::NotFromServer},
        {"unit update from a client", C, From::OtherClient, true, rawMessage(25, 4), 25,
         D::NotFromServer},
        {"switch screen from a client", C, From::OtherClient, false, bytesOf(switchScreen(1)), 42,
         D::NotFromHost},
        {"prepare from a client", C, From::OtherClient, false, bytesOf(PrepareScenarioMessage{}),
         35, D::NotFromHost},
        {"load mission from a client", H, From::OtherClient, false,
         bytesOf(named<LoadMissionMessage>("duel")), 39, D::NotFromHost},
        {"check-in on a client", C, From::OtherClient, false,
         bytesOf(checkIn<gmPlayerCheckIn>(otherNumber)), 15, D::NotServer},
        {"receipt on a client", C, From::OtherClient, false, bytesOf(receipt(otherNumber)), 17,
         D::NotServer},
        {"keep-alive on a client", C, From::OtherClient, false, bytesOf(ClientKeepAliveMessage{}),
         34, D::NotServer},
        {"player order on a client", C, From::OtherClient, true, rawMessage(22, 18), 22,
         D::NotServer},
        {"check-in for the host's slot", H, From::OtherClient, false,
         bytesOf(checkIn<gmPlayerCheckIn>(hostNumber)), 15, D::NotOwnSlot},
        {"check-in for a slot nobody has", H, From::OtherClient, false,
         bytesOf(checkIn<gmPlayerCheckIn>(200)), 15, D::NotOwnSlot},
        {"receipt for another slot", H, From::OtherClient, false, bytesOf(receipt(clientNumber)),
         17, D::NotOwnSlot},
        {"ready for another player", C, From::OtherClient, false,
         bytesOf(checkIn<gmReadyForBattle>(clientNumber)), 36, D::NotOwnSlot},
        {"setup naming an unknown group", C, From::Host, false, bytesOf(unknownGroups), 16,
         D::UnknownGroup},
        {"start scenario without scenario", C, From::Host, false, bytesOf(StartScenarioMessage{}),
         20, D::NoScenario},
        {"end scenario without scenario", C, From::Host, false, bytesOf(endScenario(1)), 21,
         D::NoScenario},
        {"unit update without scenario", C, From::Host, false, rawMessage(25, 4), 25,
         D::NoScenario},
        {"end scenario result 0", C, From::Host, true, bytesOf(endScenario(0)), 21, D::Range},
        {"deploy zone 3", C, From::OtherClient, false, bytesOf(deploy(3, 0)), 32, D::Range},
        {"remove slot 4", C, From::OtherClient, false, bytesOf(removeForce(4, 0)), 33, D::Range},
        {"remove zone 3", C, From::OtherClient, false, bytesOf(removeForce(0, 3)), 33, D::Range},
        {"join team: no such player", C, From::Host, false, joinTeam({9, 1, 0}), 41, D::Range},
        {"join team 3", C, From::Host, false, joinTeam({2, 3, 0}), 41, D::Range},
        {"join team: slot the screen lacks", C, From::Host, false, joinTeam({2, 1, 1}), 41,
         D::Range},
        {"join the unassigned column at slot 1", C, From::Host, false, joinTeam({2, 0, 1}), 41,
         D::Range},
        {"switch screen 2", C, From::Host, false, bytesOf(switchScreen(2)), 42, D::Range},
        {"points for team 0", C, From::Host, false, bytesOf(points(0, 10)), 43, D::Range},
        {"points for team 3", C, From::Host, false, bytesOf(points(3, 10)), 43, D::Range},
        {"negative points", C, From::Host, false, bytesOf(points(1, -1)), 43, D::Range},
        {"tech base for team 0", C, From::Host, false, bytesOf(techBase(0, 1)), 44, D::Range},
        {"tech base 0", C, From::Host, false, bytesOf(techBase(2, 0)), 44, D::Range},
        {"tech base 2", C, From::Host, false, bytesOf(techBase(1, 2)), 44, D::Range},
        {"inquiry with a parent folder", C, From::Host, false,
         bytesOf(named<FileInquiryMessage>("..")), 37, D::FileName},
        {"inquiry with an empty name", C, From::Host, false, bytesOf(named<FileInquiryMessage>("")),
         37, D::FileName},
        {"load mission naming a folder", C, From::Host, false,
         bytesOf(named<LoadMissionMessage>("C:\\games\\save\\")), 39, D::FileName},
        {"start with a control character", C, From::Host, false,
         bytesOf(named<StartMessage>("du\x01el")), 40, D::FileName},
        {"start with a hidden name", C, From::Host, false,
         bytesOf(named<StartMessage>("/tmp/.mpk")), 40, D::FileName},
    };
  }

  std::vector<DispatchCase> passes() {
    const auto H = Role::Host;
    const auto C = Role::Client;
    // The recorded calls contain session ids, which differ from the player numbers used in the
    // rows, so the expected text is put together here.
    const std::string host = std::to_string(peers.players[0]->localId());
    const std::string other = std::to_string(peers.players[2]->localId());
    // Several rows sit right at the edge of a dropped one: zone 2 and slot 3 pass where zone 3 and
    // slot 4 fail, and 0 points pass where -1 fails. The mission path is reduced to its base name,
    // so the call receives duel without folder or extension. Rows without a call name are judged
    // by the handled counter alone.
    return {
        {"chat, escaped", C, From::OtherClient, false, bytesOf(chat("hi\x01there")), 13,
         GameDrop::None, "consoleLine Player 2: hi\\x01there"},
        {"check-in", H, From::OtherClient, false, bytesOf(checkIn<gmPlayerCheckIn>(otherNumber)),
         15, GameDrop::None},
        {"the host's own check-in", H, From::Self, false,
         bytesOf(checkIn<gmPlayerCheckIn>(hostNumber)), 15, GameDrop::None},
        {"player setup", C, From::Host, false, bytesOf(peers.setupOf(peers.host())), 16,
         GameDrop::None},
        {"receipt", H, From::OtherClient, false, bytesOf(receipt(otherNumber)), 17, GameDrop::None},
        {"start planning", C, From::Host, false, bytesOf(StartPlanningMessage{}), 19,
         GameDrop::None},
        {"start scenario", C, From::Host, true, bytesOf(StartScenarioMessage{}), 20,
         GameDrop::None},
        {"end scenario", C, From::Host, true, bytesOf(endScenario(2)), 21, GameDrop::None},
        {"deploy force", C, From::OtherClient, false, bytesOf(deploy(2, 3)), 32, GameDrop::None,
         "deployForce " + other},
        {"remove force", C, From::OtherClient, false, bytesOf(removeForce(3, 2)), 33,
         GameDrop::None, "removeForce " + other},
        {"keep-alive", H, From::OtherClient, false, bytesOf(ClientKeepAliveMessage{}), 34,
         GameDrop::None},
        {"prepare", C, From::Host, false, bytesOf(PrepareScenarioMessage{}), 35, GameDrop::None},
        {"ready for battle", C, From::OtherClient, false,
         bytesOf(checkIn<gmReadyForBattle>(otherNumber)), 36, GameDrop::None},
        {"file inquiry", C, From::Host, false, bytesOf(named<FileInquiryMessage>("duel")), 37,
         GameDrop::None},
        {"file report", H, From::OtherClient, false, bytesOf(report(5)), 38, GameDrop::None,
         "fileReport " + other + " 1"},
        {"load mission: the base name of a path", C, From::Host, false,
         bytesOf(named<LoadMissionMessage>("C:\\games\\save\\duel.mpk")), 39, GameDrop::None,
         "loadMission duel"},
        {"start", C, From::Host, false, bytesOf(named<StartMessage>("duel")), 40, GameDrop::None,
         "startFromSessionScreen duel"},
        {"join team", C, From::Host, false, joinTeam({2, 1, 2}), 41, GameDrop::None,
         "assignPlayer " + other + " 1 2"},
        {"join the unassigned column", C, From::Host, false, joinTeam({1, 0, 0}), 41,
         GameDrop::None, "assignPlayer"},
        {"switch screen", C, From::Host, false, bytesOf(switchScreen(1)), 42, GameDrop::None,
         "showSessionScreen"},
        {"resource points", C, From::Host, false, bytesOf(points(2, 0)), 43, GameDrop::None,
         "setTeamResourcePoints 2 0"},
        {"tech base", C, From::Host, false, bytesOf(techBase(2, -1)), 44, GameDrop::None,
         "setTeamTechBase 2 -1"},
        {"player ready", H, From::OtherClient, false, bytesOf(PlayerReadyMessage{}), 45,
         GameDrop::None, "someoneCheckedIn 2"},
    };
  }

  MultiPlayerPeers peers;
};

TEST_F(GameDispatch, EachBadMessageIsDroppedAndCountedAndChangesNothing) {
  for (const DispatchCase& row : drops()) {
    SCOPED_TRACE(row.name);
    MultiPlayer& target = receiver(row.role);
    RecordingGame& game = gameOf(row.role);
    // The rows share one session, so the scenario flag, the recorded calls and the counters are
    // set anew for each. The snapshot is taken after that, so it holds nothing the reset itself
    // changed.
    game.scenario = row.scenario;
    game.calls.clear();
    target.dispatcher().clearCounts();
    const std::string before = describeState(target);

    // Hands the bytes straight to the dispatcher with a chosen sender id, so a row can name
    // senders and forms that the peers would not produce over the network.
    EXPECT_FALSE(target.dispatcher().dispatch(idOf(row.from, row.role), row.bytes.data(),
                                              static_cast<uint32_t>(row.bytes.size())));
    EXPECT_EQ(target.dispatcher().drops(row.countedType, row.expected), 1u)
        << gameDropName(row.expected);
    // Together with the line above, this shows that the message was counted under the expected
    // type and reason and under no other.
    EXPECT_EQ(target.dispatcher().totalDrops(), 1u);
    // Goes through the types up to and including the last, so a message handled under a wrong type
    // is noticed too.
    for (uint16_t type = 0; type <= kzLastType; ++type) {
      EXPECT_EQ(target.dispatcher().handled(type), 0u) << type;
    }
    // The streamed text is evaluated only when the expectation fails, and then the list has a
    // first entry.
    EXPECT_TRUE(game.calls.empty()) << game.calls.front();
    // Compares the multiplayer object's description with the snapshot, which catches a handler
    // that changes state without calling the game.
    EXPECT_EQ(describeState(target), before);
  }
}

TEST_F(GameDispatch, EachTypeThatPassesReachesItsHandlerOnce) {
  // The table is built once, before the first row runs. What one row does to the session remains
  // for the rows after it, so their order can matter.
  for (const DispatchCase& row : passes()) {
    SCOPED_TRACE(row.name);
    MultiPlayer& target = receiver(row.role);
    RecordingGame& game = gameOf(row.role);
    game.scenario = row.scenario;
    game.calls.clear();
    target.dispatcher().clearCounts();

    EXPECT_TRUE(target.dispatcher().dispatch(idOf(row.from, row.role), row.bytes.data(),
                                             static_cast<uint32_t>(row.bytes.size())));
    EXPECT_EQ(target.dispatcher().totalDrops(), 0u);
    EXPECT_EQ(target.dispatcher().handled(row.countedType), 1u);
    // An empty name means the row expects no particular game call. Where one is given it must
    // occur exactly once; other calls are not ruled out.
    if (!row.hook.empty()) {
      // The call may be missing because nothing was recorded at all, so the message checks for an
      // empty list before taking its first entry.
      EXPECT_EQ(game.countOf(row.hook), 1u) << (game.calls.empty() ? "" : game.calls.front());
    }
  }
}

TEST_F(GameDispatch, AfterTheHostLeftTheServerSpeaksForIt) {
  MultiPlayer& client = receiver(Role::Client);
  // The hand-over is imitated by setting the two fields directly; the host's machine stays in the
  // session, so its id can still be tried as a sender.
  client.hostLeft = true;
  client.serverId = peers.players[2]->localId();
  const Bytes message = bytesOf(switchScreen(1));
  const auto size = static_cast<uint32_t>(message.size());

  // The same bytes are sent twice and only the sender changes. The former host is now refused as
  // not being the host, and the machine named by serverId is accepted in its place.
  EXPECT_FALSE(client.dispatcher().dispatch(idOf(From::Host, Role::Client), message.data(), size));
  // No clearing of the counters is needed, as the fixture is new for this test.
  EXPECT_EQ(client.dispatcher().drops(gmSwitchScreen, GameDrop::NotFromHost), 1u);
  EXPECT_TRUE(
      client.dispatcher().dispatch(idOf(From::OtherClient, Role::Client), message.data(), size));
  EXPECT_EQ(peers.game(1).countOf("showSessionScreen"), 1u);
}

TEST_F(GameDispatch, TheServerHandlesUpdatesOnlyWhileTheResultsAreNotHandedOver) {
  MultiPlayer& client = receiver(Role::Client);
  RecordingGame& game = gameOf(Role::Client);
  game.scenario = true;
  // A scenario is running and the result 1 is in range, so the handover flag is what turns the
  // message away. It is counted as though no scenario were running.
  game.handover = true;
  const Bytes message = bytesOf(endScenario(1));
  EXPECT_FALSE(client.dispatcher().dispatch(idOf(From::Host, Role::Client), message.data(),
                                            static_cast<uint32_t>(message.size())));
  EXPECT_EQ(client.dispatcher().drops(gmEndScenario, GameDrop::NoScenario), 1u);
}

} // namespace
