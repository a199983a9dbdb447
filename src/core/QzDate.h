#pragma once
// A calendar date and time of day in the game's calendar, which starts at the year 3000.
// Month lengths are the usual ones; a year is a leap year when it is divisible by 4 and
// either not by 100 or by 1,000. A date converts to and from the count of minutes since
// 00:00 on 1 January 3000.

#include <cstdint>
#include <string_view>

struct QzDate {
  static constexpr uint32_t firstYear = 3000;
  static constexpr int64_t invalidMinutes = -1;

  uint8_t minute = 0; // 0 .. 59
  uint8_t hour = 0;   // 0 .. 23
  uint8_t day = 1;    // 1 .. length of the month
  uint8_t month = 1;  // 1 .. 12
  uint16_t year = 0;  // years since 3000

  // fullYear is the calendar year (3000 and up), not the stored offset.
  static bool isLeapYear(uint32_t fullYear);
  // 0 for a month outside 1 .. 12.
  static int32_t daysInMonth(int32_t month, uint32_t fullYear);

  uint32_t fullYear() const { return firstYear + year; }
  bool isValid() const;

  // Minutes since the start of 3000; invalidMinutes when a field is out of range.
  int64_t toMinutes() const;
  // False (the date unchanged) for a negative count or one past the last storable year.
  bool fromMinutes(int64_t minutes);

  // "Jan" .. "Dec" and "January" .. "December" (without the lists' padding blanks); empty for
  // a month outside 1 .. 12.
  static std::string_view monthAbbreviation(int32_t month);
  static std::string_view monthName(int32_t month);
};
