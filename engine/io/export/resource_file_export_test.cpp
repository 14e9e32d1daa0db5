// The resource file of a small mast and of the bundled demo mast, read back
// line by line and with Python's csv module (testdata/readback/
// export_table.py): header, site notes, channel blocks, the table's
// headings, decimals, flag codes at excluded steps and every step of the
// frame whatever the export period.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_table_read_back.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::SplitLines;

constexpr float M = MissingValue;

class ResourceFileExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_resource_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_settings.m_eFormat = EExportKind::BKRO;
    m_settings.m_sFileName = (m_folder / "site.txt").string();
    m_settings.m_cDelimiter = ',';
    m_settings.m_sMissingDataIndicator = "NaN";
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // M1 from 2021-03-01 00:00, four steps: a speed mean (0 to 25.3 m/s)
  // with its deviation, maximum and minimum, a direction mean, and an
  // unlinked deviation that is no channel. "Icing" declares code 17,
  // "Frost" and "Bird" codes 5 and 9, "Shade" none; all keep data out.
  CDataFrame& UseSmallMast(std::uint64_t steps = 4) {
    CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-03-01T00:00:00Z", steps);
    CDataFrame& frame = *dataset.m_pDataFrame;
    CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
    flags.AddFlagIfNew(CFlag("Frost", 0, true, false, "code: 5 frost"));
    flags.AddFlagIfNew(CFlag("Bird", 0, true, false, "Code:  9"));
    flags.AddFlagIfNew(CFlag("Shade", 0, true, false, "tower shading"));
    CFlag icing = *flags.FindFlag("Icing");
    icing.m_sDescription = "Code: 17 icing";
    flags.UpdateFlag(icing);
    const auto values = [steps](std::vector<float> first) {
      first.resize(steps, first.back());
      return first;
    };
    CDataColumn& mean = Add(frame, "Spd", 3, 1, values({7.5f, 0.0f, 25.3f, M}));
    for (const auto& [id, subtype] : {std::pair{"SpdSD", 2}, {"SpdMax", 4}, {"SpdMin", 3}}) {
      EXPECT_TRUE(mean.AddLink(LINK_TO_STATISTIC, &Add(frame, id, 3, subtype, values({1.0f, 0.5f, 2.0f, 1.0f})),
                               true));
    }
    Add(frame, "Dir", 5, 1, values({270.0f, 359.0f, 12.5f, 90.0f}));
    Add(frame, "Loose", 3, 2, values({1.0f, 1.0f, 1.0f, 1.0f}));
    m_settings.m_asDatasetIDs = {"M1"};
    return frame;
  }
  static CDataColumn& Add(CDataFrame& frame, const char* id, std::int32_t type, std::int32_t subtype,
                          std::vector<float> values) {
    CDataColumn& column = testing::AddColumn(frame, id, type, subtype, 80.0f);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(type == 5 ? EUnit::DEGREES : EUnit::METRES_PER_SECOND);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }

  std::int32_t Export(bool preview = false) {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(preview, nullptr);
  }
  std::vector<std::string> Lines() const { return SplitLines(testing::ReadTextFile(m_settings.m_sFileName)); }
  // The lines from the table's heading on.
  std::vector<std::string> Table() const {
    const std::vector<std::string> lines = Lines();
    const auto heading = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.rfind("Timestamp", 0) == 0; });
    return {heading, lines.end()};
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

TEST_F(ResourceFileExport, HeaderSiteNotesChannelBlocksAndTable) {
  UseSmallMast();
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 30u);
  EXPECT_EQ(lines[0], "ZK Zuderuveve Resource File");
  EXPECT_EQ(lines[1], "Schema: 1");
  EXPECT_EQ(lines[2].rfind("Created on: ", 0), 0u);
  // The time of day with seconds and the offset right after them.
  EXPECT_TRUE(lines[2].back() == 'Z' || lines[2][lines[2].size() - 3] == ':') << lines[2];
  std::size_t at = 3;
  if (lines[at].rfind("Created by: ", 0) == 0) {
    ++at;
  }
  EXPECT_EQ(lines[at], "");
  const std::vector<std::string> notes(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                       lines.begin() + static_cast<std::ptrdiff_t>(at) + 9);
  EXPECT_EQ(notes, (std::vector<std::string>{"Site name: M1", "Site description: ", "Latitude: unknown",
                                             "Longitude: unknown", "Elevation: unknown", "Time zone: UTC",
                                             "Calm threshold: 3 m/s", ""}));
  // Channels are the two means, in the frame's order, six lines each.
  const auto block = lines.begin() + static_cast<std::ptrdiff_t>(at) + 9;
  EXPECT_EQ(std::vector<std::string>(block, block + 12),
            (std::vector<std::string>{"Channel: 1", "Type: Spd", "Label: Spd", "Height: 80.0 m", "Units: m/s", "",
                                      "Channel: 2", "Type: DIR", "Label: Dir", "Height: 80.0 m", "Units: °", ""}));
  // Speeds of 0 to 25.3 get three decimals, as the preference asks.
  EXPECT_EQ(std::vector<std::string>(block + 12, lines.end()),
            (std::vector<std::string>{"Timestamp,CH1_average,CH1_std_dev,CH1_Max,CH1_Min,CH2_average",
                                      "2021-03-01 00:00,7.500,1.0000,1.0000,1.0000,270.00",
                                      "2021-03-01 00:10,0.000,0.5000,0.5000,0.5000,359.00",
                                      "2021-03-01 00:20,25.300,2.0000,2.0000,2.0000,12.50",
                                      "2021-03-01 00:30,NaN,1.0000,1.0000,1.0000,90.00"}));
}

TEST_F(ResourceFileExport, FlagCodesDecimalsAndEveryStep) {
  CDataFrame& frame = UseSmallMast();
  CDataColumn& speed = *frame.FindColumnByID("Spd");
  testing::SetFlag(speed, "Icing", 0, 0);
  testing::SetFlag(speed, "Frost", 1, 1);
  testing::SetFlag(speed, "Bird", 1, 1);   // "Bird" before "Frost": code 9
  testing::SetFlag(speed, "Shade", 2, 2);  // no code
  testing::SetFlag(speed, "Check", 3, 3);  // counts in calculations, and the value is missing
  testing::SetFlag(*frame.FindColumnByID("SpdMax"), "Icing", 3, 3);
  // The export period does not shorten the table.
  m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  m_settings.m_drSpecifiedDateRange =
      CDateRange(testing::T("2021-03-01T00:10:00Z"), testing::T("2021-03-01T00:20:00Z"));
  ASSERT_EQ(Export(), kExportSucceeded);
  // Four significant digits of the extremes: the statistics 0.5 to 2 get
  // four decimals, directions up to 359 two (above the preference's one).
  EXPECT_EQ(Table(), (std::vector<std::string>{"Timestamp,CH1_average,CH1_std_dev,CH1_Max,CH1_Min,CH2_average",
                                               "2021-03-01 00:00,17,1.0000,1.0000,1.0000,270.00",
                                               "2021-03-01 00:10,9,0.5000,0.5000,0.5000,359.00",
                                               "2021-03-01 00:20,NaN,2.0000,2.0000,2.0000,12.50",
                                               "2021-03-01 00:30,NaN,1.0000,17,1.0000,90.00"}));
}

// The export's flag selection, not each flag's own switch, decides which
// steps are written: a step it leaves out holds the code its first flag
// declares, or the missing-data text (unflagged steps too, when it leaves
// out unflagged data). Read back with Python's csv module.
TEST_F(ResourceFileExport, StepsTheFlagSelectionLeavesOut) {
  if (!testing::HasPython()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  CDataFrame& frame = UseSmallMast();
  m_settings.m_sMissingDataIndicator = "-";  // "NaN" would read as a number
  CDataColumn& speed = *frame.FindColumnByID("Spd");
  testing::SetFlag(speed, "Icing", 0, 0);  // code 17, left out of calculations
  testing::SetFlag(speed, "Check", 1, 1);  // no code, counts in calculations
  testing::SetFlag(*frame.FindColumnByID("Dir"), "Frost", 2, 2);  // code 5
  struct SCase {
    const char* m_sName;
    std::set<std::string> m_setIncluded;
    std::set<std::string> m_setExcluded;
    // Rows 0 to 2 of the speed mean and the direction; row 3's speed is
    // missing in every case.
    std::vector<std::vector<std::string>> m_aasFields;
  };
  const std::vector<SCase> cases = {
      {"the flags' own switches", {}, {}, {{"17", "270.00"}, {"0.000", "359.00"}, {"25.300", "5"}}},
      {"Icing taken in, Check and unflagged data left out",
       {"Icing"},
       {"Check"},
       {{"7.500", "-"}, {"-", "-"}, {"-", "5"}}},
      {"a flag on no step alone", {"Hold"}, {}, {{"17", "-"}, {"-", "-"}, {"-", "5"}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    m_settings.m_setIncludedFlagIDs = c.m_setIncluded;
    m_settings.m_setExcludedFlagIDs = c.m_setExcluded;
    ASSERT_EQ(Export(), kExportSucceeded);
    const testing::SReadBack table = testing::ReadBack(m_settings.m_sFileName, ",", {0, 1, 2, 3});
    ASSERT_EQ(table.m_asHeading,
              (std::vector<std::string>{"Timestamp", "CH1_average", "CH1_std_dev", "CH1_Max", "CH1_Min",
                                        "CH2_average"}));
    ASSERT_EQ(table.m_nRows, 4u);
    for (std::size_t row = 0; row < 3; ++row) {
      const std::vector<std::string>& fields = table.m_mapRows.at(row);
      ASSERT_EQ(fields.size(), 6u);
      EXPECT_EQ((std::vector<std::string>{fields[1], fields[5]}), c.m_aasFields[row]) << "row " << row;
    }
    EXPECT_EQ(table.m_mapRows.at(3).at(1), "-");
  }
}

TEST_F(ResourceFileExport, PreviewStopsAfter1002Lines) {
  UseSmallMast(1500);
  for (const auto& [preview, rows] : {std::pair{true, 1002u}, {false, 1500u}}) {
    ASSERT_EQ(Export(preview), kExportSucceeded);
    EXPECT_EQ(Table().size(), 1u + rows) << preview;
  }
}

TEST_F(ResourceFileExport, FramesWithoutChannels) {
  struct SCase {
    const char* m_sName;
    bool m_bStatisticOnly;
    const char* m_sLast;
  };
  for (const SCase& c : {SCase{"no column", false, "***** No columns matched the export criteria *****"},
                         SCase{"no mean", true, "***** No channels *****"}}) {
    m_workbook.m_apDatasets.clear();
    CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-03-01T00:00:00Z", 2);
    if (c.m_bStatisticOnly) {
      Add(*dataset.m_pDataFrame, "SpdSD", 3, 2, {1.0f, 1.0f});
    }
    m_settings.m_asDatasetIDs = {"M1"};
    ASSERT_EQ(Export(), kExportSucceeded) << c.m_sName;
    const std::string text = testing::ReadTextFile(m_settings.m_sFileName);
    EXPECT_EQ(text.substr(text.size() - std::string(c.m_sLast).size()), c.m_sLast) << c.m_sName;
    EXPECT_NE(text.find("Calm threshold: 3 m/s\n\n"), std::string::npos) << c.m_sName;
  }
  // The zone line only for a frame whose time stamps carry a zone.
  for (const auto& [start, zoneLine] : {std::pair{"2021-03-01T00:00:00+01:00", "Time zone: +01:00\n"},
                                        {"2021-03-01T00:00:00-03:30", "Time zone: -03:30\n"},
                                        {"2021-03-01T00:00:00", ""}}) {
    m_workbook.m_apDatasets.clear();
    testing::AddExportDataset(m_workbook, "M1", start, 2);
    ASSERT_EQ(Export(), kExportSucceeded) << start;
    const std::string text = testing::ReadTextFile(m_settings.m_sFileName);
    EXPECT_NE(text.find("Elevation: unknown\n" + std::string(zoneLine) + "Calm threshold: "), std::string::npos) << start;
  }
  m_settings.m_asDatasetIDs = {"Gone"};
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_NO_DATASET_OF_FIRST_COLUMN"));
}

// The demo mast: a field per mean and linked statistic, every step, and
// each column's sum as Python reads it against the frame's values.
TEST_F(ResourceFileExport, DemoMastReadBack) {
  if (!testing::HasPython()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  CDataFrame* frame = testing::AddGenericDemoMast(m_workbook);
  ASSERT_NE(frame, nullptr);
  m_settings.m_asDatasetIDs = {"mast_10min_demo"};
  m_settings.m_sMissingDataIndicator = "-";  // "NaN" would read as a number
  ASSERT_EQ(Export(), kExportSucceeded);
  const testing::SReadBack table = testing::ReadBack(m_settings.m_sFileName, ",", {0});
  ASSERT_EQ(table.m_nRows, static_cast<std::size_t>(frame->GetNumberOfTimeSteps()));
  std::vector<const CDataColumn*> fields;
  for (const CDataColumn* column : frame->GetColumns()) {
    if (column->GetSubtype() != 1) {
      continue;
    }
    fields.push_back(column);
    for (const std::int32_t subtype : {2, 4, 3}) {
      if (const CDataColumn* linked = column->FindLinkedColumnWithSubtype(subtype)) {
        fields.push_back(linked);
      }
    }
  }
  ASSERT_EQ(table.m_asHeading.size(), fields.size() + 1);
  ASSERT_EQ(table.m_aColumns.size(), fields.size() + 1);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    // Each value rounded to the decimals the field's first value shows.
    const std::string& first = table.m_mapRows.at(0).at(f + 1);
    const std::size_t point = first.find('.');
    const double rounding = 0.5 * std::pow(10.0, point == std::string::npos ? 0.0 : -double(first.size() - point - 1));
    double sum = 0.0;
    std::size_t count = 0;
    for (const float value : fields[f]->GetValues()) {
      if (value != MissingValue) {
        sum += value;
        ++count;
      }
    }
    EXPECT_EQ(table.m_aColumns[f + 1].first, count) << fields[f]->GetID();
    EXPECT_NEAR(table.m_aColumns[f + 1].second, sum, rounding * static_cast<double>(count) + 1e-6)
        << fields[f]->GetID();
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
