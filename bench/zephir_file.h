#pragma once
// Ten years of a ground-based ZephIR lidar's 10-minute text export, and the
// same time stamps and value cells as a plain CSV file, for the import
// benchmarks to compare the lidar's reader with the generic one. The lidar
// writes error codes in place of the measurements it could not make, as
// its files carry them (about 1.6 % of the value cells): spells of low
// cloud or fog that blind the upper heights, faults that blind the whole
// profile, outages of the met station, and lone cells of the rarer codes.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib::bench {

// The lidar's measurement heights, from the top, as its exports list them.
inline constexpr int kZephirHeights[] = {200, 150, 120, 100, 91, 80, 60, 40, 30, 20};
// The rows: ten years of 10-minute steps from 2011-01-01 00:10.
constexpr std::int64_t kZephirRows = 525'888;

// The value columns of a row: the reference, the unit's own channels, then
// per height the direction, horizontal and vertical speed, turbulence
// intensity and the packets in the average.
inline std::vector<std::string> ZephirValueLabels() {
  std::vector<std::string> labels = {"Reference",           "Status Flags",       "Met Tilt (deg)",
                                     "Met Compass Bearing (deg)", "Air Temp. (C)", "Pod Humidity (%)",
                                     "Humidity (%)",        "Pod Upper Temperature (C)", "Pod Lower Temperature (C)"};
  for (const int height : kZephirHeights) {
    const std::string at = " at " + std::to_string(height) + "m";
    labels.push_back("Wind direction (deg)" + at);
    labels.push_back("Horizontal wind speed (m/s)" + at);
    labels.push_back("Vertical Wind Speed (m/s)" + at);
    labels.push_back("TI" + at);
    labels.push_back("Packets in Average" + at);
  }
  return labels;
}

inline int ZephirValueColumns() { return static_cast<int>(ZephirValueLabels().size()); }

// The value column of the first measurement, after the reference and the
// status flags.
constexpr int kZephirFirstMeasured = 2;

// Where the error codes fall, row by row, drawn from a generator of its
// own so that the measurements beside them stay those of a file without
// codes. A code replaces the four measurements at a height (direction,
// horizontal and vertical speed, TI); the packets there stay a count, a
// low one.
class CZephirErrorCodes {
 public:
  // The code at a height of this row, 0 where it was measured.
  int AtHeight(std::size_t height) const { return height < m_nBlindHeights ? m_nProfileCode : 0; }
  // The code of the met station's readings (tilt, bearing, air
  // temperature, humidity), 0 where it read.
  int AtMetStation() const { return m_nMetSpell > 0 ? 9999 : 0; }
  // A rare code in one cell of the row: the cell's number among the
  // value columns (from 0) and the code, or a cell of -1; one drawn in a
  // packets column stays a count.
  std::pair<int, int> LoneCell() const { return m_loneCell; }
  // The count of packets at a blinded height.
  int LowPackets() { return std::uniform_int_distribution<int>(0, 40)(m_random); }

  // Draws the next row's codes.
  void NextRow() {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (m_nProfileSpell > 0) {
      --m_nProfileSpell;
    } else {
      m_nBlindHeights = 0;
      const double draw = chance(m_random);
      if (draw < kFaultStart) {
        // A fault blinds every height for up to an hour.
        m_nBlindHeights = std::size(kZephirHeights);
        m_nProfileSpell = std::uniform_int_distribution<int>(1, 6)(m_random);
        m_nProfileCode = 9999;
      } else if (draw < kFaultStart + kCloudStart) {
        // Cloud or fog blinds the upper heights for up to four hours.
        m_nBlindHeights = static_cast<std::size_t>(std::uniform_int_distribution<int>(1, 6)(m_random));
        m_nProfileSpell = std::uniform_int_distribution<int>(1, 24)(m_random);
        const double which = chance(m_random);
        m_nProfileCode = which < 0.75 ? 9998 : which < 0.9 ? 9999 : kRareCodes[m_random() % std::size(kRareCodes)];
      }
    }
    if (m_nMetSpell > 0) {
      --m_nMetSpell;
    } else if (chance(m_random) < kMetStart) {
      m_nMetSpell = std::uniform_int_distribution<int>(1, 36)(m_random);
    }
    m_loneCell = {-1, 0};
    if (chance(m_random) < kLoneCell) {
      m_loneCell = {std::uniform_int_distribution<int>(kZephirFirstMeasured, ZephirValueColumns() - 1)(m_random),
                    kRareCodes[m_random() % std::size(kRareCodes)]};
    }
  }

 private:
  // The chance of a spell's start in a row without one, and of a lone code.
  static constexpr double kFaultStart = 0.0003;
  static constexpr double kCloudStart = 0.0045;
  static constexpr double kMetStart = 0.0008;
  static constexpr double kLoneCell = 0.02;
  // The codes but 9998 and 9999 (9990 is none).
  static constexpr int kRareCodes[] = {9988, 9989, 9991, 9992, 9993, 9994, 9995, 9996, 9997};

  std::mt19937 m_random{9988};
  std::size_t m_nBlindHeights = 0;
  int m_nProfileSpell = 0;
  int m_nProfileCode = 0;
  int m_nMetSpell = 0;
  std::pair<int, int> m_loneCell{-1, 0};
};

// Writes `rows` rows, as the lidar's export (`asZephir`: its header lines,
// the label line from "Reference", the GPS column after the time stamp) or
// as a plain CSV file of the same stamps and values (a stamp column and the
// value columns, no GPS). Stamps are "dd/mm/yyyy HH:MM:SS", as the lidar
// writes them.
inline void WriteZephirRows(const std::string& path, std::int64_t rows, bool asZephir) {
  std::ofstream out(path, std::ios::binary);
  const std::vector<std::string> labels = ZephirValueLabels();
  std::string line;
  if (asZephir) {
    out << "ZephIR 300 10 minute averaged data\r\n"
           "Serial Number:,Z1234\r\n"
           "Software Version:,3.2.1\r\n"
           "Time Zone:,UTC\r\n";
    line = "Reference,Time and Date,GPS";
    for (std::size_t c = 1; c < labels.size(); ++c) {
      line += ',' + labels[c];
    }
  } else {
    line = "Time and Date,Reference";
    for (std::size_t c = 1; c < labels.size(); ++c) {
      line += ',' + labels[c];
    }
  }
  out << line << "\r\n";
  std::mt19937 random(31);
  std::uniform_real_distribution<double> speed(0.0, 25.0);
  std::uniform_real_distribution<double> direction(0.0, 360.0);
  std::uniform_real_distribution<double> vertical(-1.0, 1.0);
  std::uniform_real_distribution<double> intensity(0.0, 0.4);
  std::uniform_int_distribution<int> packets(200, 600);
  std::uniform_real_distribution<double> small(-2.0, 2.0);
  constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  char text[48];
  const auto fixed = [&](double value, int decimals) {
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    line += ',';
    line.append(text, result.ptr);
  };
  const auto whole = [&](std::int64_t value) {
    const auto result = std::to_chars(text, text + sizeof text, value);
    line += ',';
    line.append(text, result.ptr);
  };
  CZephirErrorCodes codes;
  std::int64_t written = 0;
  for (int year = 2011; written < rows; ++year) {
    for (int month = 0; month < 12 && written < rows; ++month) {
      const bool leap = month == 1 && year % 4 == 0;
      for (int day = 1; day <= kDaysInMonth[month] + (leap ? 1 : 0) && written < rows; ++day) {
        for (int minute = 10; minute <= 24 * 60 && written < rows; minute += 10, ++written) {
          // The stamp ends the interval: the last of a day is the next day's 00:00.
          const int shown = minute % (24 * 60);
          const int shownDay = minute == 24 * 60 ? day + 1 : day;
          int d = shownDay;
          int m = month + 1;
          int y = year;
          if (d > kDaysInMonth[month] + (leap ? 1 : 0)) {
            d = 1;
            m = m == 12 ? 1 : m + 1;
            y = month == 11 ? year + 1 : year;
          }
          std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:00", d, m, y, shown / 60, shown % 60);
          const std::string stamp = text;
          line.clear();
          if (asZephir) {
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(written + 1));
            line = text;
            line += ',' + stamp + ",51.31546 N 9.16535 E";
          } else {
            line = stamp;
            whole(written + 1);
          }
          whole(0);
          codes.NextRow();
          const auto [loneColumn, loneCode] = codes.LoneCell();
          // The value column of the next cell.
          int column = kZephirFirstMeasured;
          const auto measured = [&](double value, int decimals, int code) {
            if (column++ == loneColumn && code == 0) {
              code = loneCode;
            }
            if (code != 0) {
              whole(code);
            } else {
              fixed(value, decimals);
            }
          };
          const int met = codes.AtMetStation();
          measured(small(random), 1, met);
          measured(direction(random), 1, met);
          measured(10.0 + small(random) * 5.0, 1, met);
          measured(20.0 + small(random), 1, 0);
          measured(60.0 + small(random) * 10.0, 1, met);
          measured(15.0 + small(random), 1, 0);
          measured(14.0 + small(random), 1, 0);
          for (std::size_t h = 0; h < std::size(kZephirHeights); ++h) {
            const int code = codes.AtHeight(h);
            measured(direction(random), 1, code);
            measured(speed(random), 2, code);
            measured(vertical(random), 2, code);
            measured(intensity(random), 3, code);
            const int counted = packets(random);
            ++column;
            whole(code != 0 ? codes.LowPackets() : counted);
          }
          line += "\r\n";
          out << line;
        }
      }
    }
  }
}

}  // namespace aeolyx_engine_lib::bench
