/*
 * Turns one destination column's reconstruction record into the 18 cells, headings, tooltips,
 * widths and colours that several tables share. A column number is split in two: divided by the
 * group width it names the figure, and the remainder names the side, which is before, after or
 * change. The functions keep no state, so a table finds its record and passes it in with the
 * column. Blank results stand for a missing record or a column outside the range.
 */
#include "grids/formatters/reconstruction_results_cells.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/model/modifications/reconstruction_results.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;

// Six groups of three make the 18 columns of kFilledSummaryColumns. The name, side and tooltip
// arrays are indexed by the quotient and remainder, so width, arrays and column count must change
// together.
constexpr int kFilledGroupWidth = 3;
constexpr std::array<const char*, 6> kReconstructionGroups = {"Valid Data Points", "DRR (%)", "Mean", "Min", "Max",
                                                              "Weibull k"};
constexpr std::array<const char*, 3> kReconstructionSides = {"Before", "After", "Change"};
constexpr std::array<const char*, 3> kReconstructionTooltips = {
    "Value before reconstruction", "Value after reconstruction", "Change in this value resulting from reconstruction"};
constexpr int kFilledFigureDecimals = 4;
constexpr int kFilledWeibullDecimals = 3;

// These group numbers are also positions in kReconstructionGroups, so a reordering has to touch
// both.
constexpr int kFilledPointsGroup = 0;
constexpr int kFilledRecoveryGroup = 1;
constexpr int kFilledMeanGroup = 2;
constexpr int kFilledMinGroup = 3;
constexpr int kFilledMaxGroup = 4;
constexpr int kFilledWeibullGroup = 5;

bool IsFilledColumn(int col) { return col >= 0 && col < kFilledSummaryColumns; }

// Before, after or their difference of one figure.
QString FilledSideText(int side, float before, float after, int decimals) {
  // The change is after minus before, so a figure that fell gets a minus sign: 0.25 to 0 reads
  // "-0.2500" with four decimals.
  const float value = side == 0 ? before : side == 1 ? after : after - before;
  return GetFixedNumberText(value, decimals);
}

}  // namespace

QString GetFilledSummaryCellText(const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* record,
                                 int col) {
  // The null checks come first, so a caller may pass the result of a failed lookup straight on.
  const CStatsDataColumn* before = record != nullptr ? record->GetStatsBefore() : nullptr;
  const CStatsDataColumn* after = record != nullptr ? record->GetStatsAfter() : nullptr;
  if (!IsFilledColumn(col) || before == nullptr || after == nullptr) {
    return {};
  }
  // Column 8 gives group 2 and side 2, the change of the mean.
  const int side = col % kFilledGroupWidth;
  switch (col / kFilledGroupWidth) {
    case kFilledPointsGroup:
      if (side == 0) {
        return GetCountText(before->m_nCount);
      }
      if (side == 1) {
        return GetCountText(after->m_nCount);
      }
      // Counts are unsigned, so subtracting a larger one would wrap round; a loss of points shows
      // a dash instead.
      return after->m_nCount >= before->m_nCount ? GetCountText(after->m_nCount - before->m_nCount)
                                                 : QStringLiteral("-");
    case kFilledRecoveryGroup:
      // The change is a difference in percentage points: 80% to 95% reads "15.00%".
      return FilledSideText(side, before->GetDataRecoveryRate(), after->GetDataRecoveryRate(), 2) + QLatin1Char('%');
    case kFilledMeanGroup:
      return FilledSideText(side, before->m_fMean, after->m_fMean, kFilledFigureDecimals);
    case kFilledMinGroup:
      return FilledSideText(side, before->m_fMin, after->m_fMin, kFilledFigureDecimals);
    case kFilledMaxGroup:
      return FilledSideText(side, before->m_fMax, after->m_fMax, kFilledFigureDecimals);
    default:
      // The last group is filled for mean horizontal speeds alone; other types and subtypes stay
      // blank even when their statistics hold a shape value.
      if (record->m_kind.m_iType != static_cast<std::int32_t>(aeolyx_engine_lib::EMeasurementType::HWS) ||
          record->m_kind.m_iSubtype != static_cast<std::int32_t>(aeolyx_engine_lib::EMeasurementSubtype::MEAN)) {
        return {};
      }
      return FilledSideText(side, before->m_Weibull.m_fK, after->m_Weibull.m_fK, kFilledWeibullDecimals);
  }
}

QString GetFilledSummaryHeading(int col, int headingRow, const QString& units) {
  if (!IsFilledColumn(col) || headingRow < 0 || headingRow > 1) {
    return {};
  }
  if (headingRow == 1) {
    return QString::fromLatin1(kReconstructionSides[static_cast<std::size_t>(col % kFilledGroupWidth)]);
  }
  // The name stands above the first of the three columns; the other two are blank because the
  // merged range covers them.
  if (col % kFilledGroupWidth != 0) {
    return {};
  }
  const int group = col / kFilledGroupWidth;
  const QString name = QString::fromLatin1(kReconstructionGroups[static_cast<std::size_t>(group)]);
  const bool withUnits = group == kFilledMeanGroup || group == kFilledMinGroup || group == kFilledMaxGroup;
  return withUnits && !units.isEmpty() ? name + QStringLiteral(" (") + units + QLatin1Char(')') : name;
}

QString GetFilledSummaryTooltip(int col) {
  if (!IsFilledColumn(col)) {
    return {};
  }
  return QString::fromLatin1(kReconstructionTooltips[static_cast<std::size_t>(col % kFilledGroupWidth)]);
}

int GetFilledSummaryColumnWidth(int col) {
  // There is no range check: a column past the last falls into no narrow group and gets 60.
  const int group = col / kFilledGroupWidth;
  return group == kFilledRecoveryGroup || group == kFilledWeibullGroup ? 55 : 60;
}

platform::ColorRef GetFilledSummaryBackground(
    const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* record, int col,
    platform::ColorRef noRecord) {
  // Before and after cells, and columns outside the table, are white whether or not there is a
  // record.
  if (!IsFilledColumn(col) || col % kFilledGroupWidth != 2) {
    return platform::MakeColorRef(255, 255, 255);
  }
  if (record == nullptr) {
    return noRecord;
  }
  return aeolyx_engine_lib::GetMeasurementTypeColor(
      static_cast<aeolyx_engine_lib::EMeasurementType>(record->m_kind.m_iType));
}

void AddFilledSummaryGroupRanges(std::vector<SCellRange>& ranges) {
  for (int first = 0; first < kFilledSummaryColumns; first += kFilledGroupWidth) {
    // The second group gives {3, -2, 5, -2}. Ranges are appended, so a caller that reuses its
    // vector has to clear it first.
    ranges.push_back({first, -2, first + kFilledGroupWidth - 1, -2});
  }
}

}  // namespace ui
