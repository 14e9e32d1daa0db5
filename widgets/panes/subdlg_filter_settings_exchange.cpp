// The filter panel's lists and the exchange between its controls and its
// criteria.

#include <QCheckBox>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CFilterCriterionData;
using aeolyx_engine_lib::CFilterCriterionTime;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kMinutesPerDay;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::TriKey;
using EDateMode = CFilterCriterionTime::CDateRangeFilter::EDateMode;

namespace {

// The item data of the end month "=" and the end time "+1:00".
constexpr std::int64_t kSameAsStart = 10000;

// While set, a fill or an exchange changes controls: no user edit.
class CUpdating {
 public:
  // The old value is remembered so that guards can nest. RefillControls holds one while
  // RefillFlagList takes another; when the inner one ends it puts back true, not false, and the
  // flag drops when the outer one ends.
  explicit CUpdating(bool& bFlag) : m_bFlag(bFlag), m_bPrevious(bFlag) { m_bFlag = true; }
  ~CUpdating() { m_bFlag = m_bPrevious; }
  CUpdating(const CUpdating&) = delete;
  CUpdating& operator=(const CUpdating&) = delete;

 private:
  // A reference to the panel's own flag, so the flag must outlive the guard.
  bool& m_bFlag;
  bool m_bPrevious;
};

// Returns -1 when nothing is selected. The items "All" and "<All>" carry -1 too, so callers treat
// no selection and no restriction alike.
std::int64_t SelectedData(const CComboBoxOfIntegers& combo) {
  std::int64_t value = -1;
  return combo.GetSelectedItemData(value) ? value : -1;
}

// Takes minutes since midnight from 0 to 1440: 90 gives "01:30" and 1440 gives "24:00". Those five
// characters and the terminator fit the buffer.
std::string TimeText(std::int64_t minutes) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  return text;
}

// Every visible column of the dataset's current frame, of the type key.
aeolyx_engine_lib::CColumnExpression ColumnsOfDataset(const std::string& datasetID,
                                                      const aeolyx_engine_lib::STypeSubtypeKey& typeKey) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, typeKey, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// True for exactly one entry that names a year; -1 in m_iYear stands for no year. A year choice is
// stored under the mode ALL_DATA, so this test is what tells it from a filter without a date
// range.
bool HasSingleYearSelection(const CFilterCriterionTime& time) {
  return time.m_yearMonths.m_aMonths.size() == 1 && time.m_yearMonths.m_aMonths.front().m_iYear != -1;
}

// No date range: all data over the default period.
void SetAllData(CFilterCriterionTime& time, const CDateRange& defaultPeriod) {
  // The mode alone is not enough: a year left in m_aMonths would still count as a choice of one
  // year, and LoadControls would tick the date range box again.
  time.m_dateRangeFilter.m_iDateMode = EDateMode::ALL_DATA;
  time.m_yearMonths.m_aMonths.clear();
  time.m_dateRangeFilter.SetDateRange(defaultPeriod);
}

}  // namespace

// Spans the active datasets. With none active the range is a default one, so callers test IsValid
// before they rely on its ends.
CDateRange CSubdlgFilterSettings::GetActiveOverallPeriod() const {
  const std::vector<std::string> active = m_pWorkbook->GetDatasetIDs(true);
  if (active.empty()) {
    return {};
  }
  return aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetOverallDateRange(active);
}

// Tries three sources in turn: the host dataset's data frame, then the active datasets together,
// then empty values. Both outputs are set on each path, so callers need not initialise them.
void CSubdlgFilterSettings::FindDefaultPeriod(SDateTime& zone, CDateRange& period) const {
  const aeolyx_engine_lib::CDataset* pHost = m_pWorkbook->GetDataset(m_strHostDatasetID);
  if (pHost != nullptr && pHost->m_pDataFrame != nullptr) {
    zone = pHost->m_pDataFrame->GetReferenceDate();
    period = pHost->m_pDataFrame->GetDateRange();
    return;
  }
  if (!m_pWorkbook->GetDatasetIDs(true).empty()) {
    const aeolyx_engine_lib::CDataset* pFirst = m_pWorkbook->GetFirstDataset();
    // The period below covers the active datasets together, but a zone has to come from one
    // dataset: the first one's reference date, or an empty date if it has no frame.
    zone =
        pFirst != nullptr && pFirst->m_pDataFrame != nullptr ? pFirst->m_pDataFrame->GetReferenceDate() : SDateTime();
    period = GetActiveOverallPeriod();
    return;
  }
  zone = SDateTime();
  period = CDateRange();
}

// Shows a range in the two pickers and remembers it if they cannot show it. SaveTimeCriterion
// later compares the pickers with what was left here, to tell an untouched display from dates the
// user entered.
void CSubdlgFilterSettings::SetDatePickers(const CDateRange& range) {
  QDateTime first;
  QDateTime last;
  utilities::GetPickerDatesForRange(range, first, last);
  const CUpdating updating(m_bUpdating);
  // The limits that specific dates narrowed would pull a period shown here
  // back to them: the pickers are limited to the whole data again.
  const CDateRange overall = GetActiveOverallPeriod();
  // Limits go first, values second: a date set while the old, narrower limits still held would be
  // pulled to them.
  m_pStartDate->SetDateRangeFromPeriod(overall);
  m_pEndDate->SetDateRangeFromPeriod(overall);
  m_pStartDate->setDateTime(first);
  m_pEndDate->setDateTime(last);
  // Of no time, or wholly before or after the data.
  const bool bOutside = range.GetStart().IsValid() && overall.IsValid() &&
                        (!range.IsValid() || range.GetEnd().GetTicks() <= overall.GetStart().GetTicks() ||
                         range.GetStart().GetTicks() >= overall.GetEnd().GetTicks());
  // A range that merely touches the data counts as outside: for data from 1 March on, a period
  // ending at 1 March 00:00 meets the <= test. An empty m_unshownPeriod means the pickers show the
  // range themselves.
  m_unshownPeriod = bOutside ? range : CDateRange();
  // Read back from the pickers instead of copied from first and last, because a picker may have
  // moved the date into its limits. Comparing with the requested dates would then look like a user
  // edit.
  m_unshownFirst = m_pStartDate->dateTime();
  m_unshownLast = m_pEndDate->dateTime();
}

// Switches the group off outside a full save, so it brings group state, box and criteria into line
// itself. Without criteria just the first two change.
void CSubdlgFilterSettings::TurnDateRangeOff() {
  m_aGroups[DATE_RANGE_GROUP].m_bChecked = false;
  m_pchkDateRange->setChecked(false);
  if (m_pCriteria == nullptr) {
    return;
  }
  // The criteria follow the box, as a save of the unchecked box leaves
  // them: no range in force that the panel does not show.
  SDateTime zone;
  // Found afresh here, since m_exchangePeriod holds the period of the last UpdateData and the
  // datasets may have changed since.
  CDateRange period;
  FindDefaultPeriod(zone, period);
  SetAllData(m_pCriteria->GetTimeCriterionForChange(), period);
}

// The flag list may be absent, and then nothing is done. The criteria's flags are put back just
// when the flag criterion applies; otherwise the list stays as the fill left it.
void CSubdlgFilterSettings::RefillFlagList() {
  if (m_pFlagList == nullptr) {
    return;
  }
  const CUpdating updating(m_bUpdating);
  m_pFlagList->SetFlagsOfWorkbook(*m_pWorkbook, true);
  // A refill shows the flags the filter takes in, not the defaults, so that
  // the next edit keeps them.
  if (m_pCriteria != nullptr && m_pCriteria->m_flagCriterion.m_bApply) {
    m_pFlagList->SetCheckedFlagIDs(m_pCriteria->m_flagCriterion.m_setSelectedFlagIDs);
  }
}

// Rebuilds the lists from the workbook in order of dependence: datasets before the columns read
// from them, the sector count before the sectors. The unlisted columns are noted once both column
// lists are filled.
void CSubdlgFilterSettings::RefillControls() {
  if (!IsCreated()) {
    return;
  }
  const CUpdating updating(m_bUpdating);
  RefillFlagList();
  const bool bCriteria = m_pCriteria != nullptr;
  // The dataset of a criterion in force wins over the one now shown, so that the column list
  // filled later can contain the criterion's column. The panel shows the first data criterion.
  const std::string dataDataset = bCriteria && !m_pCriteria->m_aDataCriteria.empty()
                                      ? m_pCriteria->m_aDataCriteria.front().m_kColumn.m_sDatasetID
                                      : GetSensorDatasetToShow(*m_pcmbDataDataset);
  m_pcmbDataDataset->FillFromWorkbookSelecting(*m_pWorkbook, dataDataset, true, false, false);
  const bool bSector = bCriteria && !m_pCriteria->m_sectorCriteria.m_aSectors.empty();
  const std::string directionDataset =
      bSector ? m_pCriteria->m_sectorCriteria.m_aSectors.front().m_kDirectionColumn.m_sDatasetID
              : GetSensorDatasetToShow(*m_pcmbDirectionDataset);
  m_pcmbDirectionDataset->FillFromWorkbookSelecting(*m_pWorkbook, directionDataset, true, false, false);
  FillMonthAndTimeCombos();
  FillDayOfWeekCombo();
  RefillDirectionColumnCombo();
  m_pcmbSectorCount->Fill(72, false);
  if (bSector) {
    // Has to come before RefillSectorCombo, which builds its labels from the selected count.
    m_pcmbSectorCount->SelectItemData(
        static_cast<std::int64_t>(m_pCriteria->m_sectorCriteria.m_aSectors.front().m_nSectors));
  }
  RefillSectorCombo();
  RefillDataColumnCombo();
  NoteUnlistedConditionColumns();
  FillScopeCombo();
  RefillEntryCombo();
}

// Remembers a criterion's column when the column combo does not have it selected, for instance
// because it is hidden and so not listed. A save then writes the remembered key back instead of
// whatever column the combo happens to show.
void CSubdlgFilterSettings::NoteUnlistedConditionColumns() {
  const auto unlisted = [](const CComboBoxOfColumns& combo, const TriKey* pKey) {
    // A default key means there is nothing to remember. The save methods test for that by an empty
    // m_sColumnID.
    return pKey != nullptr && !(combo.GetSelectedColumnKey() == *pKey) ? *pKey : TriKey();
  };
  const bool bData = m_pCriteria != nullptr && !m_pCriteria->m_aDataCriteria.empty();
  const bool bSector = m_pCriteria != nullptr && !m_pCriteria->m_sectorCriteria.m_aSectors.empty();
  m_kUnlistedDataColumn =
      unlisted(*m_pcmbDataColumn, bData ? &m_pCriteria->m_aDataCriteria.front().m_kColumn : nullptr);
  m_kUnlistedDirectionColumn = unlisted(
      *m_pcmbDirectionColumn, bSector ? &m_pCriteria->m_sectorCriteria.m_aSectors.front().m_kDirectionColumn : nullptr);
}

// Keeps the dataset the combo shows while it is still active, and otherwise falls back to the host
// dataset, whose ID may be empty.
std::string CSubdlgFilterSettings::GetSensorDatasetToShow(const CComboBoxOfDatasets& combo) const {
  const std::string shown = combo.GetSelectedDatasetID();
  const std::vector<std::string> active = m_pWorkbook->GetDatasetIDs(true);
  return !shown.empty() && std::find(active.begin(), active.end(), shown) != active.end() ? shown
                                                                                          : m_strHostDatasetID;
}

// Moves the two sensor groups to the host dataset, each on its own: with a sector in force but no
// data criterion, the data column list moves and the direction list stays.
void CSubdlgFilterSettings::ShowHostSensors() {
  if (!IsCreated() || m_strHostDatasetID.empty()) {
    return;
  }
  const CUpdating updating(m_bUpdating);
  // A group whose criterion is in force keeps the column the user chose.
  const bool bData = m_pCriteria != nullptr && !m_pCriteria->m_aDataCriteria.empty();
  // The comparison with the current selection avoids a needless refill when the host's columns are
  // already listed.
  if (!bData && m_pcmbDataDataset->GetSelectedDatasetID() != m_strHostDatasetID) {
    // The dataset is selected first because RefillDataColumnCombo reads it from this combo.
    m_pcmbDataDataset->SelectDatasetID(m_strHostDatasetID);
    RefillDataColumnCombo();
    UpdateUnitsLabels();
  }
  const bool bSector = m_pCriteria != nullptr && !m_pCriteria->m_sectorCriteria.m_aSectors.empty();
  if (!bSector && m_pcmbDirectionDataset->GetSelectedDatasetID() != m_strHostDatasetID) {
    m_pcmbDirectionDataset->SelectDatasetID(m_strHostDatasetID);
    RefillDirectionColumnCombo();
  }
  // The other dataset's names may need other widths.
  ArrangeControls();
}

// Fills four lists anew and keeps their choices. It has to run again when m_nTimeStepMinutes
// changes, since the listed times depend on it.
void CSubdlgFilterSettings::FillMonthAndTimeCombos() {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const CUpdating updating(m_bUpdating);
  // An empty combo has had no choice yet and takes the initial value: January to December, 00:00
  // to 24:00. Later fills keep what is selected.
  const auto keep = [](const CComboBoxOfIntegers& combo, std::int64_t initial) {
    return combo.count() == 0 ? initial : SelectedData(combo);
  };
  // The four choices are read before the first ReplaceItems, as they have to be restored into the
  // new lists afterwards.
  const std::int64_t startMonth = keep(*m_pcmbStartMonth, 1);
  const std::int64_t endMonth = keep(*m_pcmbEndMonth, 12);
  const std::int64_t startTime = keep(*m_pcmbStartTime, 0);
  const std::int64_t endTime = keep(*m_pcmbEndTime, kMinutesPerDay);
  CComboBoxOfIntegers::CItems months;
  for (std::size_t n = 0; n < kMonths.size(); ++n) {
    months.emplace_back(kMonths[n], static_cast<std::int64_t>(n) + 1);
  }
  m_pcmbStartMonth->ReplaceItems(months);
  // Added after the start list has been filled, so "=" appears in the end list alone.
  months.emplace_back("=", kSameAsStart);
  m_pcmbEndMonth->ReplaceItems(months);
  // A step of zero or less would keep the loops below from ever reaching the end of the day, so 30
  // minutes stand in for it.
  const std::int64_t step = m_nTimeStepMinutes > 0 ? m_nTimeStepMinutes : 30;
  CComboBoxOfIntegers::CItems starts;
  // Starts stop before midnight and ends begin one step later. With a step of 30, starts run from
  // 00:00 to 23:30 and ends from 00:30 to 24:00.
  for (std::int64_t minutes = 0; minutes < kMinutesPerDay; minutes += step) {
    starts.emplace_back(TimeText(minutes), minutes);
  }
  m_pcmbStartTime->ReplaceItems(starts);
  CComboBoxOfIntegers::CItems ends;
  for (std::int64_t minutes = step; minutes <= kMinutesPerDay; minutes += step) {
    ends.emplace_back(TimeText(minutes), minutes);
  }
  // The data 10000 lies above 1440, the largest minute count in the list, so it cannot be mistaken
  // for a time; nor can it be mistaken for a month in the other list.
  ends.emplace_back("+1:00", kSameAsStart);
  m_pcmbEndTime->ReplaceItems(ends);
  m_pcmbStartMonth->SelectItemData(startMonth);
  m_pcmbEndMonth->SelectItemData(endMonth);
  m_pcmbStartTime->SelectItemData(startTime);
  m_pcmbEndTime->SelectItemData(endTime);
}

void CSubdlgFilterSettings::FillDayOfWeekCombo() {
  const CUpdating updating(m_bUpdating);
  // A refill keeps the choice, so that the next edit keeps the weekday in
  // force; a new list starts at "<All>".
  const std::int64_t previous = m_pcmbWeekday->count() == 0 ? -1 : SelectedData(*m_pcmbWeekday);
  // The data goes unchanged into m_iWeekday and comes back from there in LoadControls, so these
  // codes have to stay those of the criterion. -1 is also what a save writes when the weekday
  // group is off.
  m_pcmbWeekday->ReplaceItems({{"<All>", -1},
                               {"Weekdays", -3},
                               {"Weekends", -2},
                               {"Monday", 0},
                               {"Tuesday", 1},
                               {"Wednesday", 2},
                               {"Thursday", 3},
                               {"Friday", 4},
                               {"Saturday", 5},
                               {"Sunday", 6}});
  m_pcmbWeekday->SelectItemData(previous);
}

// Lists the mean WD columns of the dataset selected in the direction dataset combo, so that combo
// must have its selection before this is called.
void CSubdlgFilterSettings::RefillDirectionColumnCombo() {
  const CUpdating updating(m_bUpdating);
  const auto typeKey = aeolyx_engine_lib::MakeTypeKey(aeolyx_engine_lib::EMeasurementType::WD,
                                                      aeolyx_engine_lib::EMeasurementSubtype::MEAN);
  m_pcmbDirectionColumn->FillFromWorkbook(
      *m_pWorkbook, ColumnsOfDataset(m_pcmbDirectionDataset->GetSelectedDatasetID(), typeKey), false);
}

// Depends on the selected data dataset in the same way, but passes a default type key where the
// direction list names a type.
void CSubdlgFilterSettings::RefillDataColumnCombo() {
  const CUpdating updating(m_bUpdating);
  m_pcmbDataColumn->FillFromWorkbook(*m_pWorkbook, ColumnsOfDataset(m_pcmbDataDataset->GetSelectedDatasetID(), {}),
                                     false);
}

void CSubdlgFilterSettings::RefillSectorCombo() {
  const CUpdating updating(m_bUpdating);
  const std::int64_t sectors = SelectedData(*m_pcmbSectorCount);
  // The choice is kept by its label, not by its number, because a number means another direction
  // once the count changes: sector 3 of 12 does not lie where sector 3 of 16 does.
  const QString previous = m_pcmbSector->currentText();
  CComboBoxOfIntegers::CItems items{{"All", -1}};
  // Without a selected count SelectedData gives -1, and "All" stays the sole item.
  if (sectors > 0) {
    const std::vector<std::string> labels = aeolyx_engine_lib::GetSectorLabels(
        static_cast<std::int32_t>(sectors), aeolyx_engine_lib::SSectorLabelOptions{0, true});
    for (std::size_t n = 0; n < labels.size(); ++n) {
      items.emplace_back(labels[n], static_cast<std::int64_t>(n));
    }
  }
  m_pcmbSector->ReplaceItems(items);
  // A label missing from the new list gives -1 from findText, which clears the selection; the next
  // step then falls back to "All".
  m_pcmbSector->setCurrentIndex(m_pcmbSector->findText(previous));
  if (m_pcmbSector->currentIndex() < 0) {
    m_pcmbSector->SelectItemData(-1);
  }
}

// Offers the scopes that the panel's three switches allow. The item data are concurrency modes,
// which SaveControls stores as they are.
void CSubdlgFilterSettings::FillScopeCombo() {
  if (!IsCreated()) {
    return;
  }
  const CUpdating updating(m_bUpdating);
  const std::int64_t previous = SelectedData(*m_pcmbScope);
  CComboBoxOfIntegers::CItems items;
  if (m_bOfferWithinLayer) {
    items.emplace_back("within each layer", aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_LAYERS);
  }
  if (m_bOfferWithinDataset) {
    items.emplace_back("within each dataset", aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_DATASETS);
  }
  // This scope also needs an active dataset, so the list can change with the workbook even if the
  // switches do not.
  if (m_bOfferAcrossDatasets && !m_pWorkbook->GetDatasetIDs(true).empty()) {
    items.emplace_back("across datasets", aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS);
  }
  m_pcmbScope->ReplaceItems(items);
  m_pcmbScope->SelectItemData(previous);
}

// Builds the choices in display order. Their positions become the combo's item data, so the
// returned vector and the combo's items have to be replaced together, as RefillEntryCombo does.
std::vector<CSubdlgFilterSettings::SDateRangeEntry> CSubdlgFilterSettings::BuildDateRangeEntries() const {
  std::vector<SDateRangeEntry> entries;
  if (m_pWorkbook->GetDatasetIDs(true).size() >= 2) {
    entries.push_back({SDateRangeEntry::OVERLAP_PERIOD, "overlap period", 0});
  }
  // Offered without a condition, so the list is not empty and a first fill finds its default
  // entry.
  entries.push_back({SDateRangeEntry::SPECIFIC, "specific", 0});
  const CDateRange overall = GetActiveOverallPeriod();
  // A single calendar year would add nothing to the whole period. Data from May 2019 to February
  // 2020 gives the entries "year 2019" and "year 2020".
  if (date_time_functions::GetNumberOfCalendarYears(overall) >= 2) {
    for (const std::int64_t year : date_time_functions::GetCalendarYears(overall)) {
      entries.push_back({SDateRangeEntry::YEAR, "year " + std::to_string(year), year});
    }
  }
  const std::vector<aeolyx_engine_lib::SNamedDateRange> periods =
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetCalibrationPeriods(m_akAnalysedColumns);
  if (periods.size() >= 2) {
    for (std::size_t n = 0; n < periods.size(); ++n) {
      // Keeps the position among the periods, not the range itself. SaveTimeCriterion queries the
      // periods again and looks the range up by this index.
      entries.push_back({SDateRangeEntry::MEASUREMENT_PERIOD, periods[n].m_sName, static_cast<std::int64_t>(n)});
    }
  }
  return entries;
}

void CSubdlgFilterSettings::RefillEntryCombo() {
  if (!IsCreated()) {
    return;
  }
  const CUpdating updating(m_bUpdating);
  const std::int64_t position = SelectedData(*m_pcmbDateEntry);
  const bool bPrevious = position >= 0 && position < static_cast<std::int64_t>(m_aDateRangeEntries.size());
  // A copy, taken before m_aDateRangeEntries is replaced: the combo still holds a position in the
  // old vector.
  const SDateRangeEntry previous =
      bPrevious ? m_aDateRangeEntries[static_cast<std::size_t>(position)] : SDateRangeEntry();
  // Positions shift when the entries change. With one active dataset "specific" is at 0; a second
  // puts "overlap period" there and moves it to 1. The choice is therefore found again by its
  // entry, not by its position.
  m_aDateRangeEntries = BuildDateRangeEntries();
  CComboBoxOfIntegers::CItems items;
  for (std::size_t n = 0; n < m_aDateRangeEntries.size(); ++n) {
    items.emplace_back(m_aDateRangeEntries[n].m_strName, static_cast<std::int64_t>(n));
  }
  const bool bNewEntries = m_pcmbDateEntry->ReplaceItems(items);
  // Without a previous choice: the specific dates.
  const auto found =
      bPrevious ? std::find(m_aDateRangeEntries.begin(), m_aDateRangeEntries.end(), previous)
                : std::find_if(m_aDateRangeEntries.begin(), m_aDateRangeEntries.end(),
                               [](const SDateRangeEntry& e) { return e.m_nKind == SDateRangeEntry::SPECIFIC; });
  // A previous entry that is gone gives way to the first one: "overlap period" with two or more
  // active datasets, otherwise "specific".
  m_pcmbDateEntry->SelectItemData(found != m_aDateRangeEntries.end() ? found - m_aDateRangeEntries.begin() : 0);
  // The periods' names may need a wider list.
  if (bNewEntries) {
    ArrangeControls();
  }
}

// True writes the controls into the criteria, false shows the criteria in the controls. Without
// criteria or before the controls exist it does nothing.
void CSubdlgFilterSettings::UpdateData(bool bSaveAndValidate) {
  if (m_pCriteria == nullptr || !IsCreated()) {
    return;
  }
  const CUpdating updating(m_bUpdating);
  // Both directions use these two members, so they are refreshed first: the zone gives the dates
  // from the pickers their offset, and the period is the range of a filter without dates.
  FindDefaultPeriod(m_dtExchangeZone, m_exchangePeriod);
  if (bSaveAndValidate) {
    SaveControls();
  } else {
    LoadControls();
  }
}

// Shows the criteria in the controls. The lists should already be filled, since the entries and
// scopes are selected from what they hold; just the sector and column lists are refilled on the
// way.
void CSubdlgFilterSettings::LoadControls() {
  const CFilterCriteria& criteria = *m_pCriteria;
  const CFilterCriterionTime& time = criteria.GetTimeCriterion();
  const CDateRange& custom = time.m_dateRangeFilter.m_customRange;
  // A custom range lacking either end is not shown; the pickers then span the default period.
  SetDatePickers(custom.GetStart().IsValid() && custom.GetEnd().IsValid() ? custom : m_exchangePeriod);

  float fMin = 0.0f;
  float fMax = 50.0f;
  if (!criteria.m_aDataCriteria.empty()) {
    const CFilterCriterionData& first = criteria.m_aDataCriteria.front();
    const std::int32_t code = first.m_iComparison;
    // A comparison becomes two boxes. AT_LEAST 3 ticks the minimum, AT_MOST 3 the maximum, BETWEEN
    // 3 and 25 both, and EQUAL_TO 3 both with 3 in each edit.
    m_bMinOn = code == CFilterCriterionData::GREATER_THAN || code == CFilterCriterionData::EQUAL_TO ||
               code == CFilterCriterionData::AT_LEAST || code == CFilterCriterionData::BETWEEN;
    m_bMaxOn = code == CFilterCriterionData::LESS_THAN || code == CFilterCriterionData::EQUAL_TO ||
               code == CFilterCriterionData::AT_MOST || code == CFilterCriterionData::BETWEEN;
    fMin = first.m_fFirstLimit;
    // Apart from BETWEEN the comparisons have one limit, kept in m_fFirstLimit even when it is a
    // maximum, as SaveDataCriterion stores it.
    fMax = code == CFilterCriterionData::BETWEEN ? first.m_fSecondLimit : first.m_fFirstLimit;
  }
  m_iConcurrencyMode = criteria.m_concurrency.m_iMode;

  // 1 and 3: the boxes; the date range is also on for the choice of one
  // year.
  const std::int32_t dateMode = time.m_dateRangeFilter.m_iDateMode;
  // This group's state is derived from the criteria. The other groups are shown below as m_aGroups
  // already has them.
  m_aGroups[DATE_RANGE_GROUP].m_bChecked = dateMode != EDateMode::ALL_DATA || HasSingleYearSelection(time);
  m_pchkFlag->setChecked(m_aGroups[FLAG_GROUP].m_bChecked);
  m_pchkDateRange->setChecked(m_aGroups[DATE_RANGE_GROUP].m_bChecked);
  m_pchkMonthTime->setChecked(m_aGroups[MONTH_TIME_GROUP].m_bChecked);
  m_pchkWeekday->setChecked(m_aGroups[DAY_OF_WEEK_GROUP].m_bChecked);
  m_pchkSector->setChecked(m_aGroups[DIRECTION_SECTOR_GROUP].m_bChecked);
  m_pchkData->setChecked(m_aGroups[DATA_COLUMN_GROUP].m_bChecked);
  m_pchkMin->setChecked(m_bMinOn);
  m_pchkMax->setChecked(m_bMaxOn);
  m_pchkConcurrency->setChecked(m_iConcurrencyMode != 0);

  // 2: the flags.
  if (IsPanelEnabled() && m_pFlagList != nullptr) {
    m_pFlagList->SetCheckedFlagIDs(criteria.m_flagCriterion.m_setSelectedFlagIDs);
  }

  // 3: the entry in force.
  const auto choose = [this](auto predicate) {
    const auto found = std::find_if(m_aDateRangeEntries.begin(), m_aDateRangeEntries.end(), predicate);
    // An entry no longer in the list is shown as the first one.
    m_pcmbDateEntry->SelectItemData(found != m_aDateRangeEntries.end() ? found - m_aDateRangeEntries.begin() : 0);
  };
  // The default branch takes ALL_DATA, under which a year is stored. With no year in force the
  // combo keeps its entry, ready for when the box is ticked.
  switch (dateMode) {
    case EDateMode::OVERLAP_PERIOD:
      choose([](const SDateRangeEntry& e) { return e.m_nKind == SDateRangeEntry::OVERLAP_PERIOD; });
      break;
    case EDateMode::CUSTOM_RANGE:
      choose([](const SDateRangeEntry& e) { return e.m_nKind == SDateRangeEntry::SPECIFIC; });
      break;
    case EDateMode::SECOND_RANGE:
      choose([this](const SDateRangeEntry& e) {
        // The criteria hold the period's range but not its place in the list, so the entry is
        // found through the index remembered by the last save.
        return e.m_nKind == SDateRangeEntry::MEASUREMENT_PERIOD && e.m_nIndex == m_nMeasurementPeriodIndex;
      });
      break;
    default:
      // The year in force is the one shown.
      if (HasSingleYearSelection(time)) {
        const std::int64_t year = time.m_yearMonths.m_aMonths.front().m_iYear;
        choose([year](const SDateRangeEntry& e) { return e.m_nKind == SDateRangeEntry::YEAR && e.m_nIndex == year; });
      }
      break;
  }

  // 4 and 5: months and times.
  const bool bStartMonth = time.m_iFirstMonth != -1;
  const bool bEndMonth = time.m_iLastMonth != -1;
  m_pcmbStartMonth->SelectItemData(bStartMonth ? time.m_iFirstMonth : 1);
  // The inverse of the save, which stores "=" as -1. A first month of 6 with no last month shows
  // "Jun" and "="; with neither set the combos show January to December.
  m_pcmbEndMonth->SelectItemData(bEndMonth ? time.m_iLastMonth : (bStartMonth ? kSameAsStart : 12));
  const bool bStartTime = time.m_iTimeOfDayStart != -1;
  const bool bEndTime = time.m_iTimeOfDayEnd != -1;
  // The criterion counts in microseconds and the list in minutes: 5,400,000,000 becomes 90, the
  // item "01:30".
  m_pcmbStartTime->SelectItemData(bStartTime ? time.m_iTimeOfDayStart / kMicrosecondsPerMinute : 0);
  m_pcmbEndTime->SelectItemData(bEndTime     ? time.m_iTimeOfDayEnd / kMicrosecondsPerMinute
                                : bStartTime ? kSameAsStart
                                             : kMinutesPerDay);

  // 6 and 7: weekday and sector.
  m_pcmbWeekday->SelectItemData(time.m_iWeekday);
  if (!criteria.m_sectorCriteria.m_aSectors.empty()) {
    const aeolyx_engine_lib::CFilterCriterionDirectionSector& sector = criteria.m_sectorCriteria.m_aSectors.front();
    // The order matters: the count decides which sectors RefillSectorCombo lists, and the sector
    // can be selected after that. Likewise the dataset below comes before its column list, and the
    // list before the column.
    m_pcmbSectorCount->SelectItemData(static_cast<std::int64_t>(sector.m_nSectors));
    RefillSectorCombo();
    m_pcmbSector->SelectItemData(static_cast<std::int64_t>(sector.m_iSector));
    m_pcmbDirectionDataset->SelectDatasetID(sector.m_kDirectionColumn.m_sDatasetID);
    RefillDirectionColumnCombo();
    m_pcmbDirectionColumn->SelectColumnKey(m_pWorkbook, sector.m_kDirectionColumn);
  }
  if (!criteria.m_aDataCriteria.empty()) {
    const TriKey& key = criteria.m_aDataCriteria.front().m_kColumn;
    m_pcmbDataDataset->SelectDatasetID(key.m_sDatasetID);
    RefillDataColumnCombo();
    m_pcmbDataColumn->SelectColumnKey(m_pWorkbook, key);
  }
  NoteUnlistedConditionColumns();

  // 8 and 9: the limits and the scope.
  // Shown rounded, kept whole: a save the user changed no limit for keeps
  // the limits of the criteria.
  const auto showLimit = [](CSmartEdit& edit, float fLimit) {
    edit.SetTextImmediately(
        utilities::ToCString(utilities::FloatToString(fLimit, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 6)));
    KeepEditNumber(edit, fLimit);
  };
  showLimit(*m_pMinEdit, fMin);
  showLimit(*m_pMaxEdit, fMax);
  UpdateUnitsLabels();
  // Mode 0 means no requirement and is no scope to select, so with the box off the combo keeps its
  // choice.
  if (m_pchkConcurrency->isChecked() && m_pcmbScope->count() > 0) {
    m_pcmbScope->SelectItemData(m_iConcurrencyMode);
  }
}

// Writes the controls into the criteria. The boxes are read into m_aGroups first, because
// SaveTimeCriterion and SaveDataCriterion look there and not at the boxes.
void CSubdlgFilterSettings::SaveControls() {
  // 1: the boxes and the concurrency mode.
  m_aGroups[FLAG_GROUP].m_bChecked = m_pchkFlag->isChecked();
  m_aGroups[DATE_RANGE_GROUP].m_bChecked = m_pchkDateRange->isChecked();
  m_aGroups[MONTH_TIME_GROUP].m_bChecked = m_pchkMonthTime->isChecked();
  m_aGroups[DAY_OF_WEEK_GROUP].m_bChecked = m_pchkWeekday->isChecked();
  m_aGroups[DIRECTION_SECTOR_GROUP].m_bChecked = m_pchkSector->isChecked();
  m_aGroups[DATA_COLUMN_GROUP].m_bChecked = m_pchkData->isChecked();
  m_bMinOn = m_pchkMin->isChecked();
  m_bMaxOn = m_pchkMax->isChecked();
  m_iConcurrencyMode = m_pchkConcurrency->isChecked() ? static_cast<std::int32_t>(SelectedData(*m_pcmbScope)) : 0;

  // 3: the flags.
  aeolyx_engine_lib::CFilterCriterionFlag flags = m_pCriteria->m_flagCriterion;
  if (!m_aGroups[FLAG_GROUP].m_bChecked) {
    // Just the switch is cleared. The sets of flags stay, so LoadControls can still show the
    // choice while the group is off.
    flags.m_bApply = false;
  } else if (m_pFlagList != nullptr && m_pFlagList->count() > 0) {
    // Reached with a filled list only: a missing or empty one leaves the flag criterion as it was,
    // so its chosen flags are not wiped before the list has been filled.
    flags.m_bApply = true;
    flags.m_bAllColumns = true;
    flags.m_setSelectedFlagIDs = m_pFlagList->GetCheckedFlagIDs();
    flags.m_setExcludedFlagIDs = m_pFlagList->GetUncheckedFlagIDs();
  }
  m_pCriteria->m_flagCriterion = flags;

  SaveTimeCriterion();
  // 5 and 6: the sector.
  m_pCriteria->m_sectorCriteria.m_aSectors.clear();
  // "All" gives -1 here. The sectors have just been cleared, so the filter then has no direction
  // criterion even with the box ticked.
  const std::int64_t sector = SelectedData(*m_pcmbSector);
  const std::int64_t sectors = SelectedData(*m_pcmbSectorCount);
  if (m_aGroups[DIRECTION_SECTOR_GROUP].m_bChecked && sector >= 0 && sectors > 0) {
    // A column noted as unlisted takes precedence over the combo's, which shows some other column
    // in that case.
    m_pCriteria->AddDirectionSector(static_cast<std::uint64_t>(sector), static_cast<std::uint64_t>(sectors),
                                    m_kUnlistedDirectionColumn.m_sColumnID.empty()
                                        ? m_pcmbDirectionColumn->GetSelectedColumnKey()
                                        : m_kUnlistedDirectionColumn);
  } else {
    // With no sector saved there is no column left to preserve, so the next sector takes the
    // column the combo shows.
    m_kUnlistedDirectionColumn = {};
  }
  SaveDataCriterion();
  m_pCriteria->m_concurrency.m_iMode = m_iConcurrencyMode;
}

// Works on a copy that is written back in one step at the end; dates refers into that copy.
// Settings without a control here are carried over from the present criterion.
void CSubdlgFilterSettings::SaveTimeCriterion() {
  CFilterCriterionTime time = m_pCriteria->GetTimeCriterion();
  CFilterCriterionTime::CDateRangeFilter& dates = time.m_dateRangeFilter;

  // 4.1: months and times.
  if (m_aGroups[MONTH_TIME_GROUP].m_bChecked) {
    time.m_iFirstMonth = SelectedData(*m_pcmbStartMonth);
    const std::int64_t endMonth = SelectedData(*m_pcmbEndMonth);
    // "=" is stored as no last month; LoadControls turns a set first month without a last one back
    // into "=".
    time.m_iLastMonth = endMonth == kSameAsStart ? -1 : endMonth;
    time.m_iTimeOfDayStart = SelectedData(*m_pcmbStartTime) * kMicrosecondsPerMinute;
    const std::int64_t endTime = SelectedData(*m_pcmbEndTime);
    // "24:00" is 1440 minutes and is stored as 86,400,000,000 microseconds. "+1:00" is stored as
    // no end, just as "=" is for the month.
    time.m_iTimeOfDayEnd = endTime == kSameAsStart ? -1 : endTime * kMicrosecondsPerMinute;
  } else {
    time.m_iFirstMonth = -1;
    time.m_iLastMonth = -1;
    time.m_iTimeOfDayStart = -1;
    time.m_iTimeOfDayEnd = -1;
  }

  // 4.2 and 4.3: the date range.
  if (m_aGroups[DATE_RANGE_GROUP].m_bChecked) {
    const std::int64_t position = SelectedData(*m_pcmbDateEntry);
    const SDateRangeEntry entry = position >= 0 && position < static_cast<std::int64_t>(m_aDateRangeEntries.size())
                                      ? m_aDateRangeEntries[static_cast<std::size_t>(position)]
                                      : SDateRangeEntry{SDateRangeEntry::OVERLAP_PERIOD, {}, 0};
    // Drops a year chosen earlier, which would otherwise go on restricting the filter beside the
    // new range. The year branch sets its own again.
    time.m_yearMonths.m_aMonths.clear();
    const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
    switch (entry.m_nKind) {
      case SDateRangeEntry::OVERLAP_PERIOD: {
        dates.m_iDateMode = EDateMode::OVERLAP_PERIOD;
        const CDateRange common = query.GetCommonDateRange(m_pWorkbook->GetDatasetIDs(true));
        dates.SetDateRange(common);
        SetDatePickers(common);
        break;
      }
      case SDateRangeEntry::MEASUREMENT_PERIOD: {
        const std::vector<aeolyx_engine_lib::SNamedDateRange> periods =
            query.GetCalibrationPeriods(m_akAnalysedColumns);
        // The periods are queried anew and may be fewer than when the list was built, so the index
        // is checked before use.
        if (entry.m_nIndex >= 0 && entry.m_nIndex < static_cast<std::int64_t>(periods.size())) {
          const CDateRange& period = periods[static_cast<std::size_t>(entry.m_nIndex)].m_range;
          dates.m_iDateMode = EDateMode::SECOND_RANGE;
          dates.m_secondRange = period;
          // Remembered for LoadControls, which finds the entry by this index.
          m_nMeasurementPeriodIndex = entry.m_nIndex;
          dates.SetDateRange(period);
          SetDatePickers(period);
        } else {
          dates.m_iDateMode = EDateMode::ALL_DATA;
        }
        break;
      }
      case SDateRangeEntry::SPECIFIC: {
        // The pickers' ticks carry no offset of their own, so both ends get that of the exchange
        // zone.
        const std::optional<std::int32_t> offset = m_dtExchangeZone.m_oiUTCOffsetMinutes;
        const SDateTime from = SDateTime::FromTicks(utilities::PickerDateTimeToTicks(m_pStartDate->dateTime()), offset);
        const SDateTime to = SDateTime::FromTicks(utilities::PickerDateTimeToTicks(m_pEndDate->dateTime()), offset);
        const CDateRange overall = GetActiveOverallPeriod();
        dates.m_iDateMode = EDateMode::CUSTOM_RANGE;
        // Both pickers still stand where SetDatePickers left them, so the user has changed
        // nothing. The remembered period is used, not the dates shown in its place. A change to
        // either picker makes the dates shown count.
        if (m_unshownPeriod.GetStart().IsValid() && m_pStartDate->dateTime() == m_unshownFirst &&
            m_pEndDate->dateTime() == m_unshownLast) {
          // Its whole days within the data, as the pickers would give them
          // could they show it: none, a period of no time.
          dates.SetDateRange(m_unshownPeriod.IsValid() ? CDateRange::WholeDaysWithin(m_unshownPeriod.GetStart(),
                                                                                     m_unshownPeriod.GetLastInstant(),
                                                                                     overall)
                                                       : m_unshownPeriod);
        } else {
          dates.SetDateRange(overall.IsValid() ? CDateRange::WholeDaysWithin(from, to, overall) : CDateRange());
        }
        // Each picker is now limited by the other, so the start cannot pass the end. The end is
        // limited second, by the start as it then stands. SetDatePickers lifts these limits again.
        m_pStartDate->SetDateRange(utilities::ToPickerDateTime(overall.GetStart()), m_pEndDate->dateTime());
        m_pEndDate->SetDateRange(m_pStartDate->dateTime(), utilities::ToPickerDateTime(overall.GetEnd()));
        break;
      }
      default: {
        // A year is stored under ALL_DATA with its number among the year and month entries, which
        // is the form HasSingleYearSelection recognises.
        dates.m_iDateMode = EDateMode::ALL_DATA;
        time.SetYear(entry.m_nIndex);
        CDateRange year = CDateRange::Year(static_cast<std::int32_t>(entry.m_nIndex), m_dtExchangeZone);
        // Cuts the year to the data: with data from May 2020 on, the year 2020 becomes May to
        // December, and the pickers show that.
        year.Intersect(m_exchangePeriod, true);
        dates.SetDateRange(year);
        SetDatePickers(year);
        break;
      }
    }
  } else {
    SetAllData(time, m_exchangePeriod);
  }

  // 4.4 and 4.5: the weekday, then every setting into the criteria.
  time.m_iWeekday = m_aGroups[DAY_OF_WEEK_GROUP].m_bChecked ? SelectedData(*m_pcmbWeekday) : -1;
  m_pCriteria->GetTimeCriterionForChange().CopyFrom(time);
}

// Replaces the data criteria with at most one, built from the two boxes and their limits. Neither
// box ticked, or a column the workbook does not have, leaves none.
void CSubdlgFilterSettings::SaveDataCriterion() {
  // Returns the number kept by LoadControls while the user has not changed the edit, so rounding
  // for display does not alter the limit.
  const float min = ReadEditNumber(*m_pMinEdit);
  const float max = ReadEditNumber(*m_pMaxEdit);
  m_pCriteria->ClearDataCriteria();
  if (!m_aGroups[DATA_COLUMN_GROUP].m_bChecked) {
    // Forgotten together with the criterion, so ticking the group again uses the column shown in
    // the combo.
    m_kUnlistedDataColumn = {};
    return;
  }
  const TriKey key =
      m_kUnlistedDataColumn.m_sColumnID.empty() ? m_pcmbDataColumn->GetSelectedColumnKey() : m_kUnlistedDataColumn;
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  // Folding the column check into both flags skips the three branches below when it is missing,
  // and makes the use of pColumn in the first one valid.
  const bool bMin = m_bMinOn && pColumn != nullptr;
  const bool bMax = m_bMaxOn && pColumn != nullptr;
  if (bMin && bMax) {
    // Directions go round a circle, so for a WD column a span such as 350 to 10 may run through 0.
    // The two limits are passed on in the order given, without swapping.
    const bool bWrap = pColumn->GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD);
    m_pCriteria->AddDataCriterionBetween(key, min, max, bWrap);
  } else if (bMin) {
    m_pCriteria->AddDataCriterionAtLeast(key, min);
  } else if (bMax) {
    // Filled in by hand: the maximum goes into the first limit, where LoadControls looks for it,
    // and the second is marked as missing.
    CFilterCriterionData atMost;
    atMost.m_iComparison = CFilterCriterionData::AT_MOST;
    atMost.m_fFirstLimit = max;
    atMost.m_fSecondLimit = aeolyx_engine_lib::MissingValue;
    atMost.m_bWrap = false;
    atMost.m_bDatasetLevel = false;
    atMost.m_kColumn = key;
    m_pCriteria->AddDataCriterion(atMost);
  }
}

}  // namespace ui
