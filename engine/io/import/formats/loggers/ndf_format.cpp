/*
 * Reads a binary logger file of fixed-length, CRC-checked records and turns it into time series
 * sections, one per logging interval. CNdfReader::Read walks the records once: site, channel and
 * quantity records fill its lists, and value records go to the CKeySeries of their data key. A
 * quantity record ties a key to a channel, a statistic and an interval, and it may come after
 * values of that key, which then wait until the end of the file. ImportBinaryFile afterwards
 * groups the quantities by interval, aligns their series on a common grid, moves the values into
 * columns and describes these from the channels. ProcessHeader later passes a section's start and
 * step on to the settings.
 */
#include "engine/io/import/formats/loggers/ndf_format.h"

#include <algorithm>
#include <array>
#include <map>
#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/skipped_header_items.h"
#include "engine/vocabulary/import/repeated_stamps_warning.h"
#include "engine/io/import/header_location.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/files.h"
#include "platform/memory_advice.h"

namespace aeolyx_engine_lib {
namespace {

// Marks grid steps without a value. Place compares slots with it for equality, which works because
// a float holds this number exactly.
constexpr float kMissing = -999999.0f;
// The logger counts seconds from 1996-01-01.
constexpr std::int64_t kLoggerEpochSeconds = 820454400;
constexpr std::size_t kReadBlock = 1 << 20;
// Type, version and checksum take the first four bytes. The same eight bytes are the step by which
// Read moves on when a byte begins no known record.
constexpr std::size_t kRecordHead = 8;
// Has to be at least the greatest length in kRecordKinds; otherwise Read could take a whole record
// for one cut off by the end of the file.
constexpr std::size_t kLongestRecord = 88;
// A column may reach this far beyond its values (a gap of a hundred times
// the values read so far, or of this many steps at the start): a damaged
// time stamp decades away must not make a column of billions of steps.
constexpr std::int64_t kGapStepsAllowed = 100'000;
// With 50 values placed the reach is 100 * 51 + 100,000 = 105,100 steps, so longer series tolerate
// longer gaps.
constexpr std::int64_t kGapFactor = 100;
// Channel numbers fit in a byte, so adding 256 gives a family number that no channel has.
constexpr std::int32_t kSplitFamilyOffset = 256;
constexpr std::size_t kPrefetchValues = 64;

// The first byte of a record. It selects the length and version from kRecordKinds and the method
// that reads the rest.
enum ERecord : std::uint8_t {
  SITE = 0xD1,
  HEIGHT_CHANNEL_C = 0xD2,
  HEIGHT_CHANNEL_A = 0xD3,
  CHANNEL_I = 0xD4,
  // These records are stepped over by their length and have their checksum tested, but nothing is
  // taken from them.
  CHECKED_ONLY = 0xD5,
  CHANNEL_EC = 0xD6,
  QUANTITY = 0xD7,
  VALUE = 0xD8,
};

// A length of 0, the default, means that the byte begins no known record.
struct SRecordKind {
  std::uint8_t m_nLength = 0;
  std::uint8_t m_nHighestVersion = 0;
};

// With an entry for each of the 256 byte values, the first byte can index the table without a
// range check. A new record type needs its length here, and also a case in TakeRecord if its
// content matters.
constexpr std::array<SRecordKind, 256> MakeRecordKinds() {
  std::array<SRecordKind, 256> kinds{};
  kinds[SITE] = {64, 2};
  kinds[HEIGHT_CHANNEL_C] = {88, 1};
  kinds[HEIGHT_CHANNEL_A] = {88, 2};
  kinds[CHANNEL_I] = {68, 1};
  kinds[CHECKED_ONLY] = {72, 1};
  kinds[CHANNEL_EC] = {52, 1};
  kinds[QUANTITY] = {24, 1};
  kinds[VALUE] = {16, 1};
  return kinds;
}
constexpr std::array<SRecordKind, 256> kRecordKinds = MakeRecordKinds();

// Entry i is the CRC of the single byte i for polynomial 0x1021, highest bit first. For i = 1 the
// start value 0x0100 is shifted to 0x8000 in seven steps, and the eighth leaves 0x1021.
constexpr std::array<std::uint16_t, 256> MakeCrcTable() {
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t crc = i << 8;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1;
    }
    // Bits shifted beyond the sixteenth stay in the wider variable during the loop and are cut off
    // here.
    table[i] = static_cast<std::uint16_t>(crc);
  }
  return table;
}
constexpr std::array<std::uint16_t, 256> kCrcTable = MakeCrcTable();

// Indexed by the statistic code of a quantity record. The names end up in column labels, and the
// ending " Max" is looked for again when columns of one family are separated.
constexpr const char* kStatisticNames[] = {
    "None",   "Avg",  "VectorAvg",           "StdDev",  "VectorStdDev", "Max",
    "TimeOfMax", "Min", "TimeOfMin",        "Signed_Accumulation", "Unsigned_Accumulation",
    "Sample", "Cycles", "On_Time",           "Off_Time", "Total",        "3_Second_Gust",
    "Vane_3_Second_Gust"};
// Must match the number of names above, since it is the bound that guards the index.
constexpr std::uint8_t kStatisticCount = 18;

// The numbers are little-endian and put together byte by byte, so neither the alignment in the
// buffer nor the byte order of the machine matters: the bytes 34 12 give 0x1234.
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t ReadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(ReadU32(p)); }
float ReadF32(const std::uint8_t* p) {
  const std::uint32_t bits = ReadU32(p);
  float value = 0.0f;
  // Copying the bits reinterprets them as a float without breaking the aliasing rules.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
// A fixed text field up to its first NUL.
std::string ReadText(const std::uint8_t* p, std::size_t size) {
  const auto* begin = reinterpret_cast<const char*>(p);
  // A field filled to its last byte has no NUL and is then taken at full size.
  const void* nul = std::memchr(begin, 0, size);
  return std::string(begin, nul != nullptr ? static_cast<const char*>(nul) : begin + size);
}

// Codes 5 and 16 both count as maxima, so one channel can have two maximum columns. Codes that
// give 0 are later turned into means with a family of their own.
std::int32_t SubtypeOfStatistic(std::uint8_t code) {
  switch (code) {
    case 1:
    case 2:
      return ToCode(EMeasurementSubtype::MEAN);
    case 3:
    case 4:
      return ToCode(EMeasurementSubtype::SD);
    case 5:
    case 16:
      return ToCode(EMeasurementSubtype::MAX);
    case 7:
      return ToCode(EMeasurementSubtype::MIN);
    default:
      return 0;
  }
}

// Only codes 1, 2, 3, 5 and 7 keep the sensor's type. Code 16, for example, has the subtype of a
// maximum and still gets type OTHER. The sensor kind is compared exactly, so the caller trims it
// first.
std::int32_t TypeOfSensor(const std::string& kind, std::uint8_t statistic) {
  if (statistic != 1 && statistic != 2 && statistic != 3 && statistic != 5 && statistic != 7) {
    return ToCode(EMeasurementType::OTHER);
  }
  if (kind == "Speed") {
    return ToCode(EMeasurementType::HWS);
  }
  if (kind == "Direction") {
    return ToCode(EMeasurementType::WD);
  }
  if (kind == "Temperature") {
    return ToCode(EMeasurementType::TMP);
  }
  return kind == "Voltage" ? ToCode(EMeasurementType::BATTV) : ToCode(EMeasurementType::OTHER);
}

// Printable characters, "+*_ =. " and then "-" trimmed at both ends.
std::string CleanName(const std::string& text) {
  std::string name = utilities::CleanIDText(text);
  while (!name.empty() && name.front() == '-') {
    name.erase(0, 1);
  }
  while (!name.empty() && name.back() == '-') {
    name.pop_back();
  }
  return name;
}

// The defaults also stand in when the file has no site record: serial number 0 and an offset of 0
// minutes from UTC.
struct SSite {
  std::uint32_t m_nSerial = 0;
  std::int32_t m_iLatitude = 0;
  std::int32_t m_iLongitude = 0;
  float m_fElevation = 0.0f;
  std::int32_t m_iUtcOffsetMinutes = 0;
  std::string m_sUnit;
  std::string m_sName;
  bool m_bPacked = false;
};

struct SChannel {
  std::uint8_t m_nNumber = 0;
  float m_fScale = 1.0f;
  float m_fOffset = 0.0f;
  // Stays at 2.0 for the channel types whose records hold no height.
  float m_fHeight = 2.0f;
  float m_fBoom = 0.0f;
  std::string m_sName;
  std::string m_sKind;
  std::string m_sSerial;
  std::string m_sUnit;
  // Points to string literals, so nothing owns or frees it and copying a channel is harmless.
  const char* m_sPrefix = "";
};

// Links a data key to its channel, statistic and interval in seconds. The channel is given by
// number alone, without its list.
struct SQuantity {
  std::uint8_t m_nChannel = 0;
  std::uint8_t m_nStatistic = 0;
  std::uint32_t m_nInterval = 0;
  std::uint32_t m_nKey = 0;
};

// The channel lists and their sizes, in the order they are searched.
struct SChannelList {
  std::uint8_t m_nType;
  std::size_t m_nLimit;
  std::vector<SChannel> m_aChannels;
};

// The values of one data key on a grid of its interval from its first
// time; values off that grid or too far from it are counted and left out.
class CKeySeries {
 public:
  explicit CKeySeries(std::uint32_t key) : m_nKey(key) {}

  // Room for the values expected, so that the column does not grow by
  // doubling past them, made present at once rather than page by page.
  void Reserve(std::size_t count) {
    // The calls below use the pointer and capacity that this line sets, so it has to come first.
    m_afValues.reserve(count);
    platform::AdviseLargeSequentialWrite(m_afValues.data(), m_afValues.capacity() * sizeof(float));
    platform::PrepareLargeWrite(m_afValues.data(), m_afValues.capacity() * sizeof(float));
  }

  std::uint32_t GetKey() const { return m_nKey; }
  // Values already waiting are not placed here; PlacePending does that. An interval of 0 means
  // that it is not known yet.
  void SetInterval(std::int64_t seconds) { m_iInterval = seconds; }
  std::int64_t GetInterval() const { return m_iInterval; }

  void Add(std::int64_t seconds, float value) {
    // The common case, the step after the last value, needs no division.
    if (seconds == m_iNext && !m_afValues.empty()) {
      // Twenty or more columns fill at once: the line a column reaches
      // soon is fetched for writing ahead of it.
      __builtin_prefetch(m_afValues.data() + m_afValues.size() + kPrefetchValues, 1);
      // The value belongs at the end, so distance and gap need no check. An empty series does not
      // come this way even if its first time is 0, the initial m_iNext, because Place must set
      // m_iFirst first.
      m_afValues.push_back(value);
      ++m_nPlaced;
      m_iNext += m_iInterval;
      return;
    }
    // Without an interval there is no grid to compute an index on, so the value waits with its
    // time.
    if (m_iInterval <= 0) {
      m_aPending.emplace_back(seconds, value);
      return;
    }
    Place(seconds, value);
    // Worked out anew from the grid, which is right whether the value was appended, filled in
    // earlier or left out. A first time of 600, an interval of 600 and three steps held give 2400.
    m_iNext = m_iFirst + static_cast<std::int64_t>(m_afValues.size()) * m_iInterval;
  }
  // The values that came before the interval was known.
  void PlacePending() {
    // No usable interval came with any quantity record, so the waiting values have no place and
    // are just counted.
    if (m_iInterval <= 0) {
      m_nLeftOut += m_aPending.size();
    } else {
      for (const auto& [seconds, value] : m_aPending) {
        Place(seconds, value);
      }
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::pair<std::int64_t, float>>().swap(m_aPending);
  }

  // Counts placed values, not the vector's size, and so remains true after LeaveOutAll. Code that
  // needs the values themselves has to test the vector.
  bool HasValues() const { return m_nPlaced > 0; }
  std::int64_t GetFirst() const { return m_iFirst; }
  std::vector<float>& GetValues() { return m_afValues; }
  std::uint64_t GetLeftOut() const { return m_nLeftOut; }
  // Values a later record of the same time replaced, and the time of the
  // first of them.
  std::uint64_t GetReplaced() const { return m_nReplaced; }
  std::int64_t GetFirstReplaced() const { return m_iFirstReplaced; }
  void LeaveOutAll() {
    m_nLeftOut += m_nPlaced;
    std::vector<float>().swap(m_afValues);
  }

 private:
  // Puts a value at its step and enlarges the vector at either end when needed. The first value
  // defines the grid, and later times are measured from it, including those that lie before it.
  void Place(std::int64_t seconds, float value) {
    if (m_nPlaced == 0 && m_afValues.empty()) {
      m_iFirst = seconds;
    }
    const std::int64_t distance = seconds - m_iFirst;
    // With a first time of 600 and an interval of 600, a value at 1500 lies 900 away, leaves a
    // remainder of 300 and is left out. Times before the first work too, as a negative multiple
    // also leaves 0.
    if (distance % m_iInterval != 0) {
      ++m_nLeftOut;
      return;
    }
    const std::int64_t allowed = kGapFactor * static_cast<std::int64_t>(m_nPlaced + 1) + kGapStepsAllowed;
    std::int64_t index = distance / m_iInterval;
    const auto size = static_cast<std::int64_t>(m_afValues.size());
    if (index < 0) {
      if (-index > allowed) {
        ++m_nLeftOut;
        return;
      }
      // Steps are added in front and the grid's start moves back. If the first time is 1800 and
      // the interval 600, a value at 600 has index -2: two steps are inserted, and the value then
      // goes to index 0.
      m_afValues.insert(m_afValues.begin(), static_cast<std::size_t>(-index), kMissing);
      m_iFirst = seconds;
      index = 0;
    } else if (index == size) {
      // The next step in turn, and also the very first value, for which index and size are both 0.
      m_afValues.push_back(value);
      ++m_nPlaced;
      return;
    } else if (index > size) {
      if (index - size > allowed) {
        ++m_nLeftOut;
        return;
      }
      // The new slot is filled with the missing value as well, so the code below counts it as
      // newly placed. From size 3, index 5 leaves steps 3 and 4 missing.
      m_afValues.resize(static_cast<std::size_t>(index) + 1, kMissing);
    }
    // A later record of the same time replaces the value, and is told.
    float& slot = m_afValues[static_cast<std::size_t>(index)];
    if (slot == kMissing) {
      ++m_nPlaced;
    } else if (m_nReplaced++ == 0) {
      // Keeps the time of the first replacement met, which need not be the earliest in time.
      m_iFirstReplaced = seconds;
    }
    slot = value;
  }

  std::uint32_t m_nKey = 0;
  std::int64_t m_iInterval = 0;
  // The time of the step after the last one held.
  std::int64_t m_iNext = 0;
  std::int64_t m_iFirst = 0;
  // Filled steps only; the vector also holds the missing ones.
  std::uint64_t m_nPlaced = 0;
  std::uint64_t m_nLeftOut = 0;
  std::uint64_t m_nReplaced = 0;
  std::int64_t m_iFirstReplaced = 0;
  std::vector<float> m_afValues;
  std::vector<std::pair<std::int64_t, float>> m_aPending;
};

// Everything one file holds, read record by record.
class CNdfReader {
 public:
  // False when the file does not open.
  bool Read(const std::string& path);

  // A later site record replaces an earlier one, whereas of repeated channels and quantities the
  // first is kept.
  std::optional<SSite> m_oSite;
  // FindChannel searches in this order, so a channel number found in two lists belongs to the
  // earlier one.
  std::array<SChannelList, 4> m_aChannelLists{{{HEIGHT_CHANNEL_C, 16, {}},
                                                {HEIGHT_CHANNEL_A, 16, {}},
                                                {CHANNEL_I, 8, {}},
                                                {CHANNEL_EC, 64, {}}}};
  std::vector<SQuantity> m_aQuantities;
  std::vector<CKeySeries> m_aSeries;
  // Holds indices and not pointers, because m_aSeries moves its elements when it grows.
  std::unordered_map<std::uint32_t, std::size_t> m_mapSeries;
  // Records beyond a list's size, damaged or of a newer version, bytes
  // that begin no record, duplicates.
  std::uint64_t m_nOverflowing = 0;
  std::uint64_t m_nDamaged = 0;
  std::uint64_t m_nUnknown = 0;

  // The pointer is valid until the next series is added. A key without any value record gives
  // null.
  CKeySeries* FindSeries(std::uint32_t key) {
    const auto found = m_mapSeries.find(key);
    return found == m_mapSeries.end() ? nullptr : &m_aSeries[found->second];
  }

 private:
  void TakeRecord(const std::uint8_t* record);
  void TakeSite(const std::uint8_t* r);
  void TakeChannel(const std::uint8_t* r);
  void TakeQuantity(const std::uint8_t* r);
  CKeySeries& SeriesOf(std::uint32_t key);
  // The interval of a quantity to its key's series, with room for its
  // share of the file's value records.
  void SetInterval(CKeySeries& series, std::uint32_t interval) const;

  // Remembers intervals by key, so that a series created after its quantity record gets its grid
  // at once.
  std::unordered_map<std::uint32_t, std::uint32_t> m_mapIntervals;
  std::uint64_t m_nFileSize = 0;
  std::size_t m_nLastSeries = 0;
};

// Reads the file in blocks through one buffer. Damaged and unknown records are counted and passed
// over, so true means that the file opened, not that it held anything.
bool CNdfReader::Read(const std::string& path) {
  std::ifstream input(platform::NativePath(path), std::ios::binary | std::ios::ate);
  if (!input) {
    return false;
  }
  // The stream was opened at its end, so the position is the file's size. A failed query gives -1,
  // which becomes 0.
  m_nFileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(input.tellg(), 0));
  input.seekg(0);
  std::vector<std::uint8_t> buffer(kReadBlock + kLongestRecord);
  std::size_t begin = 0;
  std::size_t end = 0;
  bool atEnd = false;
  for (;;) {
    // The buffer holds the longest record from `begin` unless the file
    // ends sooner.
    if (end - begin < kLongestRecord && !atEnd) {
      // Moves the unread rest to the front before refilling, so that a record crossing two blocks
      // lies in one piece. Source and target can overlap, hence memmove.
      std::memmove(buffer.data(), buffer.data() + begin, end - begin);
      end -= begin;
      begin = 0;
      input.read(reinterpret_cast<char*>(buffer.data() + end), static_cast<std::streamsize>(buffer.size() - end));
      end += static_cast<std::size_t>(input.gcount());
      // A read that falls short sets the stream's failure state, which marks the end and stops
      // further refills.
      atEnd = !input;
    }
    if (end - begin < kRecordHead) {
      break;
    }
    const std::uint8_t* record = buffer.data() + begin;
    const SRecordKind kind = kRecordKinds[record[0]];
    if (kind.m_nLength == 0) {
      ++m_nUnknown;
      begin += kRecordHead;
      continue;
    }
    // A record cut off by the end of the file is not read.
    if (end - begin < kind.m_nLength) {
      // A length running past the end leaves nothing to check or to read after it, so the loop
      // ends.
      ++m_nDamaged;
      break;
    }
    // Moves on before the checks, so a damaged record is skipped by its full length. The pointer
    // to it stays valid, as the buffer is not refilled until the next round.
    begin += kind.m_nLength;
    if (record[0] == VALUE) {
      // Most records: a fixed length the loop knows.
      if (record[1] > kind.m_nHighestVersion ||
          ComputeNdfCrc(record + 4, kRecordKinds[VALUE].m_nLength - 4U) != ReadU16(record + 2)) {
        ++m_nDamaged;
        continue;
      }
      // Signed seconds from the logger's epoch; the epoch is added when sections are built.
      const std::int64_t seconds = ReadI32(record + 4);
      const std::uint32_t key = ReadU32(record + 8);
      // The logger writes the keys in turn: the key after the last one is
      // tried before the map.
      const std::size_t next = m_nLastSeries + 1 < m_aSeries.size() ? m_nLastSeries + 1 : 0;
      CKeySeries* series = nullptr;
      // With three series and the last value in series 2, series 0 is tried next. The size test
      // covers the very first value, when no series exists.
      if (next < m_aSeries.size() && m_aSeries[next].GetKey() == key) {
        m_nLastSeries = next;
        series = &m_aSeries[next];
      } else {
        series = &SeriesOf(key);
      }
      series->Add(seconds, ReadF32(record + 12));
      continue;
    }
    // The checksum covers the bytes from the fifth to the end of the record; type, version and the
    // checksum itself lie outside it.
    if (record[1] > kind.m_nHighestVersion ||
        ComputeNdfCrc(record + 4, kind.m_nLength - 4U) != ReadU16(record + 2)) {
      ++m_nDamaged;
      continue;
    }
    TakeRecord(record);
  }
  // A quantity record may stand anywhere, so only after the last record is it certain which
  // intervals are known.
  for (CKeySeries& series : m_aSeries) {
    series.PlacePending();
  }
  return true;
}

CKeySeries& CNdfReader::SeriesOf(std::uint32_t key) {
  // The size before adding is the index the new series will have, so the map entry and the element
  // must be added together.
  const auto [found, added] = m_mapSeries.try_emplace(key, m_aSeries.size());
  if (added) {
    m_aSeries.emplace_back(key);
    const auto interval = m_mapIntervals.find(key);
    if (interval != m_mapIntervals.end()) {
      SetInterval(m_aSeries.back(), interval->second);
    }
  }
  // Read continues its guess from here, so an unexpected key costs one lookup and the order is
  // picked up again after it.
  m_nLastSeries = found->second;
  return m_aSeries[found->second];
}

void CNdfReader::TakeRecord(const std::uint8_t* r) {
  switch (r[0]) {
    case SITE:
      TakeSite(r);
      break;
    case HEIGHT_CHANNEL_C:
    case HEIGHT_CHANNEL_A:
    case CHANNEL_I:
    case CHANNEL_EC:
      TakeChannel(r);
      break;
    case QUANTITY:
      TakeQuantity(r);
      break;
    default:
      break;
  }
}

void CNdfReader::TakeSite(const std::uint8_t* r) {
  SSite site;
  site.m_nSerial = ReadU32(r + 8);
  site.m_iLatitude = ReadI32(r + 12);
  site.m_iLongitude = ReadI32(r + 16);
  site.m_fElevation = ReadF32(r + 20);
  site.m_iUtcOffsetMinutes = ReadI32(r + 24);
  site.m_sUnit = utilities::Trim(ReadText(r + 28, 3));
  site.m_sName = ReadText(r + 31, 14);
  site.m_bPacked = r[49] != 0;
  // The whole record is replaced, so no field of an earlier one remains.
  m_oSite = site;
}

// The layouts share number, scale and offset and differ from there on. The offsets depend on the
// record lengths in kRecordKinds, which Read has already made sure are in the buffer.
void CNdfReader::TakeChannel(const std::uint8_t* r) {
  SChannel channel;
  channel.m_nNumber = r[8];
  channel.m_fScale = ReadF32(r + 12);
  channel.m_fOffset = ReadF32(r + 16);
  switch (r[0]) {
    case HEIGHT_CHANNEL_C:
    case HEIGHT_CHANNEL_A:
      channel.m_fHeight = ReadF32(r + 20);
      channel.m_fBoom = ReadF32(r + 24);
      channel.m_sName = ReadText(r + 40, 13);
      channel.m_sKind = ReadText(r + 53, 12);
      channel.m_sSerial = ReadText(r + 65, 10);
      channel.m_sUnit = ReadText(r + 75, 3);
      channel.m_sPrefix = r[0] == HEIGHT_CHANNEL_C ? "C" : "A";
      break;
    // These records give no height, boom direction or serial number, so the defaults stay.
    case CHANNEL_I:
      channel.m_sName = ReadText(r + 32, 13);
      channel.m_sKind = ReadText(r + 45, 12);
      channel.m_sUnit = ReadText(r + 57, 3);
      channel.m_sPrefix = "I";
      break;
    default:
      channel.m_sName = ReadText(r + 20, 13);
      channel.m_sKind = ReadText(r + 33, 12);
      channel.m_sUnit = ReadText(r + 45, 3);
      channel.m_sPrefix = "EC";
      break;
  }
  for (SChannelList& list : m_aChannelLists) {
    if (list.m_nType != r[0]) {
      continue;
    }
    for (const SChannel& listed : list.m_aChannels) {
      // A repeated number within one list is ignored before the limit is tested and thus does not
      // count as overflowing.
      if (listed.m_nNumber == channel.m_nNumber) {
        return;
      }
    }
    if (list.m_aChannels.size() >= list.m_nLimit) {
      ++m_nOverflowing;
      return;
    }
    list.m_aChannels.push_back(std::move(channel));
    return;
  }
}

// Keeps the first quantity of each key. Its interval is needed both by a series that exists
// already and by one created later.
void CNdfReader::TakeQuantity(const std::uint8_t* r) {
  SQuantity quantity;
  quantity.m_nChannel = r[8];
  quantity.m_nStatistic = r[10];
  quantity.m_nInterval = ReadU32(r + 12);
  quantity.m_nKey = ReadU32(r + 16);
  for (const SQuantity& listed : m_aQuantities) {
    if (listed.m_nKey == quantity.m_nKey) {
      return;
    }
  }
  if (m_aQuantities.size() >= 128) {
    ++m_nOverflowing;
    return;
  }
  m_aQuantities.push_back(quantity);
  m_mapIntervals.emplace(quantity.m_nKey, quantity.m_nInterval);
  // Values of this key came first. From now on they go straight to the grid, while those already
  // waiting stay until PlacePending.
  if (CKeySeries* series = FindSeries(quantity.m_nKey); series != nullptr && series->GetInterval() == 0) {
    SetInterval(*series, quantity.m_nInterval);
  }
}

void CNdfReader::SetInterval(CKeySeries& series, std::uint32_t interval) const {
  series.SetInterval(interval);
  // Every quantity's share of the value records the file can hold: the
  // shares add up to one value per record.
  const std::uint64_t records = m_nFileSize / kRecordKinds[VALUE].m_nLength;
  // A file of 1,600,000 bytes has room for 100,000 value records; with four quantities known, each
  // series reserves 25,001. Taking at least 1 avoids a division by zero.
  series.Reserve(static_cast<std::size_t>(records / std::max<std::size_t>(m_aQuantities.size(), 1) + 1));
}

// One coordinate of the site record; flag 0 packs only the degrees in the
// upper half.
struct SNdfCoordinate {
  std::uint32_t m_nDegrees = 0;
  std::uint32_t m_nMinutes = 0;
  std::uint32_t m_nFraction = 0;  // thousandths of a minute
  char m_cHemisphere = 0;

  SNdfCoordinate(std::int32_t packed, bool packedForm, bool latitude) {
    // Subtracting in unsigned arithmetic also gives the right magnitude for the lowest 32-bit
    // number, whose negation would overflow.
    const std::uint32_t magnitude =
        packed < 0 ? 0U - static_cast<std::uint32_t>(packed) : static_cast<std::uint32_t>(packed);
    if (packedForm) {
      // Degrees are above bit 20, minutes in the six bits from 14, and ten-thousandths of a minute
      // below. 44360178 gives 42, 19 and 8690 / 10 = 869, thus 42° 19.869' N for a latitude.
      m_nDegrees = magnitude >> 20;
      m_nMinutes = (magnitude & 0xFFFFF) >> 14;
      m_nFraction = (magnitude & 0x3FFF) / 10;
      m_cHemisphere = latitude ? (packed < 0 ? 'S' : 'N') : (packed < 0 ? 'W' : 'E');
    } else {
      // Minutes and fraction stay 0 in this form. A positive longitude is west here but east in
      // the packed form.
      m_nDegrees = magnitude >> 16;
      m_cHemisphere = latitude ? (packed > 0 ? 'N' : 'S') : (packed > 0 ? 'W' : 'E');
    }
  }
  // "42° 19.869' N".
  std::string Text() const {
    return std::to_string(m_nDegrees) + "\xC2\xB0 " + std::to_string(m_nMinutes) + "." + std::to_string(m_nFraction) +
           "' " + m_cHemisphere;
  }
};

// Returns the first match in list order, or null. The pointer leads into the reader and lasts as
// long as its lists are unchanged.
const SChannel* FindChannel(const CNdfReader& reader, std::uint8_t number) {
  for (const SChannelList& list : reader.m_aChannelLists) {
    for (const SChannel& channel : list.m_aChannels) {
      if (channel.m_nNumber == number) {
        return &channel;
      }
    }
  }
  return nullptr;
}

// One section per interval: the grid from the earliest value of its keys,
// the columns padded with the missing value to the longest.
struct SNdfSection {
  std::int64_t m_iInterval = 0;
  // Indices into the reader's m_aQuantities, in file order, which becomes the order of the
  // columns.
  std::vector<std::size_t> m_anQuantities;
  SFileTimeSeriesSection* m_pSection = nullptr;
};

// A value a later record of the same time replaced is told as the text
// files' repeated stamps are: the stamps of the key that repeated most,
// the first repeated stamp of any key, and the records merged.
void ReportReplacedValues(const std::vector<CKeySeries>& series, const callbacks::CCallbackTransmitter& transmitter) {
  SRepeatedStamps repeated;
  // Corresponds to what Place does: the later record wins.
  repeated.m_eDone = ERepeatedTimestamps::USE_LAST;
  std::optional<std::int64_t> first;
  for (const CKeySeries& one : series) {
    if (one.GetReplaced() == 0) {
      continue;
    }
    // Keys with 3 and 5 replaced values give 5 stamps but 8 merged records, as one stamp can
    // repeat under several keys.
    repeated.m_nStamps = std::max<std::size_t>(repeated.m_nStamps, one.GetReplaced());
    repeated.m_nRowsMerged += one.GetReplaced();
    first = std::min(first.value_or(one.GetFirstReplaced()), one.GetFirstReplaced());
  }
  if (first) {
    repeated.m_iFirstTicks = (*first + kLoggerEpochSeconds) * kTicksPerSecond;
    transmitter.ReportException(MakeRepeatedStampsWarning(repeated, "record"));
  }
}

}  // namespace

// Starts at 0 and takes the highest bit first, without a final inversion. The single byte 0x01
// gives 0x1021, and no bytes give 0.
std::uint16_t ComputeNdfCrc(const std::uint8_t* bytes, std::size_t count) {
  std::uint16_t crc = 0;
  for (std::size_t i = 0; i < count; ++i) {
    crc = static_cast<std::uint16_t>((crc << 8) ^ kCrcTable[((crc >> 8) ^ bytes[i]) & 0xFF]);
  }
  return crc;
}

// Claims a file by its name alone; a test call returns before the file is opened. Otherwise it
// builds all sections first and then reports what was skipped or replaced.
EBinaryImportResult CFileTypeNDF::ImportBinaryFile(bool testOnly, const std::string& path, CRawDataContainer& data) {
  if (!utilities::RegexMatch(path, R"(^.*\.ndf$)", false)) {
    return EBinaryImportResult::NOT_CLAIMED;
  }
  if (testOnly) {
    return EBinaryImportResult::CLAIMED;
  }
  CNdfReader reader;
  if (!reader.Read(path)) {
    return EBinaryImportResult::FAILED;
  }

  const SSite site = reader.m_oSite.value_or(SSite{});
  const std::int32_t heightUnit = utilities::GetUnitFromText(site.m_sUnit);
  CLocation location;
  if (reader.m_oSite) {
    TakeRecordElevation(location, site.m_fElevation, heightUnit, *this);
    const SNdfCoordinate packedLatitude(site.m_iLatitude, site.m_bPacked, true);
    const SNdfCoordinate packedLongitude(site.m_iLongitude, site.m_bPacked, false);
    SHeaderCoordinate latitude;
    SHeaderCoordinate longitude;
    // Degrees or minutes beyond their range (damage) give no coordinate.
    latitude.Read(location, packedLatitude.Text(), true);
    longitude.Read(location, packedLongitude.Text(), false);
    SettleHeaderLocation(location, latitude, longitude, data);
  }
  const std::string siteName = CleanName(site.m_sName);
  CSkippedHeaderItems skipped;

  // The quantities with values, grouped by interval in file order.
  std::vector<SNdfSection> sections;
  for (std::size_t q = 0; q < reader.m_aQuantities.size(); ++q) {
    const SQuantity& quantity = reader.m_aQuantities[q];
    CKeySeries* series = reader.FindSeries(quantity.m_nKey);
    // Quantities without a placed value get no column. This also keeps intervals of 0 out of the
    // groups, since no value can be placed without an interval, and the divisions below depend on
    // that.
    if (series == nullptr || !series->HasValues()) {
      continue;
    }
    auto found = std::find_if(sections.begin(), sections.end(), [&quantity](const SNdfSection& section) {
      return section.m_iInterval == quantity.m_nInterval;
    });
    if (found == sections.end()) {
      sections.push_back({quantity.m_nInterval, {}, nullptr});
      // Adding a group can move the vector's elements, so the iterator has to be taken again.
      found = sections.end() - 1;
    }
    found->m_anQuantities.push_back(q);
  }

  for (SNdfSection& group : sections) {
    // The grid starts at the earliest value of a key in phase with the
    // first key.
    const std::int64_t interval = group.m_iInterval;
    const std::int64_t phase = reader.FindSeries(reader.m_aQuantities[group.m_anQuantities.front()].m_nKey)->GetFirst();
    std::int64_t first = phase;
    for (const std::size_t q : group.m_anQuantities) {
      CKeySeries& series = *reader.FindSeries(reader.m_aQuantities[q].m_nKey);
      // With an interval of 600 and a first key starting at 600, a key starting at 0 is in phase
      // and moves the grid back, while one starting at 900 is 300 off and loses its values.
      if ((series.GetFirst() - phase) % interval != 0) {
        series.LeaveOutAll();
      } else {
        first = std::min(first, series.GetFirst());
      }
    }
    std::size_t length = 0;
    for (const std::size_t q : group.m_anQuantities) {
      CKeySeries& series = *reader.FindSeries(reader.m_aQuantities[q].m_nKey);
      const auto offset = static_cast<std::size_t>((series.GetFirst() - first) / interval);
      // A series just left out is empty, and its offset has no meaning on this grid. For the
      // others, an offset of 2 and 10 values need a length of 12.
      if (!series.GetValues().empty()) {
        length = std::max(length, offset + series.GetValues().size());
      }
    }

    SFileTimeSeriesSection& section = *data.AddSection({}, 0, false);
    group.m_pSection = &section;
    const std::int64_t stepMicroseconds = interval * kMicrosecondsPerSecond;
    // The grid's earliest step becomes the start of the section, moved from the logger's epoch to
    // ticks, with the site's offset from UTC alongside.
    section.SetTimeContext(CTimeContext(
        SDateTime::FromTicks((first + kLoggerEpochSeconds) * kTicksPerSecond, site.m_iUtcOffsetMinutes),
        stepMicroseconds));
    section.m_location = location;
    section.m_columnData.m_sName =
        siteName + "_" + GetUserPreferences().FormatDuration(interval * kNanosecondsPerSecond, ' ', false);
    section.m_columnData.m_sProject = "Serial number: " + std::to_string(site.m_nSerial);
    section.m_columnData.m_oiUTCOffsetMinutes = site.m_iUtcOffsetMinutes;
    section.m_columnData.m_nHeightUnit = heightUnit;

    std::size_t number = 0;
    for (const std::size_t q : group.m_anQuantities) {
      const SQuantity& quantity = reader.m_aQuantities[q];
      CKeySeries& series = *reader.FindSeries(quantity.m_nKey);
      SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[number++];
      // The key's values move into the column, shifted to the grid's start
      // and padded to its length with the missing value.
      std::vector<float>& values = series.GetValues();
      const auto offset = static_cast<std::size_t>((series.GetFirst() - first) / interval);
      if (values.empty()) {
        // A key that was out of phase still gets its column, with every step missing.
        values.assign(length, kMissing);
      } else {
        values.insert(values.begin(), offset, kMissing);
        values.resize(length, kMissing);
      }
      // The series gives up its vector here. After this point only its counters are used, for the
      // reports at the end.
      column.m_pValues = std::make_shared<std::vector<float>>(std::move(values));
      column.m_nHeightUnit = heightUnit;
      column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
      column.m_nStatisticSubtype = SubtypeOfStatistic(quantity.m_nStatistic);

      std::string name;
      std::string prefix;
      if (const SChannel* channel = FindChannel(reader, quantity.m_nChannel)) {
        name = channel->m_sName;
        column.m_asCarriedTexts[0] = channel->m_sName;
        column.m_fHeight = channel->m_fHeight;
        column.m_sUnits = utilities::Trim(channel->m_sUnit);
        column.m_nUnits = utilities::GetUnitFromText(column.m_sUnits);
        column.m_nMeasurementType = TypeOfSensor(utilities::Trim(channel->m_sKind), quantity.m_nStatistic);
        column.m_calibrationEvent.m_fScale = channel->m_fScale;
        column.m_calibrationEvent.m_fOffset = channel->m_fOffset;
        column.m_calibrationEvent.m_fBoomOrientation = channel->m_fBoom;
        column.m_calibrationEvent.m_sSerialNumber = utilities::Trim(channel->m_sSerial);
        // All statistics of a channel share its number as family, which links a mean with its
        // deviation and extremes.
        column.m_nFamily = channel->m_nNumber;
        // A channel keeps the number it got when first met.
        auto met = std::find(m_anChannels.begin(), m_anChannels.end(), channel->m_nNumber);
        // The prefix uses the position in m_anChannels, not the channel's own number: channels met
        // as 7, 3, 7 become 1, 2, 1. The list outlives the section, so a channel has the same
        // prefix in each interval.
        if (met == m_anChannels.end()) {
          m_anChannels.push_back(channel->m_nNumber);
          met = m_anChannels.end() - 1;
        }
        prefix = channel->m_sPrefix + std::to_string(met - m_anChannels.begin() + 1) + "-";
      } else {
        // The column remains, with its values and type OTHER, but its name has no channel part.
        skipped.Skip("Data key " + std::to_string(quantity.m_nKey) + " names no channel");
      }
      // The label grows from prefix and name to the type and then the statistic, so " Max" is at
      // the very end, where the code below looks for it.
      std::string display = prefix + CleanName(name);
      if (column.m_nMeasurementType != ToCode(EMeasurementType::OTHER)) {
        const std::string type = GetUserPreferences().GetTypeName(column.m_nMeasurementType, 0);
        display += type.empty() ? type : " " + type;
      }
      if (quantity.m_nStatistic >= 1 && quantity.m_nStatistic < kStatisticCount) {
        display += std::string(" ") + kStatisticNames[quantity.m_nStatistic];
      }
      column.m_sColumnID = column.m_sLabel = utilities::Trim(display);
    }

    // Columns without a statistic are means of their own; of several MAX
    // columns of one family, the plain "Max" ones become separate columns.
    SectionColumnMap& columns = section.m_columnData.m_mapColumns;
    for (auto& [n, column] : columns) {
      // Done before the maxima are counted, so that these columns have already left their
      // channel's family.
      if (column.m_nStatisticSubtype == 0) {
        column.m_nFamily = section.GetNextFamilyNumber();
        column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      }
    }
    std::map<std::int32_t, int> maxima;
    for (const auto& [n, column] : columns) {
      // Adding 0 for the other columns still creates an entry for each family, and the counts stay
      // fixed while the loop below changes families.
      maxima[column.m_nFamily] += column.m_nStatisticSubtype == ToCode(EMeasurementSubtype::MAX) ? 1 : 0;
    }
    for (auto& [n, column] : columns) {
      if (column.m_nStatisticSubtype != ToCode(EMeasurementSubtype::MAX) || maxima[column.m_nFamily] < 2 ||
          !column.m_sColumnID.ends_with(" Max")) {
        continue;
      }
      // If channel 7 has both "Max" and "3_Second_Gust", the gust stays the maximum of family 7,
      // and the plain column moves to 263 as a mean of type OTHER.
      column.m_nFamily += kSplitFamilyOffset;
      column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
      // Removes the four characters of " Max", which the condition above has found at the end.
      column.m_sColumnID.resize(column.m_sColumnID.size() - 4);
      column.m_sLabel = column.m_sColumnID;
    }
  }

  std::uint64_t leftOut = 0;
  // Covers the series that no quantity record names as well, whose values were all left out.
  for (const CKeySeries& series : reader.m_aSeries) {
    leftOut += series.GetLeftOut();
  }
  if (leftOut > 0) {
    skipped.Skip(std::to_string(leftOut) + " values off the time grid of their data key");
  }
  if (reader.m_nOverflowing > 0) {
    skipped.Skip(std::to_string(reader.m_nOverflowing) + " channel or quantity records beyond the logger's lists");
  }
  // Comes after the sections, because building them adds items to the list.
  skipped.Report(*this);
  ReportReplacedValues(reader.m_aSeries, *this);
  return EBinaryImportResult::READ;
}

// Start and step come from the time context that ImportBinaryFile gave the section. What the user
// has set is left alone, each of the two on its own.
bool CFileTypeNDF::ProcessHeader(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  CTimeSeriesConfigParameters& config = settings.m_timeSeriesConfig;
  if (config.m_startTime.how_value_zid_set != EHowValueZidSet::BY_USER) {
    config.m_startTime.Set(section.m_timeContext.GetReferenceDate().m_tp, EHowValueZidSet::FILETYPE);
  }
  if (config.m_timeStep.how_value_zid_set != EHowValueZidSet::BY_USER) {
    config.m_timeStep.Set(section.m_timeContext.GetTimeStep(), EHowValueZidSet::FILETYPE);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
