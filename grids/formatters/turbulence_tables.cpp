/*
 * Formats turbulence results as grids of two designs. The tables by hour, month, sector and speed
 * share a base class that puts optional leading columns first and then one block of eight columns
 * per result entry; derived classes supply the entries, row headings and leading cells. A column
 * number is split into a group and a kind, and headings, widths, cell texts and colours all follow
 * from that pair. The table by height stands apart, with a row per measurement level grouped by
 * dataset and a fixed set of eleven columns. The formatters point at their results and do not copy
 * them, so the results must outlive them.
 */
#include "grids/formatters/turbulence_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaTurbulence;
using aeolyx_engine_lib::CVizadivaTurbulenceBin;

// The width of a group's block and the divisor in the column arithmetic below. The kinds run in
// this order: count, frequency, mean, standard deviation, P70, representative, peak, standard
// error. The headings, the widths and the switch in GetGroupCellText all depend on that order and
// must change together.
constexpr int kTurbulenceKinds = 8;
constexpr int kFrequencyKind = 1;
constexpr int kMeanKind = 2;
constexpr int kP70Kind = 4;
// The speed whose bin is marked in the by-speed table.
constexpr float kReferenceSpeedMPS = 15.0f;

// These helpers are templates because the result types are separate classes that merely have the
// same member names: m_aEntries, with m_turbulence and m_sLabel in each entry.
template <class TCaboodle>
int EntryCount(const TCaboodle* result) {
  return static_cast<int>(result->m_aEntries.size());
}

template <class TCaboodle>
bool HasEntry(const TCaboodle* result, int group) {
  return group >= 0 && group < EntryCount(result);
}

// Gives null for a group out of range, including the -1 that GetGroupOfColumn returns for leading
// columns. The pointer leads into the result's vector, so it is good only while those entries stay
// in place.
template <class TCaboodle>
const CVizadivaTurbulence* EntryUnit(const TCaboodle* result, int group) {
  return HasEntry(result, group) ? &result->m_aEntries[static_cast<std::size_t>(group)].m_turbulence : nullptr;
}

template <class TCaboodle>
std::string EntryLabel(const TCaboodle* result, int group) {
  return HasEntry(result, group) ? result->m_aEntries[static_cast<std::size_t>(group)].m_sLabel : std::string();
}

}  // namespace

// The decimals are read once here; a later change of the preference does not reach an existing
// formatter.
CGridFormatterTurbulence::CGridFormatterTurbulence(bool showFrequency)
    : m_nDecimalsTI(aeolyx_engine_lib::GetUserPreferences().GetDecimalsTI()), m_bShowFrequency(showFrequency) {}

int CGridFormatterTurbulence::GetNumberOfColumns() const {
  // The number of columns per group has to agree with kTurbulenceKinds, which the rest of the
  // column arithmetic uses.
  return GetNumberOfLeadingColumns() + GetNumberOfColumnsPerGroup() * GetNumberOfGroups();
}

int CGridFormatterTurbulence::GetGroupOfColumn(int col) const {
  const int leading = GetNumberOfLeadingColumns();
  // With 3 leading columns, column 12 gives (12 - 3) / 8 = 1, the second group, and column 2 gives
  // -1, no group.
  return col >= leading ? (col - leading) / kTurbulenceKinds : -1;
}

QString CGridFormatterTurbulence::GetColumnHeadingText(int col, int headingRow) const {
  // Column -1 is the row heading's own column, so it passes this check and is answered just below.
  if (col < -1 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 3) {
    return {};
  }
  const SDivisionWords words = GetDivisionWords();
  if (col == -1) {
    return headingRow == 3 ? QString::fromLatin1(words.m_sCorner) : QString();
  }
  const int leading = GetNumberOfLeadingColumns();
  if (col < leading) {
    // The top heading row is kept for group labels, so derived classes are asked for heading rows
    // 1 to 3 only and may subtract 1 to index their tables.
    return headingRow == 0 ? QString() : GetLeadingHeadingText(col, headingRow);
  }
  const int kind = (col - leading) % kTurbulenceKinds;
  if (headingRow == 0) {
    // The label goes into the first of the group's eight cells, which GetMergedCells joins into
    // one across the block.
    return kind == 0 ? utilities::ToCString(GetGroupLabel(GetGroupOfColumn(col))) : QString();
  }
  // Heading rows 1 to 3 of each kind; kind 0 and 1 name the division.
  static constexpr std::array<std::array<const char*, 3>, kTurbulenceKinds> kHeadings = {{
      {"Data", nullptr, nullptr},
      {nullptr, "Frequency", "(%)"},
      {"Mean", "TI", ""},
      {"Standard", "Deviation", "of TI"},
      {"P70", "of TI", ""},
      {"Representative", "TI", ""},
      {"Peak", "TI", ""},
      {"Standard", "Error of", "Mean TI"},
  }};
  // The hidden P70 column still exists at zero width, so its heading is emptied too.
  if (kind == kP70Kind && !ShowP70Column()) {
    return {};
  }
  const char* text = kHeadings[static_cast<std::size_t>(kind)][static_cast<std::size_t>(headingRow - 1)];
  // Null marks a word that depends on the division. For the frequency it is the first word; for
  // the count, heading row 2 takes m_sPoints and row 3 takes m_sPointsUnder.
  if (text == nullptr) {
    text = kind == kFrequencyKind ? words.m_sFrequency : (headingRow == 2 ? words.m_sPoints : words.m_sPointsUnder);
  }
  return QString::fromLatin1(text);
}

QString CGridFormatterTurbulence::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return IsTotalRow(row) ? QStringLiteral("Total") : GetBinRowHeading(row);
}

int CGridFormatterTurbulence::GetGroupColumnWidth(int kind) const {
  static constexpr std::array<int, kTurbulenceKinds> kWidths = {60, 60, 60, 60, 57, 90, 60, 75};
  if (kind < 0 || kind >= kTurbulenceKinds) {
    return 30;
  }
  // A column that is not wanted gets zero width and is not left out. Every group thus keeps eight
  // columns, and the division and remainder by kTurbulenceKinds stay valid.
  if ((kind == kFrequencyKind && !m_bShowFrequency) || (kind == kP70Kind && !ShowP70Column())) {
    return 0;
  }
  return kWidths[static_cast<std::size_t>(kind)];
}

int CGridFormatterTurbulence::GetColumnWidth(int col) const {
  if (col == -1) {
    return GetRowHeadingWidth();
  }
  const int leading = GetNumberOfLeadingColumns();
  if (col < 0 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return col < leading ? GetLeadingColumnWidth(col) : GetGroupColumnWidth((col - leading) % kTurbulenceKinds);
}

// Covers bin rows and the total row; a row beyond the last bin of a shorter group ends up as empty
// text.
QString CGridFormatterTurbulence::GetGroupCellText(int col, int row) const {
  const int leading = GetNumberOfLeadingColumns();
  const int kind = col >= leading ? (col - leading) % kTurbulenceKinds : 0;
  const int group = GetGroupOfColumn(col);
  // HasBin must come first, because GetBin uses the group's unit without a null check.
  if (HasBin(col, row)) {
    const CVizadivaTurbulenceBin& bin = GetBin(col, row);
    // Count and frequency are answered before the test for an empty bin, so such a bin shows 0 and
    // not a blank.
    if (kind == 0) {
      return GetCountText(bin.m_nCount);
    }
    if (kind == kFrequencyKind) {
      const auto total = static_cast<float>(GetTotalCount(group));
      // The share is taken of all values used in the group: 50 of 200 gives 25.00. A group without
      // values gives 0.00 and no division by zero.
      return GetFixedNumberText(total > 0.0f ? static_cast<float>(bin.m_nCount) * 100.0f / total : 0.0f, 2);
    }
    // No statistics exist for a bin without values. Leaving here also keeps the standard error
    // below from dividing by the root of zero.
    if (bin.m_nCount == 0) {
      return {};
    }
    switch (kind) {
      case kMeanKind:
        return GetFixedNumberText(bin.m_fMean, m_nDecimalsTI);
      case 3:
        return GetFixedNumberText(bin.m_fSD, m_nDecimalsTI);
      case kP70Kind:
        return GetFixedNumberText(bin.m_NormalKeyTIs.m_fP70, m_nDecimalsTI);
      case 5:
        // The representative TI is the P90 figure, next to the optional P70 of the same set.
        return GetFixedNumberText(bin.m_NormalKeyTIs.m_fP90, m_nDecimalsTI);
      case 6:
        return GetFixedNumberText(bin.m_fMax, m_nDecimalsTI);
      default:
        // The standard error of the mean is the standard deviation over the root of the count:
        // 0.04 with 100 values gives 0.04 / 10 = 0.004. It has its own number of decimals, as it
        // shrinks while the count grows.
        return GetFixedNumberText(bin.m_fSD / std::sqrt(static_cast<float>(bin.m_nCount)), m_nDecimalsStandardError);
    }
  }
  if (IsTotalRow(row)) {
    if (kind == 0) {
      return GetCountText(GetTotalCount(group));
    }
    // Means and deviations cannot be added up over the bins, so the total row has figures for the
    // count and the frequency alone.
    return kind == kFrequencyKind ? GetFixedNumberText(100.0f, 2) : QString();
  }
  return {};
}

QString CGridFormatterTurbulence::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return col >= GetNumberOfLeadingColumns() ? GetGroupCellText(col, row) : GetLeadingCellText(col, row);
}

void CGridFormatterTurbulence::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The vector is emptied first, so a derived class must call this before adding ranges of its
  // own.
  ranges.clear();
  const int leading = GetNumberOfLeadingColumns();
  if (leading > 0) {
    // A range is first column, first row, last column, last row, and row -4 is the top heading
    // row. The blank cells above the leading columns become one.
    ranges.push_back({0, -4, leading - 1, -4});
  }
  for (int g = 0; g < GetNumberOfGroups(); ++g) {
    // With 3 leading columns, group 1 spans columns 3 + 8 = 11 to 11 + 7 = 18.
    ranges.push_back({leading + kTurbulenceKinds * g, -4, leading + kTurbulenceKinds * g + kTurbulenceKinds - 1, -4});
  }
}

platform::ColorRef CGridFormatterTurbulence::GetBackgroundColor(int col, int row) const {
  const platform::ColorRef color = IsTotalRow(row) ? m_crHighlight : m_crBackground;
  // Odd groups are slightly darker, to tell neighbouring blocks apart. Leading columns have group
  // -1, whose remainder is -1 and not 1, so they stay light.
  return GetGroupOfColumn(col) % 2 == 1 ? DarkenColor(color, 3) : color;
}

// Valid only where the group and the row exist: a missing unit would be dereferenced. Test with
// HasBin first.
const CVizadivaTurbulenceBin& CGridFormatterTurbulence::GetBin(int col, int row) const {
  return GetGroupUnit(GetGroupOfColumn(col))->GetBin(static_cast<std::size_t>(row));
}

std::uint64_t CGridFormatterTurbulence::GetTotalCount(int group) const {
  const CVizadivaTurbulence* unit = GetGroupUnit(group);
  // This is the number of values used and not a sum over the bins; it serves both as the total
  // shown and as the base of the frequencies.
  return unit != nullptr ? unit->m_nValuesUsed : 0;
}

// Groups may have different numbers of bins, so the table must be as long as the longest. No
// groups gives 0.
int CGridFormatterTurbulence::GetLargestBinCount() const {
  std::size_t largest = 0;
  for (int g = 0; g < GetNumberOfGroups(); ++g) {
    largest = std::max(largest, GetGroupUnit(g)->GetNumberOfBins());
  }
  return static_cast<int>(largest);
}

// Asks about this column's own group: a row can be within the table and still lie past the end of
// a shorter group.
bool CGridFormatterTurbulence::GroupHasBin(int col, int row) const {
  const CVizadivaTurbulence* unit = GetGroupUnit(GetGroupOfColumn(col));
  return unit != nullptr && row >= 0 && static_cast<std::size_t>(row) < unit->GetNumberOfBins();
}

// The hour labels are made once here and not for each heading. The base is told to hide the
// frequency column, as it is for months and sectors.
CGridFormatterTurbulenceByHour::CGridFormatterTurbulenceByHour(
    const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle& result)
    : CGridFormatterTurbulence(false), m_pResult(&result), m_vecHourLabels(utilities::GetHourOfDayLabels()) {}

int CGridFormatterTurbulenceByHour::GetNumberOfGroups() const { return EntryCount(m_pResult); }

QString CGridFormatterTurbulenceByHour::GetBinRowHeading(int row) const {
  // The remainder keeps the index within 0 to 23.
  return m_vecHourLabels[static_cast<std::size_t>(row % 24)];
}

const CVizadivaTurbulence* CGridFormatterTurbulenceByHour::GetGroupUnit(int group) const {
  return EntryUnit(m_pResult, group);
}

std::string CGridFormatterTurbulenceByHour::GetGroupLabel(int group) const { return EntryLabel(m_pResult, group); }

CGridFormatterTurbulenceByMonth::CGridFormatterTurbulenceByMonth(
    const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle& result)
    : CGridFormatterTurbulence(false), m_pResult(&result) {}

int CGridFormatterTurbulenceByMonth::GetNumberOfGroups() const { return EntryCount(m_pResult); }

QString CGridFormatterTurbulenceByMonth::GetBinRowHeading(int row) const {
  return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(row));
}

const CVizadivaTurbulence* CGridFormatterTurbulenceByMonth::GetGroupUnit(int group) const {
  return EntryUnit(m_pResult, group);
}

std::string CGridFormatterTurbulenceByMonth::GetGroupLabel(int group) const { return EntryLabel(m_pResult, group); }

CGridFormatterTurbulenceBySector::CGridFormatterTurbulenceBySector(
    const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& result)
    : CGridFormatterTurbulence(false),
      m_sectorLabelOptions(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()),
      m_pResult(&result) {}

int CGridFormatterTurbulenceBySector::GetNumberOfGroups() const { return EntryCount(m_pResult); }

QString CGridFormatterTurbulenceBySector::GetBinRowHeading(int row) const {
  return utilities::ToCString(utilities::IntToString(row + 1, true));
}

QString CGridFormatterTurbulenceBySector::GetLeadingHeadingText(int col, int headingRow) const {
  // These rows are heading rows 1 to 3, hence the subtraction below; the caller has already dealt
  // with row 0.
  static constexpr std::array<std::array<const char*, 3>, 2> kHeadings = {{
      {"Sector", "Midpoint", "(°)"},
      {"Sector", "Range", ""},
  }};
  // The degree sign takes two bytes in UTF-8, which a Latin-1 conversion would turn into two
  // characters.
  return QString::fromUtf8(kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow - 1)]);
}

QString CGridFormatterTurbulenceBySector::GetLeadingCellText(int col, int row) const {
  if (!IsBinRow(row)) {
    return {};
  }
  // Labels and midpoints come from the first entry and stand for all groups, so the entries are
  // taken to share one division into sectors.
  const auto& first = m_pResult->m_aEntries.front().m_turbulence;
  const auto sectors = static_cast<std::int32_t>(first.m_pSettings != nullptr ? first.m_pSettings->m_iSectors : 0);
  if (col == 1) {
    return utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(row, sectors, m_sectorLabelOptions));
  }
  std::vector<float> midpoints;
  midpoints.reserve(first.m_aBins.size());
  for (const auto& sector : first.m_aBins) {
    midpoints.push_back(sector.m_fCentre);
  }
  // The decimals are chosen from all midpoints together, so the whole column has the same number
  // of them.
  const auto decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(midpoints, 7));
  // Sector 0 is centred on 0 degrees: with 16 sectors the width is 22.5, and row 3 has its
  // midpoint at 67.5. Without settings the number of sectors is 0, and the width is set to 0 to
  // avoid the division.
  const float width = sectors > 0 ? 360.0f / static_cast<float>(sectors) : 0.0f;
  return GetFixedNumberText(static_cast<float>(row) * width, decimals);
}

const CVizadivaTurbulence* CGridFormatterTurbulenceBySector::GetGroupUnit(int group) const {
  return EntryUnit(m_pResult, group);
}

std::string CGridFormatterTurbulenceBySector::GetGroupLabel(int group) const { return EntryLabel(m_pResult, group); }

// Shows the frequency column, unlike the other grouped tables, and finds the reference bin once
// from the first entry's bins.
CGridFormatterTurbulenceBySpeed::CGridFormatterTurbulenceBySpeed(
    const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& result)
    : CGridFormatterTurbulence(true), m_crReferenceBin(platform::MakeColorRef(255, 255, 179)), m_pResult(&result) {
  if (result.m_aEntries.empty()) {
    return;
  }
  const auto& bins = result.m_aEntries.front().m_turbulence.m_aBins;
  for (std::size_t i = 0; i < bins.size(); ++i) {
    // The lower edge is excluded and the upper one included, so at most one of a run of adjoining
    // bins matches. With edges at 14, 15 and 16 it is the bin from 14 to 15; with 14.5 and 15.5 it
    // is the bin between them.
    if (bins[i].m_fStart < kReferenceSpeedMPS && bins[i].m_fEnd >= kReferenceSpeedMPS) {
      m_nReferenceBinIndex = static_cast<int>(i);
      return;
    }
  }
}

int CGridFormatterTurbulenceBySpeed::GetNumberOfGroups() const { return EntryCount(m_pResult); }

QString CGridFormatterTurbulenceBySpeed::GetBinRowHeading(int row) const {
  return utilities::ToCString(utilities::IntToString(row + 1, true));
}

QString CGridFormatterTurbulenceBySpeed::GetLeadingHeadingText(int col, int headingRow) const {
  // The title "Bin Endpoints" belongs to columns 1 and 2 together; GetMergedCells joins the two
  // cells, so the second is blank.
  static constexpr std::array<std::array<const char*, 3>, 3> kHeadings = {{
      {"Bin", "Midpoint", "(m/s)"},
      {"Bin Endpoints", "Lower", "(m/s)"},
      {"", "Upper", "(m/s)"},
  }};
  return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow - 1)]);
}

QString CGridFormatterTurbulenceBySpeed::GetLeadingCellText(int col, int row) const {
  if (m_pResult->m_aEntries.empty() || !IsBinRow(row)) {
    return {};
  }
  // The first entry may have fewer bins than the table has rows, so the edges come from the first
  // entry that reaches this row.
  for (const auto& entry : m_pResult->m_aEntries) {
    const auto& bins = entry.m_turbulence.m_aBins;
    if (static_cast<std::size_t>(row) < bins.size()) {
      const auto& bin = bins[static_cast<std::size_t>(row)];
      // Column 0 is the midpoint, 1 the lower edge and 2 the upper edge.
      return GetFixedNumberText(col == 0 ? bin.m_fCentre : (col == 1 ? bin.m_fStart : bin.m_fEnd), 1);
    }
  }
  return GetFixedNumberText(-1.0f, 1);
}

void CGridFormatterTurbulenceBySpeed::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The base method clears the list, so it has to run before the extra range is added.
  CGridFormatterTurbulence::GetMergedCells(ranges);
  ranges.push_back({1, -3, 2, -3});
}

// Starts from the base colour, so in the reference row the darker shade for odd groups remains
// visible under the further darkening.
platform::ColorRef CGridFormatterTurbulenceBySpeed::GetBackgroundColor(int col, int row) const {
  const platform::ColorRef color = CGridFormatterTurbulence::GetBackgroundColor(col, row);
  if (row != m_nReferenceBinIndex) {
    return color;
  }
  const int leading = GetNumberOfLeadingColumns();
  // In the reference row the mean TI of each group gets its own colour, as the figure to look for;
  // the rest of the row is only darkened.
  if (col >= leading && (col - leading) % kTurbulenceKinds == kMeanKind) {
    return m_crReferenceBin;
  }
  return DarkenColor(color, 6);
}

const CVizadivaTurbulence* CGridFormatterTurbulenceBySpeed::GetGroupUnit(int group) const {
  return EntryUnit(m_pResult, group);
}

std::string CGridFormatterTurbulenceBySpeed::GetGroupLabel(int group) const { return EntryLabel(m_pResult, group); }

// Keeps the address of the result, from which rows, headings and cells are looked up on each call.
CGridFormatterTurbulenceByHeight::CGridFormatterTurbulenceByHeight(
    const aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle& result)
    : m_pResult(&result) {}

// One row per measurement level, dataset after dataset. The row lookups of the result must follow
// the same order, or headings and figures would part.
int CGridFormatterTurbulenceByHeight::GetNumberOfRows() const {
  std::size_t rows = 0;
  for (const auto& dataset : m_pResult->m_aDatasets) {
    rows += dataset.m_AllSpeeds.m_aEntries.size();
  }
  return static_cast<int>(rows);
}

QString CGridFormatterTurbulenceByHeight::GetColumnHeadingText(int col, int headingRow) const {
  // Heading rows 0 to 3 of columns 0 to 10; nullptr: the speed-range title.
  static constexpr std::array<std::array<const char*, 4>, 11> kHeadings = {{
      {"Measur-", "ement", "Height", "(m)"},
      {nullptr, "Data", "Points", ""},
      {"", "Mean", "TI", ""},
      {"", "Standard", "Deviation", "of TI"},
      {"", "Representative", "TI", ""},
      {"", "Peak", "TI", ""},
      {"15 m/s Speed Bin", "Data", "Points", ""},
      {"", "Mean", "TI", ""},
      {"", "Standard", "Deviation", "of TI"},
      {"", "Representative", "TI", ""},
      {"", "IEC 4th ed.", "Turbulence", "Category"},
  }};
  if (headingRow < 0 || headingRow > 3) {
    return {};
  }
  if (col == -1) {
    return headingRow == 3 ? QStringLiteral("Dataset and Sensor") : QString();
  }
  if (col < 0 || col >= 11) {
    return {};
  }
  // The only null is at the top of column 1, whose title depends on the settings and is put
  // together below.
  const char* text = kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)];
  if (text != nullptr) {
    return QString::fromLatin1(text);
  }
  const auto& settings = m_pResult->m_pSettings;
  // Either no settings or no minimum speed means that no bins were left out.
  if (settings == nullptr || !settings->m_ofMinimumSpeedMPS.m_bIsSet) {
    return QStringLiteral("All Speed Bins");
  }
  return QStringLiteral("Speed Bins above ") +
         utilities::ToCString(utilities::FloatToString(settings->m_ofMinimumSpeedMPS.m_fValue,
                                                       utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true)) +
         QStringLiteral(" m/s");
}

QString CGridFormatterTurbulenceByHeight::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The lookups by row come after the range check above, as they are meant for rows that exist.
  const auto row64 = static_cast<std::size_t>(row);
  const auto& dataset = m_pResult->m_aDatasets[m_pResult->GetDatasetIndexOfRow(row64)];
  const std::size_t level = m_pResult->GetLevelIndexOfRow(row64);
  if (headingCol == 0) {
    // The nickname is given for the dataset's first level only; GetMergedCells stretches that cell
    // over the dataset's other rows.
    return level == 0 ? utilities::ToCString(dataset.m_sNickname) : QString();
  }
  return headingCol == 1 ? utilities::ToCString(dataset.m_AllSpeeds.m_aEntries[level].m_sLabel) : QString();
}

int CGridFormatterTurbulenceByHeight::GetColumnWidth(int col) const {
  // There are two row-heading columns here: -2 for the dataset and -1 for the sensor.
  switch (col) {
    case -2:
      return 80;
    case -1:
      return 140;
    case 0:
      return 70;
    case 4:
    case 9:
      return 90;
    case 10:
      return 80;
    default:
      return col > 0 && col < 10 ? 60 : CGridFormatterBasic::GetColumnWidth(col);
  }
}

QString CGridFormatterTurbulenceByHeight::GetCellText(int col, int row) const {
  if (col < 0 || col >= 11 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto row64 = static_cast<std::size_t>(row);
  const std::size_t datasetIndex = m_pResult->GetDatasetIndexOfRow(row64);
  const std::size_t levelIndex = m_pResult->GetLevelIndexOfRow(row64);
  const auto& allSpeeds = m_pResult->m_aDatasets[datasetIndex].m_AllSpeeds;
  const aeolyx_engine_lib::STurbulenceAtHeight& level = allSpeeds.m_aEntries[levelIndex];
  // The decimals belong to the dataset's results over all speeds and are used for the 15 m/s
  // columns as well.
  const int decimals = allSpeeds.m_iTIDecimals;
  if (col == 0) {
    return GetFixedNumberText(level.m_fHeightInMetres, 1);
  }
  if (col <= 5) {
    const CVizadivaTurbulenceBin& bin = level.m_Bin;
    // An empty bin shows its count of 0 and leaves the figures blank.
    if (col == 1 || bin.m_nCount == 0) {
      return col == 1 ? GetCountText(bin.m_nCount) : QString();
    }
    // Listed in the order of columns 2 to 5: column 4 takes index 2, the representative TI.
    const std::array<float, 4> figures = {bin.m_fMean, bin.m_fSD, bin.m_NormalKeyTIs.m_fP90, bin.m_fMax};
    return GetFixedNumberText(figures[static_cast<std::size_t>(col - 2)], decimals);
  }
  // Answered ahead of the other 15 m/s columns: the array below holds only the figures of columns
  // 7 to 9, and column 10 would index past its end.
  if (col == 10) {
    return utilities::ToCString(m_pResult->GetTurbulenceCategoryText(datasetIndex, levelIndex));
  }
  const aeolyx_engine_lib::STurbulenceAtHeight* atFifteen = m_pResult->FindLevelAtFifteenMPS(datasetIndex, levelIndex);
  // A level without a 15 m/s bin is treated like an empty one: count 0 and blank figures. Beyond
  // the next check the count is above 0, so the pointer cannot be null there.
  const std::uint64_t count = atFifteen != nullptr ? atFifteen->m_Bin.m_nCount : 0;
  if (col == 6 || count == 0) {
    return col == 6 ? GetCountText(count) : QString();
  }
  const CVizadivaTurbulenceBin& bin = atFifteen->m_Bin;
  const std::array<float, 3> figures = {bin.m_fMean, bin.m_fSD, bin.m_NormalKeyTIs.m_fP90};
  return GetFixedNumberText(figures[static_cast<std::size_t>(col - 7)], decimals);
}

int CGridFormatterTurbulenceByHeight::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 33 : 2;
}

void CGridFormatterTurbulenceByHeight::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // The two titles of the top heading row, in columns 1 and 6, each stretch over their block of
  // five columns.
  ranges.push_back({1, -4, 5, -4});
  ranges.push_back({6, -4, 10, -4});
  int first = 0;
  for (const auto& dataset : m_pResult->m_aDatasets) {
    const int rows = static_cast<int>(dataset.m_AllSpeeds.m_aEntries.size());
    // With datasets of 3 and 2 levels the merged rows are 0 to 2 and 3 to 4.
    ranges.push_back({-2, first, -2, first + rows - 1});
    first += rows;
  }
}

platform::ColorRef CGridFormatterTurbulenceByHeight::GetBackgroundColor(int col, int row) const {
  // The 15 m/s block has a pale yellow ground of its own. Every second dataset is then darkened
  // across both blocks, so the rows of one dataset are seen to belong together.
  const platform::ColorRef color = col >= 6 ? platform::MakeColorRef(255, 255, 230) : m_crBackground;
  // Heading rows belong to no dataset and must not reach the lookup by row.
  if (row < 0 || row >= GetNumberOfRows()) {
    return color;
  }
  return m_pResult->GetDatasetIndexOfRow(static_cast<std::size_t>(row)) % 2 == 1 ? DarkenColor(color, 8) : color;
}

}  // namespace ui
