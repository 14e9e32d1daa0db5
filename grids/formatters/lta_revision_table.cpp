/*
 * Fills a table that sets one adjustment's long-term speed and temperature against the measured
 * ones. Rows form a speed block followed by a temperature block, each with fixed rows first and
 * then one row per extrapolation height. PlaceOf turns a table row into a block and a position,
 * and the headings, statistics, changes and colours all work from that place. Height labels,
 * exponents, units and decimals are captured by the constructor, while the statistics are fetched
 * again through the adjustment ID at each read. The row count therefore stays fixed even if the
 * adjustment changes or goes away.
 */
#include "grids/formatters/lta_revision_table.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::EUnit;

// Pale yellow behind the mean of a height the data were extrapolated to.
constexpr platform::ColorRef kExtrapolatedColor = 0xB3FFFF;
// Darkening of the mean that the changes are measured from, so a reader can find the base within
// its block.
constexpr int kChangeBaseDarker = 8;
constexpr float kKelvinOffset = 273.15f;
// In percent: a change smaller than this in either direction leaves its cell blank.
constexpr float kSmallestChange = 0.001f;
// The speed block's first rows: reference, measured, concurrent, adjusted.
constexpr int kSpeedFixedRows = 4;
// The temperature block's first rows: reference, measured, adjusted. It has no concurrent row, so
// its positions run one behind those of the speed block from the adjusted row on.
constexpr int kTemperatureFixedRows = 3;
// The LTA speed, then the extrapolated heights: the speeds scaled to a
// long-term target.
constexpr int kFirstScaledSpeedRow = 3;

// Gives a compact label such as "80m" from "80 m". A missing column gives an empty text, so the
// row headings still work without a height.
QString HeightTextWithoutBlanks(const aeolyx_engine_lib::CDataColumn* column) {
  if (column == nullptr) {
    return {};
  }
  std::string text = column->GetHeightText();
  utilities::RemoveCharacter(text, ' ');
  return QString::fromStdString(text);
}

std::string Units(std::int32_t code) { return aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(code); }

}  // namespace

// Each early return leaves a usable table of the seven fixed rows without extrapolation heights,
// as the members set before the body do not depend on the adjustment.
CGridFormatterReviseLTAHWSTMP::CGridFormatterReviseLTAHWSTMP(aeolyx_engine_lib::CWorkbook& workbook,
                                                             std::int64_t adjustmentID, bool extrapolate)
    : m_pWorkbook(&workbook),
      m_iAdjustmentID(adjustmentID),
      m_iDecimalsHWS(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_iDecimalsTemperature(aeolyx_engine_lib::GetUserPreferences().GetDecimalsTemperature()),
      m_iDecimalsExponent(aeolyx_engine_lib::GetUserPreferences().GetDecimalsPowerLawExponent()),
      m_sUnitsHWS(Units(ToCode(EUnit::METRES_PER_SECOND))),
      m_sUnitsTMP(Units(ToCode(EUnit::DEGREES_CELSIUS))),
      m_bExtrapolate(extrapolate),
      m_bMoMMWithCompletenessFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {
  CLongTermAdjustment* adjustment = FindAdjustment();
  if (adjustment == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataset* dataset = workbook.GetDataset(adjustment->GetTargetDatasetID());
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return;
  }
  const std::shared_ptr<const aeolyx_engine_lib::CVizadivaWindShearProfileComposite> profile =
      dataset->m_pDataFrame->GetSpy().GetShearProfileComposite();
  // Both height texts are set before the check of m_bExtrapolate, because the fixed rows use them
  // in their headings with or without extrapolation.
  m_sHeightTextHWS = HeightTextWithoutBlanks(
      adjustment->GetTargetColumn(ToCode(EMeasurementType::HWS), CLongTermAdjustment::OWN_FRAME));
  m_sHeightTextTMP = HeightTextWithoutBlanks(
      adjustment->GetTargetColumn(ToCode(EMeasurementType::TMP), CLongTermAdjustment::OWN_FRAME));
  if (!m_bExtrapolate) {
    return;
  }
  // The heights the statistics were made for, in metres whatever the
  // frame's height unit, so that labels, layers and figures agree.
  const std::string metres = Units(ToCode(EUnit::METRES));
  for (const float height : adjustment->GetZKLTAStats().m_package.m_afHeights) {
    SExtrapolationHeight entry;
    entry.m_fHeight = height;
    // Without a shear profile the exponent is 0, and the text made from it below shows that zero.
    entry.m_fShearExponent = profile != nullptr ? profile->GetExponentAtHeight(height) : 0.0f;
    entry.m_sHeightText =
        utilities::FloatToString(height, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, true) + metres;
    entry.m_sExponentText = utilities::FloatToString(entry.m_fShearExponent, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                                     m_iDecimalsExponent, true);
    m_aExtrapolationHeights.push_back(std::move(entry));
  }
}

CLongTermAdjustment* CGridFormatterReviseLTAHWSTMP::FindAdjustment() const {
  return aeolyx_engine_lib::CWorkbookChangerLTA(*m_pWorkbook).FindAdjustment(m_iAdjustmentID);
}

// Each height counts twice, once per block: two heights give 4 + 2 speed rows and 3 + 2
// temperature rows, 11 in all.
int CGridFormatterReviseLTAHWSTMP::GetNumberOfRows() const {
  return 2 * static_cast<int>(m_aExtrapolationHeights.size()) + kSpeedFixedRows + kTemperatureFixedRows;
}

// With two heights the speed block has 6 rows, so row 5 is speed position 5, row 6 is temperature
// position 0 and row 10 is temperature position 4. The row is not range-checked here; callers do
// that first.
CGridFormatterReviseLTAHWSTMP::SRowPlace CGridFormatterReviseLTAHWSTMP::PlaceOf(int row) const {
  const int speedRows = kSpeedFixedRows + static_cast<int>(m_aExtrapolationHeights.size());
  return row < speedRows ? SRowPlace{false, row} : SRowPlace{true, row - speedRows};
}

// Extrapolated rows follow the fixed ones in both blocks, so the block's fixed count is the first
// extrapolated position.
bool CGridFormatterReviseLTAHWSTMP::IsExtrapolatedRow(const SRowPlace& place) const {
  return place.m_iPosition >= (place.m_bTemperature ? kTemperatureFixedRows : kSpeedFixedRows);
}

// Maps a place to the matching member of the statistics package and returns a copy. A missing
// adjustment or height gives default statistics, which callers recognise by a count of zero.
CStatsDataColumn CGridFormatterReviseLTAHWSTMP::GetRowStats(const SRowPlace& place) const {
  CLongTermAdjustment* adjustment = FindAdjustment();
  if (adjustment == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::SLTAStatsPackage& package = adjustment->GetZKLTAStats().m_package;
  const int p = place.m_iPosition;
  if (!place.m_bTemperature) {
    // The order here is the row order of the speed block, and the length must match
    // kSpeedFixedRows, which bounds the index. The row words, the change base and the first scaled
    // row rely on the same order.
    static constexpr std::array kFixed = {&aeolyx_engine_lib::SLTAStatsPackage::m_referenceLongTermSpeed,
                                          &aeolyx_engine_lib::SLTAStatsPackage::m_targetSpeed,
                                          &aeolyx_engine_lib::SLTAStatsPackage::m_targetConcurrentSpeed,
                                          &aeolyx_engine_lib::SLTAStatsPackage::m_targetLongTermSpeed};
    if (p < kSpeedFixedRows) {
      return package.*kFixed[static_cast<std::size_t>(p)];
    }
    const auto k = static_cast<std::size_t>(p - kSpeedFixedRows);
    // The rows come from the heights captured at construction but the package is read now, so it
    // may hold fewer speeds. Position 5 asks for entry 1; if that is absent the row shows as
    // empty.
    return k < package.m_aSpeedAtHeights.size() ? package.m_aSpeedAtHeights[k] : CStatsDataColumn();
  }
  static constexpr std::array kFixed = {&aeolyx_engine_lib::SLTAStatsPackage::m_referenceLongTermTemperature,
                                        &aeolyx_engine_lib::SLTAStatsPackage::m_targetTemperature,
                                        &aeolyx_engine_lib::SLTAStatsPackage::m_targetLongTermTemperature};
  if (p < kTemperatureFixedRows) {
    return package.*kFixed[static_cast<std::size_t>(p)];
  }
  const auto k = static_cast<std::size_t>(p - kTemperatureFixedRows);
  return k < package.m_aTemperatureAtHeights.size() ? package.m_aTemperatureAtHeights[k] : CStatsDataColumn();
}

// Positions 1 and 2 follow the orders in GetRowStats; GetBackgroundColor darkens the same two rows
// and has to change with them.
CStatsDataColumn CGridFormatterReviseLTAHWSTMP::GetChangeBase(bool temperature) const {
  return GetRowStats(temperature ? SRowPlace{true, 1} : SRowPlace{false, 2});
}

float CGridFormatterReviseLTAHWSTMP::GetMoMM(const CStatsDataColumn& stats) const {
  return stats.GetMoMM(m_bMoMMWithCompletenessFactors);
}

QString CGridFormatterReviseLTAHWSTMP::GetColumnHeadingText(int col, int headingRow) const {
  static constexpr std::array<const char*, 5> kHeadings = {"Value", "Alpha", "MoMM", "Change", "Time Steps"};
  // Column -1 is the inner row-heading column and has a heading of its own, hence the shift by one
  // into the array. The outer one, -2, gets an empty text.
  if (headingRow != 0 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col + 1)]);
}

QString CGridFormatterReviseLTAHWSTMP::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SRowPlace place = PlaceOf(row);
  if (headingCol == 0) {
    // The quantity's label is given only for the first row of its block, whose cells
    // GetMergedCells joins into one.
    if (place.m_iPosition != 0) {
      return {};
    }
    return QString::fromStdString(place.m_bTemperature ? utilities::AppendInParentheses("T", m_sUnitsTMP)
                                                       : utilities::AppendInParentheses("WS", m_sUnitsHWS));
  }
  if (headingCol != 1) {
    return {};
  }
  if (place.m_iPosition == 0) {
    return QStringLiteral("Reference");
  }
  if (IsExtrapolatedRow(place)) {
    const int fixed = place.m_bTemperature ? kTemperatureFixedRows : kSpeedFixedRows;
    // Position 5 in the speed block is entry 1 of the captured heights. These labels do not depend
    // on the statistics, so they stay when the figures are gone.
    const SExtrapolationHeight& entry = m_aExtrapolationHeights[static_cast<std::size_t>(place.m_iPosition - fixed)];
    return QString::fromStdString(entry.m_sHeightText) + QStringLiteral(" extrap.");
  }
  const QString& height = place.m_bTemperature ? m_sHeightTextTMP : m_sHeightTextHWS;
  static constexpr std::array<const char*, 3> kSpeedWords = {"orig.", "conc.", "LTA"};
  static constexpr std::array<const char*, 2> kTemperatureWords = {"orig.", "LTA"};
  // Position 0 and the extrapolated rows have returned above, so the index is at most 2 for speed
  // and 1 for temperature, within the arrays. Speed position 3 with height "80m" reads "80m LTA".
  const auto index = static_cast<std::size_t>(place.m_iPosition - 1);
  return height + QLatin1Char(' ') +
         QString::fromLatin1(place.m_bTemperature ? kTemperatureWords[index] : kSpeedWords[index]);
}

// The widths start with the two row-heading columns, -2 and -1, so the index is shifted by two;
// columns outside the table keep the base class's width.
int CGridFormatterReviseLTAHWSTMP::GetColumnWidth(int col) const {
  static constexpr std::array<int, 6> kWidths = {55, 75, 43, 47, 65, 65};
  if (col < -2 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return kWidths[static_cast<std::size_t>(col + 2)];
}

// The change is a percentage of the base mean. A speed going from 8.0 to 8.4 gives 5.000%; a
// temperature going from 10 to 11 degrees Celsius is 1 against 283.15, or 0.353%.
QString CGridFormatterReviseLTAHWSTMP::GetChangeText(const SRowPlace& place, const CStatsDataColumn& stats) const {
  const int firstAdjusted = place.m_bTemperature ? 2 : kFirstScaledSpeedRow;
  // Rows before the adjusted one have no change to show: they are the reference or the measured
  // data themselves.
  if (place.m_iPosition < firstAdjusted || stats.m_nCount == 0) {
    return {};
  }
  // Temperatures are compared on the kelvin scale.
  const float offset = place.m_bTemperature ? kKelvinOffset : 0.0f;
  const float base = offset + GetMoMM(GetChangeBase(place.m_bTemperature));
  // The offset cancels out in the difference and matters only in the divisor, where it keeps a
  // mean near 0 degrees Celsius from blowing up the percentage. A base that is not positive gives
  // 0, which the next test turns into an empty cell.
  const float change = base > 0.0f ? (GetMoMM(stats) + offset - base) * 100.0f / base : 0.0f;
  if (std::fabs(change) < kSmallestChange) {
    return {};
  }
  return QString::fromStdString(utilities::FloatToString(change, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true)) +
         QLatin1Char('%');
}

QString CGridFormatterReviseLTAHWSTMP::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SRowPlace place = PlaceOf(row);
  if (col == 0) {
    // The exponent belongs to a height and is shown once, in the speed block; the temperature row
    // of the same height leaves the cell empty.
    if (place.m_bTemperature || !IsExtrapolatedRow(place)) {
      return {};
    }
    return QString::fromStdString(
        m_aExtrapolationHeights[static_cast<std::size_t>(place.m_iPosition - kSpeedFixedRows)].m_sExponentText);
  }
  const CStatsDataColumn stats = GetRowStats(place);
  // A speed the synthesis does not scale shows no scaled figure, as the
  // page's note says.
  const bool unscaled = !place.m_bTemperature && place.m_iPosition >= kFirstScaledSpeedRow && stats.m_nCount > 0 &&
                        !aeolyx_engine_lib::IsSpeedTarget(GetMoMM(stats));
  // Only the mean and the change are withheld. The count in column 3 stays, so the row still shows
  // that there are data.
  if (unscaled && col != 3) {
    return {};
  }
  switch (col) {
    case 1:
      return stats.m_nCount == 0 ? QString()
                                 : GetFixedNumberText(GetMoMM(stats), place.m_bTemperature ? m_iDecimalsTemperature
                                                                                           : m_iDecimalsHWS);
    case 2:
      return GetChangeText(place, stats);
    // Column 0 has returned above, so within the range checked at the top this is column 3, the
    // time steps.
    default:
      return GetCountText(stats.m_nCount);
  }
}

int CGridFormatterReviseLTAHWSTMP::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -2) {
    return 33;
  }
  return col == -1 ? 1 : 2;
}

void CGridFormatterReviseLTAHWSTMP::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int n = static_cast<int>(m_aExtrapolationHeights.size());
  // Each range runs from its first column and row to its last, both included. With two heights the
  // speed label covers rows 0 to 5 and the temperature label rows 6 to 10. The offsets are written
  // out from 4 and 3 fixed rows, so a change to those constants has to be made here too.
  ranges = {{-2, 0, -2, n + 3}, {-2, n + 4, -2, 2 * n + 6}};
}

platform::ColorRef CGridFormatterReviseLTAHWSTMP::GetBackgroundColor(int col, int row) const {
  // The range is tested before PlaceOf because heading rows come here as well; they take the speed
  // colour.
  const bool temperature = row >= 0 && row < GetNumberOfRows() && PlaceOf(row).m_bTemperature;
  const platform::ColorRef color =
      aeolyx_engine_lib::GetMeasurementTypeColor(temperature ? EMeasurementType::TMP : EMeasurementType::HWS);
  if (col != 1 || row < 0 || row >= GetNumberOfRows()) {
    return color;
  }
  const SRowPlace place = PlaceOf(row);
  // An extrapolated row without data keeps its block's plain colour, so the highlight marks only
  // heights that have statistics behind them.
  if (IsExtrapolatedRow(place) && GetRowStats(place).m_nCount > 0) {
    return kExtrapolatedColor;
  }
  const int changeBase = place.m_bTemperature ? 1 : 2;
  return place.m_iPosition == changeBase ? DarkenColor(color, kChangeBaseDarker) : color;
}

}  // namespace ui
