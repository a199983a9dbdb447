/*
 * Loads small component tables from CSV text and checks what ends up in the global component list.
 * The fixture writes the shared header plus a test's rows to a temporary file, runs the loader on
 * it and frees the list afterwards; the tests then look components up by id. They cover the
 * columns each form reads, faction bits, empty columns, line ends, refused rows, and files that
 * are short or absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/FailureCapture.h"
#include "support/TestFiles.h"
#include "world/MasterComponent.h"

namespace {

// The loader takes the master ids from these lines before it reaches the rows; a file that stops
// after the first id raises a failure, as the last test shows.
const char* const header = "Component list\r\n"
                           "MasterArmActuatorID = 3\r\n"
                           "MasterLegActuatorID = 4\r\n"
                           "MasterKeshAntiMissileSystemID = 5\r\n"
                           "MasterAurelPactAntiMissileSystemID = 6\r\n"
                           "\r\n"
                           "ID,Name,...\r\n";

// Common columns 2-23 of a row after its id and name.
std::string row(int32_t id, const std::string& form, const std::string& mounting,
                const std::string& faction, const std::string& both, const std::string& rest) {
  // Columns 21 and 22 hold their own numbers, so a parser that slips by one column is noticed. The
  // form's own fields in rest start at column 24.
  return std::to_string(id) + ",Part" + std::to_string(id) + ",P" + std::to_string(id) + "," +
         form + ",2,7,1.5,3000," + mounting + ",Yes,No," + faction + "," + both + ",21,22,4.5" +
         (rest.empty() ? "" : "," + rest);
}

class MasterComponentTest : public ::testing::Test {
protected:
  // Runs after a failed assertion or a failed load too, so no list leaks into the next test.
  void TearDown() override { freeMasterComponentList(); }
  // Returns the loader's result: 0 on success, -1 when the file has fewer rows than asked for. The
  // default of 8 rows matches ids 0 to 7.
  int32_t load(const std::string& body, int32_t rows = 8, float multiplier = 1.5f) {
    const auto path = folder.writeText("compbas.csv", std::string(header) + body);
    return initMasterComponentListEXCEL(path.c_str(), rows, multiplier, 400.0f);
  }
  testsupport::TempFolder folder{"ironvale-components-"};
};

TEST_F(MasterComponentTest, RowsReadTheirColumnsByForm) {
  const std::string body =
      "0,undefined\r\n" +
      row(1, "EnergyWeapon", "No,Yes,2,0,Yes,Yes,No,No", "Kesh", "No",
          "7,2.5,3.7,0,None,10,100,150,200,9,1,2,1") +
      "\r\n" + row(2, "Sensors", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Qy", "No", "1.5") + "\r\n" +
      row(3, "BallisticWeapon", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Both", "No",
          "4,1,0,30,1,0,60,120,180,3,0,0,0") +
      "\r\n" + row(4, "Ammo", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Both", "Yes", "200,1.5") +
      "\r\n" + row(5, "ECM", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Kesh", "No", "3,180") + "\r\n" +
      row(6, "Weapon", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Kesh", "No", "1,2,3") + "\r\n" +
      row(7, "Laser", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Kesh", "No", "") + "\r\n";
  ASSERT_EQ(load(body), 0);
  EXPECT_EQ(MasterArmActuatorID, 3);
  EXPECT_EQ(MasterAurelPactAntiMissileSystemID, 6);
  // The row named "undefined" leaves its slot empty. Id 0 itself is not reserved: other tests load
  // a real component there.
  EXPECT_EQ(masterComponent(0), nullptr);
  const MasterComponent* beam = masterComponent(1);
  ASSERT_NE(beam, nullptr);
  EXPECT_STREQ(beam->name, "Part1");
  EXPECT_EQ(beam->form, EnergyWeaponForm);
  // "Yes" is stored as 0, "No" as 255, and a number as itself, so "No,Yes,2,0" becomes 255, 0, 2,
  // 0.
  const uint8_t mounting[8] = {255, 0, 2, 0, 0, 0, 255, 255};
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_EQ(beam->mounting[i], mounting[i]) << i;
  EXPECT_FLOAT_EQ(beam->special2, 7.0f);
  EXPECT_FLOAT_EQ(beam->special1, 3.0f) << "heat is truncated";
  // The last of the four range columns is 200, and 200 * 1.5 = 300.
  EXPECT_FLOAT_EQ(beam->range[3], 300.0f) << "ranges take the multiplier";
  EXPECT_EQ(beam->streak, 1);
  EXPECT_EQ(beam->value21, 21);
  EXPECT_FLOAT_EQ(beam->combatValue, 4.5f);
  // 600 is 1.5 * 400, the 400 being the last argument that load passes.
  EXPECT_FLOAT_EQ(masterComponent(2)->special1, 600.0f) << "a sensor's range";
  EXPECT_EQ(masterComponent(3)->ammoType, 4);
  EXPECT_EQ(masterComponent(4)->specialWhole, 200);
  // ECM fields land in reverse order: the first, 3, goes to special2 and the second, 180, to
  // special1.
  EXPECT_FLOAT_EQ(masterComponent(5)->special1, 180.0f);
  EXPECT_FLOAT_EQ(masterComponent(5)->special2, 3.0f);
  // The plain "Weapon" form keeps columns 1-23; an unknown form only the id and texts.
  EXPECT_FLOAT_EQ(masterComponent(6)->combatValue, 4.5f);
  EXPECT_FLOAT_EQ(masterComponent(6)->range[3], 0.0f);
  EXPECT_STREQ(masterComponent(7)->abbreviation, "P7");
  // The row does give a cost of 3000, but with an unknown form it is not taken over.
  EXPECT_EQ(masterComponent(7)->cost, 0);
  EXPECT_EQ(masterComponent(5)->isOffensiveWeapon(), 0);
  EXPECT_EQ(masterComponent(1)->isOffensiveWeapon(), 1);
}

TEST_F(MasterComponentTest, FactionFlags) {
  const struct {
    const char* faction;
    const char* both;
    uint8_t bits;
  } cases[] = {{"Kesh", "No", componentFactionKesh},
               {"Qy", "No", componentFactionQy},
               {"Both", "No", componentFactionKesh},
               {"Qy", "Yes", componentFactionKesh | componentFactionQy}};
  for (const auto& c : cases) {
    ASSERT_EQ(
        load(row(0, "Simple", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", c.faction, c.both, "") + "\r\n",
             1),
        0);
    // The mask 0x30 isolates the two faction bits, and 0x03 below isolates the flags from columns
    // 17 and 18.
    EXPECT_EQ(masterComponent(0)->flags & 0x30, c.bits) << c.faction << " " << c.both;
    EXPECT_EQ(masterComponent(0)->flags & 0x03, componentFlag1) << "column 17 Yes, 18 No";
  }
}

TEST_F(MasterComponentTest, AnEmptyColumnReadsZeroWithoutShiftingTheOthers) {
  // Columns 5 and 21 are empty. A split that merged neighbouring commas would put 7 into
  // criticalSpaces and 22 into value21.
  ASSERT_EQ(load("0,Gap,G,Simple,,7,1.5,3000,Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes,No,Kesh,No,,22,"
                 "4.5\r\n",
                 1),
            0);
  const MasterComponent* gap = masterComponent(0);
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->criticalSpaces, 0);
  EXPECT_EQ(gap->hitPoints, 7);
  EXPECT_EQ(gap->value21, 0);
  EXPECT_EQ(gap->value22, 22);
  EXPECT_FLOAT_EQ(gap->combatValue, 4.5f);
}

TEST_F(MasterComponentTest, LineEndsAndBadRows) {
  const std::string simple =
      ",Simple,2,7,1.5,3000,Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes,No,Kesh,No,0,0,1";
  const std::string longName(600, 'x');
  // Rows 0 to 2 end in a lone CR, a lone LF and a CR LF pair, and each must count as exactly one
  // line end, or the later ids would no longer match their rows.
  const std::string body = "0,A,A" + simple + "\r" + "1,B,B" + simple + "\n" + "2,C,C" + simple +
                           "\r\n" + "3,D," + longName + simple + "\r\n" + "9,E,E" + simple +
                           "\r\n" + "5,F,F,Ballistic" + "\r\n" + "6,G,G" + simple + "\r\n";
  // Bad rows do not fail the load: it still returns 0 and only their slots stay empty.
  ASSERT_EQ(load(body, 7), 0);
  const struct {
    int32_t id;
    bool defined;
  } cases[] = {{0, true},  {1, true},   {2, true},  {3, false}, // a line too long is one bad row
               {4, false},                                      // id 9 in row 4
               {5, true},                                       // an unknown form keeps the id
               {6, true},  {-1, false}, {7, false}, {255, false}, {1000, false}};
  for (const auto& c : cases)
    EXPECT_EQ(masterComponent(c.id) != nullptr, c.defined) << c.id;
}

// Damage of 300 empties that row's slot, while 255, the largest value a byte holds, is accepted.
// The row after the refused one still loads.
TEST_F(MasterComponentTest, WeaponDamageOutsideAByteIsRefused) {
  const std::string body = row(0, "MissileWeapon", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Kesh", "No",
                               "300,2,1,0,SRM,0,10,20,30,0,0,0,0") +
                           "\r\n" +
                           row(1, "MissileWeapon", "Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes", "Kesh", "No",
                               "255,2,1,0,LRM,0,10,20,30,0,0,0,0") +
                           "\r\n";
  ASSERT_EQ(load(body, 2), 0);
  EXPECT_EQ(masterComponent(0), nullptr);
  ASSERT_NE(masterComponent(1), nullptr);
  // The ammo name "LRM" is stored as type 2.
  EXPECT_EQ(masterComponent(1)->ammoType, 2);
}

TEST_F(MasterComponentTest, ShortFilesMissingHeadersAndReloads) {
  EXPECT_EQ(load("0,undefined\r\n", 5), -1) << "the file ended before five rows";
  // The count stays at the five rows asked for, although only one was in the file.
  EXPECT_EQ(NumMasterComponents, 5);
  const auto path = folder.writeText("short.csv", "title\r\nMasterArmActuatorID = 3\r\n");
  EXPECT_THROW(initMasterComponentListEXCEL(path.c_str(), 255, 1.0f, 1.0f), FailureRaised);
  // A file that cannot be found is reported through the return value, whereas the missing header
  // lines above raise a failure.
  EXPECT_NE(initMasterComponentListEXCEL((folder.path / "none.csv").c_str(), 255, 1, 1), 0);
  // Row counts beyond the byte ids are cut to the table's 255 rows.
  EXPECT_EQ(load("", 4000), -1);
  EXPECT_EQ(NumMasterComponents, 255);
}

} // namespace
