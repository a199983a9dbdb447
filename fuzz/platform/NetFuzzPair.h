#pragma once
// A host and one joined member over a fake network with a fake clock: the world the network
// fuzz targets throw datagrams at.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Clock.h"
#include "platform/FakeNetwork.h"
#include "platform/NetSession.h"

// Sessions that bind and look for one another on loopback only, as every fuzzed session does.
inline NetSessionSettings loopbackFuzzSettings() {
  NetSessionSettings settings;
  settings.discoveryHost = loopbackBroadcastHost;
  settings.bindHost = loopbackHost;
  settings.loopbackOnly = true;
  return settings;
}

struct NetFuzzPair {
  NetFuzzPair() {
    setClockSource(&clock);
    const NetSessionSettings settings = loopbackFuzzSettings();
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
    // Without a joined member the fuzzer would only ever reach the stranger paths.
    if (member->sessions().empty() ||
        member->join(member->sessions().front().instance, "", "Member", id) != netOk) {
      std::abort();
    }
  }

  // Both sessions handle what arrived and hand every delivered message out.
  void drain() {
    host->poll();
    member->poll();
    uint8_t buffer[600];
    uint32_t sender = 0;
    while (host->receive(sender, buffer, sizeof buffer) > 0) {
    }
    while (member->receive(sender, buffer, sizeof buffer) > 0) {
    }
  }

  NetApplicationId application{1, 2, 3};
  FakeClock clock{1000000};
  FakeNetwork network{1};
  std::unique_ptr<NetSession> host;
  std::unique_ptr<NetSession> member;
};
