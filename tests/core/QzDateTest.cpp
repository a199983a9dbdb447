/*
 * Checks QzDate against fixed figures and against itself. A date is built field by field, turned
 * into a count of minutes since the start of the year 3000, and read back from that count, so the
 * two conversions must be exact inverses. The leap rule and the month lengths are tested on their
 * own first, because the day-by-day test takes its loop bounds from them. Refused input must leave
 * a date as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/QzDate.h"

namespace {

// The year is stored as a 16-bit offset from firstYear, so 68535 becomes 65535, the largest that
// fits. Nothing is validated here, which lets the tests build dates such as month 13 or hour 24.
QzDate makeDate(uint32_t fullYear, int month, int day, int hour = 0, int minute = 0) {
  QzDate date;
  date.year = static_cast<uint16_t>(fullYear - QzDate::firstYear);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(day);
  date.hour = static_cast<uint8_t>(hour);
  date.minute = static_cast<uint8_t>(minute);
  return date;
}

// Numbers are not padded, so 3005-06-07 08:09 reads "3005-6-7 8:9". to_string also makes the
// byte-sized fields print as numbers, not as characters.
std::string text(const QzDate& d) {
  return std::to_string(d.fullYear()) + "-" + std::to_string(d.month) + "-" +
         std::to_string(d.day) + " " + std::to_string(d.hour) + ":" + std::to_string(d.minute);
}

TEST(QzDate, LeapRuleAndMonthLengths) {
  // Divisible by 4, and either not by 100 or by 1,000.
  const struct {
    uint32_t year;
    bool leap;
  } years[] = {{3000, true},  {3001, false}, {3004, true},  {3096, true},  {3100, false},
               {3200, false}, {3400, false}, {3500, false}, {4000, true},  {5000, true},
               {4100, false}, {4004, true},  {3002, false}, {68535, false}};
  // The rule differs from the Gregorian one: 3200 divides by 400 yet is a common year, and 5000 is
  // a leap year though it does not divide by 400.
  for (const auto& y : years) {
    EXPECT_EQ(QzDate::isLeapYear(y.year), y.leap) << y.year;
    EXPECT_EQ(QzDate::daysInMonth(2, y.year), y.leap ? 29 : 28) << y.year;
  }
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(QzDate::daysInMonth(month, 3001), lengths[month - 1]) << month;
  // A month outside 1 to 12 has length 0 and must not index past a table.
  EXPECT_EQ(QzDate::daysInMonth(0, 3001), 0);
  EXPECT_EQ(QzDate::daysInMonth(13, 3001), 0);
}

// A leap year has 366 * 1440 = 527040 minutes, a common one 525600. For 1 March 3100, 100 years
// hold 36500 + 25 leap days, plus 59 days of January and February: 36584 * 1440 = 52680960.
TEST(QzDate, KnownMinuteCounts) {
  const struct {
    QzDate date;
    int64_t minutes;
  } cases[] = {
      {makeDate(3000, 1, 1), 0},
      {makeDate(3000, 1, 1, 0, 59), 59},
      {makeDate(3000, 1, 1, 1, 0), 60},
      {makeDate(3000, 1, 1, 23, 59), 1439},
      {makeDate(3000, 1, 2), 1440},
      {makeDate(3000, 2, 29), 59 * 1440},
      {makeDate(3000, 12, 31, 23, 59), 527040 - 1},
      {makeDate(3001, 1, 1), 527040},
      {makeDate(3001, 3, 1), 527040 + 59 * 1440},
      {makeDate(3002, 1, 1), 527040 + 525600},
      {makeDate(3100, 3, 1), 52680960},
      {makeDate(4000, 1, 1), 525947040},
      {makeDate(4000, 2, 29, 12, 30), 525947040 + 59 * 1440 + 12 * 60 + 30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.toMinutes(), c.minutes) << text(c.date);
    QzDate back;
    ASSERT_TRUE(back.fromMinutes(c.minutes)) << c.minutes;
    EXPECT_EQ(text(back), text(c.date)) << c.minutes;
  }
}

// Each start covers six years: 3099 runs across the common year 3100, 3999 across the leap year
// 4000.
TEST(QzDate, EveryDayRoundTripsAcrossLeapBoundaries) {
  for (uint32_t start : {3000u, 3099u, 3999u}) {
    QzDate first = makeDate(start, 1, 1);
    int64_t expected = first.toMinutes();
    for (uint32_t year = start; year < start + 6; ++year) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= QzDate::daysInMonth(month, year); ++day) {
          // The last minute of the day is the one most likely to slip into the next day when the
          // division is off by one.
          const QzDate date = makeDate(year, month, day, 23, 59);
          EXPECT_EQ(date.toMinutes(), expected + 1439) << text(date);
          QzDate back;
          ASSERT_TRUE(back.fromMinutes(expected + 1439));
          ASSERT_EQ(text(back), text(date));
          expected += 1440;
        }
      }
    }
  }
}

TEST(QzDate, InvalidDatesAndCountsAreRefused) {
  const QzDate invalid[] = {
      makeDate(3001, 2, 29),       makeDate(3100, 2, 29),       makeDate(3000, 4, 31),
      makeDate(3000, 0, 1),        makeDate(3000, 13, 1),       makeDate(3000, 1, 0),
      makeDate(3000, 1, 1, 24, 0), makeDate(3000, 1, 1, 0, 60),
  };
  for (const QzDate& date : invalid) {
    EXPECT_FALSE(date.isValid()) << text(date);
    EXPECT_EQ(date.toMinutes(), QzDate::invalidMinutes) << text(date);
  }

  // The last storable minute is 31 December of year offset 65535, 23:59.
  const QzDate last = makeDate(3000 + 65535, 12, 31, 23, 59);
  // 65536 years hold 23920640 days plus 15794 leap days; times 1440 that is 34468464960 minutes,
  // and counting starts at 0.
  EXPECT_EQ(last.toMinutes(), 34468464960 - 1);
  QzDate date = makeDate(3005, 6, 7, 8, 9);
  ASSERT_TRUE(date.fromMinutes(34468464960 - 1));
  EXPECT_EQ(text(date), text(last));

  // The fields are set to distinct values so that a refused count which still changed one of them
  // would show up below.
  date = makeDate(3005, 6, 7, 8, 9);
  EXPECT_FALSE(date.fromMinutes(34468464960));
  EXPECT_FALSE(date.fromMinutes(-1));
  EXPECT_FALSE(date.fromMinutes(INT64_MAX));
  EXPECT_EQ(text(date), "3005-6-7 8:9");
}

TEST(QzDate, MonthNames) {
  const struct {
    int month;
    const char* shortName;
    const char* longName;
  } cases[] = {{1, "Jan", "January"},
               {2, "Feb", "February"},
               {5, "May", "May"},
               {9, "Sep", "September"},
               {12, "Dec", "December"},
               {0, "", ""},
               {13, "", ""},
               {-1, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(QzDate::monthAbbreviation(c.month), c.shortName) << c.month;
    EXPECT_EQ(QzDate::monthName(c.month), c.longName) << c.month;
  }
}

} // namespace
