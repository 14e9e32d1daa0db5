/*
 * Turns the dataset records of a database into rows of a checkable list and answers questions
 * about those rows. FillList picks the records whose names match the pattern, builds a row record
 * for each and hands it to FillRow, which writes the cells from that row record alone.
 * GetCombinedDateRange later reads the spans back through GetRowParameters, so it works on what
 * the last fill stored, not on m_vecRecords. A changed m_vecRecords therefore shows up after the
 * next FillList.
 */
#include "widgets/lists/list_ctrl_datasets_import.h"

#include <algorithm>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::SDatasetParameters;
using aeolyx_engine_lib::SDateTime;
using utilities::ToCString;

struct SImportColumnLayout {
  const char* szHeading;
  platform::EColumnAlignment eAlignment;
  int nWidth;
};

constexpr platform::EColumnAlignment kImportLeft = platform::EColumnAlignment::Left;
constexpr platform::EColumnAlignment kImportRight = platform::EColumnAlignment::Right;

// Indexed by EColumn, so the entries must keep the order of that enum. A column added to the enum
// without an entry here would get a null heading and a width of 0.
constexpr SImportColumnLayout kImportColumns[CListCtrlDatasetsImport::COLUMN_COUNT] = {
    {"", kImportLeft, 100},           {"Dataset", kImportLeft, 120},   {"Clr", kImportLeft, 35},
    {"Start", kImportLeft, 80},       {"End", kImportLeft, 80},        {"Time Zone", kImportLeft, 80},
    {"Days", kImportRight, 90},       {"Years", kImportRight, 90},     {"Time Step", kImportRight, 100},
    {"ID in Database", kImportLeft, 100}, {"Description", kImportLeft, 150}};

// The user's short date, and with hours and minutes for the tooltip.
std::string ShortDate(const SDateTime& value) { return date_time_functions::FormatDate(value, 2); }
std::string ShortDateAndTime(const SDateTime& value) {
  return date_time_functions::FormatDateTime(value, 2, 3, ' ', false, false);
}

// Looks for a dataset whose database link carries this ID; datasets without a link never match.
// FillList runs this scan once per shown record.
bool IsInWorkbook(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& databaseID) {
  const auto& datasets = workbook.GetAllDatasets();
  return std::any_of(datasets.begin(), datasets.end(), [&databaseID](const aeolyx_engine_lib::CDataset* pDataset) {
    return pDataset->m_pDatabaseLink != nullptr && pDataset->m_pDatabaseLink->m_sDatabaseKey == databaseID;
  });
}

}  // namespace

CListCtrlDatasetsImport::CListCtrlDatasetsImport(QWidget* pParent) : CListCtrlDatasetsBase(pParent) {}

void CListCtrlDatasetsImport::InsertColumns() {
  for (int nColumn = 0; nColumn < COLUMN_COUNT; ++nColumn) {
    const SImportColumnLayout& layout = kImportColumns[nColumn];
    InsertColumn(nColumn, QString::fromLatin1(layout.szHeading), layout.eAlignment, layout.nWidth);
  }
}

void CListCtrlDatasetsImport::FillList(const std::string& pattern, bool matchCase,
                                       const aeolyx_engine_lib::CWorkbook& workbook) {
  const platform::CWaitCursor wait;
  setUpdatesEnabled(false);
  DeleteAllItems();
  // These pointers refer into m_vecRecords, which must not change while the fill runs.
  std::vector<const SDatasetParameters*> shown;
  if (pattern.empty()) {
    for (const SDatasetParameters& record : m_vecRecords) {
      shown.push_back(&record);
    }
  } else if (pattern.size() <= utilities::MaxStoredPatternLength) {
    // Names come from the database and patterns from the user: the names
    // are bounded, and the pattern, compiled once, runs on an automaton
    // without backtracking (an invalid or too complex one finds nothing).
    const utilities::CStoredPattern found(".*(?:" + pattern + ").*", matchCase);
    for (const SDatasetParameters& record : m_vecRecords) {
      if (found.IsValid() && found.Matches(utilities::BoundForRegex(record.m_strDatasetName))) {
        shown.push_back(&record);
      }
    }
  }
  // Each further distinct colour is searched against all before it, so a
  // palette of thousands took most of a fill of thousands of rows; past a
  // few dozen no colour stands apart anyway, and the rows repeat them.
  constexpr std::size_t kMostDistinctColours = 48;
  // Ten shown records get ten colours, 3,000 get 48.
  const int nColours = static_cast<int>(std::min(shown.size(), kMostDistinctColours));
  const std::vector<std::uint32_t> palette = utilities::GetDefaultColorPalette(nColours, nColours);
  // Lets the owner tell, through IsFilling, the changes this loop makes to ticks and cells from
  // those of the user.
  m_bFilling = true;
  for (std::size_t n = 0; n < shown.size(); ++n) {
    const SDatasetParameters& record = *shown[n];
    const int nRow = InsertItem(GetItemCount(), QString());
    // The name goes where the shear model list passes a dataset ID, so m_strDatasetID holds the
    // name in this list. The database's own ID is kept in m_strDatabaseID.
    auto pRow = std::make_unique<SImportDatasetItemData>(GetColumnCount(), record.m_strDatasetName);
    const SDateTime start = SDateTime::FromTicks(record.m_start, record.m_timeZone);
    pRow->m_range = aeolyx_engine_lib::CDateRange(start, start);
    // An end before the start is raised to the start: a start of 500 and an end of 300 give an
    // empty range at 500, which keeps the length from being negative.
    pRow->m_range.SetEnd(SDateTime::FromTicks(std::max(record.m_end, record.m_start), record.m_timeZone));
    pRow->m_strDatabaseID = record.m_strDatasetID;
    pRow->m_strDescription = record.m_strDescription;
    pRow->m_nTimeStep = record.m_nTimeStep;
    // Colours repeat once the palette is used up: with 48 colours, row 48 has that of row 0. With
    // no shown records the loop does not run, so an empty palette is never a divisor.
    pRow->m_clrRow = static_cast<std::int32_t>(palette[n % palette.size()]);
    pRow->m_bInWorkbook = IsInWorkbook(workbook, record.m_strDatasetID);
    // Taken before the move, because pRow is null afterwards and FillRow still needs the record.
    auto* pRecord = pRow.get();
    SetItemData(nRow, std::move(pRow));
    FillRow(nRow, *pRecord);
  }
  m_bFilling = false;
  AutoSizeColumns(true);
  setUpdatesEnabled(true);
}

// Writes the cells of one row from its record and unticks it, so after a fill nothing is chosen
// for import until the owner or the user ticks it.
void CListCtrlDatasetsImport::FillRow(int nRow, const SImportDatasetItemData& record) {
  SetItemImage(nRow, COLUMN_DATASET, 0);
  SetCheck(nRow, false);
  SetCellText(nRow, COLUMN_DATASET, ToCString(record.m_strDatasetID), ToCString(record.m_strDescription));
  SetCellText(nRow, COLUMN_COLOUR, {}, {}, record.m_clrRow);
  const aeolyx_engine_lib::CDateRange& range = record.m_range;
  SetCellText(nRow, COLUMN_START, ToCString(ShortDate(range.GetStart())),
              ToCString(ShortDateAndTime(range.GetStart())));
  SetCellText(nRow, COLUMN_END, ToCString(ShortDate(range.GetEnd())), ToCString(ShortDateAndTime(range.GetEnd())));
  // The zone is looked up by the UTC offset of the start alone; an offset without an entry gives a
  // null pointer and shows as unknown.
  const date_time_functions::STimeZone* pZone =
      date_time_functions::FindTimeZone(range.GetStart().m_oiUTCOffsetMinutes);
  const QString zone = pZone != nullptr ? ToCString(pZone->m_sIdentifier) : QStringLiteral("<unknown>");
  SetCellText(nRow, COLUMN_TIME_ZONE, zone, zone);
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // Held in nanoseconds, the unit passed to the duration formatters; 64 bits reach about 292
  // years.
  const std::int64_t length = range.GetLengthInTicks() * aeolyx_engine_lib::kNanosecondsPerTick;
  constexpr std::int32_t kYears = 1;
  constexpr std::int32_t kDays = 3;
  // The time step is in microseconds and is scaled to match the length. One day in steps of
  // 600,000,000 microseconds is 86,400,000,000,000 / 600,000,000,000 = 144 steps; a part of a step
  // is dropped. A step of zero or less counts as 0 steps, which avoids the division by zero.
  const std::int64_t steps =
      record.m_nTimeStep > 0 ? length / (record.m_nTimeStep * aeolyx_engine_lib::kNanosecondsPerMicrosecond) : 0;
  // The cast cannot wrap to a huge count, as FillList keeps the end at or after the start. The
  // days and years cells share this text as their tooltip.
  const QString summary = ToCString(utilities::UInt64ToString(static_cast<std::uint64_t>(steps), true) +
                                    " time steps, " + preferences.FormatDurationInUnit(length, kDays, 1, true) +
                                    ", " + preferences.FormatDurationInUnit(length, kYears, 1, true));
  SetCellText(nRow, COLUMN_DAYS, ToCString(preferences.FormatDurationInUnit(length, kDays, 0, false)), summary,
              static_cast<std::int32_t>(m_clrDaysColumn));
  SetCellText(nRow, COLUMN_YEARS, ToCString(preferences.FormatDurationInUnit(length, kYears, 1, false)), summary);
  SetCellText(nRow, COLUMN_TIME_STEP,
              ToCString(preferences.FormatDuration(record.m_nTimeStep * aeolyx_engine_lib::kNanosecondsPerMicrosecond,
                                                   '\0', false)));
  // A dataset the workbook holds is marked twice, by an asterisk after the ID and by the
  // background. The asterisk is display text, so code that needs the ID must read m_strDatabaseID
  // and not the cell.
  SetCellText(nRow, COLUMN_DATABASE_ID, ToCString(record.m_strDatabaseID + (record.m_bInWorkbook ? "*" : "")), {},
              record.m_bInWorkbook ? static_cast<std::int32_t>(m_clrInWorkbook) : -1);
  SetCellText(nRow, COLUMN_DESCRIPTION, ToCString(record.m_strDescription));
}

// Null when the row has no record or one of another type; callers have to check.
const SImportDatasetItemData* CListCtrlDatasetsImport::GetRowParameters(int nRow) const {
  return dynamic_cast<const SImportDatasetItemData*>(GetRowRecord(nRow));
}

bool CListCtrlDatasetsImport::GetCombinedDateRange(aeolyx_engine_lib::CDateRange& range, bool allRows) const {
  std::vector<int> rows = allRows ? std::vector<int>{} : GetCheckedItems();
  // Reached with allRows, and also when no row is ticked.
  if (rows.empty()) {
    for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
      rows.push_back(nRow);
    }
  }
  bool bFound = false;
  for (const int nRow : rows) {
    const SImportDatasetItemData* pRow = GetRowParameters(nRow);
    if (pRow == nullptr) {
      continue;
    }
    if (!bFound) {
      // The first span replaces what the caller passed in, so an old value of the range never
      // widens the result.
      range = pRow->m_range;
      bFound = true;
    } else {
      range.Union(pRow->m_range);
    }
  }
  return bFound;
}

}  // namespace ui
