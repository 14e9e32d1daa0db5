#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/import/file_import_format.h"
#include "engine/import/memory_mapped_import_file.h"
#include "engine/import/raw_data_container.h"
#include "engine/timeseries/text_file_read_settings.h"
#include "engine/workbookfiles/timed_scan_results.h"
#include "platform/files.h"

namespace {

using aeolyx_engine_lib::CMemoryMappedImportFile;
using aeolyx_engine_lib::CTimedScanResults;

// Ten years of 10-minute rows of a met mast: the time stamp and 34 values
// with three decimals, comma-separated (about 125 MB). Written once into a
// temporary folder that is removed at exit; with AEOLYTE_BENCH_MAST_FILE
// set, written to that path and kept, so that other readers can be timed
// on the same file.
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
    std::ofstream out(m_sPath, std::ios::binary);
    std::string line = "Timestamp";
    for (int c = 1; c < 35; ++c) {
      line += ",Ch" + std::to_string(c) + "_Avg";
    }
    out << line << "\r\n";
    std::mt19937 random(42);
    std::uniform_real_distribution<double> value(0.0, 30.0);
    constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char stamp[32];
    for (int year = 2010; year < 2020; ++year) {
      for (int month = 0; month < 12; ++month) {
        const bool leap = month == 1 && year % 4 == 0;
        for (int day = 1; day <= kDaysInMonth[month] + (leap ? 1 : 0); ++day) {
          for (int minute = 0; minute < 24 * 60; minute += 10) {
            std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", year, month + 1, day, minute / 60,
                          minute % 60);
            line = stamp;
            for (int c = 1; c < 35; ++c) {
              char number[16];
              const auto result = std::to_chars(number, number + sizeof number, value(random),
                                                std::chars_format::fixed, 3);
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

const CMastFile& MastFile() {
  static const CMastFile file;
  return file;
}

std::unique_ptr<CMemoryMappedImportFile> OpenMastFile() {
  return std::make_unique<CMemoryMappedImportFile>(MastFile().GetPath(), false, nullptr);
}

std::int64_t TextSize(const CMemoryMappedImportFile& file) { return file.GetEnd() - file.GetFirstChar(); }

// Opening: the copy into memory, the encoding check and the binary test.
void OpenImportFile(benchmark::State& state) {
  MastFile();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    auto file = OpenMastFile();
    bytes += TextSize(*file);
    benchmark::DoNotOptimize(file->GetFirstChar());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(OpenImportFile)->Unit(benchmark::kMillisecond);

// The delimiter scan over the whole file with the five candidates of the
// text formats.
void TimedScanOfWholeFile(benchmark::State& state) {
  auto file = OpenMastFile();
  CTimedScanResults results;
  for (auto _ : state) {
    results.SetCandidates("\t,;| ");
    file->TimedScan(results, 2000, -1);
    if (!results.m_bWholeFile) {
      state.SkipWithError("the scan ran out of time");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * TextSize(*file));
}
BENCHMARK(TimedScanOfWholeFile)->Unit(benchmark::kMillisecond);

// Every line split into its fields.
void SplitEveryLine(benchmark::State& state) {
  auto file = OpenMastFile();
  CMemoryMappedImportFile::FieldList fields;
  for (auto _ : state) {
    std::uint64_t count = 0;
    file->MoveToLineAt(file->GetFirstChar());
    do {
      count += file->SplitLineByDelimiter(fields, ',');
    } while (file->MoveToNextLine());
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * TextSize(*file));
}
BENCHMARK(SplitEveryLine)->Unit(benchmark::kMillisecond);

// The rows as numbers: a float per value column and a time stamp per row,
// after the detection steps (run once, outside the timing).
void ReadNumericRows(benchmark::State& state) {
  auto file = OpenMastFile();
  aeolyx_engine_lib::CTextFileReadSettings settings;
  CTimedScanResults results;
  if (!file->ScanForDelimiter("\t,;| ", results, -1)) {
    state.SkipWithError("no delimiter");
    return;
  }
  settings.m_cDelimiter.Set(results.GetCandidates().front(), aeolyx_engine_lib::EHowValueZidSet::DETECTED);
  aeolyx_engine_lib::CImportFileFormatHandler handler;
  file->DetectHeaderLinesAndFileType(handler, results, settings);
  file->DetectNumberStyle(settings, 1000);
  if (!file->CheckOrDetectDateTimeParameters(settings)) {
    state.SkipWithError("no time stamps");
    return;
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    aeolyx_engine_lib::CRawDataContainer container;
    if (!file->ReadNumericDataRows(settings, container, 0)) {
      state.SkipWithError("the rows were not read");
      break;
    }
    rows = container.GetLastSection()->m_aTimeStamps.size();
    benchmark::DoNotOptimize(container.GetLastSection());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(state.iterations() * TextSize(*file));
}
BENCHMARK(ReadNumericRows)->Unit(benchmark::kMillisecond);

// Cells of a mast file ("12.345") converted to floats.
void ConvertCells(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(0.0, 30.0);
  std::vector<std::string> cells;
  for (int i = 0; i < 1'000'000; ++i) {
    char number[16];
    const auto result = std::to_chars(number, number + sizeof number, value(random), std::chars_format::fixed, 3);
    cells.emplace_back(number, result.ptr);
  }
  for (auto _ : state) {
    float sum = 0.0f;
    for (const std::string& cell : cells) {
      sum += aeolyx_engine_lib::ParseCellValue(cell, shared_constants::ENumberStyle::WESTERN);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}
BENCHMARK(ConvertCells)->Unit(benchmark::kMillisecond);

}  // namespace
