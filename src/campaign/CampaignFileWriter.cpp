// Saved games (".sav") and start files (".pkk"): packet 0 describes the campaign and names a
// packet per pilot and unit, the profile packets follow, and the purchase text is last. The
// texts are written into the temporary folder and packed into the file through a temporary
// that replaces it only when complete: a writer that fails anywhere gives the file up, the
// previous file of the name stays, and the temporary texts go either way.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/CampaignComponents.h"
#include "campaign/CampaignTextWriter.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "mission/Mission.h"
#include "platform/SystemFile.h"

namespace {

// The temporary texts one writer made; removed whatever happens.
struct TempTexts {
  // Paths stay here until the writer that owns this object is destroyed, because assemble() still
  // has to read the texts back from disk.
  std::vector<std::string> paths;
  ~TempTexts() {
    for (const std::string& path : paths)
      SystemFile::remove(path.c_str());
  }
};

// Base name of profile text n, without folder or extension: 0 gives "tpak0". profileBlock() and
// write() both build their paths from it, so a change here reaches both.
std::string tpakName(int32_t n) { return "tpak" + std::to_string(n); }

// Copies the pointers of a linked list, head to tail, so that callers can filter them without
// touching the links. The records still belong to their list; a null head gives an empty vector.
template <typename Record> std::vector<Record*> inOrder(Record* head) {
  std::vector<Record*> records;
  for (Record* r = head; r != nullptr; r = r->next)
    records.push_back(r);
  return records;
}

// Good for one file: nextPacket and failure start at 0 and are not reset by write(), so each file
// takes a new writer. writePacketZero() writes the campaign text and the profile texts,
// writePurchaseText() the offer, and assemble() packs them.
class CampaignWriter {
public:
  CampaignWriter(Logistics& log, bool savedGame) : log(log), savedGame(savedGame) {}
  int32_t write(const char* name, const char* extension);

private:
  int32_t writePacketZero(const std::string& path);
  void pilots(const char* listBlock, const char* countKey, LogWarriorList* list);
  void vorns(const char* listBlock, const char* countKey, std::vector<LogVorn*> units);
  void vehicles(const char* listBlock, const char* countKey, std::vector<LogVehicle*> vehicles);
  void components();
  int32_t writePurchaseText(const std::string& path);
  int32_t assemble(const std::string& target, const std::vector<std::string>& packets);

  Logistics& log;
  // True for a saved game, false for a start file. It decides which General keys are written and
  // which units and vehicles are listed, and is handed on to the vorn and vehicle profile writers.
  bool savedGame;
  CampaignTextWriter text;
  TempTexts temps;
  int32_t nextPacket = 0; // profile packets written so far
  int32_t nextBlock = 0;  // the block number within the current kind
  // First error from a profile writer, or 0. The list methods return nothing, so writePacketZero()
  // looks here after they have all run.
  int32_t failure = 0;
};

// One numbered block per profile, its profile written as the next "tpak%d".
template <typename Write>
void profileBlock(int32_t& failure, CampaignTextWriter& text, TempTexts& temps, const char* stem,
                  int32_t block, int32_t packet, Write write) {
  // No NumAvailable is written in these blocks, so the reader's readRef() falls back to one copy;
  // two equal units therefore need two blocks.
  text.block(stem, block);
  // The number counts profiles only: tpak0 has PacketNum 0 but is packet 1 of the finished file,
  // behind the campaign text.
  text.writeULong("PacketNum", static_cast<uint32_t>(packet));
  // Once a profile has failed no other is written, so the code kept is that of the first failure.
  if (failure != 0)
    return;
  const std::string name = tpakName(packet);
  // Listed before the write, so that a text left half done by a failing profile writer is removed
  // too.
  temps.paths.push_back(saveTempPath + name + ".ovt");
  failure = write(name.c_str());
}

void CampaignWriter::pilots(const char* listBlock, const char* countKey, LogWarriorList* list) {
  // Only pilots whose flag matches their list are written; the lists are walked last to first.
  const int32_t assigned = list == log.assignedWarriors ? 1 : 0;
  // Inserting at the front turns the list round: A, B, C is written as C, B, A. The reader takes
  // the blocks in order and builds the assigned list from the front, which gives A, B, C again.
  std::vector<LogWarrior*> chosen;
  for (LogWarrior* p : inOrder(list != nullptr ? list->head : nullptr))
    if ((p->assigned != 0 ? 1 : 0) == assigned)
      chosen.insert(chosen.begin(), p);
  text.block(listBlock);
  text.writeULong(countKey, static_cast<uint32_t>(chosen.size()));
  MissionLogisticsBridge bridge;
  // nextBlock runs on from the first list to the second: 3 free and 2 assigned pilots become
  // Warrior 0 to 4, and the reader takes numbers below NumWarriors, here 3, as free.
  for (LogWarrior* pilot : chosen)
    profileBlock(failure, text, temps, "Warrior", nextBlock++, nextPacket++,
                 [&](const char* n) { return bridge.logisticsWarriorProfileWriter(n, pilot); });
}

// Expects units already filtered by the caller. They go out first to last, the opposite of
// pilots(), because the reader walks these blocks from the last one back.
void CampaignWriter::vorns(const char* listBlock, const char* countKey,
                           std::vector<LogVorn*> units) {
  text.block(listBlock);
  text.writeULong(countKey, static_cast<uint32_t>(units.size()));
  MissionLogisticsBridge bridge;
  for (LogVorn* unit : units)
    profileBlock(failure, text, temps, "Vorn", nextBlock++, nextPacket++, [&](const char* n) {
      return bridge.logisticsVornProfileWriter(n, unit, savedGame);
    });
}

// Same order and numbering as vorns(). The list a vehicle is passed in is not the reader's only
// guide: a block from the first list still goes to the ready vehicles if its profile has Assigned
// set.
void CampaignWriter::vehicles(const char* listBlock, const char* countKey,
                              std::vector<LogVehicle*> chosen) {
  text.block(listBlock);
  text.writeULong(countKey, static_cast<uint32_t>(chosen.size()));
  MissionLogisticsBridge bridge;
  for (LogVehicle* vehicle : chosen)
    profileBlock(failure, text, temps, "Vehicle", nextBlock++, nextPacket++, [&](const char* n) {
      return bridge.logisticsVehicleProfileWriter(n, vehicle, savedGame);
    });
}

// The 38 listed components first, then a block for every other stocked entry, so no stock is
// lost; NumComponents counts them all and readers read that many.
void CampaignWriter::components() {
  // Components from the table are kept out here, since the reader refuses a component that is
  // listed twice with stock.
  std::vector<const _LogInventoryItem*> others;
  for (const _LogInventoryItem* item = log.inventory != nullptr ? log.inventory->firstItem
                                                                : nullptr;
       item != nullptr; item = item->next)
    if (!isCampaignComponent(item->masterId))
      others.push_back(item);
  text.block("Components");
  // With 2 unlisted entries this is 38 + 2 = 40, and the blocks below are numbered 0 to 39.
  text.writeULong("NumComponents", static_cast<uint32_t>(campaignComponentCount + others.size()));
  int32_t block = 0;
  for (const CampaignComponent& c : campaignComponents) {
    text.block("Componant", block++);
    text.comment(c.comment);
    text.writeUChar("ComponantId", c.masterId);
    // A listed component gets its block even with a count of 0; the reader passes over such a
    // block without making a stock entry.
    text.writeLong("NumAvailable",
                   log.inventory != nullptr ? log.inventory->getItemCount(c.masterId) : 0);
  }
  for (const _LogInventoryItem* item : others) {
    text.block("Componant", block++);
    text.writeUChar("ComponantId", item->masterId);
    text.writeLong("NumAvailable", item->count);
  }
}

// Also writes the profile texts as it goes, so nextPacket holds the final number of profiles only
// after this returns.
int32_t CampaignWriter::writePacketZero(const std::string& path) {
  if (const int32_t result = text.create(path); result != 0)
    return logisticsFail(result, " could not create campaign text ", path.c_str());
  temps.paths.push_back(path);
  text.block("General");
  text.writeString("PurchaseFile", "purchase");
  // A start file has no MissionNumber, and loadInto() goes by that: without the key, and if the
  // mission was not lost, it tries to merge the mission's results.
  if (savedGame) {
    text.writeLong("MissionNumber", log.currentMissionIndex);
    text.writeFloat("LastScenarioTime", totalScenarioTime);
    text.writeFloat("LastLogisticsTime", totalLogisticsTime);
  }
  text.block("ResourcePoints");
  // The balance is signed; the file's key is unsigned: one conversion each way.
  text.writeULong("numPoints", static_cast<uint32_t>(ResourcePoints));

  nextBlock = 0;
  pilots("Warriors", "NumWarriors", log.roster);
  pilots("AssWarriors", "NumAssWarriors", log.assignedWarriors);

  // Block numbers start again for each kind, packet numbers do not: after 5 pilots, the first unit
  // is Vorn 0 with PacketNum 5.
  nextBlock = 0;
  std::vector<LogVorn*> owned, ready;
  for (LogVorn* u : inOrder(log.ownedVorns != nullptr ? log.ownedVorns->head : nullptr))
    if (u->assigned == 0)
      owned.push_back(u);
  // A unit with notMineYet set is kept in a saved game but left out of a start file.
  for (LogVorn* u : inOrder(log.readyVorns != nullptr ? log.readyVorns->head : nullptr))
    if (u->assigned != 0 && (savedGame || u->notMineYet == 0))
      ready.push_back(u);
  vorns("Vorns", "NumVorns", owned);
  vorns("AssVorns", "NumAssVorns", ready);

  // A start file is the state after the drop: the deployed vehicles went into the mission.
  nextBlock = 0;
  std::vector<LogVehicle*> ownedVehicles, readyVehicles;
  const auto ownedList = inOrder(log.ownedVehicles != nullptr ? log.ownedVehicles->head : nullptr);
  const auto readyList = inOrder(log.readyVehicles != nullptr ? log.readyVehicles->head : nullptr);
  for (LogVehicle* v : ownedList)
    if (v->assigned == 0 && (savedGame || v->deployed == 0))
      ownedVehicles.push_back(v);
  // In a start file, an assigned vehicle that was not deployed is written with the owned ones, a
  // deployed one with furtherFlag 0 goes under AssVehicles, and a deployed one with furtherFlag
  // set is not written. A saved game keeps all assigned vehicles of this list as ready.
  for (LogVehicle* v : readyList) {
    if (v->assigned == 0)
      continue;
    if (savedGame)
      readyVehicles.push_back(v);
    else if (v->deployed == 0)
      ownedVehicles.push_back(v);
    else if (v->furtherFlag == 0)
      readyVehicles.push_back(v);
  }
  vehicles("Vehicles", "NumVehicles", ownedVehicles);
  vehicles("AssVehicles", "NumAssVehicles", readyVehicles);
  components();
  // A failed profile ends the save here, before the campaign file is created.
  if (failure != 0)
    return failure;
  // The text has to be finished before assemble() opens the same path to read it.
  if (const int32_t result = text.finish(); result != 0)
    return logisticsFail(result, " could not write campaign text ", path.c_str());
  return 0;
}

// The status written for an offered pilot: of the employed pilots with its identity the last
// decides (3 sold, 1 healthy, 2 wounded to death), the roster before the assigned list; else
// its own.
int32_t offeredPilotStatus(const Logistics& log, const PurPilotData& offered) {
  // Sold is tested before health, so a sold pilot with health 0 gets 3, not 2. An offer with a
  // negative descIndex matches nobody and keeps its own status.
  for (const LogWarriorList* list : {log.roster, log.assignedWarriors}) {
    // -1 means no match so far. The codes set below are 1 to 3, so a match in the roster returns
    // before the assigned list is looked at.
    int32_t status = -1;
    for (const LogWarrior* p = list != nullptr ? list->head : nullptr; p != nullptr; p = p->next)
      if (offered.descIndex >= 0 && p->descIndex == offered.descIndex)
        status = p->sold != 0 ? 3 : p->health > 0.0f ? 1 : 2;
    if (status >= 0)
      return status;
  }
  return offered.status;
}

// The header takes its numbers from the lists' own counters, while the blocks come from walking
// the lists, so the counters must be right for the two to agree. A missing list counts as 0 and
// gives no blocks.
int32_t CampaignWriter::writePurchaseText(const std::string& path) {
  CampaignTextWriter offer;
  if (const int32_t result = offer.create(path); result != 0)
    return logisticsFail(result, " could not create purchase text ", path.c_str());
  temps.paths.push_back(path);
  const PurVornList* vornOffer = log.vornOffer;
  const PurVehicleList* vehicleOffer = log.vehicleOffer;
  const PurPilotList* pilotOffer = log.pilotOffer;
  const InventoryList* componentOffer = log.purchaseInventory;
  offer.block("Header");
  offer.writeLong("NumGifts", 0);
  offer.writeLong("NumVorns", vornOffer != nullptr ? vornOffer->count : 0);
  offer.writeLong("NumVehicles", vehicleOffer != nullptr ? vehicleOffer->count : 0);
  offer.writeLong("NumComponants", componentOffer != nullptr ? componentOffer->numItems : 0);
  offer.writeLong("NumWarriors", pilotOffer != nullptr ? pilotOffer->count : 0);

  int32_t n = 0;
  // Both arrays run parallel to the variants array: slot 1 pairs TypeWAvailable with TypeWFile.
  static const char* const countKeys[3] = {"TypeAAvailable", "TypeWAvailable", "TypeJAvailable"};
  static const char* const fileKeys[3] = {"TypeAFile", "TypeWFile", "TypeJFile"};
  for (const PurVorn* m = vornOffer != nullptr ? vornOffer->head : nullptr; m != nullptr;
       m = m->next) {
    offer.block("Vorn", n++);
    // An empty slot writes neither of its keys, but the vorn keeps its block and number.
    for (int32_t slot = 0; slot < 3; ++slot)
      if (const PurVornData* v = m->variants[slot]; v != nullptr) {
        offer.writeLong(countKeys[slot], v->available);
        offer.writeString(fileKeys[slot], v->profileName);
      }
  }
  n = 0;
  for (const PurVehicle* v = vehicleOffer != nullptr ? vehicleOffer->head : nullptr; v != nullptr;
       v = v->next) {
    offer.block("Vehicle", n++);
    // A vehicle without data still gets a block, with 0 and an empty name, so that the block
    // numbers stay in step with NumVehicles.
    offer.writeLong("NumAvailable", v->data != nullptr ? v->data->available : 0);
    offer.writeString("Filename", v->data != nullptr ? v->data->profileName : "");
  }
  n = 0;
  for (const _LogInventoryItem* item = componentOffer != nullptr ? componentOffer->firstItem
                                                                 : nullptr;
       item != nullptr; item = item->next) {
    offer.block("Componant", n++);
    offer.writeUChar("ComponantID", item->masterId);
    offer.writeLong("NumAvailable", item->count);
  }
  n = 0;
  for (const PurPilotData* p = pilotOffer != nullptr ? pilotOffer->head : nullptr; p != nullptr;
       p = p->next) {
    offer.block("Warrior", n++);
    offer.writeString("Profile", p->profileName);
    offer.writeLong("Status", offeredPilotStatus(log, *p));
  }
  if (const int32_t result = offer.finish(); result != 0)
    return logisticsFail(result, " could not write purchase text ", path.c_str());
  return 0;
}

// An empty file counts as success and gives no bytes. A short read reports File::lastError, or
// fileShortWrite if no error was recorded.
bool readWhole(const std::string& path, std::vector<uint8_t>& bytes, int32_t& failure) {
  File file;
  if ((failure = file.open(path.c_str())) != 0)
    return false;
  const int32_t length = file.getLength();
  bytes.assign(static_cast<size_t>(length > 0 ? length : 0), 0);
  if (length > 0 && file.read(bytes.data(), length) != length) {
    failure = File::lastError != 0 ? static_cast<int32_t>(File::lastError) : fileShortWrite;
    return false;
  }
  return true;
}

int32_t CampaignWriter::assemble(const std::string& target,
                                 const std::vector<std::string>& packets) {
  PacketFile file;
  if (const int32_t result = file.createAtomic(target.c_str()); result != 0)
    return logisticsFail(result, " could not create campaign file ", target.c_str());
  // Takes the final packet count, so all texts must exist before this method is called. From here
  // on, each error path calls abandon() before it returns, which leaves the previous file in
  // place.
  if (const int32_t result = file.reserve(static_cast<int32_t>(packets.size()), true);
      result != 0) {
    file.abandon();
    return logisticsFail(result, " could not create campaign file ", target.c_str());
  }
  for (size_t i = 0; i < packets.size(); ++i) {
    std::vector<uint8_t> bytes;
    int32_t result = 0;
    if (!readWhole(packets[i], bytes, result)) {
      file.abandon();
      return logisticsFail(result, " could not open campaign packet text ", packets[i].c_str());
    }
    // A result of 0 or less is an error only if there were bytes to write; an empty text is let
    // through.
    if (file.writePacket(static_cast<int32_t>(i), bytes.data(), static_cast<int32_t>(bytes.size()),
                         packetLzw) <= 0 &&
        !bytes.empty()) {
      result = File::lastError != 0 ? static_cast<int32_t>(File::lastError) : fileShortWrite;
      file.abandon();
      return logisticsFail(result, " could not write campaign packet ", target.c_str());
    }
  }
  // The outcome of close() is read from File::lastError, so it is cleared first; otherwise an
  // older error could be taken for a failed commit.
  File::lastError = 0;
  file.close();
  if (File::lastError == static_cast<uint32_t>(fileCommitFailed))
    return logisticsFail(fileCommitFailed, " could not write campaign file ", target.c_str());
  return 0;
}

int32_t CampaignWriter::write(const char* name, const char* extension) {
  if (name == nullptr || name[0] == '\0')
    return logisticsFail(logisticsBadFile, " no campaign file name ");
  const std::string packetZero = saveTempPath + name + ".ovt";
  const std::string purchase = saveTempPath + name + ".pur";
  if (const int32_t result = writePacketZero(packetZero); result != 0)
    return result;
  if (const int32_t result = writePurchaseText(purchase); result != 0)
    return result;
  // The order sets the packet numbers: with 7 profiles, the campaign text is packet 0, the
  // profiles are 1 to 7 and the offer is 8.
  std::vector<std::string> packets{packetZero};
  for (int32_t n = 0; n < nextPacket; ++n)
    packets.push_back(saveTempPath + tpakName(n) + ".ovt");
  packets.push_back(purchase);
  return assemble(savePath + name + extension, packets);
}

} // namespace

int32_t MissionLogisticsBridge::logisticsSaveGame(const char* name) {
  if (globalLogPtr == nullptr)
    return logisticsFail(logisticsBadFile, " no logistics state to save ");
  // The writer is a temporary object, so its texts are deleted when this statement ends, after the
  // file has been packed or given up.
  return CampaignWriter(*globalLogPtr, true).write(name, ".sav");
}

int32_t MissionLogisticsBridge::logisticsStartingOvtWriter(const char* name) {
  if (globalLogPtr == nullptr)
    return logisticsFail(logisticsBadFile, " no logistics state to save ");
  return CampaignWriter(*globalLogPtr, false).write(name, ".pkk");
}

int32_t Logistics::saveCampaign(const char* name) {
  Logistics* saved = globalLogPtr;
  // The bridge saves the state globalLogPtr points to, so it is aimed at this object for the call
  // and put back afterwards, also when the save fails.
  globalLogPtr = this;
  const int32_t result = MissionLogisticsBridge().logisticsSaveGame(name);
  globalLogPtr = saved;
  return result;
}
