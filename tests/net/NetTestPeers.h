#pragma once
// In-process peers for the session layer's tests: managers over one FakeNetwork with a fake
// clock, so loss, duplication and reordering are seeded and time moves only when told.

#include <memory>
#include <string>
#include <vector>

#include "net/SessionManager.h"
#include "platform/Clock.h"
#include "platform/FakeNetwork.h"

inline const NetApplicationId testApplication{1, 2,  3,  4,  5,  6,  7,  8,
                                              9, 10, 11, 12, 13, 14, 15, 16};

inline NetSessionSettings fakeSettings() {
  NetSessionSettings settings;
  settings.discoveryHost = loopbackBroadcastHost;
  settings.bindHost = loopbackHost;
  settings.loopbackOnly = true;
  return settings;
}

class NetTestPeers {
public:
  explicit NetTestPeers(uint32_t seed = 7) : network(seed) { previous_ = setClockSource(&clock); }
  ~NetTestPeers() {
    peers.clear();
    raws.clear();
    setClockSource(previous_);
  }

  NetPortFactory factory() {
    return [this](NetAddress at, bool shared) { return network.open(at, shared); };
  }

  SessionManager& add() {
    peers.push_back(std::make_unique<SessionManager>(testApplication, fakeSettings(), factory()));
    return *peers.back();
  }

  // Every manager runs one pass, then the clock moves on.
  void pass(int64_t step = 10) {
    for (auto& peer : peers) {
      peer->ProcessMessages();
    }
    pollRaw();
    clock.advanceMilliseconds(step);
  }
  void run(int64_t milliseconds, int64_t step = 10) {
    for (int64_t t = 0; t < milliseconds; t += step) {
      pass(step);
    }
  }

  // Peer 0 hosts; `count` - 1 others find the session by broadcast and join it.
  bool startSession(int count, const char* password = "") {
    SessionManager& host = add();
    KzDPSession description;
    description.SetName("Test session");
    description.SetPassword(password);
    if (host.HostSession(description, "Host") != 0) {
      return false;
    }
    for (int i = 1; i < count; ++i) {
      if (joinOne(add(), "Player " + std::to_string(i), password) != netOk) {
        return false;
      }
    }
    run(500);
    return true;
  }

  int32_t joinOne(SessionManager& peer, const std::string& name, const char* password = "") {
    peer.ConnectTCP("");
    peer.network()->setIdleHook([this, &peer] {
      for (auto& other : peers) {
        if (other.get() != &peer) {
          other->ProcessMessages();
        }
      }
      pollRaw();
    });
    std::vector<std::unique_ptr<KzDPSession>>* sessions = peer.GetSessions();
    for (int i = 0; i < 20 && sessions != nullptr && sessions->empty(); ++i) {
      pass();
      sessions = peer.GetSessions();
    }
    if (sessions == nullptr || sessions->empty()) {
      return netErrorNoAnswer;
    }
    sessions->front()->SetPassword(password);
    return peer.JoinSession(sessions->front()->instance, name.c_str());
  }

  // A bare session service speaking for a made-up peer: tests send it crafted messages.
  NetSession& addRaw() {
    raws.push_back(std::make_unique<NetSession>(fakeSettings(), factory()));
    return *raws.back();
  }
  // What the bare services received, dropped unread.
  void pollRaw() {
    for (auto& raw : raws) {
      uint8_t buffer[600];
      uint32_t from = 0;
      while (raw->receive(from, buffer, sizeof buffer) > 0) {
      }
    }
  }

  FakeClock clock{1000000};
  FakeNetwork network;
  std::vector<std::unique_ptr<SessionManager>> peers;
  std::vector<std::unique_ptr<NetSession>> raws;

private:
  ClockSource* previous_ = nullptr;
};
