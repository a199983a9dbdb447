/*
 * Builds small purchasing files as text, loads them through the logistics object and checks the
 * offer lists and costs that result. A campaign purchase draws on two sources: a costs file, with
 * the prices and the name of the mission's change file, and the last packet of a campaign file,
 * with the offer itself. A change file then adjusts an offer already loaded, while a multiplayer
 * offer is read from a single file. The refusal tests load a good offer first and compare dumps,
 * so a failed read must leave the earlier state whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/PurchaseOfferFixture.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"

namespace {

using offertest::LogisticsFixture;
using offertest::OvtText;
using offertest::pilotProfile;
using offertest::vehicleProfile;
using offertest::vornProfile;

// The valid costs file that the refusal cases damage one entry at a time. Mission1 leaves out the
// cinema, autoplay and operation keys, which shows that they are optional.
OvtText costsFile() {
  OvtText text;
  text.block("PurchaseCosts", {"l Armor=5", "l Internal=6", "l Engine=700", "f kesh=1.0"});
  text.block("PilotCosts", {"l Green=1000", "l Regular=2000", "l Veteran=3000", "l Elite=4000"});
  text.block("CampaignBriefing", {"st Filename=\"brief\""});
  text.block("Mission0", {"st PurchaseFile=\"chg0\"", "st OperationCinema=\"opmovie\"",
                          "l AutoPlay=1", "l Operation=2"});
  text.block("Mission1", {"st PurchaseFile=\"chg1\""});
  return text;
}

// The valid offer. Each header count must agree with the numbered blocks below it, counted from 0:
// NumWarriors=4 calls for Warrior0 to Warrior3. A block may leave out whole variants, as Vorn1
// does.
OvtText offerFile() {
  OvtText text;
  text.block("Header", {"l NumVorns=2", "l NumVehicles=2", "l NumComponants=2", "l NumWarriors=4"});
  text.block("Vorn0", {"l TypeAAvailable=2", "st TypeAFile=\"ma\"", "l TypeJAvailable=1",
                       "st TypeJFile=\"mj\"", "l TypeWAvailable=0", "st TypeWFile=\"mw\""});
  text.block("Vorn1", {"l TypeAAvailable=1", "st TypeAFile=\"mb\""});
  text.block("Vehicle0", {"l NumAvailable=2", "st Filename=\"pvva\""});
  text.block("Vehicle1", {"l NumAvailable=1", "st Filename=\"vb\""});
  text.block("Componant0", {"uc ComponantID=1", "l NumAvailable=5"});
  text.block("Componant1", {"uc ComponantID=2", "l NumAvailable=2"});
  text.block("Warrior0", {"st Profile=\"p1\"", "l Status=0"});
  text.block("Warrior1", {"st Profile=\"p2\"", "l Status=0"});
  text.block("Warrior2", {"st Profile=\"p3\"", "l Status=4"});
  text.block("Warrior3", {"st Profile=\"p4\"", "l Status=0"});
  return text;
}

class PurchaseFileTest : public LogisticsFixture {
protected:
  // A skip in the base SetUp returns only from that function, so it has to be asked for again here
  // before any file is written.
  void SetUp() override {
    LogisticsFixture::SetUp();
    if (IsSkipped())
      return;
    for (const char* name : {"ma", "mj", "mw", "mb"})
      writeProfile(name, vornProfile(40.0f));
    writeProfile("pvva", vehicleProfile(20.0f));
    writeProfile("vb", vehicleProfile(10.0f));
    writePilot("p1", pilotProfile("One", 50, 0, 321));
    writePilot("p2", pilotProfile("Two", 60, 0, 322));
    writePilot("p3", pilotProfile("Three", 70, 0, 323));
    // Index -1 stands for no identity, so this pilot must keep the status of the offer whoever is
    // employed.
    writePilot("p4", pilotProfile("Four", 20).set("General", "DescIndex", "l DescIndex=-1"));
    log.currentMissionIndex = 0;
  }

  // The campaign file: a first packet standing for the campaign state, the offer last.
  std::string campaignFile(const OvtText& offer) {
    return writePackets("campaign.pak", {pilotProfile("State", 1), offer});
  }
  // Writes the campaign file anew on each call, so every call can carry a different offer; the
  // costs file "purchase" must already be written. On success the caller owns the name put in
  // changeFile and releases it with logFree.
  int32_t campaignSetUp(const OvtText& offer, char** changeFile) {
    PacketFile file;
    // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(file.open(campaignFile(offer).c_str()), 0);
    return log.setUpCampaignPurchasing("purchase", &file, changeFile);
  }
};

TEST_F(PurchaseFileTest, CampaignOfferWithCostsMoviesAndEmployedPilots) {
  writeMissionFile("purchase", costsFile());
  // A healthy pilot on the roster and a dismissed one among the assigned pilots.
  writePilot("r2", pilotProfile("Two", 60, 0, 322));
  // Carries the same description index as p1, 321, as r2 carries p2's 322. That index is what ties
  // an employed pilot to an offered one.
  OvtText dismissed = pilotProfile("One", 50, 0, 321);
  dismissed.set("General", "Sold", "b Sold=TRUE");
  writePilot("r1", dismissed);
  ASSERT_EQ(log.roster->addWarrior("r2", 1), 0);
  ASSERT_EQ(log.assignedWarriors->addWarrior("r1", 1), 0);
  // Pilots without a description index have no identity: they match nobody.
  writePilot("nodesc", pilotProfile("Nodesc", 50));
  ASSERT_EQ(log.roster->addWarrior("nodesc", 1), 0);

  char* changeFile = nullptr;
  ASSERT_EQ(campaignSetUp(offerFile(), &changeFile), 0) << logisticsErrorText();
  ASSERT_NE(changeFile, nullptr);
  EXPECT_STREQ(changeFile, "chg0");
  logFree(changeFile);
  EXPECT_EQ(log.armorRepairCost, 5);
  EXPECT_EQ(log.engineRepairCost, 700);
  EXPECT_EQ(log.pilotCost[3], 4000);
  EXPECT_STREQ(log.campaignMovieName, "brief");
  EXPECT_STREQ(log.operationMovieName, "opmovie");
  EXPECT_EQ(log.movieAutoPlay, 1);
  EXPECT_EQ(log.operationNumber, 2);
  // The walking machines' blocks are read from the last down, so the first block's model is
  // in front; a variant without its keys is not offered. Pilots carry the new hiring costs
  // and the status of the employed pilot with their description index.
  std::string pilots;
  for (const PurPilotData* p = log.pilotOffer->head; p != nullptr; p = p->next)
    pilots += std::string(p->callsign) + ":" + std::to_string(p->status) + ":" +
              std::to_string(p->cost) + " ";
  // One is 3 because the match was dismissed, Two is 1 because the match is on the roster, Three
  // matches nobody and keeps the file's 4. The pilots built with 20 and 50 cost the Green 1000,
  // those with 60 and 70 the Regular 2000.
  EXPECT_EQ(pilots, "Four:0:1000 One:3:1000 Three:4:2000 Two:1:2000 ");
  std::string vorns;
  for (const PurVorn* m = log.vornOffer->head; m != nullptr; m = m->next)
    for (const PurVornData* v : m->variants)
      vorns += v != nullptr ? std::string(v->profileName) + ":" + std::to_string(v->available) + " "
                            : std::string("- ");
  // The variants stand in the order A, W, J, not in the file's order A, J, W. A count of 0 still
  // makes an entry, so mw is listed, while the keys missing from Vorn1 leave null places.
  EXPECT_EQ(vorns, "ma:2 mw:0 mj:1 mb:1 - - ");
  EXPECT_EQ(log.purchaseInventory->getItemCount(1), 5);

  // The mission index picks the block.
  log.currentMissionIndex = 1;
  ASSERT_EQ(campaignSetUp(offerFile(), &changeFile), 0);
  EXPECT_STREQ(changeFile, "chg1");
  logFree(changeFile);
  // Mission1 has none of the optional keys, so the values of the first load must be cleared and
  // not carried over.
  EXPECT_EQ(log.operationMovieName, nullptr);
  EXPECT_EQ(log.movieAutoPlay, 0);
  EXPECT_EQ(log.operationNumber, 0);
}

TEST_F(PurchaseFileTest, RefusedCostsFileChangesNothing) {
  writeMissionFile("purchase", costsFile());
  char* changeFile = nullptr;
  ASSERT_EQ(campaignSetUp(offerFile(), &changeFile), 0);
  logFree(changeFile);
  const std::string before = offerDump();
  // An empty key takes out the whole block, and a null line takes out the key. The text is
  // compared exactly, so leading spaces and closing full stops count.
  struct Case {
    const char* block;
    const char* key;
    const char* line; // replaces the key when set
    const char* text;
  } const cases[] = {
      {"PurchaseCosts", "", nullptr, "Could not find PurchaseCosts block in purchasing file"},
      {"PurchaseCosts", "Armor", nullptr, "Could not read Armor in purchasing file"},
      {"PurchaseCosts", "kesh", nullptr, "Could not read kesh in purchasing file."},
      {"PurchaseCosts", "Engine", "l Engine=-1", " Negative cost in purchasing file Engine"},
      {"PilotCosts", "Elite", nullptr, "Could not read Elite pilot in purchasing file."},
      {"PilotCosts", "Green", "l Green=-5", " Negative cost in purchasing file Green"},
      {"CampaignBriefing", "Filename", nullptr, "Could not read Campaign Briefing cinema name"},
      {"Mission0", "", nullptr, " could not find mission block in purchasing file: Mission0"},
      {"Mission0", "PurchaseFile", nullptr, " could not read PurchaseFile in purchasing file"},
  };
  for (const Case& c : cases) {
    OvtText costs = costsFile();
    if (c.line != nullptr)
      costs.set(c.block, c.key, c.line);
    else
      costs.without(c.block, c.key);
    writeMissionFile("purchase", costs);
    // Clears the error of the case before, so the text checked below belongs to this one.
    clearLogisticsError();
    // The pointer still holds the name freed after the first load; starting from null shows that a
    // refused file hands out no name.
    changeFile = nullptr;
    EXPECT_EQ(campaignSetUp(offerFile(), &changeFile), logisticsBadFile) << c.block << c.key;
    EXPECT_EQ(changeFile, nullptr);
    EXPECT_STREQ(logisticsErrorText(), c.text);
    // Engine=-1 must not replace the 700 of the first load, nor Green=-5 the 1000.
    EXPECT_EQ(log.engineRepairCost, 700);
    EXPECT_EQ(log.pilotCost[0], 1000);
    EXPECT_EQ(offerDump(), before);
  }
  EXPECT_EQ(log.setUpCampaignPurchasing("absent", nullptr, &changeFile), logisticsNoFile);
  // A name with a path in it is a bad file, not a missing one, so the two codes tell the cases
  // apart.
  EXPECT_EQ(log.setUpCampaignPurchasing("..\\purchase", nullptr, &changeFile), logisticsBadFile);
}

TEST_F(PurchaseFileTest, RefusedOfferLeavesTheListsAsTheyWere) {
  writeMissionFile("purchase", costsFile());
  char* changeFile = nullptr;
  ASSERT_EQ(campaignSetUp(offerFile(), &changeFile), 0);
  logFree(changeFile);
  const std::string before = offerDump();
  // Covers missing blocks and keys, a negative count, file names that cannot be used, an item
  // number out of range and a gift count without its block. Late damage weighs as much as early:
  // with Warrior2 gone, the good machines and vehicles ahead of it must not reach the lists
  // either.
  struct Case {
    const char* block;
    const char* key;
    const char* line;
  } const cases[] = {
      {"Header", "", nullptr},
      {"Header", "NumWarriors", nullptr},
      {"Header", "NumVorns", "l NumVorns=-2"},
      {"Vorn1", "", nullptr},
      {"Vorn0", "TypeJFile", nullptr},
      {"Vorn0", "TypeAFile", "st TypeAFile=\"../ma\""},
      {"Vorn0", "TypeAFile", "st TypeAFile=\"nothere\""},
      {"Vehicle0", "Filename", nullptr},
      {"Vehicle1", "NumAvailable", nullptr},
      {"Vehicle1", "Filename", "st Filename=\"ninechars\""},
      {"Componant1", "", nullptr},
      {"Componant0", "ComponantID", nullptr},
      {"Componant0", "ComponantID", "uc ComponantID=200"},
      {"Componant1", "NumAvailable", nullptr},
      {"Warrior2", "", nullptr},
      {"Warrior1", "Status", nullptr},
      {"Warrior0", "Profile", "st Profile=\"absent\""},
      {"Header", "NumGifts", "l NumGifts=1"},
  };
  for (const Case& c : cases) {
    OvtText offer = offerFile();
    if (c.line != nullptr)
      offer.set(c.block, c.key, c.line);
    else
      offer.without(c.block, c.key);
    EXPECT_NE(campaignSetUp(offer, &changeFile), 0) << c.block << "/" << c.key;
    EXPECT_EQ(offerDump(), before) << c.block << "/" << c.key;
  }
  // A gift whose profile cannot be read refuses the offer with it.
  OvtText gift = offerFile();
  gift.set("Header", "NumGifts", "l NumGifts=1");
  // The block itself is complete; only the profile zz was never written.
  gift.block("Gift0", {"st GiftType=\"M\"", "l NumAvailable=1", "st Filename=\"zz\""});
  EXPECT_NE(campaignSetUp(gift, &changeFile), 0);
  EXPECT_EQ(offerDump(), before);
  // A campaign file whose last packet is empty has no offer.
  PacketFile empty;
  const std::string path = (folder.path / "empty.pak").string();
  ASSERT_EQ(empty.create(path.c_str()), 0);
  // Reserves one packet and writes nothing to it, so the file opens without error but has no data
  // where the offer would be.
  ASSERT_EQ(empty.reserve(1), 0);
  empty.close();
  ASSERT_EQ(empty.open(path.c_str()), 0);
  EXPECT_EQ(log.setUpPurchasing(&empty), logisticsBadFile);
  EXPECT_EQ(offerDump(), before);
}

// The counts of a change file are added to those of the loaded offer, but a pilot's status
// replaces the old one.
TEST_F(PurchaseFileTest, ChangeFileAddsCountsThatStopAtZero) {
  writeMissionFile("purchase", costsFile());
  char* changeFile = nullptr;
  ASSERT_EQ(campaignSetUp(offerFile(), &changeFile), 0);
  logFree(changeFile);
  OvtText change;
  change.block("Header",
               {"l NumVorns=2", "l NumVehicles=1", "l NumComponants=2", "l NumWarriors=2"});
  change.block("Vorn0", {"l TypeAAvailable=-5", "st TypeAFile=\"ma\"", "l TypeJAvailable=2",
                         "st TypeJFile=\"mj\"", "l TypeWAvailable=1", "st TypeWFile=\"mw\""});
  // No variant of this name is on offer. The entry is passed over without refusing the file, and
  // mb stays at 1.
  change.block("Vorn1", {"l TypeAAvailable=1", "st TypeAFile=\"nomodel\""});
  // Change files name vehicles without their "pv".
  change.block("Vehicle0", {"l NumAvailable=3", "st Filename=\"va\""});
  // Items are found by their number, not by their block: Componant0 here changes item 2, which the
  // offer listed in Componant1.
  change.block("Componant0", {"uc ComponantID=2", "l NumAvailable=-3"});
  change.block("Componant1", {"uc ComponantID=1", "l NumAvailable=4"});
  change.block("Warrior0", {"st Profile=\"p1\"", "l Status=4"});
  change.block("Warrior1", {"st Profile=\"p3\"", "l Status=0"});
  writeMissionFile("chg0", change);
  ASSERT_EQ(log.setUpOldPurchasing("chg0"), 0) << logisticsErrorText();
  std::string vorns;
  for (const PurVorn* m = log.vornOffer->head; m != nullptr; m = m->next)
    for (const PurVornData* v : m->variants)
      vorns += v != nullptr ? std::to_string(v->available) + " " : std::string("- ");
  // ma goes from 2 by -5 to 0 and not to -3, mw from 0 to 1, mj from 1 to 3.
  EXPECT_EQ(vorns, "0 1 3 1 - - ");
  PurVehicle* vehicle = nullptr;
  ASSERT_EQ(log.vehicleOffer->getVehicleInfo(1, &vehicle), 0);
  EXPECT_STREQ(vehicle->data->profileName, "pvva");
  EXPECT_EQ(vehicle->data->available, 5);
  EXPECT_EQ(log.purchaseInventory->getItemCount(2), 0);
  // Item 1 goes from 5 by 4 to 9, while item 2 above stops at 0 because 2 - 3 would be negative.
  EXPECT_EQ(log.purchaseInventory->getItemCount(1), 9);
  std::string pilots;
  for (const PurPilotData* p = log.pilotOffer->head; p != nullptr; p = p->next)
    pilots += std::to_string(p->status) + " ";
  // In the list's order Four, One, Three, Two: One goes from 0 to 4 and Three from 4 to 0.
  EXPECT_EQ(pilots, "0 4 0 0 ");

  // A damaged change file changes nothing.
  const std::string before = offerDump();
  // The damage sits in the last block, after changes that are good in themselves, so an equal dump
  // shows that none of them was applied.
  change.without("Warrior1", "Profile");
  writeMissionFile("chg0", change);
  EXPECT_EQ(log.setUpOldPurchasing("chg0"), logisticsBadFile);
  EXPECT_EQ(offerDump(), before);
  EXPECT_EQ(log.setUpOldPurchasing("none"), logisticsNoFile);
}

TEST_F(PurchaseFileTest, MultiplayerOfferSkipsEmployedCallsigns) {
  OvtText offer = offerFile();
  // A multiplayer offer does without the Status keys; Three, with 4 in the campaign offer, now
  // comes out as 0.
  offer.without("Warrior0", "Status").without("Warrior1", "Status").without("Warrior2", "Status");
  offer.set("Vehicle0", "Filename", "st Filename=\"va\"");
  offer.set("Vehicle1", "Filename", "st Filename=\"va\"");
  writeMissionFile("qypur", offer);
  // Employed before the offer is read, because the reading is what leaves this pilot out. The
  // profile is built without the index given to p2, so the match rests on the callsign.
  writePilot("r2", pilotProfile("Two", 60));
  ASSERT_EQ(log.assignedWarriors->addWarrior("r2", 1), 0);
  ASSERT_EQ(log.setUpMPPurchasing("qypur"), 0) << logisticsErrorText();
  std::string pilots;
  for (const PurPilotData* p = log.pilotOffer->head; p != nullptr; p = p->next)
    pilots += std::string(p->callsign) + ":" + std::to_string(p->status) + " ";
  EXPECT_EQ(pilots, "Four:0 One:0 Three:0 ");
  // Two blocks that name the same vehicle stay two entries, and the name va is completed to pvva.
  EXPECT_EQ(log.vehicleOffer->count, 2);
  EXPECT_STREQ(log.vehicleOffer->head->data->profileName, "pvva");
  EXPECT_EQ(log.setUpMPPurchasing("keshpur"), logisticsNoFile);
}

} // namespace
