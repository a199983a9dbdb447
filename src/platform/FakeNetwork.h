#pragma once
// An in-process network for tests: ports are bound at made-up addresses, datagrams travel
// between them at once, and a seeded generator loses, duplicates and reorders them. Nothing
// touches a real socket. Broadcasts (host part 255) reach every port bound at that port number.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/DatagramPort.h"

class FakeNetwork {
public:
  explicit FakeNetwork(uint32_t seed = 1) : random_(seed) {}

  // A port at `at`; port 0 picks the next free one. Null when the address is taken (unless
  // `shared`, as a discovery port is).
  std::unique_ptr<DatagramPort> open(NetAddress at, bool shared = false);

  // Chances in percent, applied to every datagram sent from now on.
  void setLoss(int percent) { loss_ = percent; }
  void setDuplication(int percent) { duplication_ = percent; }
  void setReordering(int percent) { reordering_ = percent; }
  // Delivers a datagram as if `from` had sent it (tests and fuzzers speaking for a peer).
  void inject(const NetAddress& from, const NetAddress& to, const uint8_t* data, size_t size) {
    send(from, to, data, size);
  }
  // Cuts an endpoint off (nothing to or from it arrives) or reconnects it.
  void setCut(const NetAddress& at, bool cut);
  // The largest datagram the network carries; longer ones arrive as too large.
  static constexpr size_t maximumDatagram = 2048;

  uint64_t delivered() const { return delivered_; }
  uint64_t lost() const { return lost_; }

private:
  friend class FakePort;
  struct Datagram {
    NetAddress from;
    std::vector<uint8_t> bytes;
  };
  struct Endpoint {
    NetAddress at;
    bool shared = false;
    std::deque<Datagram> inbox;
  };

  void send(const NetAddress& from, const NetAddress& to, const uint8_t* data, size_t size);
  void deliver(Endpoint& endpoint, const Datagram& datagram);
  bool chance(int percent);
  void close(int endpoint);
  Endpoint* find(int endpoint);

  std::mt19937 random_;
  std::map<int, Endpoint> endpoints_; // by a serial number: shared ports each get their own
  int nextEndpoint_ = 1;
  std::vector<NetAddress> cut_;
  int loss_ = 0;
  int duplication_ = 0;
  int reordering_ = 0;
  uint16_t nextPort_ = 40000;
  uint64_t delivered_ = 0;
  uint64_t lost_ = 0;
};
