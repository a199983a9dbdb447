// The message table "radio.csv": its line ends, fields, defaults and the fatal short table.

#include <gtest/gtest.h>

#include <string>

#include "RadioFixture.h"
#include "sound/RadioTable.h"
#include "support/FailureCapture.h"

using namespace radiotest;

namespace {

int32_t readText(const std::string& text, RadioMessageInfo (&rows)[numRadioMessages]) {
  return readRadioTable(reinterpret_cast<const uint8_t*>(text.data()), text.size(), rows);
}

TEST(RadioTableTest, EveryLineEndReadsTheSameTable) {
  for (const char* end : {"\r", "\r\n", "\n"}) {
    RadioMessageInfo rows[numRadioMessages];
    ASSERT_EQ(readText(radioTable({{7, "Seven,2,3,b,3,50,30,20,y,31,0,x"}}, end), rows),
              numRadioMessages)
        << "line end " << int(end[0]) << " " << int(end[1]);
    EXPECT_EQ(rows[7].priority, 2);
    EXPECT_EQ(rows[7].movieLetter, 'b');
    EXPECT_EQ(rows[7].variants, 3);
    EXPECT_EQ(rows[7].chance[0], 50);
    EXPECT_EQ(rows[7].chance[1], 30);
    EXPECT_EQ(rows[7].chance[2], 20);
    EXPECT_EQ(rows[7].noise, 1);
    EXPECT_EQ(rows[7].basePacket, 31);
    EXPECT_EQ(rows[39].basePacket, basePacketOf(39));
  }
}

TEST(RadioTableTest, RowsReadFieldsInOrderWithEmptyOnesSkipped) {
  struct Case {
    const char* line;
    int32_t priority;
    char letter;
    int32_t variants, chance0, chance2, noise, basePacket;
  } cases[] = {
      // Two commas count as one: every later column moves up a place.
      {"Gap,,1,,3,a,,2,60,,40,0,y,12", 1, 'a', 2, 60, 0, 1, 12},
      // Lines that end early keep the defaults of the columns they lack.
      {"Short,2", 2, 0, 1, 0, 0, 0, 0},
      {"NameOnly", 4, 0, 1, 0, 0, 0, 0},
      {"", 4, 0, 1, 0, 0, 0, 0},
      {"Letter,3,1,c", 3, 'c', 1, 0, 0, 0, 0},
      // Only "y" means a burst; bytes keep their low eight bits.
      {"NoiseWord,258,0,x,1,100,0,0,yes,5", 2, 'x', 1, 100, 0, 1, 5},
      {"NotNoise,1,0,x,1,100,0,0,Y,5", 1, 'x', 1, 100, 0, 0, 5},
      // More variants than chances are clamped to three, fewer than one to one.
      {"Five,4,0,x,5,20,20,20,n,40", 4, 'x', 3, 20, 20, 0, 40},
      {"Zero,4,0,x,0,20,20,20,n,40", 4, 'x', 1, 20, 20, 0, 40},
      {"Negative,4,0,x,-2,20,20,20,n,40", 4, 'x', 1, 20, 20, 0, 40},
  };
  for (const Case& c : cases) {
    RadioMessageInfo rows[numRadioMessages];
    ASSERT_EQ(readText(radioTable({{0, c.line}}), rows), numRadioMessages) << c.line;
    const RadioMessageInfo& row = rows[0];
    EXPECT_EQ(row.priority, c.priority) << c.line;
    EXPECT_EQ(row.movieLetter, c.letter) << c.line;
    EXPECT_EQ(row.variants, c.variants) << c.line;
    EXPECT_EQ(row.chance[0], c.chance0) << c.line;
    EXPECT_EQ(row.chance[2], c.chance2) << c.line;
    EXPECT_EQ(row.noise, c.noise) << c.line;
    EXPECT_EQ(row.basePacket, c.basePacket) << c.line;
  }
}

TEST(RadioTableTest, ALineIsReadUpTo511Characters) {
  // The packet column falls past the 511th character and is lost; the next line still reads.
  const std::string name(500, 'n');
  RadioMessageInfo rows[numRadioMessages];
  ASSERT_EQ(readText(radioTable({{0, name + ",2,0,x,1,100,0,0,n,77"}}), rows), numRadioMessages);
  EXPECT_EQ(rows[0].priority, 2);
  EXPECT_EQ(rows[0].basePacket, 0);
  EXPECT_EQ(rows[1].basePacket, basePacketOf(1));
}

TEST(RadioTableTest, ShortTablesReadWhatTheyHave) {
  RadioMessageInfo rows[numRadioMessages];
  EXPECT_EQ(readText("", rows), 0);
  EXPECT_EQ(readText("Header only", rows), 0);
  EXPECT_EQ(readText(radioTable({}, "\r\n", 39), rows), 39);
  // A last line without its end still counts.
  std::string text = radioTable();
  text.resize(text.size() - 2);
  EXPECT_EQ(readText(text, rows), numRadioMessages);
}

class RadioTableFileTest : public RadioTest {};

TEST_F(RadioTableFileTest, AShortOrMissingTableIsFatal) {
  writeTable(radioTable({}, "\r", 39));
  try {
    PilotRadio::loadMessageInfo();
    FAIL() << "a table of 39 rows was accepted";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find("Bad Message Info File"), std::string::npos);
  }
  EXPECT_FALSE(PilotRadio::messageInfoLoaded);

  std::filesystem::remove(folder.path / "radio.csv");
  EXPECT_NE(PilotRadio::loadMessageInfo(), 0);
  // The first radio needs the table.
  try {
    RadioPilot kite;
    FAIL() << "a radio opened without its table";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find("Unable to load message info."), std::string::npos);
  }
}

TEST_F(RadioTableFileTest, TheFirstRadioReadsTheTableAndThePurgeForgetsIt) {
  writeTable(radioTable({{3, "Three,1,0,q,2,40,40,0,y,90"}}, "\r"));
  RadioPilot kite;
  ASSERT_EQ(kite.opened, 0);
  EXPECT_TRUE(PilotRadio::messageInfoLoaded);
  EXPECT_EQ(PilotRadio::messageInfo[3].movieLetter, 'q');
  EXPECT_EQ(PilotRadio::messageInfo[3].basePacket, 90);
  sound.purgeRadio();
  EXPECT_FALSE(PilotRadio::messageInfoLoaded);
  // The next scenario reads the table again.
  writeTable(radioTable({{3, "Three,1,0,r,2,40,40,0,y,91"}}, "\n"));
  RadioPilot again;
  ASSERT_EQ(again.opened, 0);
  EXPECT_EQ(PilotRadio::messageInfo[3].movieLetter, 'r');
}

} // namespace
