/*
 * Turns computed wind-shear units into the headings, cell texts, merges and colours of a grid, one
 * query at a time. The shared division layer splits a column index into leading, time-step, speed
 * and fit columns, asks the concrete table which profile stands behind the row, and hands that
 * profile to the text helpers of the family base. Row and column counts come from the unit at each
 * call, so indexes are checked against its present state. Row lookup, summary headings, merges and
 * colours of a table must agree on one row order: divisions first, then summaries.
 */
#include "grids/formatters/wind_shear_profile_tables.h"

#include <string>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWindShearProfile;

}  // namespace

// ---- The family base ----

CGridFormatterWindShearProfile::CGridFormatterWindShearProfile()
    : m_iDecimalsSpeed(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_iDecimalsPowerLawExponent(aeolyx_engine_lib::GetUserPreferences().GetDecimalsPowerLawExponent()),
      m_iDecimalsSurfaceRoughness(aeolyx_engine_lib::GetUserPreferences().GetDecimalsRoughnessLength()) {}

QString CGridFormatterWindShearProfile::GetTimeStepsText(const CVizadivaWindShearProfile& profile,
                                                         const CVizadivaWindShearProfile& overall) {
  // A unit reset for steps it could not read (or never computed) has no
  // settings on its whole profile: nothing was counted, so no count.
  if (overall.GetSettings() == nullptr) {
    return {};
  }
  // The first measurement's count can stand for the whole row because the counts were found equal
  // first; a row has one time-step cell, however many heights it has.
  return profile.HaveEqualTimeStepCounts() ? GetCountText(profile.GetFirstMeasurementTimeSteps())
                                           : QStringLiteral("varies");
}

QString CGridFormatterWindShearProfile::GetMeanSpeedText(const CVizadivaWindShearProfile& profile,
                                                         std::size_t measurement) const {
  // Asking whether a value exists comes first, so a height without a mean leaves a blank cell and
  // not a number that looks measured.
  return profile.HasMeasurementValue(measurement)
             ? GetFixedNumberText(profile.GetMeasurementValue(measurement), m_iDecimalsSpeed)
             : QString();
}

QString CGridFormatterWindShearProfile::GetPowerLawExponentText(const CVizadivaWindShearProfile* profile) const {
  // The null test must stay first: GetCellText has already dropped rows without a profile, but
  // this public method also accepts a null pointer from other callers.
  if (profile == nullptr || !profile->HasValidShearParameters()) {
    return {};
  }
  return GetFixedNumberText(profile->GetShearParameters().m_fParameter, m_iDecimalsPowerLawExponent);
}

QString CGridFormatterWindShearProfile::GetSurfaceRoughnessText(const CVizadivaWindShearProfile* profile) const {
  if (profile == nullptr || !profile->AreShearParametersValid()) {
    return {};
  }
  // Both fits keep their result in a field of the same name, m_fParameter, so the getter and its
  // matching validity test decide which quantity is printed. Change them together.
  return GetFixedNumberText(profile->LookUpShearParameters().m_fParameter, m_iDecimalsSurfaceRoughness);
}

QString GetShearSpeedHeading(const CVizadivaWindShearProfile& overall) {
  // Any method code other than the MoMM one gets the simple-mean heading.
  const bool momm = overall.GetAggregationMethod() ==
                    aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EShearAggregationMethod::AGGREGATE_PROFILE_MOMM);
  return momm ? QStringLiteral("MoMM Wind Speed") : QStringLiteral("Simple Mean Wind Speed");
}

QString GetPreferredSectorLabel(int sector, int sectors) {
  // The label settings are fetched at each call and not kept, so a changed preference shows at the
  // next query.
  return utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(
      sector, sectors, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()));
}

QString GetSignificantNumberText(float value, int digits) {
  // Grouping edits the finished text in place, so it has to follow the formatting.
  std::string text = utilities::FormatWithSignificantDigits(value, digits);
  utilities::InsertDigitGrouping(text);
  return QString::fromStdString(text);
}

const QString& GetHourOfDayHeading(int hour) {
  // Both statics are built on the first call and live until the program ends, which is what lets
  // the method return a reference. kNone gives an hour outside the list something lasting to refer
  // to.
  static const std::vector<QString> kHeadings = utilities::GetHourOfDayLabels();
  static const QString kNone;
  return hour >= 0 && static_cast<std::size_t>(hour) < kHeadings.size() ? kHeadings[static_cast<std::size_t>(hour)]
                                                                         : kNone;
}

// Const, yet it rewrites the mutable cache, so two threads must not call it on the same object at
// once.
int CBinEndpointDecimals::Get(const std::vector<float>& edges) const {
  // The cache starts with an empty list and 0 decimals, so an empty argument would match it before
  // anything was worked out; the second test sends empty lists to the helper each time. Otherwise
  // a repeated list costs one comparison: asking twice with 0, 2.5, 5 computes once, and changing
  // 5 to 6 computes again.
  if (edges != m_afEdges || edges.empty()) {
    constexpr unsigned kMostDecimals = 7;
    m_iDecimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(edges, kMostDecimals));
    m_afEdges = edges;
  }
  return m_iDecimals;
}

// ---- One division ----

std::size_t CGridFormatterWindShearProfileDivided::CountSpeedColumns() const {
  return GetListProfile().GetMeasurements().size();
}

// Goes through the virtual count, so a table that overrides CountSpeedColumns reports the same
// number here as in its layout.
std::size_t CGridFormatterWindShearProfileDivided::GetNumberOfMeasurements() const { return CountSpeedColumns(); }

int CGridFormatterWindShearProfileDivided::GetNumberOfColumns() const {
  // The 3 stands for time steps, exponent and roughness. With 2 leading columns and 3 heights the
  // table has 2 + 3 + 3 = 8 columns.
  return GetNumberOfLeadingColumns() + static_cast<int>(CountSpeedColumns()) + 3;
}

QString CGridFormatterWindShearProfileDivided::GetSpeedHeading() const {
  return GetShearSpeedHeading(GetListProfile()) + QStringLiteral(" (m/s)");
}

// Column -1 is the corner above the row headings; heading row 0 is the upper one and 1 the lower.
// With 2 leading columns and 3 heights, columns 0 and 1 are leading, 2 holds the time steps, 3 to
// 5 the speeds, 6 the exponent and 7 the roughness. GetCellText and GetColumnWidth divide the
// columns in the same way, so a new column has to be added to all of them.
QString CGridFormatterWindShearProfileDivided::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  const SHeadingWords words = GetHeadingWords();
  const bool top = headingRow == 0;
  if (col == -1) {
    return top ? QString() : QString::fromLatin1(words.m_sCorner);
  }
  const int leading = GetNumberOfLeadingColumns();
  if (col < leading) {
    return GetLeadingHeadingText(col, headingRow);
  }
  const int column = col - leading;
  const int measurements = static_cast<int>(CountSpeedColumns());
  if (column == 0) {
    return QString::fromLatin1(top ? words.m_sStepsTop : words.m_sStepsBottom);
  }
  if (column <= measurements) {
    if (top) {
      // The text sits in the first speed column alone, since GetMergedCells stretches that cell
      // over the others.
      return column == 1 ? GetSpeedHeading() : QString();
    }
    const auto& list = GetListProfile().GetMeasurements();
    const auto index = static_cast<std::size_t>(column - 1);
    // The column count may come from an override and not from this list, as in the
    // month-of-dataset table. Should it be larger than the list, the extra columns get a blank
    // label and nothing is read past the end.
    return index < list.size() ? utilities::ToCString(list[index].m_sLabel) : QString();
  }
  if (column == measurements + 1) {
    return top ? QStringLiteral("Best-Fit") : QString::fromLatin1(words.m_sExponent);
  }
  return top ? QString() : QStringLiteral("Surface Roughness (m)");
}

QString CGridFormatterWindShearProfileDivided::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Summaries are numbered from 0 after the divisions: in a table of 24 divisions, row 24 is
  // summary 0.
  return IsSummaryRow(row) ? GetSummaryHeading(row - GetNumberOfDivisions()) : GetDivisionHeading(row);
}

int CGridFormatterWindShearProfileDivided::GetColumnWidth(int col) const {
  if (col == -1) {
    return GetRowHeadingWidth();
  }
  const int column = col - GetNumberOfLeadingColumns();
  const int measurements = static_cast<int>(CountSpeedColumns());
  if (col < 0 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  // Leading columns come out negative here and the time steps as 0, so one test covers both: with
  // 2 leading columns, columns 0, 1 and 2 become -2, -1 and 0.
  if (column <= 0) {
    return 65;
  }
  if (column <= measurements) {
    // With a single height the speed heading has just this column to sit in, so it is wider; two
    // heights already give it 220.
    return measurements < 2 ? 170 : 110;
  }
  return column == measurements + 1 ? 100 : 130;
}

QString CGridFormatterWindShearProfileDivided::GetMeanCellText(int row, std::size_t measurement) const {
  const CVizadivaWindShearProfile* profile = GetRowProfile(row);
  return profile != nullptr ? GetMeanSpeedText(*profile, measurement) : QString();
}

QString CGridFormatterWindShearProfileDivided::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const int leading = GetNumberOfLeadingColumns();
  // Leading cells are answered before the profile lookup, so they can show text even in a row that
  // has no profile.
  if (col < leading) {
    return GetLeadingCellText(col, row);
  }
  const CVizadivaWindShearProfile* profile = GetRowProfile(row);
  if (profile == nullptr) {
    return {};
  }
  const int column = col - leading;
  const int measurements = static_cast<int>(CountSpeedColumns());
  if (column == 0) {
    // The list profile is passed as the overall one; when it has no settings, the time-step cells
    // of all rows stay blank.
    return GetTimeStepsText(*profile, GetListProfile());
  }
  if (column <= measurements) {
    return GetMeanCellText(row, static_cast<std::size_t>(column - 1));
  }
  return column == measurements + 1 ? GetPowerLawExponentText(profile) : GetSurfaceRoughnessText(profile);
}

// Ranges are given as left, top, right, bottom, and row -2 is the upper heading row. Without
// leading columns and with 3 heights the result is columns 1 to 3 for the speeds and 4 to 5 for
// the fits.
void CGridFormatterWindShearProfileDivided::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int first = GetNumberOfLeadingColumns() + 1;
  const int measurements = static_cast<int>(CountSpeedColumns());
  // Without measurements the right edge would fall left of the left edge, so no speed range is
  // added.
  if (measurements > 0) {
    ranges.push_back({first, -2, first + measurements - 1, -2});
  }
  ranges.push_back({first + measurements, -2, first + measurements + 1, -2});
}

// Treats just the last row as a summary, which suits tables with one; the bin and sector tables
// have two and override this.
platform::ColorRef CGridFormatterWindShearProfileDivided::GetBackgroundColor(int col, int row) const {
  const bool fitColumn = col >= GetNumberOfColumns() - 2;
  const bool lastRow = row == GetNumberOfRows() - 1;
  if (fitColumn && lastRow) {
    return m_crHighlightShade1;
  }
  return !fitColumn && !lastRow ? m_crBackground : m_crHighlight;
}

// ---- By bin ----

CGridFormatterWindShearProfileByBin::CGridFormatterWindShearProfileByBin(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByBin* unit)
    : m_pVizadiva(unit) {}

bool CGridFormatterWindShearProfileByBin::HasEndpoints() const { return !m_pVizadiva->m_afBinEdges.empty(); }

int CGridFormatterWindShearProfileByBin::GetNumberOfDivisions() const {
  const std::size_t edges = m_pVizadiva->m_afBinEdges.size();
  // Neighbouring endpoints enclose one bin, so 0, 5, 10 make two bins; a lone endpoint makes none.
  return edges >= 2 ? static_cast<int>(edges) - 1 : 0;
}

int CGridFormatterWindShearProfileByBin::GetNumberOfRows() const {
  // Equals bins plus two summaries whenever there are endpoints: 3 endpoints give 2 + 2 = 4 rows.
  // The family's formula would give 2 rows for an empty list, where this gives 1.
  return static_cast<int>(m_pVizadiva->m_afBinEdges.size()) + 1;
}

const CVizadivaWindShearProfile& CGridFormatterWindShearProfileByBin::GetListProfile() const {
  return m_pVizadiva->m_Profile;
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByBin::GetRowProfile(int row) const {
  // Without this test row 0 of a table with no endpoints would equal the bin count of 0 and show
  // the range profile.
  if (!HasEndpoints()) {
    return nullptr;
  }
  const int bins = GetNumberOfDivisions();
  if (row < bins) {
    return GetProfileAt(m_pVizadiva->m_aBinProfiles, row);
  }
  if (row == bins) {
    return &m_pVizadiva->m_RangeProfile;
  }
  return row == bins + 1 ? &m_pVizadiva->m_Profile : nullptr;
}

QString CGridFormatterWindShearProfileByBin::GetDivisionHeading(int row) const { return GetRowNumberText(row); }

QString CGridFormatterWindShearProfileByBin::GetSpeedHeading() const {
  // Unlike the family's fixed m/s, the units are taken from the unit object.
  return utilities::ToCString(utilities::AppendInParentheses(GetShearSpeedHeading(m_pVizadiva->m_Profile).toStdString(),
                                                             m_pVizadiva->m_sSpeedUnits));
}

QString CGridFormatterWindShearProfileByBin::GetLeadingHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    return col == 0
               ? utilities::ToCString(utilities::AppendInParentheses("Bin Endpoints", m_pVizadiva->m_sBinColumnUnits))
               : QString();
  }
  return col == 0 ? QStringLiteral("Lower") : QStringLiteral("Upper");
}

QString CGridFormatterWindShearProfileByBin::GetLeadingCellText(int col, int row) const {
  const std::vector<float>& edges = m_pVizadiva->m_afBinEdges;
  if (!HasEndpoints()) {
    return {};
  }
  const int bins = GetNumberOfDivisions();
  if (row >= bins && col == 0) {
    return row == bins ? QStringLiteral("All Bins") : QStringLiteral("All Data");
  }
  // Bin r runs from endpoint r to r + 1, so row plus column picks the edge: with 0, 5, 10, row 1
  // shows 5 and 10. In a summary row that sum would run past the end (row 2 + column 1 = 3 of 3
  // endpoints), so the last endpoint is used; the cell lies under the merged label.
  const std::size_t edge = row >= bins ? edges.size() - 1 : static_cast<std::size_t>(row + col);
  const auto decimals = m_endpointDecimals.Get(edges);
  return GetFixedNumberText(edges[edge], decimals);
}

int CGridFormatterWindShearProfileByBin::GetAlignment(int col, int row) const {
  // Column -1 passes this test too, so the row heading of a summary is aligned like its label.
  if (IsSummaryRow(row) && col <= 1) {
    return 4;
  }
  return col < 0 || row < 0 ? 36 : 2;
}

void CGridFormatterWindShearProfileByBin::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, 1, -2});
  // The family's method clears the list it is given, so it fills a separate one; handing it
  // `ranges` would lose the endpoint heading added above.
  std::vector<SCellRange> family;
  CGridFormatterWindShearProfileDivided::GetMergedCells(family);
  ranges.insert(ranges.end(), family.begin(), family.end());
  // Each summary label spans both endpoint columns. The single row without endpoints has no label,
  // so nothing is merged there.
  if (HasEndpoints()) {
    const int bins = GetNumberOfDivisions();
    ranges.push_back({0, bins, 1, bins});
    ranges.push_back({0, bins + 1, 1, bins + 1});
  }
}

platform::ColorRef CGridFormatterWindShearProfileByBin::GetBackgroundColor(int col, int row) const {
  const bool fitColumn = col >= GetNumberOfColumns() - 2;
  const int bins = GetNumberOfDivisions();
  if (fitColumn && row == bins + 1) {
    return m_crHighlightShade1;
  }
  // Needs the lower bound on the row, or the heading rows, which are negative, would take the
  // plain colour of the bins. The row of all bins is highlighted across its full width.
  return !fitColumn && row >= 0 && row < bins ? m_crBackground : m_crHighlight;
}

// ---- By hour ----

CGridFormatterWindShearProfileByHour::CGridFormatterWindShearProfileByHour(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByHour* unit)
    : m_pVizadiva(unit) {}

const CVizadivaWindShearProfile& CGridFormatterWindShearProfileByHour::GetListProfile() const {
  return m_pVizadiva->m_Profile;
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByHour::GetRowProfile(int row) const {
  // Hours fill rows 0 to 23 and the whole profile follows; GetProfileAt answers null for a row
  // outside the list.
  if (row == 24) {
    return &m_pVizadiva->m_Profile;
  }
  return GetProfileAt(m_pVizadiva->m_aHourProfiles, row);
}

QString CGridFormatterWindShearProfileByHour::GetDivisionHeading(int row) const { return GetHourOfDayHeading(row); }

int CGridFormatterWindShearProfileByHour::GetPrimaryMeasurement() const {
  const auto& list = m_pVizadiva->m_Profile.GetMeasurements();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].m_bPrimaryColumn) {
      return static_cast<int>(i);
    }
  }
  return list.empty() ? -1 : 0;
}

platform::ColorRef CGridFormatterWindShearProfileByHour::GetBackgroundColor(int col, int row) const {
  const platform::ColorRef color = CGridFormatterWindShearProfileDivided::GetBackgroundColor(col, row);
  const int primary = GetPrimaryMeasurement();
  // Column 0 holds the time steps and this table has no leading columns, so measurement 1 is
  // column 2; adding a leading column would shift this. Without the test for -1, a table with no
  // measurements would darken its time steps. Darkening the family's colour keeps highlighted rows
  // distinct within the column.
  return primary >= 0 && col == primary + 1 ? DarkenColor(color, 8) : color;
}

// ---- By month of the dataset ----

CGridFormatterWindShearProfileByMonthOfDataset::CGridFormatterWindShearProfileByMonthOfDataset(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileByMonthOfDataset::GetNumberOfDivisions() const {
  return static_cast<int>(m_pVizadiva->m_aMonthProfiles.size());
}

std::size_t CGridFormatterWindShearProfileByMonthOfDataset::CountSpeedColumns() const {
  // Taken from the unit and not from the list profile that supplies the labels, so the two sizes
  // may differ.
  return m_pVizadiva->GetMeasurementCount();
}

const CVizadivaWindShearProfile& CGridFormatterWindShearProfileByMonthOfDataset::GetListProfile() const {
  return m_pVizadiva->m_Profile;
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByMonthOfDataset::GetRowProfile(int row) const {
  // With no months this matches row 0, and the table is the summary row alone.
  if (row == GetNumberOfDivisions()) {
    return &m_pVizadiva->m_Profile;
  }
  return GetProfileAt(m_pVizadiva->m_aMonthProfiles, row);
}

QString CGridFormatterWindShearProfileByMonthOfDataset::GetDivisionHeading(int row) const {
  // Counts months from 0 so that division gives the years passed and the remainder the month.
  // Start month 11 and row 3 give 11 - 1 + 3 = 13: one year later, month index 1. The row must not
  // be negative, which GetRowHeadingText ensures.
  const std::int64_t month = m_pVizadiva->GetStartMonth() - 1 + row;
  const auto year = static_cast<std::int32_t>(m_pVizadiva->GetStartYear() + month / 12);
  return utilities::ToCString(date_time_functions::GetYearAndMonthText(year, month % 12));
}

int CGridFormatterWindShearProfileByMonthOfDataset::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

// ---- By month of the year ----

CGridFormatterWindShearProfileByMonthOfYear::CGridFormatterWindShearProfileByMonthOfYear(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear* unit)
    : m_pVizadiva(unit) {}

const CVizadivaWindShearProfile& CGridFormatterWindShearProfileByMonthOfYear::GetListProfile() const {
  return m_pVizadiva->m_Profile;
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByMonthOfYear::GetRowProfile(int row) const {
  if (row == 12) {
    return &m_pVizadiva->m_Profile;
  }
  return GetProfileAt(m_pVizadiva->m_aMonthProfiles, row);
}

QString CGridFormatterWindShearProfileByMonthOfYear::GetDivisionHeading(int row) const {
  // Month names are asked for by an index from 0; row 12 goes to GetSummaryHeading and does not
  // reach this.
  return utilities::ToCString(date_time_functions::GetMonthNames(row).m_sLongName);
}

// ---- By sector ----

CGridFormatterWindShearProfileBySector::CGridFormatterWindShearProfileBySector(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySector* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileBySector::GetNumberOfDivisions() const {
  return static_cast<int>(m_pVizadiva->m_aSectorProfiles.size());
}

const CVizadivaWindShearProfile& CGridFormatterWindShearProfileBySector::GetListProfile() const {
  return m_pVizadiva->m_Profile;
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileBySector::GetRowProfile(int row) const {
  // The sector count is the length of the profile list, so the two summary rows move with it: with
  // 12 sectors, row 12 is all sectors and row 13 all data.
  const int sectors = GetNumberOfDivisions();
  if (row == sectors) {
    return &m_pVizadiva->m_AllSectorsProfile;
  }
  if (row == sectors + 1) {
    return &m_pVizadiva->m_Profile;
  }
  return GetProfileAt(m_pVizadiva->m_aSectorProfiles, row);
}

QString CGridFormatterWindShearProfileBySector::GetDivisionHeading(int row) const {
  // The label needs the sector count as well as the index, as the same index means another
  // direction when the circle is divided differently.
  return GetPreferredSectorLabel(row, GetNumberOfDivisions());
}

QString CGridFormatterWindShearProfileBySector::GetSummaryHeading(int summary) const {
  // The order must match GetRowProfile, where the all-sectors profile comes directly after the
  // sectors.
  return summary == 0 ? QStringLiteral("All Sectors") : QStringLiteral("All Data");
}

platform::ColorRef CGridFormatterWindShearProfileBySector::GetBackgroundColor(int col, int row) const {
  const bool fitColumn = col >= GetNumberOfColumns() - 2;
  const int sectors = GetNumberOfDivisions();
  // Heading rows are negative and so take the sector colours as well. Each later step down the
  // table moves both colours one shade on, which keeps the fit columns darker than the rest of
  // their row.
  if (row < sectors) {
    return fitColumn ? m_crHighlight : m_crBackground;
  }
  if (row == sectors) {
    return fitColumn ? m_crHighlightShade1 : m_crHighlight;
  }
  return fitColumn ? m_crHighlightShade2 : m_crHighlightShade1;
}

}  // namespace ui
