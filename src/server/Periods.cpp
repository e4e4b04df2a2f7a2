// Civil dates from day numbers by the usual era arithmetic, so no time zone database is read.
#include "server/Periods.h"

#include <cstdio>

namespace lumo::server {
namespace {

struct Date {
  int64_t year;
  int month, day;
};

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a proleptic Gregorian date.
Date CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2), month, day};
}

int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2;
  const int64_t era = FloorDiv(year, 400);
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::string Periods::DayKey(int64_t unixSeconds) {
  const Date date = CivilFromDays(FloorDiv(unixSeconds, 86400));
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year), date.month, date.day);
  return text;
}

std::string Periods::WeekKey(int64_t unixSeconds) {
  const int64_t days = FloorDiv(unixSeconds, 86400);
  // 1970-01-01 was a Thursday; ISO weekday 1 = Monday.
  const int64_t weekday = (days + 3) - FloorDiv(days + 3, 7) * 7 + 1;
  // The ISO year is the year of this week's Thursday.
  const int64_t thursday = days - weekday + 4;
  const Date date = CivilFromDays(thursday);
  const int64_t week = (thursday - DaysFromCivil(date.year, 1, 1)) / 7 + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-W%02lld", static_cast<long long>(date.year), static_cast<long long>(week));
  return text;
}

}  // namespace lumo::server
