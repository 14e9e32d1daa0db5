#pragma once
// For tests and benchmarks that need a long record as a user meets one: a
// generated ten-year ten-minute mast file, written where asked (no large
// file in the tree). Speeds at three heights on a power law with their
// deviations, a vane turning through the sectors and a thermometer, with a
// gap of a day every hundred days.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

namespace aeolyx_engine_lib::testing {

// 3,652 days of 10-minute steps from 2010-01-01 00:00.
inline constexpr std::int64_t kTenYearMastSteps = 3652 * 144;

inline void WriteTenYearMastFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "Timestamp,Spd80mN,Spd60mN,Spd40mN,Spd80mNStd,Spd60mNStd,Spd40mNStd,Dir78mS,T2m\n";
  constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::uint64_t state = 20100101;
  int year = 2010;
  int month = 0;
  int day = 1;
  char line[160];
  for (std::int64_t i = 0; i < kTenYearMastSteps; ++i) {
    const int minute = static_cast<int>(i % 144) * 10;
    if (i > 0 && minute == 0) {
      const bool leap = month == 1 && year % 4 == 0;
      if (++day > kDaysInMonth[month] + (leap ? 1 : 0)) {
        day = 1;
        if (++month == 12) {
          month = 0;
          ++year;
        }
      }
    }
    state = (state * 1103515245u + 12345u) % 2147483648u;
    const double u = (static_cast<double>(state) + 0.5) / 2147483648.0;
    const double hour = minute / 60.0;
    const double speed = (6.5 + 1.5 * std::sin(2.0 * std::numbers::pi * (hour - 9.0) / 24.0)) *
                         std::pow(-std::log(1.0 - u), 1.0 / 2.1);
    const double direction = std::fmod(360.0 * u * u + 30.0 * std::sin(static_cast<double>(i) / 500.0) + 360.0, 360.0);
    const double temperature =
        8.0 + 10.0 * std::sin(2.0 * std::numbers::pi * (static_cast<double>(i) / 144.0 - 100.0) / 365.25);
    const int length = std::snprintf(line, sizeof(line), "%04d-%02d-%02d %02d:%02d", year, month + 1, day, minute / 60,
                                     minute % 60);
    out.write(line, length);
    if ((i / 144) % 100 == 99) {
      out << ",,,,,,,,\n";
      continue;
    }
    const int values = std::snprintf(line, sizeof(line), ",%.2f,%.2f,%.2f,%.3f,%.3f,%.3f,%.1f,%.2f\n", speed,
                                     speed * std::pow(0.75, 0.2), speed * std::pow(0.5, 0.2), 0.12 * speed,
                                     0.13 * speed, 0.14 * speed, direction, temperature);
    out.write(line, values);
  }
}

}  // namespace aeolyx_engine_lib::testing
