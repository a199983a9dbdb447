/*
 * Carries datagrams between ports in one process by queueing them straight in the receiver's
 * inbox. Opening a port registers an endpoint under a serial number, and the port keeps that
 * number and a reference to the network. Sending picks the endpoints, applies the random effects
 * and queues; receiving takes from the front. The network must outlive its ports, since a port's
 * destructor removes its endpoint there.
 */
#include "platform/FakeNetwork.h"

#include <algorithm>
#include <cstring>

class FakePort : public DatagramPort {
public:
  FakePort(FakeNetwork& network, NetAddress at, int endpoint)
      : network_(network), at_(at), endpoint_(endpoint) {}
  ~FakePort() override { network_.close(endpoint_); }

  bool send(const NetAddress& to, const uint8_t* data, size_t size) override {
    network_.send(at_, to, data, size);
    // Succeeds even when the datagram is lost, cut off or has no receiver; the sender is not told.
    return true;
  }

  int receive(NetAddress& from, uint8_t* buffer, size_t capacity) override {
    FakeNetwork::Endpoint* endpoint = network_.find(endpoint_);
    if (endpoint == nullptr || endpoint->inbox.empty()) {
      return datagramNone;
    }
    FakeNetwork::Datagram datagram = std::move(endpoint->inbox.front());
    endpoint->inbox.pop_front();
    // The datagram has left the inbox and the sender is set before the size test, so one that is
    // too large is dropped, not offered again.
    from = datagram.from;
    if (datagram.bytes.size() > capacity) {
      return datagramTooLarge;
    }
    if (datagram.bytes.empty()) {
      return datagramNone;
    }
    std::memcpy(buffer, datagram.bytes.data(), datagram.bytes.size());
    return static_cast<int>(datagram.bytes.size());
  }

  NetAddress localAddress() const override { return at_; }

private:
  FakeNetwork& network_;
  NetAddress at_;
  int endpoint_;
};

std::unique_ptr<DatagramPort> FakeNetwork::open(NetAddress at, bool shared) {
  auto taken = [&](const NetAddress& address, bool sharing) {
    return std::any_of(endpoints_.begin(), endpoints_.end(), [&](const auto& entry) {
      // Sharing needs both sides: the new port and the one already there.
      return entry.second.at == address && !(sharing && entry.second.shared);
    });
  };
  if (at.port == 0) {
    while (taken({at.host, nextPort_}, false)) {
      ++nextPort_;
    }
    at.port = nextPort_++;
  }
  if (taken(at, shared)) {
    return nullptr;
  }
  const int id = nextEndpoint_++;
  endpoints_[id] = Endpoint{at, shared, {}};
  return std::make_unique<FakePort>(*this, at, id);
}

FakeNetwork::Endpoint* FakeNetwork::find(int endpoint) {
  auto found = endpoints_.find(endpoint);
  return found == endpoints_.end() ? nullptr : &found->second;
}

void FakeNetwork::close(int endpoint) { endpoints_.erase(endpoint); }

void FakeNetwork::setCut(const NetAddress& at, bool cut) {
  // Removing first keeps at most one entry per address, so one reconnect undoes repeated cuts.
  std::erase(cut_, at);
  if (cut) {
    cut_.push_back(at);
  }
}

bool FakeNetwork::chance(int percent) {
  // At 25, remainders 0 to 24 hit. At 0 no number is drawn, so a disabled effect leaves the seeded
  // sequence alone.
  return percent > 0 && static_cast<int>(random_() % 100) < percent;
}

void FakeNetwork::deliver(Endpoint& endpoint, const Datagram& datagram) {
  if (chance(loss_)) {
    ++lost_;
    return;
  }
  int copies = chance(duplication_) ? 2 : 1;
  for (int i = 0; i < copies; ++i) {
    ++delivered_;
    if (!endpoint.inbox.empty() && chance(reordering_)) {
      // With 3 waiting, the place is 0, 1 or 2, so the datagram always overtakes at least one.
      size_t at = random_() % endpoint.inbox.size();
      endpoint.inbox.insert(endpoint.inbox.begin() + static_cast<ptrdiff_t>(at), datagram);
    } else {
      endpoint.inbox.push_back(datagram);
    }
  }
}

void FakeNetwork::send(const NetAddress& from, const NetAddress& to, const uint8_t* data,
                       size_t size) {
  if (std::find(cut_.begin(), cut_.end(), from) != cut_.end()) {
    return;
  }
  // Keeps one byte past the maximum: 5000 bytes become 2049, still too large for a 2048-byte
  // buffer.
  Datagram datagram{from, std::vector<uint8_t>(data, data + std::min(size, maximumDatagram + 1))};
  const bool broadcast = (to.host & 0xFF) == 0xFF;
  for (auto& [id, endpoint] : endpoints_) {
    const NetAddress& at = endpoint.at;
    // A port bound to every interface takes what comes to its port number; a unicast reaches
    // one port only, as with shared sockets.
    const bool reaches = at.port == to.port && (broadcast || at.host == to.host || at.host == 0);
    if (reaches && std::find(cut_.begin(), cut_.end(), at) == cut_.end()) {
      deliver(endpoint, datagram);
      // A unicast ends at the lowest-numbered match that is not cut, even if it was lost there.
      if (!broadcast) {
        return;
      }
    }
  }
}
