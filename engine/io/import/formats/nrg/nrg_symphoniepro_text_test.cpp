// The SymphoniePRO text export: markers, channel blocks and the real file.

#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/import/formats/nrg/nrg_symphoniepro_formats.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;
using testing_support::ExpectColumns;
using testing_support::SExpectedColumn;

TEST(SymphonieProText, Markers) {
  CTestFolder folder;
  CFileTypeTextSymphoniePROText format;
  CTextFileReadSettings settings;
  EXPECT_TRUE(format.IsFileTypeByHeader(*folder.Open("Export\nNRG Systems\nSymphoniePRO Desktop\n"), settings));
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("Export\nNRG Systems\nDesktop\nSymphoniePRO\n"), settings));
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("nrg systems\nSymphoniePRO\n"), settings));
}

// A section as the readers leave it: header lines and columns with their
// label and values.
struct SSection {
  SFileTimeSeriesSection section;

  void Add(std::size_t number, const std::string& label, std::vector<float> values = {1.0f, 2.0f}) {
    SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[number];
    column.m_asHeaderTexts = {label};
    column.GetValuesToEdit() = std::move(values);
  }
  const SColumnDataAndMetaData& At(std::size_t number) const { return section.m_columnData.m_mapColumns.at(number); }
  bool Has(std::size_t number) const { return section.m_columnData.m_mapColumns.contains(number); }
};

TEST(SymphonieProText, ChannelBlocksDescribeTheirColumns) {
  SSection s;
  s.section.m_asHeaderLines = {
      "Sensor History",
      "Channel:\t1",
      "Effective Date:\t2019-01-01 00:00:00",
      "Type:\tAnemometer",
      "Description:\tNRG S1",
      "Serial Number:\tSN1",
      "Height:\t60.00",
      "Bearing:\t270.00",
      "Scale Factor:\t0.09350",
      "Offset:\t0.13900",
      "Units:\tm/s",
      "",
      "Channel:\t3",
      "Effective Date:\t2019-01-01 00:00:00",
      "Type:\tVane",
      "Description:\tNRG 200M Vane",
      "Serial Number:\tV77",
      "Height:\t58.00",
      "Total Direction Offset:\t12.5",
      "Offset:\t-1.46",
      "Scale Factor:\t0.351",
      "Units:\tDeg",
      "Channel:\t3",
      "Effective Date:\t2020-06-01 00:00:00",
      "Scale Factor:\t0.352",
      "Scale Factor:\t1.2.3",
      "Channel:\t13",
      "Type:\tAnalog",
      "Description:\tNRG T60 Temp",
      "Height:\t2.00",
      "Units:\tC",
      "Channel:\t40",
      "Type:\tAnemometer",
      "Units:\tm/s",
  };
  s.Add(0, "Timestamp");
  s.section.m_columnData.m_mapColumns[0].m_pValues.reset();
  s.Add(1, "Ch1_Anem_60.00m_N_Avg_m/s");
  s.Add(2, "Ch1_Anem_60.00m_N_SD_m/s");
  s.Add(3, "Ch1_Anem_60.00m_N_Max_m/s");
  s.Add(4, "Ch1_Anem_60.00m_N_Gust_m/s");
  s.Add(5, "Ch3_Vane_58.00m_W_Avg_Deg");
  s.Add(6, "Ch3_Vane_58.00m_W_GustDir_Deg");
  s.Add(7, "Ch13_Analog_2.00m_N_Avg_C");
  s.Add(8, "Ch2_Anem_85.00m_S_Avg_m/s", {1.0f, MissingValue});
  s.Add(9, "iPackBatt_Avg_V");
  s.Add(10, "Ch12_Analog_2.00m_N_Avg_V", {MissingValue});

  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CFileTypeTextSymphoniePROText format;
  format.SetCallbackReceiver(receiver);
  format.ProcessColumnMetadata({}, s.section);

  const SColumnDataAndMetaData& mean = s.At(1);
  EXPECT_EQ(mean.m_sColumnID, "Ch1_Anem_60.00m_N_Avg_m/s");
  EXPECT_EQ(mean.m_sLabel, "Ch1_Speed_60m_N");
  EXPECT_EQ(mean.m_nMeasurementType, 3);
  EXPECT_EQ(mean.m_nStatisticSubtype, 1);
  EXPECT_EQ(mean.m_nFamily, 1);
  EXPECT_FLOAT_EQ(mean.m_fHeight, 60.0f);
  EXPECT_EQ(mean.m_nHeightUnit, 23);
  EXPECT_EQ(mean.m_nUnits, 2);
  ASSERT_EQ(mean.m_calibrationSequence.GetNumberOfEvents(), 1u);
  const CCalibrationEvent& event = mean.m_calibrationSequence.GetEvents().begin()->second;
  EXPECT_FLOAT_EQ(event.m_fScale, 0.0935f);
  EXPECT_FLOAT_EQ(event.m_fOffset, 0.139f);
  EXPECT_FLOAT_EQ(event.m_fBoomOrientation, 270.0f);
  EXPECT_EQ(event.m_sSerialNumber, "SN1");
  EXPECT_EQ(event.m_sSensorModel, "NRG S1");

  EXPECT_EQ(s.At(2).m_sLabel, "Ch1_Speed_60m_N_SD");
  EXPECT_EQ(s.At(2).m_nStatisticSubtype, 2);
  // A maximum beside a gust is another quantity; the gust stays the maximum.
  EXPECT_EQ(s.At(3).m_nMeasurementType, 2);
  EXPECT_EQ(s.At(3).m_nStatisticSubtype, 1);
  EXPECT_EQ(s.At(3).m_nFamily, -1);
  EXPECT_EQ(s.At(4).m_nStatisticSubtype, 4);
  EXPECT_EQ(s.At(4).m_sLabel, "Ch1_Speed_60m_N_Gust");

  // Two periods of channel 3: the second keeps the serial number and the
  // total direction offset wins over the offset.
  const auto& history = s.At(5).m_calibrationSequence.GetEvents();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_FLOAT_EQ(history.begin()->second.m_fScale, 0.351f);
  EXPECT_FLOAT_EQ(history.rbegin()->second.m_fScale, 0.352f);
  EXPECT_EQ(history.rbegin()->second.m_sSerialNumber, "V77");
  EXPECT_FLOAT_EQ(history.begin()->second.m_fOffset, 12.5f);
  EXPECT_EQ(s.At(5).m_sLabel, "Ch3_Direction_58m_W");
  // A column no statistic names is another quantity without a family.
  EXPECT_EQ(s.At(6).m_nMeasurementType, 2);
  EXPECT_EQ(s.At(6).m_nFamily, -1);
  EXPECT_EQ(s.At(6).m_sLabel, "Ch3_Direction_58m_W_GustDir");

  // Typed from the description, as its unit agrees; no dated block, so one
  // current calibration.
  EXPECT_EQ(s.At(7).m_nMeasurementType, 6);
  EXPECT_EQ(s.At(7).m_sLabel, "Ch13_Temperature_2m_N");
  EXPECT_TRUE(s.At(7).m_calibrationSequence.IsEmpty());

  // Channel 2 has no block: its column keeps what it had.
  ASSERT_TRUE(s.Has(8));
  EXPECT_EQ(s.At(8).m_nFamily, -1);
  EXPECT_EQ(s.At(9).m_nMeasurementType, 16);
  EXPECT_EQ(s.At(9).m_nUnits, 27);
  // Empty, untyped and of no channel; the time-stamp column has no values.
  EXPECT_FALSE(s.Has(10));
  EXPECT_FALSE(s.Has(0));

  // The unreadable scale factor and channel 40, which names no column.
  const auto warning = receiver->FindException("WARNING_IMPORT_HEADER_ITEMS_SKIPPED");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->GetDetail(), "2 header items passed over, the first: 'Scale Factor:\t1.2.3'");
}

// The real export of NRG's cloud service, which names the logger only in
// its histories, is read as SymphoniePRO text.
TEST(SymphonieProText, RealFileReadsIntoColumns) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  const std::string path = testing_support::TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt");
  {
    CMemoryMappedImportFile file(path, false, receiver);
    CTextFileReadSettings settings;
    EXPECT_TRUE(CFileTypeTextSymphoniePROText().IsFileTypeByHeader(file, settings));
  }
  testing_support::SImportedSections read(path, 0, receiver);
  EXPECT_EQ(read.settings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::NRG_SYMPRO));
  ASSERT_TRUE(read.prepared);
  SFileTimeSeriesSection& section = read.Section();
  EXPECT_EQ(section.GetTimeStatsToEdit().GetMainTimeStep(), 60'000'000);
  ASSERT_EQ(section.m_aTimeStamps.size(), 240u);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(section.m_aTimeStamps.front().m_iTicks)),
            "2022-03-17T06:10");
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(section.m_aTimeStamps.back().m_iTicks)),
            "2022-03-17T10:09");
  EXPECT_EQ(read.settings.m_timeSeriesConfig.m_timeZone.value, std::optional<std::int32_t>(-300));
  // Every channel column; the time stamps are no column.
  EXPECT_EQ(section.m_columnData.m_mapColumns.size(), 63u);

  const std::vector<SExpectedColumn> expected{
      {"Ch2_Anem_85.00m_S_Avg", "Ch2_Speed_85m_S", 3, 1, 85.0f, 2, 0.139f, 0.139f},
      {"Ch2_Anem_85.00m_S_Gust", "Ch2_Speed_85m_S_Gust", 3, 4, 85.0f, 2, 0.139f, 0.139f},
      {"Ch2_Anem_85.00m_S_Max", "Ch2_Speed_85m_S_Max", 2, 1, 85.0f, 2, 0.139f, 0.139f},
      {"Ch4_Anem__Avg", "Ch4_Speed_0m_", 3, 1, 0.0f, 2, 0.139f, 0.139f},
      {"Ch13_Analog_40.00m_N_Avg_C", "Ch13_Temperature_40m_N", 6, 1, 40.0f, 9, 22.799126f, 25.192105f},
      {"Ch14_Analog_0.00m_N_Avg", "Ch14_Pressure_0m_N", 7, 1, 0.0f, 18, 999.967386f, 998.441703f},
      {"Ch14_Analog_0.00m_N_Max", "Ch14_Pressure_0m_N_Max", 7, 4, 0.0f, 18, 1000.060415f, 998.571944f},
      {"Ch15_Vane_10.00m_SSE_Avg", "Ch15_Direction_10m_SSE", 5, 1, 10.0f, 14, 345.0f, 345.0f},
      {"Ch15_Vane_10.00m_SSE_GustDir", "Ch15_Direction_10m_SSE_GustDir", 2, 1, 10.0f, 14, 345.0f, 345.0f},
      {"Ch20_Analog_0.00m_N_Avg", "Ch20_Global Horizontal_N", 12, 1, 0.0f, 34, 0.254288f, 75.77774f},
  };
  ExpectColumns(read, expected, 240);
  for (const SExpectedColumn& e : expected) {
    EXPECT_EQ(read.Column(e.id).m_nHeightUnit, 23) << e.id;
  }

  // The calibration of the channel block, from the start of the data.
  const auto& speed = read.Column("Ch2_Anem_85.00m_S_Avg").m_calibrationSequence.GetEvents();
  ASSERT_EQ(speed.size(), 1u);
  EXPECT_FLOAT_EQ(speed.begin()->second.m_fScale, 0.0935f);
  EXPECT_FLOAT_EQ(speed.begin()->second.m_fOffset, 0.139f);
  EXPECT_FLOAT_EQ(speed.begin()->second.m_fBoomOrientation, 189.0f);
  EXPECT_EQ(speed.begin()->second.m_sSerialNumber, "2020-02-09");
  EXPECT_EQ(speed.begin()->second.m_sSensorModel, "NRG S1");
  const auto& vane = read.Column("Ch15_Vane_10.00m_SSE_Avg").m_calibrationSequence.GetEvents();
  ASSERT_EQ(vane.size(), 1u);
  EXPECT_FLOAT_EQ(vane.begin()->second.m_fOffset, 343.54f);  // the total direction offset
  EXPECT_EQ(receiver->FindException("WARNING_IMPORT_HEADER_ITEMS_SKIPPED"), nullptr);
}

// A cloud export with stamps in UTC ("...Z") under a header in UTC-5: the
// stamps are read in their own zone, and the heights and units come from
// the channel blocks, never from the channel numbers ("Ch100", "Ch4").
TEST(SymphonieProText, CloudExportWithUtcStamps) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  testing_support::SImportedSections read(testing_support::TestDataPath("nrg/cloud_export_utc_stamps.txt"), 0,
                                          receiver);
  ASSERT_TRUE(read.prepared);
  EXPECT_EQ(read.settings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::NRG_SYMPRO));
  SFileTimeSeriesSection& section = read.Section();
  EXPECT_EQ(section.m_columnData.m_oiUTCOffsetMinutes, std::optional<std::int32_t>(0));
  ASSERT_EQ(section.m_aTimeStamps.size(), 8u);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(section.m_aTimeStamps.front().m_iTicks)),
            "2022-03-17T11:10");
  const struct {
    const char* id;
    std::int32_t type;
    float height;
    std::int32_t units;
  } expected[] = {
      {"Ch2_Anem_85.00m_S_Avg", 3, 85.0f, 2},
      {"Ch4_Anem__Avg", 3, 0.0f, 2},  // a blank height in the block
      {"Ch14_Analog_0.00m_N_Avg", 7, 0.0f, 18},
      {"Ch32_ModbusRTU_2.00m_S_Avg", 12, 2.0f, 34},
      {"Ch100_Calculated__Avg", 14, 0.0f, 34},  // a block without a height
  };
  for (const auto& e : expected) {
    const SColumnDataAndMetaData& column = read.Column(e.id);
    EXPECT_EQ(column.m_nMeasurementType, e.type) << e.id;
    EXPECT_FLOAT_EQ(column.m_fHeight, e.height) << e.id;
    EXPECT_EQ(column.m_nUnits, e.units) << e.id;
  }
}

}  // namespace
