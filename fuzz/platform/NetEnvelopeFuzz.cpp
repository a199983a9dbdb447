// Arbitrary datagrams reach a host and a joined member from a member's address and from a
// stranger's: every envelope, discovery, join and notice parser must survive them.
//
// Input: a sequence of [length byte][route byte][length bytes of datagram].

#include <cstddef>
#include <cstdint>
#include <memory>

#include "NetFuzzPair.h"

namespace {

struct World : NetFuzzPair {
  std::unique_ptr<DatagramPort> stranger = network.open({loopbackHost, 0});
  std::unique_ptr<DatagramPort> insider = network.open({loopbackHost, 0});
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
    world.drain();
    world.clock.advanceMilliseconds(route & 8 ? 300 : 5);
  }
  return 0;
}
