// Arbitrary session messages from the host (the server) or another player reach a real
// manager: the header and length checks, every session type's handler, file begins and
// chunks, and the receive window must survive them.
//
// Input: a selector byte, then the message. Selector bit 0: from the other player instead of
// the host; bit 1: give a guaranteed message the send count the manager expects next, so that
// it reaches its handler.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/Failure.h"
#include "net/SessionManager.h"
#include "platform/Clock.h"
#include "platform/FakeNetwork.h"
#include "platform/NetFuzzPair.h"
#include "support/FuzzFindings.h"

namespace {

struct World {
  World() {
    setFailureSink(failureIsFinding);
    setClockSource(&clock);
    const NetSessionSettings settings = loopbackFuzzSettings();
    auto factory = [this](NetAddress at, bool shared) { return network.open(at, shared); };
    host = std::make_unique<NetSession>(settings, factory);
    other = std::make_unique<NetSession>(settings, factory);
    manager = std::make_unique<SessionManager>(application, settings, factory);
    NetSessionInfo info;
    info.application = application;
    uint32_t id = 0;
    host->host(info, "", "Host", id);
    manager->ConnectTCP("");
    manager->network()->setIdleHook([this] { host->poll(); });
    manager->GetSessions();
    host->poll();
    auto* sessions = manager->GetSessions();
    if (sessions == nullptr || sessions->empty() ||
        manager->JoinSession(sessions->front()->instance, "Manager") != netOk) {
      std::abort();
    }
    other->setIdleHook([this] {
      host->poll();
      manager->ProcessMessages();
    });
    other->enumerateSessions(application, nullptr);
    host->poll();
    other->poll();
    if (other->sessions().empty() || other->join(host->session().instance, "", "Other", id) != 0) {
      std::abort();
    }
    uint32_t group = 0;
    host->createGroup("Group", group);
    pump();
    uint8_t table[33] = {};
    kzSetHeader(table, kzPlayerIds | kzGuaranteed);
    writeLE32(table + 8, host->localId());
    writeLE32(table + 12, manager->localId());
    writeLE32(table + 16, other->localId());
    host->send(manager->localId(), table, sizeof table);
    pump();
    if (!manager->numbersAssigned()) {
      std::abort();
    }
    home = (std::filesystem::temp_directory_path() /
            ("fuzz_SessionMessage." + std::to_string(::getpid())))
               .string();
    std::filesystem::create_directories(home);
    manager->SetHomeDirectory(home.c_str());
    manager->setFileSizeCap(4096);
  }

  ~World() {
    manager.reset();
    std::error_code error;
    std::filesystem::remove_all(home, error);
    setClockSource(nullptr);
  }

  static World& instance() {
    static World world;
    return world;
  }

  void pump() {
    for (int i = 0; i < 3; ++i) {
      uint8_t buffer[600];
      uint32_t from = 0;
      while (host->receive(from, buffer, sizeof buffer) > 0) {
      }
      while (other->receive(from, buffer, sizeof buffer) > 0) {
      }
      manager->ProcessMessages();
      clock.advanceMilliseconds(10);
    }
  }

  NetApplicationId application{7, 7, 7};
  FakeClock clock{1000000};
  FakeNetwork network{1};
  std::unique_ptr<NetSession> host;
  std::unique_ptr<NetSession> other;
  std::unique_ptr<SessionManager> manager;
  std::string home;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = World::instance();
  if (size < 2 || size > kzMessageCapacity + 1) {
    return 0;
  }
  const uint8_t selector = data[0];
  NetSession& from = selector & 1 ? *world.other : *world.host;
  uint8_t message[kzMessageCapacity];
  const size_t length = size - 1;
  std::copy(data + 1, data + size, message);
  if ((selector & 2) != 0 && length >= kzGuaranteedHeaderSize) {
    if (KzDPPlayer* sender = world.manager->GetPlayer(from.localId())) {
      message[2 + 1] = sender->nextIncoming;
    }
  }
  from.send(world.manager->localId(), message, length);
  world.pump();
  if (world.manager->localId() == 0) {
    std::abort(); // nothing a peer sends may end the session here
  }
  return 0;
}
