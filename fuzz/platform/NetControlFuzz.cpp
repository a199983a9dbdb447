// Well-wrapped control messages with arbitrary payloads: the first byte picks what the rest
// is (a discovery reply, a join request, a join refusal, a notice or an acknowledgement from
// the host to a member or from a member to the host) and the envelope is made right, so the
// fuzzer reaches each parser's fields at once.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "NetFuzzPair.h"
#include "platform/ByteOrder.h"

namespace {

struct World : NetFuzzPair {
  NetAddress hostAddress = host->localAddress();
  NetAddress memberAddress = member->localAddress();
  NetAddress stranger{loopbackHost, 50000};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size < 1 || size > 600) {
    return 0;
  }
  const uint8_t mode = data[0] % 6;
  // Kinds: 2 discovery reply, 3 join, 4 join refused, 5 notice, 6 notice ack.
  static const uint8_t kinds[] = {2, 3, 4, 5, 6, 5};
  std::vector<uint8_t> datagram(8 + size - 1);
  datagram[0] = 'I';
  datagram[1] = 'V';
  datagram[2] = 1;
  datagram[3] = kinds[mode];
  writeLE32(datagram.data() + 4, world.host->session().instance);
  if (size > 1) {
    std::memcpy(datagram.data() + 8, data + 1, size - 1);
  }
  // Discovery replies and refusals go to the member from a stranger, join requests to the
  // host from a stranger; notices and acknowledgements speak for the host or the member.
  static const bool fromStranger[] = {true, true, true, false, false, false};
  static const bool toMember[] = {true, false, true, true, false, false};
  const NetAddress from = fromStranger[mode] ? world.stranger
                          : toMember[mode]   ? world.hostAddress
                                             : world.memberAddress;
  const NetAddress to = toMember[mode] ? world.memberAddress : world.hostAddress;
  world.network.inject(from, to, datagram.data(), datagram.size());
  world.drain();
  world.clock.advanceMilliseconds(5);
  return 0;
}
