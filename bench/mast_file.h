#pragma once
// The ten-year 10-minute mast file that the import and window benchmarks
// open: a time stamp and 34 values per row.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files.h"

namespace aeolyx_engine_lib::bench {

// The rows of the mast file: ten years of 10-minute stamps.
constexpr std::int64_t kMastRows = 526'032;
// The values of each row, after its time stamp.
constexpr int kMastValueColumns = 34;

// 10-minute rows of a met mast from 2010-01-01: the time stamp and 34
// values with three decimals, comma-separated (about 125 MB for ten
// years).
inline void WriteMastRows(const std::string& path, std::int64_t rows) {
  std::ofstream out(path, std::ios::binary);
  std::string line = "Timestamp";
  for (int c = 1; c <= kMastValueColumns; ++c) {
    line += ",Ch" + std::to_string(c) + "_Avg";
  }
  out << line << "\r\n";
  std::mt19937 random(42);
  std::uniform_real_distribution<double> value(0.0, 30.0);
  constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  char stamp[32];
  std::int64_t written = 0;
  for (int year = 2010; written < rows; ++year) {
    for (int month = 0; month < 12 && written < rows; ++month) {
      const bool leap = month == 1 && year % 4 == 0;
      for (int day = 1; day <= kDaysInMonth[month] + (leap ? 1 : 0) && written < rows; ++day) {
        for (int minute = 0; minute < 24 * 60 && written < rows; minute += 10, ++written) {
          std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", year, month + 1, day, minute / 60,
                        minute % 60);
          line = stamp;
          for (int c = 1; c <= kMastValueColumns; ++c) {
            char number[16];
            const auto result =
                std::to_chars(number, number + sizeof number, value(random), std::chars_format::fixed, 3);
            line += ',';
            line.append(number, result.ptr);
          }
          line += "\r\n";
          out << line;
        }
      }
    }
  }
}

// The ten-year mast file, written once into a temporary folder that is
// removed at exit; with AEOLYTE_BENCH_MAST_FILE set, written to that path
// and kept, so that other readers can be timed on the same file.
class CMastFile {
 public:
  CMastFile() {
    if (const char* kept = std::getenv("AEOLYTE_BENCH_MAST_FILE"); kept != nullptr && *kept != '\0') {
      m_sPath = kept;
      if (std::filesystem::exists(m_sPath)) {
        return;  // written by an earlier run
      }
    } else {
      m_sFolder = platform::CreateUniqueTempFolder("aeolyte_bench_");
      m_sPath = m_sFolder + "mast_10y_10min.csv";
    }
    WriteMastRows(m_sPath, kMastRows);
  }
  CMastFile(const CMastFile&) = delete;
  CMastFile& operator=(const CMastFile&) = delete;
  ~CMastFile() {
    if (!m_sFolder.empty()) {
      std::filesystem::remove_all(m_sFolder);
    }
  }

  const std::string& GetPath() const { return m_sPath; }

 private:
  std::string m_sFolder;
  std::string m_sPath;
};

inline const CMastFile& MastFile() {
  static const CMastFile file;
  return file;
}

}  // namespace aeolyx_engine_lib::bench
