// The Nomad NDF reader on ten years of 10-minute records of 20 data keys
// (about 10.5 million value records), against a plain loop that reads the
// same bytes and checks the same table-driven CRC-16 of every record.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/counting_allocator.h"
#include "engine/io/import/formats/loggers/ndf_format.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "platform/files.h"

namespace {

using aeolyx_engine_lib::bench::g_iAllocated;
using aeolyx_engine_lib::bench::g_iPeak;

// Writes a synthetic logger file once into a temporary folder and times three passes over it. The
// record helpers lay out the fields and seal them with a checksum; a static holder writes the file
// on first use, hands its path to the benchmarks and removes the folder at exit. Two plain loops,
// without and with columns to fill, show what reading and checking the bytes costs, and the real
// reader then runs on the same file with its peak memory taken from the allocator's shared
// counters.
constexpr double kMB = 1024.0 * 1024.0;
constexpr std::int64_t kSteps = 525'960;  // ten years of 10-minute steps
constexpr std::uint32_t kKeys = 20;
constexpr std::int32_t kStart = 1262304000 - 820454400;  // 2010-01-01 in the logger's seconds

// Copies the bytes in the machine's own order and checks no bounds: offset plus size must stay
// within the length the record was made with.
void Put(std::string& record, std::size_t offset, const void* value, std::size_t size) {
  std::memcpy(record.data() + offset, value, size);
}

// Call after the last Put: the CRC covers byte 4 to the end, 12 bytes of a 16-byte record and 20
// of a 24-byte one. Bytes 0 to 3 lie outside it, so a reused record can be sealed again over its
// old CRC.
void Seal(std::string& record) {
  const std::uint16_t crc = aeolyx_engine_lib::ComputeNdfCrc(
      reinterpret_cast<const std::uint8_t*>(record.data()) + 4, record.size() - 4);
  Put(record, 2, &crc, 2);
}

std::string Record(std::uint8_t type, std::size_t length) {
  std::string record(length, '\0');
  record[0] = static_cast<char>(type);
  record[1] = 1;
  return record;
}

void WriteNdfFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (std::uint32_t key = 0; key < kKeys; ++key) {
    // Channels repeat after 16, so keys 0 and 16 both get channel 1; the key at offset 16 is what
    // tells the quantities apart.
    const auto channel = static_cast<std::uint8_t>(key % 16 + 1);
    std::string quantity = Record(0xD7, 24);
    const std::uint8_t statistic = 1;
    const std::uint32_t interval = 600;
    quantity[8] = static_cast<char>(channel);
    Put(quantity, 10, &statistic, 1);
    Put(quantity, 12, &interval, 4);
    Put(quantity, 16, &key, 4);
    Seal(quantity);
    out << quantity;
  }
  // One record is reused for all values: type and length stay, while time, key, number and CRC are
  // overwritten each time.
  std::string value = Record(0xD8, 16);
  std::string block;
  for (std::int64_t step = 0; step < kSteps; ++step) {
    // Computed in 64 bits, then narrowed: the last step, 525,959, gives 441,849,600 + 315,575,400
    // = 757,425,000, which fits 32 bits.
    const auto seconds = static_cast<std::int32_t>(kStart + step * 600);
    for (std::uint32_t key = 0; key < kKeys; ++key) {
      const float number = static_cast<float>(step % 997) * 0.01f + static_cast<float>(key);
      Put(value, 4, &seconds, 4);
      Put(value, 8, &key, 4);
      Put(value, 12, &number, 4);
      Seal(value);
      block += value;
    }
    // A step adds 20 × 16 = 320 bytes, so the block passes 1 MiB by less than one step before it
    // is written out; what remains after the last step goes out below the loop.
    if (block.size() > (1 << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

// Owns the folder and deletes it with its content, hence no copies: a second owner would remove
// the file under the first. The folder must stay declared before the path, which is built from it.
class CNdfFile {
 public:
  CNdfFile() : m_sFolder(platform::CreateUniqueTempFolder("aeolyte_ndf_bench_")), m_sPath(m_sFolder + "mast.ndf") {
    WriteNdfFile(m_sPath);
  }
  CNdfFile(const CNdfFile&) = delete;
  CNdfFile& operator=(const CNdfFile&) = delete;
  ~CNdfFile() { std::filesystem::remove_all(m_sFolder); }
  const std::string& GetPath() const { return m_sPath; }

 private:
  std::string m_sFolder;
  std::string m_sPath;
};

const CNdfFile& NdfFile() {
  static const CNdfFile file;
  return file;
}

// Every record read in blocks of 1 MiB and its CRC checked; with
// `columns`, each value also appended to a column of its key (reserved),
// the memory any reader must fill.
void RunPlainLoop(benchmark::State& state, bool columns) {
  const std::string& path = NdfFile().GetPath();
  std::vector<std::uint8_t> buffer(1 << 20);
  for (auto _ : state) {
    // Made anew inside the timed loop, so that allocating and filling the columns counts as it
    // does for the reader.
    std::vector<std::vector<float>> values(columns ? kKeys : 0);
    for (std::vector<float>& column : values) {
      column.reserve(static_cast<std::size_t>(kSteps));
    }
    std::ifstream input(path, std::ios::binary);
    std::uint64_t good = 0;
    std::size_t kept = 0;
    while (input) {
      input.read(reinterpret_cast<char*>(buffer.data() + kept), static_cast<std::streamsize>(buffer.size() - kept));
      const std::size_t end = kept + static_cast<std::size_t>(input.gcount());
      std::size_t at = 0;
      // 24 is the longer of the two record lengths, so a record of either type lies whole in the
      // buffer before its type is looked at.
      while (end - at >= 24) {
        const std::size_t length = buffer[at] == 0xD8 ? 16 : 24;
        std::uint16_t stored = 0;
        std::memcpy(&stored, buffer.data() + at + 2, 2);
        const bool valid = aeolyx_engine_lib::ComputeNdfCrc(buffer.data() + at + 4, length - 4) == stored;
        good += valid ? 1 : 0;
        if (columns && valid && length == 16) {
          std::uint32_t key = 0;
          float value = 0.0f;
          std::memcpy(&key, buffer.data() + at + 8, 4);
          std::memcpy(&value, buffer.data() + at + 12, 4);
          values[key % kKeys].push_back(value);
        }
        at += length;
      }
      // Fewer than 24 bytes are left; they move to the front and the next read continues behind
      // them. The first block holds 480 bytes of quantities and 65,506 value records, and its last
      // 16 bytes are carried over this way.
      kept = end - at;
      std::memmove(buffer.data(), buffer.data() + at, kept);
    }
    benchmark::DoNotOptimize(good);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// The anchor of the reader.
void PlainCrcLoop(benchmark::State& state) { RunPlainLoop(state, false); }
BENCHMARK(PlainCrcLoop)->Unit(benchmark::kMillisecond);

// For comparison only: the anchor that also fills the columns.
void PlainCrcLoopFillingColumns(benchmark::State& state) { RunPlainLoop(state, true); }
BENCHMARK(PlainCrcLoopFillingColumns)->Unit(benchmark::kMillisecond);

// The reader into sections; peak_MB is what it allocates at most, values_MB
// the floats of the imported columns.
void ImportNdfFile(benchmark::State& state) {
  const std::string& path = NdfFile().GetPath();
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t base = g_iAllocated.load();
    // The peak restarts from what is allocated now, so that the file's writing and earlier
    // iterations don't count towards this import.
    g_iPeak = base;
    aeolyx_engine_lib::CRawDataContainer container;
    aeolyx_engine_lib::CFileTypeNDF format;
    // A partial import would look fast, so one section with a column of the full step count is
    // required; otherwise the benchmark ends with an error and reports no counters.
    if (format.ImportBinaryFile(false, path, container) != aeolyx_engine_lib::EBinaryImportResult::READ ||
        container.GetSections().size() != 1 ||
        container.GetSections().front()->GetLongestColumnLength() != static_cast<std::size_t>(kSteps)) {
      state.SkipWithError("the file was not read whole");
      return;
    }
    peak = std::max(peak, g_iPeak.load() - base);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  // 525,960 × 20 × 4 bytes, about 40.1 with kMB as 1024 × 1024: the least the imported floats can
  // take, to hold peak_MB against.
  state.counters["values_MB"] = static_cast<double>(kSteps * kKeys * sizeof(float)) / kMB;
}
BENCHMARK(ImportNdfFile)->Unit(benchmark::kMillisecond);

}  // namespace
