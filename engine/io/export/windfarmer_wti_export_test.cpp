// The WindFarmer WTI export of a small mast whose cells fall back as the
// file's readers expect: a sparse cell to its bin over all sectors, a
// sparse bin to the whole table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::SplitLines;

// Steps 0-36: 8 m/s from the north, TI 0.1234; 37-39: 8 m/s from the
// east, TI 0.21; 40-43: 3 m/s from the south, TI 0.30; 44-45: calm (below
// the first edge). The speed's deviation is 1.0 throughout.
class WindFarmerWTIExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_wti_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-03-01T00:00:00Z", 46);
    CDataFrame& frame = *dataset.m_pDataFrame;
    std::vector<float> speeds(46, 8.0f);
    std::vector<float> directions(46, 0.0f);
    std::vector<float> turbulence(46, 0.1234f);
    for (std::size_t i = 37; i < 40; ++i) {
      directions[i] = 90.0f;
      turbulence[i] = 0.21f;
    }
    for (std::size_t i = 40; i < 46; ++i) {
      speeds[i] = i < 44 ? 3.0f : 0.2f;
      directions[i] = 180.0f;
      turbulence[i] = 0.30f;
    }
    m_pSpeed = &testing::AddColumn(frame, "Spd", 3, 1, 80.0f);
    m_pSpeed->GetValuesForWriting(TestWriteKey()) = speeds;
    m_pDeviation = &testing::AddColumn(frame, "SpdSD", 3, 2, 80.0f);
    m_pDeviation->GetValuesForWriting(TestWriteKey()).assign(46, 1.0f);
    CDataColumn& ti = testing::AddColumn(frame, "TI", 10, 1, 80.0f);
    ti.GetValuesForWriting(TestWriteKey()) = turbulence;
    testing::AddColumn(frame, "Dir", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = directions;
    EXPECT_TRUE(m_pSpeed->AddLink(LINK_TO_TI, &ti, true));
    m_settings.m_eFormat = EExportKind::WINDFARMER_WTI;
    m_settings.m_asDatasetIDs = {"M1"};
    m_settings.m_kSpdColumn = {"M1", "", "Spd"};
    m_settings.m_kDirColumn = {"M1", "", "Dir"};
    m_settings.m_nDirectionSectors = 12;
    m_settings.m_sFileName = (m_folder / "out.wti").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::int32_t Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(false, nullptr);
  }
  // The 8-character cell of a sector in a table line.
  static std::string Cell(const std::string& line, std::size_t sector, std::size_t lead = 2) {
    return line.substr(lead + sector * 8, 8);
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pDeviation = nullptr;
  SFileExportSettings m_settings;
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

TEST_F(WindFarmerWTIExport, TablesWithTheirFallbacks) {
  EXPECT_TRUE(m_pSpeed->AddLink(LINK_TO_STATISTIC, m_pDeviation, true));
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> lines = SplitLines(testing::ReadTextFile(m_settings.m_sFileName));
  ASSERT_EQ(lines.size(), 2u + 25u + 2u + 25u + 2u + 25u);
  EXPECT_EQ(lines[0].rfind("#Created ", 0), 0u);
  EXPECT_EQ(lines[1], "12");
  EXPECT_EQ(lines[27], "");
  EXPECT_EQ(lines[28], "#Sigma sigma");
  EXPECT_EQ(lines[55], "#Bin counts");
  for (std::size_t b = 0; b < 25; ++b) {
    EXPECT_EQ(lines[2 + b].size(), 2u + 12u * 8u) << b;
    EXPECT_EQ(lines[29 + b].size(), 2u + 12u * 8u) << b;
    EXPECT_EQ(lines[56 + b].rfind("#" + std::string(b + 1 < 10 ? " " : "") + std::to_string(b + 1), 0), 0u);
  }
  const std::string& bin8 = lines[2 + 7];
  EXPECT_EQ(bin8.substr(0, 2), " 8");
  EXPECT_EQ(Cell(bin8, 0), " 12.3400");
  // Three samples: the bin's mean over all sectors, (37 x 0.1234 + 3 x 0.21) / 40.
  EXPECT_EQ(Cell(bin8, 3), " 12.9895");
  EXPECT_EQ(Cell(bin8, 6), " 12.9895");
  // Four samples in the whole bin: the whole table's mean,
  // (37 x 0.1234 + 3 x 0.21 + 4 x 0.30) / 44; calm steps take no part.
  EXPECT_EQ(Cell(lines[2 + 2], 6), " 14.5359");
  EXPECT_EQ(Cell(lines[2], 0), " 14.5359");
  EXPECT_EQ(Cell(lines[29 + 7], 0), "  0.0000");
  const std::string& counts8 = lines[56 + 7];
  EXPECT_EQ(Cell(counts8, 0, 3), "      37");
  EXPECT_EQ(Cell(counts8, 3, 3), "       3");
  EXPECT_EQ(Cell(lines[56 + 2], 6, 3), "       4");
  EXPECT_EQ(Cell(lines[56], 0, 3), "       0");
}

// A period that holds samples exports; one of calm steps alone, or no
// step at all, would be a table of zeros and fails, writing nothing.
TEST_F(WindFarmerWTIExport, APeriodWithoutSamplesFails) {
  EXPECT_TRUE(m_pSpeed->AddLink(LINK_TO_STATISTIC, m_pDeviation, true));
  const struct {
    const char* start;
    const char* end;
    bool exported;
  } cases[] = {{"2021-03-01T06:40:00Z", "2021-03-01T07:20:00Z", true},
               {"2021-03-01T07:20:00Z", "2021-03-01T07:40:00Z", false},
               {"2021-03-01T08:00:00Z", "2021-03-01T09:00:00Z", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    fs::remove(m_settings.m_sFileName);
    m_pReceiver = std::make_shared<testing::CExportReceiver>();
    m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
    m_settings.m_drSpecifiedDateRange = CDateRange(testing::T(c.start), testing::T(c.end));
    EXPECT_EQ(Export(), c.exported ? kExportSucceeded : kExportFailed);
    EXPECT_EQ(m_pReceiver->HasError("ERROR_EXPORT_TURBULENCE_TABLE_NO_DATA"), !c.exported);
    const std::vector<std::string> lines = SplitLines(testing::ReadTextFile(m_settings.m_sFileName));
    if (c.exported) {
      // Steps 40-43: 3 m/s from the south.
      ASSERT_EQ(lines.size(), 81u);
      EXPECT_EQ(Cell(lines[56 + 2], 6, 3), "       4");
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(WindFarmerWTIExport, SpeedWithoutDeviationFails) {
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_TURBULENCE_TABLE_NOT_CALCULATED"));
  EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
}

}  // namespace
}  // namespace aeolyx_engine_lib
