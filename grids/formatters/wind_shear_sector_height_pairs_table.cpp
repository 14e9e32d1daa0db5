/*
 * Lays out a by-sector shear result together with power-law exponents worked out for pairs of
 * heights. The columns run steps, one mean speed per sensor, the exponent over the selected
 * sensors, then one exponent per pair; the rows are the sectors followed by "All Sectors" and "All
 * Data". Each pair carries a by-sector result of its own, so GetRowProfile finds the profile of a
 * row in the main result and in a pair's result alike. Sizes are read from the unit at each call,
 * and headings, widths, cells, merges and colours all rest on the same column arithmetic, which
 * has to change together.
 */
#include "grids/formatters/wind_shear_sector_height_pairs_table.h"

#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySector;

// Keeps the pointer and reads through it in later calls, so the unit must not be null and must
// outlive the table.
CGridFormatterWindShearProfileBySectorValmerosa::CGridFormatterWindShearProfileBySectorValmerosa(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosa* unit)
    : m_pVizadiva(unit) {}

int CGridFormatterWindShearProfileBySectorValmerosa::GetNumberOfMeasurements() const {
  return static_cast<int>(m_pVizadiva->m_BySector.m_Profile.GetMeasurements().size());
}

int CGridFormatterWindShearProfileBySectorValmerosa::GetNumberOfPairs() const {
  return static_cast<int>(m_pVizadiva->m_aHeightPairs.size());
}

int CGridFormatterWindShearProfileBySectorValmerosa::GetNumberOfSectors() const {
  return static_cast<int>(m_pVizadiva->m_BySector.m_aSectorProfiles.size());
}

int CGridFormatterWindShearProfileBySectorValmerosa::GetNumberOfColumns() const {
  // The 2 stands for the steps column and the exponent column: 3 sensors and 3 pairs give 8
  // columns, with speeds in 1 to 3, the exponent in 4 and pairs in 5 to 7.
  return GetNumberOfMeasurements() + GetNumberOfPairs() + 2;
}

int CGridFormatterWindShearProfileBySectorValmerosa::GetNumberOfRows() const { return GetNumberOfSectors() + 2; }

QString CGridFormatterWindShearProfileBySectorValmerosa::GetHeightPairText(int pair) const {
  float lower = 0.0f;
  float upper = 0.0f;
  // An index outside the list leaves both heights at 0 and still gives a text, not an empty
  // string.
  if (pair >= 0 && pair < GetNumberOfPairs()) {
    const auto& entry = m_pVizadiva->m_aHeightPairs[static_cast<std::size_t>(pair)];
    lower = entry.m_fLowerHeight;
    upper = entry.m_fUpperHeight;
  }
  return GetSignificantNumberText(lower, 3) + QStringLiteral("m / ") + GetSignificantNumberText(upper, 3) +
         QStringLiteral("m");
}

// Three heading rows, 0 at the top. A heading that spans several columns is returned for the first
// of them only, and the others stay empty because GetMergedCells joins them.
QString CGridFormatterWindShearProfileBySectorValmerosa::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 2) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Direction Sector");
  }
  const int measurements = GetNumberOfMeasurements();
  static constexpr const char* kSteps[] = {"Valid", "Time", "Steps"};
  if (col == 0) {
    return QString::fromLatin1(kSteps[headingRow]);
  }
  if (col <= measurements) {
    if (headingRow == 2) {
      const auto& list = m_pVizadiva->m_BySector.m_Profile.GetMeasurements();
      return utilities::ToCString(list[static_cast<std::size_t>(col - 1)].m_sLabel);
    }
    if (col > 1) {
      return {};
    }
    return headingRow == 0 ? QStringLiteral("All Selected Sensors") : QStringLiteral("Mean Wind Speed (m/s)");
  }
  if (col == measurements + 1) {
    // The top entry is blank because "All Selected Sensors" stretches over this column too.
    static constexpr const char* kExponent[] = {"", "Power Law", "Exponent"};
    return QString::fromLatin1(kExponent[headingRow]);
  }
  // With 3 sensors, column 5 is pair 0.
  const int pair = col - measurements - 2;
  if (headingRow == 2) {
    return GetHeightPairText(pair);
  }
  if (pair > 0) {
    return {};
  }
  return headingRow == 0 ? QStringLiteral("Two-Height Shear Parameters") : QStringLiteral("Power Law Exponent");
}

QString CGridFormatterWindShearProfileBySectorValmerosa::GetRowHeadingText(int row, int headingCol) const {
  const int sectors = GetNumberOfSectors();
  if (headingCol != 0 || row < 0 || row > sectors + 1) {
    return {};
  }
  if (row < sectors) {
    return GetPreferredSectorLabel(row, sectors);
  }
  return row == sectors ? QStringLiteral("All Sectors") : QStringLiteral("All Data");
}

int CGridFormatterWindShearProfileBySectorValmerosa::GetColumnWidth(int col) const {
  const int measurements = GetNumberOfMeasurements();
  if (col < 0 || col >= GetNumberOfColumns()) {
    return col == -1 ? 95 : CGridFormatterBasic::GetColumnWidth(col);
  }
  if (col == 0) {
    return 67;
  }
  if (col <= measurements) {
    return 110;
  }
  if (col == measurements + 1) {
    return 80;
  }
  // A single pair has to hold the group headings in one column, so it gets double the width.
  return GetNumberOfPairs() > 1 ? 80 : 160;
}

// Row numbers follow the sector count of the main result even when a pair's result is passed in.
// The answer can be null, which callers allow for.
const CVizadivaWindShearProfile* CGridFormatterWindShearProfileBySectorValmerosa::GetRowProfile(
    const CVizadivaWindShearProfileBySector& result, int row) const {
  const int sectors = GetNumberOfSectors();
  if (row == sectors) {
    return &result.m_AllSectorsProfile;
  }
  if (row == sectors + 1) {
    return &result.m_Profile;
  }
  return GetProfileAt(result.m_aSectorProfiles, row);
}

QString CGridFormatterWindShearProfileBySectorValmerosa::GetMeanCellText(int row, int measurement) const {
  const CVizadivaWindShearProfileBySector& result = m_pVizadiva->m_BySector;
  const CVizadivaWindShearProfile* profile = GetRowProfile(result, row);
  // The first sensor's step count decides for the whole row: at 0 its means stay blank.
  if (profile == nullptr || profile->GetFirstMeasurementTimeSteps() == 0) {
    return {};
  }
  const auto index = static_cast<std::size_t>(measurement);
  // Sector rows ask the by-sector result for the mean, by sector and sensor; the two summary rows
  // ask their own profile.
  const float mean = row < GetNumberOfSectors() ? result.GetMeasurementValue(static_cast<std::size_t>(row), index)
                                                : profile->GetMeasurementValue(index);
  return mean != aeolyx_engine_lib::MissingValue ? GetFixedNumberText(mean, m_iDecimalsSpeed) : QString();
}

QString CGridFormatterWindShearProfileBySectorValmerosa::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const int measurements = GetNumberOfMeasurements();
  const CVizadivaWindShearProfile* profile = GetRowProfile(m_pVizadiva->m_BySector, row);
  if (col == 0) {
    return profile != nullptr ? GetTimeStepsText(*profile, m_pVizadiva->m_BySector.m_Profile) : QString();
  }
  if (col <= measurements) {
    return GetMeanCellText(row, col - 1);
  }
  if (col == measurements + 1) {
    return GetPowerLawExponentText(profile);
  }
  // The range check and the branches above leave only columns from measurements + 2 on, so the
  // index cannot go negative before the cast.
  const auto pair = static_cast<std::size_t>(col - measurements - 2);
  return GetPowerLawExponentText(GetRowProfile(m_pVizadiva->m_aHeightPairs[pair].m_BySector, row));
}

void CGridFormatterWindShearProfileBySectorValmerosa::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int measurements = GetNumberOfMeasurements();
  const int last = GetNumberOfColumns() - 1;
  ranges.clear();
  // Rows -3 and -2 are heading rows 0 and 1. The top range takes in the exponent column and the
  // one below stops before it: with 3 sensors, columns 1 to 4 and then 1 to 3.
  ranges.push_back({1, -3, measurements + 1, -3});
  ranges.push_back({1, -2, measurements, -2});
  // With no pairs these two run backwards and cover no cell.
  ranges.push_back({measurements + 2, -3, last, -3});
  ranges.push_back({measurements + 2, -2, last, -2});
}

// Only the exponent over all selected sensors stands out, one level stronger than its row; pair
// columns share the colour of the steps and speeds.
platform::ColorRef CGridFormatterWindShearProfileBySectorValmerosa::GetBackgroundColor(int col, int row) const {
  const bool exponent = col == GetNumberOfMeasurements() + 1;
  const int sectors = GetNumberOfSectors();
  if (row < sectors) {
    return exponent ? m_crHighlight : m_crBackground;
  }
  if (row == sectors) {
    return exponent ? m_crHighlightShade1 : m_crHighlight;
  }
  return exponent ? m_crHighlightShade2 : m_crHighlightShade1;
}

}  // namespace ui
