/*
 * Supplies the texts, tooltips, alignments and colours of two grids that describe long-term
 * adjustments. The summary puts one adjustment in each column and its figures in rows; the
 * validation spreadsheet is turned the other way, with one adjustment in each row. Both have a
 * fixed part, addressed by position through a table of headings and a matching switch, followed by
 * a repeating group for each hub height. A cell request is range-checked, resolved to an
 * adjustment with FindReady, which may yield null for a blank cell, and then passed to the fixed
 * or the hub height text. The statistics come from the adjustment's package, while the shear
 * exponent is worked out on request.
 */
#include "grids/formatters/lta_summary_tables.h"

#include <array>
#include <optional>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/foundation/display/not_available.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "engine/vocabulary/site/utm_conversion.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

// Slope, intercept and R-squared use three decimals; the mean speeds formatted here use six.
constexpr int kRegressionDecimals = 3;
constexpr int kSpeedDecimals = 6;

// The frame is dereferenced unchecked, so the caller must know that the adjustment has its target
// frame. GetMoMMShearExponent tests for it first; the cell texts rely on FindReady having returned
// the adjustment.
const aeolyx_engine_lib::CDataFrame& Onsite(const CLongTermAdjustment& adjustment) {
  return *adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME);
}

// Needs a reference dataset that is present, since neither pointer is tested here.
const aeolyx_engine_lib::CDataFrame& Reference(const CLongTermAdjustment& adjustment) {
  return *adjustment.GetReferenceDataset()->m_pDataFrame;
}

// The first extrapolation layer's columns, when the adjustment has one.
const std::vector<std::string>* FirstLayerColumns(const CLongTermAdjustment& adjustment) {
  // Null means there is no layer at all, which differs from a pointer to an empty list, a layer
  // that names no column yet. GetMoMMShearExponent treats both alike; the spreadsheet's exponent
  // column tests only for null.
  if (adjustment.m_pPathwayInputs == nullptr || adjustment.m_pPathwayInputs->m_pVerticalExtrapolation == nullptr) {
    return nullptr;
  }
  // Only the first layer counts, even when there are more. The result points into the adjustment's
  // own settings, so it must not be kept across a change to the layers.
  const auto& layers = adjustment.m_pPathwayInputs->m_pVerticalExtrapolation->speed_settings.layers;
  return layers.empty() ? nullptr : &layers.front().columns_from_which_to_calculate;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The number k counts from 1: "Hub Height ", 2 and " (m)" give "Hub Height 2 (m)".
QString HubHeading(const char* start, int k, const char* end) {
  return QString::fromLatin1(start) + QString::number(k) + QString::fromLatin1(end);
}

}  // namespace

// The frame's own columns of the first extrapolation layer take the place
// of its columns in the profile (other datasets' stay), or the default
// profile without a layer or with one that names no column yet (a new
// adjustment's), which would otherwise leave no height to fit.
float GetMoMMShearExponent(const CLongTermAdjustment& adjustment) {
  // This test must stay ahead of Onsite, which would dereference the null frame. The result is
  // then 0.
  if (adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME) == nullptr) {
    return 0.0f;
  }
  const aeolyx_engine_lib::CDataFrame& onsite = Onsite(adjustment);
  aeolyx_engine_lib::CVizadivaSettingsWindShear settings(onsite, 1, false);
  // The emptiness test matters as much as the null test: replacing the keys with an empty list
  // would remove the frame's own columns and put nothing in their place.
  if (const std::vector<std::string>* columns = FirstLayerColumns(adjustment); columns != nullptr && !columns->empty()) {
    std::vector<aeolyx_engine_lib::TriKey>& keys = settings.m_akColumnsFromWhichToCalculate;
    // Removes the frame's own keys first, so none is left twice or left over from the default.
    // With keys A/s1, A/s2 and B/s3 for frame A and a layer naming s2, B/s3 stays and A/s2 goes in
    // front of it.
    std::erase_if(keys, [&](const aeolyx_engine_lib::TriKey& key) { return key.m_sDatasetID == onsite.GetDatasetID(); });
    const std::vector<aeolyx_engine_lib::TriKey> own = aeolyx_engine_lib::MakeTriKeys(*columns, onsite.GetDatasetID());
    keys.insert(keys.begin(), own.begin(), own.end());
  }
  aeolyx_engine_lib::CVizadivaWindShearProfile profile;
  // The exponent is read from what Generate computes, so the keys must be final before this call.
  profile.Generate(onsite, settings.GetColumnsWithSelection(onsite), settings);
  return profile.GetPowerLawExponent();
}

// ---- The speed projection summary ----

CGridFormatterLTASpeedProjectionSummary::CGridFormatterLTASpeedProjectionSummary(
    aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::int64_t>& adjustmentIDs)
    : CGridFormatterLTAAdjustments(workbook, adjustmentIDs) {}

// Columns are adjustments here, counted from 0; -1 is the column of row headings.
QString CGridFormatterLTASpeedProjectionSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  return col == -1 ? QStringLiteral("Onsite Dataset") : GetOnsiteName(col);
}

QString CGridFormatterLTASpeedProjectionSummary::GetRowHeadingText(int row, int headingCol) const {
  // The position is the row number. It must agree with the cases in GetFixedRowText and with
  // kTooltips, so a row added or moved here has to be added or moved in all three.
  static constexpr std::array<const char*, kFixedRows> kHeadings = {
      "Reference Dataset",          "Reference POR",          "Frequency",
      "Concurrent POR",             "Description",            "Regression Type",
      "Reference MoMM Speed (m/s)", "Regression Time Steps",  "Regression Slope",
      "Regression Intercept",       "Regression R-Squared",   "Onsite elevation (m)",
      "Onsite POR",                 "Onsite Mast Height (m)", "Onsite LT MoMM Spd (m/s)",
      "Onsite LT MoMM Spd Adjustment", "Shear Exponent from MoMM Spds", "Shear Notes"};
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row < kFixedRows) {
    return QString::fromLatin1(kHeadings[static_cast<std::size_t>(row)]);
  }
  // The rows after the fixed ones come in groups, one for each hub height. With 18 fixed rows and
  // three to a group, row 22 is 4 past the start: 4 / 3 + 1 = 2 and 4 % 3 = 1, so it is the
  // specified exponent of the second height.
  const int k = (row - kFixedRows) / kPerHubHeight + 1;
  switch ((row - kFixedRows) % kPerHubHeight) {
    case 0:
      return HubHeading("Hub Height ", k, " (m)");
    case 1:
      return HubHeading("Specified Shear Exponent for HH", k, "");
    default:
      return HubHeading("Onsite LT MoMM Spd @ HH", k, " (m/s)");
  }
}

// Expects a row from 0 up to kFixedRows, which GetCellText has already checked, and an adjustment
// that FindReady returned.
QString CGridFormatterLTASpeedProjectionSummary::GetFixedRowText(CLongTermAdjustment& adjustment, int row) const {
  const aeolyx_engine_lib::SLTAStatsPackage& package = adjustment.GetZKLTAStats().m_package;
  const bool forced = IsForced(adjustment);
  // Only rows 7 to 10 show regression figures, so the regression is not fetched for the others,
  // nor for a forced adjustment, which shows "-" in those rows.
  const auto regression = forced || row < 7 || row > 10 ? std::nullopt : GetRegression(adjustment);
  switch (row) {
    case 0:
      return Text(adjustment.GetReferenceName());
    case 1:
      return GetPeriodText(Reference(adjustment));
    case 2:
      // Minutes become nanoseconds. The cast comes before the multiplication because the product
      // outgrows 32 bits at once: a single minute is already 60,000,000,000.
      return Text(aeolyx_engine_lib::GetUserPreferences().FormatDuration(
          static_cast<std::int64_t>(adjustment.m_nTimeStepOfComparisonMinutes) * 60'000'000'000, ' ', true));
    case 3: {
      const aeolyx_engine_lib::CDateRange range = adjustment.GetConcurrentDateRange(true);
      // An invalid range has no usable ends, so this must be settled before GetStart and GetEnd
      // are formatted.
      if (!range.IsValid()) {
        return QString::fromLatin1(utilities::kNotAvailableText);
      }
      return Text(aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(range.GetStart(), range.GetEnd().m_tp, false,
                                                                         false, true));
    }
    case 4:
      return Text(adjustment.m_sDescription);
    case 5:
      return forced ? QStringLiteral("Forced") : QStringLiteral("Single");
    case 6:
      // With no counted steps the mean has no meaning, so the cell is blank instead of showing a
      // number.
      return package.m_referenceLongTermSpeed.m_nCount == 0
                 ? QString()
                 : GetFixedNumberText(GetMoMM(package.m_referenceLongTermSpeed), kSpeedDecimals);
    case 7:
      // Three outcomes, repeated in the next rows: "-" for a forced adjustment, where no
      // regression applies, blank when a regression was expected but none was obtained, and
      // otherwise the figure.
      return forced ? QStringLiteral("-") : regression ? GetCountText(regression->m_iCount) : QString();
    case 8:
      return forced ? QStringLiteral("-") : regression ? GetFixedNumberText(regression->m_fSlope, kRegressionDecimals) : QString();
    case 9:
      return forced ? QStringLiteral("-")
                    : regression ? GetFixedNumberText(regression->m_fIntercept, kRegressionDecimals) : QString();
    case 10:
      // The number of pairs goes along with R-squared, so the helper can take it into account in
      // the text.
      return forced ? QStringLiteral("-") : regression ? GetPairsRSquaredText(regression->m_fR2, regression->m_iCount, kRegressionDecimals) : QString();
    case 11:
      return GetElevationText(Onsite(adjustment));
    case 12:
      return GetPeriodText(Onsite(adjustment));
    case 13:
      return GetFixedNumberText(GetMastHeight(Onsite(adjustment)), 1);
    case 14:
      return GetLongTermSpeedText(package.m_targetLongTermSpeed);
    case kReasonRow:
      // The order of the tests decides what is shown: a reason for not being adjusted comes before
      // any figure, so a change is not displayed for an adjustment that was not applied.
      if (QString why = GetNotAdjustedText(adjustment); !why.isEmpty()) {
        return why;
      }
      // A long-term speed that does not count as a target, such as 0, leaves the cell blank;
      // otherwise it would read as a change of -100 %.
      if (!aeolyx_engine_lib::IsSpeedTarget(GetMoMM(package.m_targetLongTermSpeed))) {
        return {};
      }
      // The base is the onsite speed over its whole record, not the concurrent part. From 7.4 to
      // 7.2 the change is about -2.7 %. Without a result from GetPercentChange the cell stays
      // blank.
      if (const std::optional<float> change = utilities::GetPercentChange(GetMoMM(package.m_targetSpeed),
                                                                          GetMoMM(package.m_targetLongTermSpeed))) {
        return Text(utilities::PercentToString(*change));
      }
      return {};
    case 16:
      // Fitted anew on each request, from the first layer's columns or the default ones. The
      // spreadsheet reads the adjustment's own profile instead, so without a layer the two grids
      // can show different exponents.
      return GetFixedNumberText(GetMoMMShearExponent(adjustment), 3);
    // The last fixed row, the shear notes, is the one row without a case of its own.
    default:
      return GetShearNotes(Onsite(adjustment));
  }
}

QString CGridFormatterLTASpeedProjectionSummary::GetCellText(int col, int row) const {
  // Rows are checked here because the arithmetic below relies on them; the column is left to
  // FindReady.
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  CLongTermAdjustment* adjustment = FindReady(col);
  if (adjustment == nullptr) {
    return {};
  }
  if (row < kFixedRows) {
    return GetFixedRowText(*adjustment, row);
  }
  // The quotient selects the hub height, counted from 0, and the remainder the figure within its
  // group. Speeds are passed three decimals here, while the spreadsheet passes six.
  return GetHubHeightText(*adjustment, (row - kFixedRows) / kPerHubHeight, (row - kFixedRows) % kPerHubHeight, 3);
}

QString CGridFormatterLTASpeedProjectionSummary::GetCellTooltip(int col, int row) const {
  // In the same order as kHeadings. An empty entry means the row has no tooltip; the row still
  // needs its entry to keep those after it in place.
  static constexpr std::array<const char*, kFixedRows> kTooltips = {
      "Name of reference dataset",
      "Period of record of reference dataset",
      "Time step of comparison used in the correlation",
      "Concurrent period of record",
      "",
      "Regression type",
      "Mean of monthly means wind speed of reference dataset",
      "Number of time steps from which regression was calculated",
      "Slope of onsite-vs-reference regression line",
      "Intercept of onsite-vs-reference regression line",
      "Correlation coefficient of onsite-vs-reference regression",
      "Elevation of onsite dataset",
      "Period of record of onsite dataset",
      "Height of onsite primary speed sensor",
      "Mean of monthly means direction-concurrent wind speed of onsite dataset after long-term adjustment",
      "Percent change in onsite mean of monthly means speed due to long-term adjustment",
      "Shear exponent calculated from onsite MoMM wind speeds (of the anemometers the speed extrapolation "
      "calculates from); the speeds at the hub heights take the shear model's exponents below",
      ""};
  // The heading row has its own tooltip, so it must be answered before the range test, which would
  // turn -1 away.
  if (row == -1) {
    return QStringLiteral("Nickname of onsite dataset");
  }
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The cell may show a short reason in place of the percent change, and the tooltip then gives
  // the reason from GetNotAdjustedReason. If there is no adjustment or no reason, control falls
  // through to the ordinary tooltip.
  if (row == kReasonRow) {
    if (CLongTermAdjustment* adjustment = FindReady(col); adjustment != nullptr) {
      if (QString reason = GetNotAdjustedReason(*adjustment); !reason.isEmpty()) {
        return reason;
      }
    }
  }
  if (row < kFixedRows) {
    return QString::fromLatin1(kTooltips[static_cast<std::size_t>(row)]);
  }
  switch ((row - kFixedRows) % kPerHubHeight) {
    case 0:
      return QStringLiteral("Height to which you extrapolated");
    case 1:
      return QStringLiteral("The shear exponent that you entered to use in the extrapolation (Revise > Shear Model)");
    default:
      return QStringLiteral("Long-term adjusted direction-concurrent onsite mean of monthly means speed at hub height");
  }
}

// Cells and row headings use the same values as kLeft and kCentre below: 1 for the heading column,
// 4 for the figures.
int CGridFormatterLTASpeedProjectionSummary::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 4;
}

// Negative rows also pass the first test, so the heading takes the plain background. Each hub
// height's group of rows shares one colour, chosen by the height's index.
platform::ColorRef CGridFormatterLTASpeedProjectionSummary::GetBackgroundColor(int /*col*/, int row) const {
  return row < kFixedRows ? m_crBackground : GetGroupColor((row - kFixedRows) / kPerHubHeight);
}

// ---- The validation spreadsheet ----

namespace {

// Keeps everything fixed about a column in one entry, so heading, width, alignment and tooltip
// cannot drift apart when columns move.
struct SSpreadsheetColumn {
  const char* m_szHeading;
  int m_iWidth;
  int m_iAlignment;
  const char* m_szTooltip;
};

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kCentre = 4;

// The index is the column number that GetFixedColumnText switches on, and columns are tested there
// by literal numbers too, so inserting an entry means renumbering those. Surplus entries do not
// compile, but missing ones would leave null headings at the end.
constexpr std::array<SSpreadsheetColumn, CGridFormatterLTAValidationSpreadsheet::kFixedColumns> kSpreadsheetColumns = {{
    {"Onsite Dataset", 130, kLeft, "Onsite dataset nickname"},
    {"Latitude", 80, kRight, ""},
    {"Longitude", 80, kRight, ""},
    {"Easting", 70, kRight, ""},
    {"Northing", 70, kRight, ""},
    {"Datum", 60, kLeft, ""},
    {"UTM Zone", 70, kLeft, ""},
    {"Elevation (m)", 70, kRight, "Onsite dataset elevation"},
    {"Reference Dataset", 150, kLeft, "Reference dataset nickname"},
    {"Ref Mast?", 65, kCentre, "Is the reference dataset a met mast?"},
    {"Regression Time Steps", 130, kRight, "Time steps from which regression equation was calculated"},
    {"Regression Equation", 170, kLeft, "Regression equation between onsite and reference data"},
    {"Regression R-Squared", 130, kRight, "Onsite-reference correlation coefficient"},
    {"Tower Type", 90, kRight, ""},
    {"Top Height (m)", 90, kRight, "Height of onsite primary speed sensor"},
    {"Onsite POR", 190, kLeft, "Onsite dataset period of record"},
    {"Onsite Orig Simple Mean Spd (m/s)", 200, kRight, "Onsite original simple mean speed"},
    {"Onsite Orig MoMM Spd (m/s)", 170, kRight, "Onsite original mean-of-monthly-means speed"},
    {"Onsite Speed DRR (%)", 140, kRight, "Onsite speed data recovery rate"},
    {"Onsite LT MoMM Spd (m/s)", 180, kRight, "Onsite long-term adjusted mean of monthly means speed"},
    {"Shear Exp. from MoMM Spds", 180, kRight,
     "Onsite data shear exponent calculated from MoMM speeds (of the anemometers the speed extrapolation calculates "
     "from); the speeds at the hub heights take the shear model's exponents"},
    {"Displacement Height (m)", 140, kRight, "The displacement height of the onsite dataset"},
    {"Shear Notes", 200, kLeft, ""},
    {"Onsite Orig Mean TI @ 15m/s", 165, kRight, "Onsite original mean TI in 14.5-15.5 m/s bin, no concurrency restriction"},
    {"Onsite Orig SD of TI @ 15m/s", 165, kRight, ""},
}};

// Indexed by the place within a hub height's group: the height, the exponent, the speed. The
// tooltips below and the headings in GetColumnHeadingText keep the same order.
constexpr std::array<int, 3> kHubWidths = {100, 160, 195};
constexpr std::array<const char*, 3> kHubTooltips = {
    "Height to which you extrapolated",
    "The shear exponent that you entered to use in the extrapolation (Revise > Shear Model)",
    "Long-term adjusted direction-concurrent onsite MoMM speed at hub height"};

}  // namespace

CGridFormatterLTAValidationSpreadsheet::CGridFormatterLTAValidationSpreadsheet(
    aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::int64_t>& adjustmentIDs)
    : CGridFormatterLTAAdjustments(workbook, adjustmentIDs) {}

// Unlike the summary, the columns carry the figures here and the rows the adjustments.
QString CGridFormatterLTAValidationSpreadsheet::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0 || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < kFixedColumns) {
    return QString::fromLatin1(kSpreadsheetColumns[static_cast<std::size_t>(col)].m_szHeading);
  }
  // With 25 fixed columns and three to a group, column 29 gives 4 / 3 + 1 = 2 and 4 % 3 = 1, hence
  // "Specified Shear Exp. for HH2".
  const int k = (col - kFixedColumns) / kPerHubHeight + 1;
  switch ((col - kFixedColumns) % kPerHubHeight) {
    case 0:
      return HubHeading("Hub Height ", k, " (m)");
    case 1:
      return HubHeading("Specified Shear Exp. for HH", k, "");
    default:
      return HubHeading("Onsite LT MoMM Spd @ HH", k, " (m/s)");
  }
}

// A column outside the table gets width 0, which also keeps the array indices below in range.
int CGridFormatterLTAValidationSpreadsheet::GetColumnWidth(int col) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return 0;
  }
  return col < kFixedColumns ? kSpreadsheetColumns[static_cast<std::size_t>(col)].m_iWidth
                             : kHubWidths[static_cast<std::size_t>((col - kFixedColumns) % kPerHubHeight)];
}

QString CGridFormatterLTAValidationSpreadsheet::GetCellTooltip(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  // The regression equation's column doubles as the place for the reason an adjustment was not
  // applied. The row picks the adjustment, and without a reason the column's usual tooltip
  // follows.
  if (col == kReasonColumn) {
    if (CLongTermAdjustment* adjustment = FindReady(row); adjustment != nullptr) {
      if (QString reason = GetNotAdjustedReason(*adjustment); !reason.isEmpty()) {
        return reason;
      }
    }
  }
  return QString::fromLatin1(col < kFixedColumns
                                 ? kSpreadsheetColumns[static_cast<std::size_t>(col)].m_szTooltip
                                 : kHubTooltips[static_cast<std::size_t>((col - kFixedColumns) % kPerHubHeight)]);
}

// The heading row is tested first, so the corner where both indices are negative is aligned as a
// heading.
int CGridFormatterLTAValidationSpreadsheet::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return kLeft;
  }
  return col < kFixedColumns ? kSpreadsheetColumns[static_cast<std::size_t>(col)].m_iAlignment : kRight;
}

// The colour depends on the column alone: the fixed ones, and negative columns with them, share
// the background, and each hub height's group has its own.
platform::ColorRef CGridFormatterLTAValidationSpreadsheet::GetBackgroundColor(int col, int /*row*/) const {
  return col < kFixedColumns ? m_crBackground : GetGroupColor((col - kFixedColumns) / kPerHubHeight);
}

// Looks through all of the workbook's adjustments, not just those listed in the table, and stops
// at the first one that takes this adjustment as its reference.
bool CGridFormatterLTAValidationSpreadsheet::IsReferenceOfAnother(const CLongTermAdjustment& adjustment) const {
  for (const auto& other : GetWorkbook().m_apAdjustments) {
    // The list may hold empty slots, which are passed over before the option is read.
    if (other == nullptr) {
      continue;
    }
    const aeolyx_engine_lib::CReferenceOption& reference = other->GetReferenceOption();
    // The kind is tested along with the ID, so a number left in an option of another kind does not
    // count as a match. The ID is widened to 64 bits for the comparison.
    if (reference.m_eKind == aeolyx_engine_lib::EReferenceOption::ADJUSTMENT &&
        static_cast<std::int64_t>(reference.m_nAdjustmentID) == adjustment.GetID()) {
      return true;
    }
  }
  return false;
}

// Takes columns 1 up to kFixedColumns. Column 0 must not get here: it has no case and would fall
// into the default, the deviation of the turbulence.
QString CGridFormatterLTAValidationSpreadsheet::GetFixedColumnText(CLongTermAdjustment& adjustment, int col) const {
  const aeolyx_engine_lib::CDataFrame& onsite = Onsite(adjustment);
  const aeolyx_engine_lib::CLocation& location = onsite.GetMetadata().m_location;
  const aeolyx_engine_lib::SLTAStatsPackage& package = adjustment.GetZKLTAStats().m_package;
  const bool forced = IsForced(adjustment);
  // Only columns 10 to 12 use the regression, so the others do not fetch it, and a forced
  // adjustment has none to show.
  const auto regression = forced || col < 10 || col > 12 ? std::nullopt : GetRegression(adjustment);
  // A location never given has no UTM position either: no place at 0, 0.
  if (!location.IsKnown() && (col == 3 || col == 4 || col == 6)) {
    // Covers easting, northing and zone. Latitude and longitude go on to their own formatting, and
    // the datum to its case.
    return Text(aeolyx_engine_lib::kSiteNotKnownText);
  }
  switch (col) {
    case 1:
      return Text(location.FormatLatitude(location.m_eCoordinateSystem));
    case 2:
      return Text(location.FormatLongitude(location.m_eCoordinateSystem));
    case 3:
      return Text(location.m_UTM.FormatEasting());
    case 4:
      return Text(location.m_UTM.FormatNorthing());
    case 5: {
      const std::int32_t datum = location.m_UTM.m_iEllipsoid;
      // Both ends are checked before the index is used: a negative number cast to size_t would
      // become a huge index, and one at or past the list's size would read beyond its end.
      return datum >= 0 && datum < static_cast<std::int32_t>(aeolyx_engine_lib::g_aEllipsoids.size())
                 ? Text(std::string(aeolyx_engine_lib::g_aEllipsoids[static_cast<std::size_t>(datum)].m_szName))
                 : QStringLiteral("<unknown>");
    }
    case 6:
      return Text(location.m_UTM.FormatZoneWithHemisphere());
    case 7:
      return GetElevationText(onsite);
    case 8:
      return Text(adjustment.GetReferenceName());
    case 9:
      return IsReferenceOfAnother(adjustment) ? QStringLiteral("Y") : QStringLiteral("N");
    case 10:
      return forced ? QStringLiteral("-") : regression ? GetCountText(regression->m_iCount) : QString();
    case kReasonColumn:
      // The order matters: a reason for not being adjusted wins over the forced text, which wins
      // over the equation. A forced adjustment aiming at 7.2 reads "Scaled to simple mean of
      // 7.200".
      if (QString why = GetNotAdjustedText(adjustment); !why.isEmpty()) {
        return why;
      }
      if (forced) {
        return QStringLiteral("Scaled to simple mean of ") + GetFixedNumberText(adjustment.GetLTATargetSpeed(), 3);
      }
      return regression ? Text(regression->GetEquationText(false)) : QString();
    case 12:
      return forced ? QStringLiteral("-") : regression ? GetPairsRSquaredText(regression->m_fR2, regression->m_iCount, kRegressionDecimals) : QString();
    case 13:
      return {};
    case 14:
      // Formatted to three significant digits, whereas the summary gives the same height with one
      // decimal.
      return Text(utilities::FloatToString(GetMastHeight(onsite), utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
    case 15:
      return GetPeriodText(onsite);
    case 16:
      // The simple mean over the steps; the next column gives the mean of monthly means of the
      // same original speeds, so the two may differ.
      return GetFixedNumberText(package.m_targetSpeed.m_fMean, kSpeedDecimals);
    case 17:
      return GetFixedNumberText(GetMoMM(package.m_targetSpeed), kSpeedDecimals);
    case 18:
      return Text(utilities::PercentToString(package.m_targetSpeed.GetDataRecoveryRate()));
    case 19:
      return GetLongTermSpeedText(package.m_targetLongTermSpeed);
    case 20:
    case 21: {
      // The adjustment's own profile: none without an extrapolation layer.
      const aeolyx_engine_lib::CVizadivaWindShearProfile profile = adjustment.GetWindShearProfile();
      // The layer test applies to the exponent alone: without a layer 0 is passed on for
      // formatting, while the displacement height is read from the profile either way.
      return col == 20 ? GetFixedNumberText(FirstLayerColumns(adjustment) != nullptr ? profile.GetPowerLawExponent() : 0.0f,
                               kSpeedDecimals)
                       : GetFixedNumberText(profile.GetDisplacementHeight(), 3);
    }
    case 22:
      return GetShearNotes(onsite);
    case 23:
      // The count is passed with the mean, and below with the deviation, so an empty turbulence
      // bin can be told from a true value of 0.
      return GetCountedNumberText(package.m_turbulenceAt15.m_fMean, package.m_turbulenceAt15.m_nCount, 3);
    // Column 24, the standard deviation, is what remains once the other columns have their cases.
    default:
      return GetCountedNumberText(package.m_turbulenceAt15.m_fSD, package.m_turbulenceAt15.m_nCount, 3);
  }
}

QString CGridFormatterLTAValidationSpreadsheet::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  // The name is answered before FindReady, so a row whose adjustment is not ready can still be
  // identified while its other cells are blank.
  if (col == 0) {
    return GetOnsiteName(row);
  }
  CLongTermAdjustment* adjustment = FindReady(row);
  if (adjustment == nullptr) {
    return {};
  }
  if (col < kFixedColumns) {
    return GetFixedColumnText(*adjustment, col);
  }
  // The quotient is the hub height counted from 0, without the + 1 that the headings add for
  // display.
  return GetHubHeightText(*adjustment, (col - kFixedColumns) / kPerHubHeight, (col - kFixedColumns) % kPerHubHeight,
                          kSpeedDecimals);
}

}  // namespace ui
