// The logistics phase's pilots and purchase files: twelve hireable pilots "lp01".."lp12" in
// the pilot folder (three of each rank, one dead, one wounded) with their descriptions; the
// costs file "purchase" and one change file per mission in the missions folder; the two
// multiplayer sides' offers "qypur" and "keshpur"; and fuzz seeds for their readers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "LogisticsData.h"
#include "OvtText.h"

namespace {

// Small constant tables of pilots and offers are turned into OvtText texts by pilotText, costsText
// and offerText, and the two write functions save the finished bytes. Each text builder also takes
// the name of one key or block to leave out, so the good files and the damaged fuzz seeds come
// from the same code. The texts refer to each other by name and index: offers name pilots through
// pilotName, the costs text names the change files, and a profile's DescIndex must match the entry
// pilotDescriptions makes for the same table position. Table order therefore matters, as a pilot's
// position decides its file name, description index and derived values.
struct LogPilot {
  const char* name;
  const char* callsign;
  int32_t skill; // all four skills around it
  // The table uses 0, 3 and 6; pilotDescriptions words 6 or more as dead and anything else above 0
  // as healing.
  int32_t wounds;
  const char* brain;
};

// Three of each rank against the usual thresholds 60, 75, 85: Green, Regular, Veteran, Elite.
const LogPilot pilots[12] = {
    {"Ivo Parr", "Sprat", 48, 0, "wingman"},        {"Jun Tallis", "Pebble", 52, 0, "wingman"},
    {"Kai Morrow", "Gnat", 56, 0, "standby"},       {"Lena Voss", "Harrier", 64, 0, "wingman"},
    {"Milo Dray", "Bastion", 68, 3, "wingman"},     {"Nia Corwen", "Quarry", 72, 0, "lanceleader"},
    {"Oren Blake", "Sable", 77, 0, "lanceleader"},  {"Pia Lund", "Ember", 80, 0, "wingman"},
    {"Quin Harrow", "Talon", 83, 6, "wingman"},     {"Rhea Stone", "Vesper", 87, 0, "lanceleader"},
    {"Saul Ambry", "Warden", 91, 0, "lanceleader"}, {"Tove Ruskin", "Zenith", 95, 0, "wingman"},
};

// Also the order of the spread values in pilotText, so the two arrays must be changed together.
const char* const skillNames[4] = {"Piloting", "Jumping", "Sensors", "Gunnery"};

// Takes the zero-based table position but counts files from one: 8 gives "lp09" and 9 gives
// "lp10". Both the profile files and the offers' "Profile" keys use it, which keeps them in step.
std::string pilotName(int32_t i) {
  return std::string(i < 9 ? "lp0" : "lp") + std::to_string(i + 1);
}

// The whole profile; `skip` leaves one block or key out (the fuzz seeds).
std::vector<uint8_t> pilotText(int32_t i, const std::string& skip = "") {
  const LogPilot& p = pilots[i];
  // Leaving out a block name drops only its heading; the keys below it are still written and so
  // follow straight on from the block before.
  auto keep = [&](const char* key) { return skip != key; };
  OvtText ovt;
  if (keep("General"))
    ovt.block("General");
  ovt.string("Name", p.name);
  ovt.whole("NameIndex", i);
  if (keep("Callsign"))
    ovt.string("Callsign", p.callsign);
  ovt.string("Picture", std::string("pilot_") + p.callsign + ".gif");
  // The sample's four voices and faces, in turn; base names, as the radio adds the rest.
  static const char* const speakers[4] = {"Kite", "Wisp", "Lark", "Flint"};
  ovt.string("pilotVideo", std::string("face_") + speakers[i % 4]);
  ovt.string("pilotAudio", std::string("voice_") + speakers[i % 4]);
  if (keep("Brain"))
    ovt.string("Brain", p.brain);
  // Positions 0-11 give 320-331, inside the range set aside for pilots; pilotDescriptions must use
  // the same sum.
  ovt.whole("DescIndex", firstPilotDescIndex + i);
  ovt.whole("paintScheme", i % 4);
  ovt.flag("Assigned", false);
  ovt.flag("NotMineYet", false);
  if (keep("PersonalityTraits"))
    ovt.block("PersonalityTraits");
  ovt.small("Professionalism", 40 + 4 * i);
  ovt.small("Decorum", 70 - 3 * i);
  ovt.small("Aggressiveness", 30 + 5 * i);
  if (keep("Courage"))
    ovt.small("Courage", 50 + 2 * i);
  if (keep("Skills"))
    ovt.block("Skills");
  // Spread around the pilot's level with the same average.
  const int32_t spread[4] = {2, -2, -3, 3};
  // The spread adds up to zero, so the average stays at the table's level: 48 becomes 50, 46, 45
  // and 51. Skipping a skill removes it here only; the three blocks below still carry it.
  for (int32_t s = 0; s < 4; ++s)
    if (keep(skillNames[s]))
      ovt.small(skillNames[s], p.skill + spread[s]);
  ovt.block("OriginalSkills");
  // Original and starting skills lie 4 and 6 below the current ones, so a pilot at 48 has a
  // current Piloting of 50, an original of 46 and a starting value of 44.
  for (int32_t s = 0; s < 4; ++s)
    ovt.small(skillNames[s], p.skill + spread[s] - 4);
  ovt.block("StartingSkills");
  for (int32_t s = 0; s < 4; ++s)
    ovt.small(skillNames[s], p.skill + spread[s] - 6);
  ovt.block("SkillPoints");
  for (int32_t s = 0; s < 4; ++s)
    ovt.real(skillNames[s], 0.5 * s);
  ovt.block("Affinities");
  ovt.small("VornClass", i % 3);
  ovt.small("VornType", i % 6);
  ovt.small("WeaponClass", i % 4);
  // The offset of 2 modulo 5 keeps the two types different: position 4 gives 4 and 1.
  ovt.bytes("WeaponTypes", {i % 5, (i + 2) % 5});
  if (keep("Status"))
    ovt.block("Status");
  if (keep("Wounds"))
    ovt.small("Wounds", p.wounds);
  return ovt.finish();
}

// Skipping a mission's name drops its whole block, while skipping "PurchaseCosts" or "PilotCosts"
// drops just the heading. "PurchaseFile" is left out of all three missions at once.
std::vector<uint8_t> costsText(const std::string& skip = "") {
  auto keep = [&](const char* key) { return skip != key; };
  OvtText ovt;
  if (keep("PurchaseCosts"))
    ovt.block("PurchaseCosts");
  ovt.whole("Armor", 50);
  ovt.whole("Internal", 75);
  if (keep("Engine"))
    ovt.whole("Engine", 5000);
  ovt.real("kesh", 1.0);
  if (keep("PilotCosts"))
    ovt.block("PilotCosts");
  ovt.whole("Green", 10000);
  ovt.whole("Regular", 25000);
  ovt.whole("Veteran", 50000);
  if (keep("Elite"))
    ovt.whole("Elite", 100000);
  ovt.block("CampaignBriefing");
  ovt.string("Filename", "sample.avi");
  const char* const cinemas[3] = {"sample.smk", "", "sample.avi"};
  for (int32_t m = 0; m < 3; ++m) {
    const std::string block = "Mission" + std::to_string(m);
    if (!keep(block.c_str()))
      continue;
    ovt.block(block);
    // The base name of the change file that writeLogisticsOffers saves for the same number,
    // without the ".ovt".
    if (keep("PurchaseFile"))
      ovt.string("PurchaseFile", "chg" + std::to_string(m));
    // AutoPlay is written only beside a cinema, so a mission with an empty name has neither key.
    if (cinemas[m][0] != '\0') {
      ovt.string("OperationCinema", cinemas[m]);
      ovt.whole("AutoPlay", m == 0 ? 1 : 0);
    }
    ovt.whole("Operation", m < 2 ? 1 : 2);
  }
  return ovt.finish();
}

struct VornOfferSample {
  int32_t model; // "lv<model><a|w|j>"
  // The order is a, j, w, which the brace lists below depend on: {1, 1, 1, 0} is model 1 with one
  // A, one J and no W.
  int32_t a, j, w;
};
struct CountSample {
  int32_t id;
  int32_t count;
};

// An offer text: multiplayer offers name vehicles without "pv" (the reader adds it) and their
// pilots have no status; a change file's counts are deltas.
struct OfferSample {
  std::vector<VornOfferSample> vorns;
  std::vector<CountSample> vehicles; // "lh<id>"
  std::vector<CountSample> components;
  std::vector<std::pair<int32_t, int32_t>> pilots; // pilot index, status (-1 none)
  bool gifts = false;
};

std::vector<uint8_t> offerText(const OfferSample& offer, const std::string& skip = "") {
  auto keep = [&](const std::string& key) { return skip != key; };
  OvtText ovt;
  if (keep("Header"))
    ovt.block("Header");
  // The header counts entries, not units: qyOffer has two vehicle entries that together offer
  // three vehicles. It also ignores `skip`, so a text lacking one Vorn or Componant block still
  // announces the full number.
  ovt.whole("NumVorns", static_cast<int32_t>(offer.vorns.size()));
  ovt.whole("NumVehicles", static_cast<int32_t>(offer.vehicles.size()));
  if (keep("NumComponants"))
    ovt.whole("NumComponants", static_cast<int32_t>(offer.components.size()));
  ovt.whole("NumWarriors", static_cast<int32_t>(offer.pilots.size()));
  if (offer.gifts) {
    // Must equal the number of Gift blocks written below, as it is not derived from a list.
    ovt.whole("NumGifts", 2);
    ovt.block("Gift0");
    ovt.string("GiftType", "V");
    ovt.whole("NumAvailable", 1);
    ovt.string("Filename", "lh0");
    ovt.block("Gift1");
    ovt.string("GiftType", "M");
    ovt.whole("NumAvailable", 1);
    ovt.string("Filename", "lv0a");
    ovt.flag("Required", true);
  }
  for (size_t i = 0; i < offer.vorns.size(); ++i) {
    const VornOfferSample& v = offer.vorns[i];
    // Later blocks keep their numbers, so leaving out "Vorn1" leaves a gap between Vorn0 and
    // Vorn2.
    if (!keep("Vorn" + std::to_string(i)))
      continue;
    ovt.block("Vorn" + std::to_string(i));
    const std::string stem = "lv" + std::to_string(v.model);
    ovt.whole("TypeAAvailable", v.a);
    ovt.string("TypeAFile", stem + "a");
    ovt.whole("TypeJAvailable", v.j);
    ovt.string("TypeJFile", stem + "j");
    ovt.whole("TypeWAvailable", v.w);
    ovt.string("TypeWFile", stem + "w");
  }
  for (size_t i = 0; i < offer.vehicles.size(); ++i) {
    ovt.block("Vehicle" + std::to_string(i));
    ovt.whole("NumAvailable", offer.vehicles[i].count);
    ovt.string("Filename", "lh" + std::to_string(offer.vehicles[i].id));
  }
  for (size_t i = 0; i < offer.components.size(); ++i) {
    if (!keep("Componant" + std::to_string(i)))
      continue;
    ovt.block("Componant" + std::to_string(i));
    ovt.byte("ComponantID", offer.components[i].id);
    ovt.whole("NumAvailable", offer.components[i].count);
  }
  for (size_t i = 0; i < offer.pilots.size(); ++i) {
    ovt.block("Warrior" + std::to_string(i));
    if (keep("Profile"))
      ovt.string("Profile", pilotName(offer.pilots[i].first));
    // Zero is a real status and is written; only a negative one omits the key.
    if (offer.pilots[i].second >= 0)
      ovt.whole("Status", offer.pilots[i].second);
  }
  return ovt.finish();
}

// Master ids of the sample component list: sensor mast, cooling fin, lift thruster, beams,
// slug thrower, rocket racks and their ammunition.
const OfferSample qyOffer = {{{0, 2, 1, 1}, {1, 1, 1, 0}, {2, 1, 0, 1}},
                             {{0, 2}, {1, 1}},
                             {{2, 4}, {6, 10}, {16, 3}, {20, 5}, {30, 8}, {32, 6}},
                             {{0, -1}, {3, -1}, {6, -1}, {9, -1}, {10, -1}},
                             true};
const OfferSample keshOffer = {{{3, 1, 1, 1}, {4, 2, 0, 1}, {5, 1, 1, 0}},
                               {{1, 1}, {2, 2}},
                               {{2, 2}, {13, 4}, {22, 5}, {24, 3}, {25, 2}, {33, 6}},
                               {{1, -1}, {4, -1}, {7, -1}, {11, -1}},
                               false};

// Mixes gains and losses for missions 0-2. Mission 0 takes 9 of component 20, more than the 5 in
// qyOffer; mission 1 takes one J variant of model 1, exactly what qyOffer has; mission 2 takes 3
// of vehicle 2, which keshOffer holds 2 of and qyOffer does not list.
OfferSample changeOffer(int32_t mission) {
  OfferSample change;
  change.vorns = {{mission, 1, mission == 1 ? -1 : 0, 1}};
  change.vehicles = {{mission % 3, mission == 2 ? -3 : 1}};
  change.components = {{20, mission == 0 ? -9 : 2}, {30, 4}};
  // Mission 2 names pilots 6 and 7; the multiplier 3 keeps the missions' pairs apart and inside
  // the twelve-entry table.
  change.pilots = {{mission * 3, 4}, {mission * 3 + 1, 0}};
  return change;
}

} // namespace

std::vector<DescriptionEntry> pilotDescriptions() {
  std::vector<DescriptionEntry> entries;
  for (int32_t i = 0; i < 12; ++i) {
    const LogPilot& p = pilots[i];
    // The wounds are tested from the highest down, since 6 would also pass the test for healing:
    // position 4 with 3 wounds is healing, position 8 with 6 has fallen.
    entries.push_back({firstPilotDescIndex + i,
                       std::string(p.name) + ", called " + p.callsign +
                           (p.wounds >= 6  ? ", fell in the last campaign."
                            : p.wounds > 0 ? ", is still healing."
                                           : ", is ready for hire."),
                       p.name});
  }
  return entries;
}

void writeLogisticsOffers(const std::string& folder) {
  const std::string warriors = folder + "/data/missions/warriors/";
  const std::string missions = folder + "/data/missions/";
  makeFolder(warriors);
  for (int32_t i = 0; i < 12; ++i)
    writeWholeFile(warriors + pilotName(i) + ".ovt", pilotText(i));
  // The missions folder is the parent of the pilot folder, so it already exists once the profiles
  // are written.
  writeWholeFile(missions + "purchase.ovt", costsText());
  for (int32_t m = 0; m < 3; ++m)
    writeWholeFile(missions + "chg" + std::to_string(m) + ".ovt", offerText(changeOffer(m)));
  writeWholeFile(missions + "qypur.ovt", offerText(qyOffer));
  writeWholeFile(missions + "keshpur.ovt", offerText(keshOffer));
}

// For each reader, writes complete texts first and then copies that lack one named part. The key
// strings must match those the builders test, or a "no-" file would come out complete.
void writeLogisticsOfferFuzzSeeds(const std::string& seeds) {
  const std::string pilotsFolder = seeds + "/LogWarriorProfile/";
  makeFolder(pilotsFolder);
  writeWholeFile(pilotsFolder + "green.ovt", pilotText(0));
  // Position 8 is the table's one pilot with 6 wounds.
  writeWholeFile(pilotsFolder + "dead.ovt", pilotText(8));
  for (const char* key : {"General", "Callsign", "Brain", "PersonalityTraits", "Courage", "Skills",
                          "Gunnery", "Status", "Wounds"})
    writeWholeFile(pilotsFolder + "no-" + std::string(key) + ".ovt", pilotText(3, key));

  const std::string costs = seeds + "/CostsFile/";
  makeFolder(costs);
  writeWholeFile(costs + "purchase.ovt", costsText());
  for (const char* key :
       {"PurchaseCosts", "Engine", "PilotCosts", "Elite", "Mission0", "PurchaseFile"})
    writeWholeFile(costs + "no-" + std::string(key) + ".ovt", costsText(key));

  const std::string offers = seeds + "/OfferFile/";
  makeFolder(offers);
  writeWholeFile(offers + "qypur.ovt", offerText(qyOffer));
  writeWholeFile(offers + "keshpur.ovt", offerText(keshOffer));
  for (const char* key : {"Header", "NumComponants", "Vorn1", "Componant2", "Profile"})
    writeWholeFile(offers + "no-" + std::string(key) + ".ovt", offerText(qyOffer, key));

  const std::string changes = seeds + "/ChangeFile/";
  makeFolder(changes);
  for (int32_t m = 0; m < 3; ++m)
    writeWholeFile(changes + "chg" + std::to_string(m) + ".ovt", offerText(changeOffer(m)));
  // A change has a single Vorn entry, so this text announces one and contains none.
  writeWholeFile(changes + "no-Vorn0.ovt", offerText(changeOffer(0), "Vorn0"));
}
