// Arbitrary datagrams reach a host and a joined member from a member's address and from a
// stranger's: every envelope, discovery, join and notice parser must survive them.
//
// Input: a sequence of [length byte][route byte][length bytes of datagram].

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Clock.h"
#include "platform/FakeNetwork.h"
#include "platform/NetSession.h"

namespace {

struct World {
  World() {
    setClockSource(&clock);
    NetSessionSettings settings;
    settings.discoveryHost = loopbackBroadcastHost;
    settings.bindHost = loopbackHost;
    settings.loopbackOnly = true;
    auto factory = [this](NetAddress at, bool shared) { return network.open(at, shared); };
    host = std::make_unique<NetSession>(settings, factory);
    member = std::make_unique<NetSession>(settings, factory);
    member->setIdleHook([this] { host->poll(); });
    NetSessionInfo info;
    info.application = application;
    info.name = "Fuzz";
    uint32_t id = 0;
    host->host(info, "", "Host", id);
    member->enumerateSessions(application, nullptr);
    host->poll();
    member->poll();
    if (member->sessions().empty() ||
        member->join(member->sessions().front().instance, "", "Member", id) != netOk) {
      std::abort();
    }
    stranger = network.open({loopbackHost, 0});
    insider = network.open({loopbackHost, 0});
  }

  NetApplicationId application{1, 2, 3};
  FakeClock clock{1000000};
  FakeNetwork network{1};
  std::unique_ptr<NetSession> host;
  std::unique_ptr<NetSession> member;
  std::unique_ptr<DatagramPort> stranger;
  std::unique_ptr<DatagramPort> insider;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  size_t at = 0;
  while (at + 2 <= size) {
    size_t length = data[at];
    uint8_t route = data[at + 1];
    at += 2;
    length = length + (route & 0x80 ? 256 : 0);
    if (at + length > size) {
      length = size - at;
    }
    NetAddress target = route & 1 ? world.member->localAddress() : world.host->localAddress();
    if (route & 2) {
      target.port = world.host->settings().discoveryPort;
      target.host = loopbackBroadcastHost;
    }
    DatagramPort& from = route & 4 ? *world.insider : *world.stranger;
    from.send(target, data + at, length);
    at += length;
    world.host->poll();
    world.member->poll();
    uint8_t buffer[600];
    uint32_t sender = 0;
    while (world.host->receive(sender, buffer, sizeof buffer) > 0) {
    }
    while (world.member->receive(sender, buffer, sizeof buffer) > 0) {
    }
    world.clock.advanceMilliseconds(route & 8 ? 300 : 5);
  }
  return 0;
}
