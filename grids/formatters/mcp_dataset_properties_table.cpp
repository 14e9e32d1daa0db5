/*
 * Fills a fixed table of 14 rows and three columns with the period, time step and speed, direction
 * and temperature statistics of one side of a long-term adjustment. The constructors take labels,
 * units and decimals once, while the figures are fetched anew for each cell. GetColumnData is the
 * shared path to them: it finds the adjustment, picks the column's frame and period, and hands
 * back a date range, a statistics pointer and a time step text. GetCellText and GetDateText format
 * these, or return empty text when it fails. Row numbers tie headings, texts, merged cells and
 * colours together, so a changed row must be changed in each of them.
 */
#include "grids/formatters/mcp_dataset_properties_table.h"

#include <algorithm>
#include <optional>

#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

constexpr int kDateStyle = 2;  // the user's short date
constexpr int kTimeStyle = 3;  // HH:MM
constexpr int kYears = 1;
constexpr int kProcessedShade = 4;
// Rows 0 to 3 hold start, end, duration and time step. Each constant opens a group that runs up to
// the next one: speed is 4 to 8, direction 9 and 10, temperature 11 to 13.
constexpr int kFirstSpeedRow = 4;
constexpr int kFirstDirectionRow = 9;
constexpr int kFirstTemperatureRow = 11;

// Original (own grid), processed (comparison grid), processed concurrent.
constexpr std::int32_t kFrames[] = {CLongTermAdjustment::OWN_FRAME, CLongTermAdjustment::COMPARISON_FRAME,
                                    CLongTermAdjustment::COMPARISON_FRAME};
// Read with the same column index as kFrames. Columns 1 and 2 share the comparison frame and
// differ only in this period number.
constexpr std::int32_t kPeriods[] = {0, 0, 1};

// The height is taken from the side's own frame, not from the comparison grid. A missing
// adjustment or column gives empty text, which GroupLabel accepts.
std::string HeightText(const CLongTermAdjustment* adjustment, std::int32_t side, std::int32_t type) {
  const aeolyx_engine_lib::CDataColumn* column =
      adjustment != nullptr ? adjustment->GetColumn(side, CLongTermAdjustment::OWN_FRAME, type) : nullptr;
  return column != nullptr ? column->GetHeightText() : std::string();
}

// "Speed" with "80 m" gives "Speed @ 80 m"; with an empty height it stays "Speed", without a
// dangling "@".
std::string GroupLabel(const char* quantity, const std::string& height) {
  return height.empty() ? std::string(quantity) : std::string(quantity) + " @ " + height;
}

platform::ColorRef TypeColor(aeolyx_engine_lib::EMeasurementType type) {
  return static_cast<platform::ColorRef>(aeolyx_engine_lib::GetMeasurementTypeColor(type));
}

QString WithSuffix(float value, int decimals, const std::string& suffix) {
  return GetFixedNumberText(value, decimals) + QString::fromUtf8(suffix);
}

}  // namespace

// Keeps only the ID, so FindAdjustment searches the workbook at each use and the cells turn empty
// when the ID is not found.
CGridFormatterMCPDataSetProperties::CGridFormatterMCPDataSetProperties(const aeolyx_engine_lib::CWorkbook* workbook,
                                                                       std::int64_t adjustmentID, std::int32_t side,
                                                                       bool filtered)
    : CGridFormatterMCPDataSetProperties(workbook, adjustmentID, nullptr, side, filtered) {}

// Passes the adjustment's own address along, which FindAdjustment prefers to a search by ID.
CGridFormatterMCPDataSetProperties::CGridFormatterMCPDataSetProperties(CLongTermAdjustment& adjustment,
                                                                       std::int32_t side, bool filtered)
    : CGridFormatterMCPDataSetProperties(adjustment.m_pWorkbook, adjustment.GetID(), &adjustment, side, filtered) {}

// Both public constructors end here. The preferences are read once, so a table keeps its decimals
// and its MoMM setting when the user changes them later.
CGridFormatterMCPDataSetProperties::CGridFormatterMCPDataSetProperties(const aeolyx_engine_lib::CWorkbook* workbook,
                                                                       std::int64_t adjustmentID,
                                                                       CLongTermAdjustment* own, std::int32_t side,
                                                                       bool filtered)
    : m_pWorkbook(workbook),
      m_nAdjustmentID(adjustmentID),
      m_pOwnAdjustment(own),
      m_iSide(side),
      m_bFiltered(filtered),
      m_nSpeedDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_nDirectionDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsWindDirection()),
      m_nTemperatureDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsTemperature()),
      m_bMoMMWithFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {
  TakeConstantTexts();
}

// Runs from the constructor body because it reads the members set in the initialiser list. It has
// to cope with a missing adjustment, since an unknown ID still yields a table with labels.
void CGridFormatterMCPDataSetProperties::TakeConstantTexts() {
  const std::int32_t side = m_iSide;
  const CLongTermAdjustment* adjustment = FindAdjustment();
  // Needed whichever side is shown: the reference's table also takes its time zone from the onsite
  // start.
  const aeolyx_engine_lib::CDataset* onsite = adjustment != nullptr && m_pWorkbook != nullptr
                                                  ? m_pWorkbook->GetDataset(adjustment->GetTargetDatasetID())
                                                  : nullptr;
  if (onsite != nullptr && onsite->m_pDataFrame != nullptr) {
    m_onsiteStart = onsite->m_pDataFrame->GetDateRange().GetStart();
  }
  m_sSpeedHeight = HeightText(adjustment, side, 3);
  m_sDirectionHeight = HeightText(adjustment, side, 5);
  m_sTemperatureHeight = HeightText(adjustment, side, 6);
  // The statistics are in the thermometer's own unit.
  const aeolyx_engine_lib::CDataColumn* thermometer =
      adjustment != nullptr ? adjustment->GetColumn(side, CLongTermAdjustment::OWN_FRAME, 6) : nullptr;
  // Degrees Celsius is only the fallback for a side without a thermometer column in its own frame.
  m_sTemperatureUnits = thermometer != nullptr ? thermometer->GetUnitsText() : std::string("\u00b0C");
  // The line break puts the dataset's name on a second line. Without a dataset the title ends at
  // the break.
  m_sDatasetTitle = side == CLongTermAdjustment::TARGET ? "Onsite Dataset\n" : "Reference Dataset\n";
  const aeolyx_engine_lib::CDataset* dataset =
      adjustment == nullptr ? nullptr
                            : (side == CLongTermAdjustment::TARGET ? onsite : adjustment->GetReferenceDataset());
  if (dataset != nullptr && dataset->m_pDataFrame != nullptr) {
    m_sDatasetTitle += " '" + aeolyx_engine_lib::CDataFrameQuery(dataset->m_pDataFrame.get()).GetDatasetName() + "'";
  }
}

// May return null, so callers must check. The table's own adjustment comes first, as a preview's
// would not be found in the workbook's list.
CLongTermAdjustment* CGridFormatterMCPDataSetProperties::FindAdjustment() const {
  if (m_pOwnAdjustment != nullptr) {
    return m_pOwnAdjustment;
  }
  return m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
}

// Both failing exits come before the first write, so the outputs are untouched when this returns
// false. The statistics pointer refers to data reached through the adjustment; callers here use it
// at once and do not keep it.
bool CGridFormatterMCPDataSetProperties::GetColumnData(int col, aeolyx_engine_lib::CDateRange& range,
                                                       const aeolyx_engine_lib::CDataFrameStats*& stats,
                                                       std::string& timeStep) const {
  CLongTermAdjustment* adjustment = FindAdjustment();
  // Keeps the column within kFrames and kPeriods; the heading columns -1 and -2 fail here too.
  if (adjustment == nullptr || col < 0 || col > 2) {
    return false;
  }
  const std::int32_t frameKind = kFrames[col];
  const aeolyx_engine_lib::CDataFrame* frame = adjustment->GetDataFrame(m_iSide, frameKind);
  if (frame == nullptr) {
    return false;
  }
  // The concurrent period depends on both sides, so the adjustment supplies it. The other columns
  // take their frame's effective range, or its plain date range when there is no workbook to ask.
  if (col == 2) {
    range = adjustment->GetConcurrentDateRange(m_bFiltered);
  } else {
    range = m_pWorkbook != nullptr ? aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetEffectiveDateRange(*frame)
                                   : frame->GetDateRange();
  }
  // A filtered table whose adjustment has no range set keeps the whole period. With a range set,
  // all three columns are clipped to it.
  if (m_bFiltered && adjustment->m_comparisonDateRange.IsSet()) {
    range.Intersect(adjustment->m_comparisonDateRange.GetRange(), false);
  }
  // The zone is named once, in the heading over column 0, so the dates of each column must be
  // brought into it.
  range.ConvertToTimeZoneOf(m_onsiteStart);
  // Uses the same side, frame, period and filter flag as the range above, so that the statistics
  // belong to the dates shown.
  stats = &adjustment->GetResultsBlock(m_iSide, frameKind, kPeriods[col], m_bFiltered).GetDataFrameStats(*adjustment);
  timeStep = adjustment->GetTimeStepText(m_iSide, frameKind);
  return true;
}

// In heading row 0, column 1 stays empty because the "Entire Period" cell is merged over columns 0
// and 1.
QString CGridFormatterMCPDataSetProperties::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    if (col == 0) {
      return QString::fromUtf8("Entire Period " +
                               date_time_functions::GetTimeZoneText(m_onsiteStart.m_oiUTCOffsetMinutes, true));
    }
    return col == 2 ? QStringLiteral("Concurrent Period") : QString();
  }
  switch (col) {
    case -1:
      return QString::fromUtf8(m_sDatasetTitle);
    case 0:
      return QStringLiteral("Original");
    case 1:
    case 2:
      return QStringLiteral("Processed");
    default:
      return {};
  }
}

// The list is indexed by row and needs one entry for each of the 14 rows. Entry 3 is empty because
// "Time step" stands in a cell merged over both heading columns.
QString CGridFormatterMCPDataSetProperties::GetRowHeadingText(int row, int headingCol) const {
  static const char* const kStatistics[] = {"Start", "End",        "Duration",  "",          "Time steps",
                                            "Mean",  "MoMM",       "Weibull A", "Weibull k", "Time steps",
                                            "Mean",  "Time steps", "Mean",      "MoMM"};
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (headingCol == 1) {
    return QString::fromUtf8(kStatistics[row]);
  }
  if (headingCol != 0) {
    return {};
  }
  // Only the first row of a merged group has a label; the rows below it are covered by the merge.
  switch (row) {
    case 0:
      return m_bFiltered ? QStringLiteral("Filtered period") : QStringLiteral("Period of record");
    case 3:
      return QStringLiteral("Time step");
    case kFirstSpeedRow:
      return QString::fromUtf8(GroupLabel("Speed", m_sSpeedHeight));
    case kFirstDirectionRow:
      return QString::fromUtf8(GroupLabel("Dir.", m_sDirectionHeight));
    case kFirstTemperatureRow:
      return QString::fromUtf8(GroupLabel("Temp.", m_sTemperatureHeight));
    default:
      return {};
  }
}

int CGridFormatterMCPDataSetProperties::GetColumnWidth(int col) const {
  if (col == -2) {
    return 100;
  }
  return col == -1 ? 70 : 95;
}

// Any row other than 0 reads the end of the range, so callers must pass 0 or 1.
QString CGridFormatterMCPDataSetProperties::GetDateText(int col, int row, bool withZone) const {
  aeolyx_engine_lib::CDateRange range;
  const aeolyx_engine_lib::CDataFrameStats* stats = nullptr;
  std::string timeStep;
  if (!GetColumnData(col, range, stats, timeStep)) {
    return {};
  }
  return QString::fromUtf8(date_time_functions::FormatDateTime(row == 0 ? range.GetStart() : range.GetEnd(), kDateStyle,
                                                               kTimeStyle, ' ', withZone, withZone));
}

QString CGridFormatterMCPDataSetProperties::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Dates leave early because GetDateText makes its own GetColumnData call.
  if (row < 2) {
    return GetDateText(col, row, false);
  }
  aeolyx_engine_lib::CDateRange range;
  const aeolyx_engine_lib::CDataFrameStats* stats = nullptr;
  std::string timeStep;
  if (!GetColumnData(col, range, stats, timeStep)) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& speed = stats->m_speedStats;
  const aeolyx_engine_lib::CStatsDataColumn& temperature = stats->m_temperatureStats;
  // Without time steps a quantity's whole group is blank, its count row included, rather than
  // showing 0 and a mean of nothing. Duration and time step are not affected.
  if ((row >= kFirstSpeedRow && row < kFirstDirectionRow && speed.m_nCount == 0) ||
      (row >= kFirstDirectionRow && row < kFirstTemperatureRow && stats->m_nDirectionCount == 0) ||
      (row >= kFirstTemperatureRow && temperature.m_nCount == 0)) {
    return {};
  }
  const std::string temperatureUnits = " " + m_sTemperatureUnits;
  switch (row) {
    // An invalid start gives a duration of 0 instead of a difference from an unusable date. The
    // ticks are multiplied by 100 to reach the finer unit the formatter takes.
    case 2: {
      const std::int64_t ticks =
          range.GetStart().IsValid() ? date_time_functions::GetDifference(range.GetEnd(), range.GetStart()) : 0;
      return QString::fromUtf8(
          aeolyx_engine_lib::GetUserPreferences().FormatDurationInUnit(ticks * 100, kYears, 1, true));
    }
    case 3:
      return QString::fromUtf8(timeStep);
    case 4:
      return GetCountText(speed.m_nCount);
    case 5:
      return WithSuffix(speed.m_fMean, m_nSpeedDecimals, " m/s");
    case 6:
      return WithSuffix(speed.GetMoMM(m_bMoMMWithFactors), m_nSpeedDecimals, " m/s");
    case 7:
      // The scale has no meaning without a fit, so the cell is empty then, even though the speed
      // has time steps.
      return speed.m_Weibull.IsFitted() ? WithSuffix(speed.m_Weibull.m_fA, m_nSpeedDecimals, " m/s") : QString();
    case 8:
      return GetWeibullFigureText(speed.m_Weibull, speed.m_Weibull.m_fK, 3);
    case 9:
      return GetCountText(static_cast<std::uint64_t>(stats->m_nDirectionCount));
    case 10:
      // The count check above is not enough here: steps can be counted while no mean direction is
      // known.
      if (const std::optional<float> mean = stats->GetKnownDirectionMean()) {
        return WithSuffix(*mean, m_nDirectionDecimals, "\u00b0");
      }
      return {};
    case 11:
      return GetCountText(temperature.m_nCount);
    case 12:
      return WithSuffix(temperature.m_fMean, m_nTemperatureDecimals, temperatureUnits);
    // Only row 13 gets here, as the range check and the early exit for dates have dealt with the
    // other rows.
    default:
      return WithSuffix(temperature.GetMoMM(m_bMoMMWithFactors), m_nTemperatureDecimals, temperatureUnits);
  }
}

// Over a row heading the column is negative, and the tooltip then gives the dates of column 1, the
// processed entire period.
QString CGridFormatterMCPDataSetProperties::GetCellTooltip(int col, int row) const {
  if (row != 0 && row != 1) {
    return {};
  }
  return GetDateText(col < 0 ? 1 : col, row, true);
}

int CGridFormatterMCPDataSetProperties::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -2) {
    return 33;
  }
  return col == -1 ? 1 : 2;
}

// Each range is first column, first row, last column, last row, with negative numbers for
// headings. {-2, 4, -2, 8} thus joins the outer heading column over the five speed rows.
void CGridFormatterMCPDataSetProperties::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{0, -2, 1, -2}, {-2, 0, -2, 2}, {-2, 3, -1, 3}, {-2, 4, -2, 8}, {-2, 9, -2, 10}, {-2, 11, -2, 13}};
}

platform::ColorRef CGridFormatterMCPDataSetProperties::GetBackgroundColor(int col, int row) const {
  using aeolyx_engine_lib::EMeasurementType;
  platform::ColorRef color = m_crBackground;
  // Tested from the last group upwards, since row 12 would also pass the speed test. Rows 0 to 3
  // and the heading rows keep the plain background.
  if (row >= kFirstTemperatureRow) {
    color = TypeColor(EMeasurementType::TMP);
  } else if (row >= kFirstDirectionRow) {
    color = TypeColor(EMeasurementType::WD);
  } else if (row >= kFirstSpeedRow) {
    color = TypeColor(EMeasurementType::HWS);
  }
  // The row test leaves the headings of column 1 undarkened. In the body a white cell goes from
  // 255 to 251 in each channel.
  return col == 1 && row >= 0 ? DarkenColor(color, kProcessedShade) : color;
}

}  // namespace ui
