/*
 * Fills two tables that compare an onsite dataset with its reference candidates, answering the
 * grid by column and row, with negative numbers for headings. The first has one row per candidate
 * with its properties and its speed, direction and temperature fits; the second puts the onsite
 * dataset on row 0 and the candidates below it, with Weibull and wind rose differences. In both,
 * one column number ties together heading, width, text and colour, so these must change together.
 * The candidate whose dataset ID equals the given reference ID is drawn darker.
 */
#include "grids/formatters/onsite_vs_reference_tables.h"

#include <cmath>
#include <numeric>

#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {

namespace {

using aeolyx_engine_lib::SReferenceCandidateExtraResults;
using aeolyx_engine_lib::SReferenceCandidateResults;

constexpr int kDarker = 12;
constexpr int kYears = 1;
constexpr int kDays = 3;
constexpr std::int64_t kNanosecondsPerTick = 100;
constexpr int kCompassPoints = 16;

platform::ColorRef TypeColor(aeolyx_engine_lib::EMeasurementType type) {
  return static_cast<platform::ColorRef>(aeolyx_engine_lib::GetMeasurementTypeColor(type));
}

// The 16-point compass name of the azimuth; sector 0 for one outside
// [0, 360], 360 itself reading as 0.
std::string CompassPoint(float azimuth) {
  if (azimuth >= 360.0f && azimuth <= 360.001f) {
    azimuth = 0.0f;
  }
  // Written as a negated range test so that a value that is not a number also ends here and is not
  // cast to an integer.
  if (!(azimuth >= 0.0f && azimuth < 360.0f)) {
    return aeolyx_engine_lib::GetCompassPointName(0, kCompassPoints);
  }
  // Half a sector is added so that each point covers 11.25 degrees on both sides. For 100 the sum
  // 111.25 divided by 22.5 gives sector 4; for 350 the sum 361.25 wraps to 1.25 and gives sector
  // 0.
  const float shifted = std::fmod(azimuth + 11.25f, 360.0f);
  return aeolyx_engine_lib::GetCompassPointName(static_cast<std::int32_t>(shifted / 22.5f), kCompassPoints);
}

// No figure where the engine computed none (not a number).
QString FigureText(float value, int decimals) {
  // Infinite values are left blank as well.
  return std::isfinite(value) ? GetFixedNumberText(value, decimals) : QString();
}

// The difference comes in ticks of 100 nanoseconds. A range without a valid start counts as zero
// length. The years cell and the days tooltip both use this, so they describe the same length.
std::int64_t LengthInNanoseconds(const aeolyx_engine_lib::CDateRange& range) {
  return range.GetStart().IsValid()
             ? date_time_functions::GetDifference(range.GetEnd(), range.GetStart()) * kNanosecondsPerTick
             : 0;
}

}  // namespace

// The decimals and the completeness setting are read from the preferences once, here, so a later
// change of them does not reach a formatter that already exists.
CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::CGridFormatterPrimaryOnsiteVsAllReferenceDatasets(
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets& unit, const std::string& referenceID,
    bool totalLeastSquares)
    : m_unit(unit),
      m_sReferenceID(referenceID),
      m_bTotalLeastSquares(totalLeastSquares),
      m_iDecimalsHWS(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_iDecimalsWindDirection(aeolyx_engine_lib::GetUserPreferences().GetDecimalsWindDirection()),
      m_bMoMMWithCompletenessFactors(
          aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {}

int CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetNumberOfRows() const {
  return static_cast<int>(m_unit.m_aCandidates.size());
}

QString CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetColumnHeadingText(int col, int headingRow) const {
  // The corner has its text in the lowest of the three heading rows only.
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("\nReference\nDataset") : QString();
  }
  if (col < 0 || col > 21 || headingRow < 0 || headingRow > 2) {
    return {};
  }
  // This heading and the regression heading below depend on the unit, so they are answered before
  // the fixed table, which has blanks in their places. The time zone named here is the one the
  // start and end dates are converted to.
  if (headingRow == 1 && col == 0) {
    return QString::fromUtf8(
        std::string(m_unit.m_bFilteredSide ? "Filtered Period " : "Period of Record ") +
        date_time_functions::GetTimeZoneText(m_unit.m_drOnsitePeriodOfRecord.GetStart().m_oiUTCOffsetMinutes, true));
  }
  // Follows the same flag that picks the regression in GetCellText, so the heading names the fit
  // whose figures stand below it.
  if (headingRow == 1 && col == 9) {
    return m_bTotalLeastSquares ? QStringLiteral("Regression with Onsite (TLS)")
                                : QStringLiteral("Regression with Onsite (LLS)");
  }
  // The first index is the column, the second the heading row. Blank entries are either covered by
  // a range from GetMergedCells or answered above. A new column also needs an entry in the widths
  // and tooltips, a case in GetCellText, and new limits in the merged ranges, the colours and the
  // bounds checks.
  static const char* const kHeadings[22][3] = {
      {"Dataset Properties", "", "Start"},
      {"", "", "End"},
      {"", "", "Years"},
      {"", "Latitude", "(\u00b0)"},
      {"", "Longitude", "(\u00b0)"},
      {"", "Distance from", "Onsite Dataset"},
      {"Speed", "Reference", "MoMM (m/s)"},
      {"", "", "IAV (%)"},
      {"", "", "Weibull k"},
      {"", "", "Time Steps"},
      {"", "", "Intercept (m/s)"},
      {"", "", "Slope"},
      {"", "", "R2"},
      {"", "Original Onsite MoMM (m/s)", "Before LTA"},
      {"", "", "After LTA"},
      {"", "", "Change (%)"},
      {"", "MCP", "Uncertainty"},
      {"Direction", "Concurrent", "Time Steps"},
      {"", "R2", ""},
      {"", "Vector", "Mean (\u00b0)"},
      {"Temperature", "Concurrent", "Time Steps"},
      {"", "R2", ""},
  };
  return QString::fromUtf8(kHeadings[col][headingRow]);
}

QString CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::fromUtf8(m_unit.m_aCandidates[static_cast<std::size_t>(row)].m_strName);
}

int CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetColumnWidth(int col) const {
  static const int kWidths[22] = {66, 66, 40, 80, 88, 100, 68, 50, 55, 65, 80,
                                  50, 42, 65, 65, 70, 65,  65, 42, 60, 65, 42};
  if (col == -1) {
    return 115;
  }
  // Only -1 is the row heading; other negative columns get a fixed width and never reach the
  // array.
  if (col < 0) {
    return 40;
  }
  return col < 22 ? kWidths[col] : 75;
}

QString CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetCellText(int col, int row) const {
  if (col < 0 || col > 21 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SReferenceCandidateResults& entry = m_unit.m_aCandidates[static_cast<std::size_t>(row)];
  // The cast brings the linear fit to the basic type, because the conditional operator does not
  // look for a common base by itself. Columns 9 to 12 all read from the fit chosen here.
  const aeolyx_engine_lib::CRegressionResultsBasic& regression =
      m_bTotalLeastSquares ? entry.m_regressionOrthogonal
                           : static_cast<const aeolyx_engine_lib::CRegressionResultsBasic&>(entry.m_regressionLLS);
  const aeolyx_engine_lib::SDateTime& zone = m_unit.m_drOnsitePeriodOfRecord.GetStart();
  // Every figure of a fit asks the one rule of relations: none of fewer
  // pairs than the adjustment is made from.
  const auto fitted = [](aeolyx_engine_lib::EMCPAlgorithm method, std::uint64_t pairs) {
    return aeolyx_engine_lib::GetMCPRelationOutcome(method, pairs, aeolyx_engine_lib::kNoLeastPerDivision);
  };
  // Intercept, slope and R2 share this one outcome, so they are judged alike.
  const aeolyx_engine_lib::CFigureOutcome speedFit = entry.GetSpeedFitOutcome(m_bTotalLeastSquares);
  switch (col) {
    case 0:
    case 1: {
      // A copy, because the conversion changes its argument in place and the candidate must keep
      // its own time zone.
      aeolyx_engine_lib::SDateTime value =
          col == 0 ? entry.m_drPeriodOfRecord.GetStart() : entry.m_drPeriodOfRecord.GetEnd();
      date_time_functions::ConvertToTimeZoneOf(value, zone);
      // The year field counts from 1900, so 1899 reads as -1. The test comes after the conversion,
      // so the date as shown in the onsite time zone decides.
      if (value.IsValid() && aeolyx_engine_lib::SDateTimeFields(value.m_tp).tm_year < 0) {
        return QStringLiteral("<Date before 1900>");
      }
      return QString::fromUtf8(date_time_functions::FormatDate(value, 2));
    }
    case 2:
      return QString::fromUtf8(aeolyx_engine_lib::GetUserPreferences().FormatDurationInUnit(
          LengthInNanoseconds(entry.m_drPeriodOfRecord), kYears, 1, false));
    case 3:
      return QString::fromUtf8(entry.m_location.FormatLatitude(entry.m_location.m_eCoordinateSystem));
    case 4:
      return QString::fromUtf8(entry.m_location.FormatLongitude(entry.m_location.m_eCoordinateSystem));
    case 5:
      // An unknown distance replaces the whole text, so the azimuth is not read in that case.
      if (!std::isfinite(entry.m_fDistanceKm)) {
        return QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText);
      }
      return GetFixedNumberText(entry.m_fDistanceKm, 1) + QString::fromUtf8(" km " + CompassPoint(entry.m_fAzimuth));
    case 6:
    case 7:
    case 8:
      // A reference without a speed has none of its speed's figures.
      if (entry.m_statsLongTerm.m_nCount == 0) {
        return {};
      }
      return col == 6   ? GetFixedNumberText(entry.m_statsLongTerm.GetMoMM(m_bMoMMWithCompletenessFactors),
                                             m_iDecimalsHWS)
             : col == 7 ? FigureText(entry.m_fInterAnnualVariability, m_iDecimalsOther)
                        : GetWeibullFigureText(entry.m_statsLongTerm.m_Weibull, entry.m_statsLongTerm.m_Weibull.m_fK, m_iDecimalsOther);
    case 9:
      // The number of pairs is shown without asking the outcome of the fit, so a reader can still
      // see it where the fit has no figures.
      return GetCountText(regression.m_iCount);
    case 10:
      return GetFigureText(speedFit, regression.m_fIntercept, m_iDecimalsHWS);
    case 11:
      return GetFigureText(speedFit, regression.m_fSlope, 3);
    case 12:
      return GetFigureText(speedFit, regression.m_fR2, 3);
    case 13:
      // Comes from the unit and not from the candidate, so it is the same on every row and serves
      // as the base for the two columns after it.
      return GetFixedNumberText(m_unit.m_statsOnsite.GetMoMM(m_bMoMMWithCompletenessFactors), m_iDecimalsHWS);
    case 14:
      return FigureText(entry.m_fPredictedOnsiteMoMM, m_iDecimalsHWS);
    case 15:
      return GetFigureText(entry.m_ofOnsiteMoMMChange, 3);
    // A value that is not a number fails this comparison too and leaves the cell blank.
    case 16:
      // Below 0 is the engine's mark of an uncertainty it could not compute.
      return entry.m_fUncertainty >= 0.0f ? GetFixedNumberText(entry.m_fUncertainty, 2) + QStringLiteral("%")
                                          : QString();
    case 17:
      return GetCountText(entry.m_rsqDirection.m_iCount);
    case 18:
      // Direction is judged by the rule for a constant offset and temperature by the one for
      // linear least squares, each with its own number of pairs.
      return GetFigureText(fitted(aeolyx_engine_lib::EMCPAlgorithm::CONSTANT_OFFSET, entry.m_rsqDirection.m_iCount),
                           entry.m_rsqDirection.m_fRSquared, 3);
    case 19:
      return FigureText(entry.m_fMeanDirection, m_iDecimalsWindDirection);
    case 20:
      return GetCountText(entry.m_rsqTemperature.m_iCount);
    // Only column 21 gets here, since the check at the top lets through 0 to 21.
    default:
      return GetFigureText(
          fitted(aeolyx_engine_lib::EMCPAlgorithm::LINEAR_LEAST_SQUARES, entry.m_rsqTemperature.m_iCount),
          entry.m_rsqTemperature.m_fRSquared, 3);
  }
}

QString CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetCellTooltip(int col, int row) const {
  static const char* const kTooltips[22] = {
      "Start of period of record, in onsite dataset's time zone",
      "End of period of record, in onsite dataset's time zone",
      "Length of long term dataset in years",
      "Long term dataset latitude",
      "Long term dataset longitude",
      "Distance and azimuth from onsite dataset to this long term dataset",
      "MoMM speed of original long term dataset",
      "Inter-annual variability of original long term dataset",
      "Weibull shape factor of the primary speed column of long term dataset",
      "Time steps containing valid onsite & long term speed data",
      "Intercept of LLS regression between long term and onsite datasets",
      "Slope of LLS regression between long term and onsite datasets",
      "R2 of LLS regression in speed between long term and onsite datasets",
      "The MoMM speed of the original onsite dataset",
      "The long term MoMM speed multiplied by the slope plus the intercept",
      "The change in onsite dataset MoMM resulting from this long-term adjustment",
      "The rule-of-thumb MCP uncertainty for this long term dataset",
      "Time steps containing valid data in both onsite and long term datasets",
      "R2 of the direction comparison between long term and onsite datasets",
      "Vector mean direction of the long term dataset over the concurrent time steps",
      "Time steps containing valid onsite & long term temperature data",
      "R2 of LLS regression in temperature between long term and onsite datasets",
  };
  if (col < 0 || col > 21) {
    return {};
  }
  // Heading cells explain the column; data cells get a tooltip only in the first three columns,
  // where it adds detail to the cell.
  if (row < 0 || row >= GetNumberOfRows()) {
    return QString::fromUtf8(kTooltips[col]);
  }
  const SReferenceCandidateResults& entry = m_unit.m_aCandidates[static_cast<std::size_t>(row)];
  if (col == 0 || col == 1) {
    aeolyx_engine_lib::SDateTime value =
        col == 0 ? entry.m_drPeriodOfRecord.GetStart() : entry.m_drPeriodOfRecord.GetEnd();
    // The same conversion as in GetCellText, so date and tooltip agree on the time zone.
    date_time_functions::ConvertToTimeZoneOf(value, m_unit.m_drOnsitePeriodOfRecord.GetStart());
    return QString::fromUtf8(date_time_functions::FormatDateTime(value, 2, 3, ' ', false, false));
  }
  // The cell gives this length in years, the tooltip in days.
  if (col == 2) {
    return QString::fromUtf8(aeolyx_engine_lib::GetUserPreferences().FormatDurationInUnit(
        LengthInNanoseconds(entry.m_drPeriodOfRecord), kDays, 0, true));
  }
  return {};
}

int CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetAlignment(int col, int row) const {
  // Tested first, so the headings above the date and distance columns are aligned like the other
  // headings.
  if (row < 0) {
    return 36;
  }
  if (col == 0 || col == 1) {
    return 4;
  }
  return col == 5 || col < 0 ? 1 : 2;
}

void CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Each range is first column, first row, last column, last row. The heading rows 0 to 2 are rows
  // -3 to -1 here, so {0, -3, 5, -3} spreads "Dataset Properties" over columns 0 to 5. The ranges
  // of columns 18 and 21 run downwards and join the two lower heading rows.
  ranges = {{0, -3, 5, -3},   {0, -2, 2, -2},   {6, -3, 16, -3},  {6, -2, 8, -2},   {9, -2, 12, -2},
            {13, -2, 15, -2}, {17, -3, 19, -3}, {20, -3, 21, -3}, {18, -2, 18, -1}, {21, -2, 21, -1}};
}

platform::ColorRef CGridFormatterPrimaryOnsiteVsAllReferenceDatasets::GetBackgroundColor(int col, int row) const {
  using aeolyx_engine_lib::EMeasurementType;
  platform::ColorRef color = m_crBackground;
  // Limits are tested from the highest down: 20 and up is temperature, 17 to 19 direction, 6 to 16
  // speed. Lower columns and row headings keep the plain background. The row plays no part, so
  // headings take the colour of their column.
  if (col >= 20) {
    color = TypeColor(EMeasurementType::TMP);
  } else if (col >= 17) {
    color = TypeColor(EMeasurementType::WD);
  } else if (col >= 6) {
    color = TypeColor(EMeasurementType::HWS);
  }
  // The row limits must be tested before the candidate is read, as heading rows are negative.
  // Without a reference ID no row is marked, even if a candidate had an empty ID.
  const bool reference = row >= 0 && row < GetNumberOfRows() && !m_sReferenceID.empty() &&
                         m_unit.m_aCandidates[static_cast<std::size_t>(row)].m_idDataset == m_sReferenceID;
  return reference ? DarkenColor(color, kDarker) : color;
}

CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra(
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasetsExtra& unit, const std::string& referenceID)
    : m_unit(unit),
      m_sReferenceID(referenceID),
      m_iDecimalsHWS(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()) {}

int CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetNumberOfRows() const {
  // The extra row is the onsite dataset at row 0, so candidate i stands on row i + 1 and the other
  // methods subtract one. Without candidates the table still has one row.
  return static_cast<int>(m_unit.m_aCandidates.size()) + 1;
}

QString CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetColumnHeadingText(int col, int headingRow) const {
  // Column first, then heading row; the blanks in the upper row lie under the merged ranges.
  static const char* const kHeadings[9][2] = {
      {"Speed Correlation", "Time Steps"},
      {"", "R2"},
      {"Speed", "Time Steps"},
      {"Weibull A", "Value (m/s)"},
      {"", "Difference (%)"},
      {"Weibull k", "Value"},
      {"", "Difference (%)"},
      {"Wind Rose", "Time Steps"},
      {"", "Difference (%)"},
  };
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("Dataset") : QString();
  }
  if (col < 0 || col > 8 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  return QString::fromUtf8(kHeadings[col][headingRow]);
}

QString CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::fromUtf8(row == 0 ? m_unit.m_strOnsiteName
                                    : m_unit.m_aCandidates[static_cast<std::size_t>(row - 1)].m_strName);
}

int CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetColumnWidth(int col) const {
  static const int kWidths[9] = {85, 60, 75, 75, 85, 75, 85, 85, 85};
  if (col == -1) {
    return 82;
  }
  if (col < 0) {
    return 40;
  }
  return col < 9 ? kWidths[col] : 75;
}

QString CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetCellText(int col, int row) const {
  if (col < 0 || col > 8 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const bool onsite = row == 0;
  // The onsite dataset is kept apart from the candidates but is read through the same record type,
  // so one switch serves both.
  const SReferenceCandidateExtraResults& record =
      onsite ? m_unit.m_onsite : m_unit.m_aCandidates[static_cast<std::size_t>(row - 1)];
  // These columns compare a dataset with the onsite one, which has nothing to be compared with on
  // its own row. GetAlignment repeats this list for the dashes, so the two must stay equal.
  if (onsite && (col == 0 || col == 1 || col == 4 || col == 6 || col == 8)) {
    return QStringLiteral("-");
  }
  switch (col) {
    case 0:
      return GetCountText(record.m_regressionLLS.m_iCount);
    case 1:
      return GetFigureText(record.GetSpeedFitOutcome(), record.m_regressionLLS.m_fR2, 3);
    case 2:
      // Counts the dataset's own speed statistics, unlike column 0, which counts the pairs in the
      // regression.
      return GetCountText(record.m_statsSpeed.m_nCount);
    case 3:
      return GetWeibullFigureText(record.m_statsSpeed.m_Weibull, record.m_statsSpeed.m_Weibull.m_fA, m_iDecimalsHWS);
    case 4:
      return GetFigureText(record.m_ofWeibullADifference, m_iDecimalsDifference);
    case 5:
      return GetWeibullFigureText(record.m_statsSpeed.m_Weibull, record.m_statsSpeed.m_Weibull.m_fK, m_iDecimalsWeibullK);
    case 6:
      return GetFigureText(record.m_ofWeibullKDifference, m_iDecimalsDifference);
    case 7: {
      const std::vector<std::uint64_t> counts = record.m_frequencyBySector.GetSectorTimeStepCounts();
      // The typed zero makes the sum run in 64 bits; a plain 0 would add in int. Sector counts of
      // 10, 20 and 5 give 35, and no sectors give 0.
      return GetCountText(std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}));
    }
    default:
      return GetFigureText(record.m_ofWindRoseDifference, m_iDecimalsRoseDifference);
  }
}

int CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 1;
  }
  // The dashes of the onsite row are aligned differently from the figures.
  return row == 0 && (col == 0 || col == 1 || col == 4 || col == 6 || col == 8) ? 4 : 34;
}

void CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Only the upper of the two heading rows is merged, in pairs of columns. Column 2 has its own
  // heading there and stays single.
  ranges = {{0, -2, 1, -2}, {3, -2, 4, -2}, {5, -2, 6, -2}, {7, -2, 8, -2}};
}

platform::ColorRef CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra::GetBackgroundColor(int col, int row) const {
  using aeolyx_engine_lib::EMeasurementType;
  platform::ColorRef color = m_crBackground;
  // Columns 7 and 8 belong to the wind rose and take the direction colour, 2 to 6 the speed
  // colour; the correlation columns stay plain.
  if (col >= 7) {
    color = TypeColor(EMeasurementType::WD);
  } else if (col >= 2) {
    color = TypeColor(EMeasurementType::HWS);
  }
  // Starts at row 1, because row 0 has no candidate and row - 1 would fall before the first
  // element.
  const bool reference = row > 0 && row < GetNumberOfRows() && !m_sReferenceID.empty() &&
                         m_unit.m_aCandidates[static_cast<std::size_t>(row - 1)].m_idDataset == m_sReferenceID;
  // The onsite row is darkened whether or not a reference is set, by the same amount as the
  // reference row.
  return row == 0 || reference ? DarkenColor(color, kDarker) : color;
}

}  // namespace ui
