// netpeer: hosts or joins a session, sends numbered guaranteed test messages (the network
// test's type 100) and optionally a file, and prints what arrived and what was dropped.
//
//   netpeer host [options]          netpeer join [ADDRESS] [options]
//   --players N    players to wait for (2)         --messages N  test messages each (100)
//   --file NAME    (host) send NAME from the home folder to everyone
//   --home FOLDER  where files are sent from and received into (the user data folder)
//   --expect-files N  wait for N received files before finishing
//   --port N       discovery port (28760)          --seconds N   give up after (60)
//   --loopback     stay on 127.0.0.0/8: bind loopback, discover by 127.255.255.255
//
// Exit status 0 when every other player's messages arrived once each and in order.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/SessionManager.h"
#include "platform/Clock.h"

namespace {

const NetApplicationId application{'I', 'r', 'o', 'n', 'v', 'a', 'l', 'e',
                                   'n', 'e', 't', 'p', 'e', 'e', 'r', 1};

struct Options {
  bool host = false;
  std::string address;
  int players = 2;
  uint32_t messages = 100;
  std::string file;
  std::string home;
  int port = 28760;
  int seconds = 60;
  bool loopback = false;
  size_t expectFiles = 0;
};

// What the two callbacks record and main reads; they reach it through the user value registered
// with the manager.
struct Streams {
  // A new sender's entry starts at 0, which matches the first number sent. The value is the last
  // number received plus one, so it equals the count of messages when they arrive in order without
  // gaps.
  std::map<uint32_t, uint32_t> next; // sender -> the number expected next
  uint64_t outOfOrder = 0;
  std::vector<std::string> files;
};

// Checks a sender's numbering. After a mismatch it continues from the number received, so one gap
// counts once: 0, 1, 4, 5 adds one, at 4, and then expects 5. A repeated number counts as well.
void onMessage(KzDPMessage* message, uintptr_t user) {
  auto* streams = reinterpret_cast<Streams*>(user);
  // Leaving before the map is touched keeps other traffic from creating a sender entry, which
  // complete() would count as a player heard from.
  if (message->type() != kzNetworkTestType || message->size != 16) {
    return;
  }
  uint32_t& expected = streams->next[message->sender];
  if (readLE32(message->data + 8) != expected) {
    ++streams->outOfOrder;
  }
  expected = readLE32(message->data + 8) + 1;
}

void onFile(const char* name, uintptr_t user) {
  reinterpret_cast<Streams*>(user)->files.push_back(name);
  std::printf("received file %s\n", name);
}

// Returns false for anything main should answer with the usage text. An option that lacks its
// value matches no branch and ends in the final else, as does a second address or an address given
// to a host.
bool parse(int argc, char** argv, Options& options) {
  if (argc < 2) {
    return false;
  }
  options.host = std::strcmp(argv[1], "host") == 0;
  if (!options.host && std::strcmp(argv[1], "join") != 0) {
    return false;
  }
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    bool hasValue = i + 1 < argc;
    if (word == "--loopback") {
      options.loopback = true;
    } else if (word == "--players" && hasValue) {
      options.players = std::atoi(argv[++i]);
    } else if (word == "--messages" && hasValue) {
      options.messages = static_cast<uint32_t>(std::atoi(argv[++i]));
    } else if (word == "--file" && hasValue) {
      options.file = argv[++i];
    } else if (word == "--expect-files" && hasValue) {
      options.expectFiles = static_cast<size_t>(std::atoi(argv[++i]));
    } else if (word == "--home" && hasValue) {
      options.home = argv[++i];
    } else if (word == "--port" && hasValue) {
      options.port = std::atoi(argv[++i]);
    } else if (word == "--seconds" && hasValue) {
      options.seconds = std::atoi(argv[++i]);
    } else if (word[0] != '-' && !options.host && options.address.empty()) {
      options.address = word;
    } else {
      return false;
    }
  }
  // atoi gives 0 for text that is not a number, so these ranges also reject such words for
  // players, port and seconds. The port limit keeps main's cast to 16 bits from changing the
  // value.
  return options.players >= 1 && options.players <= 6 && options.port > 0 && options.port < 65536 &&
         options.seconds > 0;
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: netpeer host|join [ADDRESS] [--players N] [--messages N] "
        "[--file NAME] [--expect-files N] [--home FOLDER] [--port N] [--seconds N] [--loopback]\n");
    // Status 2 marks a bad command line; a failed or incomplete run gives 1.
    return 2;
  }
  NetSessionSettings settings;
  settings.discoveryPort = static_cast<uint16_t>(options.port);
  if (options.loopback) {
    settings.discoveryHost = loopbackBroadcastHost;
    settings.bindHost = loopbackHost;
    settings.loopbackOnly = true;
  }
  SessionManager manager(application, settings);
  Streams streams;
  // Both callbacks are in place before hosting or joining, so the first message or file to arrive
  // is already recorded.
  manager.SetApplicationCallback(onMessage, reinterpret_cast<uintptr_t>(&streams));
  manager.SetFileReceivedCallback(onFile, reinterpret_cast<uintptr_t>(&streams));
  if (!options.home.empty()) {
    manager.SetHomeDirectory(options.home.c_str());
  }
  // One deadline covers finding a session, waiting for players and exchanging messages, so a slow
  // start leaves less time for the rest. The LL makes the product 64-bit, which a large number of
  // seconds needs.
  const int64_t deadline = clockMilliseconds() + options.seconds * 1000LL;
  auto timeLeft = [&] { return clockMilliseconds() < deadline; };

  if (manager.ConnectTCP(options.address.c_str()) != netOk) {
    std::fprintf(stderr, "netpeer: cannot read the address %s\n", options.address.c_str());
    return 1;
  }
  if (options.host) {
    KzDPSession description;
    description.SetName("netpeer");
    if (manager.HostSession(description, "host") != 0) {
      std::fprintf(stderr, "netpeer: cannot host (is the discovery port free?)\n");
      return 1;
    }
  } else {
    // Starts as an error so that the loop is entered. A full or locked session or a wrong password
    // ends the program at once; other failures are tried again after 100 ms until the deadline.
    int32_t joined = netErrorNoAnswer;
    while (joined != netOk && timeLeft()) {
      auto* sessions = manager.GetSessions();
      if (sessions != nullptr && !sessions->empty()) {
        joined = manager.JoinSession(sessions->front()->instance, "peer");
        if (joined == netErrorSessionFull || joined == netErrorSessionLocked ||
            joined == netErrorWrongPassword) {
          std::fprintf(stderr, "netpeer: the session refused the join (%08X)\n",
                       static_cast<uint32_t>(joined));
          return 1;
        }
      }
      clockSleep(100);
    }
    if (joined != netOk) {
      std::fprintf(stderr, "netpeer: no session found\n");
      return 1;
    }
  }
  std::printf("%s as player %u\n", options.host ? "hosting" : "joined", manager.localId());
  // Flushed because stdout may be buffered when it goes to a pipe or file, and a script may wait
  // for this line.
  std::fflush(stdout);

  // If time runs out here, the exchange loop below is skipped and the run goes straight to its
  // report.
  while (timeLeft() && (!manager.numbersAssigned() ||
                        manager.GetPlayers().size() < static_cast<size_t>(options.players))) {
    manager.ProcessMessages();
    clockSleep(10);
  }
  std::printf("players %zu, number %d\n", manager.GetPlayers().size(),
              manager.localPlayer() != nullptr ? manager.localPlayer()->playerNumber : -1);
  // A file that cannot be sent is reported, but the message test still goes on.
  if (options.host && !options.file.empty() &&
      manager.BroadcastFile(options.file.c_str(), "", nullptr) < 0) {
    std::fprintf(stderr, "netpeer: cannot send %s\n", options.file.c_str());
  }

  uint32_t sent = 0;
  const size_t others = static_cast<size_t>(options.players - 1);
  // True once enough senders have been heard from and have reached the last number, and this
  // side's own sending, files and acknowledgements are done. With 2 players and 100 messages, one
  // sender must have reached number 99. Gaps do not matter here; outOfOrder catches them at the
  // end.
  auto complete = [&] {
    if (streams.next.size() < others) {
      return false;
    }
    for (auto& [sender, next] : streams.next) {
      if (next < options.messages) {
        return false;
      }
    }
    return sent >= options.messages && streams.files.size() >= options.expectFiles &&
           manager.allAcknowledged();
  };
  int64_t finishedAt = 0;
  while (timeLeft()) {
    manager.ProcessMessages();
    // At most two messages go out per pass, so the default 100 are spread over 50 passes with a 10
    // ms sleep after each.
    for (int i = 0; i < 2 && sent < options.messages; ++i) {
      uint8_t message[16] = {};
      kzSetHeader(message, kzNetworkTestType | kzGuaranteed);
      // The number goes at offset 8, where onMessage reads it, and the buffer's 16 bytes are the
      // size it accepts. The value at offset 12, the place within this pass, is not checked there.
      writeLE32(message + 8, sent++);
      writeLE32(message + 12, static_cast<uint32_t>(i));
      manager.SendMessageToGroupGuaranteed(0, message, sizeof message);
    }
    if (complete()) {
      // A while longer, so the others hear the last acknowledgements.
      finishedAt = finishedAt == 0 ? clockMilliseconds() : finishedAt;
      // Counted from the first pass that found everything complete, with messages still being
      // processed meanwhile.
      if (clockMilliseconds() - finishedAt > 1500) {
        break;
      }
    }
    clockSleep(10);
  }
  // Asked again because the loop may also have ended at the deadline. A run that was complete but
  // still lingering then passes. Receiving 0, 1, 3 of four messages satisfies complete() but fails
  // on the order count.
  bool ok = complete() && streams.outOfOrder == 0;
  for (auto& [sender, next] : streams.next) {
    std::printf("from %u: %u messages\n", sender, next);
  }
  std::printf("out of order %llu, drops", static_cast<unsigned long long>(streams.outOfOrder));
  for (int reason = 0; reason < static_cast<int>(KzDrop::Count); ++reason) {
    if (uint64_t count = manager.drops(static_cast<KzDrop>(reason))) {
      std::printf(" %s=%llu", kzDropName(static_cast<KzDrop>(reason)),
                  static_cast<unsigned long long>(count));
    }
  }
  std::printf("\n%s\n", ok ? "done" : "incomplete");
  manager.LeaveSession();
  return ok ? 0 : 1;
}
