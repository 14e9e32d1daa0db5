/*
 * Lays out one dataset summary as seventeen named rows beside a single value column. The
 * constructor keeps a pointer to the unit and fills the map of row names, whose size is also the
 * row count. Cell texts are read from the unit at each call, so a later change to the unit shows
 * the next time a cell is asked for. The row number ties the names to the texts, so both lists
 * must keep the same order.
 */
#include "grids/formatters/dataset_summary_table.h"

#include <optional>
#include <string_view>

#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/foundation/dates/time_zones.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Must match the key of "Time zone" in the row names and the null slot in the texts of
// GetCellText; moving the row means changing all three.
constexpr int kTimeZoneRow = 3;

}  // namespace

CGridFormatterDatasetSummary::CGridFormatterDatasetSummary(const aeolyx_engine_lib::CVizadivaDatasetSummary& unit)
    : m_pResult(&unit),
      m_mapRowNames{{0, "Latitude"},
                    {1, "Longitude"},
                    {2, "Elevation"},
                    {3, "Time zone"},
                    {4, "POR Start"},
                    {5, "POR End"},
                    {6, "Duration"},
                    {7, "Length of time step"},
                    {8, "Calm threshold"},
                    {9, "MoMM temperature"},
                    {10, "MoMM pressure"},
                    {11, "MoMM air density"},
                    {12, "Power density at 50m"},
                    {13, "Wind power class"},
                    {14, "Power law exponent"},
                    {15, "Surface roughness"},
                    {16, "Roughness class"}} {}

QString CGridFormatterDatasetSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Variable");
  }
  return col == 0 ? QStringLiteral("Value") : QString();
}

QString CGridFormatterDatasetSummary::GetRowHeadingText(int row, int headingCol) const {
  const auto it = m_mapRowNames.find(row);
  return headingCol != 0 || it == m_mapRowNames.end() ? QString() : utilities::ToCString(it->second);
}

int CGridFormatterDatasetSummary::GetColumnWidth(int col) const {
  if (col == -1) {
    return 120;
  }
  return col == 0 ? 125 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterDatasetSummary::GetCellText(int col, int row) const {
  if (col != 0) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaDatasetSummary& unit = *m_pResult;
  // Has to come before the array lookup: the entry for this row is null and would be dereferenced
  // at the end.
  if (row == kTimeZoneRow) {
    // The offset counts only while the flag is set. With the flag false, a stored -300 is ignored
    // and the lookup receives nullopt.
    const std::optional<std::int32_t> offset =
        unit.m_bHasTimeZone ? std::optional<std::int32_t>(unit.m_iUTCOffsetMinutes) : std::nullopt;
    const std::string_view identifier = date_time_functions::GetTimeZoneIdentifier(offset);
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()));
  }
  // Indexed by row, in the order of m_mapRowNames: row 12 is the power density in both. A new row
  // needs an entry here and a name there.
  const std::string* texts[] = {&unit.m_sLatitude,          &unit.m_sLongitude,      &unit.m_sElevation,
                                nullptr,                    &unit.m_sPORStart,       &unit.m_sPOREnd,
                                &unit.m_sDuration,          &unit.m_sTimeStep,       &unit.m_sCalmThreshold,
                                &unit.m_sMoMMTemperature,   &unit.m_sMoMMPressure,   &unit.m_sMoMMAirDensity,
                                &unit.m_sPowerDensityAt50m, &unit.m_sWindPowerClass, &unit.m_sPowerLawExponent,
                                &unit.m_sSurfaceRoughness,  &unit.m_sRoughnessClass};
  if (row < 0 || row >= static_cast<int>(std::size(texts))) {
    return {};
  }
  return utilities::ToCString(*texts[row]);
}

}  // namespace ui
