#pragma once
// Two masts as a user meets them in one workbook: a ten-minute mast
// "north" (two weeks from 1 September 2016, speeds at 80 and 60 m, a vane
// at 78 m) and an hourly mast "south" of other names and another period
// (thirty days from 1 March 2019, speeds at 50 and 30 m, a vane at 48 m),
// written as logger files to a scratch folder and imported in that order;
// and a year of a mast with a single speed height.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui::testing {

struct SMastFile {
  const char* m_szName;
  int m_nYear;
  int m_nMonth;
  int m_nStepMinutes;
  int m_nSteps;
  int m_nUpper;
  int m_nLower;
  int m_nVane;
};

inline constexpr SMastFile kNorthMast = {"north", 2016, 9, 10, 14 * 144, 80, 60, 78};
inline constexpr SMastFile kSouthMast = {"south", 2019, 3, 60, 30 * 24, 50, 30, 48};
// A year of hours in 2019 at one speed height.
inline constexpr SMastFile kOneHeightYear = {"one_height", 2019, 1, 60, 8760, 80, 0, 78};

// Speeds between about 2 and 13 m/s on a 0.2 power law, the upper one's
// deviation, the vane turning through every sector and a thermometer; no
// lower speed where its height is 0.
inline void WriteMastFile(const std::string& path, const SMastFile& mast) {
  using namespace std::chrono;
  std::ofstream out(path, std::ios::binary);
  out << "Timestamp,Spd" << mast.m_nUpper << "mN";
  if (mast.m_nLower > 0) {
    out << ",Spd" << mast.m_nLower << "mN";
  }
  out << ",Spd" << mast.m_nUpper << "mNStd,Dir" << mast.m_nVane << "mS,T2m\n";
  const sys_days first = year{mast.m_nYear} / month{static_cast<unsigned>(mast.m_nMonth)} / day{1};
  char line[160];
  for (int i = 0; i < mast.m_nSteps; ++i) {
    const sys_time<minutes> at = first + minutes{static_cast<std::int64_t>(i) * mast.m_nStepMinutes};
    const year_month_day date{floor<days>(at)};
    const hh_mm_ss<minutes> time{at - floor<days>(at)};
    const double t = static_cast<double>(i);
    const double upper = 7.5 + 4.0 * std::sin(t * 0.037) + 1.5 * std::sin(t * 0.29);
    const double lower = upper * std::pow(static_cast<double>(mast.m_nLower) / mast.m_nUpper, 0.2);
    const double direction = std::fmod(180.0 + 179.0 * std::sin(t * 0.011) + 360.0, 360.0);
    int length = std::snprintf(line, sizeof(line), "%04d-%02u-%02u %02d:%02d,%.2f", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()), upper);
    out.write(line, length);
    if (mast.m_nLower > 0) {
      length = std::snprintf(line, sizeof(line), ",%.2f", lower);
      out.write(line, length);
    }
    length = std::snprintf(line, sizeof(line), ",%.3f,%.1f,%.1f\n", 0.12 * upper, direction, 12.0);
    out.write(line, length);
  }
}

// The masts' files in a scratch folder of their own, removed at the end.
class CGeneratedMasts {
 public:
  CGeneratedMasts()
      : m_folder(std::filesystem::temp_directory_path() / ("aeolyte_generated_masts_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_folder);
  }
  ~CGeneratedMasts() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  CGeneratedMasts(const CGeneratedMasts&) = delete;
  CGeneratedMasts& operator=(const CGeneratedMasts&) = delete;

  // "north", then "south": the dataset of the second mast.
  aeolyx_engine_lib::CDataset& ImportInto(aeolyx_engine_lib::CWorkbook& workbook) const {
    Import(workbook, kNorthMast);
    return Import(workbook, kSouthMast);
  }
  aeolyx_engine_lib::CDataset& Import(aeolyx_engine_lib::CWorkbook& workbook, const SMastFile& mast) const {
    const std::string path = (m_folder / (std::string(mast.m_szName) + ".csv")).string();
    WriteMastFile(path, mast);
    return ImportAsDataset(workbook, path);
  }

 private:
  std::filesystem::path m_folder;
};

}  // namespace ui::testing
