// The sample gates' "GateData" blocks, sprites, sides, fuzz seeds and places. Gates of the first
// orientation group (644, 647, heavy 690, 691) and of the second (645, 646, heavy 692, 693); the
// heavy ones take more to break and block sight and fire while shut. On the sample map the
// second group's pair stands in the wall (tile row 60, columns 40 and 41), and a pair of the
// first group stands on row 60 east of the wall's end, where the skirmish's lances meet.

#include <string>

#include "DataFolder.h"
#include "GateMapTiles.h"
#include "ObjectBlockPlacement.h"
#include "ObjectTypeBlocks.h"
#include "StructureTypeText.h"
#include "model/SampleTypes.h"

namespace {

struct SampleGate {
  int32_t id;
  int32_t alignment;
  uint32_t damageLevel;
  float openRadius; // world units
  bool blocksLineOfFire;
};

constexpr SampleGate sampleGates[] = {
    {644, 1, 200, 600.0f, false},  {645, -1, 200, 600.0f, false}, {646, 1, 200, 600.0f, false},
    {647, -1, 200, 600.0f, false}, {690, 1, 250, 500.0f, true},   {691, -1, 250, 500.0f, true},
    {692, 1, 250, 500.0f, true},   {693, -1, 250, 500.0f, true},
};

const SampleGate* sampleGate(const PlannedObjectType& planned) {
  for (const SampleGate& gate : sampleGates)
    if (gate.id == planned.id)
      return &gate;
  return nullptr;
}

} // namespace

void writeGateTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const SampleGate* gate = sampleGate(planned);
  if (gate == nullptr)
    return;
  ovt.block("GateData");
  ovt.unsignedWhole("DmgLevel", gate->damageLevel);
  writeStructureWreckKeys(ovt);
  ovt.real("OpenRadius", gate->openRadius);
  ovt.real("LittleExtent", 20.0f);
  ovt.whole("BuildingName", 165);
  ovt.flag("BlocksLineOfFire", gate->blocksLineOfFire);
}

uint32_t gateTypeAppearance(const PlannedObjectType& planned) {
  return sampleGate(planned) != nullptr ? gateType : 0;
}

int32_t gateTypeAlignment(const PlannedObjectType& planned) {
  const SampleGate* gate = sampleGate(planned);
  return gate != nullptr ? gate->alignment : 0;
}

void writeGateFuzzSeeds(const std::string& seeds) {
  const std::string types = seeds + "/GateTypes";
  makeFolder(types);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (sampleGate(planned) == nullptr)
      continue;
    OvtText ovt;
    writeStructureSeedHead(planned, gateTypeAppearance(planned), gateTypeAlignment(planned), ovt);
    writeGateTypeBlocks(planned, ovt);
    writeWholeFile(types + "/type" + std::to_string(planned.id), ovt.finish());
  }
}

std::vector<PlacedObject> gatePlacements() {
  std::vector<PlacedObject> placed;
  for (const SampleGateTile& tile : sampleGateTiles)
    placed.push_back({tile.typeId, tile.row, tile.column, 0});
  return placed;
}
