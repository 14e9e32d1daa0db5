/*
 * Turns one mast's sensor summary into two tables: a row per sensor, grouped by kind, and a single
 * line for the whole mast. The sensor table works in two steps: PrepareData counts the sensors of
 * each kind, and the row lookups then walk those counts to find which sensor or group a grid row
 * belongs to. Only the counts are stored while the sensors are read from the unit on each call, so
 * PrepareData has to run again after the unit's sensors change. The mast line needs no preparation
 * and takes the first sensor of a kind wherever it shows an average or a height.
 */
#include "grids/formatters/met_tower_summary_tables.h"

#include <QStringList>
#include <array>
#include <string>

#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/gridkit/ug_cell.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::SSensorSummaryRow;
using aeolyx_engine_lib::ToCode;

namespace {

// Pairs a measurement type with the label its group shows. PrepareData adds one group per entry in
// the same order, so an index into m_aGroups is also an index into this table.
struct SSensorGroupKind {
  EMeasurementType m_eType;
  const char* m_szLabel;
};

// The sensor table's groups in their order.
constexpr std::array<SSensorGroupKind, 5> kSensorGroupKinds = {{
    {EMeasurementType::HWS, "Anemometer"},
    {EMeasurementType::WD, "Wind Vane"},
    {EMeasurementType::TMP, "Temperature"},
    {EMeasurementType::PRES, "Barometer"},
    {EMeasurementType::RH, "Relative Humidity"},
}};

// Index 0 is the row heading, so column col is at col + 1 and the list needs one entry more than
// the table has columns. Columns 2 and 7 have width 0 and no cell text.
constexpr std::array<int, 9> kSensorWidths = {130, 130, 55, 0, 60, 60, 60, 83, 0};  // from column -1
constexpr std::array<int, 7> kSummaryWidths = {200, 65, 85, 120, 90, 90, 75};        // from column -1

QString HeightUnitsInBrackets(const aeolyx_engine_lib::CVizadivaSensorSummary& unit) {
  return QLatin1Char('(') + utilities::ToCString(unit.m_sHeightUnits) + QLatin1Char(')');
}

}  // namespace

// Counts the sensors of each kind, keeping kinds with none so that the group indexes still match
// kSensorGroupKinds. Sensors of a kind outside that table are not counted and get no row.
void CGridFormatterMetTowerSensorSummary::PrepareData() {
  // Starting from nothing makes repeated calls give the same groups rather than doubled ones.
  m_aGroups.clear();
  m_iTotalRows = 0;
  for (const SSensorGroupKind& kind : kSensorGroupKinds) {
    std::int64_t count = 0;
    for (const SSensorSummaryRow& sensor : m_pUnit->m_aSensors) {
      count += sensor.m_iMeasurementType == ToCode(kind.m_eType) ? 1 : 0;
    }
    m_aGroups.push_back({ToCode(kind.m_eType), count});
    m_iTotalRows += count;
  }
}

// Finds the group whose range of rows holds the row, then the sensor at that position among those
// of its kind. With counts 0, 2, 0, 1, 0, row 2 passes the first three groups and is position 0 of
// the fourth. Heading rows are negative and match no group, so they give null.
const SSensorSummaryRow* CGridFormatterMetTowerSensorSummary::GetSensor(int row) const {
  std::int64_t start = 0;
  for (const SSensorGroup& group : m_aGroups) {
    if (row >= start && row < start + group.m_iCount) {
      std::int64_t position = row - start;
      for (const SSensorSummaryRow& sensor : m_pUnit->m_aSensors) {
        // The position is only reduced for sensors of the group's kind, because && skips the
        // second test for the others.
        if (sensor.m_iMeasurementType == group.m_iMeasurementType && position-- == 0) {
          return &sensor;
        }
      }
      // Reached only if the unit has lost sensors of this kind since the groups were counted.
      return nullptr;
    }
    start += group.m_iCount;
  }
  return nullptr;
}

int CGridFormatterMetTowerSensorSummary::GetGroupStartingAt(int row) const {
  std::int64_t start = 0;
  for (std::size_t i = 0; i < m_aGroups.size(); ++i) {
    // An empty group starts on the same row as the next one, so it must be passed over. With
    // counts 0 and 2, row 0 would otherwise be labelled Anemometer instead of Wind Vane.
    if (m_aGroups[i].m_iCount > 0 && start == row) {
      return static_cast<int>(i);
    }
    start += m_aGroups[i].m_iCount;
  }
  return -1;
}

QString CGridFormatterMetTowerSensorSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    switch (col) {
      case 0:
        return QStringLiteral("Stream Name");
      case 1:
        return QStringLiteral("Height");
      case 3:
        return QStringLiteral("Monthly Average");
      case 6:
        return QStringLiteral("Data");
      default:
        return {};
    }
  }
  if (headingRow != 1) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Sensor Type");
    case 1:
      return HeightUnitsInBrackets(*m_pUnit);
    case 3:
      return QStringLiteral("Value");
    case 4:
      return QStringLiteral("SD");
    case 5:
      return QStringLiteral("Units");
    case 6:
      return QStringLiteral("Recovery (%)");
    default:
      return {};
  }
}

QString CGridFormatterMetTowerSensorSummary::GetRowHeadingText(int row, int /*headingCol*/) const {
  const int group = GetGroupStartingAt(row);
  // Safe to index because groups and kinds run in parallel; rows inside a group stay blank, as the
  // label's cell is merged over them.
  return group < 0 ? QString() : QString::fromLatin1(kSensorGroupKinds[static_cast<std::size_t>(group)].m_szLabel);
}

int CGridFormatterMetTowerSensorSummary::GetColumnWidth(int col) const {
  // The range check comes before the shift by one, so no column can index outside the list; other
  // columns take the base class's width.
  return col >= -1 && col < GetNumberOfColumns() ? kSensorWidths[static_cast<std::size_t>(col + 1)]
                                                 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterMetTowerSensorSummary::GetCellText(int col, int row) const {
  const SSensorSummaryRow* pSensor = GetSensor(row);
  if (pSensor == nullptr) {
    return {};
  }
  const auto& stats = pSensor->m_Stats;
  switch (col) {
    case 0:
      return utilities::ToCString(pSensor->m_sLabel);
    case 1:
      return GetFixedNumberText(pSensor->m_fHeight, 1);
    case 3:
      return GetCountedNumberText(stats.m_fMean, stats.m_nCount, pSensor->m_iDecimals);
    case 4:
      return GetCountedNumberText(stats.m_fSD, stats.m_nCount, pSensor->m_iDecimals);
    case 5:
      return utilities::ToCString(pSensor->m_sUnits);
    case 6:
      // Without possible time steps there is nothing to divide by, so the cell stays empty.
      // Otherwise 2 values of 3 possible give 66.67.
      return stats.m_nPossibleTimeSteps == 0 ? QString()
                                             : GetFixedNumberText(static_cast<float>(stats.m_nCount) * 100.0f /
                                                                      static_cast<float>(stats.m_nPossibleTimeSteps),
                                                                  2);
    default:
      return {};
  }
}

int CGridFormatterMetTowerSensorSummary::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  switch (col) {
    case -1:
      // The group label spans all rows of its group, and this places it midway down them.
      return UG_ALIGNVCENTER;
    case 1:
    case 3:
    case 4:
    case 6:
      return UG_ALIGNRIGHT;
    default:
      return UG_ALIGNLEFT;
  }
}

// Lists one range per group that has sensors, then the heading ranges. Each range is start column,
// start row, end column, end row. Counts 6, 3, 1, 0, 1 give rows 0-5, 6-8, 9 and 10.
void CGridFormatterMetTowerSensorSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  std::int64_t start = 0;
  for (const SSensorGroup& group : m_aGroups) {
    // An empty group would give a range that ends one row before it starts.
    if (group.m_iCount > 0) {
      ranges.push_back({-1, static_cast<int>(start), -1, static_cast<int>(start + group.m_iCount - 1)});
    }
    start += group.m_iCount;
  }
  // Rows -2 and -1 are heading rows 0 and 1. The stream name spans both, and the monthly average
  // spans its value, spread and units.
  ranges.push_back({0, -2, 0, -1});
  ranges.push_back({2, -2, 2, -1});
  ranges.push_back({3, -2, 5, -2});
}

platform::ColorRef CGridFormatterMetTowerSensorSummary::GetBackgroundColor(int col, int row) const {
  const SSensorSummaryRow* pSensor = GetSensor(row);
  // The column plays no part for a sensor's row, so the group label's cell takes that row's colour
  // too. Headings have no sensor and keep the base colour.
  return pSensor == nullptr ? CGridFormatterBasic::GetBackgroundColor(col, row)
                            : static_cast<platform::ColorRef>(pSensor->m_iColor);
}

// The order of the unit's sensors decides which one stands for the mast, even if that one has no
// valid data.
const SSensorSummaryRow* CGridFormatterMetTowerSummaryStats::FindFirstSensor(std::int32_t type) const {
  for (const SSensorSummaryRow& sensor : m_pUnit->m_aSensors) {
    if (sensor.m_iMeasurementType == type) {
      return &sensor;
    }
  }
  return nullptr;
}

QString CGridFormatterMetTowerSummaryStats::GetShearText() const {
  const aeolyx_engine_lib::CVizadivaWindShearProfile* pProfile = m_pUnit->m_pShearProfile.get();
  // The null test must stay first, since the second test reads the profile.
  if (pProfile == nullptr || !pProfile->HasValidShearParameters()) {
    return {};
  }
  QString text = GetFixedNumberText(pProfile->GetPowerLawExponent(), 2);
  const auto& heights = m_pUnit->m_afShearHeights;
  // With fewer than two heights the exponent stands alone. With two the text has the form 0.14
  // (80m, 40m), in the order the unit lists them.
  if (heights.size() >= 2) {
    QStringList parts;
    for (const float height : heights) {
      // About three significant digits, trailing zeros dropped.
      parts << QString::fromStdString(utilities::FormatWithDecimalsNeeded(height, 2) + m_pUnit->m_sHeightUnits);
    }
    text += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return text;
}

QString CGridFormatterMetTowerSummaryStats::GetColumnHeadingText(int col, int headingRow) const {
  // Indexed by column, then heading row. In the upper row the empty texts lie under the merged
  // cells of GetMergedCells, so the two must change together.
  static constexpr std::array<std::array<const char*, 2>, 6> kHeadings = {{
      {"Wind Resource", "Monitoring"},
      {"", "Average Wind"},
      {"", "Average Wind Shear"},
      {"", "Prevailing"},
      {"Environmental Parameters", "Temperature**"},
      {"", "Air Density"},
  }};
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Mast Name") : QString();
  }
  // Keeps the lookup inside kHeadings, and keeps columns past the last from falling into the
  // switch's default, which is the density unit.
  if (col < 0 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 2) {
    return {};
  }
  if (headingRow < 2) {
    return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
  }
  switch (col) {
    case 0:
      return QStringLiteral("Height ") + HeightUnitsInBrackets(*m_pUnit);
    case 1:
      return QStringLiteral("Speed (m/s)");
    case 2:
      return QStringLiteral("Exponent* (Heights)");
    case 3:
      return QStringLiteral("Wind Direction");
    case 4:
      return QStringLiteral("(C)");
    default:
      return QStringLiteral("(kg/m3)");
  }
}

QString CGridFormatterMetTowerSummaryStats::GetRowHeadingText(int row, int /*headingCol*/) const {
  return row == 0 ? utilities::ToCString(m_pUnit->m_idDataset) : QString();
}

int CGridFormatterMetTowerSummaryStats::GetColumnWidth(int col) const {
  return col >= -1 && col < GetNumberOfColumns() ? kSummaryWidths[static_cast<std::size_t>(col + 1)]
                                                 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterMetTowerSummaryStats::GetCellText(int col, int row) const {
  if (row != 0) {
    return {};
  }
  // Mean of the first sensor of a kind with that sensor's own decimals, or empty if the mast has
  // none.
  const auto average = [this](EMeasurementType type) {
    const SSensorSummaryRow* pSensor = FindFirstSensor(ToCode(type));
    return pSensor == nullptr ? QString()
                              : GetCountedNumberText(pSensor->m_Stats.m_fMean, pSensor->m_Stats.m_nCount,
                                                     pSensor->m_iDecimals);
  };
  switch (col) {
    // Uses the same lookup as the speed in column 1, so height and speed describe the same
    // anemometer.
    case 0: {
      const SSensorSummaryRow* pSensor = FindFirstSensor(ToCode(EMeasurementType::HWS));
      return pSensor == nullptr ? QString() : GetFixedNumberText(pSensor->m_fHeight, 1);
    }
    case 1:
      return average(EMeasurementType::HWS);
    case 2:
      return GetShearText();
    case 3:
      // Read from the unit rather than from a vane, so it does not depend on a direction sensor
      // being found.
      return utilities::ToCString(m_pUnit->m_sPrevailingSector);
    case 4:
      return average(EMeasurementType::TMP);
    case 5:
      // Air density is not among the sensor table's kinds, so the sensor used here has no row in
      // that table.
      return average(EMeasurementType::AIR_DENSITY);
    default:
      return {};
  }
}

int CGridFormatterMetTowerSummaryStats::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  return col < 0 ? UG_ALIGNLEFT : UG_ALIGNCENTER;
}

void CGridFormatterMetTowerSummaryStats::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Row -3 is the top of the three heading rows: columns 0 to 3 share the wind title, 4 and 5 the
  // environmental one.
  ranges = {{0, -3, 3, -3}, {4, -3, 5, -3}};
}

}  // namespace ui
