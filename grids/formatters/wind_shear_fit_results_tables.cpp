/*
 * Turns one wind-shear profile into the texts, widths, alignments and merged ranges of three grid
 * tables. Each table keeps a pointer to the profile and reads it again whenever a cell is asked
 * for, while the flags taken from settings and preferences are fixed in the constructor; a profile
 * edited later shows new numbers under the old flags. The height-pair table also computes its pair
 * fits in the constructor, so those cells are mere look-ups. Columns and rows count from 0,
 * negative indices address headings, and a text asked for outside the table is empty.
 */
#include "grids/formatters/wind_shear_fit_results_tables.h"

#include <algorithm>
#include <string>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CShearParametersSpeed;
using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::EShearAggregationMethod;
using aeolyx_engine_lib::ToCode;

// Selects the plain mean both for the height-pair fits and for a measurement's GetValue; kinds 2
// and 3 are the means of monthly means with and without fractional completeness factors.
constexpr std::int32_t kSimpleMeanKind = 0;

// Without settings the answer is false for every subtype, so such a profile gets neither the
// roughness row nor the speed-deviation heading.
bool HasSubtype(const CVizadivaWindShearProfile& profile, aeolyx_engine_lib::EMeasurementSubtype subtype) {
  const CVizadivaSettingsWindShear* settings = profile.GetSettings();
  return settings != nullptr && settings->m_eColumnSubtype == ToCode(subtype);
}

// An invalid fit becomes an empty cell, whatever parameter value it still holds.
QString FitText(const CShearParametersSpeed& fit, int decimals) {
  return fit.m_bValid ? GetFixedNumberText(fit.m_fParameter, decimals) : QString();
}

QString HeightText(float height) { return GetSignificantNumberText(height, 3) + QStringLiteral("m"); }

}  // namespace

// ---- The results ----

CGridFormatterWindShearProfileResults::CGridFormatterWindShearProfileResults(const CVizadivaWindShearProfile& profile)
    : m_bShowRoughness(HasSubtype(profile, aeolyx_engine_lib::EMeasurementSubtype::MEAN)),
      m_bShowTimeSteps(profile.GetSettings() != nullptr &&
                       profile.GetAggregationMethod() <= ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN)),
      m_pVizadiva(&profile) {}

QString CGridFormatterWindShearProfileResults::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0 || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return col == 0 ? QStringLiteral("Value") : QStringLiteral("Time Steps");
}

// The labels follow the row order that GetCellText assumes. Roughness stands last, so leaving it
// out shifts no other row.
QString CGridFormatterWindShearProfileResults::GetRowHeadingText(int row, int headingCol) const {
  static constexpr const char* kRows[] = {"Displacement height (m)", "Shear aggregation method", "Power law exponent",
                                          "Surface roughness (m)"};
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::fromLatin1(kRows[row]);
}

int CGridFormatterWindShearProfileResults::GetColumnWidth(int col) const {
  if (col == -1 || col == 0) {
    return 150;
  }
  return col == 1 ? 70 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterWindShearProfileResults::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const CVizadivaWindShearProfile& profile = *m_pVizadiva;
  // Rows 0 and 1 describe the profile and not one fitted law, so they have no step count.
  if (row < 2) {
    if (col == 1) {
      return {};
    }
    if (row == 0) {
      return GetSignificantNumberText(profile.GetDisplacementHeight(), 4);
    }
    static const utilities::LabelTable kMethods = {
        {ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN), QStringLiteral("Aggregate profile - mean")},
        {ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM), QStringLiteral("Aggregate profile - MoMM")},
        {ToCode(EShearAggregationMethod::TIME_SERIES_MEAN), QStringLiteral("Time series - mean")},
        {ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN), QStringLiteral("Time series - median")},
    };
    // Without settings the method stays empty, even though the fits in the rows below may be
    // filled.
    return profile.GetSettings() != nullptr ? utilities::FindLabelByID(kMethods, profile.GetAggregationMethod())
                                            : QString();
  }
  const bool powerLaw = row == 2;
  // Row 2 takes the power law and row 3 the log law, whose parameter is the roughness. Value and
  // step count come from the same law, and an invalid law blanks both.
  const CShearParametersSpeed fit = powerLaw ? profile.GetShearParameters() : profile.LookUpShearParameters();
  if (col == 1) {
    return fit.m_bValid ? GetCountText(fit.m_iTimeSteps) : QString();
  }
  return FitText(fit, powerLaw ? m_iDecimalsPowerLawExponent : m_iDecimalsSurfaceRoughness);
}

int CGridFormatterWindShearProfileResults::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 34;
}

// ---- Height pairs ----

CGridFormatterWindShearProfileResultsHeightPairs::CGridFormatterWindShearProfileResultsHeightPairs(
    const CVizadivaWindShearProfile& profile)
    : m_iMoMMKind(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors() ? 2 : 3),
      m_pVizadiva(&profile) {
  const auto& levels = profile.GetHeightLevels();
  // Leaving here keeps m_vHeightPairs empty, and the table then has just its All Heights row. The
  // comparison relies on the time-series codes lying at or below TIME_SERIES_MEDIAN and the
  // aggregate-profile codes above it.
  if (profile.GetSettings() == nullptr ||
      profile.GetAggregationMethod() <= ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN) || levels.size() < 2 ||
      profile.GetFirstMeasurementTimeSteps() == 0) {
    return;
  }
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  // With two levels the first and last are also the only neighbours, so adding them here would
  // list one pair twice. Three levels give (0, 2), (0, 1), (1, 2).
  if (levels.size() >= 3) {
    pairs.emplace_back(0, levels.size() - 1);
  }
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    pairs.emplace_back(i, i + 1);
  }
  for (const auto& [first, second] : pairs) {
    SHeightPairFits& fits = m_vHeightPairs.emplace_back();
    fits.m_fLowerHeight = levels[first].m_fMeanHeightInMetres;
    fits.m_fUpperHeight = levels[second].m_fMeanHeightInMetres;
    // The flag true asks for the power law and false for the log law. The order matters:
    // GetCellText shows first in column 0 and second in column 1.
    const auto fit = [&](std::int32_t kind) {
      return std::make_pair(
          profile.GetHeightPairShearParameters(true, kind, fits.m_fLowerHeight, fits.m_fUpperHeight),
          profile.GetHeightPairShearParameters(false, kind, fits.m_fLowerHeight, fits.m_fUpperHeight));
    };
    // The map keys are aggregation-method codes while the argument is a mean kind, and the two
    // numberings differ: with fractional factors the entry for method 3 holds fits of kind 2. Both
    // methods are fitted so that either can be looked up later.
    fits.m_mapFits[ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN)] = fit(kSimpleMeanKind);
    fits.m_mapFits[ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM)] = fit(m_iMoMMKind);
  }
}

QString CGridFormatterWindShearProfileResultsHeightPairs::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col > 1 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  if (headingRow == 0) {
    if (col != 0) {
      return {};
    }
    const float displacement = m_pVizadiva->GetDisplacementHeight();
    // Zero has no order of magnitude, so it is caught before the decimals are worked out.
    if (displacement == 0.0f) {
      return QStringLiteral("Shear Parameters");
    }
    // Three significant digits with their zeros.
    const int decimals = std::max(2 - utilities::GetOrderOfMagnitude(displacement), 0);
    // A displacement of 10 has order 1, which leaves 2 - 1 = 1 decimal and the text D = 10.0m.
    return QStringLiteral("Shear Parameters (D = ") + GetFixedNumberText(displacement, decimals) + QStringLiteral("m)");
  }
  static constexpr const char* kBottom[] = {"Heights Included", "Power Law Exponent", "Surface Roughness (m)"};
  return QString::fromLatin1(kBottom[col + 1]);
}

QString CGridFormatterWindShearProfileResultsHeightPairs::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row == 0) {
    return QStringLiteral("All Heights");
  }
  // Row 0 is the fit on all heights, so row r belongs to pair r - 1.
  const SHeightPairFits& pair = m_vHeightPairs[static_cast<std::size_t>(row - 1)];
  return HeightText(pair.m_fLowerHeight) + QStringLiteral(" & ") + HeightText(pair.m_fUpperHeight);
}

QString CGridFormatterWindShearProfileResultsHeightPairs::GetCellText(int col, int row) const {
  if (col < 0 || col > 1 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const int decimals = col == 0 ? m_iDecimalsPowerLawExponent : m_iDecimalsSurfaceRoughness;
  // Read from the profile at each call, unlike the pair rows below, which were fitted in the
  // constructor.
  if (row == 0) {
    return FitText(col == 0 ? m_pVizadiva->GetShearParameters() : m_pVizadiva->LookUpShearParameters(), decimals);
  }
  const auto& fits = m_vHeightPairs[static_cast<std::size_t>(row - 1)].m_mapFits;
  const auto found = fits.find(m_pVizadiva->GetAggregationMethod());
  if (found == fits.end()) {
    return {};
  }
  return FitText(col == 0 ? found->second.first : found->second.second, decimals);
}

int CGridFormatterWindShearProfileResultsHeightPairs::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 1;
  }
  return col == 0 ? 34 : 2;
}

// A range is left column, top row, right column, bottom row. With two heading rows the upper one
// is row -2 and the lower one -1, so this stretches the title in column 0 over column 1.
void CGridFormatterWindShearProfileResultsHeightPairs::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, 1, -2});
}

// ---- Measurements ----

CGridFormatterWindShearProfileSpeeds::CGridFormatterWindShearProfileSpeeds(const CVizadivaWindShearProfile& profile)
    : m_bSpeedSD(HasSubtype(profile, aeolyx_engine_lib::EMeasurementSubtype::SD)),
      m_bMoMMUseFractional(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()),
      m_pVizadiva(&profile) {}

int CGridFormatterWindShearProfileSpeeds::GetNumberOfRows() const {
  return static_cast<int>(m_pVizadiva->GetMeasurements().size());
}

QString CGridFormatterWindShearProfileSpeeds::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0 || col > 7 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  if (col == 4 && headingRow == 0) {
    return m_bSpeedSD ? QStringLiteral("Speed SD (m/s)") : QStringLiteral("Wind Speed (m/s)");
  }
  static constexpr const char* kHeadings[2][8] = {
      {"Data Column", "Height (m)", "", "Time", "", "", "Power Law", "Surface"},
      {"", "Nominal", "Effective", "Steps", "Simple Mean", "MoMM ", "Exponent", "Roughness (m)"},
  };
  return QString::fromLatin1(kHeadings[headingRow][col]);
}

QString CGridFormatterWindShearProfileSpeeds::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterWindShearProfileSpeeds::GetColumnWidth(int col) const {
  static constexpr int kWidths[] = {170, 70, 70, 70, 80, 80, 75, 88};
  if (col == -1) {
    return 25;
  }
  // Width 0 hides the column but keeps its index, so the count stays 8 and no other column moves.
  if (col == 7 && m_bSpeedSD) {
    return 0;
  }
  return col >= 0 && col < 8 ? kWidths[col] : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterWindShearProfileSpeeds::GetCellText(int col, int row) const {
  if (col < 0 || col > 7 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const CVizadivaWindShearProfile& profile = *m_pVizadiva;
  const auto index = static_cast<std::size_t>(row);
  const CVizadivaWindShearProfile::CMeasurement& measurement = profile.GetMeasurements()[index];
  // A measurement without steps still lists its count as 0, but its means are left blank.
  const bool hasSteps = measurement.m_Stats.m_nCount != 0;
  switch (col) {
    case 0:
      return utilities::ToCString(measurement.m_sLabel);
    case 1:
      return GetSignificantNumberText(measurement.m_fHeight, 4);
    case 2:
      return GetSignificantNumberText(profile.GetHeightAboveDisplacement(index), 4);
    case 3:
      return GetCountText(measurement.m_Stats.m_nCount);
    case 4:
    case 5: {
      // Column 4 is the simple mean; column 5 follows the preference stored at construction, by
      // the same rule as m_iMoMMKind.
      const std::int32_t kind = col == 4 ? kSimpleMeanKind : (m_bMoMMUseFractional ? 2 : 3);
      return hasSteps ? GetFixedNumberText(measurement.GetValue(kind), m_iDecimalsSpeed) : QString();
    }
    case 6:
      // The fit belongs to all measurements together, so it is given once, in the top cell of the
      // range that GetMergedCells spans over the rows.
      return row == 0 ? GetPowerLawExponentText(&profile) : QString();
    default:
      return row == 0 ? GetSurfaceRoughnessText(&profile) : QString();
  }
}

// Unlike in the other two tables, the row headings here share the alignment of the column
// headings.
int CGridFormatterWindShearProfileSpeeds::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  if (col == 0) {
    return 1;
  }
  return col <= 3 ? 2 : 34;
}

void CGridFormatterWindShearProfileSpeeds::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, 0, -1});
  ranges.push_back({1, -2, 2, -2});
  ranges.push_back({4, -2, 5, -2});
  // A single row needs no merging, and with no rows the bottom would be -1, above the top row 0.
  // Three measurements give ranges ending at row 2.
  const int rows = GetNumberOfRows();
  if (rows >= 2) {
    ranges.push_back({6, 0, 6, rows - 1});
    ranges.push_back({7, 0, 7, rows - 1});
  }
}

}  // namespace ui
