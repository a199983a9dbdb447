// Arbitrary bytes as a pilot profile, read into the roster from the pilot folder, from a
// packet and as a mission's results replacing a roster pilot. Findings: any crash, sanitizer
// report, Fatal, a refused profile that leaves something linked, or a heap not empty after.

#include <cstddef>
#include <cstdint>

#include "OfferFuzzStage.h"
#include "core/PacketFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = offerfuzz::stageFolder("log-warrior-profile-fuzz");
  if (root.empty())
    return 0;
  writeFuzzFileOrStop(warriorPath + "fzpilot.ovt", data, size);
  offerfuzz::Stage stage;
  LogWarriorList& roster = *stage.log.roster;
  const int32_t before = roster.getWarriorCount();
  if (roster.addWarrior("fzpilot", 1) != 0 && roster.getWarriorCount() != before)
    fuzzFinding("a refused profile was linked");
  // The same bytes as a campaign file's packet, after a sample pilot of the same callsign may
  // have joined.
  roster.addWarrior("lp01", 1);
  const std::string packets = root + "/fzpilot.pak";
  {
    PacketFile file;
    if (file.create(packets.c_str()) != 0 || file.reserve(1) != 0)
      return 0;
    file.writePacket(0, data, static_cast<int32_t>(size), packetRaw);
    file.close();
  }
  PacketFile file;
  if (file.open(packets.c_str()) == 0) {
    roster.replaceWarrior(&file, 0);
    stage.log.assignedWarriors->addWarrior(&file, 0, 1);
    roster.heal(2.0f);
    file.close();
  }
  return 0;
}
