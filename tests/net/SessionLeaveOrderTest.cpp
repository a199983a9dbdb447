// A player's last messages and its leave are read in one receive pass: the messages reach the
// game first, in their order, then the leave, whoever leaves and whoever hears it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestPeers.h"

namespace {

// What reached the game, in order: test message numbers, then "left" or "lost".
struct Heard {
  SessionManager* manager = nullptr;
  uint32_t leaver = 0;
  // The number after which the game ends the receive pass (-1: never).
  int64_t endPassAfter = -1;
  std::vector<std::string> events;
};

void recordMessage(KzDPMessage* message, uintptr_t user) {
  auto& heard = *reinterpret_cast<Heard*>(user);
  if (message->type() != kzNetworkTestType || message->sender != heard.leaver) {
    return;
  }
  const bool guaranteed = message->guaranteed();
  const uint32_t number = readLE32(message->data + (guaranteed ? 8 : 2));
  heard.events.push_back((guaranteed ? "" : "u") + std::to_string(number));
  if (static_cast<int64_t>(number) == heard.endPassAfter) {
    heard.manager->endReceivePass();
  }
}

void recordSystem(KzDPMessage* message, uintptr_t user) {
  auto& heard = *reinterpret_cast<Heard*>(user);
  const uint32_t type = readLE32(message->data);
  if (type == netSysDestroyPlayerOrGroup && readLE32(message->data + 8) == heard.leaver) {
    // The game still finds the leaving player's record while it hears the leave.
    heard.events.push_back(heard.manager->GetPlayer(heard.leaver) != nullptr ? "left"
                                                                             : "left unknown");
  } else if (type == netSysSessionLost) {
    heard.events.push_back("lost");
  }
}

void sendGuaranteed(SessionManager& from, uint32_t to, uint32_t number) {
  uint8_t message[16] = {};
  kzSetHeader(message, kzNetworkTestType | kzGuaranteed);
  writeLE32(message + 8, number);
  from.SendMessageToPlayerGuaranteed(to, message, sizeof message, 1);
}

void sendPlain(SessionManager& from, uint32_t to, uint32_t number) {
  uint8_t message[16] = {};
  kzSetHeader(message, kzNetworkTestType);
  writeLE32(message + 2, number);
  from.SendMessageA(to, message, sizeof message);
}

std::vector<std::string> numbered(uint32_t from, uint32_t to) {
  std::vector<std::string> out;
  for (uint32_t n = from; n < to; ++n) {
    out.push_back(std::to_string(n));
  }
  return out;
}

struct LeaveCase {
  const char* name;
  int players;
  size_t leaver;
  size_t hearer;
  const char* leave; // what the hearer is told last
};

void PrintTo(const LeaveCase& row, std::ostream* out) { *out << row.name; }

class SessionLeaveOrder : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SessionLeaveOrder, MessagesSentBeforeALeaveArriveBeforeIt) {
  const LeaveCase& row = GetParam();
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(row.players));
  SessionManager& leaver = *net.peers[row.leaver];
  SessionManager& hearer = *net.peers[row.hearer];
  Heard heard;
  heard.manager = &hearer;
  heard.leaver = leaver.localId();
  hearer.SetApplicationCallback(recordMessage, reinterpret_cast<uintptr_t>(&heard));
  hearer.SetSystemCallback(recordSystem, reinterpret_cast<uintptr_t>(&heard));

  // Fewer than a pass acknowledges, so every one is in when the leave is read.
  constexpr uint32_t messages = 30;
  sendPlain(leaver, hearer.localId(), 0);
  for (uint32_t n = 0; n < messages; ++n) {
    sendGuaranteed(leaver, hearer.localId(), n);
  }
  leaver.LeaveSession();
  net.pass();

  std::vector<std::string> expected{"u0"};
  for (const std::string& n : numbered(0, messages)) {
    expected.push_back(n);
  }
  expected.push_back(row.leave);
  EXPECT_EQ(heard.events, expected);
  if (std::string(row.leave) == "left") {
    EXPECT_EQ(hearer.GetPlayer(heard.leaver), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, SessionLeaveOrder,
    ::testing::Values(LeaveCase{"ClientToHost", 3, 2, 0, "left"},
                      // The other client hears of it through the host's notice.
                      LeaveCase{"ClientToClient", 3, 2, 1, "left"},
                      // A survivor takes the session over.
                      LeaveCase{"HostToClient", 3, 0, 1, "left"},
                      // The only other player: the session is lost.
                      LeaveCase{"HostToTheLastClient", 2, 0, 1, "lost"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST(SessionLeaveOrder, APassEndedByTheGameKeepsTheLeaveForTheNextPass) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(3));
  SessionManager& leaver = *net.peers[2];
  SessionManager& host = *net.peers[0];
  Heard heard;
  heard.manager = &host;
  heard.leaver = leaver.localId();
  heard.endPassAfter = 9;
  host.SetApplicationCallback(recordMessage, reinterpret_cast<uintptr_t>(&heard));
  host.SetSystemCallback(recordSystem, reinterpret_cast<uintptr_t>(&heard));
  for (uint32_t n = 0; n < 20; ++n) {
    sendGuaranteed(leaver, host.localId(), n);
  }
  leaver.LeaveSession();

  host.ProcessMessages();
  EXPECT_EQ(heard.events, numbered(0, 10));
  ASSERT_NE(host.GetPlayer(heard.leaver), nullptr);

  host.ProcessMessages();
  std::vector<std::string> expected = numbered(0, 20);
  expected.push_back("left");
  EXPECT_EQ(heard.events, expected);
  EXPECT_EQ(host.GetPlayer(heard.leaver), nullptr);
}

} // namespace
