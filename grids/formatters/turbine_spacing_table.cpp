/*
 * Turns a finished turbine-spacing result into grid text and colours, one row per direction
 * sector. The formatter keeps a pointer to the result and reads it afresh for each cell, so
 * nothing is cached but the user's TI decimals and label style, taken at construction. The
 * verdict, the spacing and the red background all rest on the sector's own compliance tests, which
 * need the whole result as their argument. Whether the spacing was fixed by the user or searched
 * for decides when it may be shown.
 */
#include "grids/formatters/turbine_spacing_table.h"

#include <array>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// A sector without data holds the missing value: an empty cell, as in every
// table.
QString NumberOrEmpty(float value, int decimals) {
  // The missing value is a marker and not a measurement, so it has to be caught by an exact
  // comparison before the number is rounded to text.
  return value == aeolyx_engine_lib::MissingValue ? QString() : GetFixedNumberText(value, decimals);
}

}  // namespace

CGridFormatterTurbineSpacingBySector::CGridFormatterTurbineSpacingBySector(
    const aeolyx_engine_lib::CVizadivaTurbineSpacing& unit)
    : m_iDecimalsTI(aeolyx_engine_lib::GetUserPreferences().GetDecimalsTI()),
      m_sectorLabelStyle(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()),
      m_pnsTurbineSpacing(&unit) {}

int CGridFormatterTurbineSpacingBySector::GetNumberOfRows() const {
  return static_cast<int>(m_pnsTurbineSpacing->m_aSectors.size());
}

QString CGridFormatterTurbineSpacingBySector::GetColumnHeadingText(int col, int headingRow) const {
  // Indexed by column first and then by heading row, with row 0 at the top; each heading is split
  // by hand over the four rows.
  static constexpr std::array<std::array<const char*, 4>, 5> kHeadings = {{
      {"Sector", "Midpoint", "", ""},
      {"Total", "Occurrences", "in", "Sector"},
      {"Ambient", "Representative", "TI", "in Sector"},
      {"Upwind", "Spacing", "(rotor", "diameters)"},
      {"Compliant", "in", "this", "Sector?"},
  }};
  if (headingRow < 0 || headingRow > 3) {
    return {};
  }
  if (col == -1) {
    // The corner word stands in the lowest heading row, directly above the sector numbers.
    return headingRow == 3 ? QStringLiteral("Sector") : QString();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterTurbineSpacingBySector::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(utilities::IntToString(row + 1, true));
}

int CGridFormatterTurbineSpacingBySector::GetColumnWidth(int col) const {
  static constexpr std::array<int, 5> kWidths = {70, 90, 90, 80, 80};
  if (col == -1) {
    return 40;
  }
  return col >= 0 && col < GetNumberOfColumns() ? kWidths[static_cast<std::size_t>(col)]
                                                : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterTurbineSpacingBySector::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto index = static_cast<std::size_t>(row);
  const auto& sector = m_pnsTurbineSpacing->m_aSectors[index];
  // A sector of no step has no turbulence to space for: no spacing found
  // (the search's start, 2.0, would read as one); a fixed spacing is the
  // user's and shows, and nothing there breaks the limit. Where a bin that
  // counts has no ambient TI, neither the spacing nor the compliance is
  // known.
  const bool bFixed = IsSpacingFixed();
  // Worked out before the switch because both the spacing and the verdict depend on it.
  const bool bKnown = sector.IsComplianceKnown(*m_pnsTurbineSpacing);
  if (col == 3 && !bFixed && (!bKnown || m_pnsTurbineSpacing->GetSectorOccurrences(index) == 0)) {
    return {};
  }
  switch (col) {
    // The label depends on the number of sectors as well as on the row, as the same index points
    // in another direction when there are more sectors.
    case 0:
      return utilities::ToCString(
          aeolyx_engine_lib::GetSectorLabel(row, GetNumberOfRows(), m_sectorLabelStyle));
    case 1:
      return GetCountText(m_pnsTurbineSpacing->GetSectorOccurrences(index));
    case 2:
      // The representative TI is the P90 value over all speeds of the sector, not that of a single
      // speed bin.
      return NumberOrEmpty(sector.m_allSpeeds.m_NormalKeyTIs.m_fP90, m_iDecimalsTI);
    case 3:
      // One decimal unless m_iDecimalsSpacing is changed: a spacing of 12.26 shows as 12.3.
      return NumberOrEmpty(sector.m_fSpacing, m_iDecimalsSpacing);
    // Column 4, as the check at the top lets no other column get here. An unknown verdict must be
    // tested first, or the sector would read "yes" merely because no bin was found to fail.
    default:
      if (!bKnown) {
        return QStringLiteral("n/a");
      }
      return IsSectorNoncompliant(row) ? QStringLiteral("no") : QStringLiteral("yes");
  }
}

bool CGridFormatterTurbineSpacingBySector::IsSpacingFixed() const {
  // Without settings the spacing counts as searched for, so an empty sector shows no spacing.
  return m_pnsTurbineSpacing->m_pSettings != nullptr && m_pnsTurbineSpacing->m_pSettings->m_bFixedSpacing;
}

bool CGridFormatterTurbineSpacingBySector::RestsOnTheSelection(int col, int /*row*/) const {
  // The sector midpoints do not change with the selected data, and neither does a spacing the user
  // has fixed; the other columns do.
  return col != 0 && !(col == 3 && IsSpacingFixed());
}

// Does not check the row, so callers must have done so.
bool CGridFormatterTurbineSpacingBySector::IsSectorNoncompliant(int row) const {
  return m_pnsTurbineSpacing->m_aSectors[static_cast<std::size_t>(row)].IsNoncompliant(*m_pnsTurbineSpacing);
}

platform::ColorRef CGridFormatterTurbineSpacingBySector::GetBackgroundColor(int col, int row) const {
  // The order of the conditions matters: the row range and the settings are tested before the
  // sector is looked up. Heading cells, with negative rows, keep the plain background.
  if (col >= 3 && col < GetNumberOfColumns() && row >= 0 && row < GetNumberOfRows() &&
      m_pnsTurbineSpacing->m_pSettings != nullptr && IsSectorNoncompliant(row)) {
    return platform::MakeColorRef(252, 13, 27);
  }
  return m_crBackground;
}

}  // namespace ui
