/*
 * Presents one engine summary of speed sensors in two layouts: sensors as rows with six fixed
 * columns of figures, and sensors as columns with three fixed rows. Both read the same
 * m_aColumnStats through m_pResult at each call, so the sensors appear in the unit's order and
 * nothing needs refreshing when the unit changes. Bounds are tested before any indexing, and the
 * shared helpers of the monthly tables supply the speed headings and leave figures without values
 * blank.
 */
#include "grids/formatters/kestran_speed_tables.h"

#include <cstddef>

#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"
#include "grids/formatters/kestran_monthly_tables.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Centred headings, left-aligned row headings, right-aligned data.
int KestranSpeedAlignment(int col, int row) {
  // Testing the row first gives the corner cell the heading alignment, although its column is
  // negative too.
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

}  // namespace

int CGridFormatterKestranMinMeanMaxSpeed::GetNumberOfRows() const {
  // No summary rows are added here, so a unit without sensors gives a table of headings alone.
  return static_cast<int>(m_pResult->m_aColumnStats.size());
}

QString CGridFormatterKestranMinMeanMaxSpeed::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 2 || col < -1 || col > 5) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Speed Sensor");
  }
  if (headingRow == 0) {
    return col == 0 ? GetKestranSpeedHeading(QStringLiteral("Wind Speed"), m_pResult->m_iUnits) : QString();
  }
  // The last mean column is 3 here, as the mean of monthly means has a column of its own. The step
  // headings run to column 5, so only columns 0 and 5 read "3-sec".
  return headingRow == 1 ? GetKestranMinMeanMaxHeading(col, 3)
                         : GetKestranStepHeading(col, 5, m_pResult->m_iTimeStepMinutes);
}

QString CGridFormatterKestranMinMeanMaxSpeed::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pResult->m_aColumnStats[static_cast<std::size_t>(row)].m_sLabel);
}

QString CGridFormatterKestranMinMeanMaxSpeed::GetCellText(int col, int row) const {
  if (col < 0 || col > 5 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& sensor = m_pResult->m_aColumnStats[static_cast<std::size_t>(row)];
  const aeolyx_engine_lib::CStatsDataColumn& mean = sensor.m_MeanStats;
  // Columns 1 to 4 share the time-step stats and so go blank together. Columns 0 and 5 have stats
  // of their own: a sensor without a linked maximum is blank in column 5 and still shows its
  // highest time-step mean in column 4.
  switch (col) {
    case 0:
      return GetKestranValueText(sensor.m_MinStats, sensor.m_MinStats.m_fMin, m_iSpeedDecimals);
    case 1:
      return GetKestranValueText(mean, mean.m_fMin, m_iSpeedDecimals);
    case 2:
      return GetKestranValueText(mean, mean.m_fMean, m_iSpeedDecimals);
    case 3:
      return GetKestranValueText(mean, mean.GetMoMM(m_bMoMMWithCompletenessFactors), m_iSpeedDecimals);
    case 4:
      return GetKestranValueText(mean, mean.m_fMax, m_iSpeedDecimals);
    default:
      return GetKestranValueText(sensor.m_MaxStats, sensor.m_MaxStats.m_fMax, m_iSpeedDecimals);
  }
}

int CGridFormatterKestranMinMeanMaxSpeed::GetAlignment(int col, int row) const {
  return KestranSpeedAlignment(col, row);
}

void CGridFormatterKestranMinMeanMaxSpeed::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The top row is one cell over all six columns. In the middle row "Min" spans columns 0 to 1 and
  // "Max" columns 4 to 5, while columns 2 and 3 stay apart for their own headings.
  ranges = {{0, -3, 5, -3}, {0, -2, 1, -2}, {4, -2, 5, -2}};
}

platform::ColorRef CGridFormatterKestranMinMeanMaxSpeed::GetBackgroundColor(int col, int /*row*/) const {
  // The row plays no part, as this table has no summary rows to darken.
  if (col == 1 || col == 4) {
    return m_crHighlight;
  }
  return col == 2 || col == 3 ? m_crHighlightShade1 : m_crBackground;
}

int CGridFormatterKestranMaxSpeed::GetNumberOfColumns() const {
  return static_cast<int>(m_pResult->m_aColumnStats.size());
}

QString CGridFormatterKestranMaxSpeed::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Variable");
  }
  const auto& sensor = m_pResult->m_aColumnStats[static_cast<std::size_t>(col)];
  // A height of 80 with one height decimal reads "80.0m".
  return headingRow == 0 ? utilities::ToCString(sensor.m_sLabel)
                         : GetFixedNumberText(sensor.m_fHeightInMetres, m_iHeightDecimals) + QLatin1Char('m');
}

QString CGridFormatterKestranMaxSpeed::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0) {
    return {};
  }
  // The row is not tested beforehand, so the default answers rows outside 0 to 2.
  switch (row) {
    case 0:
      return GetKestranSpeedHeading(QStringLiteral("Maximum 10-min avg value"), m_pResult->m_iUnits);
    case 1:
      return GetKestranSpeedHeading(QStringLiteral("Maximum 3-sec value"), m_pResult->m_iUnits);
    case 2:
      return QStringLiteral("Mean turbulence intensity");
    default:
      return {};
  }
}

QString CGridFormatterKestranMaxSpeed::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > 2) {
    return {};
  }
  const auto& sensor = m_pResult->m_aColumnStats[static_cast<std::size_t>(col)];
  // Each row reads a different stats object of the sensor, and each is blank by its own count. A
  // sensor may thus show its highest mean while its 3-second and turbulence cells are empty.
  switch (row) {
    case 0:
      return GetKestranValueText(sensor.m_MeanStats, sensor.m_MeanStats.m_fMax, m_iValueDecimals);
    case 1:
      return GetKestranValueText(sensor.m_MaxStats, sensor.m_MaxStats.m_fMax, m_iValueDecimals);
    default:
      return GetKestranValueText(sensor.m_TIStats, sensor.m_TIStats.m_fMean, m_iValueDecimals);
  }
}

int CGridFormatterKestranMaxSpeed::GetAlignment(int col, int row) const { return KestranSpeedAlignment(col, row); }

}  // namespace ui
