/*
 * Reads the generated sample's pilots, costs and offers through the campaign's own purchasing
 * calls. The fixture points the global paths at the sample folder and loads the component table,
 * and each test then builds a small offer as text, packs it into a file and lets log set up
 * purchasing from it. Results are read back from log's roster, offer lists, inventory and owned
 * lists, so the first test must fill the roster before it sets up the offer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogisticsError.h"
#include "campaign/PurchaseOfferFixture.h"
#include "core/PacketFile.h"
#include "support/SampleData.h"
#include "world/MasterComponent.h"

namespace {

// The generator's pilots and costs file, read as a campaign start reads them.
class LogWarriorSampleDataTest : public offertest::LogisticsFixture {
protected:
  void SetUp() override {
    LogisticsFixture::SetUp();
    // A skip in the base SetUp only leaves that function, so it has to be checked here before the
    // rest runs.
    if (IsSkipped())
      return;
    const std::string data = testsupport::sampleDataFolder().string() + "/data/";
    warriorPath = data + "missions/warriors/";
    profilePath = data + "missions/profiles/";
    missionPath = data + "missions/";
    objectPath = data + "objects/";
    const std::string csv = objectPath + "compbas.csv";
    ASSERT_EQ(initMasterComponentListEXCEL(csv.c_str(), masterComponentRows, 1.0f, 400.0f), 0);
  }
};

TEST_F(LogWarriorSampleDataTest, TwelvePilotsOverFourRanksAndTheirOffer) {
  int32_t perRank[4] = {};
  int32_t dead = 0, wounded = 0;
  for (int32_t i = 1; i <= 12; ++i) {
    const std::string name = (i < 10 ? "lp0" : "lp") + std::to_string(i);
    LogWarrior* pilot = nullptr;
    ASSERT_EQ(log.roster->addWarrior(name.c_str(), 1, &pilot), 0)
        << name << ": " << logisticsErrorText();
    // The rank is used as an index, so it must lie between 0 and 3. Twelve pilots spread evenly
    // give 3 in each place.
    ++perRank[pilot->rank];
    dead += pilot->status == warriorDeadStatus ? 1 : 0;
    // Only pilots with status 0 count as wounded, so low health under another status is left out.
    wounded += pilot->status == 0 && pilot->health < warriorFullHealth ? 1 : 0;
    EXPECT_NE(pilot->description, nullptr) << name;
  }
  for (int32_t count : perRank)
    EXPECT_EQ(count, 3);
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(wounded, 1);

  // The costs file with an offer of components and pilots as the campaign file's last packet.
  offertest::OvtText offer;
  // The counts in the header must agree with the numbered blocks that follow, which start at 0.
  offer.block("Header",
              {"l NumVorns=0", "l NumVehicles=0", "l NumComponants=2", "l NumWarriors=2"});
  offer.block("Componant0", {"uc ComponantID=16", "l NumAvailable=3"});
  offer.block("Componant1", {"uc ComponantID=2", "l NumAvailable=1"});
  offer.block("Warrior0", {"st Profile=\"lp02\"", "l Status=0"});
  offer.block("Warrior1", {"st Profile=\"lp12\"", "l Status=0"});
  PacketFile file;
  ASSERT_EQ(file.open(writePackets("campaign.pak", {offer}).c_str()), 0);
  // The mission index ends up in the name of the change file, so 2 gives "chg2".
  log.currentMissionIndex = 2;
  char* changeFile = nullptr;
  ASSERT_EQ(log.setUpCampaignPurchasing("purchase", &file, &changeFile), 0) << logisticsErrorText();
  EXPECT_STREQ(changeFile, "chg2");
  // The name was allocated for the caller, who has to release it to the logistics heap.
  logFree(changeFile);
  // Both pilots are on the roster already and healthy.
  EXPECT_EQ(log.pilotOffer->getVisiblePilotCount(), 0);
  EXPECT_EQ(log.purchaseInventory->getItemCount(16), 3);
  // Opens the change file that the campaign set-up has just produced, so it depends on that call
  // having succeeded.
  EXPECT_EQ(log.setUpOldPurchasing("chg2"), 0) << logisticsErrorText();
}

// The sample's multiplayer offers read whole, and a campaign offer's gifts joining the owned
// units from the sample's "pv" profiles.
TEST_F(LogWarriorSampleDataTest, TheSampleOffersAndGiftsReadWhole) {
  log.ownedVorns = new LogVornList;
  log.ownedVehicles = new LogVehicleList;
  // Deletes the owned lists when the test body ends, also when a failing ASSERT leaves it early.
  // That is before the fixture's TearDown, and the nulls keep log from pointing at freed lists.
  struct Owned {
    Logistics& log;
    ~Owned() {
      delete log.ownedVorns;
      delete log.ownedVehicles;
      log.ownedVorns = nullptr;
      log.ownedVehicles = nullptr;
    }
  } owned{log};
  for (const char* side : {"qypur", "keshpur"}) {
    ASSERT_EQ(log.setUpMPPurchasing(side), 0) << side << ": " << logisticsErrorText();
    EXPECT_GT(log.vornOffer->getVornCount(), 0) << side;
    EXPECT_GT(log.vehicleOffer->getVehicleCount(), 0) << side;
  }

  offertest::OvtText offer;
  offer.block("Header", {"l NumVorns=0", "l NumVehicles=0", "l NumComponants=0", "l NumWarriors=0",
                         "l NumGifts=2"});
  // Type "V" adds vehicles and "M" adds units to the owned lists. File names are given without a
  // prefix, yet the owned copies come from the "pv" profiles: "lh0" arrives as "pvlh0".
  offer.block("Gift0", {"st GiftType=\"V\"", "l NumAvailable=2", "st Filename=\"lh0\""});
  offer.block("Gift1",
              {"st GiftType=\"M\"", "l NumAvailable=1", "st Filename=\"lv0a\"", "b Required=TRUE"});
  // The multiplayer offers' own gifts are owned already.
  const int32_t vehicles = log.ownedVehicles->getVehicleCount();
  const int32_t vorns = log.ownedVorns->getVornCount();
  PacketFile file;
  ASSERT_EQ(file.open(writePackets("gifts.pak", {offer}).c_str()), 0);
  ASSERT_EQ(log.setUpPurchasing(&file), 0) << logisticsErrorText();
  ASSERT_EQ(log.ownedVehicles->getVehicleCount(), vehicles + 2);
  EXPECT_STREQ(log.ownedVehicles->head->profileFileName, "pvlh0");
  ASSERT_EQ(log.ownedVorns->getVornCount(), vorns + 1);
  // An earlier multiplayer gift may have the same profile name without being required, so the
  // flags are summed over all matches and at least one must be set.
  int32_t required = 0;
  for (const LogVorn* unit = log.ownedVorns->head; unit != nullptr; unit = unit->next)
    required += std::strcmp(unit->profileFileName, "pvlv0a") == 0 ? unit->required : 0;
  EXPECT_GE(required, 1);
}

} // namespace
