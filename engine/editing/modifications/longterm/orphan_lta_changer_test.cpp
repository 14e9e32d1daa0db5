#include "engine/editing/modifications/longterm/orphan_lta_changer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Six hourly reference days from 30 April (4 to 8 m/s); four days of
// ten-minute target data from 1 May with a primary speed at twice the
// reference and a second speed, the one chosen, at three times it.
class OrphanCopies : public ::testing::Test {
 protected:
  static constexpr std::size_t kHours = 6 * 24;

  void SetUp() override {
    CDataFrame& target = *testing::AddDataset(m_workbook, "A", "2020-05-01T00:00:00Z", 4 * 144).m_pDataFrame;
    CDataFrame& reference = *testing::AddDataset(m_workbook, "M", nullptr, 0).m_pDataFrame;
    testing::SetGrid(reference, "2020-04-30T00:00:00Z", kMicrosecondsPerHour, kHours);
    std::vector<float>& x = AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t h = 0; h < kHours; ++h) {
      x[h] = Reference(h);
    }
    for (const auto& [id, factor] : {std::pair{"WS", 2.0f}, std::pair{"WS2", 3.0f}}) {
      std::vector<float>& y = AddColumn(target, id, 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
      for (std::size_t i = 0; i < y.size(); ++i) {
        y[i] = factor * Reference(24 + i / 6);
      }
    }
    m_pSource = &testing::AddAdjustment(m_workbook, "A", "M");
    m_pSource->SetTimeStepOfComparison(60);
    m_pSource->SetOnsiteSpeedColumnID("WS2");
    m_pSource->SetRequestedExtendedDateRange(CDateRange(T("2020-04-30T00:00:00Z"), T("2020-05-06T00:00:00Z")));
  }
  static float Reference(std::size_t hour) { return 4.0f + static_cast<float>(hour % 5); }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pSource = nullptr;
};

// The orphan extends the column the user chose, not the primary one, and
// leaves the adjustment under test as it was.
TEST_F(OrphanCopies, ExtendTheChosenColumns) {
  CLongTermAdjustment orphan(&m_workbook);
  ASSERT_TRUE(orphan.IsOrphan());
  COrphanLTAChanger changer(orphan);
  changer.CopyFrom(*m_pSource);
  EXPECT_EQ(orphan.m_sTargetSpeedColumnID, "WS2");
  EXPECT_EQ(orphan.m_nTimeStepOfComparisonMinutes, 60);
  ASSERT_EQ(orphan.m_apSpeedAlgorithms.size(), m_pSource->m_apSpeedAlgorithms.size());
  EXPECT_NE(orphan.m_apSpeedAlgorithms[0].get(), m_pSource->m_apSpeedAlgorithms[0].get());
  ASSERT_TRUE(changer.SynthesizeData());
  const CMCPOutputs& outputs = orphan.m_outputs;
  ASSERT_NE(outputs.m_pExtendedDataset, nullptr);
  const CDataColumn* speed = outputs.m_pExtendedDataset->m_pDataFrame->FindColumnByID(outputs.GetExtendedColumnID(3));
  ASSERT_NE(speed, nullptr);
  // 30 April has no target data: predicted from the chosen column's fit.
  for (const std::size_t hour : {std::size_t{0}, std::size_t{13}, std::size_t{23}}) {
    EXPECT_NEAR(speed->GetValues()[hour], 3.0f * Reference(hour), 0.3f * Reference(hour)) << hour;
  }
  EXPECT_EQ(m_pSource->m_outputs.m_pExtendedDataset, nullptr);
}

// Only an orphan takes a copy, and only one in a workbook can run.
TEST_F(OrphanCopies, OnlyOrphansCopyAndRun) {
  COrphanLTAChanger listed(*m_pSource);
  CLongTermAdjustment other(&m_workbook);
  other.m_sDescription = "other";
  m_pSource->m_sDescription = "listed";
  listed.CopyFrom(other);
  EXPECT_EQ(m_pSource->m_sDescription, "listed");
  CLongTermAdjustment homeless(nullptr);
  EXPECT_FALSE(COrphanLTAChanger(homeless).SynthesizeData());
}

}  // namespace
}  // namespace aeolyx_engine_lib
