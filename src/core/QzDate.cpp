/*
 * Converts dates by counting whole days from 1 January 3000, stepping one year and then one month
 * at a time, with the time of day on top. Both directions share daysInYear and daysInMonth, so
 * they stay inverse to each other for valid dates.
 */
#include "core/QzDate.h"

namespace {

constexpr int64_t minutesPerDay = 24 * 60;
constexpr int32_t monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::string_view shortNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view longNames = "January  February March    April    May      June     "
                                       "July     August   SeptemberOctober  November December ";

int64_t daysInYear(uint32_t fullYear) { return QzDate::isLeapYear(fullYear) ? 366 : 365; }

} // namespace

bool QzDate::isLeapYear(uint32_t fullYear) {
  return fullYear % 4 == 0 && (fullYear % 100 != 0 || fullYear % 1000 == 0);
}

int32_t QzDate::daysInMonth(int32_t month, uint32_t fullYear) {
  if (month < 1 || month > 12)
    return 0;
  if (month == 2 && isLeapYear(fullYear))
    return 29;
  return monthLengths[month - 1];
}

bool QzDate::isValid() const {
  // An impossible month needs no test of its own: daysInMonth gives 0 for it, and no day passes.
  return minute < 60 && hour < 24 && day >= 1 && day <= daysInMonth(month, fullYear());
}

int64_t QzDate::toMinutes() const {
  if (!isValid())
    return invalidMinutes;
  int64_t days = 0;
  for (uint32_t y = firstYear; y < fullYear(); ++y)
    days += daysInYear(y);
  for (int32_t m = 1; m < month; ++m)
    days += daysInMonth(m, fullYear());
  // 2 January 3000, 01:30 is one whole day, so the result is 1440 + 90 = 1530.
  days += day - 1;
  return days * minutesPerDay + hour * 60 + minute;
}

bool QzDate::fromMinutes(int64_t minutes) {
  if (minutes < 0)
    return false;
  int64_t days = minutes / minutesPerDay;
  const int64_t timeOfDay = minutes % minutesPerDay;
  uint32_t y = firstYear;
  // 366 days (527040 minutes) use up the leap year 3000 and leave 0 days, so the result is 1
  // January 3001.
  while (days >= daysInYear(y)) {
    days -= daysInYear(y);
    ++y;
    // The year offset must fit 16 bits; this also bounds the loop for huge counts.
    if (y - firstYear > UINT16_MAX)
      return false;
  }
  int32_t m = 1;
  while (days >= daysInMonth(m, y)) {
    days -= daysInMonth(m, y);
    ++m;
  }
  year = static_cast<uint16_t>(y - firstYear);
  month = static_cast<uint8_t>(m);
  day = static_cast<uint8_t>(days + 1);
  hour = static_cast<uint8_t>(timeOfDay / 60);
  minute = static_cast<uint8_t>(timeOfDay % 60);
  return true;
}

std::string_view QzDate::monthAbbreviation(int32_t month) {
  if (month < 1 || month > 12)
    return {};
  return shortNames.substr(static_cast<size_t>(month - 1) * 3, 3);
}

std::string_view QzDate::monthName(int32_t month) {
  if (month < 1 || month > 12)
    return {};
  std::string_view name = longNames.substr(static_cast<size_t>(month - 1) * 9, 9);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}
