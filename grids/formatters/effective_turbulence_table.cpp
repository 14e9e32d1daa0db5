/*
 * Turns a turbine-spacing result into the texts, widths, colours and merged ranges of a grid with
 * one row per speed bin. PrepareData first caches the occurrences and frequencies of the bins, and
 * the length of that cache then decides how many bin rows exist. Each request for a column goes
 * through GetSectorColumn, which splits it into a sector and a position or leaves it to the
 * all-direction code. The detailed and the compact form share the same column numbers and differ
 * in widths, headings, shading and total rows, so code that addresses a column by number works for
 * both.
 */
#include "grids/formatters/effective_turbulence_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/statistics/turbulence_categories.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaTurbineSpacing;
using SpeedBin = CVizadivaTurbineSpacing::CSectorData::SSpeedBin;

// Widths of the all-direction columns and of a sector's nine, detailed
// form first.
constexpr std::array<int, 11> kDetailedWidths = {60, 50, 50, 70, 60, 50, 60, 85, 50, 0, 105};
constexpr std::array<int, 11> kCompactWidths = {70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 105};
constexpr std::array<int, 9> kDetailedSectorWidths = {70, 0, 0, 0, 0, 50, 60, 0, 0};
constexpr std::array<int, 9> kCompactSectorWidths = {0, 0, 0, 0, 0, 0, 60, 0, 0};

constexpr platform::ColorRef kRareText = platform::MakeColorRef(192, 192, 192);
constexpr platform::ColorRef kExceedingBack = platform::MakeColorRef(252, 13, 27);
constexpr platform::ColorRef kSpeedRangeBack = platform::MakeColorRef(255, 255, 230);

// Thrust coefficient of the wake model at the speed.
float GetThrustCoefficient(float speed) { return speed > 0.0f ? std::min(1.0f, 7.0f / speed) : 1.0f; }

// Both limits count as inside, so a midpoint equal to the lowest or highest speed still qualifies.
bool IsWithin(float value, float lower, float upper) { return lower <= value && value <= upper; }

}  // namespace

// The decimals and the label style are copied from the user preferences here and not in
// PrepareData, so a later change of preferences does not reach an existing formatter.
CGridFormatterEffectiveTurbulenceBySpeed::CGridFormatterEffectiveTurbulenceBySpeed(
    const aeolyx_engine_lib::CVizadivaTurbineSpacing& unit, bool details)
    : m_iDecimalsTI(aeolyx_engine_lib::GetUserPreferences().GetDecimalsTI()),
      m_bDetails(details),
      m_sectorLabelStyle(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()),
      m_pnsTurbineSpacing(&unit) {
  // Needed before any other call, because GetNumberOfBins is the length of the vector filled here.
  PrepareData();
}

// Can be called repeatedly: assign and the reset of the total discard the earlier sums, which
// would otherwise be added up again. Every sector must hold at least the number of bins the unit
// reports, since the loop indexes them without a check.
void CGridFormatterEffectiveTurbulenceBySpeed::PrepareData() {
  const auto bins = m_pnsTurbineSpacing->GetNumberOfSpeedBins();
  m_anBinOccurrences.assign(bins, 0);
  m_afBinFrequencies.assign(bins, 0.0f);
  m_nAllOccurrences = 0;
  for (std::uint64_t r = 0; r < bins; ++r) {
    for (const auto& sector : m_pnsTurbineSpacing->m_aSectors) {
      // Sums one bin across the sectors: four sectors with 100 steps each at 6 m/s give 400.
      m_anBinOccurrences[r] += sector.m_aSpeedBins[r].m_turbulence.m_nCount;
    }
    m_afBinFrequencies[r] = m_pnsTurbineSpacing->GetSpeedBinFrequency(r);
  }
  // The total uses the same count per sector that the first total row shows, so the shares in the
  // last row add up to 100 % apart from rounding. Sectors with 402, 100, 300 and 200 steps give
  // 1,002.
  for (std::size_t s = 0; s < m_pnsTurbineSpacing->m_aSectors.size(); ++s) {
    m_nAllOccurrences += m_pnsTurbineSpacing->GetSectorOccurrences(s);
  }
}

int CGridFormatterEffectiveTurbulenceBySpeed::GetNumberOfSectors() const {
  return static_cast<int>(m_pnsTurbineSpacing->m_aSectors.size());
}

int CGridFormatterEffectiveTurbulenceBySpeed::GetNumberOfColumns() const {
  return kAllDirectionColumns + kColumnsPerSector * GetNumberOfSectors();
}

int CGridFormatterEffectiveTurbulenceBySpeed::GetNumberOfRows() const {
  // A unit without sectors still has the two total rows in the detailed form; GetCellText leaves
  // them blank.
  return GetNumberOfBins() + (m_bDetails ? 2 : 0);
}

// On false both outputs keep their values, which is why callers set them to 0 first. On true the
// sector is a valid index into m_aSectors. Column 26, for example, gives (26 - 11) / 9 = sector 1
// and the remainder 6, its effective TI.
bool CGridFormatterEffectiveTurbulenceBySpeed::GetSectorColumn(int col, int& sector, int& position) const {
  if (col < kAllDirectionColumns || col >= GetNumberOfColumns()) {
    return false;
  }
  sector = (col - kAllDirectionColumns) / kColumnsPerSector;
  position = (col - kAllDirectionColumns) % kColumnsPerSector;
  return true;
}

bool CGridFormatterEffectiveTurbulenceBySpeed::ShowsCategoryColumn() const {
  const auto* settings = m_pnsTurbineSpacing->m_pSettings.get();
  // The absolute value lets a lowered limit count as well: -10 shows the column, while 0.00005 is
  // taken as no exceedance.
  return m_bDetails && settings != nullptr && std::fabs(settings->m_fAllowableExceedance) > 0.0001f;
}

// Writes no needless zeros: a spacing of 2.0 becomes "d = 2" and 2.5 becomes "d = 2.5".
std::string CGridFormatterEffectiveTurbulenceBySpeed::GetSpacingText(int sector) const {
  return "d = " + utilities::FormatWithDecimalsNeeded(
                      m_pnsTurbineSpacing->m_aSectors[static_cast<std::size_t>(sector)].m_fSpacing, 2);
}

QString CGridFormatterEffectiveTurbulenceBySpeed::GetColumnHeadingText(int col, int headingRow) const {
  // Heading rows count from 0 at the top here, whereas the merged ranges call the same rows -4 to
  // -1.
  if (headingRow < 0 || headingRow > 3) {
    return {};
  }
  if (col == -1) {
    return headingRow == 3 ? QStringLiteral("Bin") : QString();
  }
  int sector = 0;
  int position = 0;
  if (GetSectorColumn(col, sector, position)) {
    return GetSectorHeading(sector, position, headingRow);
  }
  // The bounds keep the heading table from being indexed outside its eleven columns; a column past
  // the last sector gets an empty heading.
  return col >= 0 && col < kAllDirectionColumns ? GetAllDirectionHeading(col, headingRow) : QString();
}

QString CGridFormatterEffectiveTurbulenceBySpeed::GetAllDirectionHeading(int col, int headingRow) const {
  using Headings = std::array<const char*, 4>;
  // One entry per column, its four texts from top to bottom. A title that spans several columns
  // stands in the first column of its range in GetMergedCells, and the others stay empty in that
  // row.
  static constexpr std::array<Headings, 11> kHeadings = {{
      {"Speed Bins", "Midpoint", "", "(m/s)"},
      {"", "Endpoints", "Lower", "(m/s)"},
      {"", "", "Upper", "(m/s)"},
      {"", "All Sectors", "Occurrences", ""},
      {"", "", "Frequency", "(%)"},
      {"All Sectors", "Mean", "TI", ""},
      {"", "Standard", "Deviation", "of TI"},
      {"", "Representative", "TI", ""},
      {"Wind", "Turbine", "Thrust", "Coeff."},
      {"", "Representative", "TI", ""},
      {"", "Representative", "TI", ""},
  }};
  static constexpr Headings kCompactMidpoint = {"Speed", "Bin", "Midpoint", "(m/s)"};
  const auto row = static_cast<std::size_t>(headingRow);
  // The compact form hides columns 1 to 4, so the midpoint column carries the whole title by
  // itself.
  if (col == 0 && !m_bDetails) {
    return QString::fromLatin1(kCompactMidpoint[row]);
  }
  // This title spans columns 9 and 10. Without settings it names category A+. The label is a
  // string view, so its size is passed along rather than relying on a terminating zero.
  if (col == 9 && headingRow == 0) {
    const auto* settings = m_pnsTurbineSpacing->m_pSettings.get();
    const std::string_view name = aeolyx_engine_lib::GetIECTurbulenceCategoryShortLabel(
        settings != nullptr ? settings->m_eIECCategory : aeolyx_engine_lib::EIECTurbulenceCategory::A_PLUS);
    return QStringLiteral("IEC Category ") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }
  // The bottom heading tells by how much the limit is changed, such as "+10%", and is empty
  // without an exceedance.
  if (col == 10 && headingRow == 3) {
    return QString::fromStdString(m_pnsTurbineSpacing->GetAllowableExceedanceText());
  }
  return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col)][row]);
}

QString CGridFormatterEffectiveTurbulenceBySpeed::GetSectorHeading(int sector, int position, int headingRow) const {
  using Headings = std::array<const char*, 4>;
  static constexpr std::array<Headings, 9> kDetailed = {{
      {"", "This Sector", "Occurrences", ""},
      {"", "", "Frequency", "(%)"},
      {"", "Mean", "TI", ""},
      {"", "Standard", "Deviation", "of TI"},
      {"", "Representative", "TI", ""},
      {"", "Centre-", "Wake", "TI"},
      {"", "Effective", "TI", ""},
      {"", "Permitted", "Additional", "TI"},
      {"", "Minimum", "Upwind", "Spacing"},
  }};
  // Position 0 starts the merged title range. In the detailed form each sector has its own title
  // with label and spacing; in the compact form one title covers all sectors.
  if (position == 0 && headingRow == 0) {
    if (!m_bDetails) {
      return QStringLiteral("Effective TI");
    }
    const std::string label = aeolyx_engine_lib::GetSectorLabel(sector, GetNumberOfSectors(), m_sectorLabelStyle);
    return QString::fromStdString(label + "   (" + GetSpacingText(sector) + ")");
  }
  // In the compact form position 6 is the one visible column of a sector, so label and spacing
  // move there, below the shared title. Positions 0 to 4 have width 0 and fall through to the
  // detailed texts.
  if (!m_bDetails && position >= 5) {
    if (position != 6 || headingRow == 0) {
      return {};
    }
    if (headingRow == 1) {
      return QStringLiteral("Sector");
    }
    return QString::fromStdString(headingRow == 2 ? aeolyx_engine_lib::GetSectorLabel(sector, GetNumberOfSectors(),
                                                                                      m_sectorLabelStyle)
                                                  : GetSpacingText(sector));
  }
  return QString::fromLatin1(kDetailed[static_cast<std::size_t>(position)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterEffectiveTurbulenceBySpeed::GetRowHeadingText(int row, int headingCol) const {
  // The total rows get no number; their labels are cell texts in column 0.
  if (headingCol != 0 || row < 0 || row >= GetNumberOfBins()) {
    return {};
  }
  return GetRowNumberText(row);
}

int CGridFormatterEffectiveTurbulenceBySpeed::GetColumnWidth(int col) const {
  if (col == -1) {
    return 45;
  }
  int sector = 0;
  int position = 0;
  if (GetSectorColumn(col, sector, position)) {
    return (m_bDetails ? kDetailedSectorWidths : kCompactSectorWidths)[static_cast<std::size_t>(position)];
  }
  if (col < 0 || col >= kAllDirectionColumns) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  // Decided ahead of the width arrays because it depends on the settings: both columns get 90 when
  // the category column shows, otherwise column 10 takes 105 alone.
  if (col >= 9) {
    if (ShowsCategoryColumn()) {
      return 90;
    }
    return col == 9 ? 0 : 105;
  }
  return (m_bDetails ? kDetailedWidths : kCompactWidths)[static_cast<std::size_t>(col)];
}

QString CGridFormatterEffectiveTurbulenceBySpeed::GetCellText(int col, int row) const {
  // The check for sectors also protects GetAllDirectionCell, which reads the first sector without
  // asking whether there is one.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows() || GetNumberOfSectors() == 0) {
    return {};
  }
  int sector = 0;
  int position = 0;
  if (GetSectorColumn(col, sector, position)) {
    return GetSectorCell(sector, position, row);
  }
  return GetAllDirectionCell(col, row);
}

QString CGridFormatterEffectiveTurbulenceBySpeed::GetAllDirectionCell(int col, int row) const {
  const int bins = GetNumberOfBins();
  // Row bins holds the total occurrences and row bins + 1 the sector frequencies, for which the
  // all-direction columns have a label but no figure.
  if (row >= bins) {
    const bool occurrencesRow = row == bins;
    switch (col) {
      case 0:
        return occurrencesRow ? QStringLiteral("Total Occurrences") : QStringLiteral("Sector Frequency (%)");
      case 3:
        return occurrencesRow ? GetCountText(m_nAllOccurrences) : QString();
      case 4:
        return occurrencesRow ? GetCountedNumberText(100.0f, m_nAllOccurrences, m_iDecimalsFrequency) : QString();
      default:
        return {};
    }
  }
  const auto r = static_cast<std::size_t>(row);
  // The first sector's midpoint and edges stand for the whole row, although another sector's bin
  // at the same index may have a different midpoint.
  const SpeedBin& bin = m_pnsTurbineSpacing->m_aSectors.front().m_aSpeedBins[r];
  // The all-direction statistics exist where some sector has steps and
  // some step at these speeds has a valid direction.
  const SpeedBin* allDirections = nullptr;
  if (m_anBinOccurrences[r] > 0 && m_pnsTurbineSpacing->m_pAllSectors != nullptr &&
      r < m_pnsTurbineSpacing->m_pAllSectors->m_aSpeedBins.size() &&
      m_pnsTurbineSpacing->m_pAllSectors->m_aSpeedBins[r].m_turbulence.m_nCount > 0) {
    allDirections = &m_pnsTurbineSpacing->m_pAllSectors->m_aSpeedBins[r];
  }
  switch (col) {
    case 0:
      return GetFixedNumberText(bin.m_fMidpoint, 1);
    case 1:
      return GetFixedNumberText(bin.m_fLower, 1);
    case 2:
      return GetFixedNumberText(bin.m_fUpper, 1);
    case 3:
      return GetCountText(m_anBinOccurrences[r]);
    case 4:
      // A share of no occurrence is none.
      return GetCountedNumberText(m_afBinFrequencies[r], m_nAllOccurrences, m_iDecimalsFrequency);
    case 5:
      return allDirections != nullptr ? GetFixedNumberText(allDirections->m_turbulence.m_fMean, m_iDecimalsTI)
                                      : QString();
    case 6:
      return allDirections != nullptr ? GetFixedNumberText(allDirections->m_turbulence.m_fSD, m_iDecimalsTI)
                                      : QString();
    case 7:
      return allDirections != nullptr
                 ? GetFixedNumberText(allDirections->m_turbulence.m_NormalKeyTIs.m_fP90, m_iDecimalsTI)
                 : QString();
    // At 8 m/s this is 7 / 8 = 0.875; at 6 m/s the quotient exceeds 1 and is capped to 1.000.
    case 8:
      return GetFixedNumberText(GetThrustCoefficient(bin.m_fMidpoint), m_iDecimalsThrust);
    case 9:
      return GetFixedNumberText(m_pnsTurbineSpacing->GetCategoryRepresentativeTI(r), m_iDecimalsTI);
    // Column 10, the last that GetCellText passes on. With an exceedance of 10 % a category TI of
    // 0.2610 becomes 0.2871 here, while column 9 keeps 0.2610.
    default:
      return GetFixedNumberText(m_pnsTurbineSpacing->GetPermittedRepresentativeTI(r), m_iDecimalsTI);
  }
}

QString CGridFormatterEffectiveTurbulenceBySpeed::GetSectorCell(int sector, int position, int row) const {
  const int bins = GetNumberOfBins();
  const auto s = static_cast<std::size_t>(sector);
  if (row >= bins) {
    // Both total rows use the sector's occurrences column, so the share appears there too and not
    // under the frequency heading.
    if (position != 0) {
      return {};
    }
    const std::uint64_t occurrences = m_pnsTurbineSpacing->GetSectorOccurrences(s);
    if (row == bins) {
      return GetCountText(occurrences);
    }
    // Computed in double because a float cannot hold every large count exactly; the test avoids
    // dividing by zero. 300 of 1,002 steps give 29.94.
    const float share = m_nAllOccurrences > 0 ? static_cast<float>(100.0 * static_cast<double>(occurrences) /
                                                                   static_cast<double>(m_nAllOccurrences))
                                              : 0.0f;
    return GetCountedNumberText(share, m_nAllOccurrences, m_iDecimalsFrequency);
  }
  const auto r = static_cast<std::size_t>(row);
  const SpeedBin& bin = m_pnsTurbineSpacing->m_aSectors[s].m_aSpeedBins[r];
  if (position == 0) {
    return GetCountText(bin.m_turbulence.m_nCount);
  }
  if (position == 1) {
    // This share refers to the bin and not to the grand total: 300 of the 600 steps at 8 m/s give
    // 50.00.
    return GetCountedNumberText(m_pnsTurbineSpacing->GetSectorShareOfSpeedBin(s, r), m_anBinOccurrences[r],
                                m_iDecimalsFrequency);
  }
  // Comes after the first two positions so that a sector without steps still shows its count of 0,
  // while its TI and spacing cells stay blank.
  if (bin.m_turbulence.m_nCount == 0) {
    return {};
  }
  // The order must follow positions 2 to 8 of the sector headings, since the position minus 2
  // picks the value.
  const std::array<float, 7> values = {bin.m_turbulence.m_fMean,
                                       bin.m_turbulence.m_fSD,
                                       bin.m_turbulence.m_NormalKeyTIs.m_fP90,
                                       bin.m_fCentreWakeTI,
                                       bin.m_fEffectiveTI,
                                       bin.m_fPermittedAdditionalTI,
                                       bin.m_fMinimumSpacing};
  // Without an ambient TI the wake's figures are not known.
  const float value = values[static_cast<std::size_t>(position - 2)];
  // The marker for a missing value is compared exactly, before any rounding. Position 8 is the
  // spacing and borrows the decimals of the thrust coefficient.
  return value == aeolyx_engine_lib::MissingValue
             ? QString()
             : GetFixedNumberText(value, position == 8 ? m_iDecimalsThrust : m_iDecimalsTI);
}

bool CGridFormatterEffectiveTurbulenceBySpeed::RestsOnTheSelection(int col, int row) const {
  // Sector columns begin at kAllDirectionColumns, so the upper bound keeps them out of the figures
  // that stand without data.
  const bool ofTheBin = col <= 2 || (col >= 8 && col < kAllDirectionColumns);
  return row >= GetNumberOfBins() || !ofTheBin;
}

bool CGridFormatterEffectiveTurbulenceBySpeed::IsCountOfTheSelection(int col, int row) const {
  // The last total row holds each sector's share of the occurrences.
  int sector = 0;
  int position = 0;
  // The comparison includes row bins, whose totals are counts, and excludes the row after it.
  return row <= GetNumberOfBins() && (col == 3 || (GetSectorColumn(col, sector, position) && position == 0));
}

int CGridFormatterEffectiveTurbulenceBySpeed::GetAlignment(int col, int row) const {
  // Sets the labels of the total rows apart from the figures, which keep the base class's
  // alignment.
  if (col == 0 && row >= GetNumberOfBins()) {
    return 1;
  }
  return CGridFormatterBasic::GetAlignment(col, row);
}

void CGridFormatterEffectiveTurbulenceBySpeed::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Each range gives its first column and row, then its last column and row, both included. The
  // assignment discards whatever the caller's vector held.
  ranges = {{0, -4, 4, -4}, {9, -4, 10, -4}, {5, -4, 7, -4}, {1, -3, 2, -3}, {3, -3, 4, -3}};
  const int sectors = GetNumberOfSectors();
  if (!m_bDetails) {
    // Without sectors this range ends before it starts and covers nothing.
    ranges.push_back({kAllDirectionColumns, -4, kColumnsPerSector * sectors + 10, -4});
    return;
  }
  for (int s = 0; s < sectors; ++s) {
    // Sector 1 starts at 11 + 9 = 20, so its title covers columns 20 to 28 and "This Sector"
    // covers 20 and 21.
    const int first = kAllDirectionColumns + kColumnsPerSector * s;
    ranges.push_back({first, -4, first + kColumnsPerSector - 1, -4});
    ranges.push_back({first, -3, first + 1, -3});
  }
  const int bins = GetNumberOfBins();
  // The total rows' labels spread over midpoint and edges, which have no figures there.
  ranges.push_back({0, bins, 2, bins});
  ranges.push_back({0, bins + 1, 2, bins + 1});
}

platform::ColorRef CGridFormatterEffectiveTurbulenceBySpeed::GetTextColor(int col, int row) const {
  int sector = 0;
  int position = 0;
  const auto* settings = m_pnsTurbineSpacing->m_pSettings.get();
  // The row is checked before it indexes the frequencies. Position 0 is left out, so the
  // occurrences of a rare bin keep the normal colour. With a minimum of 1 %, a bin with 2 of 1,002
  // steps (0.20 %) turns grey; one exactly at the minimum does not.
  if (settings != nullptr && row >= 0 && row < GetNumberOfBins() && GetSectorColumn(col, sector, position) &&
      position >= 1 && m_afBinFrequencies[static_cast<std::size_t>(row)] < settings->m_fMinFrequency) {
    return kRareText;
  }
  return m_crText;
}

bool CGridFormatterEffectiveTurbulenceBySpeed::IsExceedingEffectiveTI(int col, int row) const {
  int sector = 0;
  int position = 0;
  const auto* settings = m_pnsTurbineSpacing->m_pSettings.get();
  // Without settings or a valid speed range there is nothing to judge against, so no cell counts
  // as exceeding.
  if (row < 0 || row >= GetNumberOfBins() || !GetSectorColumn(col, sector, position) || position != 6 ||
      settings == nullptr || !settings->IsSpeedRangeValid()) {
    return false;
  }
  const auto r = static_cast<std::size_t>(row);
  const SpeedBin& first = m_pnsTurbineSpacing->m_aSectors.front().m_aSpeedBins[r];
  const SpeedBin& bin = m_pnsTurbineSpacing->m_aSectors[static_cast<std::size_t>(sector)].m_aSpeedBins[r];
  // The row's midpoint and the sector's own must both lie in the speed range, as they can differ:
  // a sector with 30 m/s in the 8 m/s row is not judged. The limit is taken at the sector's own
  // midpoint, and the TI must be above it, so 0.2609 passes a limit of 0.2610.
  return IsWithin(first.m_fMidpoint, settings->m_fMinSpeed, settings->m_fMaxSpeed) &&
         IsWithin(bin.m_fMidpoint, settings->m_fMinSpeed, settings->m_fMaxSpeed) && bin.m_turbulence.m_nCount > 0 &&
         m_afBinFrequencies[r] >= settings->m_fMinFrequency &&
         bin.m_fEffectiveTI > m_pnsTurbineSpacing->GetPermittedRepresentativeTIAtSpeed(bin.m_fMidpoint);
}

platform::ColorRef CGridFormatterEffectiveTurbulenceBySpeed::GetBackgroundColor(int col, int row) const {
  const int bins = GetNumberOfBins();
  // The first match wins: the totals' highlight, then red, then yellow. Red has to be tested
  // before yellow, because an exceeding cell lies within the speed range and would otherwise be
  // painted yellow.
  platform::ColorRef color = m_crBackground;
  if (row >= bins && row < GetNumberOfRows()) {
    color = m_crHighlight;
  } else if (IsExceedingEffectiveTI(col, row)) {
    color = kExceedingBack;
  } else if (row >= 0 && row < bins && m_pnsTurbineSpacing->IsSpeedBinConsidered(static_cast<std::uint64_t>(row))) {
    color = kSpeedRangeBack;
  }
  int sector = 0;
  int position = 0;
  // Sectors count from 0, so the first, third and so on are darker, which separates neighbouring
  // groups. The shade is applied last and therefore also darkens red, yellow and the highlight.
  if (m_bDetails && GetSectorColumn(col, sector, position) && sector % 2 == 0) {
    return DarkenColor(color, 6);
  }
  return color;
}

}  // namespace ui
