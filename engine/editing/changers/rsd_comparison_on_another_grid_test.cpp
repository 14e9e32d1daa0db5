// The remote-sensing comparison test under a filter whose condition is read
// on another grid than the one it pairs the speeds on: the condition's steps
// are taken onto the pairing grid, and the flags of the column it reads
// still select steps there. Frames are resampled by the downsampling
// workhorse, as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/editing/editing_kinds.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kSteps = 1200;  // ten-minute steps
constexpr std::int64_t kFlaggedSteps = 300;

TEST(RSDComparisonOnAnotherGrid, AConditionsColumnKeepsItsFlags) {
  RegisterEditingKinds();
  CWorkbook workbook;
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", kSteps).m_pDataFrame;
  CDataFrame& lidar = *testing::AddDataset(workbook, "Lidar", "2021-01-01T00:00:00Z", kSteps).m_pDataFrame;
  mast.GetMetadataForWriting(TestWriteKey()).m_eStationType = 0;
  lidar.GetMetadataForWriting(TestWriteKey()).m_eStationType = 3;
  CDataColumn& reference = testing::AddColumn(mast, "WS80", 3, 1, 80.0f);
  CDataColumn& device = testing::AddColumn(lidar, "WS80", 3, 1, 80.0f);
  // The lidar's second sensor, which the condition reads, is flagged in
  // its first 300 steps.
  CDataColumn& second = testing::AddColumn(lidar, "WS60", 3, 1, 60.0f);
  for (std::uint64_t i = 0; i < kSteps; ++i) {
    reference.GetValuesForWriting(TestWriteKey())[i] = 6.0f + static_cast<float>(i % 7);
    device.GetValuesForWriting(TestWriteKey())[i] = 6.5f + static_cast<float>(i % 7);
    second.GetValuesForWriting(TestWriteKey())[i] = 5.0f;
  }
  lidar.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
  second.GetFlaggedSegmentsForWriting(TestWriteKey())
      .SetChain("Icing", CSegmentChain(lidar, CSegment(0, kFlaggedSteps - 1)));
  SRSDComparisonSettings settings;
  settings.SetDefaultDatasets(workbook);

  for (const bool unflaggedOnly : {false, true}) {
    SCOPED_TRACE(unflaggedOnly ? "unflagged data" : "every flag");
    CFilterCriteria filter(workbook);
    filter.AddDataCriterionBetween(second.GetTriKey(), 0.0f, 10.0f, false);
    // The condition is read on whole hours.
    ASSERT_TRUE(filter.SetTimeContext(CTimeContext(testing::T("2021-01-01T00:00:00Z"), kMicrosecondsPerHour)));
    filter.m_flagCriterion = unflaggedOnly ? CFilterCriterionFlag(std::set<std::string>{kUnflaggedDataFlagID})
                                           : CFilterCriterionFlag(std::set<std::string>{kUnflaggedDataFlagID, "Icing"});
    CVizadivaValmerosaRSDComparisonTest test;
    ASSERT_TRUE(test.Calculate(workbook, settings, filter));
    const std::uint64_t pairs = unflaggedOnly ? kSteps - kFlaggedSteps : kSteps;
    EXPECT_EQ(test.m_Above2MPS.m_afReferenceSpeeds.size(), pairs);
    EXPECT_EQ(test.m_4to16MPS.m_afRSDSpeeds.size(), pairs);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
