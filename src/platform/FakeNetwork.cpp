#include "platform/FakeNetwork.h"

#include <algorithm>
#include <cstring>

class FakePort : public DatagramPort {
public:
  FakePort(FakeNetwork& network, NetAddress at) : network_(network), at_(at) {}
  ~FakePort() override { network_.close(at_); }

  bool send(const NetAddress& to, const uint8_t* data, size_t size) override {
    network_.send(at_, to, data, size);
    return true;
  }

  int receive(NetAddress& from, uint8_t* buffer, size_t capacity) override {
    auto found = network_.endpoints_.find(at_);
    if (found == network_.endpoints_.end() || found->second.inbox.empty()) {
      return datagramNone;
    }
    FakeNetwork::Datagram datagram = std::move(found->second.inbox.front());
    found->second.inbox.pop_front();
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
};

std::unique_ptr<DatagramPort> FakeNetwork::open(NetAddress at, bool shared) {
  if (at.port == 0) {
    while (endpoints_.count({at.host, nextPort_}) != 0) {
      ++nextPort_;
    }
    at.port = nextPort_++;
  }
  Endpoint& endpoint = endpoints_[at];
  if (endpoint.users > 0 && !shared) {
    return nullptr;
  }
  ++endpoint.users;
  return std::make_unique<FakePort>(*this, at);
}

void FakeNetwork::close(const NetAddress& at) {
  auto found = endpoints_.find(at);
  if (found != endpoints_.end() && --found->second.users <= 0) {
    endpoints_.erase(found);
  }
}

void FakeNetwork::setCut(const NetAddress& at, bool cut) {
  std::erase(cut_, at);
  if (cut) {
    cut_.push_back(at);
  }
}

bool FakeNetwork::chance(int percent) {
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
  Datagram datagram{from, std::vector<uint8_t>(data, data + std::min(size, maximumDatagram + 1))};
  bool broadcast = (to.host & 0xFF) == 0xFF;
  for (auto& [at, endpoint] : endpoints_) {
    bool reaches = broadcast ? at.port == to.port : at == to;
    if (reaches && std::find(cut_.begin(), cut_.end(), at) == cut_.end()) {
      deliver(endpoint, datagram);
    }
  }
}
