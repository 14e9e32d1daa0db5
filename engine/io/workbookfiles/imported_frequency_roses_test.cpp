// Frequency roses of every direction of two masts imported from real logger
// files: each rose's sectors add up to its total, on the columns' own steps
// and on the steps the directions share.
#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing::TestDataPath;

// Six direction columns, three from each mast, go through the same check twice: first each on its
// own steps, then on the steps shared across the datasets. The totals of the first pass are kept
// as upper bounds for the second.
TEST(ImportedFrequencyRoses, SectorsAddUpToTheTotalsOfBothMasts) {
  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv"), TestDataPath("campbell/toa5_mast_demo.csv")};
  AddDataToWorkbook(workbook, request, {});
  std::vector<TriKey> keys;
  for (const char* datasetID : {"mast_10min_demo", "toa5_mast_demo"}) {
    const CDataset* dataset = workbook.FindDataset(datasetID);
    ASSERT_NE(dataset, nullptr) << datasetID;
    for (const char* columnID : {"Dir78mS", "Dir58mS", "Dir38mS"}) {
      const CDataColumn* direction = dataset->m_pDataFrame->FindColumnByID(columnID);
      ASSERT_NE(direction, nullptr) << datasetID << " " << columnID;
      keys.push_back(direction->GetTriKey());
    }
  }

  // Filled in the order of the keys, so the index of a key also finds its total.
  std::vector<std::uint64_t> ownTotals;
  // NONE has to come first, because the pass across datasets reads the totals it stores.
  for (const std::int32_t mode : {CConcurrencyRequirement::NONE, CConcurrencyRequirement::ACROSS_DATASETS}) {
    SCOPED_TRACE(mode);
    CFilterCriteria filter(workbook);
    filter.m_concurrency.m_iMode = mode;
    CVizadivaFrequencyBySectorCaboodle caboodle;
    ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, keys, filter, 16, false));
    // The loop below indexes the entries by key, so a missing entry must stop the test here.
    ASSERT_EQ(caboodle.m_aEntries.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const SFrequencyBySectorEntry& entry = caboodle.m_aEntries[i];
      EXPECT_EQ(entry.m_key, keys[i]);
      // Two masts: every label names its mast.
      EXPECT_EQ(entry.m_sLabel, workbook.GetDataColumn(keys[i])->GetLabel(true));
      const CVizadivaFrequencyBySector& rose = entry.m_frequency;
      ASSERT_EQ(rose.GetSectors().size(), 16u);
      // Calm steps are counted apart from the others within each sector, so neither sum alone
      // gives the number of steps in the rose.
      std::uint64_t counted = 0;
      std::uint64_t calm = 0;
      float percent = 0.0f;
      for (const auto& sector : rose.GetSectors()) {
        counted += sector.m_nCount;
        calm += sector.m_nCalmCount;
        percent += sector.m_fFrequency + sector.m_fCalmFrequency;
      }
      EXPECT_EQ(counted, rose.GetTotal().m_nCount);
      EXPECT_EQ(calm, rose.GetTotal().m_nCalmCount);
      // Both kinds of frequency are percentages of the same whole and reach 100 only together. The
      // tolerance absorbs the rounding of 32 float additions, two for each of 16 sectors.
      EXPECT_NEAR(percent, 100.0f, 1e-3f);
      const std::uint64_t total = counted + calm;
      // Keeps the sums from agreeing merely because a rose is empty or nearly so.
      EXPECT_GT(total, 100u);
      if (mode == CConcurrencyRequirement::NONE) {
        ownTotals.push_back(total);
      } else {
        // The shared steps are some of each column's own.
        EXPECT_LE(total, ownTotals[i]);
      }
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
