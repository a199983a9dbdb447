// The purchase files of the logistics controller: the costs file naming each mission's change
// file and movies, the offer text (the last packet of a campaign file, or a multiplayer side's
// file), and the change file whose counts are added after a won mission. Each reader reads
// everything into new lists first and replaces the controller's only on success.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/PurchaseOfferFiles.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "world/MasterComponent.h"

namespace {

// Loads and updates what the logistics controller has for sale. A new offer from a campaign
// packet, an open file or a multiplayer file goes through readAndTakeOffer: readOffer fills a
// NewOffer, and takeOffer then hands its lists and gifts to the controller.
// setUpCampaignPurchasing puts the costs file in front of that path, and setUpOldPurchasing
// instead collects changes and applies them to the lists already in place. The block readers are
// shared, so the same count is a stock in one case and a difference in the other. The hiring costs
// are the one thing replaced before the offer is read, and they are restored if it fails.
constexpr int32_t giftNameSize = 9;      // 8 characters
constexpr int32_t offerFileNameSize = 9; // 8 characters
constexpr int32_t pilotProfileSize = 128;
constexpr int32_t changeFileNameSize = 250;
// Gifts add units one by one; more copies than the unit inventory can ever hold is damage.
constexpr int32_t giftCountLimit = 255;

int32_t bad(const char* text, const char* extra = nullptr) {
  return logisticsFail(logisticsBadFile, text, extra);
}

// Blocks are numbered from 0: "Vorn" and 3 give "Vorn3". The buffer limits the result to 47
// characters.
std::string numbered(const char* stem, int32_t index) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%d", stem, index);
  return name;
}

// Deletes what a reader made when it is not handed over.
template <typename T> struct HeapPtr {
  // Pass by reference, since a copy would delete the same object a second time.
  T* object = new T;
  ~HeapPtr() { delete object; }
  // Hands the object to the caller, who must delete it from then on; the destructor is left with
  // null, which delete ignores.
  T* release() {
    T* taken = object;
    object = nullptr;
    return taken;
  }
};

struct OfferCounts {
  int32_t vorns = 0, vehicles = 0, components = 0, warriors = 0;
};

// All four counts are required and may be 0, which skips that part of the file. The spelling
// "Componant" belongs to the file format, here and in the block and key names below, so correcting
// it would stop files from loading.
int32_t readHeader(VarEzaFile& file, OfferCounts& counts) {
  if (file.seekBlock("Header") != 0)
    return bad(" could not find header block in purchasing file ");
  if (file.readIdLong("NumVorns", counts.vorns) != 0 || counts.vorns < 0)
    return bad(" could not read NumVorns in purchasing file ");
  if (file.readIdLong("NumVehicles", counts.vehicles) != 0 || counts.vehicles < 0)
    return bad(" could not read NumVehicles in purchasing file ");
  if (file.readIdLong("NumComponants", counts.components) != 0 || counts.components < 0)
    return bad(" could not read NumComponants in purchasing file ");
  if (file.readIdLong("NumWarriors", counts.warriors) != 0 || counts.warriors < 0)
    return bad(" could not read NumWarriors in purchasing file ");
  return 0;
}

// One "Vorn%d" block: the three variants' counts and files, a count without its key 0 and its
// file unread.
struct VornOffer {
  // This is the order in which addVorn and modVorn take their arguments, not the slot order of a
  // model.
  int32_t count[3] = {}; // A, J, W
  char file[3][offerFileNameSize] = {};
  bool named[3] = {};
};

int32_t readVornBlock(VarEzaFile& file, int32_t index, VornOffer& offer) {
  if (file.seekBlock(numbered("Vorn", index).c_str()) != 0)
    return bad(" could not find vorn block in purchasing file ");
  static const char* const countKeys[3] = {"TypeAAvailable", "TypeJAvailable", "TypeWAvailable"};
  static const char* const fileKeys[3] = {"TypeAFile", "TypeJFile", "TypeWFile"};
  for (int32_t v = 0; v < 3; ++v) {
    if (file.readIdLong(countKeys[v], offer.count[v]) != 0) {
      // The variant stays unnamed, so an offer leaves its slot empty and a change file changes it
      // by 0.
      offer.count[v] = 0;
      continue;
    }
    // Once a count is given the file name is required, even if the count is 0.
    if (file.readIdString(fileKeys[v], offer.file[v], offerFileNameSize) != 0)
      return bad(" could not read vorn file name in purchasing file ", fileKeys[v]);
    if (!isPlainBaseName(offer.file[v]))
      return bad(" bad vorn file name in purchasing file ", fileKeys[v]);
    offer.named[v] = true;
  }
  return 0;
}

// The count is not checked for sign: in an offer a negative number means unlimited, and in a
// change file it lowers the stock.
int32_t readVehicleBlock(VarEzaFile& file, int32_t index, int32_t& available, std::string& name) {
  if (file.seekBlock(numbered("Vehicle", index).c_str()) != 0)
    return bad(" could not find vehicle block in purchasing file ");
  char buffer[offerFileNameSize] = {};
  if (file.readIdLong("NumAvailable", available) != 0 ||
      file.readIdString("Filename", buffer, sizeof buffer) != 0 || !isPlainBaseName(buffer))
    return bad("Error reading Purchasing vehicle data ");
  name = buffer;
  return 0;
}

// Callers word the missing-block message themselves. The master record is checked here, so a
// component number that comes back with result 0 has a defined one.
int32_t readComponentBlock(VarEzaFile& file, int32_t index, const char* missingBlock,
                           uint8_t& masterId, int32_t& available) {
  if (file.seekBlock(numbered("Componant", index).c_str()) != 0)
    return bad(missingBlock);
  if (file.readIdUChar("ComponantID", masterId) != 0)
    return bad(" Could not find Purchasing Component masterID");
  if (file.readIdLong("NumAvailable", available) != 0)
    return bad(" Could not find Purchasing Component Num Available");
  const MasterComponent* master = masterComponent(masterId);
  if (master == nullptr || !master->defined())
    return bad(" Unknown Purchasing Component masterID");
  return 0;
}

// A pilot profile's "General" block, opened from the pilot folder.
int32_t openPilotGeneral(VarEzaFile& profile, const char* name) {
  if (!isPlainBaseName(name) || profile.open((warriorPath + name + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open Purchasing Pilot profile file ", name);
  // The profile is left open at this block, so callers can read their keys straight away.
  if (profile.seekBlock("General") != 0)
    return bad(" Could find General Block in PIlot file ", name);
  return 0;
}

// DescIndex is required here, while addPilot accepts a profile without it: a change that cannot be
// tied to a pilot is an error.
int32_t readPilotDescIndex(const char* name, int32_t& descIndex) {
  VarEzaFile profile;
  const int32_t result = openPilotGeneral(profile, name);
  if (result != 0)
    return result;
  if (profile.readIdLong("DescIndex", descIndex) != 0)
    return bad(" Could not find DescIndex in General Block ", name);
  return 0;
}

// The status of an offered pilot already employed, matched by description index (the offer's
// identity): the last match in the roster decides, else the last among the assigned pilots;
// -1 when neither holds one.
int32_t employedStatus(const LogWarriorList* list, int32_t descIndex) {
  int32_t status = -1;
  // Pilots without a description have no identity to match.
  if (list == nullptr || descIndex < 0)
    return status;
  // There is no early exit, so a later match overwrites an earlier one.
  for (const LogWarrior* pilot = list->head; pilot != nullptr; pilot = pilot->next) {
    if (pilot->descIndex != descIndex)
      continue;
    // A sale outweighs health: a sold pilot gets 3 even with no health left. Otherwise 1 stands
    // for some health and 2 for none.
    if (pilot->sold != 0)
      status = 3;
    else
      status = pilot->health > 0.0f ? 1 : 2;
  }
  return status;
}

// A list that does not exist counts as holding nobody.
bool employsCallsign(const Logistics& log, const char* callsign) {
  return (log.roster != nullptr && log.roster->exists(callsign) != 0) ||
         (log.assignedWarriors != nullptr && log.assignedWarriors->exists(callsign) != 0);
}

// The offer lists a reader fills; the gifts go into lists of their own until the offer is
// accepted.
struct NewOffer {
  HeapPtr<PurVornList> vorns;
  HeapPtr<PurVehicleList> vehicles;
  HeapPtr<PurPilotList> pilots;
  HeapPtr<InventoryList> components;
  HeapPtr<LogVornList> giftVorns;
  HeapPtr<LogVehicleList> giftVehicles;
  // Checked once before any reading, so the readers use the lists without testing them again.
  bool made() const {
    return vorns.object != nullptr && vehicles.object != nullptr && pilots.object != nullptr &&
           components.object != nullptr && giftVorns.object != nullptr &&
           giftVehicles.object != nullptr;
  }
};

int32_t readGifts(VarEzaFile& file, NewOffer& offer) {
  int32_t gifts = 0;
  // Gifts are optional: a file without NumGifts has none, and a negative number runs the loop zero
  // times.
  if (file.seekBlock("Header") != 0 || file.readIdLong("NumGifts", gifts) != 0)
    gifts = 0;
  for (int32_t g = 0; g < gifts; ++g) {
    if (file.seekBlock(numbered("Gift", g).c_str()) != 0)
      return bad(" could not find Gift block in purchasing file ");
    // Room for one letter and the terminator.
    char type[2] = {};
    if (file.readIdString("GiftType", type, sizeof type) != 0)
      return bad(" No gift type ");
    int32_t copies = 0;
    char name[giftNameSize] = {};
    // The name and the number of copies are checked before the first unit is made, for unknown
    // gift types too.
    if (file.readIdLong("NumAvailable", copies) != 0 ||
        file.readIdString("Filename", name, sizeof name) != 0 || !isPlainBaseName(name) ||
        copies < 0 || copies > giftCountLimit)
      return bad("Error reading Gift data ");
    int32_t required = 0;
    // The result is ignored on purpose of the default: without the key, required stays 0.
    file.readIdBoolean("Required", required);
    // Gift names are written without their prefix, so "abc" in the file means the profile "pvabc".
    const std::string profile = std::string("pv") + name;
    for (int32_t c = 0; c < copies; ++c) {
      int32_t result = 0;
      // V adds a vehicle and M a walking machine; any other letter adds nothing and is not an
      // error. Three copies make three separate units, each read from the profile again.
      if (type[0] == 'V')
        result = offer.giftVehicles.object->addVehicle(profile.c_str(), required, 0);
      else if (type[0] == 'M')
        result = offer.giftVorns.object->addVorn(profile.c_str(), required, 1, 1);
      if (result != 0)
        return result;
    }
  }
  return 0;
}

// Fills the new lists and does not change the controller, which is read just to see who is already
// employed. On failure the caller drops the half-filled offer.
int32_t readOffer(Logistics& log, VarEzaFile& file, bool multiplayer, NewOffer& offer) {
  OfferCounts counts;
  int32_t result = readHeader(file, counts);
  if (result != 0)
    return result;
  if ((result = readGifts(file, offer)) != 0)
    return result;

  // Read from the last block to the first because addVorn puts each model at the head: blocks 2,
  // 1, 0 leave block 0 in front.
  for (int32_t i = counts.vorns - 1; i >= 0; --i) {
    VornOffer vorn;
    if ((result = readVornBlock(file, i, vorn)) != 0)
      return result;
    result = offer.vorns.object->addVorn(vorn.named[0] ? vorn.file[0] : nullptr, vorn.count[0],
                                         vorn.named[1] ? vorn.file[1] : nullptr, vorn.count[1],
                                         vorn.named[2] ? vorn.file[2] : nullptr, vorn.count[2]);
    if (result != 0)
      return result;
  }

  // Also backwards. The list sorts by tonnage but puts a newcomer before its equals, so two 40-ton
  // vehicles in blocks 0 and 1 end up in file order.
  for (int32_t i = counts.vehicles - 1; i >= 0; --i) {
    int32_t available = 0;
    std::string name;
    if ((result = readVehicleBlock(file, i, available, name)) != 0)
      return result;
    // Multiplayer files leave out the prefix; campaign names are used as they stand.
    if (multiplayer)
      name = "pv" + name;
    if ((result = offer.vehicles.object->addVehicle(name.c_str(), available)) != 0)
      return result;
  }

  InventoryList* components = offer.components.object;
  for (int32_t i = 0; i < counts.components; ++i) {
    uint8_t masterId = 0;
    int32_t available = 0;
    const char* missing = multiplayer ? " Could not find Purchasing Component block"
                                      : " Could not find Purchasing omponent block";
    if ((result = readComponentBlock(file, i, missing, masterId, available)) != 0)
      return result;
    // Clamped before narrowing to 16 bits, with -1 as the unlimited count: -5 becomes -1, 12 stays
    // 12 and 40000 becomes 32767. A plain cast would wrap 40000 to a negative number, which reads
    // as unlimited.
    const auto amount = static_cast<int16_t>(available < -1      ? -1
                                             : available > 32767 ? 32767
                                                                 : available);
    _LogInventoryStat* stat = components->createStat(i, 0, 0, 0, amount, amount, statNotPlaced);
    if (stat == nullptr || components->addItem(masterId, stat, i) < 0)
      return logisticsFail(logisticsNoMemory, "Not enough memory for InventoryList");
    // Has to follow addItem, because the item is looked up again by its master number to find its
    // index.
    if ((result =
             components->loadDescription(components->getIndexFromMasterID(masterId), nullptr)) != 0)
      return result;
  }

  for (int32_t i = 0; i < counts.warriors; ++i) {
    if (file.seekBlock(numbered("Warrior", i).c_str()) != 0)
      return bad(" Could not find Purchasing Warrior block");
    char profileName[pilotProfileSize] = {};
    if (file.readIdString("Profile", profileName, sizeof profileName) != 0)
      return bad(" Could not find Purchasing Warrior profile");
    int32_t status = 0;
    // A campaign offer must give the status; a multiplayer offer has none to read and uses 0.
    if (!multiplayer && file.readIdLong("Status", status) != 0)
      return bad(" Could not find Purchasing Warrior Status");
    // Opened here just to learn who the pilot is; addPilot opens the profile again by name to read
    // the rest.
    VarEzaFile profile;
    if ((result = openPilotGeneral(profile, profileName)) != 0)
      return result;
    if (multiplayer) {
      char callsign[256] = {};
      if (profile.readIdString("Callsign", callsign, sizeof callsign) != 0)
        return bad(" Could not find Callsign in General Block ", profileName);
      // In multiplayer an employed pilot is left out of the offer, matched by callsign. In a
      // campaign such a pilot stays listed and shows the employment through the status.
      if (employsCallsign(log, callsign))
        continue;
      status = 0;
    } else {
      int32_t descIndex = -1;
      if (profile.readIdLong("DescIndex", descIndex) != 0)
        return bad(" Could not find DescIndex in General Block ", profileName);
      // The assigned pilots are asked only when the roster has no match. What they say replaces
      // the status in the file: a pilot listed with 0 but sold in the roster is offered with 3.
      int32_t employed = employedStatus(log.roster, descIndex);
      if (employed < 0)
        employed = employedStatus(log.assignedWarriors, descIndex);
      if (employed >= 0)
        status = employed;
    }
    profile.close();
    if ((result = offer.pilots.object->addPilot(profileName, status)) != 0)
      return result;
  }
  return 0;
}

// Moves the accepted gifts to the owned lists, in the order adding them there directly would
// have given, and puts the new offer lists in place of the old.
void takeOffer(Logistics& log, NewOffer& offer) {
  // Runs after everything has been read, and nothing here reports a failure, so the controller is
  // not left with half an offer.
  LogVornList* vorns = offer.giftVorns.object;
  // Going from the end keeps the positions still to be visited unchanged while units are taken
  // out.
  for (int32_t i = vorns->getVornCount() - 1; i >= 0; --i) {
    LogVorn* unit = nullptr;
    if (vorns->extractVorn(i, &unit) != 0 || unit == nullptr)
      continue;
    if (log.ownedVorns != nullptr)
      log.ownedVorns->addVorn(unit, 1);
    else
      vorns->addVorn(unit, 0); // deleted with the gift list
  }
  LogVehicleList* vehicles = offer.giftVehicles.object;
  for (int32_t i = vehicles->getVehicleCount() - 1; i >= 0; --i) {
    LogVehicle* vehicle = nullptr;
    if (vehicles->extractVehicle(i, &vehicle) != 0 || vehicle == nullptr)
      continue;
    // Without an owned list the vehicle goes back to the gift list and is deleted with it.
    LogVehicleList* owned = log.ownedVehicles != nullptr ? log.ownedVehicles : vehicles;
    // Each vehicle goes to the head, so the backward walk keeps gift order: gifts a, b before an
    // owned c give a, b, c.
    vehicle->next = owned->head;
    owned->head = vehicle;
    // The vehicle is linked by hand, so the count must be raised by hand too.
    ++owned->count;
  }
  // The old offers go together with their entries, so pointers obtained from them earlier, such as
  // through getPilotInfo, are no longer valid. Deleting a null list on first use does nothing.
  delete log.vornOffer;
  delete log.vehicleOffer;
  delete log.pilotOffer;
  delete log.purchaseInventory;
  log.vornOffer = offer.vorns.release();
  log.vehicleOffer = offer.vehicles.release();
  log.pilotOffer = offer.pilots.release();
  log.purchaseInventory = offer.components.release();
}

// On failure the NewOffer goes out of scope and takes the unfinished lists and gifts with it.
int32_t readAndTakeOffer(Logistics& log, VarEzaFile& file, bool multiplayer) {
  NewOffer offer;
  if (!offer.made())
    return logisticsFail(logisticsNoMemory, " Not enough memory for purchase lists ");
  const int32_t result = readOffer(log, file, multiplayer, offer);
  if (result != 0)
    return result;
  takeOffer(log, offer);
  return 0;
}

// An unacceptable name and a file that will not open share the message but not the code:
// logisticsBadFile for the first, logisticsNoFile for the second.
int32_t openMissionFile(VarEzaFile& file, const char* name, const char* missing) {
  if (!isPlainBaseName(name))
    return logisticsFail(logisticsBadFile, missing, name);
  if (file.open((missionPath + name + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, missing, name);
  return 0;
}

// Reads a long that must not be negative: repairs and hiring divide and charge by them.
int32_t readCost(VarEzaFile& file, const char* key, int32_t& value, const char* missing) {
  if (file.readIdLong(key, value) != 0)
    return bad(missing);
  if (value < 0)
    return bad(" Negative cost in purchasing file ", key);
  return 0;
}

// Null may mean no text or no memory; the result does not tell which.
char* copyOptional(const char* text, size_t limit) {
  return text != nullptr ? logCopyText(text, limit) : nullptr;
}

} // namespace

// Reads the whole costs file into locals, then sets up the offer, and stores the new values last.
// currentMissionIndex must be set beforehand, as it picks the mission block. On success the text
// in changeFile belongs to the caller, to be freed with logFree; on failure it is null.
int32_t Logistics::setUpCampaignPurchasing(const char* name, PacketFile* campaign,
                                           char** changeFile) {
  if (changeFile != nullptr)
    *changeFile = nullptr;
  VarEzaFile file;
  int32_t result = openMissionFile(file, name, " could not open purchasing file ");
  if (result != 0)
    return result;

  // Holds the armor, internal and engine costs, in that order.
  int32_t repair[3] = {};
  int32_t hiring[4] = {};
  float kesh = 0.0f;
  if (file.seekBlock("PurchaseCosts") != 0)
    return bad("Could not find PurchaseCosts block in purchasing file");
  if ((result = readCost(file, "Armor", repair[0], "Could not read Armor in purchasing file")) !=
          0 ||
      (result = readCost(file, "Internal", repair[1],
                         "Could not read Internal in purchasing file")) != 0 ||
      (result = readCost(file, "Engine", repair[2], "Could not read Engine in purchasing file")) !=
          0)
    return result;
  if (file.readIdFloat("kesh", kesh) != 0)
    return bad("Could not read kesh in purchasing file.");
  if (file.seekBlock("PilotCosts") != 0)
    return bad("Could not find PilotCosts block in purchasing file");
  // The position of a name is the rank it prices, because addPilot uses the rank as an index into
  // pilotCost. Reordering the names would swap hiring costs.
  static const char* const ranks[4] = {"Green", "Regular", "Veteran", "Elite"};
  static const char* const rankMissing[4] = {"Could not read Green pilot in purchasing file",
                                             "Could not read Regular pilot in purchasing file",
                                             "Could not read Veteran pilot in purchasing file",
                                             "Could not read Elite pilot in purchasing file."};
  for (int32_t r = 0; r < 4; ++r) {
    if ((result = readCost(file, ranks[r], hiring[r], rankMissing[r])) != 0)
      return result;
  }

  char briefing[logisticsMovieNameSize] = {};
  // The block is optional, but once present it must have a file name. Without the block, an
  // earlier briefing name is cleared below.
  const bool hasBriefing = file.seekBlock("CampaignBriefing") == 0;
  if (hasBriefing && file.readIdString("Filename", briefing, sizeof briefing) != 0)
    return bad("Could not read Campaign Briefing cinema name");

  // Index 2 looks for the block "Mission2".
  const std::string block = numbered("Mission", currentMissionIndex);
  if (file.seekBlock(block.c_str()) != 0)
    return bad(" could not find mission block in purchasing file: ", block.c_str());
  char purchaseFile[changeFileNameSize] = {};
  if (file.readIdString("PurchaseFile", purchaseFile, sizeof purchaseFile) != 0)
    return bad(" could not read PurchaseFile in purchasing file");
  char cinema[logisticsMovieNameSize] = {};
  // The cinema, AutoPlay and Operation may be missing, while PurchaseFile may not.
  const bool hasCinema = file.readIdString("OperationCinema", cinema, sizeof cinema) == 0;
  int32_t autoPlay = 0;
  if (file.readIdLong("AutoPlay", autoPlay) != 0)
    autoPlay = 0;
  int32_t operation = 0;
  if (file.readIdLong("Operation", operation) != 0)
    operation = 0;
  file.close();

  // Copied before the offer is touched, so running out of memory here still leaves the controller
  // unchanged.
  char* changeText = logCopyText(purchaseFile, changeFileNameSize - 1);
  if (changeText == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for PurchaseFile ");
  // The offer's pilots are priced with the new hiring costs; the old ones come back when the
  // offer is refused.
  int32_t oldHiring[4];
  std::memcpy(oldHiring, pilotCost, sizeof oldHiring);
  // addPilot reads the costs through globalLogPtr, so the swap reaches the new pilots only if that
  // points to this object.
  std::memcpy(pilotCost, hiring, sizeof hiring);
  if ((result = setUpPurchasing(campaign)) != 0) {
    std::memcpy(pilotCost, oldHiring, sizeof oldHiring);
    logFree(changeText);
    return result;
  }

  // The new offer is in place and nothing below returns a failure, so the remaining values can be
  // replaced one after another.
  armorRepairCost = repair[0];
  internalRepairCost = repair[1];
  engineRepairCost = repair[2];
  logFree(campaignMovieName);
  campaignMovieName = hasBriefing ? logCopyText(briefing, logisticsMovieNameSize - 1) : nullptr;
  logFree(operationMovieName);
  operationMovieName = copyOptional(hasCinema ? cinema : nullptr, logisticsMovieNameSize - 1);
  movieAutoPlay = autoPlay != 0 ? 1 : 0;
  operationNumber = operation;
  if (changeFile != nullptr)
    *changeFile = changeText;
  else
    logFree(changeText);
  return 0;
}

// The offer is the last packet: with 5 packets, number 4 is read. The tests run left to right, so
// the size is asked for after the seek has chosen the packet, and an empty packet is refused.
int32_t Logistics::setUpPurchasing(PacketFile* campaign) {
  if (campaign == nullptr || campaign->getNumPackets() <= 0 ||
      campaign->seekPacket(campaign->getNumPackets() - 1) != 0 || campaign->getPacketSize() <= 0)
    return bad(" Bad Purchase Data in Campaign File ");
  VarEzaFile offer;
  if (offer.open(campaign, campaign->getPacketSize()) != 0)
    return bad(" could not open mission purchasing file ");
  return setUpPurchasing(&offer);
}

// Expects an open file and reads it by the campaign rules, with a status for each pilot and
// vehicle names without an added prefix.
int32_t Logistics::setUpPurchasing(VarEzaFile* offer) {
  if (offer == nullptr)
    return bad(" could not open mission purchasing file ");
  return readAndTakeOffer(*this, *offer, false);
}

// No costs file is read here, so pilots are priced with whatever pilotCost holds at the time.
int32_t Logistics::setUpMPPurchasing(const char* name) {
  VarEzaFile file;
  const int32_t result = openMissionFile(file, name, " could not open mission purchasing file ");
  if (result != 0)
    return result;
  return readAndTakeOffer(*this, file, true);
}

// Applies a change file to the current offer. It has the same blocks as an offer, but its counts
// are differences, and no units or pilots are added. Gifts in such a file are not read.
int32_t Logistics::setUpOldPurchasing(const char* name) {
  VarEzaFile file;
  int32_t result = openMissionFile(file, name, " could not open mission purchasing file ");
  if (result != 0)
    return result;
  OfferCounts counts;
  if ((result = readHeader(file, counts)) != 0)
    return result;

  // Every change is read before any is made, so a damaged file changes nothing.
  std::vector<VornOffer> vorns;
  for (int32_t i = counts.vorns - 1; i >= 0; --i) {
    VornOffer vorn;
    if ((result = readVornBlock(file, i, vorn)) != 0)
      return result;
    vorns.push_back(vorn);
  }
  struct Delta {
    std::string name;
    int32_t delta = 0;
  };
  std::vector<Delta> vehicles;
  for (int32_t i = counts.vehicles - 1; i >= 0; --i) {
    Delta change;
    if ((result = readVehicleBlock(file, i, change.delta, change.name)) != 0)
      return result;
    change.name = "pv" + change.name;
    vehicles.push_back(change);
  }
  std::vector<std::pair<uint8_t, int32_t>> components;
  for (int32_t i = 0; i < counts.components; ++i) {
    uint8_t masterId = 0;
    int32_t delta = 0;
    if ((result = readComponentBlock(file, i, " Could not find Purchasing omponent block", masterId,
                                     delta)) != 0)
      return result;
    components.emplace_back(masterId, delta);
  }
  std::vector<std::pair<int32_t, int32_t>> pilots; // description index, status
  for (int32_t i = 0; i < counts.warriors; ++i) {
    if (file.seekBlock(numbered("Warrior", i).c_str()) != 0)
      return bad(" Could not find Purchasing Warrior block");
    char profileName[pilotProfileSize] = {};
    if (file.readIdString("Profile", profileName, sizeof profileName) != 0)
      return bad(" Could not find Purchasing Warrior profile");
    // -1 stands for no status given and leads to no change below.
    int32_t status = -1;
    if (file.readIdLong("Status", status) != 0)
      status = -1;
    int32_t descIndex = -1;
    // Looks the pilot up by profile, since the offer is matched by description index; a profile
    // that cannot be read stops the whole file while nothing has been changed yet.
    if ((result = readPilotDescIndex(profileName, descIndex)) != 0)
      return result;
    pilots.emplace_back(descIndex, status);
  }

  for (const VornOffer& vorn : vorns) {
    // modVorn finds a model by its A file, so a block that names none is skipped. Results are not
    // checked: a change for something not on offer has no effect.
    if (vornOffer != nullptr && vorn.named[0])
      vornOffer->modVorn(vorn.file[0], vorn.count[0], vorn.count[1], vorn.count[2]);
  }
  for (const Delta& change : vehicles) {
    if (vehicleOffer != nullptr)
      vehicleOffer->modVehicle(change.name.c_str(), change.delta);
  }
  for (const auto& [masterId, delta] : components) {
    if (purchaseInventory == nullptr)
      break;
    // Counts stop at 0; an unlimited entry stays unlimited.
    const int32_t current = purchaseInventory->getItemCount(masterId);
    if (current < 0)
      continue;
    // addCountToItem takes a difference, so the new total is turned back into one. With 5 in
    // stock, a change of -8 gives -3, so -5 is added and 0 remains; a change of 3 gives 8, so 3 is
    // added.
    const int64_t sum = static_cast<int64_t>(current) + delta;
    purchaseInventory->addCountToItem(sum < 0 ? -current : clampMoney(sum) - current, masterId);
  }
  for (const auto& [descIndex, status] : pilots) {
    if (pilotOffer == nullptr)
      break;
    // Does not stop at the first match, so every offered pilot with this index is changed.
    for (PurPilotData* pilot = pilotOffer->head; pilot != nullptr; pilot = pilot->next) {
      if (descIndex < 0 || pilot->descIndex != descIndex)
        continue;
      // Only a switch between 0 and 4 is made. A pilot whose status is 1, 2 or 3 from being
      // employed keeps it, whatever the file says.
      if (pilot->status == 0 && status == 4)
        pilot->status = 4;
      else if (pilot->status == 4 && status == 0)
        pilot->status = 0;
    }
  }
  return 0;
}
