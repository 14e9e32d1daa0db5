// Nomad NDF files built record by record, each with its CRC computed here
// bit by bit: records, sections, grid, names, site and the list limits.

#include "engine/io/import/formats/loggers/ndf_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// Expected in a column at each grid step for which no value was read, in the middle of the column
// as well as at its end.
constexpr float kNdfMissing = -999999.0f;
// 2020-01-01 00:00 in the logger's seconds (from 1996-01-01).
constexpr std::int32_t kStart = 1577836800 - 820454400;

// Works without a table, so a wrong entry in the table of ComputeNdfCrc cannot repeat itself here.
// Each byte enters at the top of the 16 bits and is shifted out upwards: for the single byte 0x01
// the register starts at 0x0100, reaches 0x8000 after seven shifts, and the eighth pushes the bit
// out and leaves 0x1021.
std::uint16_t BitwiseCrc(const std::string& bytes) {
  std::uint32_t crc = 0;
  for (const char c : bytes) {
    // The cast to unsigned char comes first because a plain char may be signed: a byte such as
    // 0xD8 would then be extended with ones and disturb the register above bit 15.
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x8000) != 0 ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
  }
  return static_cast<std::uint16_t>(crc);
}

// One record under construction: type in byte 0, version in byte 1, the CRC in bytes 2 and 3, the
// content from byte 4. Bytes that are not put stay zero. Put and Text return the record so that
// calls can be chained, and Bytes must come last because it works out the CRC from the finished
// content.
class CRecord {
 public:
  CRecord(std::uint8_t type, std::size_t length, std::uint8_t version = 1) : m_sBytes(length, '\0') {
    m_sBytes[0] = static_cast<char>(type);
    m_sBytes[1] = static_cast<char>(version);
  }
  // The type of the argument decides how many bytes are written, so a number literal needs its
  // type spelled out, as in Put<std::uint32_t>(8, 4321). Bytes go in the machine's own order, and
  // offset plus size must stay within the record's length, which is not checked.
  template <typename T>
  CRecord& Put(std::size_t offset, T value) {
    std::memcpy(m_sBytes.data() + offset, &value, sizeof value);
    return *this;
  }
  // Writes no terminator: the zeros already in the record end a text shorter than its field. A
  // longer one would run into the next field; in SpeedChannel the name at 40 has 13 bytes before
  // the text at 53.
  CRecord& Text(std::size_t offset, const std::string& text) {
    std::memcpy(m_sBytes.data() + offset, text.data(), text.size());
    return *this;
  }
  // With its CRC (spoilt when asked).
  std::string Bytes(bool damaged = false) const {
    std::string bytes = m_sBytes;
    // The sum starts at byte 4 and so leaves out type, version and the CRC itself. Flipping its
    // lowest bit is enough for a mismatch, while the content stays readable and would be taken if
    // the check were missing.
    const auto crc = static_cast<std::uint16_t>(BitwiseCrc(bytes.substr(4)) ^ (damaged ? 1 : 0));
    std::memcpy(bytes.data() + 2, &crc, 2);
    return bytes;
  }

 private:
  std::string m_sBytes;
};

// The tests look for these fields again: 4321 at 8 in the section's project text, the 60 at 24 as
// the offset from UTC in minutes, and the text at 31 at the start of the section's name.
std::string Site(std::int32_t latitude, std::int32_t longitude, float elevation = 312.0f) {
  return CRecord(0xD1, 64, 2)
      .Put<std::uint32_t>(8, 4321)
      .Put(12, latitude)
      .Put(16, longitude)
      .Put(20, elevation)
      .Put<std::int32_t>(24, 60)
      .Text(28, "m  ")
      .Text(31, "+Hill_01 =")
      .Put<std::uint8_t>(49, 1)
      .Bytes();
}

// Number and name come back in the column identifier: channel 1 named "Anem80" gives "C1-Anem80".
// The 0.76 at 12 is expected as the scale of the calibration and the text at 65 as its serial
// number.
std::string SpeedChannel(std::uint8_t number, float height, const std::string& name) {
  return CRecord(0xD2, 88)
      .Put(8, number)
      .Put(12, 0.76f)
      .Put(16, 0.3f)
      .Put(20, height)
      .Put(24, 270.0f)
      .Text(40, name)
      .Text(53, "Speed")
      .Text(65, "SN" + name)
      .Text(75, "m/s")
      .Bytes();
}

// Joins a channel to its values: value records carry only the key, and the channel, statistic and
// averaging interval in seconds are found through it. Keys must therefore differ within a file,
// even for one channel logged at two intervals.
std::string Quantity(std::uint8_t channel, std::uint8_t statistic, std::uint32_t interval, std::uint32_t key) {
  return CRecord(0xD7, 24).Put(8, channel).Put(10, statistic).Put(12, interval).Put(16, key).Bytes();
}

std::string Value(std::int32_t seconds, std::uint32_t key, float value, bool damaged = false) {
  return CRecord(0xD8, 16).Put(4, seconds).Put(8, key).Put(12, value).Bytes(damaged);
}

// Reads one file and keeps the data and the messages together for the checks. The format is passed
// in by reference, so a test can read several files with the same object.
struct SRead {
  CRawDataContainer data;
  std::shared_ptr<testing_support::CStatusReceiver> receiver = std::make_shared<testing_support::CStatusReceiver>();
  EBinaryImportResult result = EBinaryImportResult::NOT_CLAIMED;

  SRead(CFileTypeNDF& format, const std::string& path) {
    // Set before the import, since the warnings that the tests look for are raised during it.
    format.SetCallbackReceiver(receiver);
    result = format.ImportBinaryFile(false, path, data);
  }
  // Compares the whole identifier, so "C1-Anem80" does not find "C1-Anem80 Avg". The pointer leads
  // into this object's data and must not outlive it; it is null without a match, while a section
  // number out of range throws.
  const SColumnDataAndMetaData* Column(std::size_t section, const std::string& id) const {
    for (const auto& [n, column] : data.GetSections().at(section)->m_columnData.m_mapColumns) {
      if (column.m_sColumnID == id) {
        return &column;
      }
    }
    return nullptr;
  }
};

TEST(NDF, CrcIsTheXmodemForm) {
  // The published check value for these nine digits ties the table-driven code to something
  // outside this test's own CRC.
  const std::string check = "123456789";
  EXPECT_EQ(ComputeNdfCrc(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0x31C3);
}

TEST(NDF, ClaimsNdfNames) {
  CTestFolder folder;
  CFileTypeNDF format;
  CRawDataContainer data;
  // The files are empty, so the claim rests on the name alone, whose ending may be in capitals.
  EXPECT_EQ(format.ImportBinaryFile(true, folder.Write("", "a.NDF"), data), EBinaryImportResult::CLAIMED);
  EXPECT_EQ(format.ImportBinaryFile(true, folder.Write("", "a.ndf.txt"), data), EBinaryImportResult::NOT_CLAIMED);
  // The name fits here, so the result comes from the failed opening and not from the name.
  EXPECT_EQ(format.ImportBinaryFile(false, "/nonexistent/x.ndf", data),
            EBinaryImportResult::FAILED);
}

// Values stand at their stamps: a lost record leaves a gap, a damaged one
// is passed over, a repeated one replaces the value, and a shorter key is
// padded with the missing value.
TEST(NDF, ValuesStandOnTheGridOfTheirSection) {
  // Keys 11 and 21 share the interval of 600 seconds and become two columns of one section; key 12
  // has 3600 seconds and gets a section of its own, although it belongs to channel 1 as well.
  std::string file = Site(0, 0) + SpeedChannel(1, 80.0f, "Anem80") + SpeedChannel(2, 60.0f, "Anem60") +
                     Quantity(1, 1, 600, 11) + Quantity(2, 1, 600, 21) + Quantity(1, 1, 3600, 12);
  for (int step = 0; step < 5; ++step) {
    file += Value(kStart + step * 600, 11, 5.0f + static_cast<float>(step));
    // Leaves out 00:10 and 00:40 for key 21: one gap inside the column and one at its end, where
    // key 11 still has a value.
    if (step != 1 && step < 4) {
      file += Value(kStart + step * 600, 21, 4.0f + static_cast<float>(step));
    }
  }
  // Had the damaged record been taken, 99 would stand in place of the 6 at 00:10.
  file += Value(kStart + 600, 11, 99.0f, true);
  file += Value(kStart, 11, 4.5f);
  file += Value(kStart, 12, 7.0f) + Value(kStart + 3600, 12, 7.5f);
  // The length is given because the text contains a zero byte, at which a plain literal would end
  // after two bytes.
  file += std::string("\xD8\x01\x00", 3);  // a record cut off by the end

  CTestFolder folder;
  CFileTypeNDF format;
  SRead read(format, folder.Write(file, "site.ndf"));
  ASSERT_EQ(read.result, EBinaryImportResult::READ);
  ASSERT_EQ(read.data.GetSections().size(), 2u);
  const SFileTimeSeriesSection& tenMinutes = *read.data.GetSections()[0];
  EXPECT_EQ(tenMinutes.m_timeContext.GetTimeStep(), 600 * kMicrosecondsPerSecond);
  // The logger's count from 1996 is expected as seconds from 1970. The offset of 60 minutes is
  // kept beside the date and not added to it.
  EXPECT_EQ(tenMinutes.m_timeContext.GetReferenceDate().GetTicks(), 1577836800LL * kTicksPerSecond);
  EXPECT_EQ(tenMinutes.m_timeContext.GetReferenceDate().m_oiUTCOffsetMinutes, 60);
  const SColumnDataAndMetaData* first = read.Column(0, "C1-Anem80 Avg");
  const SColumnDataAndMetaData* second = read.Column(0, "C2-Anem60 Avg");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(*first->m_pValues, (std::vector<float>{4.5f, 6.0f, 7.0f, 8.0f, 9.0f}));
  // The later record of 00:00 replaced the first, and the import says so.
  const auto replaced = read.receiver->FindException("WARNING_IMPORT_REPEATED_TIME_STAMPS_LAST_KEPT");
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->GetDetail(), "1 time stamp repeated, the first 2020-01-01 00:00:00; 1 record merged into them");
  EXPECT_EQ(*second->m_pValues, (std::vector<float>{4.0f, kNdfMissing, 6.0f, 7.0f, kNdfMissing}));
  EXPECT_EQ(first->m_nMeasurementType, ToCode(EMeasurementType::HWS));
  EXPECT_EQ(first->m_nStatisticSubtype, ToCode(EMeasurementSubtype::MEAN));
  EXPECT_FLOAT_EQ(first->m_fHeight, 80.0f);
  EXPECT_FLOAT_EQ(first->m_calibrationEvent.m_fScale, 0.76f);
  EXPECT_EQ(first->m_calibrationEvent.m_sSerialNumber, "SNAnem80");
  const SColumnDataAndMetaData* hourly = read.Column(1, "C1-Anem80 Avg");
  ASSERT_NE(hourly, nullptr);
  EXPECT_EQ(*hourly->m_pValues, (std::vector<float>{7.0f, 7.5f}));

  // The section takes the site's name and the duration of its step.
  EXPECT_EQ(tenMinutes.m_columnData.m_sName.substr(0, 8), "Hill_01_");
  // Both sections come from one site, so their names can differ only by what follows the site's
  // name.
  EXPECT_NE(tenMinutes.m_columnData.m_sName, read.data.GetSections()[1]->m_columnData.m_sName);
  EXPECT_EQ(tenMinutes.m_columnData.m_sProject, "Serial number: 4321");

  CTextFileReadSettings settings;
  EXPECT_TRUE(format.ProcessHeader(*read.data.GetSections()[0], settings));
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeStep.value, 600 * kMicrosecondsPerSecond);
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeStep.how_value_zid_set, EHowValueZidSet::FILETYPE);
}

TEST(NDF, StatisticsTypesAndSplitMaxima) {
  // Five statistics of one channel with one interval: a single section with five columns, told
  // apart by their keys 1 to 5.
  std::string file = SpeedChannel(1, 80.0f, "Anem80") + Quantity(1, 1, 600, 1) + Quantity(1, 5, 600, 2) +
                     Quantity(1, 16, 600, 3) + Quantity(1, 6, 600, 4) + Quantity(1, 9, 600, 5);
  for (std::uint32_t key = 1; key <= 5; ++key) {
    file += Value(kStart, key, 1.0f);
  }
  CTestFolder folder;
  CFileTypeNDF format;
  SRead read(format, folder.Write(file, "stats.ndf"));
  ASSERT_EQ(read.data.GetSections().size(), 1u);
  struct SExpected {
    const char* id;
    EMeasurementType type;
    EMeasurementSubtype subtype;
  };
  for (const SExpected& e : {SExpected{"C1-Anem80 Avg", EMeasurementType::HWS, EMeasurementSubtype::MEAN},
                             // Of two maxima of one family the plain one becomes a column of its own.
                             SExpected{"C1-Anem80", EMeasurementType::OTHER, EMeasurementSubtype::MEAN},
                             SExpected{"C1-Anem80 3_Second_Gust", EMeasurementType::OTHER, EMeasurementSubtype::MAX},
                             SExpected{"C1-Anem80 TimeOfMax", EMeasurementType::OTHER, EMeasurementSubtype::MEAN},
                             SExpected{"C1-Anem80 Signed_Accumulation", EMeasurementType::OTHER,
                                       EMeasurementSubtype::MEAN}}) {
    const SColumnDataAndMetaData* column = read.Column(0, e.id);
    ASSERT_NE(column, nullptr) << e.id;
    EXPECT_EQ(column->m_nMeasurementType, ToCode(e.type)) << e.id;
    EXPECT_EQ(column->m_nStatisticSubtype, ToCode(e.subtype)) << e.id;
  }
  EXPECT_EQ(read.Column(0, "C1-Anem80")->m_nFamily, 1 + 256);
  // Both columns have type OTHER and subtype MEAN, so within one channel only the family can keep
  // them apart.
  EXPECT_NE(read.Column(0, "C1-Anem80 TimeOfMax")->m_nFamily, read.Column(0, "C1-Anem80 Signed_Accumulation")->m_nFamily);
}

TEST(NDF, SiteCoordinatesAndElevation) {
  // Degrees stand from bit 20 and minutes from bit 14; the bits below hold the digits after the
  // decimal point of the minutes. The test wants 19 with 8692 read as 19.869' and 3 with 50 as
  // 3.5'. West is the negative of the whole packed number, so the parts can be split only after
  // the sign is taken off.
  const std::int32_t latitude = (42 << 20) + (19 << 14) + 8692;
  const std::int32_t longitude = -((71 << 20) + (3 << 14) + 50);
  CTestFolder folder;
  CFileTypeNDF format;
  SRead read(format, folder.Write(Site(latitude, longitude) + SpeedChannel(1, 80.0f, "A") + Quantity(1, 1, 600, 1) +
                                      Value(kStart, 1, 1.0f),
                                  "site.ndf"));
  ASSERT_EQ(read.data.GetSections().size(), 1u);
  CLocation expected;
  ASSERT_TRUE(expected.ParseLatitude("42\xC2\xB0 19.869' N"));
  ASSERT_TRUE(expected.ParseLongitude("71\xC2\xB0 3.5' W"));
  const CLocation& location = read.data.GetSections()[0]->m_location;
  EXPECT_TRUE(location.HasSameCoordinates(expected));
  EXPECT_FLOAT_EQ(location.GetElevation(), 312.0f);

  // Below and at sea level the elevation keeps its sign and is given.
  for (const float elevation : {-12.0f, 0.0f}) {
    SRead other(format, folder.Write(Site(latitude, longitude, elevation) + SpeedChannel(1, 80.0f, "A") +
                                         Quantity(1, 1, 600, 1) + Value(kStart, 1, 1.0f),
                                     "below.ndf"));
    ASSERT_EQ(other.data.GetSections().size(), 1u);
    const CLocation& site = other.data.GetSections()[0]->m_location;
    EXPECT_EQ(site.FindElevationInMetres(), std::optional<float>(elevation)) << elevation;
  }
  // An elevation no site has is damage: none, named, the place kept, so
  // that the saved workbook opens again.
  for (const float elevation : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                1e30f, 9001.0f, -501.0f}) {
    SRead other(format, folder.Write(Site(latitude, longitude, elevation) + SpeedChannel(1, 80.0f, "A") +
                                         Quantity(1, 1, 600, 1) + Value(kStart, 1, 1.0f),
                                     "damaged.ndf"));
    ASSERT_EQ(other.data.GetSections().size(), 1u);
    const CLocation& site = other.data.GetSections()[0]->m_location;
    EXPECT_FALSE(site.HasElevation()) << elevation;
    EXPECT_TRUE(site.HasSameCoordinates(expected)) << elevation;
    EXPECT_NE(other.receiver->FindException("WARNING_IMPORT_ELEVATION_NOT_READ"), nullptr) << elevation;
  }
}

// Records beyond the logger's list sizes are counted, never stored.
TEST(NDF, ChannelListsStopAtTheirSizes) {
  std::string file;
  // Each channel's number is also the key of its quantity, so the values of channels 17 to 20
  // still find a quantity when the channel record itself was not kept.
  for (std::uint8_t channel = 1; channel <= 20; ++channel) {
    file += SpeedChannel(channel, 10.0f * channel, "S" + std::to_string(channel)) + Quantity(channel, 1, 600, channel);
    file += Value(kStart, channel, static_cast<float>(channel));
  }
  CTestFolder folder;
  CFileTypeNDF format;
  SRead read(format, folder.Write(file, "many.ndf"));
  ASSERT_EQ(read.data.GetSections().size(), 1u);
  // Channel 16 is the last one whose record is kept, so its column still has the full name.
  EXPECT_NE(read.Column(0, "C16-S16 Avg"), nullptr);
  // The quantity of channel 17 has values but no channel record.
  EXPECT_NE(read.Column(0, "Avg"), nullptr);
  EXPECT_NE(read.receiver->FindException("WARNING_IMPORT_HEADER_ITEMS_SKIPPED"), nullptr);
}

// A stamp decades away does not make a column of millions of steps.
TEST(NDF, FarStampIsLeftOut) {
  // With a step of one second the last stamp would stretch the column to a billion and one values,
  // about 4 GB of floats. The sum itself still fits the signed 32-bit seconds: 1,757,382,400 of at
  // most 2,147,483,647.
  const std::string file = SpeedChannel(1, 80.0f, "A") + Quantity(1, 1, 1, 1) + Value(kStart, 1, 1.0f) +
                           Value(kStart + 1, 1, 2.0f) + Value(kStart + 1'000'000'000, 1, 3.0f);
  CTestFolder folder;
  CFileTypeNDF format;
  SRead read(format, folder.Write(file, "far.ndf"));
  ASSERT_EQ(read.data.GetSections().size(), 1u);
  EXPECT_EQ(*read.Column(0, "C1-A Avg")->m_pValues, (std::vector<float>{1.0f, 2.0f}));
}

}  // namespace
