// Seeds for the network fuzz targets: well-formed datagrams, control messages and session
// messages of every kind, laid out field by field as they travel.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "platform/ByteOrder.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& out, uint32_t value) {
  uint8_t bytes[4];
  writeLE32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

Bytes sessionMessage(uint16_t header, size_t size) {
  Bytes out(size, 0);
  writeLE16(out.data(), header);
  return out;
}

void writeSeeds(const std::string& folder, const std::vector<Bytes>& seeds) {
  makeFolder(folder);
  for (size_t i = 0; i < seeds.size(); ++i) {
    writeWholeFile(folder + "/seed" + std::to_string(i), seeds[i]);
  }
}

// A guaranteed game message of `type`: the header word, zeroed send counts, then the payload.
Bytes gameMessage(uint16_t type, const Bytes& payload) {
  Bytes out = sessionMessage(static_cast<uint16_t>(type | 0x1000), 8);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

void putText(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// One valid message of every game type that has a codec, each behind the selector byte that
// picks its type (type - 13).
std::vector<Bytes> gameMessageSeeds() {
  std::vector<Bytes> seeds;
  auto add = [&](uint16_t type, Bytes message) {
    message.insert(message.begin(), static_cast<uint8_t>(type - 13));
    seeds.push_back(std::move(message));
  };
  Bytes chat{1};
  putText(chat, "Hold the ridge");
  add(13, gameMessage(13, chat));
  add(15, gameMessage(15, {1, 1}));
  Bytes setup;
  put32(setup, 0x101);
  put32(setup, 0x102);
  put32(setup, 0x103);
  add(16, gameMessage(16, setup));
  Bytes receipt;
  put32(receipt, 1);
  add(17, gameMessage(17, receipt));
  add(19, gameMessage(19, {}));
  Bytes start;
  for (uint32_t id : {11u, 12u, 13u, 0u, 0u, 0u}) {
    put32(start, id);
  }
  for (int unit = 0; unit < 24; ++unit) {
    start.push_back(static_cast<uint8_t>(unit < 12 ? unit % 2 : 0));
  }
  start.push_back(0);
  add(20, gameMessage(20, start));
  Bytes end;
  put32(end, 2);
  add(21, gameMessage(21, end));
  // 22: commander 1, sorted, lance 0; a stop order for local units 0 and 2.
  Bytes order{1, 0x03};
  put32(order, 0x0000058Bu);
  put32(order, 0x00000628u);
  add(22, gameMessage(22, order));
  // 23: commander 1, lance 2 of local units 0, 1 and 3 led by 1.
  add(23, gameMessage(23, {1, 2, 0xB1, 0x00}));
  // 24: (-120.5, 640.0), commander 1, strike type 4, cell (300, 200), 10 seconds.
  Bytes strike;
  put32(strike, 0xC2F10000u);
  put32(strike, 0x44200000u);
  put32(strike, 1u | 4u << 3 | 200u << 6 | 300u << 16 | 11u << 26);
  add(24, gameMessage(24, strike));
  Bytes deploy{0x91, 3, 2, 255, 3};
  for (uint16_t component : {0x0101, 0x0101, 0x0230}) {
    deploy.push_back(static_cast<uint8_t>(component));
    deploy.push_back(static_cast<uint8_t>(component >> 8));
  }
  add(32, gameMessage(32, deploy));
  add(33, gameMessage(33, {2, 1}));
  add(34, Bytes{34, 0, 0, 0, 0, 0});
  add(35, gameMessage(35, {}));
  add(36, gameMessage(36, {2, 0}));
  Bytes inquiry;
  putText(inquiry, "mpbattle");
  add(37, gameMessage(37, inquiry));
  Bytes report;
  put32(report, 0x4D504B31);
  putText(report, "mpbattle");
  add(38, gameMessage(38, report));
  for (uint16_t type : {39, 40}) {
    Bytes named;
    put32(named, 0);
    putText(named, "mpbattle");
    add(type, gameMessage(type, named));
  }
  Bytes join;
  put32(join, 12);
  join.push_back(2);
  join.push_back(1);
  add(41, gameMessage(41, join));
  Bytes screen;
  put32(screen, 1);
  put32(screen, 0);
  add(42, gameMessage(42, screen));
  Bytes points;
  put32(points, 250000);
  put32(points, 1);
  add(43, gameMessage(43, points));
  Bytes tech;
  put32(tech, 2);
  put32(tech, 0xFFFFFFFFu);
  add(44, gameMessage(44, tech));
  add(45, gameMessage(45, {}));
  return seeds;
}

// One world-state word of every kind, as a builder makes it.
std::vector<Bytes> worldStateSeeds() {
  const uint32_t words[] = {
      0u | 12u << 4 | 40u << 14 | 5u << 24 | 1u << 27,      // mine gone off with splash
      1u | 7u << 4 | 399u << 7 | 2u << 16 | 200u << 24,     // fire
      2u | 100u << 4 | 200u << 14 | 0u << 24 | 3u << 29,    // strike of commander 0, now
      7u | 1023u << 4 | 1023u << 14 | 31u << 24 | 7u << 29, // strike of commander 5
      8u | 255u << 4 | 64000u << 12,                        // script message, +32000
      9u | 5u << 4 | 23u << 7,                              // kill statistic
  };
  std::vector<Bytes> seeds;
  for (uint32_t word : words) {
    Bytes seed;
    put32(seed, word);
    seeds.push_back(seed);
  }
  return seeds;
}

// The in-mission messages into a started battle: a flags byte (bit 0 the receiver is the
// server, bits 1-3 frames to run after it), then the message. Weapon hits and world state
// carry well-formed words for the sample battle's roster and map; the other types their least
// length, for the fuzzer to fill.
std::vector<Bytes> playMessageSeeds() {
  std::vector<Bytes> seeds;
  auto add = [&](uint8_t flags, Bytes message) {
    message.insert(message.begin(), flags);
    seeds.push_back(std::move(message));
  };
  Bytes hits{3};
  put32(hits, 0u | 48u << 2 | 2u << 12 | 3u << 20); // 12 points on unit 2, location 1
  put32(hits, 1u | 20u << 2 | 5u << 12);            // a map object
  put32(hits, 0u | 40u << 2 | 1u << 12 | 1u << 26); // a refit of unit 1
  add(2, gameMessage(30, hits));
  Bytes world{6, 0};
  put32(world, 0u | 150u << 4 | 90u << 14 | 2u << 24 | 1u << 27); // an armed mine
  put32(world, 2u | 150u << 4 | 90u << 14 | 6u << 24);            // a strike in 5 s
  put32(world, 8u | 3u << 4 | 32010u << 12);                      // script message 3, +10
  put32(world, 9u | 2u << 4 | 4u << 7);                           // a kill for unit 4
  put32(world, 1u | 3u << 4 | 12u << 7 | 1u << 16 | 30u << 24);   // a fire
  put32(world, 0u | 150u << 4 | 90u << 14 | 5u << 24);            // the mine goes off
  add(4, gameMessage(31, world));
  add(0, gameMessage(22, Bytes(10, 0)));
  add(1, gameMessage(23, Bytes(4, 0)));
  add(1, gameMessage(24, Bytes(12, 0)));
  add(0, Bytes(4, 0));
  seeds.back()[1] = 25;
  add(0, Bytes{26, 0, 0, 0});
  add(0, gameMessage(27, Bytes(26, 0)));
  add(0, gameMessage(28, Bytes(1, 0)));
  add(0, gameMessage(29, Bytes(50, 0)));
  return seeds;
}

} // namespace

void writeNetFuzzSeeds(const std::string& seeds) {
  constexpr uint16_t guaranteed = 0x1000;
  // Session messages: selector byte (bit 1: take the expected send count), then the message.
  std::vector<Bytes> messages;
  auto add = [&](uint8_t selector, Bytes message) {
    message.insert(message.begin(), selector);
    messages.push_back(std::move(message));
  };
  Bytes acks = sessionMessage(1, 9);
  acks[2] = 1;
  add(0, acks);
  add(2, sessionMessage(2 | guaranteed, 33));
  Bytes members = sessionMessage(3 | guaranteed, 36);
  writeLE32(members.data() + 8, 4);
  writeLE32(members.data() + 12, 2);
  add(2, members);
  add(2, sessionMessage(5 | guaranteed, 8));
  Bytes server = sessionMessage(6 | guaranteed, 12);
  writeLE32(server.data() + 8, 2);
  add(2, server);
  Bytes begin = sessionMessage(7 | guaranteed, 8);
  put32(begin, 150);
  begin.push_back(0);
  for (char c : std::string("seed.txt\\maps\\")) {
    begin.push_back(static_cast<uint8_t>(c));
  }
  begin.push_back(0);
  add(2, begin);
  Bytes chunk = sessionMessage(8 | guaranteed, 9 + 100);
  add(2, chunk);
  Bytes removed = sessionMessage(9 | guaranteed, 12);
  writeLE32(removed.data() + 8, 2);
  add(0, removed);
  Bytes ping = sessionMessage(10 | guaranteed, 12);
  ping[8] = 3;
  ping[9] = 2;
  ping[10] = 1;
  ping[11] = 0;
  add(2, ping);
  Bytes memory = sessionMessage(11 | guaranteed, 12);
  writeLE32(memory.data() + 8, 0xFFFFFFFFu);
  add(2, memory);
  add(3, sessionMessage(12 | guaranteed, 12));
  add(2, sessionMessage(100 | guaranteed, 16));
  add(0, sessionMessage(20, 40));
  writeSeeds(seeds + "/SessionMessage", messages);
  writeSeeds(seeds + "/PlayMessages", playMessageSeeds());

  // Control payloads: a mode byte (0 discovery reply, 1 join, 2 refusal, 3 notice to the
  // member, 4 acknowledgement, 5 request to the host), then the payload.
  std::vector<Bytes> control;
  Bytes reply{0};
  reply.resize(1 + 16, 1);
  put32(reply, 0x44);
  reply.push_back(6);
  reply.push_back(2);
  reply.push_back(4);
  for (char c : std::string("Seed")) {
    reply.push_back(static_cast<uint8_t>(c));
  }
  control.push_back(reply);
  Bytes join{1};
  join.resize(1 + 16, 0);
  put32(join, 1234);
  join.push_back(0);
  join.push_back(4);
  for (char c : std::string("Name")) {
    join.push_back(static_cast<uint8_t>(c));
  }
  control.push_back(join);
  Bytes refused{2};
  put32(refused, 1234);
  put32(refused, 0x88770105u);
  control.push_back(refused);
  for (uint8_t type = 1; type <= 9; ++type) {
    Bytes notice{3};
    put32(notice, 1); // epoch
    put32(notice, 0); // sequence
    notice.push_back(1);
    notice.push_back(type);
    put32(notice, 7);
    put32(notice, 2);
    notice.push_back(0);
    notice.push_back(0);
    control.push_back(notice);
  }
  Bytes ack{4};
  put32(ack, 3);
  control.push_back(ack);
  Bytes request{5};
  put32(request, 1);
  put32(request, 0);
  request.push_back(0);
  request.push_back(6);
  put32(request, 3);
  put32(request, 2);
  control.push_back(request);
  writeSeeds(seeds + "/NetControl", control);

  // Raw datagrams: [length][route][bytes], a discovery request and an application message.
  std::vector<Bytes> envelopes;
  Bytes discover{24, 2, 'I', 'V', 1, 1, 0, 0, 0, 0};
  discover.resize(2 + 24, 0);
  envelopes.push_back(discover);
  Bytes application{12, 4, 'I', 'V', 1, 8, 1, 0, 0, 0, 13, 0, 0, 0};
  envelopes.push_back(application);
  writeSeeds(seeds + "/NetEnvelope", envelopes);

  writeSeeds(seeds + "/GameMessageCodec", gameMessageSeeds());
  writeSeeds(seeds + "/WorldStateWord", worldStateSeeds());
}
