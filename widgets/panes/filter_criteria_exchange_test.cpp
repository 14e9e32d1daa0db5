// The filter panel's controls against the criteria they give, and the
// criteria loaded back into the controls.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimeZone>
#include <utility>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/panes/filter_settings_test_helpers.h"
#include "widgets/utilities/date_picker_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CFilterCriterionData;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using aeolyx_engine_lib::testing::T;
using testing::Choose;
using testing::Chosen;
using testing::SPanel;
using testing::Toggle;
using testing::Type;

// Works on one dataset, "m", recorded from 2016-03-01 up to 2017-03-01, with the speed column s80
// and the direction column d78. Most tests go round in a circle: they set controls, check the
// criteria the panel gives, load those into a fresh panel and check that its controls show the
// same choices.
class FilterCriteriaExchange : public ::testing::Test {
 protected:
  FilterCriteriaExchange() { testing::AddMast(m_workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps); }

  // A second panel that loads the criteria the first one gave.
  std::unique_ptr<SPanel> LoadedCopy(const CFilterCriteria& criteria) {
    // A new panel starts from its defaults, so whatever it shows beyond them came from the
    // criteria and not from controls left over from the first panel.
    auto pCopy = std::make_unique<SPanel>(m_workbook);
    (*pCopy)->SetFilterCriteria(criteria);
    return pCopy;
  }

  // A fixture member outlives the panels, which are local to the test bodies and built on this
  // workbook.
  CWorkbook m_workbook;
};

TEST_F(FilterCriteriaExchange, MinimumAndMaximumOnSpeedAndDirectionColumns) {
  struct SCase {
    const char* column;
    bool bMin;
    bool bMax;
    std::size_t nCriteria;
    std::int32_t code;
    float first;
    float second;
    bool bWrap;
  };
  const float missing = aeolyx_engine_lib::MissingValue;
  // The same limits, 350 and 10, serve every row. On d78 the range wraps, running from 350 through
  // north to 10; on s80 it does not. A limit that stands alone goes into the first field, the
  // minimum for AT_LEAST and the maximum for AT_MOST, where the second is then the missing value.
  const SCase cases[] = {
      {"s80", true, true, 1, CFilterCriterionData::BETWEEN, 350.0f, 10.0f, false},
      {"d78", true, true, 1, CFilterCriterionData::BETWEEN, 350.0f, 10.0f, true},
      {"s80", true, false, 1, CFilterCriterionData::AT_LEAST, 350.0f, 0.0f, false},
      {"s80", false, true, 1, CFilterCriterionData::AT_MOST, 10.0f, missing, false},
      {"d78", false, false, 0, 0, 0.0f, 0.0f, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.column) + (c.bMin ? " min" : "") + (c.bMax ? " max" : ""));
    SPanel panel(m_workbook);
    Toggle(panel.Control<QCheckBox>(IDC_FILTER_DATA_CHECK));
    auto& columns = panel.Control<CComboBoxOfColumns>(IDC_FILTER_DATA_COLUMN);
    columns.SelectColumnKey(&m_workbook, TriKey("m", "", c.column));
    // Both limits are typed while both edits are still enabled; unticking a check below disables
    // its edit.
    Type(panel.Control<QLineEdit>(IDC_FILTER_MIN_EDIT), "350");
    Type(panel.Control<QLineEdit>(IDC_FILTER_MAX_EDIT), "10");
    for (const auto& [nID, bOn] : {std::pair{IDC_FILTER_MIN_CHECK, c.bMin}, std::pair{IDC_FILTER_MAX_CHECK, c.bMax}}) {
      // The two checks start ticked, so only the unwanted ones are toggled.
      if (!bOn) {
        Toggle(panel.Control<QCheckBox>(nID));
      }
    }
    EXPECT_EQ(panel.Control<QLineEdit>(IDC_FILTER_MIN_EDIT).isEnabled(), c.bMin);
    EXPECT_EQ(panel.Control<QLineEdit>(IDC_FILTER_MAX_EDIT).isEnabled(), c.bMax);
    const std::vector<CFilterCriterionData>& data = panel.Criteria().m_aDataCriteria;
    ASSERT_EQ(data.size(), c.nCriteria);
    // With neither limit ticked the panel gives no condition, although the data check is on, so
    // there is no data[0] to look at.
    if (c.nCriteria == 0) {
      continue;
    }
    EXPECT_EQ(data[0].m_iComparison, c.code);
    EXPECT_EQ(data[0].m_fFirstLimit, c.first);
    // For AT_LEAST the second limit is left unchecked; the 0 in that row only fills the field.
    if (c.code != CFilterCriterionData::AT_LEAST) {
      EXPECT_EQ(data[0].m_fSecondLimit, c.second);
    }
    EXPECT_EQ(data[0].m_bWrap, c.bWrap);
    EXPECT_EQ(data[0].m_kColumn, TriKey("m", "", c.column));

    const auto pLoaded = LoadedCopy(panel.Criteria());
    EXPECT_TRUE(pLoaded->Control<QCheckBox>(IDC_FILTER_DATA_CHECK).isChecked());
    EXPECT_EQ(pLoaded->Control<QCheckBox>(IDC_FILTER_MIN_CHECK).isChecked(), c.bMin);
    EXPECT_EQ(pLoaded->Control<QCheckBox>(IDC_FILTER_MAX_CHECK).isChecked(), c.bMax);
    // A condition with one limit shows it in both edits: the row with only a minimum loads as 350
    // and 350, the one with only a maximum as 10 and 10.
    EXPECT_EQ(pLoaded->Control<QLineEdit>(IDC_FILTER_MIN_EDIT).text(), c.bMin ? "350" : "10") << "the first limit";
    EXPECT_EQ(pLoaded->Control<QLineEdit>(IDC_FILTER_MAX_EDIT).text(), c.bMax ? "10" : "350");
    EXPECT_EQ(pLoaded->Control<CComboBoxOfColumns>(IDC_FILTER_DATA_COLUMN).GetSelectedColumnKey(),
              TriKey("m", "", c.column));
    EXPECT_EQ(pLoaded->Control<QLabel>(IDC_FILTER_MIN_UNITS).text(), c.column[0] == 's' ? "m/s" : "deg");
  }
}

// The edits show a condition's limits to six significant digits; a save
// the user changed no limit for keeps the limits as they were, so the
// window selects the steps its report selects. A limit the user types,
// even the text shown, is read as typed.
TEST_F(FilterCriteriaExchange, LimitsTheUserLeavesKeepEveryDigit) {
  const TriKey speed("m", "", "s80");
  CFilterCriteria criteria(m_workbook);
  // Neither limit survives six digits: 1007.50274 is shown as 1007.5 and 3.084021 as 3.08402. A
  // save that simply read the texts back would move both limits.
  criteria.AddDataCriterionBetween(speed, 1007.50274f, 3.084021f, false);
  SPanel panel(m_workbook);
  panel->SetFilterCriteria(criteria);
  auto& min = panel.Control<QLineEdit>(IDC_FILTER_MIN_EDIT);
  auto& max = panel.Control<QLineEdit>(IDC_FILTER_MAX_EDIT);
  EXPECT_EQ(min.text(), "1007.5");
  EXPECT_EQ(max.text(), "3.08402");
  // Any number of conditions but one gives (-1, -1), which matches no expected pair, so the check
  // fails without reading past the end of the vector.
  const auto limits = [&panel] {
    const std::vector<CFilterCriterionData>& data = panel.Criteria().m_aDataCriteria;
    return data.size() == 1 ? std::pair{data[0].m_fFirstLimit, data[0].m_fSecondLimit} : std::pair{-1.0f, -1.0f};
  };
  // UpdateData(true) reads the controls into the criteria and UpdateData(false) shows the criteria
  // again. The second round checks that showing them anew does not make the rounded texts count as
  // typed.
  for (int nRound = 0; nRound < 2; ++nRound) {
    panel->UpdateData(true);
    EXPECT_EQ(limits(), std::pair(1007.50274f, 3.084021f)) << "saved untouched, round " << nRound;
    panel->UpdateData(false);
  }
  // Each limit is tracked by itself: editing the minimum must not cause the maximum to be read
  // from its rounded text.
  Type(min, "1007.6");
  EXPECT_EQ(limits(), std::pair(1007.6f, 3.084021f)) << "the edited limit as typed, the other kept";
  // The text is the same as before, so comparing texts would not reveal this edit; the typing
  // itself has to count.
  Type(max, "3.08402");
  EXPECT_EQ(limits(), std::pair(1007.6f, 3.08402f)) << "the shown text typed is the user's";
}

// These are also the limits a user finds on first ticking the data check.
TEST_F(FilterCriteriaExchange, WithoutADataCriterionTheEditsShowZeroAndFifty) {
  SPanel panel(m_workbook);
  EXPECT_EQ(panel.Control<QLineEdit>(IDC_FILTER_MIN_EDIT).text(), "0");
  EXPECT_EQ(panel.Control<QLineEdit>(IDC_FILTER_MAX_EDIT).text(), "50");
}

TEST_F(FilterCriteriaExchange, MonthsAndTimesOfDay) {
  struct SCase {
    std::int64_t startMonth;
    std::int64_t endMonth;  // 10000: "="
    std::int64_t startMinutes;
    std::int64_t endMinutes;  // 10000: "+1:00"
    std::int64_t firstMonth;
    std::int64_t lastMonth;
    std::int64_t start;
    std::int64_t end;
  };
  const std::int64_t minute = aeolyx_engine_lib::kMicrosecondsPerMinute;
  // Times go from minutes to microseconds: 390 * 60,000,000 = 23,400,000,000. The entries "=" and
  // "+1:00" are stored as -1, unset. November to February and 23:30 to 00:30 keep their order
  // although the start is the larger number, and 24:00 stays 1440 minutes instead of becoming 0.
  const SCase cases[] = {
      {6, 10000, 390, 10000, 6, -1, 23'400'000'000, -1},
      {11, 2, 0, 1440, 11, 2, 0, 1440 * minute},
      {1, 12, 1410, 30, 1, 12, 1410 * minute, 30 * minute},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.startMonth);
    SPanel panel(m_workbook);
    Toggle(panel.Control<QCheckBox>(IDC_FILTER_MONTH_TIME_CHECK));
    ASSERT_TRUE(Choose(panel.Control<CComboBoxOfIntegers>(IDC_FILTER_START_MONTH), c.startMonth));
    ASSERT_TRUE(Choose(panel.Control<CComboBoxOfIntegers>(IDC_FILTER_END_MONTH), c.endMonth));
    ASSERT_TRUE(Choose(panel.Control<CComboBoxOfIntegers>(IDC_FILTER_START_TIME), c.startMinutes));
    ASSERT_TRUE(Choose(panel.Control<CComboBoxOfIntegers>(IDC_FILTER_END_TIME), c.endMinutes));
    const auto& time = panel.Criteria().GetTimeCriterion();
    EXPECT_EQ(time.m_iFirstMonth, c.firstMonth);
    EXPECT_EQ(time.m_iLastMonth, c.lastMonth);
    EXPECT_EQ(time.m_iTimeOfDayStart, c.start);
    EXPECT_EQ(time.m_iTimeOfDayEnd, c.end);

    // The -1 of an unset end has to come back as the entry 10000, as in the first row.
    const auto pLoaded = LoadedCopy(panel.Criteria());
    EXPECT_TRUE(pLoaded->Control<QCheckBox>(IDC_FILTER_MONTH_TIME_CHECK).isChecked());
    EXPECT_EQ(Chosen(pLoaded->Control<CComboBoxOfIntegers>(IDC_FILTER_START_MONTH)), c.startMonth);
    EXPECT_EQ(Chosen(pLoaded->Control<CComboBoxOfIntegers>(IDC_FILTER_END_MONTH)), c.endMonth);
    EXPECT_EQ(Chosen(pLoaded->Control<CComboBoxOfIntegers>(IDC_FILTER_START_TIME)), c.startMinutes);
    EXPECT_EQ(Chosen(pLoaded->Control<CComboBoxOfIntegers>(IDC_FILTER_END_TIME)), c.endMinutes);
  }
  // Without the tick all four fields are unset. The end combos then show Dec and 24:00, whereas
  // the same -1 beside a start that is set shows "=" or "+1:00".
  SPanel unchecked(m_workbook);
  const auto& time = unchecked.Criteria().GetTimeCriterion();
  EXPECT_EQ(
      std::vector<std::int64_t>({time.m_iFirstMonth, time.m_iLastMonth, time.m_iTimeOfDayStart, time.m_iTimeOfDayEnd}),
      std::vector<std::int64_t>(4, -1));
  EXPECT_EQ(Chosen(unchecked.Control<CComboBoxOfIntegers>(IDC_FILTER_END_MONTH)), 12) << "both unset: Dec";
  EXPECT_EQ(Chosen(unchecked.Control<CComboBoxOfIntegers>(IDC_FILTER_END_TIME)), 1440) << "both unset: 24:00";
}

TEST_F(FilterCriteriaExchange, WeekdayGroupsAndDirectionSectors) {
  // Negative numbers stand for groups of days, 0 to 6 for single days from Monday on.
  for (const std::int64_t weekday : {-3, -2, 0, 6}) {
    SPanel panel(m_workbook);
    // Brings up the weekday controls before the test uses them. The loaded copy gets no such call,
    // yet its check must be ticked and its combo must show the day.
    panel->ShowOptionGroup(CSubdlgFilterSettings::DAY_OF_WEEK_GROUP, true);
    panel->UpdateControlStates();
    Toggle(panel.Control<QCheckBox>(IDC_FILTER_WEEKDAY_CHECK));
    ASSERT_TRUE(Choose(panel.Control<CComboBoxOfIntegers>(IDC_FILTER_WEEKDAY), weekday));
    EXPECT_EQ(panel.Criteria().GetTimeCriterion().m_iWeekday, weekday);
    const auto pLoaded = LoadedCopy(panel.Criteria());
    EXPECT_TRUE(pLoaded->Control<QCheckBox>(IDC_FILTER_WEEKDAY_CHECK).isChecked());
    EXPECT_EQ(Chosen(pLoaded->Control<CComboBoxOfIntegers>(IDC_FILTER_WEEKDAY)), weekday);
  }

  struct SCase {
    std::int64_t sectors;
    std::int64_t sector;  // -1: "All"
    const char* label;
  };
  // Sectors are centred on their direction: with 8 of them number 2 lies around 90°, E; with 12,
  // each 30° wide, number 0 reaches from 345° to 15°.
  for (const SCase& c : {SCase{8, 2, "E"}, SCase{12, 0, "345° - 15°"}, SCase{16, -1, "All"}}) {
    SCOPED_TRACE(c.label);
    SPanel panel(m_workbook);
    Toggle(panel.Control<QCheckBox>(IDC_FILTER_SECTOR_CHECK));
    // The count comes first because it decides which sectors the other combo lists: 8 gives nine
    // entries.
    ASSERT_TRUE(Choose(panel.Control<CComboBoxOfSectors>(IDC_FILTER_SECTOR_COUNT), c.sectors));
    auto& sector = panel.Control<CComboBoxOfIntegers>(IDC_FILTER_SECTOR);
    EXPECT_EQ(sector.count(), c.sectors + 1) << "\"All\" and one label per sector";
    // "All" needs no choice, being what the combo shows once the count is chosen.
    if (c.sector != -1) {
      ASSERT_TRUE(Choose(sector, c.sector));
    }
    EXPECT_EQ(sector.currentText().toStdString(), c.label);
    const auto& sectors = panel.Criteria().m_sectorCriteria.m_aSectors;
    if (c.sector == -1) {
      EXPECT_TRUE(sectors.empty()) << "all sectors: no sector criterion";
      continue;
    }
    ASSERT_EQ(sectors.size(), 1u);
    // The criteria hold unsigned numbers; the row's are signed to leave room for the -1 of "All".
    EXPECT_EQ(sectors[0].m_iSector, static_cast<std::uint64_t>(c.sector));
    EXPECT_EQ(sectors[0].m_nSectors, static_cast<std::uint64_t>(c.sectors));
    EXPECT_EQ(sectors[0].m_kDirectionColumn, TriKey("m", "", "d78")) << "the only direction column";
    const auto pLoaded = LoadedCopy(panel.Criteria());
    EXPECT_TRUE(pLoaded->Control<QCheckBox>(IDC_FILTER_SECTOR_CHECK).isChecked());
    EXPECT_EQ(Chosen(pLoaded->Control<CComboBoxOfSectors>(IDC_FILTER_SECTOR_COUNT)), c.sectors);
    EXPECT_EQ(pLoaded->Control<CComboBoxOfIntegers>(IDC_FILTER_SECTOR).currentText().toStdString(), c.label);
  }
}

// One panel goes through the whole test, and each step starts from the entry and the dates the
// step before left, so the order of the steps matters.
TEST_F(FilterCriteriaExchange, DateRangeEntries) {
  SPanel panel(m_workbook);
  auto& entries = panel.Control<CComboBoxOfIntegers>(IDC_FILTER_DATE_ENTRY);
  std::vector<std::string> names;
  for (int n = 0; n < entries.count(); ++n) {
    names.push_back(entries.itemText(n).toStdString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"specific", "year 2016", "year 2017"}))
      << "one dataset: no overlap period; a year of data over two calendar years";
  auto& start = panel.Control<CAeolyxDateCtrl>(IDC_FILTER_DATE_START);
  auto& end = panel.Control<CAeolyxDateCtrl>(IDC_FILTER_DATE_END);
  const CDateRange data = m_workbook.GetDataset("m")->m_pDataFrame->GetDateRange();

  // A named year that starts inside the data.
  Toggle(panel.Control<QCheckBox>(IDC_FILTER_DATE_CHECK));
  // The number matches the entry's place in the list, so its meaning depends on what is listed: 0
  // is "specific" here, but "overlap period" when there are two active datasets.
  ASSERT_TRUE(Choose(entries, 1));
  // A reference into the panel's criteria, not a copy: the checks down to the end of the test read
  // through it what each later choice has changed.
  const auto& dates = panel.Criteria().GetTimeCriterion().m_dateRangeFilter;
  // A year is kept in m_yearMonths while the date mode stays 0. The custom range is the part of
  // the year that has data, so it starts on 1 March and not on 1 January.
  EXPECT_EQ(dates.m_iDateMode, 0);
  ASSERT_EQ(panel.Criteria().GetTimeCriterion().m_yearMonths.m_aMonths.size(), 1u);
  EXPECT_EQ(panel.Criteria().GetTimeCriterion().m_yearMonths.m_aMonths[0].m_iYear, 2016);
  EXPECT_EQ(dates.m_customRange, CDateRange(T("2016-03-01T00:00:00"), T("2017-01-01T00:00:00")));
  EXPECT_FALSE(start.isEnabled()) << "only the specific entry opens the pickers";
  EXPECT_EQ(start.date(), QDate(2016, 3, 1)) << "they show the period in force";
  // The end of a range is exclusive: 2017-01-01 at midnight shows as 31 December, the last day
  // inside.
  EXPECT_EQ(end.date(), QDate(2016, 12, 31));

  // Specific dates with the end before the start.
  ASSERT_TRUE(Choose(entries, 0));
  EXPECT_TRUE(start.isEnabled());
  EXPECT_EQ(dates.m_iDateMode, 2);
  EXPECT_TRUE(panel.Criteria().GetTimeCriterion().m_yearMonths.m_aMonths.empty());
  // The end is moved first so that the start set next lies beyond it. The end picker's day counts
  // whole, so 1 June ends at midnight on 2 June, and the start of 10 August is pulled back to that
  // instant.
  end.setDateTime(QDateTime(QDate(2016, 6, 1), QTime(12, 0), QTimeZone::utc()));
  start.setDateTime(QDateTime(QDate(2016, 8, 10), QTime(12, 0), QTimeZone::utc()));
  EXPECT_EQ(start.dateTime(), QDateTime(QDate(2016, 6, 2), QTime(0, 0), QTimeZone::utc()))
      << "pulled back to the end of the end picker's day";
  EXPECT_EQ(dates.m_iDateMode, 2);
  EXPECT_TRUE(dates.m_customRange.GetStart().IsValid());
  // The range may be empty here but must not run backwards.
  EXPECT_FALSE(date_time_functions::IsBefore(dates.m_customRange.GetEnd(), dates.m_customRange.GetStart()));
  // Noon is dropped on both sides: the range runs from the start of 10 May to the end of 1 June.
  start.setDateTime(QDateTime(QDate(2016, 5, 10), QTime(12, 0), QTimeZone::utc()));
  EXPECT_EQ(dates.m_customRange, CDateRange(T("2016-05-10T00:00:00"), T("2016-06-02T00:00:00")));
  end.setDateTime(QDateTime(QDate(2016, 5, 1), QTime(12, 0), QTimeZone::utc()));
  EXPECT_EQ(end.date(), QDate(2016, 5, 10)) << "the end picker starts at the start picker's day";

  // Another entry after the specific dates narrowed the pickers: they show
  // that entry's period whole.
  ASSERT_TRUE(Choose(entries, 2));
  // The year 2017 is cut at the end of the data, so the end picker shows 28 February. Had the
  // limits of the earlier dates still held, the pickers could not have reached these days.
  EXPECT_EQ(dates.m_customRange, CDateRange(T("2017-01-01T00:00:00"), T("2017-03-01T00:00:00")));
  EXPECT_EQ(start.date(), QDate(2017, 1, 1));
  EXPECT_EQ(end.date(), QDate(2017, 2, 28));
  ASSERT_TRUE(Choose(entries, 0));
  EXPECT_EQ(dates.m_customRange, CDateRange(T("2017-01-01T00:00:00"), T("2017-03-01T00:00:00")))
      << "the specific dates start from the period shown";

  // Unchecked: all data over the default period.
  Toggle(panel.Control<QCheckBox>(IDC_FILTER_DATE_CHECK));
  EXPECT_EQ(dates.m_iDateMode, 0);
  // The period goes back to the whole record and does not keep the dates chosen last.
  EXPECT_EQ(dates.m_customRange, data);
}

TEST_F(FilterCriteriaExchange, ALoadedYearChoiceChoosesThatYearsEntry) {
  SPanel panel(m_workbook);
  auto& entries = panel.Control<CComboBoxOfIntegers>(IDC_FILTER_DATE_ENTRY);
  ASSERT_EQ(entries.currentText(), "specific");
  // A copy, so the change below does not touch the panel's own criteria before they are loaded.
  CFilterCriteria criteria(panel.Criteria());
  criteria.GetTimeCriterionForChange().SetYear(2017);
  panel->SetFilterCriteria(criteria);
  // The test never toggles this check; loading the year must tick it.
  EXPECT_TRUE(panel.Control<QCheckBox>(IDC_FILTER_DATE_CHECK).isChecked());
  EXPECT_EQ(entries.currentText(), "year 2017") << "the period in force, not the previous entry";
}

TEST_F(FilterCriteriaExchange, MeasurementPeriodsOfTheAnalysedColumns) {
  auto& speed = *m_workbook.GetDataset("m")->m_pDataFrame->FindColumnByID("s80");
  // One calibration event splits the record in two: MP1 runs up to 2016-09-01 and MP2 from there
  // to the end of the data. With "specific" and the two years that makes five entries.
  speed.GetOwnCalibrationEventsForWriting(aeolyx_engine_lib::TestWriteKey())
      .GetEvents()[T("2016-09-01T00:00:00").GetTicks()] = aeolyx_engine_lib::CCalibrationEvent();
  SPanel panel(m_workbook);
  panel->m_akAnalysedColumns = {speed.GetTriKey()};
  // The measurement periods come from the analysed columns, so the list is rebuilt after they are
  // set.
  panel->RefillEntryCombo();
  panel->UpdateControlStates();
  auto& entries = panel.Control<CComboBoxOfIntegers>(IDC_FILTER_DATE_ENTRY);
  ASSERT_EQ(entries.count(), 5);
  EXPECT_EQ(entries.itemText(3), "MP1");
  EXPECT_EQ(entries.itemText(4), "MP2");
  EXPECT_EQ(entries.currentText(), "specific") << "the choice stays";
  Toggle(panel.Control<QCheckBox>(IDC_FILTER_DATE_CHECK));
  ASSERT_TRUE(Choose(entries, 4));
  const auto& dates = panel.Criteria().GetTimeCriterion().m_dateRangeFilter;
  const CDateRange second(T("2016-09-01T00:00:00"), T("2017-03-01T00:00:00"));
  // Mode 3 keeps the period in m_secondRange as well as in the custom range in force, so it can be
  // found again after another entry has replaced the latter.
  EXPECT_EQ(dates.m_iDateMode, 3);
  EXPECT_EQ(dates.m_secondRange, second);
  EXPECT_EQ(dates.m_customRange, second);
  EXPECT_EQ(panel.Control<CAeolyxDateCtrl>(IDC_FILTER_DATE_START).date(), QDate(2016, 9, 1));

  // Loaded again after another entry was shown: the remembered period.
  ASSERT_TRUE(Choose(entries, 0));
  CFilterCriteria criteria(panel.Criteria());
  // Only the mode is set back. The period itself is still in m_secondRange from the choice of MP2,
  // and that is how the panel can tell MP2 from MP1.
  criteria.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode = 3;
  panel->SetFilterCriteria(criteria);
  EXPECT_EQ(entries.currentText(), "MP2");
}

TEST_F(FilterCriteriaExchange, TwoDatasetsOfferTheOverlapPeriodFirst) {
  // June 2016 lies wholly inside the record of "m", so the overlap of the two is the whole of this
  // record, 1 June up to 1 July. It is added before the panel is built, whose list therefore has
  // the extra entry from the start.
  testing::AddMast(m_workbook, "n", "2016-06-01T00:00:00", 30 * 144);
  SPanel panel(m_workbook);
  auto& entries = panel.Control<CComboBoxOfIntegers>(IDC_FILTER_DATE_ENTRY);
  EXPECT_EQ(entries.itemText(0), "overlap period");
  EXPECT_EQ(entries.currentText(), "specific") << "the first choice, also when the overlap period leads";
  Toggle(panel.Control<QCheckBox>(IDC_FILTER_DATE_CHECK));
  ASSERT_TRUE(Choose(entries, 0));
  const auto& dates = panel.Criteria().GetTimeCriterion().m_dateRangeFilter;
  // The overlap period has a date mode of its own, 1, by which the loaded copy finds the entry
  // again.
  EXPECT_EQ(dates.m_iDateMode, 1);
  EXPECT_EQ(dates.m_customRange, CDateRange(T("2016-06-01T00:00:00"), T("2016-07-01T00:00:00")));
  const auto pLoaded = LoadedCopy(panel.Criteria());
  EXPECT_EQ(pLoaded->Control<CComboBoxOfIntegers>(IDC_FILTER_DATE_ENTRY).currentText(), "overlap period");
}

}  // namespace
}  // namespace ui
