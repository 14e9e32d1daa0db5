/*
 * Lays out the workbook's statistical summary with one column per dataset and one row per entry of
 * a fixed row table. That table gives each row its headings, the kind of figure, the quantity it
 * is taken from, its decimals and its tooltip; the cell, heading and tooltip queries all look the
 * row up there. Merging and colouring use a second table of row ranges that must agree with the
 * first. The summary is kept by pointer and read on every query, while the decimals and the MoMM
 * setting are read from the preferences once, at construction.
 */
#include "grids/formatters/workbook_statistical_summary_table.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using CSummary = aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary;

// What a row shows of its quantity's block.
enum class ERowKind { START, END, DURATION, TIME_STEP, HEIGHTS, HEIGHT, COUNT, DRR, MEAN, MOMM, WEIBULL_A, WEIBULL_K };
// Which decimals a mean takes.
enum class EDecimals { NONE, SPEED, DIRECTION, TEMPERATURE, AIR_DENSITY, WEIBULL_K };

// An entry's position in kRows is its row number in the grid. Inserting or moving an entry
// therefore means adjusting the row constants below, the ranges in kColouredGroups and the literal
// rows in GetMergedCells.
struct SRow {
  // Filled in only for the first row of a block, since GetMergedCells joins the block's group
  // cells into one.
  const char* m_sGroup;
  const char* m_sStatistic;
  ERowKind m_eKind;
  // Index into a dataset's m_aQuantities, or kNone for the four rows about the period, which have
  // no quantity.
  std::size_t m_iQuantity;
  EDecimals m_eDecimals;
  // Null where the row has no explanation; GetCellTooltip may still name the source column.
  const char* m_sTooltip;
};

// Not a valid quantity index. Code that looks up a quantity must first have dealt with the rows
// that carry it, as GetCellText and GetCellTooltip do.
constexpr std::size_t kNone = CSummary::QUANTITY_COUNT;
// Rows 0 to 28. The energy-weighted block has to stay last in kRows, because it is hidden simply
// by ending the table before row 29.
constexpr int kRowsWithoutEnergyWeighted = 29;
constexpr int kFirstStatisticRow = 9;
// From here to kLastNamedColumnRow a cell's tooltip can name the column its figure came from. The
// range stops short of the energy-weighted rows, 29 to 32.
constexpr int kFirstNamedColumnRow = 9;
constexpr int kLastNamedColumnRow = 28;
constexpr int kDateStyleLong = 2;
constexpr int kTimeStyleHoursMinutes = 3;
constexpr int kWeibullKDecimals = 3;

// clang-format off
constexpr std::array<SRow, 33> kRows = {{
    {"Start time", "", ERowKind::START, kNone, EDecimals::NONE, nullptr},
    {"End time", "", ERowKind::END, kNone, EDecimals::NONE, nullptr},
    {"Duration", "", ERowKind::DURATION, kNone, EDecimals::NONE, nullptr},
    {"Time step (min)", "", ERowKind::TIME_STEP, kNone, EDecimals::NONE, nullptr},
    {"Meas. heights (m)", "Speed", ERowKind::HEIGHTS, CSummary::SPEED, EDecimals::NONE, nullptr},
    {"", "Direction", ERowKind::HEIGHTS, CSummary::DIRECTION, EDecimals::NONE, nullptr},
    {"", "Temperature", ERowKind::HEIGHTS, CSummary::TEMPERATURE, EDecimals::NONE, nullptr},
    {"", "Pressure", ERowKind::HEIGHTS, CSummary::PRESSURE, EDecimals::NONE, nullptr},
    {"", "RH", ERowKind::HEIGHTS, CSummary::HUMIDITY, EDecimals::NONE, nullptr},
    {"Speed", "Height (m)", ERowKind::HEIGHT, CSummary::SPEED, EDecimals::NONE, nullptr},
    {"", "Time steps", ERowKind::COUNT, CSummary::SPEED, EDecimals::NONE, "Valid time steps of speed"},
    {"", "DRR (%)", ERowKind::DRR, CSummary::SPEED, EDecimals::NONE, "Data recovery rate of speed"},
    {"", "Mean (m/s)", ERowKind::MEAN, CSummary::SPEED, EDecimals::SPEED, "Simple mean wind speed"},
    {"", "MoMM (m/s)", ERowKind::MOMM, CSummary::SPEED, EDecimals::SPEED, "Mean of monthly means wind speed"},
    {"", "Weibull A (m/s)", ERowKind::WEIBULL_A, CSummary::SPEED, EDecimals::SPEED, nullptr},
    {"", "Weibull k", ERowKind::WEIBULL_K, CSummary::SPEED, EDecimals::WEIBULL_K, nullptr},
    {"Direction", "Height (m)", ERowKind::HEIGHT, CSummary::DIRECTION, EDecimals::NONE, nullptr},
    {"", "Time steps", ERowKind::COUNT, CSummary::DIRECTION, EDecimals::NONE, "Valid time steps of direction"},
    {"", "DRR (%)", ERowKind::DRR, CSummary::DIRECTION, EDecimals::NONE, "Data recovery rate of direction"},
    {"", "Mean (\u00B0)", ERowKind::MEAN, CSummary::DIRECTION, EDecimals::DIRECTION, "Vector mean direction"},
    {"Temperature", "Height (m)", ERowKind::HEIGHT, CSummary::TEMPERATURE, EDecimals::NONE, nullptr},
    {"", "Time steps", ERowKind::COUNT, CSummary::TEMPERATURE, EDecimals::NONE, "Valid time steps of temperature"},
    {"", "DRR (%)", ERowKind::DRR, CSummary::TEMPERATURE, EDecimals::NONE, "Data recovery rate of temperature"},
    {"", "Mean (\u00B0C)", ERowKind::MEAN, CSummary::TEMPERATURE, EDecimals::TEMPERATURE, "Simple mean temperature"},
    {"", "MoMM (\u00B0C)", ERowKind::MOMM, CSummary::TEMPERATURE, EDecimals::TEMPERATURE,
     "Mean of monthly means temperature"},
    {"Air density", "Height (m)", ERowKind::HEIGHT, CSummary::AIR_DENSITY, EDecimals::NONE,
     "Height at which air density was calculated"},
    {"", "Time steps", ERowKind::COUNT, CSummary::AIR_DENSITY, EDecimals::NONE, "Valid time steps of air density"},
    {"", "Mean (kg/m\u00B3)", ERowKind::MEAN, CSummary::AIR_DENSITY, EDecimals::AIR_DENSITY, "Simple mean air density"},
    {"", "MoMM (kg/m\u00B3)", ERowKind::MOMM, CSummary::AIR_DENSITY, EDecimals::AIR_DENSITY,
     "Mean of monthly means air density"},
    {"E-W density", "Height (m)", ERowKind::HEIGHT, CSummary::ENERGY_WEIGHTED_AIR_DENSITY, EDecimals::NONE,
     "Air density energy-weighted by wind speed"},
    {"", "Time steps", ERowKind::COUNT, CSummary::ENERGY_WEIGHTED_AIR_DENSITY, EDecimals::NONE,
     "Air density energy-weighted by wind speed"},
    {"", "Mean (kg/m\u00B3)", ERowKind::MEAN, CSummary::ENERGY_WEIGHTED_AIR_DENSITY, EDecimals::AIR_DENSITY,
     "Mean of air density energy-weighted by wind speed"},
    {"", "MoMM (kg/m\u00B3)", ERowKind::MOMM, CSummary::ENERGY_WEIGHTED_AIR_DENSITY, EDecimals::AIR_DENSITY,
     "MoMM of air density energy-weighted by wind speed"},
}};
// clang-format on

// Each quantity's group of rows, first and last, and its measurement type.
struct SGroup {
  // Both ends are row numbers in kRows and both are included: speed runs from its height in row 9
  // to Weibull k in row 15.
  int m_iFirst;
  int m_iLast;
  aeolyx_engine_lib::EMeasurementType m_eType;
};
// The energy-weighted block must remain the last entry, since GetBackgroundColor darkens whichever
// group stands there.
constexpr std::array<SGroup, 5> kColouredGroups = {{
    {9, 15, aeolyx_engine_lib::EMeasurementType::HWS},
    {16, 19, aeolyx_engine_lib::EMeasurementType::WD},
    {20, 24, aeolyx_engine_lib::EMeasurementType::TMP},
    {25, 28, aeolyx_engine_lib::EMeasurementType::AIR_DENSITY},
    {29, 32, aeolyx_engine_lib::EMeasurementType::AIR_DENSITY},
}};

QString FixedText(float value, int decimals) { return GetFixedNumberText(value, decimals); }

QString DateTimeText(const aeolyx_engine_lib::SDateTime& value) {
  return utilities::ToCString(
      date_time_functions::FormatDateTime(value, kDateStyleLong, kTimeStyleHoursMinutes, ' ', false, false));
}

QString DurationText(std::int64_t ticks) {
  // A tick counts as 100 of the units FormatDuration takes. The preferences are asked at each call
  // here, unlike the decimals kept by the constructor.
  return utilities::ToCString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(ticks * 100, '\0', false));
}

}  // namespace

// Keeps only the address of the summary, which must outlive this object. A later change to the
// decimals or the MoMM preference does not reach a table already built.
CGridFormatterWorkbookStatisticalSummary::CGridFormatterWorkbookStatisticalSummary(
    const aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary& unit)
    : m_iDecimalsHWS(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()),
      m_iDecimalsWindDirection(aeolyx_engine_lib::GetUserPreferences().GetDecimalsWindDirection()),
      m_iDecimalsTemperature(aeolyx_engine_lib::GetUserPreferences().GetDecimalsTemperature()),
      m_iDecimalsAirDensity(aeolyx_engine_lib::GetUserPreferences().GetDecimalsAirDensity()),
      m_iDecimalsDRR(aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()),
      m_bMoMMWithCompletenessFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()),
      m_pnsWorkbookStatisticalSummary(&unit) {}

int CGridFormatterWorkbookStatisticalSummary::GetNumberOfColumns() const {
  return static_cast<int>(m_pnsWorkbookStatisticalSummary->m_aDatasetSummaries.size());
}

int CGridFormatterWorkbookStatisticalSummary::GetNumberOfRows() const {
  // Since the other queries test rows against this count, clearing the flag also empties the
  // headings, cells and tooltips of rows 29 to 32.
  return m_pnsWorkbookStatisticalSummary->m_bHasEnergyWeightedAirDensity ? static_cast<int>(kRows.size())
                                                                         : kRowsWithoutEnergyWeighted;
}

QString CGridFormatterWorkbookStatisticalSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0 || col < -2 || col >= GetNumberOfColumns()) {
    return {};
  }
  // Columns -2 and -1 are the two row heading columns, and both answer "Dataset".
  return col < 0 ? QStringLiteral("Dataset")
                 : utilities::ToCString(
                       m_pnsWorkbookStatisticalSummary->m_aDatasetSummaries[static_cast<std::size_t>(col)].m_sNickname);
}

QString CGridFormatterWorkbookStatisticalSummary::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows() || headingCol < 0 || headingCol > 1) {
    return {};
  }
  const SRow& line = kRows[static_cast<std::size_t>(row)];
  // The degree sign and the superscript three in the table are not ASCII, hence the conversion
  // from UTF-8.
  return QString::fromUtf8(headingCol == 0 ? line.m_sGroup : line.m_sStatistic);
}

int CGridFormatterWorkbookStatisticalSummary::GetColumnWidth(int col) const {
  if (col == -2) {
    return 100;
  }
  return col == -1 ? 110 : 130;
}

int CGridFormatterWorkbookStatisticalSummary::GetDecimals(int row) const {
  // The row is not checked here; GetCellText has already done so. All mean, MoMM and Weibull rows
  // name a kind of decimals, so the 0 at the end is not reached from there.
  switch (kRows[static_cast<std::size_t>(row)].m_eDecimals) {
    case EDecimals::SPEED:
      return m_iDecimalsHWS;
    case EDecimals::DIRECTION:
      return m_iDecimalsWindDirection;
    case EDecimals::TEMPERATURE:
      return m_iDecimalsTemperature;
    case EDecimals::AIR_DENSITY:
      return m_iDecimalsAirDensity;
    case EDecimals::WEIBULL_K:
      return kWeibullKDecimals;
    default:
      return 0;
  }
}

QString CGridFormatterWorkbookStatisticalSummary::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& dataset = m_pnsWorkbookStatisticalSummary->m_aDatasetSummaries[static_cast<std::size_t>(col)];
  const SRow& line = kRows[static_cast<std::size_t>(row)];
  const aeolyx_engine_lib::CSmartSegment& period = dataset.m_SmartSegment;
  // These four kinds must return before the quantity is looked up, because their m_iQuantity is
  // kNone.
  switch (line.m_eKind) {
    case ERowKind::START:
      return DateTimeText(period.GetStart());
    case ERowKind::END:
      return DateTimeText(period.GetEnd());
    case ERowKind::DURATION:
      return DurationText(period.GetLengthInTicks());
    case ERowKind::TIME_STEP:
      return DurationText(dataset.m_iTimeStepTicks);
    default:
      break;
  }
  const auto& block = dataset.m_aQuantities[line.m_iQuantity];
  const aeolyx_engine_lib::CStatsDataColumn& stats = block.m_Stats;
  // Comes before the m_bSummarised test, so the measurement heights are listed even for a quantity
  // that has no summary.
  if (line.m_eKind == ERowKind::HEIGHTS) {
    return utilities::ToCString(utilities::FloatListToString(block.m_afHeightsInMetres));
  }
  // A quantity the dataset does not measure has no height, count or figure.
  if (!block.m_bSummarised) {
    return {};
  }
  switch (line.m_eKind) {
    case ERowKind::HEIGHT:
      return utilities::ToCString(utilities::FloatToString(block.m_fHeightInMetres,
                                                           utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 5, true));
    case ERowKind::COUNT:
      // Precedes the test for an empty count, so a summarised quantity without valid steps shows
      // its count as zero instead of a blank.
      return GetCountText(stats.m_nCount);
    case ERowKind::DRR:
      // Blank only when no time step was possible. With 100 possible steps and none valid the rate
      // is still shown, while the mean below is blank.
      return stats.m_nPossibleTimeSteps == 0 ? QString() : FixedText(stats.GetDataRecoveryRate(), m_iDecimalsDRR);
    default:
      break;
  }
  // From here on the figures need at least one valid value; without any, mean, MoMM and Weibull
  // cells are blank.
  if (stats.m_nCount == 0) {
    return {};
  }
  switch (line.m_eKind) {
    case ERowKind::MEAN:
      return FixedText(stats.m_fMean, GetDecimals(row));
    case ERowKind::MOMM:
      return FixedText(stats.GetMoMM(m_bMoMMWithCompletenessFactors), GetDecimals(row));
    case ERowKind::WEIBULL_A:
      return GetWeibullFigureText(stats.m_Weibull, stats.m_Weibull.m_fA, GetDecimals(row));
    // Only WEIBULL_K is left at this point. A new row kind without a case of its own would end up
    // here and show the k figure, so give it one in the right switch.
    default:
      return GetWeibullFigureText(stats.m_Weibull, stats.m_Weibull.m_fK, GetDecimals(row));
  }
}

QString CGridFormatterWorkbookStatisticalSummary::GetCellTooltip(int col, int row) const {
  // Negative columns pass on purpose: a row heading shows the row's explanation without naming a
  // column.
  if (row < 0 || row >= GetNumberOfRows() || col >= GetNumberOfColumns()) {
    return {};
  }
  const SRow& line = kRows[static_cast<std::size_t>(row)];
  const QString text = line.m_sTooltip != nullptr ? QString::fromUtf8(line.m_sTooltip) : QString();
  // Must precede the lookup below: it turns away the heading columns, which would be bad dataset
  // indices, and the period rows, whose quantity is kNone.
  if (col < 0 || row < kFirstNamedColumnRow || row > kLastNamedColumnRow) {
    return text;
  }
  const std::string& column = m_pnsWorkbookStatisticalSummary->m_aDatasetSummaries[static_cast<std::size_t>(col)]
                                  .m_aQuantities[line.m_iQuantity]
                                  .m_idColumn;
  if (column.empty()) {
    return text;
  }
  const QString id = utilities::ToCString(column);
  // For a column 'Spd40', the Weibull A row has no text of its own and gives "From 'Spd40'", while
  // the mean row gives "Simple mean wind speed (from 'Spd40')".
  return text.isEmpty() ? QStringLiteral("From '") + id + QLatin1Char('\'')
                        : text + QStringLiteral(" (from '") + id + QStringLiteral("')");
}

int CGridFormatterWorkbookStatisticalSummary::GetAlignment(int col, int row) const {
  // Tested before the columns, so the headings above the two row heading columns are aligned like
  // the other column headings.
  if (row < 0) {
    return 36;
  }
  if (col == -2) {
    return 33;
  }
  return col == -1 ? 1 : 2;
}

void CGridFormatterWorkbookStatisticalSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Whatever the caller's vector held is dropped; the result is the complete list.
  ranges.clear();
  for (int row = 0; row < 4; ++row) {
    // The first four rows have no statistic text, so their label spreads over both row heading
    // columns.
    ranges.push_back({-2, row, -1, row});
  }
  // Joins the group cells of the five rows of measurement heights.
  ranges.push_back({-2, 4, -2, 8});
  for (const SGroup& group : kColouredGroups) {
    // Leaves out a block that is not shown: without energy-weighted density there are 29 rows, so
    // the last group, ending at row 32, is skipped and the other four remain.
    if (group.m_iLast < GetNumberOfRows()) {
      ranges.push_back({-2, group.m_iFirst, -2, group.m_iLast});
    }
  }
}

platform::ColorRef CGridFormatterWorkbookStatisticalSummary::GetBackgroundColor(int col, int row) const {
  // Row headings and the period and height rows keep the plain background.
  if (col < 0 || row < kFirstStatisticRow) {
    return m_crBackground;
  }
  for (std::size_t g = 0; g < kColouredGroups.size(); ++g) {
    const SGroup& group = kColouredGroups[g];
    if (row >= group.m_iFirst && row <= group.m_iLast) {
      const std::uint32_t colour = aeolyx_engine_lib::GetMeasurementTypeColor(group.m_eType);
      // The last two groups share the air density type and would look the same, so the
      // energy-weighted one is darkened to set it apart.
      return g + 1 == kColouredGroups.size() ? DarkenColor(colour, 8) : colour;
    }
  }
  // Reached only for rows beyond 32, since the groups cover rows 9 to 32 without a gap.
  return m_crBackground;
}

}  // namespace ui
