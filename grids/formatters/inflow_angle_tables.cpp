/*
 * Turns one quantity of an inflow-angle result into grid text: the base class does the headings,
 * widths, cells and merged ranges, and four subclasses supply the rows, the bins and their leading
 * columns. A cell request is range-checked, goes to the subclass if its column lies before the
 * sensor pairs, and otherwise takes the bin from the row and the pair from the column. Base and
 * subclass point to the same result, the base for settings, units and height labels, the subclass
 * for its bins. A mean without data is left blank, while a step count is written even when it is
 * 0.
 */
#include "grids/formatters/inflow_angle_tables.h"

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaInflowAngleBin;

namespace {

// The bin's count of the pair, 0 where the bin has none.
std::uint64_t GetCount(const CVizadivaInflowAngleBin& bin, std::size_t pair) {
  return pair < bin.m_anCounts.size() ? bin.m_anCounts[pair] : 0;
}

// A pair beyond the vector gives the missing value, which GetCellText turns into a blank cell.
float GetMean(const std::vector<float>& means, std::size_t pair) {
  return pair < means.size() ? means[pair] : aeolyx_engine_lib::MissingValue;
}

// Rows count from 0 but are numbered from 1, so row 0 reads "1".
QString GetNumberRowText(int row) { return QString::fromStdString(utilities::IntToString(row + 1, false)); }

}  // namespace

// ---- The shared part ----------------------------------------------------------------

CGridFormatterInflowAngle::CGridFormatterInflowAngle(const aeolyx_engine_lib::CVizadivaInflowAngle& result,
                                                     int decimalsHWS, int decimalsVWS, int decimalsInflowAngle,
                                                     int quantity)
    : m_iDecimalsHWS(decimalsHWS),
      m_iDecimalsVWS(decimalsVWS),
      m_iDecimalsInflowAngle(decimalsInflowAngle),
      m_iQuantity(quantity),
      m_pnsInflowAngle(&result) {}

// Read from the settings at each call, so the column count follows them; without settings only the
// leading columns remain.
int CGridFormatterInflowAngle::GetNumberOfSensorPairs() const {
  return m_pnsInflowAngle->m_pSettings != nullptr
             ? static_cast<int>(m_pnsInflowAngle->m_pSettings->m_aSensorPairs.size())
             : 0;
}

QString CGridFormatterInflowAngle::GetQuantityTitle() const {
  switch (m_iQuantity) {
    case HORIZONTAL_SPEED:
      return GetLabelWithUnits(QStringLiteral("Mean Horiz. Wind Speed"), m_pnsInflowAngle->m_iSpeedUnits);
    case VERTICAL_SPEED:
      return GetLabelWithUnits(QStringLiteral("Mean Vert. Wind Speed"), m_pnsInflowAngle->m_iSpeedUnits);
    case INFLOW_ANGLE:
      // The angle is always headed in degrees, while the two speeds take the units stored in the
      // result.
      return GetLabelWithUnits(QStringLiteral("Mean Inflow Angle"),
                               aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::DEGREES));
    default:
      return QStringLiteral("Number of Time Steps");
  }
}

QString CGridFormatterInflowAngle::GetColumnHeadingText(int col, int headingRow) const {
  const int leading = GetNumberOfLeadingColumns();
  // Column -1 is allowed because it is the corner above the row headings. The upper bound also
  // keeps the pair index below within the number of sensor pairs.
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 1 ? QString::fromLatin1(GetCornerText()) : QString();
  }
  if (col < leading) {
    return GetLeadingHeadingText(col, headingRow);
  }
  if (headingRow == 0) {
    // Only the first pair column carries the title; GetMergedCells stretches that cell over the
    // rest. With two leading columns and three pairs, the title sits in column 2 and covers
    // columns 2 to 4.
    return col == leading ? GetQuantityTitle() : QString();
  }
  return QString::fromStdString(m_pnsInflowAngle->GetSensorPairHeightLabel(static_cast<std::size_t>(col - leading)));
}

int CGridFormatterInflowAngle::GetColumnWidth(int col) const {
  if (col == -1) {
    return GetRowHeadingWidth();
  }
  if (col < -1) {
    return 40;
  }
  // Tested before the leading columns, so that a column past the end gets the subclass's own
  // width.
  if (col >= GetNumberOfColumns()) {
    return GetWidthPastTheEnd();
  }
  return col < GetNumberOfLeadingColumns() ? GetLeadingColumnWidth() : 55;
}

QString CGridFormatterInflowAngle::GetCellText(int col, int row) const {
  // This check guards everything below: the GetBin and GetLeadingCellText overrides index their
  // bins without testing the row.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const int leading = GetNumberOfLeadingColumns();
  if (col < leading) {
    return GetLeadingCellText(col, row);
  }
  // Pairs are counted after the leading columns: in the sector table, with one of them, column 3
  // is pair 2.
  const auto pair = static_cast<std::size_t>(col - leading);
  const CVizadivaInflowAngleBin& bin = GetBin(row);
  const std::uint64_t count = GetCount(bin, pair);
  // Step counts are finished here and never reach the switch. For the means a count of 0 leaves
  // the cell blank, whatever the vectors hold.
  if (m_iQuantity == TIME_STEPS || count == 0) {
    return m_iQuantity == TIME_STEPS ? GetCountText(count) : QString();
  }
  float mean = aeolyx_engine_lib::MissingValue;
  int decimals = 0;
  // Each mean is chosen together with its own number of decimals, as speeds and angles are set
  // separately.
  switch (m_iQuantity) {
    case HORIZONTAL_SPEED:
      mean = GetMean(bin.m_afFirstMeans, pair);
      decimals = m_iDecimalsHWS;
      break;
    case VERTICAL_SPEED:
      mean = GetMean(bin.m_afSecondMeans, pair);
      decimals = m_iDecimalsVWS;
      break;
    case INFLOW_ANGLE:
      mean = GetMean(bin.m_afAngles, pair);
      decimals = m_iDecimalsInflowAngle;
      break;
    default:
      return {};
  }
  // A pair with horizontal but no vertical values has no vertical mean or
  // angle, which must not read as a number.
  return mean == aeolyx_engine_lib::MissingValue ? QString() : GetFixedNumberText(mean, decimals);
}

void CGridFormatterInflowAngle::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int leading = GetNumberOfLeadingColumns();
  // Two leading columns occur only in the speed table, whose endpoints heading spans both. Row -2
  // is the upper of the two heading rows; the lower one keeps separate cells for "Lower", "Upper"
  // and the heights.
  if (leading == 2) {
    ranges.push_back({0, -2, 1, -2});
  }
  // Without pairs this range ends before it starts and covers nothing.
  ranges.push_back({leading, -2, GetNumberOfColumns() - 1, -2});
}

// ---- By hour ------------------------------------------------------------------------

CGridFormatterInflowAngleByHour::CGridFormatterInflowAngleByHour(
    const aeolyx_engine_lib::CVizadivaInflowAngleByHour& result, int decimalsHWS, int decimalsVWS,
    int decimalsInflowAngle, int quantity)
    : CGridFormatterInflowAngle(result, decimalsHWS, decimalsVWS, decimalsInflowAngle, quantity), m_pResult(&result) {}

QString CGridFormatterInflowAngleByHour::GetRowHeadingText(int row, int headingCol) const {
  // Rejects other rows before the labels are indexed, since the lookup below has no check of its
  // own.
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::GetHourOfDayLabels()[static_cast<std::size_t>(row)];
}

const CVizadivaInflowAngleBin& CGridFormatterInflowAngleByHour::GetBin(int row) const {
  // The row must already be within the table.
  return m_pResult->m_aBins[static_cast<std::size_t>(row)];
}

// ---- By month -----------------------------------------------------------------------

CGridFormatterInflowAngleByMonth::CGridFormatterInflowAngleByMonth(
    const aeolyx_engine_lib::CVizadivaInflowAngleByMonth& result, int decimalsHWS, int decimalsVWS,
    int decimalsInflowAngle, int quantity)
    : CGridFormatterInflowAngle(result, decimalsHWS, decimalsVWS, decimalsInflowAngle, quantity), m_pResult(&result) {}

QString CGridFormatterInflowAngleByMonth::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(row));
}

int CGridFormatterInflowAngleByMonth::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  // Month names are left-aligned and figures right-aligned.
  return col < 0 ? 1 : 2;
}

const CVizadivaInflowAngleBin& CGridFormatterInflowAngleByMonth::GetBin(int row) const {
  return m_pResult->m_aBins[static_cast<std::size_t>(row)];
}

// ---- By sector ----------------------------------------------------------------------

CGridFormatterInflowAngleBySector::CGridFormatterInflowAngleBySector(
    const aeolyx_engine_lib::CVizadivaInflowAngleBySector& result, int decimalsHWS, int decimalsVWS,
    int decimalsInflowAngle, int quantity)
    : CGridFormatterInflowAngle(result, decimalsHWS, decimalsVWS, decimalsInflowAngle, quantity), m_pResult(&result) {}

// The number of sectors comes from the result, unlike the fixed 24 hours and 12 months.
int CGridFormatterInflowAngleBySector::GetNumberOfRows() const { return static_cast<int>(m_pResult->m_aBins.size()); }

QString CGridFormatterInflowAngleBySector::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows() ? GetNumberRowText(row) : QString();
}

int CGridFormatterInflowAngleBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 ? 4 : 2;
}

const CVizadivaInflowAngleBin& CGridFormatterInflowAngleBySector::GetBin(int row) const {
  return m_pResult->m_aBins[static_cast<std::size_t>(row)];
}

QString CGridFormatterInflowAngleBySector::GetLeadingHeadingText(int /*col*/, int headingRow) const {
  // The two heading rows read as one heading, "Direction" above "Range". The column is ignored
  // because this table has a single leading column.
  return headingRow == 0 ? QStringLiteral("Direction") : QStringLiteral("Range");
}

QString CGridFormatterInflowAngleBySector::GetLeadingCellText(int /*col*/, int row) const {
  // The decimals are worked out from the starts of all sectors, not just this row's, so that every
  // range is written alike. If they need two decimals, a sector from 33.75 to 56.25 reads "33.75°
  // - 56.25°". The ends are not consulted and take the same number.
  std::vector<float> starts;
  starts.reserve(m_pResult->m_aBins.size());
  for (const auto& bin : m_pResult->m_aBins) {
    starts.push_back(bin.m_fStart);
  }
  const int decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(starts, 7));
  const auto& bin = m_pResult->m_aBins[static_cast<std::size_t>(row)];
  return GetFixedNumberText(bin.m_fStart, decimals) + QStringLiteral("° - ") +
         GetFixedNumberText(bin.m_fEnd, decimals) + QStringLiteral("°");
}

// ---- By speed -----------------------------------------------------------------------

CGridFormatterInflowAngleBySpeed::CGridFormatterInflowAngleBySpeed(
    const aeolyx_engine_lib::CVizadivaInflowAngleBySpeed& result, int decimalsHWS, int decimalsVWS,
    int decimalsInflowAngle, int quantity)
    : CGridFormatterInflowAngle(result, decimalsHWS, decimalsVWS, decimalsInflowAngle, quantity), m_pResult(&result) {}

int CGridFormatterInflowAngleBySpeed::GetNumberOfRows() const { return static_cast<int>(m_pResult->m_aBins.size()); }

QString CGridFormatterInflowAngleBySpeed::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows() ? GetNumberRowText(row) : QString();
}

int CGridFormatterInflowAngleBySpeed::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 || row == 0 ? 34 : 2;
}

const CVizadivaInflowAngleBin& CGridFormatterInflowAngleBySpeed::GetBin(int row) const {
  return m_pResult->m_aBins[static_cast<std::size_t>(row)];
}

QString CGridFormatterInflowAngleBySpeed::GetLeadingHeadingText(int col, int headingRow) const {
  if (headingRow == 1) {
    return col == 0 ? QStringLiteral("Lower") : QStringLiteral("Upper");
  }
  // The units go with the title in the first column only; the second stays empty under the merged
  // cell.
  return col == 0 ? GetLabelWithUnits(QStringLiteral("Bin Endpoints"), m_pnsInflowAngle->m_iSpeedUnits) : QString();
}

std::vector<float> CGridFormatterInflowAngleBySpeed::GetEndpoints() const {
  std::vector<float> endpoints;
  // Must come before front(), which is undefined on an empty vector.
  if (m_pResult->m_aBins.empty()) {
    return endpoints;
  }
  endpoints.reserve(m_pResult->m_aBins.size() + 1);
  // Bins of 0 to 1, 1 to 2 and 2 to 3 give 0, 1, 2, 3: one endpoint more than there are bins. Only
  // the first bin's lower speed is read, so the list presumes that each bin starts where the one
  // before it ends.
  endpoints.push_back(m_pResult->m_aBins.front().m_fLower);
  for (const auto& bin : m_pResult->m_aBins) {
    endpoints.push_back(bin.m_fUpper);
  }
  return endpoints;
}

QString CGridFormatterInflowAngleBySpeed::GetLeadingCellText(int col, int row) const {
  const std::vector<float> endpoints = GetEndpoints();
  const int decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(endpoints, 7));
  // Column 0 takes the endpoint at the row's index and column 1 the next one: row 1 shows
  // endpoints 1 and 2. The last row's upper speed is thus the final element, still within the
  // list. The shared decimals make a speed look the same as one row's upper and the next row's
  // lower end.
  return GetFixedNumberText(endpoints[static_cast<std::size_t>(row + col)], decimals);
}

}  // namespace ui
