// The MM2 met-mast file of the bundled demo mast and of small masts, read
// back with Python's csv module (testdata/readback/export_table.py) and line
// by line, against the frames' values: header lines, time stamps, speeds in
// m/s (scaled to a target mean when asked), markers of filtered steps, gust
// factors and the figures of the export page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_table_read_back.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/layoutra_mm_file_comparison.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::SplitFields;
using testing::SplitLines;

// The value as correctly rounded printing gives it (exact ties to even).
double Rounded(float value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.*f", decimals, static_cast<double>(value));
  return std::stod(text);
}

class MM2Export : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_mm2_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_settings.m_eFormat = EExportKind::LAYOUTRA;
    m_settings.m_sFileName = (m_folder / "mast.csv").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // M1 from 2021-03-01 00:00: speeds at 80 m (m/s) and at 1500 m (km/h),
  // a direction and a temperature in kelvin; both groups use the one
  // direction, the first the temperature.
  CDataFrame& UseSmallMast(const std::vector<float>& speeds) {
    CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-03-01T00:00:00Z", speeds.size());
    CDataFrame& frame = *dataset.m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Hill";
    testing::PlaceSite(frame, 46.5, 7.25);
    Add(frame, "Spd", 3, 80.0f, EUnit::METRES_PER_SECOND, speeds);
    Add(frame, "SpdHigh", 3, 1500.0f, EUnit::KILOMETRES_PER_HOUR, std::vector<float>(speeds.size(), 36.0f));
    Add(frame, "Dir", 5, 78.0f, EUnit::DEGREES, std::vector<float>(speeds.size(), 270.0f));
    Add(frame, "Tmp", 6, 78.0f, EUnit::KELVIN, std::vector<float>(speeds.size(), 283.15f));
    m_settings.m_asDatasetIDs = {"M1"};
    m_settings.m_layoutraHeightGroups = {{"Spd", "Dir", "Tmp", ""}, {"SpdHigh", "Dir", "", ""}};
    return frame;
  }
  static CDataColumn& Add(CDataFrame& frame, const char* id, std::int32_t type, float height, EUnit unit,
                          std::vector<float> values) {
    CDataColumn& column = testing::AddColumn(frame, id, type, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }

  std::int32_t Export(bool preview = false, CLayoutraMMFileComparison* comparison = nullptr) {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(preview, comparison);
  }
  std::vector<std::string> Lines() const { return SplitLines(testing::ReadTextFile(m_settings.m_sFileName)); }
  // The fields of data row `row` (from 0).
  std::vector<std::string> Row(std::size_t row) const { return SplitFields(Lines().at(8 + row), ','); }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

TEST_F(MM2Export, DemoMastReadBackAgainstTheFrame) {
  if (!testing::HasPython()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  CDataFrame* frame = testing::AddGenericDemoMast(m_workbook);
  ASSERT_NE(frame, nullptr);
  CLocation& location = frame->GetMetadataForWriting(TestWriteKey()).m_location;
  location.SetLatitude(33.5, 'S');
  location.SetLongitude(3.25, 'W');
  m_settings.m_asDatasetIDs = {"mast_10min_demo"};
  m_settings.m_layoutraHeightGroups = {{"Spd80mN", "Dir78mS", "T2m", ""}, {"Spd60mN", "Dir58mS", "", "no such"}};
  ASSERT_EQ(Export(), kExportSucceeded);

  const std::vector<std::string> lines = Lines();
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[0], "MM,2.1");
  EXPECT_EQ(lines[1], "-3.250000,-33.500000,2");
  EXPECT_EQ(lines[2], "80,60");
  EXPECT_EQ(lines[3], "2,2");
  EXPECT_EQ(lines[6], frame->GetMetadata().m_sNickname + ",mast_10min_demo");

  // The gust factor of 80 m from the linked maximum at mean speeds of
  // 15 m/s or more; 1.400 below ten such steps.
  const std::vector<float>& mean80 = frame->FindColumnByID("Spd80mN")->GetValues();
  const std::vector<float>& max80 = frame->FindColumnByID("Spd80mNMax")->GetValues();
  double ratios = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < mean80.size(); ++i) {
    if (!(mean80[i] == MissingValue) && !(max80[i] == MissingValue) && mean80[i] >= 15.0f) {
      ratios += max80[i] / mean80[i];
      ++count;
    }
  }
  const std::vector<std::string> gusts = SplitFields(lines[4], ',');
  ASSERT_EQ(gusts.size(), 2u);
  EXPECT_NEAR(std::stod(gusts[0]), count >= 10 ? ratios / static_cast<double>(count) : 1.4, 5e-4) << count;

  const testing::SReadBack table = testing::ReadBack(m_settings.m_sFileName, ",", {}, "Year");
  ASSERT_EQ(table.m_asHeading.size(), 16u);
  EXPECT_EQ(table.m_asHeading[0], "Year");
  EXPECT_EQ(table.m_asHeading[5], frame->FindColumnByID("Spd80mN")->GetLabel(false) + " [m/s]");
  EXPECT_EQ(table.m_asHeading[7], frame->FindColumnByID("T2m")->GetLabel(false) + " [°C]");
  EXPECT_EQ(table.m_asHeading[8], "Density 80m [kg/m³]");
  EXPECT_EQ(table.m_asHeading[12], "60Temp [°C]");
  EXPECT_EQ(table.m_asHeading[14], "TI [%]");
  EXPECT_EQ(table.m_asHeading[15], "L [m]");
  ASSERT_EQ(table.m_nRows, mean80.size());

  // Speeds and directions with their decimals where both hold a value,
  // else -999 in both; no temperature or ti column: -999 throughout.
  struct SColumnCase {
    std::size_t m_iField;
    const char* m_idValue;
    const char* m_idPartner;
    int m_iDecimals;
  };
  for (const SColumnCase& c : {SColumnCase{5, "Spd80mN", "Dir78mS", 3}, SColumnCase{6, "Dir78mS", "Spd80mN", 1},
                               SColumnCase{10, "Spd60mN", "Dir58mS", 3}, SColumnCase{11, "Dir58mS", "Spd60mN", 1}}) {
    const std::vector<float>& values = frame->FindColumnByID(c.m_idValue)->GetValues();
    const std::vector<float>& partner = frame->FindColumnByID(c.m_idPartner)->GetValues();
    double sum = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      sum += (values[i] == MissingValue) || (partner[i] == MissingValue) ? -999.0 : Rounded(values[i], c.m_iDecimals);
    }
    EXPECT_EQ(table.m_aColumns.at(c.m_iField).first, values.size()) << c.m_idValue;
    EXPECT_NEAR(table.m_aColumns.at(c.m_iField).second, sum, 1e-6 * std::fabs(sum) + 1e-3) << c.m_idValue;
  }
  const double rows = static_cast<double>(table.m_nRows);
  EXPECT_DOUBLE_EQ(table.m_aColumns.at(12).second, -999.0 * rows);
  EXPECT_DOUBLE_EQ(table.m_aColumns.at(14).second, -999.0 * rows);
  EXPECT_DOUBLE_EQ(table.m_aColumns.at(15).second, 0.0);
  // A density wherever the speed and direction or the temperature hold a
  // value, whatever the other fields hold; -999 on a step of neither,
  // where it would be the standard atmosphere's.
  const std::vector<float>& dir78 = frame->FindColumnByID("Dir78mS")->GetValues();
  const std::vector<float>& t2 = frame->FindColumnByID("T2m")->GetValues();
  double neither = 0.0;
  for (std::size_t i = 0; i < mean80.size(); ++i) {
    neither += (mean80[i] == MissingValue || dir78[i] == MissingValue) && t2[i] == MissingValue ? 1.0 : 0.0;
  }
  EXPECT_EQ(table.m_aColumns.at(8).first, table.m_nRows);
  const double densities = table.m_aColumns.at(8).second + 999.0 * neither;
  EXPECT_GT(densities, 0.9 * (rows - neither));
  EXPECT_LT(densities, 1.4 * (rows - neither));
}

// The position line is two numbers: a site never located is refused with
// nothing written, not placed at 0, 0; at 0, 0 itself it is a place.
TEST_F(MM2Export, ASiteNeverLocatedIsRefusedNotWrittenAtZeroZero) {
  CDataFrame& frame = UseSmallMast({5.0f, 6.0f, 7.0f});
  frame.GetMetadataForWriting(TestWriteKey()).m_location = CLocation();
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_LOCATION_NOT_KNOWN"));
  EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
  testing::PlaceSite(frame, 0.0, 0.0);
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(Lines().at(1), "0.000000,0.000000,2");
}

TEST_F(MM2Export, PreviewStopsAfterAThousandRows) {
  UseSmallMast(std::vector<float>(1200, 6.0f));
  for (const auto& [preview, rows] : {std::pair{true, 1000u}, {false, 1200u}}) {
    ASSERT_EQ(Export(preview), kExportSucceeded);
    EXPECT_EQ(Lines().size(), 8u + rows) << preview;
  }
}

TEST_F(MM2Export, RowsOfASmallMast) {
  UseSmallMast({7.0f, 9.0f, 8.0f, 8.0f});
  testing::SetFlag(*m_workbook.GetDataset("M1")->m_pDataFrame->FindColumnByID("Spd"), "Icing", 1, 1);
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 8u + 4u);
  // 1500 m without digit grouping: a "1,500" would split the fields.
  EXPECT_EQ(lines[2], "80,1500");
  EXPECT_EQ(lines[4], "1.400,1.400");  // no linked maximum
  EXPECT_EQ(lines[5], "0");
  EXPECT_EQ(lines[6], "Hill,M1");
  EXPECT_EQ(SplitFields(lines[7], ',').size(), 16u);
  EXPECT_NE(lines[7].find(",Density 1500m [kg/m³],"), std::string::npos);

  const std::vector<std::string> first = Row(0);
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 5),
            (std::vector<std::string>{"2021", "3", "1", "0", "0"}));
  EXPECT_EQ(first[5], "7.000");
  EXPECT_EQ(first[6], "270.0");
  EXPECT_EQ(first[7], "10.00");  // 283.15 K
  EXPECT_EQ(first[10], "10.000");  // 36 km/h
  EXPECT_EQ(first[12], "-999.00");
  EXPECT_EQ(first[14], "-999.00");
  EXPECT_EQ(first[15], "0");
  // The step whose speed is flagged out: both fields of its group only,
  // its density kept.
  const std::vector<std::string> flagged = Row(1);
  EXPECT_EQ(std::vector<std::string>(flagged.begin() + 1, flagged.begin() + 5),
            (std::vector<std::string>{"3", "1", "0", "10"}));
  EXPECT_EQ(flagged[5], "-999");
  EXPECT_EQ(flagged[6], "-999");
  EXPECT_EQ(flagged[7], "10.00");
  EXPECT_EQ(flagged[8], first[8]);
  EXPECT_EQ(flagged[10], "10.000");
}

// An export period that starts after the frame: rows from its first step,
// with the values and densities of those steps.
TEST_F(MM2Export, ExportPeriodInsideTheFrame) {
  UseSmallMast({7.0f, 9.0f, 8.0f, 6.0f});
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> whole = Lines();
  m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  m_settings.m_drSpecifiedDateRange =
      CDateRange(testing::T("2021-03-01T00:10:00Z"), testing::T("2021-03-01T00:30:00Z"));
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 8u + 2u);
  EXPECT_EQ(lines[8], whole[9]);
  EXPECT_EQ(lines[9], whole[10]);
  EXPECT_EQ(lines[8].substr(0, 20), "2021,3,1,0,10,9.000,");
}

// The factor is the one the file was scaled by; where no factor reaches
// the target (a reference of no value, or of calm only) the file keeps the
// measured speeds and the page's figures of no value are not known.
TEST_F(MM2Export, ScalingToTheTargetMeanOfTheReference) {
  constexpr float M = MissingValue;
  struct SCase {
    const char* m_sName;
    std::vector<float> m_afSpeeds;
    bool m_bScale;
    const char* m_idReference;
    float m_fFactor;  // applied to the file's speeds
    std::uint64_t m_nCount;
    std::optional<float> m_ofShownFactor;
    std::optional<float> m_ofDistributionMean;
  };
  // Bin centres of 1 m/s bins from 0: 7.5, 9.5, 8.5, 8.5, scaled or not
  // (7.7, 9.9, 8.8, 8.8 stay in their bins).
  for (const SCase& c : {SCase{"scaled by the 80 m speed", {7.0f, 9.0f, 8.0f, 8.0f}, true, "Spd", 1.1f, 4, 1.1f, 8.5f},
                         SCase{"not asked", {7.0f, 9.0f, 8.0f, 8.0f}, false, "Spd", 1.0f, 4, 1.0f, 8.5f},
                         SCase{"reference in no group", {7.0f, 9.0f, 8.0f, 8.0f}, true, "Spare", 1.0f, 0, {}, {}},
                         SCase{"a reference of no value", {M, M, M, M}, true, "Spd", 1.0f, 0, {}, {}},
                         SCase{"not asked of a reference of no value", {M, M, M, M}, false, "Spd", 1.0f, 0, {}, {}},
                         SCase{"a reference of calm only", {0.0f, 0.0f, 0.0f, 0.0f}, true, "Spd", 1.0f, 4, {}, 0.5f}}) {
    SCOPED_TRACE(c.m_sName);
    m_workbook.m_apDatasets.clear();
    CDataFrame& frame = UseSmallMast(c.m_afSpeeds);
    Add(frame, "Spare", 3, 40.0f, EUnit::METRES_PER_SECOND, {4.0f, 4.0f, 4.0f, 4.0f});
    m_settings.m_bLayoutraScaleWindSpeed = c.m_bScale;
    m_settings.m_kLayoutraHWSColumn = {"M1", "", c.m_idReference};
    m_settings.m_fLayoutraTargetWindSpeed = 8.8f;
    CLayoutraMMFileComparison comparison;
    ASSERT_EQ(Export(false, &comparison), kExportSucceeded);
    for (std::size_t row = 0; row < 4; ++row) {
      const std::vector<std::string> fields = Row(row);
      ASSERT_EQ(fields.size(), 16u);
      if (c.m_afSpeeds[row] == M) {
        EXPECT_EQ(fields[5], "-999") << row;
        EXPECT_EQ(fields[6], "-999") << row;
      } else {
        EXPECT_NEAR(std::stod(fields[5]), c.m_afSpeeds[row] * c.m_fFactor, 5e-4) << row;
        EXPECT_EQ(fields[6], "270.0");
      }
      EXPECT_NEAR(std::stod(fields[10]), 10.0 * c.m_fFactor, 5e-4) << row;
      EXPECT_EQ(fields[7], "10.00");
    }
    EXPECT_EQ(comparison.m_referenceStats.m_nCount, c.m_nCount);
    EXPECT_EQ(comparison.m_ofScalingFactor.has_value(), c.m_ofShownFactor.has_value());
    if (comparison.m_ofScalingFactor && c.m_ofShownFactor) {
      EXPECT_NEAR(*comparison.m_ofScalingFactor, *c.m_ofShownFactor, 1e-5f);
    }
    for (const std::optional<float>& mean :
         {comparison.m_ofDistributionMean, comparison.m_ofUnbiasedDistributionMean}) {
      EXPECT_EQ(mean.has_value(), c.m_ofDistributionMean.has_value());
      if (mean && c.m_ofDistributionMean) {
        EXPECT_NEAR(*mean, *c.m_ofDistributionMean, 1e-4f);
      }
    }
    if (std::string(c.m_idReference) == "Spd" && c.m_nCount > 0 && c.m_afSpeeds.front() > 0.0f) {
      EXPECT_NEAR(comparison.m_referenceStats.m_fMean, 8.0f, 1e-5f);
      EXPECT_NEAR(comparison.m_scaledReferenceStats.m_fMean, 8.0f * c.m_fFactor, 1e-4f);
      EXPECT_NEAR(comparison.m_scaledReferenceStats.m_fMax, 9.0f * c.m_fFactor, 1e-4f);
      EXPECT_EQ(comparison.m_sReferenceLabel, frame.FindColumnByID("Spd")->GetLabel(false));
    }
  }
}

TEST_F(MM2Export, FailsBeforeWritingAnything) {
  struct SCase {
    const char* m_sName;
    std::vector<SFileExportSettings::SLayoutraColumnIDs> m_groups;
    EUnit m_eElevationUnit;
    const char* m_sKey;
  };
  for (const SCase& c :
       {SCase{"no group", {}, EUnit::METRES, "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"},
        SCase{"direction not in the frame", {{"Spd", "Dir", "", ""}, {"Spd", "Gone", "", ""}}, EUnit::METRES,
              "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"},
        SCase{"no speed", {{"", "Dir", "", ""}}, EUnit::METRES, "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"},
        SCase{"elevation not a length", {{"Spd", "Dir", "", ""}}, EUnit::DEGREES_CELSIUS,
              "ERROR_EXPORT_ELEVATION_NOT_IN_METRES"}}) {
    SCOPED_TRACE(c.m_sName);
    m_workbook.m_apDatasets.clear();
    m_pReceiver = std::make_shared<testing::CExportReceiver>();
    CDataFrame& frame = UseSmallMast({7.0f, 9.0f});
    CLocation& location = frame.GetMetadataForWriting(TestWriteKey()).m_location;
    location.SetElevation(location.GetElevation(), ToCode(c.m_eElevationUnit));
    m_settings.m_layoutraHeightGroups = c.m_groups;
    EXPECT_EQ(Export(), kExportFailed);
    EXPECT_TRUE(m_pReceiver->HasError(c.m_sKey));
    EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
