#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_outputs.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Four days of ten-minute target data from 1 May (speed in km/h at 80 m,
// vane at 78 m, thermometer at 2 m) against hourly reference data over
// the same days; the extension runs from 30 April to 6 May, hourly.
class ExtendedDataset : public ::testing::Test {
 protected:
  void SetUp() override {
    m_workbook.m_apDatasets.clear();
    m_workbook.m_apAdjustments.clear();
    const testing::SAdjustmentPair pair =
        testing::AddSpeedPair(m_workbook, [](std::size_t i) { return 10.0f + static_cast<float>(i / 6 % 5); });
    // The vanes and thermometers join the data after the adjustment was
    // made: it finds its columns on request.
    AddColumn(*pair.m_pTarget, "WD", 5, 1, 78.0f);
    AddColumn(*pair.m_pTarget, "T2", 6, 1, 2.0f);
    // The reference's vary (a relation of one value is none).
    std::vector<float>& direction = AddColumn(*pair.m_pReference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& temperature = AddColumn(*pair.m_pReference, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < direction.size(); ++i) {
      direction[i] = 10.0f * static_cast<float>(i % 7);
      temperature[i] = 10.0f + static_cast<float>(i % 3);
    }
    m_pAdjustment = pair.m_pAdjustment;
    // As a change through the changers does: the frames on the comparison
    // grid are made again and the adjustment's figures go.
    for (const char* id : {"A", "M"}) {
      m_workbook.GetDataset(id)->m_lstResampledDataFrames.clear();
    }
    m_pAdjustment->FlushCaches();
  }

  CDataFrame& Reference() { return *m_workbook.GetDataset("M")->m_pDataFrame; }
  void Extend(const CDateRange& range) {
    m_outputs().CreateExtendedDataset(*m_pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET,
                                                                   CLongTermAdjustment::COMPARISON_FRAME),
                                      range, *m_pAdjustment);
  }
  CMCPOutputs& m_outputs() { return m_pAdjustment->m_outputs; }
  const CDataFrame& Extended() { return *m_outputs().m_pExtendedDataset->m_pDataFrame; }

  const CDateRange m_range{T("2020-04-30T00:00:00Z"), T("2020-05-06T00:00:00Z")};
  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// A column for each quantity whose pair exists, speed only with an
// algorithm at the chosen index; each takes the target column's units and
// height and holds missing values over the extension, hour by hour.
TEST_F(ExtendedDataset, ColumnsOnlyWhereTheyCanBeSynthesised) {
  const struct {
    const char* m_sCase;
    bool m_bSpeedAlgorithms;
    bool m_bReferenceThermometer;
    std::vector<std::string> m_asColumns;
  } cases[] = {
      {"all", true, true, {"Extended speed - LLS", "Extended direction", "Extended temperature"}},
      {"no speed algorithm", false, true, {"Extended direction", "Extended temperature"}},
      {"no reference thermometer", true, false, {"Extended speed - LLS", "Extended direction"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    SetUp();
    if (!c.m_bSpeedAlgorithms) {
      m_pAdjustment->m_apSpeedAlgorithms.clear();
    }
    if (!c.m_bReferenceThermometer) {
      Reference().GetColumnSlotsForWriting(TestWriteKey()).pop_back();
    }
    Extend(m_range);
    ASSERT_NE(m_outputs().m_pExtendedDataset, nullptr);
    const CDataFrame& frame = Extended();
    EXPECT_EQ(frame.GetColumnIDs(), c.m_asColumns);
    EXPECT_EQ(frame.GetStart(), T("2020-04-30T00:00:00Z"));
    EXPECT_EQ(frame.GetTimeStep(), kMicrosecondsPerHour);
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), 6 * 24);
    EXPECT_FALSE(frame.IsResampled());
    for (const CDataColumn* column : frame.GetColumns()) {
      EXPECT_EQ(column->GetValues(), std::vector<float>(6 * 24, MissingValue)) << column->GetID();
      EXPECT_EQ(column->GetMeasurementSubtype(), EMeasurementSubtype::MEAN);
    }
    const CDataColumn* direction = frame.FindColumnByID("Extended direction");
    ASSERT_NE(direction, nullptr);
    EXPECT_EQ(direction->GetHeight(), 78.0f);
    if (c.m_bSpeedAlgorithms) {
      const CDataColumn* speed = frame.FindColumnByID(m_outputs().GetExtendedColumnID(3));
      ASSERT_NE(speed, nullptr);
      EXPECT_EQ(speed->GetID(), "Extended speed - LLS");
      EXPECT_EQ(speed->GetUnitCode(), EUnit::KILOMETRES_PER_HOUR);
      EXPECT_EQ(speed->GetHeight(), 80.0f);
      // The speed algorithm was fitted on the way.
      EXPECT_NE(m_pAdjustment->m_apSpeedAlgorithms[0]->GetDataPackage(), nullptr);
    } else {
      EXPECT_EQ(m_outputs().GetExtendedColumnID(3), "");
    }
  }
}

// Measured values go in at the chain's steps only; a second extension
// starts again from nothing.
TEST_F(ExtendedDataset, MeasuredValuesOverAChainAndASecondExtension) {
  Extend(m_range);
  const CDataFrame& target = *m_pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET,
                                                          CLongTermAdjustment::COMPARISON_FRAME);
  const CDataColumn& measured = *target.FindColumnByID("WS");
  // 1 May 02:00 and 03:00, then 4 May 00:00, on the target's hourly grid.
  CSegmentChain chain(target);
  chain.AppendSegment(CSegment(2, 3));
  chain.AppendSegment(CSegment(72, 72));
  m_outputs().CopyMeasuredValues(3, target, "WS", CSegmentChain(target));  // empty: nothing
  m_outputs().CopyMeasuredValues(3, target, "Gone", chain);                // no source: nothing
  EXPECT_EQ(Extended().FindColumnByID("Extended speed - LLS")->GetValues(), std::vector<float>(144, MissingValue));
  m_outputs().CopyMeasuredValues(3, target, "WS", chain);
  std::vector<float> expected(144, MissingValue);
  expected[24 + 2] = measured.GetValues()[2];
  expected[24 + 3] = measured.GetValues()[3];
  expected[24 + 72] = measured.GetValues()[72];
  EXPECT_EQ(Extended().FindColumnByID("Extended speed - LLS")->GetValues(), expected);
  EXPECT_NE(expected[26], MissingValue);

  const CDataset* first = m_outputs().m_pExtendedDataset.get();
  Extend(CDateRange(T("2020-05-01T00:00:00Z"), T("2020-05-02T00:00:00Z")));
  EXPECT_NE(m_outputs().m_pExtendedDataset.get(), first);
  EXPECT_EQ(Extended().GetNumberOfTimeSteps(), 24);
  EXPECT_EQ(Extended().FindColumnByID("Extended speed - LLS")->GetValues(), std::vector<float>(24, MissingValue));
}

// Statistics of the extension and the target's before and after: the
// target's labels, heights and colours; without the target dataset only
// the summaries.
TEST_F(ExtendedDataset, StatisticsAndTheComparisonWithTheTarget) {
  Extend(m_range);
  const CDataFrame& target = *m_pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET,
                                                          CLongTermAdjustment::COMPARISON_FRAME);
  CSegmentChain chain(target);
  chain.AppendSegment(CSegment(0, 4 * 24 - 1));
  m_outputs().CopyMeasuredValues(3, target, "WS", chain);
  EXPECT_TRUE(m_outputs().m_bStatisticsOutOfDate);
  m_outputs().UpdateStatistics(*m_pAdjustment);
  EXPECT_FALSE(m_outputs().m_bStatisticsOutOfDate);
  const CVizadivaMCPDatasetBeforeAfter& beforeAfter = m_outputs().m_beforeAfter;
  EXPECT_EQ(m_outputs().m_statsExtended.m_speedStats.m_nCount, 4u * 24u);
  EXPECT_EQ(beforeAfter.m_statsExtended.m_speedStats.m_nCount, 4u * 24u);
  EXPECT_EQ(beforeAfter.m_statsOriginal.m_speedStats.m_nCount, 4u * 144u);
  EXPECT_EQ(beforeAfter.m_statsProcessed.m_speedStats.m_nCount, 4u * 24u);
  EXPECT_EQ(beforeAfter.m_iSpeedUnits, ToCode(EUnit::KILOMETRES_PER_HOUR));
  const CDataColumn& vane = *m_workbook.GetDataset("A")->m_pDataFrame->FindColumnByID("WD");
  EXPECT_EQ(beforeAfter.m_sDirectionLabel, vane.GetLabel(true));
  EXPECT_EQ(beforeAfter.m_sDirectionHeight, vane.GetHeightText());
  EXPECT_NE(beforeAfter.m_iDirectionColor, 0xFFFFFFu);

  m_workbook.GetDataset("A")->m_sDatasetID = "Renamed";  // behind the adjustment's back
  CVizadivaMCPDatasetBeforeAfter alone;
  alone.Update(*m_pAdjustment, m_outputs());
  EXPECT_EQ(alone.m_statsExtended.m_speedStats.m_nCount, 4u * 24u);
  EXPECT_EQ(alone.m_sSpeedLabel, "");
  EXPECT_EQ(alone.m_iSpeedColor, 0xFFFFFFu);
}

// The factor is the extended figure over the original one where both
// exist and the original is positive; 1 otherwise and for direction.
TEST(LongTermAdjustmentFactor, RatioOfTheFigureOfTheKind) {
  CVizadivaMCPDatasetBeforeAfter unit;
  EXPECT_EQ(unit.GetLongTermAdjustmentFactor(3, 0), 1.0f);  // before any extension
  auto fill = [](CStatsDataColumn& stats, float scale) {
    stats.m_nCount = 10;
    stats.m_fMean = 5.0f * scale;
    stats.m_fMedian = 4.0f * scale;
    stats.m_fMoMMWithCFs = 6.0f * scale;
    stats.m_fMoMMSansCFs = 8.0f * scale;
  };
  fill(unit.m_statsOriginal.m_speedStats, 1.0f);
  fill(unit.m_statsExtended.m_speedStats, 1.5f);
  // Temperatures in kelvin: the figures in degrees are not the ones divided.
  fill(unit.m_statsOriginal.m_temperatureStatsKelvin, 1.0f);
  fill(unit.m_statsExtended.m_temperatureStatsKelvin, 0.5f);
  fill(unit.m_statsOriginal.m_temperatureStats, 1.0f);
  fill(unit.m_statsExtended.m_temperatureStats, 2.0f);
  unit.m_statsExtended.m_speedStats.m_fMedian = 5.0f;  // 5 / 4
  unit.m_statsExtended.m_speedStats.m_fMoMMSansCFs = 10.0f;  // 10 / 8
  const struct {
    std::int32_t m_iType;
    std::int32_t m_iKind;
    float m_fFactor;
  } cases[] = {{3, 0, 1.5f}, {3, 1, 1.25f}, {3, 2, 1.5f}, {3, 3, 1.25f}, {3, 9, 1.5f},
               {6, 0, 0.5f}, {6, 1, 0.5f},  {5, 0, 1.0f},  {2, 0, 1.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(unit.GetLongTermAdjustmentFactor(c.m_iType, c.m_iKind), c.m_fFactor)
        << c.m_iType << " kind " << c.m_iKind;
  }
  unit.m_statsOriginal.m_speedStats.m_fMean = 0.0f;
  EXPECT_EQ(unit.GetLongTermAdjustmentFactor(3, 0), 1.0f);
  unit.m_statsOriginal.m_speedStats.m_fMean = std::nanf("");
  EXPECT_EQ(unit.GetLongTermAdjustmentFactor(3, 0), 1.0f);
  unit.m_statsExtended.m_temperatureStatsKelvin.m_nCount = 0;
  EXPECT_EQ(unit.GetLongTermAdjustmentFactor(6, 0), 1.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
