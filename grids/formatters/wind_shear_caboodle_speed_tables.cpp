/*
 * Turns wind-shear profiles into the texts, widths, merges and colours of two grids, one for whole
 * profiles and one for composites split into layers. Each constructor fixes the row layout once:
 * the first keeps a measurement count per entry, which FindRow walks, and the second flattens
 * entry, layer and measurement into a row list read through GetRow. The values themselves are
 * fetched from the caboodle at each query through the stored pointer. Entries, layers and
 * measurements must therefore not be added or removed while a formatter is in use, or its rows
 * would point at the wrong data.
 */
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"

#include <string>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/gridkit/ug_cell.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaWindShearProfile;

namespace {

// A measurement's cell: 0 nominal height, 1 effective height, 2 time
// steps, 3 mean, 4 mean of monthly means; the speeds only with values.
QString GetMeasurementCellText(const CGridFormatterWindShearProfile& table, const CVizadivaWindShearProfile& profile,
                               std::size_t measurement, int part, bool withCompletenessFactors) {
  // The index is not checked here. Callers take it from FindRow or the flattened row list, which
  // yield existing measurements as long as the caboodle is unchanged.
  const CVizadivaWindShearProfile::CMeasurement& data = profile.GetMeasurements()[measurement];
  // With no time steps the means carry no information, so they stay blank, while the count cell
  // still shows 0.
  const bool hasValues = data.m_Stats.m_nCount > 0;
  switch (part) {
    case 0:
      return GetFixedNumberText(data.m_fHeight, 1);
    case 1:
      return GetFixedNumberText(profile.GetHeightAboveDisplacement(measurement), 1);
    case 2:
      return GetCountText(data.m_Stats.m_nCount);
    case 3:
      return hasValues ? GetFixedNumberText(data.m_Stats.m_fMean, table.m_iDecimalsSpeed) : QString();
    case 4:
      return hasValues ? GetFixedNumberText(withCompletenessFactors ? data.m_Stats.m_fMoMMWithCFs
                                                                     : data.m_Stats.m_fMoMMSansCFs,
                                            table.m_iDecimalsSpeed)
                       : QString();
    default:
      return {};
  }
}

}  // namespace

// ---- Speeds of whole profiles ----

CGridFormatterWindShearProfileCaboodleSpeeds::CGridFormatterWindShearProfileCaboodleSpeeds(
    const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle* caboodle, bool combinations)
    : m_pnsCaboodle(caboodle),
      m_sRowHeadingTitle(combinations ? QStringLiteral("Speed Column Combination")
                                      : QStringLiteral("Dataset & Speed Sensor")),
      m_bSpeedSD(false),
      m_bMoMMWithCompletenessFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()),
      m_iNameColumnWidth(combinations ? 300 : 150) {
  // The counts are copied in entry order, zeros included, so that an index into them is also an
  // index into the caboodle's entries.
  for (const auto& entry : m_pnsCaboodle->m_lstVizadivas) {
    m_anMeasurementCounts.push_back(entry.m_Vizadiva.GetMeasurements().size());
  }
  // The first entry decides for the whole table whether it shows speeds or their standard
  // deviations. An empty caboodle has no first entry to ask and keeps the plain speed layout, as
  // does a first entry without settings.
  if (!m_pnsCaboodle->m_lstVizadivas.empty()) {
    const auto* pSettings = m_pnsCaboodle->m_lstVizadivas.front().m_Vizadiva.GetSettings();
    m_bSpeedSD = pSettings != nullptr &&
                 pSettings->m_eColumnSubtype == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
  }
}

// Counts of 3, 0 and 1 give four rows. The sum is kept in 64 bits and narrowed at the end to the
// int the grid expects.
int CGridFormatterWindShearProfileCaboodleSpeeds::GetNumberOfRows() const {
  std::uint64_t rows = 0;
  for (const std::uint64_t count : m_anMeasurementCounts) {
    rows += count;
  }
  return static_cast<int>(rows);
}

// Walks the entries, taking off each one's count until the remainder falls inside one. With counts
// 3, 0 and 1, row 3 leaves 0 after the first entry, passes the empty second one because 0 is not
// below 0, and ends as measurement 0 of entry 2. When it returns false the outputs must not be
// used: entry may be one past the end and measurement is not set.
bool CGridFormatterWindShearProfileCaboodleSpeeds::FindRow(int row, std::size_t& entry,
                                                           std::size_t& measurement) const {
  // Negative rows are the headings. They are turned away before the cast, which would make -1 a
  // huge unsigned number.
  if (row < 0) {
    return false;
  }
  auto rest = static_cast<std::uint64_t>(row);
  for (entry = 0; entry < m_anMeasurementCounts.size(); ++entry) {
    if (rest < m_anMeasurementCounts[entry]) {
      measurement = static_cast<std::size_t>(rest);
      return true;
    }
    rest -= m_anMeasurementCounts[entry];
  }
  return false;
}

QString CGridFormatterWindShearProfileCaboodleSpeeds::GetColumnHeadingText(int col, int headingRow) const {
  // Heading row 1 is the lower one, shown at grid row -1; heading row 0 is shown at -2.
  if (headingRow == 1) {
    static constexpr const char* kBottom[] = {"Nominal", "Effective", "Steps", "Mean", "MoMM", "Exponent",
                                              "Roughness (m)"};
    // Both row heading columns get the same title, whichever of the two is asked for.
    if (col == -2 || col == -1) {
      return m_sRowHeadingTitle;
    }
    return col >= 0 && col < 7 ? QString::fromLatin1(kBottom[col]) : QString();
  }
  if (headingRow != 0) {
    return {};
  }
  // Columns 1 and 4 stay empty here because GetMergedCells joins them to columns 0 and 3.
  switch (col) {
    case 0:
      return QStringLiteral("Height (m)");
    case 2:
      return QStringLiteral("Time");
    case 3:
      return m_bSpeedSD ? QStringLiteral("Speed SD (m/s)") : QStringLiteral("Wind Speed (m/s)");
    case 5:
      return QStringLiteral("Power Law");
    case 6:
      return QStringLiteral("Surface");
    default:
      return {};
  }
}

QString CGridFormatterWindShearProfileCaboodleSpeeds::GetRowHeadingText(int row, int headingCol) const {
  std::size_t entry = 0;
  std::size_t measurement = 0;
  if (!FindRow(row, entry, measurement)) {
    return {};
  }
  const auto& data = m_pnsCaboodle->m_lstVizadivas[entry];
  if (headingCol == 0) {
    return utilities::ToCString(data.m_sName);
  }
  return headingCol == 1 ? utilities::ToCString(data.m_Vizadiva.GetMeasurements()[measurement].m_sLabel) : QString();
}

int CGridFormatterWindShearProfileCaboodleSpeeds::GetColumnWidth(int col) const {
  switch (col) {
    case -2:
      return m_iNameColumnWidth;
    case -1:
      return 110;
    case 0:
    case 1:
    case 2:
      return 60;
    case 3:
    case 4:
      return 70;
    case 5:
      return 75;
    case 6:
      // A width of 0 hides the roughness column but leaves it in place, so column numbers are the
      // same in both layouts.
      return m_bSpeedSD ? 0 : 88;
    default:
      return CGridFormatterBasic::GetColumnWidth(col);
  }
}

QString CGridFormatterWindShearProfileCaboodleSpeeds::GetCellText(int col, int row) const {
  std::size_t entry = 0;
  std::size_t measurement = 0;
  // FindRow comes last in the test, so past this point both indices are set and the column lies
  // between 0 and 6.
  if (col < 0 || col >= 7 || !FindRow(row, entry, measurement)) {
    return {};
  }
  const CVizadivaWindShearProfile& profile = m_pnsCaboodle->m_lstVizadivas[entry].m_Vizadiva;
  // Columns 0 to 4 match the part numbers of GetMeasurementCellText, so the column is passed on
  // unchanged.
  if (col < 5) {
    return GetMeasurementCellText(*this, profile, measurement, col, m_bMoMMWithCompletenessFactors);
  }
  // The fits stand once on the entry's first row.
  if (measurement != 0) {
    return {};
  }
  return col == 5 ? GetPowerLawExponentText(&profile) : GetSurfaceRoughnessText(&profile);
}

int CGridFormatterWindShearProfileCaboodleSpeeds::GetAlignment(int col, int row) const {
  // The sensor labels alone are set to the left here; their heading and the other columns follow
  // the base class.
  if (row >= 0 && col == -1) {
    return platform::gridkit::UG_ALIGNLEFT;
  }
  return CGridFormatterBasic::GetAlignment(col, row);
}

void CGridFormatterWindShearProfileCaboodleSpeeds::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // A range reads start column, start row, end column, end row. The assignment drops whatever the
  // caller's vector held and starts with the two joined headings in the upper heading row.
  ranges = {{0, -2, 1, -2}, {3, -2, 4, -2}};
  int first = 0;
  for (const std::uint64_t count : m_anMeasurementCounts) {
    // An entry without measurements has no rows to join.
    if (count > 0) {
      // Counts of 3, 0 and 1 give rows 0 to 2 for the first entry and 3 to 3 for the third.
      // Without the check above, the empty entry would yield a range ending at 2 and starting at
      // 3.
      const int last = first + static_cast<int>(count) - 1;
      ranges.push_back({-2, first, -2, last});
      ranges.push_back({5, first, 5, last});
      ranges.push_back({6, first, 6, last});
    }
    first += static_cast<int>(count);
  }
}

platform::ColorRef CGridFormatterWindShearProfileCaboodleSpeeds::GetBackgroundColor(int /*col*/, int row) const {
  std::size_t entry = 0;
  std::size_t measurement = 0;
  // Headings and rows past the end belong to no entry and take the plain background.
  return FindRow(row, entry, measurement) ? m_pnsCaboodle->m_lstVizadivas[entry].m_crLightColor : m_crBackground;
}

// ---- Speeds of composite profiles ----

CGridFormatterWindShearProfileCompositeCaboodleSpeeds::CGridFormatterWindShearProfileCompositeCaboodleSpeeds(
    const aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle* caboodle)
    : m_pnsCompositeCaboodle(caboodle),
      m_bMoMMWithCompletenessFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {
  // Flattens the entries into one record per row. An entry with one measurement in layer 0 and two
  // in layer 1 gives layer 1 rows 0 and 1, then layer 0 row 2; its layer ranges are 0 to 1 and 2
  // to 2, its entry range 0 to 2.
  const auto& entries = m_pnsCompositeCaboodle->m_aVizadivas;
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    const auto& layers = entries[entry].m_Vizadiva.GetLayers();
    // One entry with several layers is enough to show the layer column for the whole table.
    m_bShowLayerColumn = m_bShowLayerColumn || layers.size() > 1;
    const auto entryFirst = static_cast<std::int64_t>(m_aRows.size());
    // Counts down with an unsigned index: the comparison happens before the decrement, so two
    // layers give 1, then 0, and the loop ends without using a wrapped value.
    for (std::size_t layer = layers.size(); layer-- > 0;) {
      const auto layerFirst = static_cast<std::int64_t>(m_aRows.size());
      for (std::size_t k = 0; k < layers[layer].m_Profile.GetMeasurements().size(); ++k) {
        m_aRows.push_back({entry, layer, k});
      }
      // A layer without measurements adds no rows and so gets no range, which keeps each range's
      // last row from falling before its first. The entry check below does the same.
      if (static_cast<std::int64_t>(m_aRows.size()) > layerFirst) {
        m_aLayerRowRanges.emplace_back(layerFirst, static_cast<std::int64_t>(m_aRows.size()) - 1);
      }
    }
    if (static_cast<std::int64_t>(m_aRows.size()) > entryFirst) {
      m_aEntryRowRanges.emplace_back(entryFirst, static_cast<std::int64_t>(m_aRows.size()) - 1);
    }
  }
}

const CGridFormatterWindShearProfileCompositeCaboodleSpeeds::SCompositeRow*
CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetRow(int row) const {
  // Heading rows and rows past the end give null, which the callers test before they look up any
  // data.
  return row >= 0 && row < GetNumberOfRows() ? &m_aRows[static_cast<std::size_t>(row)] : nullptr;
}

QString CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetColumnHeadingText(int col, int headingRow) const {
  // The blanks at positions 3, 6 and 8 sit under the headings that GetMergedCells joins to the
  // column before.
  static constexpr const char* kTop[] = {"Layer", "Sensor", "Height (m)", "", "Time", "Wind Speed (m/s)", "",
                                         "Power Law Exponent", "", "Shear Agg."};
  static constexpr const char* kBottom[] = {"", "", "Nominal", "Effective", "Steps", "Mean", "MoMM", "Observed",
                                            "Modeled", "Method"};
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("Dataset") : QString();
  }
  if (col < 0 || col >= 10 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  return QString::fromLatin1(headingRow == 0 ? kTop[col] : kBottom[col]);
}

QString CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetRowHeadingText(int row, int /*headingCol*/) const {
  for (const SRowRange& range : m_aEntryRowRanges) {
    // Entry ranges exist only for entries with rows, so a match proves that the row is in the
    // list; a negative row matches none.
    if (range.first == row) {
      return utilities::ToCString(
          m_pnsCompositeCaboodle->m_aVizadivas[m_aRows[static_cast<std::size_t>(row)].m_iEntry].m_sName);
    }
  }
  return {};
}

int CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetColumnWidth(int col) const {
  switch (col) {
    case -1:
      return 75;
    case 0:
      // Hidden by width alone, so the later columns keep their numbers in both cases.
      return m_bShowLayerColumn ? 85 : 0;
    case 1:
      return 100;
    case 2:
    case 3:
      return 52;
    case 4:
      return 60;
    case 5:
    case 6:
      return 55;
    case 7:
    case 8:
    case 9:
      return 75;
    default:
      return CGridFormatterBasic::GetColumnWidth(col);
  }
}

QString CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetCellText(int col, int row) const {
  const SCompositeRow* pRow = GetRow(row);
  if (pRow == nullptr || col < 0 || col >= 10) {
    return {};
  }
  const auto& composite = m_pnsCompositeCaboodle->m_aVizadivas[pRow->m_iEntry].m_Vizadiva;
  const CVizadivaWindShearProfile& profile = composite.GetLayers()[pRow->m_iLayer].m_Profile;
  const auto measurement = static_cast<std::size_t>(pRow->m_iMeasurement);
  if (col == 1) {
    return utilities::ToCString(profile.GetMeasurements()[measurement].m_sLabel);
  }
  // Two text columns stand in front, hence the shift by 2: column 5 asks for part 3, the mean.
  if (col >= 2 && col <= 6) {
    return GetMeasurementCellText(*this, profile, measurement, col - 2, m_bMoMMWithCompletenessFactors);
  }
  // The layer's own cells stand on its first row.
  if (measurement != 0) {
    return {};
  }
  switch (col) {
    case 0: {
      // The layer names come from the shear model's list, not from the list of layer profiles, so
      // the index is checked against that list's own length.
      const auto& layers = composite.GetShearModel().GetHeightLayers();
      return pRow->m_iLayer < layers.size() ? utilities::ToCString(layers[pRow->m_iLayer].m_sName) : QString();
    }
    case 7: {
      // A missing observed exponent shows as a dash, whereas a missing modeled one below leaves
      // the cell blank.
      const QString observed = GetPowerLawExponentText(&profile);
      return observed.isEmpty() ? QStringLiteral("-") : observed;
    }
    case 8:
      // A layer of one height has no fit to model from.
      return composite.HasLayerExponent(pRow->m_iLayer)
                 ? GetFixedNumberText(composite.GetLayerExponent(pRow->m_iLayer), m_iDecimalsPowerLawExponent)
                 : QString();
    // Column 9 is the one left at this point, since the other columns are handled above.
    default: {
      const std::string name =
          aeolyx_engine_lib::GetUserPreferences().GetShearAggregationMethodName(profile.GetAggregationMethod(), true);
      return name.empty() ? QStringLiteral("<unknown>") : utilities::ToCString(name);
    }
  }
}

int CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0 || col < 0) {
    return UG_ALIGNCENTER | UG_ALIGNVCENTER;
  }
  // Layer, sensor and method are text and go left; the numbers in columns 2 to 8 go right.
  return col <= 1 || col == 9 ? UG_ALIGNLEFT | UG_ALIGNVCENTER : UG_ALIGNRIGHT | UG_ALIGNVCENTER;
}

void CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{2, -2, 3, -2}, {5, -2, 6, -2}, {7, -2, 8, -2}};
  for (const SRowRange& range : m_aEntryRowRanges) {
    ranges.push_back({-1, static_cast<int>(range.first), -1, static_cast<int>(range.second)});
  }
  for (const SRowRange& range : m_aLayerRowRanges) {
    // These are the columns that GetCellText fills just on a layer's first row. The two lists must
    // stay in step, or a join would cover values or leave empty cells behind.
    for (const int col : {0, 7, 8, 9}) {
      ranges.push_back({col, static_cast<int>(range.first), col, static_cast<int>(range.second)});
    }
  }
}

platform::ColorRef CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetTextColor(int col, int row) const {
  const SCompositeRow* pRow = GetRow(row);
  // The layer name in column 0 stands for several measurements, so it keeps the normal text colour
  // whatever the row's own measurement says.
  if (pRow == nullptr || col < 1) {
    return m_crText;
  }
  const auto& composite = m_pnsCompositeCaboodle->m_aVizadivas[pRow->m_iEntry].m_Vizadiva;
  const auto& measurement = composite.GetLayers()[pRow->m_iLayer].m_Profile.GetMeasurements()[pRow->m_iMeasurement];
  return measurement.m_bSelected ? m_crText : m_crGrey;
}

platform::ColorRef CGridFormatterWindShearProfileCompositeCaboodleSpeeds::GetBackgroundColor(int col, int row) const {
  const SCompositeRow* pRow = GetRow(row);
  if (pRow == nullptr) {
    return m_crBackground;
  }
  const auto& entry = m_pnsCompositeCaboodle->m_aVizadivas[pRow->m_iEntry];
  const platform::ColorRef tint = entry.m_crLightColor;
  // The darker shade applies to the modeled exponent alone and is derived from the entry's tint,
  // so the cell still shows which entry it belongs to.
  return col == 8 && entry.m_Vizadiva.IsLayerExponentAdjusted(pRow->m_iLayer) ? DarkenColor(tint, 10) : tint;
}

}  // namespace ui
