#include "grids/formatters/reconstruction_results_table.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/foundation/display/number_format.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "ui/common/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;

// Six groups of before, after and change.
constexpr int kFilledGroupWidth = 3;
constexpr std::array<const char*, 6> kReconstructionGroups = {"Valid Data Points", "DRR (%)", "Mean",
                                                              "Min",               "Max",     "Weibull k"};
constexpr std::array<const char*, 3> kReconstructionSides = {"Before", "After", "Change"};
constexpr std::array<const char*, 3> kReconstructionTooltips = {
    "Value before reconstruction", "Value after reconstruction", "Change in this value resulting from reconstruction"};
constexpr int kFilledFigureDecimals = 4;
constexpr int kFilledWeibullDecimals = 3;

constexpr int kFilledPointsGroup = 0;
constexpr int kFilledRecoveryGroup = 1;
constexpr int kFilledMeanGroup = 2;
constexpr int kFilledMinGroup = 3;
constexpr int kFilledMaxGroup = 4;
constexpr int kFilledWeibullGroup = 5;

bool IsFilledChangeColumn(int col) { return col >= 0 && col % kFilledGroupWidth == 2; }

// Before, after or their difference of one figure.
QString FilledSideText(int side, float before, float after, int decimals) {
  const float value = side == 0 ? before : side == 1 ? after : after - before;
  return GetFixedNumberText(value, decimals);
}

}  // namespace

CGridFormatterModResultsReconstruction::CGridFormatterModResultsReconstruction(
    const aeolyx_engine_lib::CModResultsReconstruction* results)
    : m_pResults(results) {
  if (m_pResults != nullptr) {
    m_aDestinationKeys = m_pResults->GetDestinationColumnKeys();
  }
}

const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn*
CGridFormatterModResultsReconstruction::FindRecord(int row) const {
  if (m_pResults == nullptr || row < 0 || row >= GetNumberOfRows()) {
    return nullptr;
  }
  const aeolyx_engine_lib::TriKey& key = m_aDestinationKeys[static_cast<std::size_t>(row)];
  for (const auto& record : m_pResults->m_aDestinationColumns) {
    if (record.m_key == key) {
      return &record;
    }
  }
  return nullptr;
}

QString CGridFormatterModResultsReconstruction::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    return QStringLiteral("Data Column");
  }
  if (headingRow == 0) {
    return col % kFilledGroupWidth == 0
               ? QString::fromLatin1(kReconstructionGroups[static_cast<std::size_t>(col / kFilledGroupWidth)])
               : QString();
  }
  return QString::fromLatin1(kReconstructionSides[static_cast<std::size_t>(col % kFilledGroupWidth)]);
}

QString CGridFormatterModResultsReconstruction::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_aDestinationKeys[static_cast<std::size_t>(row)].m_sColumnID);
}

int CGridFormatterModResultsReconstruction::GetColumnWidth(int col) const {
  if (col == -1) {
    return 170;
  }
  if (col < -1 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  const int group = col / kFilledGroupWidth;
  return group == kFilledRecoveryGroup || group == kFilledWeibullGroup ? 55 : 60;
}

QString CGridFormatterModResultsReconstruction::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const auto* record = FindRecord(row);
  const CStatsDataColumn* before = record != nullptr ? record->GetStatsBefore() : nullptr;
  const CStatsDataColumn* after = record != nullptr ? record->GetStatsAfter() : nullptr;
  if (before == nullptr || after == nullptr) {
    return {};
  }
  const int side = col % kFilledGroupWidth;
  switch (col / kFilledGroupWidth) {
    case kFilledPointsGroup:
      if (side == 0) {
        return GetCountText(before->m_nCount);
      }
      if (side == 1) {
        return GetCountText(after->m_nCount);
      }
      return after->m_nCount >= before->m_nCount ? GetCountText(after->m_nCount - before->m_nCount)
                                                 : QStringLiteral("-");
    case kFilledRecoveryGroup:
      return FilledSideText(side, before->GetDataRecoveryRate(), after->GetDataRecoveryRate(), 2) + QLatin1Char('%');
    case kFilledMeanGroup:
      return FilledSideText(side, before->m_fMean, after->m_fMean, kFilledFigureDecimals);
    case kFilledMinGroup:
      return FilledSideText(side, before->m_fMin, after->m_fMin, kFilledFigureDecimals);
    case kFilledMaxGroup:
      return FilledSideText(side, before->m_fMax, after->m_fMax, kFilledFigureDecimals);
    default:
      if (record->m_kind.m_iType != static_cast<std::int32_t>(aeolyx_engine_lib::EMeasurementType::HWS) ||
          record->m_kind.m_iSubtype != static_cast<std::int32_t>(aeolyx_engine_lib::EMeasurementSubtype::MEAN)) {
        return {};
      }
      return FilledSideText(side, before->m_Weibull.m_fK, after->m_Weibull.m_fK, kFilledWeibullDecimals);
  }
}

QString CGridFormatterModResultsReconstruction::GetCellTooltip(int col, int /*row*/) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromLatin1(kReconstructionTooltips[static_cast<std::size_t>(col % kFilledGroupWidth)]);
}

int CGridFormatterModResultsReconstruction::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 34;
}

void CGridFormatterModResultsReconstruction::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (int first = 0; first < GetNumberOfColumns(); first += kFilledGroupWidth) {
    ranges.push_back({first, -2, first + kFilledGroupWidth - 1, -2});
  }
}

platform::ColorRef CGridFormatterModResultsReconstruction::GetBackgroundColor(int col, int row) const {
  if (!IsFilledChangeColumn(col) || col >= GetNumberOfColumns() || row < 0) {
    return platform::MakeColorRef(255, 255, 255);
  }
  const auto* record = FindRecord(row);
  if (record == nullptr) {
    return CGridFormatterBasic::GetBackgroundColor(col, row);
  }
  return aeolyx_engine_lib::GetMeasurementTypeColor(
      static_cast<aeolyx_engine_lib::EMeasurementType>(record->m_kind.m_iType));
}

}  // namespace ui
