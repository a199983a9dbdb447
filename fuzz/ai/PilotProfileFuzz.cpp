// A pilot profile of arbitrary bytes read into a pilot: a non-zero result is the file's coded
// error; a crash, leak or read out of bounds is a finding.

#include "../world/WorldFuzz.h"
#include "ai/VornRider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("pilot.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  auto* pilot = new VornRider;
  if (pilot == nullptr)
    return 0;
  try {
    pilot->init(&file);
    pilot->calcRank();
  } catch (const world_fuzz::Raised&) {
  }
  pilot->destroy();
  delete pilot;
  return 0;
}
