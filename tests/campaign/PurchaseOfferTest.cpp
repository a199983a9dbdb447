/*
 * Checks how the offer lists order, price, change and refuse pilots, vehicles and walking machines
 * read from profile files. Each test writes profiles into the fixture's temporary folder, hands
 * their names to a list's add call and then reads the records back. The refusal cases start from a
 * complete profile and damage it in one place, so a refusal can be traced to that place, and a
 * final count shows that nothing was left in the list. The expected numbers rest on the fixture's
 * component table, rank thresholds and pilot costs.
 */
#include <gtest/gtest.h>

#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/PurchaseOfferFixture.h"

namespace {

using offertest::LogisticsFixture;
using offertest::OvtText;
using offertest::pilotProfile;
using offertest::vehicleProfile;
using offertest::vornProfile;

// Adds empty offer lists to the fixture. They are created after the fixture has measured the free
// heap, and its TearDown deletes them, so a test must not delete them itself.
class PurchaseOfferTest : public LogisticsFixture {
protected:
  void SetUp() override {
    LogisticsFixture::SetUp();
    // A skip in the base SetUp returns from that function alone; without this check the lists
    // would be created with no heap behind them.
    if (IsSkipped())
      return;
    log.vornOffer = new PurVornList;
    log.vehicleOffer = new PurVehicleList;
    log.pilotOffer = new PurPilotList;
  }
};

// The pilots are added out of order, so the expected sequence can come only from the sorting: Mike
// goes in before Kilo, who has the same rank but must end up ahead of him.
TEST_F(PurchaseOfferTest, PilotsGoByRankThenCallsignAndArePricedByRank) {
  writePilot("p1", pilotProfile("Mike", 70, 0, 321));
  writePilot("p2", pilotProfile("Zed", 40, 0, 322));
  writePilot("p3", pilotProfile("Kilo", 70, 2, 323));
  writePilot("p4", pilotProfile("Ace", 99, 0, 324));
  PurPilotList& offer = *log.pilotOffer;
  for (const char* name : {"p1", "p2", "p3", "p4"})
    ASSERT_EQ(offer.addPilot(name, 0), 0) << logisticsErrorText();
  std::string order;
  for (const PurPilotData* p = offer.head; p != nullptr; p = p->next)
    order += std::string(p->callsign) + ":" + std::to_string(p->rank) + ":" +
             std::to_string(p->cost) + " ";
  // Skill 40 lies below 60 and gives rank 0 at 100, 70 gives rank 1 at 200, and 99 gives rank 3 at
  // 400.
  EXPECT_EQ(order, "Zed:0:100 Kilo:1:200 Mike:1:200 Ace:3:400 ");
  PurPilotData* kilo = nullptr;
  ASSERT_EQ(offer.getPilotInfo(1, &kilo), 0);
  EXPECT_EQ(kilo->health, 4);
  EXPECT_STREQ(kilo->audioName, "aud");
  EXPECT_STREQ(kilo->description, "%fc4Text 323");
  // Positions count from 0, so 4 is one past the last of the four pilots.
  EXPECT_EQ(offer.getPilotInfo(4, &kilo), -1);

  // The description index is the identity: a bought pilot leaves the visible count.
  EXPECT_EQ(offer.getVisiblePilotCount(), 4);
  PurPilotData* bought = offer.setPilotStatus(321, 1);
  ASSERT_NE(bought, nullptr);
  EXPECT_STREQ(bought->callsign, "Mike");
  EXPECT_EQ(offer.setPilotStatus(999, 1), nullptr);
  EXPECT_EQ(offer.getVisiblePilotCount(), 3);
  // Position 2 is Mike, the bought pilot, so the total drops from 4 to 3 while the visible count
  // stays at 3. Position 3 is then past the end and is refused.
  EXPECT_EQ(offer.removePilot(2), 0);
  EXPECT_EQ(offer.removePilot(3), -1);
  EXPECT_EQ(offer.count, 3);
  EXPECT_EQ(offer.getVisiblePilotCount(), 3);
}

TEST_F(PurchaseOfferTest, PilotProfileSearchOrderAndRefusals) {
  // Found in the profile folder and in the temporary save folder when the pilot folder has
  // none.
  folder.writeText("profiles/pp.ovt", pilotProfile("Prof", 50).text());
  // The temporary save folder is searched for the bare name, so this file has no extension, unlike
  // the one above.
  folder.writeText("temp/tt", pilotProfile("Temp", 50).text());
  EXPECT_EQ(log.pilotOffer->addPilot("pp", 0), 0);
  EXPECT_EQ(log.pilotOffer->addPilot("tt", 0), 0);
  EXPECT_EQ(log.pilotOffer->addPilot("none", 0), logisticsNoFile);
  // Names cut to the record would name another file; separators reach outside the folders.
  EXPECT_EQ(log.pilotOffer->addPilot("twelve_chars", 0), logisticsBadFile);
  EXPECT_EQ(log.pilotOffer->addPilot("../pp", 0), logisticsBadFile);
  for (const char* key : {"Callsign", "pilotAudio", "NameIndex"}) {
    // Every pass overwrites the same file with a fresh profile lacking just this key. without()
    // returns a reference to the temporary, which lives until the call has finished.
    writePilot("bad", OvtText(pilotProfile("Bad", 50)).without("General", key));
    EXPECT_EQ(log.pilotOffer->addPilot("bad", 0), logisticsBadFile) << key;
  }
  for (const char* key : {"Gunnery", "Sensors"}) {
    writePilot("bad", OvtText(pilotProfile("Bad", 50)).without("Skills", key));
    EXPECT_EQ(log.pilotOffer->addPilot("bad", 0), logisticsBadFile) << key;
  }
  // With no key given, the whole Status block goes.
  writePilot("bad", OvtText(pilotProfile("Bad", 50)).without("Status"));
  EXPECT_EQ(log.pilotOffer->addPilot("bad", 0), logisticsBadFile);
  // Only "pp" and "tt" were accepted; the refused profiles left no record behind.
  EXPECT_EQ(log.pilotOffer->count, 2);
}

// Both "va" and "vc" weigh 20 tons, and "vc", added later, is expected ahead of "va", which puts
// "va" at position 2.
TEST_F(PurchaseOfferTest, VehiclesGoByTonnageLaterFirstAmongEquals) {
  writeProfile("va", vehicleProfile(20.0f, 2));
  writeProfile("vb", vehicleProfile(10.0f));
  writeProfile("vc", vehicleProfile(20.0f));
  PurVehicleList& offer = *log.vehicleOffer;
  for (const char* name : {"va", "vb", "vc"})
    ASSERT_EQ(offer.addVehicle(name, 3), 0) << logisticsErrorText();
  std::string order;
  for (const PurVehicle* v = offer.head; v != nullptr; v = v->next)
    order += std::string(v->data->profileName) + ":" + std::to_string(v->data->cost) + " ";
  // Base 500 and 3000 per component.
  EXPECT_EQ(order, "vb:500 vc:500 va:6500 ");
  PurVehicle* va = nullptr;
  ASSERT_EQ(offer.getVehicleInfo(2, &va), 0);
  EXPECT_EQ(va->data->numOther, 2);
  EXPECT_EQ(va->data->maxMoveSpeed, 12);

  struct Delta {
    const char* name;
    int32_t delta;
    int32_t result;
    int32_t available;
  } const deltas[] = {{"va", 2, 0, 5}, {"va", -9, 0, 0}, {"vx", 1, -1, 0}};
  // The changes build on each other, starting from the 3 added above: 3 + 2 gives 5, and 5 - 9
  // stops at 0 and still counts as success. The unknown "vx" returns -1 and leaves "va" at 0.
  for (const Delta& d : deltas) {
    EXPECT_EQ(offer.modVehicle(d.name, d.delta), d.result) << d.name;
    EXPECT_EQ(va->data->available, d.available) << d.name << d.delta;
  }
  va->data->available = -1; // unlimited stays unlimited
  EXPECT_EQ(offer.modVehicle("va", -4), 0);
  EXPECT_EQ(va->data->available, -1);

  // A profile without "General" offers nothing; other damage is refused.
  writeProfile("vd", OvtText(vehicleProfile(5.0f)).without("General"));
  // The call reports success, yet the final count of 3 shows that no vehicle was added.
  EXPECT_EQ(offer.addVehicle("vd", 1), 0);
  // An empty key removes the whole block. The profiles have two items, so dropping Item:1 leaves
  // the item count promising one more than the file holds.
  const std::pair<const char*, const char*> damage[] = {
      {"Header", ""},        {"Header", "FileType"},       {"Engine", ""},
      {"Armor", "Tonnage"},  {"InventoryInfo", "NumAmmo"}, {"Item:1", ""},
      {"Item:0", "MasterID"}};
  for (const auto& [block, key] : damage) {
    writeProfile("vd", OvtText(vehicleProfile(5.0f, 2)).without(block, key));
    EXPECT_EQ(offer.addVehicle("vd", 1), logisticsBadFile) << block << "/" << key;
  }
  writeProfile(
      "vd", OvtText(vehicleProfile(5.0f)).set("Header", "FileType", "st FileType=\"VornProfile\""));
  EXPECT_EQ(offer.addVehicle("vd", 1), logisticsBadFile);
  // No such file exists, yet the expected result is logisticsBadFile and not logisticsNoFile: the
  // name itself is refused for its length.
  EXPECT_EQ(offer.addVehicle("tenletters", 1), logisticsBadFile);
  EXPECT_EQ(offer.count, 3);
}

TEST_F(PurchaseOfferTest, WalkingMachineVariantsCostRatingAndSelection) {
  writeProfile("ma", vornProfile(50.0f, -1, 2));
  writeProfile("mw", vornProfile(55.0f));
  writeProfile("mj", vornProfile(45.0f));
  PurVornList& offer = *log.vornOffer;
  // The arguments run A, J, W, each a name with its count. A has none, and W with 2 is selected
  // although J has 4, so W comes before J in the search for a slot with a count.
  ASSERT_EQ(offer.addVorn("ma", 0, "mj", 4, "mw", 2), 0) << logisticsErrorText();
  PurVorn* model = offer.head;
  ASSERT_NE(model, nullptr);
  EXPECT_STREQ(model->variants[purSlotA]->profileName, "ma");
  EXPECT_STREQ(model->variants[purSlotW]->profileName, "mw");
  EXPECT_STREQ(model->variants[purSlotJ]->profileName, "mj");
  EXPECT_EQ(model->selectedSlot, purSlotW); // the first slot with a count
  const PurVornData* a = model->variants[purSlotA];
  // 1000 base + 40 x 11 x 2 armour + 50 x 8 internal + 2 x 3000 components.
  EXPECT_EQ(a->cost, 1000 + 880 + 400 + 6000);
  // Without items this is 2280, against 8280 for "ma". The tonnage differs as well, 55 against 50,
  // but does not enter the cost.
  EXPECT_EQ(model->variants[purSlotW]->cost, 1000 + 880 + 400);
  // 100 + 2 x 4.5 (one entry of two pieces).
  EXPECT_EQ(a->battleRating, 109);
  // The indexes are location, slot, then item or hit flag. The head's first slot holds item 0,
  // hit; slot 11, the last of the centre torso, is empty and reads 255.
  EXPECT_EQ(a->critical[0][0][0], 0);
  EXPECT_EQ(a->critical[0][0][1], 1);
  EXPECT_EQ(a->critical[1][11][0], 255);
  EXPECT_EQ(a->maxRunSpeed, 9);
  EXPECT_STREQ(a->displayName, "Model");

  struct Mod {
    const char* name;
    int32_t a, j, w, result;
    int32_t expectA, expectJ, expectW;
  } const mods[] = {{"ma", 3, -1, 1, 0, 3, 3, 3},
                    {"ma", -5, -9, 0, 0, 0, 0, 3},
                    {"mw", 1, 1, 1, -1, 0, 0, 3}}; // only slot A names a model
  // Counts start at A 0, J 4, W 2. The first row gives 3, 3, 3; the second takes 5 and 9 away and
  // stops at 0 in both slots. "mw" sits in slot W here, so the third row finds no model and
  // changes nothing.
  for (const Mod& m : mods) {
    EXPECT_EQ(offer.modVorn(m.name, m.a, m.j, m.w), m.result) << m.name;
    EXPECT_EQ(model->variants[purSlotA]->available, m.expectA);
    EXPECT_EQ(model->variants[purSlotJ]->available, m.expectJ);
    EXPECT_EQ(model->variants[purSlotW]->available, m.expectW);
  }

  // A variant the offer names no file for is not offered.
  ASSERT_EQ(offer.addVorn("mw", 1, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(offer.head->variants[purSlotJ], nullptr);
  EXPECT_EQ(offer.head->selectedSlot, purSlotA);
  PurVorn* second = nullptr;
  // The earlier model has moved from position 0 to 1, and position 2 is past the end.
  ASSERT_EQ(offer.getVornInfo(1, &second), 0);
  EXPECT_EQ(second, model); // new models go in front
  EXPECT_EQ(offer.getVornInfo(2, &second), -1);
}

// The damaged profile stands between two good ones, so one bad variant has to refuse the whole
// model, even after the first variant could be read.
TEST_F(PurchaseOfferTest, WalkingMachineDamageRefusesTheModel) {
  writeProfile("mw", vornProfile(55.0f));
  struct Case {
    const char* block;
    const char* key;
  } const cases[] = {{"Header", "FileType"},
                     {"General", ""},
                     {"General", "NameIndex"},
                     {"General", "VornType"},
                     {"Engine", "MaxRunSpeed"},
                     {"Armor", ""},
                     {"MaxArmorPoints", "RearRightTorso"},
                     {"CurArmorPoints", ""},
                     {"InventoryInfo", ""},
                     {"Item:2", ""},
                     {"Head", "Component:5"},
                     {"RightLeg", "CurInternalStructure"},
                     {"LeftArm", ""}};
  for (const Case& c : cases) {
    // Three items are needed for Item:2 to exist. Several cases strike the last entry of a group,
    // such as Component:5 of the head's six slots, so a reader that stops early would be noticed.
    writeProfile("bad", OvtText(vornProfile(50.0f, -1, 3)).without(c.block, c.key));
    EXPECT_EQ(log.vornOffer->addVorn("mw", 1, "bad", 1, "mw", 1), logisticsBadFile)
        << c.block << "/" << c.key;
  }
  writeProfile("bad", OvtText(vornProfile(50.0f)).set("General", "NameIndex", "l NameIndex=18"));
  EXPECT_EQ(log.vornOffer->addVorn("bad", 1, nullptr, 0, nullptr, 0), logisticsBadFile);
  // An item whose master id names no component, and more items than stat ids.
  writeProfile("bad",
               OvtText(vornProfile(50.0f, -1, 1)).set("Item:0", "MasterID", "uc MasterID=9"));
  // The fixture's component table ends at id 4, so 9 has no entry.
  EXPECT_EQ(log.vornOffer->addVorn("bad", 1, nullptr, 0, nullptr, 0), logisticsBadFile);
  // Each count is below 256; it is their sum, 300, that goes too far.
  writeProfile("bad", OvtText(vornProfile(50.0f))
                          .set("InventoryInfo", "NumAmmo", "uc NumAmmo=200")
                          .set("InventoryInfo", "NumOther", "uc NumOther=100"));
  EXPECT_EQ(log.vornOffer->addVorn("bad", 1, nullptr, 0, nullptr, 0), logisticsBadFile);
  EXPECT_EQ(log.vornOffer->addVorn("absent", 1, nullptr, 0, nullptr, 0), logisticsNoFile);
  // Holds for the mixed models too: the good variants beside a bad one leave nothing in the list,
  // and the heap check in TearDown covers the memory they took.
  EXPECT_EQ(log.vornOffer->count, 0);
}

} // namespace
