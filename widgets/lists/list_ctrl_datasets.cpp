/*
 * Shows the datasets of a workbook as a table of formatted texts. FillList empties the list, then
 * gives each dataset a row, a record holding its ID and, through FillRow, its cells. FillRow finds
 * the dataset by that ID and formats what its frame reports. The IDs in the records are what links
 * rows to datasets later: they carry the selection over a refill and answer GetSelectedDatasetIDs.
 * InitList has to run before the first fill, since it inserts the columns.
 */
#include "widgets/lists/list_ctrl_datasets.h"

#include <charconv>
#include <optional>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "platform/wait_cursor.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CWorkbook;
using utilities::ToCString;

// The user's short date, and the time of day with the zone in words.
constexpr std::int32_t kShortDate = 2;
constexpr std::int32_t kHoursAndMinutes = 3;

// The units of the preferences' durations.
constexpr std::int32_t kYears = 1;
constexpr std::int32_t kMonths = 2;
constexpr std::int32_t kDays = 3;
constexpr std::int32_t kHours = 4;

struct SColumnLayout {
  const char* szHeading;
  platform::EColumnAlignment eAlignment;
  int nWidth;
};

constexpr platform::EColumnAlignment kLeft = platform::EColumnAlignment::Left;
constexpr platform::EColumnAlignment kRight = platform::EColumnAlignment::Right;

// The entries stand in the order of EColumn, because InsertColumns uses one index for both; a new
// column needs its place in the enum and here. An entry too many does not compile, but one too few
// goes unnoticed and leaves a null heading and width 0.
constexpr SColumnLayout kColumns[CListCtrlDatasets::COLUMN_COUNT] = {{"", kLeft, 100},
                                                                   {"Dataset", kLeft, 120},
                                                                   {"Clr", kLeft, 35},
                                                                   {"Start", kLeft, 80},
                                                                   {"End", kLeft, 80},
                                                                   {"Time Zone", kLeft, 80},
                                                                   {"Days", kRight, 90},
                                                                   {"Years", kRight, 90},
                                                                   {"Time Step", kRight, 100},
                                                                   {"Height", kRight, 100},
                                                                   {"Primary Columns", kLeft, 300},
                                                                   {"Time Steps", kRight, 100},
                                                                   {"Data Columns", kRight, 100},
                                                                   {"Data Points", kRight, 100}};

std::string DateTimeWithZone(const aeolyx_engine_lib::SDateTime& value) {
  return date_time_functions::FormatDateTime(value, kShortDate, kHoursAndMinutes, ' ', true, true);
}

// One decimal, thousands grouped: 80.0 m.
std::string HeightText(float heightInMetres) {
  // The longest float has 39 digits before the point; with sign, point and one decimal that makes
  // 42 characters. The conversion therefore always fits, and its error code is not read.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), heightInMetres, std::chars_format::fixed, 1);
  // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
  std::string text(buffer, result.ptr);
  // Grouping works on the bare number, before the unit is appended.
  utilities::InsertDigitGrouping(text);
  return text + " m";
}

std::string Grouped(std::uint64_t count) { return utilities::UInt64ToString(count, true); }

}  // namespace

CListCtrlDatasets::CListCtrlDatasets(QWidget* pParent) : CListCtrlDatasetsBase(pParent) {}

// Called by InitList of the base class, not by the constructor.
void CListCtrlDatasets::InsertColumns() {
  for (int nColumn = 0; nColumn < COLUMN_COUNT; ++nColumn) {
    const SColumnLayout& layout = kColumns[nColumn];
    InsertColumn(nColumn, QString::fromLatin1(layout.szHeading), layout.eAlignment, layout.nWidth);
  }
}

void CListCtrlDatasets::FillList(const CWorkbook& workbook) {
  const platform::CWaitCursor wait;
  // Optional, so that "nothing was selected" differs from an empty ID: without a value it compares
  // unequal to every dataset ID below.
  std::optional<std::string> remembered;
  // Copied out before DeleteAllItems, since the ID is read from the row's record.
  if (const std::vector<int> selected = GetSelectedItems(); !selected.empty()) {
    remembered = GetRowDatasetID(selected.front());
  }
  // Holds back repainting while rows come and go. A return added before the matching call at the
  // end would leave the widget without updates.
  setUpdatesEnabled(false);
  DeleteAllItems();
  for (const aeolyx_engine_lib::CDataset* pDataset : workbook.GetAllDatasets()) {
    // Inserting at the current count appends, so the rows keep the workbook's order.
    const int nRow = InsertItem(GetItemCount(), QString());
    // The list takes ownership of the record, which is sized by the column count; the columns must
    // therefore exist by now.
    SetItemData(nRow, std::make_unique<SMediocreDatasetItemData>(GetColumnCount(), pDataset->m_sDatasetID));
    FillRow(nRow, pDataset->m_sDatasetID, workbook);
    if (remembered == pDataset->m_sDatasetID) {
      SetItemSelected(nRow, true);
    }
  }
  // Comes after the loop because the widths depend on the texts of all rows.
  AutoSizeColumns(true);
  setUpdatesEnabled(true);
}

// Works in two stages: icon, check box and nickname are set for any ID, even one the workbook does
// not know, and the remaining cells need a frame.
void CListCtrlDatasets::FillRow(int nRow, const std::string& datasetID, const CWorkbook& workbook) {
  const aeolyx_engine_lib::CDataset* pDataset = workbook.GetDataset(datasetID);
  const CDataFrame* pFrame = pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
  // Image 0 is also what GetTypeImage returns for a type without an icon.
  SetItemImage(nRow, COLUMN_DATASET, pFrame != nullptr ? GetTypeImage(pFrame->GetMetadata().m_eStationType) : 0);
  SetCheck(nRow, pDataset != nullptr && pDataset->m_bActive);
  SetCellText(nRow, COLUMN_DATASET,
              ToCString(aeolyx_engine_lib::CWorkbookQuery(&workbook).GetDatasetNickname(datasetID)),
              ToCString(datasetID));
  // The other cells are not touched here; in FillList they belong to a row just inserted and are
  // still empty.
  if (pFrame == nullptr) {
    return;
  }
  const CDataFrame& frame = *pFrame;
  // The cell has neither text nor tooltip: the colour is its whole content.
  SetCellText(nRow, COLUMN_COLOUR, {}, {}, static_cast<std::int32_t>(frame.GetMetadata().m_crColor));

  const aeolyx_engine_lib::CDateRange range = frame.GetDateRange();
  SetCellText(nRow, COLUMN_START, ToCString(date_time_functions::FormatDate(range.GetFirstInstant(), kShortDate)),
              ToCString(DateTimeWithZone(range.GetStart())));
  // The short date comes from the last instant of the range, the tooltip from its end; these are
  // separate values of the range, as are first instant and start above.
  SetCellText(nRow, COLUMN_END, ToCString(date_time_functions::FormatDate(range.GetLastInstant(), kShortDate)),
              ToCString(DateTimeWithZone(range.GetEnd())));

  // The zone is looked up by its UTC offset alone, so datasets from different regions with the
  // same offset show the same zone. An offset without an entry gives <unknown> in both cell and
  // tooltip.
  const date_time_functions::STimeZone* pZone =
      date_time_functions::FindTimeZone(frame.GetReferenceDate().m_oiUTCOffsetMinutes);
  const QString unknownZone = QStringLiteral("<unknown>");
  SetCellText(nRow, COLUMN_TIME_ZONE, pZone != nullptr ? ToCString(pZone->m_sIdentifier) : unknownZone,
              pZone != nullptr ? ToCString(pZone->m_sDescription) : unknownZone);

  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // The duration functions are given nanoseconds, hence the conversion from ticks. A signed 64-bit
  // count of nanoseconds reaches about 292 years.
  const std::int64_t length = range.GetLengthInTicks() * aeolyx_engine_lib::kNanosecondsPerTick;
  const std::uint64_t nTimeSteps = static_cast<std::uint64_t>(frame.GetNumberOfTimeSteps());
  // One tooltip for both the Days and the Years cell: the number of steps, then the same length in
  // hours, days, months and years.
  const std::string summary = Grouped(nTimeSteps) + " time steps, " +
                              utilities::JoinStrings({preferences.FormatDurationInUnit(length, kHours, 1, true),
                                                      preferences.FormatDurationInUnit(length, kDays, 1, true),
                                                      preferences.FormatDurationInUnit(length, kMonths, 1, true),
                                                      preferences.FormatDurationInUnit(length, kYears, 1, true)},
                                                     ", ");
  SetCellText(nRow, COLUMN_DAYS, ToCString(preferences.FormatDurationInUnit(length, kDays, 0, false)),
              ToCString(summary), static_cast<std::int32_t>(m_clrDaysColumn));
  SetCellText(nRow, COLUMN_YEARS, ToCString(preferences.FormatDurationInUnit(length, kYears, 1, false)),
              ToCString(summary));
  // The frame's time step is in microseconds, not in ticks like the range, and so needs its own
  // factor.
  SetCellText(nRow, COLUMN_TIME_STEP,
              ToCString(preferences.FormatDuration(frame.GetTimeStep() * aeolyx_engine_lib::kNanosecondsPerMicrosecond,
                                                   '\0', false)));
  SetCellText(nRow, COLUMN_HEIGHT, ToCString(HeightText(frame.GetSpy().GetMaximumHeightInMetres())));

  utilities::StringList labels;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetSpy().GetPrimaryColumns(0)) {
    labels.push_back(pColumn->GetLabel(false));
  }
  SetCellText(nRow, COLUMN_PRIMARY_COLUMNS, ToCString(utilities::JoinStrings(labels, ", ", ", ")));

  // Hidden and calculated columns count too, as neither visibility nor origin is filtered. No sort
  // order is asked for because only the size is used.
  const std::uint64_t nColumns =
      frame
          .FindColumns(aeolyx_engine_lib::CColumnExpression({}, {}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                                            aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                                            aeolyx_engine_lib::EColumnSortOrder::NONE))
          .size();
  SetCellText(nRow, COLUMN_TIME_STEPS, ToCString(Grouped(nTimeSteps)));
  SetCellText(nRow, COLUMN_DATA_COLUMNS, ToCString(Grouped(nColumns)));
  // A product of sizes, so missing values are counted as well: 52,560 steps with 12 columns give
  // 630,720 points. Both factors are 64 bits wide.
  SetCellText(nRow, COLUMN_DATA_POINTS, ToCString(Grouped(nTimeSteps * nColumns)));
}

std::vector<std::string> CListCtrlDatasets::GetSelectedDatasetIDs() const { return GetDatasetIDs(GetSelectedItems()); }

}  // namespace ui
