/*
 * Formats two wind-speed tables for a grid that asks for text cell by cell. Both formatters keep a
 * pointer to a finished result and compute nothing in advance, so a cell is worked out when it is
 * asked for. The sensor summary maps a row number to a quantity and a column to a sensor; the
 * synthesis table maps a row to a month and a column to Weibull k, autocorrelation or an hour of
 * the day. Column -1 and negative rows address the headings, and a figure with no data behind it
 * is left blank.
 */
#include "grids/formatters/wind_speed_sensor_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// These indexes must follow the order of kSensorRows; if a row moves there and not here, tooltips,
// selection flags and figures attach to the wrong label.
constexpr int kHeightRow = 0;
constexpr int kWeibullKRow = 7;
constexpr int kWeibullARow = 8;
constexpr int kCalmThresholdRow = 15;
constexpr int kLastTooltipRow = kCalmThresholdRow;
constexpr int kPossibleRow = 16;
constexpr int kMissingRow = 18;
constexpr float kHoursPerYear = 8760.0f;

// Label and tooltip of one summary row, held as UTF-8; a null tooltip marks a row that has none.
struct SSensorRow {
  const char* m_sName;
  const char* m_sTooltip;
};

// The position in this list is the row number. GetCellText chooses its figure by the same number
// and GetNumberOfRows returns 20, so a row added or moved here needs the same change there.
constexpr std::array<SSensorRow, 20> kSensorRows = {{
    {"Measurement height (m)", nullptr},
    {"Mean wind speed (m/s)", "Simple mean wind speed"},
    {"MoMM wind speed (m/s)", "Mean of monthly means wind speed"},
    {"Median wind speed (m/s)", "Median wind speed"},
    {"Min wind speed (m/s)", "Minimum wind speed"},
    {"Max wind speed (m/s)", "Maximum wind speed"},
    {"CRMC wind speed (m/s)", "Cube root mean cubed wind speed"},
    {"Weibull k", "Weibull shape factor"},
    {"Weibull A (m/s)", "Weibull scale factor"},
    {"Mean power density (W/m\u00B2)", "Simple mean wind power density"},
    {"MoMM power density (W/m\u00B2)", "Mean of monthly means wind power density"},
    {"Mean energy content (kWh/m\u00B2/yr)", "Simple mean wind energy content"},
    {"MoMM energy content (kWh/m\u00B2/yr)", "Mean of monthly means wind energy content"},
    {"Energy pattern factor", "Ratio of mean WPD to the WPD at mean wind speed"},
    {"Frequency of calms (%)", "Frequency of wind speeds at or below calm threshold of the dataset"},
    {"Calm threshold (m/s)", "Calm threshold for the dataset of this column (m/s)"},
    {"Possible data points", nullptr},
    {"Valid data points", nullptr},
    {"Missing/invalid data points", nullptr},
    {"Data recovery rate (%)", nullptr},
}};

// Caps the significant digits rather than fixing the decimals, so with four digits a height of 80
// reads "80" and 10.5 reads "10.5", without padded zeros.
QString Significant(float value, int digits) {
  return QString::fromStdString(
      utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, digits, true));
}

// Energy content in kWh/m²/yr of a mean power density in W/m².
float EnergyContent(float powerDensity) { return powerDensity * kHoursPerYear / 1000.0f; }

}  // namespace

// Holds the address of the unit, not a copy, so a later change to the unit shows the next time a
// cell is read.
CGridFormatterWindSpeedSensorSummary::CGridFormatterWindSpeedSensorSummary(
    const aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary& unit, bool momMWithFractionalFactors)
    : m_bMoMMUseFractionalCompletenessFactors(momMWithFractionalFactors), m_pResult(&unit) {}

int CGridFormatterWindSpeedSensorSummary::GetNumberOfColumns() const {
  return static_cast<int>(m_pResult->m_aSensors.size());
}

QString CGridFormatterWindSpeedSensorSummary::GetColumnHeadingText(int col, int headingRow) const {
  // Column -1 passes because the row-heading column has a heading of its own. The sensor lookup
  // below relies on this test: a larger col would read past the sensors.
  if (headingRow != 0 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  return col == -1 ? QStringLiteral("Variable")
                   : utilities::ToCString(m_pResult->m_aSensors[static_cast<std::size_t>(col)].m_strLabel);
}

QString CGridFormatterWindSpeedSensorSummary::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The labels contain characters outside ASCII, such as the superscript two, so they have to be
  // read as UTF-8.
  return QString::fromUtf8(kSensorRows[static_cast<std::size_t>(row)].m_sName);
}

int CGridFormatterWindSpeedSensorSummary::GetColumnWidth(int col) const {
  if (col == -1) {
    return 200;
  }
  return col >= 0 && col < GetNumberOfColumns() ? 180 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterWindSpeedSensorSummary::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& sensor = m_pResult->m_aSensors[static_cast<std::size_t>(col)];
  const aeolyx_engine_lib::CStatsDataColumn& speed = sensor.m_statsSpeed;
  const aeolyx_engine_lib::CStatsDataColumn& density = sensor.m_statsPowerDensity;
  const bool fractional = m_bMoMMUseFractionalCompletenessFactors;
  const int decimals = sensor.m_nDecimals;
  // Of no speed (or no power density) there is no figure.
  const std::uint64_t speeds = speed.m_nCount;
  // Speeds and power densities are counted separately because a sensor can have speeds and no
  // density. Its speed rows are then filled while its density and energy rows stay blank.
  const std::uint64_t densities = density.m_nCount;
  switch (row) {
    case kHeightRow:
      return Significant(sensor.m_fHeightInMetres, 4);
    case 1:
      return GetCountedNumberText(speed.m_fMean, speeds, decimals);
    case 2:
      return GetCountedNumberText(speed.GetMoMM(fractional), speeds, decimals);
    case 3:
      return GetCountedNumberText(speed.m_fMedian, speeds, decimals);
    case 4:
      return GetCountedNumberText(speed.m_fMin, speeds, decimals);
    case 5:
      return GetCountedNumberText(speed.m_fMax, speeds, decimals);
    case 6:
      return GetCountedNumberText(sensor.m_fCubeRootMeanCubedSpeed, speeds, decimals);
    case kWeibullKRow:
      // k is a pure shape number, so it gets three fixed decimals instead of the decimals of the
      // sensor's speeds; A is a speed and follows the sensor.
      return GetCountedNumberText(speed.m_Weibull.m_fK, speeds, 3);
    case kWeibullARow:
      return GetCountedNumberText(speed.m_Weibull.m_fA, speeds, decimals);
    case 9:
      return GetCountedNumberText(density.m_fMean, densities, 0);
    case 10:
      return GetCountedNumberText(density.GetMoMM(fractional), densities, 0);
    case 11:
      // A mean of 412.6 W/m² gives 412.6 * 8760 / 1000 = 3614.4, shown as 3,614. The blank test
      // still uses the density count, since the energy is derived from it.
      return GetCountedNumberText(EnergyContent(density.m_fMean), densities, 0);
    case 12:
      return GetCountedNumberText(EnergyContent(density.GetMoMM(fractional)), densities, 0);
    case 13:
      return GetCountedNumberText(sensor.m_fEnergyPatternFactor, speeds, 3);
    case 14:
      return GetCountedNumberText(sensor.m_fCalmFrequency, speeds, 2);
    case kCalmThresholdRow:
      return Significant(sensor.m_fCalmThreshold, 3);
    case kPossibleRow:
      // The three data-point rows go through GetCountText, without a count to blank them, so zero
      // missing points read "0" and not an empty cell.
      return GetCountText(speed.m_nPossibleTimeSteps);
    case 17:
      return GetCountText(speed.m_nCount);
    case kMissingRow:
      return GetCountText(sensor.GetMissingCount());
    default:
      // The range test above leaves row 19, the recovery rate, as the one row that gets here. Its
      // divisor is the possible time steps, so these decide whether there is a figure, not the
      // valid values.
      return GetCountedNumberText(speed.GetDataRecoveryRate(), speed.m_nPossibleTimeSteps,
                                  aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR());
  }
}

QString CGridFormatterWindSpeedSensorSummary::GetCellTooltip(int col, int row) const {
  // Over a column heading the tooltip repeats the sensor's label, which helps when the label is
  // wider than the column.
  if (row < 0) {
    return col >= 0 && col < GetNumberOfColumns() ? GetColumnHeadingText(col, 0) : QString();
  }
  // Height and the data-point rows have null tooltips and are turned away here. The column is not
  // tested for the other rows, so the row heading at column -1 gets the same text as the cells.
  if (row < 1 || row > kLastTooltipRow) {
    return {};
  }
  const QString text = QString::fromUtf8(kSensorRows[static_cast<std::size_t>(row)].m_sTooltip);
  // Without sensors there is no fit to name, and front() on an empty list would be undefined, so
  // the plain text is returned.
  if ((row != kWeibullKRow && row != kWeibullARow) || m_pResult->m_aSensors.empty()) {
    return text;
  }
  const auto& first = m_pResult->m_aSensors.front();
  // The first sensor's method stands for the whole row, whichever column is pointed at. If its
  // fitted distribution gives no name, the method set on the sensor is used instead.
  std::string_view method = first.m_statsSpeed.m_Weibull.GetMethodShortName();
  if (method.empty()) {
    method = aeolyx_engine_lib::GetWeibullMethodShortName(first.m_eWeibullFitMethod);
  }
  // A string_view need not end in a null character, so its length is passed along.
  return text + QStringLiteral(" (") + QString::fromUtf8(method.data(), static_cast<qsizetype>(method.size())) +
         QStringLiteral(" algorithm)");
}

int CGridFormatterWindSpeedSensorSummary::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 1;
  }
  if (col < 0) {
    return 36;
  }
  return col < GetNumberOfColumns() ? 2 : 34;
}

// False for the two rows that are settings, not results: the measurement height and the calm
// threshold.
bool CGridFormatterWindSpeedSensorSummary::RestsOnTheSelection(int /*col*/, int row) const {
  return row != kHeightRow && row != kCalmThresholdRow;
}

bool CGridFormatterWindSpeedSensorSummary::IsCountOfTheSelection(int /*col*/, int row) const {
  return row >= kPossibleRow && row <= kMissingRow;
}

// Heading row 0 is the upper one, grid row -2, and heading row 1 is the lower one, grid row -1.
// The upper row names groups, the lower row the single columns.
QString CGridFormatterWindSpeedStatsForSynthesis::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    switch (col) {
      case 0:
        return QStringLiteral("Weibull");
      case 1:
        return QStringLiteral("Autocorr.");
      case 2: {
        // This text spans the 24 hour columns, so columns 3 to 25 have no upper heading. Without a
        // label it shrinks to "Mean", as there is nothing to name or give units for.
        if (m_pResult->m_sLabel.empty()) {
          return QStringLiteral("Mean");
        }
        const std::string units = GetUnitsTextOrLabel(m_pResult->m_iUnitsID, {}).toStdString();
        return utilities::ToCString(utilities::AppendInParentheses("Mean of " + m_pResult->m_sLabel, units));
      }
      default:
        return {};
    }
  }
  if (headingRow != 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Month");
    case 0:
      return QStringLiteral("k");
    case 1:
      return QStringLiteral("factor");
    default:
      // Hours are labelled from 1: column 2 reads "Hr 1" and column 25 reads "Hr 24".
      return QStringLiteral("Hr %1").arg(col - 1);
  }
}

QString CGridFormatterWindSpeedStatsForSynthesis::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(row));
}

int CGridFormatterWindSpeedStatsForSynthesis::GetColumnWidth(int col) const {
  switch (col) {
    case -1:
      return 40;
    case 0:
      return 45;
    case 1:
      return 55;
    default:
      return col >= 2 && col < GetNumberOfColumns() ? 35 : CGridFormatterBasic::GetColumnWidth(col);
  }
}

QString CGridFormatterWindSpeedStatsForSynthesis::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto month = static_cast<std::size_t>(row);
  const aeolyx_engine_lib::CVizadivaWindSpeedStatsForSynthesis& unit = *m_pResult;
  // The month's own count rules the entire row, so an hour that has a count of its own still stays
  // blank in a month without values.
  if (unit.m_aiValueCount[month] == 0) {
    return {};
  }
  if (col == 0) {
    return GetFixedNumberText(unit.m_afWeibullK[month], 3);
  }
  if (col == 1) {
    return GetFixedNumberText(unit.m_afAutocorrelation[month], 3);
  }
  // The first two columns hold k and autocorrelation, so column 2 is hour index 0 and column 25 is
  // index 23.
  const aeolyx_engine_lib::CStatsBasic& hour = unit.m_aaHourlyStats[month][static_cast<std::size_t>(col - 2)];
  return hour.m_nCount == 0 ? QString() : GetFixedNumberText(hour.m_fMean, 2);
}

int CGridFormatterWindSpeedStatsForSynthesis::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 4;
  }
  return col < 0 ? 36 : 34;
}

// Replaces whatever the caller's vector held. The range reads first column, first row, last
// column, last row: columns 2 to 25 of the upper heading row become one cell.
void CGridFormatterWindSpeedStatsForSynthesis::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.assign(1, SCellRange{2, -2, GetNumberOfColumns() - 1, -2});
}

}  // namespace ui
