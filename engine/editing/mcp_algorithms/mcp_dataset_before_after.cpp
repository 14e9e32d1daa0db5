/*
 * Gathers the statistics of an adjustment's target before and after extension, and turns them into
 * the factor between the two. Update takes the original and the compared figures from the
 * adjustment's result blocks and the extended ones from the outputs, then reads units, labels,
 * heights and colours from the target dataset. GetLongTermAdjustmentFactor works only on the
 * stored summaries, so it reflects the last Update.
 */
#include "engine/editing/mcp_algorithms/mcp_dataset_before_after.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/editing/mcp_algorithms/mcp_outputs.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"

namespace aeolyx_engine_lib {

namespace {

// Kind 0 has no case of its own: it reaches the mean through the default, as an unknown kind does.
float StatisticOfKind(const CStatsDataColumn& stats, std::int32_t kind) {
  switch (kind) {
    case 1:
      return stats.m_fMedian;
    case 2:
      return stats.m_fMoMMWithCFs;
    case 3:
      return stats.m_fMoMMSansCFs;
    default:
      return stats.m_fMean;
  }
}

}  // namespace

CVizadivaMCPDatasetBeforeAfter::~CVizadivaMCPDatasetBeforeAfter() = default;

void CVizadivaMCPDatasetBeforeAfter::Update(const CLongTermAdjustment& adjustment, const CMCPOutputs& outputs) {
  m_statsOriginal = adjustment.GetResultsBlock(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME, 0, false)
                        .GetDataFrameStats(adjustment);
  m_statsProcessed =
      adjustment.GetResultsBlock(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, 0, false)
          .GetDataFrameStats(adjustment);
  // The outputs' figures are copied, not computed, so they must be calculated before this call.
  // Without an extended dataset the figures of an earlier update stay.
  if (outputs.m_pExtendedDataset != nullptr) {
    m_statsExtended = outputs.m_statsExtended;
  }
  const CDataset* dataset =
      adjustment.m_pWorkbook != nullptr ? adjustment.m_pWorkbook->GetDataset(adjustment.GetTargetDatasetID()) : nullptr;
  if (dataset == nullptr) {
    return;
  }
  const CDataFrameQuery query(dataset->m_pDataFrame.get());
  m_iSpeedUnits = query.GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::HWS))).m_iUnits;
  m_iTemperatureUnits =
      query.GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::TMP))).m_iUnits;
  // The text and colour members are references to this object's fields, so the loop below fills
  // the fields themselves even though it walks the table as const.
  const struct {
    EMeasurementType m_eType;
    std::string& m_sLabel;
    std::string& m_sHeight;
    std::uint32_t& m_iColor;
  } columns[] = {{EMeasurementType::HWS, m_sSpeedLabel, m_sSpeedHeight, m_iSpeedColor},
                 {EMeasurementType::WD, m_sDirectionLabel, m_sDirectionHeight, m_iDirectionColor},
                 {EMeasurementType::TMP, m_sTemperatureLabel, m_sTemperatureHeight, m_iTemperatureColor}};
  for (const auto& c : columns) {
    const CDataColumn* column =
        adjustment.GetColumn(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME, ToCode(c.m_eType));
    // A missing column overwrites what an earlier update left: the texts become empty and the
    // colour 0, not the white the fields start with.
    c.m_sLabel = column != nullptr ? column->GetLabel(true) : std::string();
    c.m_sHeight = column != nullptr ? column->GetHeightText() : std::string();
    c.m_iColor = column != nullptr ? static_cast<std::uint32_t>(GetDisplayColor(*column)) : 0;
  }
}

float CVizadivaMCPDatasetBeforeAfter::GetLongTermAdjustmentFactor(std::int32_t type, std::int32_t kind) const {
  const CStatsDataColumn* original = nullptr;
  const CStatsDataColumn* extended = nullptr;
  if (type == ToCode(EMeasurementType::HWS)) {
    original = &m_statsOriginal.m_speedStats;
    extended = &m_statsExtended.m_speedStats;
  } else if (type == ToCode(EMeasurementType::TMP)) {
    // On the kelvin scale, where the scaling applies the factor: a ratio of
    // degrees Celsius would move the scaled temperatures by the whole
    // absolute offset.
    original = &m_statsOriginal.m_temperatureStatsKelvin;
    extended = &m_statsExtended.m_temperatureStatsKelvin;
  } else {
    return 1.0f;
  }
  const float before = StatisticOfKind(*original, kind);
  // Written as a negation so that a NaN figure also ends in the neutral factor 1, which an
  // ordinary test for at most 0 would let through.
  if (original->m_nCount == 0 || extended->m_nCount == 0 || !(before > 0.0f)) {
    return 1.0f;
  }
  // A mean speed of 8.0 before and 8.4 after gives 1.05. Mean temperatures of 10 and 11 degrees
  // Celsius give 284.15 / 283.15, about 1.0035, where the Celsius ratio would be 1.1.
  return StatisticOfKind(*extended, kind) / before;
}

}  // namespace aeolyx_engine_lib
