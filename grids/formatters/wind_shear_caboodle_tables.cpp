/*
 * Turns finished wind shear results into the texts, headings, widths, colours and merged ranges of
 * grid tables; no shear is fitted here. In the divided tables the shared base splits a column
 * number into an entry (col / 3) and a part (col % 3), and the derived class finds the profile for
 * that entry and row. A null profile travels back as an empty cell, so entries with gaps still
 * line up with the others. The results are held by plain pointer and read again at each call,
 * except for the hour labels and the roughness flag, which the constructors settle once.
 */
#include "grids/formatters/wind_shear_caboodle_tables.h"

#include <string>

#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/gridkit/ug_cell.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaWindShearProfile;

namespace {

// The entry's name of a caboodle; empty outside its list.
template <class TCaboodle>
QString EntryName(const TCaboodle& caboodle, int entry) {
  // There is no range check here: a negative entry wraps to a huge index, and GetVizadivaName
  // decides what lies outside the list.
  return utilities::ToCString(caboodle.GetVizadivaName(static_cast<std::size_t>(entry)));
}

// The entry's unit; null outside the list.
template <class TCaboodle>
const auto* EntryUnit(const TCaboodle& caboodle, int entry) {
  // The sign is tested before the cast, as -1 would otherwise become a very large index. The
  // result points into the caboodle's own list, so it must not be kept across a change to that
  // list.
  return entry >= 0 && static_cast<std::size_t>(entry) < caboodle.m_lstVizadivas.size()
             ? &caboodle.m_lstVizadivas[static_cast<std::size_t>(entry)].m_Vizadiva
             : nullptr;
}

// A division's profile of a fixed list, else the summary `overall` in the
// row after the list.
template <class TList>
const CVizadivaWindShearProfile* DivisionOrOverall(const TList& divisions, const CVizadivaWindShearProfile& overall,
                                                   int row) {
  // With 24 divisions, rows 0 to 23 give the list's profiles, row 24 gives `overall` and row 25
  // gives null.
  if (row >= 0 && static_cast<std::size_t>(row) < divisions.size()) {
    return &divisions[static_cast<std::size_t>(row)];
  }
  // A negative row wraps to a huge value in the cast, so it cannot equal the list's size and ends
  // as null.
  return static_cast<std::size_t>(row) == divisions.size() ? &overall : nullptr;
}

}  // namespace

// Only the time steps need `overall`; the exponent and roughness depend on `profile` alone. A part
// other than 0 or 1 falls to the roughness, so callers pass col % 3.
QString GetShearTripleCellText(const CGridFormatterWindShearProfile& table, int part,
                               const CVizadivaWindShearProfile& profile, const CVizadivaWindShearProfile& overall) {
  switch (part) {
    case 0:
      return CGridFormatterWindShearProfile::GetTimeStepsText(profile, overall);
    case 1:
      return table.GetPowerLawExponentText(&profile);
    default:
      return table.GetSurfaceRoughnessText(&profile);
  }
}

// `sectors` is the table's row count and may differ from the breakdown's own. With sectors = 4 and
// a breakdown of 2 profiles, rows 0 and 1 give sectors, 2 and 3 null, 4 all sectors, 5 all data
// and 6 null.
const CVizadivaWindShearProfile* GetSectorRowProfile(const aeolyx_engine_lib::CVizadivaWindShearProfileBySector& breakdown,
                                                     int sectors, int row) {
  if (row < 0) {
    return nullptr;
  }
  if (row < sectors) {
    // Bounded by the breakdown's own list, since `sectors` may come from another entry with more
    // of them.
    return static_cast<std::size_t>(row) < breakdown.m_aSectorProfiles.size()
               ? &breakdown.m_aSectorProfiles[static_cast<std::size_t>(row)]
               : nullptr;
  }
  if (row == sectors) {
    return &breakdown.m_AllSectorsProfile;
  }
  return row == sectors + 1 ? &breakdown.m_Profile : nullptr;
}

// ---- The family of divisions ----

QString CGridFormatterWindShearProfileCaboodleDivided::GetColumnHeadingText(int col, int headingRow) const {
  // Heading rows count from 0 at the top here, whereas the merged ranges number the same three
  // rows -3 to -1.
  if (headingRow < 0 || headingRow > 2) {
    return {};
  }
  if (col == -1) {
    // The corner has three cells above the row headings; only the lowest, next to the data,
    // carries the label.
    return headingRow == 2 ? QString::fromLatin1(GetCornerLabel()) : QString();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (headingRow == 0) {
    // The name is given to the first column of its group only: column 3 yields entry 1, columns 4
    // and 5 nothing. GetMergedCells spreads that first cell over all three.
    return col % 3 == 0 ? GetEntryName(col / 3) : QString();
  }
  // Indexed by the column's part, then by heading row less one: column 5 in heading row 2 reads
  // kWords[2][1], "Roughness (m)".
  static constexpr const char* kWords[3][2] = {{"Time", "Steps"}, {"Power Law", "Exponent"}, {"Surface", "Roughness (m)"}};
  return QString::fromLatin1(kWords[col % 3][headingRow - 1]);
}

QString CGridFormatterWindShearProfileCaboodleDivided::GetRowHeadingText(int row, int /*headingCol*/) const {
  const int divisions = GetNumberOfDivisions();
  // This check also protects the derived classes, whose GetDivisionHeading may index a list with
  // the row unchecked.
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Rows past the divisions become summary numbers from 0: with 4 sectors, row 4 is summary 0 and
  // row 5 is summary 1.
  return row < divisions ? GetDivisionHeading(row) : GetSummaryHeading(row - divisions);
}

int CGridFormatterWindShearProfileCaboodleDivided::GetColumnWidth(int col) const {
  if (col < 0) {
    // Only column -1 holds the row headings; lower numbers are left to the base class.
    return col == -1 ? GetRowHeadingWidth() : CGridFormatterBasic::GetColumnWidth(col);
  }
  switch (col % 3) {
    case 0:
      return GetStepsWidth();
    case 1:
      return 75;
    default:
      return 90;
  }
}

QString CGridFormatterWindShearProfileCaboodleDivided::GetCellText(int col, int row) const {
  // After this check the entry and part derived from `col` are in range, since the column count is
  // three per entry.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const int entry = col / 3;
  const CVizadivaWindShearProfile* pProfile = GetRowProfile(entry, row);
  // The last summary is the entry's whole profile.
  const CVizadivaWindShearProfile* pOverall = GetRowProfile(entry, GetNumberOfRows() - 1);
  // Either pointer can be null: the row's profile where the entry lacks that division, and the
  // whole profile if the derived class finds none. The time steps are judged against the last row,
  // which for sectors is all data and not all sectors.
  return pProfile == nullptr || pOverall == nullptr ? QString()
                                                    : GetShearTripleCellText(*this, col % 3, *pProfile, *pOverall);
}

void CGridFormatterWindShearProfileCaboodleDivided::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Cleared first, so a vector used for another table can be passed in again.
  ranges.clear();
  for (int entry = 0; entry < GetNumberOfEntries(); ++entry) {
    // The order is start column, start row, end column, end row; -3 is the topmost of the three
    // heading rows. Entry 1 gives columns 3 to 5.
    ranges.push_back({3 * entry, -3, 3 * entry + 2, -3});
  }
}

platform::ColorRef CGridFormatterWindShearProfileCaboodleDivided::GetBackgroundColor(int /*col*/, int row) const {
  const int divisions = GetNumberOfDivisions();
  // The first summary row has the number of the division count: row 24 by hour, or row 0 when
  // there are no divisions. Heading rows are negative and so keep the plain background.
  if (row == divisions) {
    return m_crHighlight;
  }
  // The summary count is tested so that the darker shade is used only by tables that do have a
  // second summary.
  return row == divisions + 1 && GetNumberOfSummaries() > 1 ? m_crHighlightShade1 : m_crBackground;
}

// ---- By hour ----

CGridFormatterWindShearProfileByHourCaboodle::CGridFormatterWindShearProfileByHourCaboodle(
    const aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle* caboodle)
    : m_pnsCaboodle(caboodle) {
  // The bound must agree with GetNumberOfDivisions, because GetDivisionHeading reads one label per
  // division row from this list.
  for (int hour = 0; hour < 24; ++hour) {
    m_asHourLabels.push_back(utilities::ToCString(date_time_functions::GetTimeOfDayBinText(hour, 24, false)));
  }
}

int CGridFormatterWindShearProfileByHourCaboodle::GetNumberOfEntries() const {
  return static_cast<int>(m_pnsCaboodle->GetNumberOfVizadivas());
}

QString CGridFormatterWindShearProfileByHourCaboodle::GetEntryName(int entry) const {
  return EntryName(*m_pnsCaboodle, entry);
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByHourCaboodle::GetRowProfile(int entry,
                                                                                            int row) const {
  const auto* pUnit = EntryUnit(*m_pnsCaboodle, entry);
  // Row 24 reaches the whole profile because it equals the size of the hour list, not because of a
  // constant here.
  return pUnit == nullptr ? nullptr : DivisionOrOverall(pUnit->m_aHourProfiles, pUnit->m_Profile, row);
}

QString CGridFormatterWindShearProfileByHourCaboodle::GetDivisionHeading(int row) const {
  // Unchecked: GetRowHeadingText calls this only for rows below the number of divisions.
  return m_asHourLabels[static_cast<std::size_t>(row)];
}

// ---- By month of the year ----

int CGridFormatterWindShearProfileByMonthOfYearCaboodle::GetNumberOfEntries() const {
  return static_cast<int>(m_pnsCaboodle->GetNumberOfVizadivas());
}

QString CGridFormatterWindShearProfileByMonthOfYearCaboodle::GetEntryName(int entry) const {
  return EntryName(*m_pnsCaboodle, entry);
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByMonthOfYearCaboodle::GetRowProfile(int entry,
                                                                                                   int row) const {
  const auto* pUnit = EntryUnit(*m_pnsCaboodle, entry);
  return pUnit == nullptr ? nullptr : DivisionOrOverall(pUnit->m_aMonthProfiles, pUnit->m_Profile, row);
}

QString CGridFormatterWindShearProfileByMonthOfYearCaboodle::GetDivisionHeading(int row) const {
  // Passing the length with the pointer means the name need not end in a null character. Row 0 is
  // January.
  return QString::fromLatin1(date_time_functions::GetMonthNames(row).m_sShortName.data(),
                             static_cast<qsizetype>(date_time_functions::GetMonthNames(row).m_sShortName.size()));
}

// ---- By month of the data ----

int CGridFormatterWindShearProfileByMonthOfDatasetCaboodle::GetNumberOfEntries() const {
  return static_cast<int>(m_pnsCaboodle->GetNumberOfVizadivas());
}

QString CGridFormatterWindShearProfileByMonthOfDatasetCaboodle::GetEntryName(int entry) const {
  return EntryName(*m_pnsCaboodle, entry);
}

int CGridFormatterWindShearProfileByMonthOfDatasetCaboodle::GetNumberOfDivisions() const {
  // The axis covers the period of all entries together, so its length changes with the data.
  // Periods of January to June and April to July give 7 rows for both entries.
  return static_cast<int>(date_time_functions::GetNumberOfCalendarMonths(m_pnsCaboodle->GetOverallDateRange()));
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileByMonthOfDatasetCaboodle::GetRowProfile(
    int entry, int row) const {
  // The row counts months on the common axis, not in the entry's own list, so the caboodle does
  // the mapping. In the example of an entry starting in April on an axis from January, row 3 is
  // that entry's first month.
  return row < 0 ? nullptr : m_pnsCaboodle->GetProfile(static_cast<std::size_t>(entry), row);
}

QString CGridFormatterWindShearProfileByMonthOfDatasetCaboodle::GetDivisionHeading(int row) const {
  const aeolyx_engine_lib::CYearMonth month = m_pnsCaboodle->GetYearMonth(row);
  // The stored month counts from 1 and the text function from 0, so April goes in as 3.
  return utilities::ToCString(
      date_time_functions::GetYearAndMonthText(static_cast<std::int32_t>(month.m_iYear), month.m_iMonthOneIndexed - 1));
}

int CGridFormatterWindShearProfileByMonthOfDatasetCaboodle::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  // Heading rows, the corner included, keep the base alignment; only the rows below them are
  // changed.
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  return col < 0 ? UG_ALIGNLEFT : UG_ALIGNRIGHT;
}

// ---- By direction sector ----

int CGridFormatterWindShearProfileBySectorCaboodle::GetNumberOfEntries() const {
  return static_cast<int>(m_pnsCaboodle->GetNumberOfVizadivas());
}

QString CGridFormatterWindShearProfileBySectorCaboodle::GetEntryName(int entry) const {
  return EntryName(*m_pnsCaboodle, entry);
}

int CGridFormatterWindShearProfileBySectorCaboodle::GetNumberOfDivisions() const {
  // One count has to serve all entries, as they share the rows. Without a first entry or its
  // settings it is 0, which leaves just the two summary rows.
  const auto* pFirst = EntryUnit(*m_pnsCaboodle, 0);
  const auto* pSettings = pFirst == nullptr ? nullptr : pFirst->m_Profile.GetSettings();
  return pSettings == nullptr ? 0 : static_cast<int>(pSettings->m_iSectors);
}

const CVizadivaWindShearProfile* CGridFormatterWindShearProfileBySectorCaboodle::GetRowProfile(int entry,
                                                                                              int row) const {
  const auto* pUnit = EntryUnit(*m_pnsCaboodle, entry);
  // The table's count is passed, not the entry's own, so that both summaries stand in the same
  // rows for each entry.
  return pUnit == nullptr ? nullptr : GetSectorRowProfile(*pUnit, GetNumberOfDivisions(), row);
}

QString CGridFormatterWindShearProfileBySectorCaboodle::GetDivisionHeading(int row) const {
  // The label settings are read at each call, so a change of preference shows at the next query
  // without a new formatter.
  return utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(
      row, GetNumberOfDivisions(), aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()));
}

QString CGridFormatterWindShearProfileBySectorCaboodle::GetSummaryHeading(int summary) const {
  return summary == 0 ? QStringLiteral("All Sectors") : QStringLiteral("All Data");
}

// ---- Results of whole profiles ----

CGridFormatterWindShearProfileCaboodleResults::CGridFormatterWindShearProfileCaboodleResults(
    const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle* caboodle)
    : m_pnsCaboodle(caboodle), m_bShowSurfaceRoughness(false) {
  // The first entry decides for the whole table, since a row is shown for all columns or none.
  // This is settled once, so the caboodle must be filled before the formatter is built.
  const auto* pFirst = EntryUnit(*m_pnsCaboodle, 0);
  const auto* pSettings = pFirst == nullptr ? nullptr : pFirst->GetSettings();
  m_bShowSurfaceRoughness = pSettings != nullptr && pSettings->m_eColumnSubtype ==
                                                        aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
}

int CGridFormatterWindShearProfileCaboodleResults::GetNumberOfColumns() const {
  return static_cast<int>(m_pnsCaboodle->GetNumberOfVizadivas());
}

QString CGridFormatterWindShearProfileCaboodleResults::GetColumnHeadingText(int col, int headingRow) const {
  // The column test keeps the corner cell, column -1, from being taken for an entry.
  return headingRow == 0 && col >= 0 ? EntryName(*m_pnsCaboodle, col) : QString();
}

QString CGridFormatterWindShearProfileCaboodleResults::GetRowHeadingText(int row, int /*headingCol*/) const {
  // The row numbers here must match those in GetCellText.
  switch (row) {
    case 0:
      return QStringLiteral("Displacement height (m)");
    case 1:
      return QStringLiteral("Shear aggregation method");
    case 2:
      return QStringLiteral("Power law exponent");
    case 3:
      return m_bShowSurfaceRoughness ? QStringLiteral("Surface roughness (m)") : QString();
    default:
      return {};
  }
}

QString CGridFormatterWindShearProfileCaboodleResults::GetCellText(int col, int row) const {
  // The entry's unit is itself a profile in this caboodle, so no division has to be chosen. A
  // heading column gives null and ends as an empty text.
  const CVizadivaWindShearProfile* pProfile = EntryUnit(*m_pnsCaboodle, col);
  if (pProfile == nullptr || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  switch (row) {
    case 0:
      // At most four significant digits, trailing zeros dropped.
      return QString::fromStdString(utilities::FormatWithDecimalsNeeded(pProfile->GetDisplacementHeight(), 3));
    case 1: {
      const auto* pSettings = pProfile->GetSettings();
      // Without settings the method is not known at all and the cell stays empty; "<unknown>" is
      // kept for a method that has no name in the preferences.
      if (pSettings == nullptr) {
        return {};
      }
      const std::string name =
          aeolyx_engine_lib::GetUserPreferences().GetShearAggregationMethodName(pSettings->m_eShearAggregationMethod, false);
      return name.empty() ? QStringLiteral("<unknown>") : utilities::ToCString(name);
    }
    case 2:
      return GetPowerLawExponentText(pProfile);
    // Only row 3 gets here, and only when the roughness is shown: otherwise GetNumberOfRows is 3
    // and the check above has returned.
    default:
      return GetSurfaceRoughnessText(pProfile);
  }
}

int CGridFormatterWindShearProfileCaboodleResults::GetAlignment(int col, int row) const {
  return col < 0 && row >= 0 ? platform::gridkit::UG_ALIGNLEFT : CGridFormatterBasic::GetAlignment(col, row);
}

// ---- The two-dataset comparison ----

int CGridFormatterWindShearKitAndCaboodle::GetNumberOfRows() const {
  return static_cast<int>(m_pnsKitAndCaboodle->m_aRows.size());
}

QString CGridFormatterWindShearKitAndCaboodle::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    // Titles stand in the first column of each range in GetMergedCells: 0, 3 and 6. The two lists
    // have to change together.
    switch (col) {
      case 0:
        return utilities::ToCString(m_pnsKitAndCaboodle->m_sRSDName);
      case 3:
        return utilities::ToCString(m_pnsKitAndCaboodle->m_sReferenceName);
      case 6:
        return QStringLiteral("Difference");
      default:
        return {};
    }
  }
  // Column 6 has no second heading because its title spans both heading rows.
  if (headingRow != 1 || col < 0 || col >= 6) {
    return {};
  }
  static constexpr const char* kWords[3] = {"Sensor Heights", "Time Steps", "Shear Exponent"};
  return QString::fromLatin1(kWords[col % 3]);
}

int CGridFormatterWindShearKitAndCaboodle::GetColumnWidth(int col) const {
  switch (col) {
    case 0:
    case 3:
      return 140;
    case 1:
    case 4:
      return 85;
    case 2:
    case 5:
      return 90;
    case 6:
      return 80;
    default:
      return CGridFormatterBasic::GetColumnWidth(col);
  }
}

QString CGridFormatterWindShearKitAndCaboodle::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows() || col < 0 || col >= 7) {
    return {};
  }
  const aeolyx_engine_lib::SShearComparisonRow& data = m_pnsKitAndCaboodle->m_aRows[static_cast<std::size_t>(row)];
  // The difference is stored as a fraction: 0.1234 becomes "12.34%" with two decimals. Exactly 0
  // reads as a dash.
  if (col == 6) {
    return data.m_fDifference != 0.0f
               ? GetFixedNumberText(100.0f * data.m_fDifference, m_iDecimalsDifference) + QLatin1Char('%')
               : QStringLiteral("-");
  }
  const bool first = col < 3;
  const std::string& heights = first ? data.m_sRSDHeights : data.m_sReferenceHeights;
  // An empty height text marks a pair this side does not have, and blanks its three cells whatever
  // numbers the row holds. The other side and the difference are still shown.
  if (heights.empty()) {
    return {};
  }
  const std::int32_t steps = first ? data.m_iRSDTimeSteps : data.m_iReferenceTimeSteps;
  switch (col % 3) {
    case 0:
      return utilities::ToCString(heights);
    case 1:
      // A negative count stands for step counts that are not equal, so it must not be printed as a
      // number.
      return steps < 0 ? QStringLiteral("<varies>") : QString::fromStdString(utilities::IntToString(steps, true));
    default: {
      // Of no step, or none that fits, there is no exponent.
      const float exponent = first ? data.m_fRSDShearExponent : data.m_fReferenceShearExponent;
      // Only the missing value itself reads "n/a"; an exponent of 0 is a result and prints as
      // "0.00".
      return exponent == aeolyx_engine_lib::MissingValue ? QStringLiteral("n/a")
                                                          : GetFixedNumberText(exponent, m_iDecimalsPowerLawExponent);
    }
  }
}

int CGridFormatterWindShearKitAndCaboodle::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  // The row is bounded before it is used as an index. The test for 0 is the same as in
  // GetCellText, so the centring applies to just the cells that show the dash.
  if (col == 6 && row < GetNumberOfRows() && m_pnsKitAndCaboodle->m_aRows[static_cast<std::size_t>(row)].m_fDifference == 0.0f) {
    return UG_ALIGNCENTER;
  }
  return UG_ALIGNRIGHT | UG_ALIGNVCENTER;
}

void CGridFormatterWindShearKitAndCaboodle::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Each side's name covers its three columns in the upper heading row, and "Difference" covers
  // both heading rows of column 6.
  ranges = {{0, -2, 2, -2}, {3, -2, 5, -2}, {6, -2, 6, -1}};
}

platform::ColorRef CGridFormatterWindShearKitAndCaboodle::GetBackgroundColor(int col, int /*row*/) const {
  // The colour follows the column alone, so each side's rows look alike; column 6 and negative
  // columns take the plain background.
  if (col >= 0 && col < 3) {
    return platform::MakeColorRef(237, 253, 234);
  }
  return col >= 3 && col < 6 ? platform::MakeColorRef(246, 246, 246) : m_crBackground;
}

}  // namespace ui
