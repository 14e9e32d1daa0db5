// Every window the program registers, and every table a report makes, on
// a ten-minute mast and an hourly dataset of its three heights that shares
// its last half day:
// under a condition on the hourly dataset's speed that some of its hours
// meet (on the filter's own grid and on that hourly grid), under each
// kind of filter of no step and under concurrency across datasets, every
// count of steps or records a grid shows or a report table writes is a
// whole number within the steps of its own dataset in the period (on the
// grid a note of the window or table names where that is another, within
// that grid's steps; under concurrency, in a table of both datasets, within
// its steps of the part of the record they share), every percentage of recovery, coverage or
// availability lies within 0 to 100 %, and one of nothing is blank. The
// figures are told by their headings through one grammar; a heading it
// cannot judge fails the sweep with the reason. A window joins by being
// registered, a table by its kind.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/counted_figures_test_helpers.h"
#include "app/dataset_entries_test_helpers.h"
#include "app/known_counts_out_of_their_dataset_test_helpers.h"
#include "app/mast_beside_its_hourly_profile_test_helpers.h"
#include "app/windows_without_a_filter_test_helpers.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_momm.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/counting_grid_note.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/monthly_status_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/panes/window_factory.h"

namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;
using app_testing::Drain;
using app_testing::ECountedFigure;
using app_testing::ReadCellHeadings;
using app_testing::ReadHeading;

// The grammar on the headings the program writes, and on those it cannot
// judge, each with the figure it reads.
TEST(CountHeadings, ReadsTheFigureOfEachHeading) {
  struct SCase {
    const char* szHeading;
    ECountedFigure eFigure;
    bool bPossible;
  };
  const SCase cases[] = {
      {"Possible", ECountedFigure::STEPS, true},
      {"Data Points Possible", ECountedFigure::STEPS, true},
      {"Possible Data Points", ECountedFigure::STEPS, true},
      {"Valid", ECountedFigure::STEPS, false},
      {"mast Valid Data Points", ECountedFigure::STEPS, false},
      {"Data Segments Valid", ECountedFigure::STEPS, false},
      {"Invalid", ECountedFigure::STEPS, false},
      {"Time Steps", ECountedFigure::STEPS, false},
      {"Timesteps", ECountedFigure::STEPS, false},
      {"mast~Spd 80m A Data Points In Month", ECountedFigure::STEPS, false},
      {"#", ECountedFigure::STEPS, false},
      {"Recovery Rate (%)", ECountedFigure::PERCENTAGE, false},
      {"Data Recovery Rate (%)", ECountedFigure::PERCENTAGE, false},
      {"Data Coverage (%)", ECountedFigure::PERCENTAGE, false},
      {"DCR (%)", ECountedFigure::PERCENTAGE, false},
      {"DRR (%)", ECountedFigure::PERCENTAGE, false},
      {"Availability %", ECountedFigure::PERCENTAGE, false},
      {"Quantity of Data Data Points", ECountedFigure::VALUES, false},
      {"mast_hou~Spd 80m Occurrences", ECountedFigure::STEPS, false},
      {"Correlation (10 min time steps) Time Steps", ECountedFigure::STEPS, false},
      {"Concurrent 10 min Time Steps mast Spd 80m A", ECountedFigure::INTERVALS, false},
      {"Concurrent 4 hr Time Steps", ECountedFigure::INTERVALS, false},
      {"Concurrent 1,440 min Timesteps", ECountedFigure::INTERVALS, false},
      {"Total Occurr- ences", ECountedFigure::STEPS, false},
      {"E (d = 2) This Sector Occurrences", ECountedFigure::STEPS, false},
      {"mast 'Spd 80m A' and 'Dir 78m' <invalid time span> Mean Speed (m/s)", ECountedFigure::OTHER, false},
      {"Time Step", ECountedFigure::OTHER, false},
      {"r2 (10 min time steps) mast Spd 80m A", ECountedFigure::OTHER, false},
      {"Frequency (%)", ECountedFigure::OTHER, false},
      {"RH 2m (%)", ECountedFigure::OTHER, false},
      {"Period of Record", ECountedFigure::OTHER, false},
      {"Mean (m/s)", ECountedFigure::OTHER, false},
      {"Validation", ECountedFigure::OTHER, false},
      {"Coverage", ECountedFigure::UNJUDGED, false},
      {"Valid Recovery (%)", ECountedFigure::UNJUDGED, false},
      {"Valid (%)", ECountedFigure::UNJUDGED, false},
      {"Valid (h)", ECountedFigure::UNJUDGED, false},
  };
  for (const SCase& each : cases) {
    const app_testing::SHeadingReading reading = ReadHeading(QString::fromUtf8(each.szHeading));
    EXPECT_EQ(reading.m_eFigure, each.eFigure) << each.szHeading;
    EXPECT_EQ(reading.m_bPossible, each.bPossible) << each.szHeading;
    EXPECT_EQ(reading.m_eFigure == ECountedFigure::UNJUDGED, !reading.m_strWhy.empty()) << each.szHeading;
  }
  // A count of intervals reads their length.
  EXPECT_EQ(ReadHeading("Concurrent 10 min Time Steps").m_nIntervalSeconds, 600);
  EXPECT_EQ(ReadHeading("Concurrent 4 hr Time Steps").m_nIntervalSeconds, 14'400);
  EXPECT_EQ(ReadHeading("Concurrent 1,440 min Timesteps").m_nIntervalSeconds, 86'400);
  EXPECT_EQ(ReadHeading("Concurrent 30 sec Time Steps").m_nIntervalSeconds, 30);
  EXPECT_EQ(ReadCellHeadings("Concurrent 10 min Time Steps", "Concurrent 1 hr Time Steps", false).m_eFigure,
            ECountedFigure::UNJUDGED);
  // A cell reads its column and its row; a count its table marks under
  // headings of none cannot be judged.
  EXPECT_EQ(ReadCellHeadings("Spd 80m A", "Possible", false).m_eFigure, ECountedFigure::STEPS);
  EXPECT_EQ(ReadCellHeadings("Valid", "Recovery Rate (%)", false).m_eFigure, ECountedFigure::UNJUDGED);
  EXPECT_EQ(ReadCellHeadings("Mean (m/s)", "2016 Jan", true).m_eFigure, ECountedFigure::UNJUDGED);
}

// The judge on tables of each rule, broken one way at a time.
TEST(CountHeadings, JudgesCountsAndSharesWithinTheirDataset) {
  app_testing::SStepsInThePeriod steps;
  steps.m_byDataset = {{"mast", 272}, {"mast_hou", 48}};
  steps.m_aOfTheTable = {"mast", "mast_hou"};
  const auto judge = [&steps](const std::vector<QString>& cells) {
    app_testing::SReadTable table;
    table.m_aColumnHeadings = {"Possible", "Valid", "Recovery Rate (%)"};
    table.m_aRowHeadings = {"mast_hou~Spd 80m"};
    table.m_aCells = {cells};
    return app_testing::JudgeCountedFigures(table, steps).size();
  };
  EXPECT_EQ(judge({"48", "31", "64.6"}), 0u);
  EXPECT_EQ(judge({"186", "31", "16.7"}), 1u) << "the hourly dataset's count of ten-minute steps";
  EXPECT_EQ(judge({"31", "186", "600.0"}), 2u);
  EXPECT_EQ(judge({"0", "0", "0.0"}), 1u) << "a share of no possible step";
  EXPECT_EQ(judge({"0", "0", ""}), 0u);
  EXPECT_EQ(judge({"4.5", "3", "66.7"}), 1u);
  EXPECT_EQ(judge({"12 h", "3", "66.7"}), 1u) << "a count that is no number cannot be judged";
  EXPECT_EQ(judge({"Mean of monthly means", "", ""}), 0u) << "a label in a count's column";
  EXPECT_EQ(judge({"48", "31", "> 80.0%"}), 0u) << "a threshold in a share's column";
  // A filter whose flags take in no step leaves them possible, none valid.
  steps.m_bNoneValid = true;
  EXPECT_EQ(judge({"48", "0", "0.00"}), 0u);
  EXPECT_EQ(judge({"0", "0", ""}), 0u) << "of no possible step the share stays blank";
  EXPECT_EQ(judge({"48", "31", "64.6"}), 2u) << "valid steps of a selection of none";
  EXPECT_EQ(judge({"48", "0", "100.0"}), 1u);
  {
    app_testing::SReadTable flagged;
    flagged.m_aColumnHeadings = {"Time Steps Flagged As Icing"};
    flagged.m_aRowHeadings = {"mast_hou~Spd 80m"};
    flagged.m_aCells = {{"12"}};
    EXPECT_EQ(app_testing::JudgeCountedFigures(flagged, steps).size(), 0u) << "a flag's count takes it alone";
  }
  steps.m_bNoneValid = false;
  // Under concurrency across datasets a count of valid steps lies within
  // the dataset's steps of the shared record; its possible ones need not.
  steps.m_sharedByDataset = {{"mast", 72}, {"mast_hou", 12}};
  steps.m_datasetOfName = {{"mast", "mast"}, {"mast_hou", "mast_hou"}};
  EXPECT_EQ(judge({"48", "31", "64.6"}), 0u) << "a table of one dataset is of its own record";
  const auto judgeBoth = [&steps](const QString& heading, const QString& cell) {
    app_testing::SReadTable table;
    table.m_aColumnHeadings = {"Possible", heading};
    table.m_aRowHeadings = {"mast~Spd 80m", "mast_hou~Spd 80m"};
    table.m_aCells = {{"272", "72"}, {"48", cell}};
    return app_testing::JudgeCountedFigures(table, steps).size();
  };
  EXPECT_EQ(judgeBoth("Valid", "12"), 0u);
  EXPECT_EQ(judgeBoth("Valid", "31"), 1u) << "the hourly dataset's whole record beside the mast";
  EXPECT_EQ(judgeBoth("Invalid", "36"), 0u) << "steps not valid lie outside the shared part too";
  // A table that names no dataset is of the window's chosen columns'.
  const auto judgeUnnamed = [&steps](std::size_t nDatasets) {
    steps.m_nDatasetsOfTheChosenColumns = nDatasets;
    app_testing::SReadTable table;
    table.m_aColumnHeadings = {"Possible", "Valid"};
    table.m_aRowHeadings = {"2016"};
    table.m_aCells = {{"272", "188"}};
    return app_testing::JudgeCountedFigures(table, steps).size();
  };
  EXPECT_EQ(judgeUnnamed(1), 0u) << "the columns of one dataset";
  EXPECT_EQ(judgeUnnamed(2), 1u) << "the columns of both: the mast's whole record";
  steps.m_nDatasetsOfTheChosenColumns = 0;
  steps.m_sharedByDataset.clear();
  steps.m_bNothingCounted = true;
  EXPECT_EQ(judge({"0", "0", "100.0"}), 1u);
  EXPECT_EQ(judge({"0", "0", "n/a"}), 0u);
}

// Intervals of the length a heading names are held to those the named
// dataset's steps in the period span, whatever its grid: the hourly
// dataset's 48 hours hold 288 ten-minute and 2,880 one-minute intervals,
// and one more partly in them at an end; a period of no step none.
TEST(CountHeadings, JudgesCountsOfIntervalsByThePeriodTheirDatasetSpans) {
  app_testing::SStepsInThePeriod steps;
  steps.m_byDataset = {{"mast", 272}, {"mast_hou", 48}};
  steps.m_nSecondsByDataset = {{"mast", 272 * 600}, {"mast_hou", 48 * 3600}};
  steps.m_aOfTheTable = {"mast", "mast_hou"};
  const auto judge = [&steps](const char* szHeading, const char* szCell) {
    app_testing::SReadTable table;
    table.m_aColumnHeadings = {QString::fromLatin1(szHeading)};
    table.m_aRowHeadings = {"mast_hou Spd 80m"};
    table.m_aCells = {{QString::fromLatin1(szCell)}};
    return app_testing::JudgeCountedFigures(table, steps).size();
  };
  EXPECT_EQ(judge("Concurrent 10 min Time Steps", "288"), 0u);
  EXPECT_EQ(judge("Concurrent 10 min Time Steps", "289"), 0u) << "an interval partly in the period";
  EXPECT_EQ(judge("Concurrent 10 min Time Steps", "290"), 1u);
  EXPECT_EQ(judge("Concurrent 1 min Time Steps", "2,880"), 0u);
  EXPECT_EQ(judge("Concurrent 1 min Time Steps", "2,882"), 1u);
  EXPECT_EQ(judge("Concurrent 4 hr Time Steps", "13"), 0u);
  EXPECT_EQ(judge("Concurrent 4 hr Time Steps", "14"), 1u);
  EXPECT_EQ(judge("Concurrent 10 min Time Steps", "4.5"), 1u);
  steps.m_nSecondsByDataset["mast_hou"] = 0;
  EXPECT_EQ(judge("Concurrent 10 min Time Steps", "0"), 0u);
  EXPECT_EQ(judge("Concurrent 10 min Time Steps", "1"), 1u) << "intervals of a period of no step";
}

// A row its table marks no count in, under a column it marks its counts
// in, holds another figure (a mean, a share of the counts above it); a
// table that marks none is read by its headings alone.
TEST(CountHeadings, ReadsTheRowsATableMarksNoCountInAsAnotherFigure) {
  app_testing::SStepsInThePeriod steps;
  steps.m_byDataset = {{"mast", 272}};
  steps.m_aOfTheTable = {"mast"};
  const auto judge = [&steps](const std::vector<QString>& counts, const std::vector<std::vector<bool>>& marks) {
    app_testing::SReadTable table;
    table.m_aColumnHeadings = {"mast~Spd 80m A Occurrences", "mast~Spd 80m A Frequency (%)"};
    table.m_aRowHeadings = {"1", "", ""};
    table.m_aCells = {{counts[0], "75.000"}, {counts[1], "100.000"}, {counts[2], ""}};
    table.m_aMarkedAsCount = marks;
    return app_testing::JudgeCountedFigures(table, steps).size();
  };
  const std::vector<std::vector<bool>> countsAbove = {{true, false}, {true, false}, {false, false}};
  EXPECT_EQ(judge({"3", "4", "10.243"}, countsAbove), 0u) << "the mean under the counts";
  EXPECT_EQ(judge({"3", "4.5", "10.243"}, countsAbove), 1u) << "a marked count with decimals";
  EXPECT_EQ(judge({"3", "4", "10.243"}, {{true, false}, {true, false}, {true, false}}), 1u);
  EXPECT_EQ(judge({"3", "4", "10.243"}, {}), 1u) << "a table that marks no count";
}

// The HTML of a report's table read as its grid shows it, spans laid out.
TEST(CountHeadings, ReadsAReportTableAsItsGrid) {
  const app_testing::SReadTable table = app_testing::ReadHtmlTable(
      "<table><tr><th rowspan='2'>Column</th><th colspan='2'>Data Points</th><th>Recovery</th></tr>"
      "<tr><th>Possible</th><th>Valid</th><th>Rate (%)</th></tr>"
      "<tr><td class='datarowheader'>mast~Spd 80m A</td><td>272</td><td>1,88&amp;9</td><td>69.1</td></tr></table>");
  ASSERT_EQ(table.m_aColumnHeadings.size(), 3u);
  EXPECT_EQ(table.m_aColumnHeadings[0].toStdString(), "Data Points Possible");
  EXPECT_EQ(table.m_aColumnHeadings[2].toStdString(), "Recovery Rate (%)");
  ASSERT_EQ(table.m_aRowHeadings.size(), 1u);
  EXPECT_EQ(table.m_aRowHeadings[0].toStdString(), "mast~Spd 80m A");
  EXPECT_EQ(table.m_aCells[0][1].toStdString(), "1,88&9");
}

// The filters the sweep takes: a condition on the hourly dataset's speed
// that some of its hours meet, on the filter's own grid and on the hourly
// grid, then each kind of filter of no step, then concurrency across
// datasets (the steps all datasets share, each dataset's on its own grid).
struct SSelection {
  const char* szName;
  bool bOnTheOtherGrid = false;
  std::optional<ui::testing::ENothingKind> eNothing;
  bool bAcrossDatasets = false;
};

std::vector<SSelection> Selections() {
  std::vector<SSelection> selections{{"SomeHoursOfTheHourlySpeed", false, std::nullopt},
                                     {"SomeHoursOfTheHourlySpeedOnItsGrid", true, std::nullopt}};
  // The two datasets share part of the record: neither is of no shared
  // step (the figures-of-nothing sweeps take that kind on a lidar).
  for (const ui::testing::ENothingKind kind : ui::testing::EveryKindOfNothing()) {
    if (kind != ui::testing::ENothingKind::A_DATASET_OF_NO_SHARED_STEP) {
      selections.push_back({ui::testing::KindOfNothing(kind).m_szName, false, kind});
    }
  }
  selections.push_back({"ConcurrentAcrossDatasets", false, std::nullopt, true});
  return selections;
}

std::string NameOfTheSelection(const ::testing::TestParamInfo<std::size_t>& info) {
  return Selections()[info.param].szName;
}

// The whole record past the selections.
std::string NameOfTheSelectionOrTheWhole(const ::testing::TestParamInfo<std::size_t>& info) {
  return info.param == Selections().size() ? std::string("WholeRecord") : NameOfTheSelection(info);
}

// Between 8 and 13 m/s: four of the twelve hours the mast shares (12:00,
// 20:00, 21:00 and 23:00 of 10 January), five of the hourly dataset's own.
constexpr float kSomeHoursFrom = 8.0f;
constexpr float kSomeHoursTo = 13.0f;

class CountsWithinTheirDataset
    : public app_testing::TMastBesideItsHourlyProfile<::testing::TestWithParam<std::size_t>> {
 protected:
  // The whole record past the selections.
  const SSelection& Selection() const {
    static const std::vector<SSelection> selections = Selections();
    static const SSelection whole{"WholeRecord", false, std::nullopt};
    return GetParam() < selections.size() ? selections[GetParam()] : whole;
  }

  // The criteria restricted the selection's way for the dataset (empty:
  // all datasets); false where the workbook offers it none of the kind.
  bool Restrict(CFilterCriteria& criteria, const std::string& hostID) const {
    const SSelection& selection = Selection();
    if (selection.eNothing) {
      return ui::testing::KindOfNothing(*selection.eNothing).m_restrict(criteria, m_workbook, hostID);
    }
    if (selection.bAcrossDatasets) {
      criteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
      return true;
    }
    criteria.AddDataCriterionBetween(m_pHourly->FindColumnByID("Spd80mN")->GetTriKey(), kSomeHoursFrom, kSomeHoursTo,
                                     false);
    if (selection.bOnTheOtherGrid) {
      criteria.SetTimeContext(*m_pHourly);
    }
    return true;
  }

  // The grid a shown note names ("Counted on mast's 10-minute steps.",
  // its apostrophe as markup writes it): that of the dataset it names;
  // none without a note.
  std::optional<aeolyx_engine_lib::CTimeContext> GridOfTheNote(const std::string& shown) const {
    static const std::regex note(R"(Counted on (.+?)(?:'|&#39;)s (\d+-[a-z]+) steps\.)");
    std::smatch found;
    if (!std::regex_search(shown, found, note)) {
      return std::nullopt;
    }
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const CDataFrame& frame = *pDataset->m_pDataFrame;
      if (found[1] == frame.GetMetadata().m_sNickname || found[1] == pDataset->m_sDatasetID) {
        EXPECT_EQ(found[2].str(), aeolyx_engine_lib::DescribeStepLength(frame.GetTimeStep())) << shown;
        return aeolyx_engine_lib::CTimeContext(frame);
      }
    }
    ADD_FAILURE() << "a note of no dataset's grid: " << shown;
    return std::nullopt;
  }

  // The grids a figure of a dataset may be counted on: its own (the one a
  // note names in its place where that is another), the one the filter
  // names, and under concurrency across datasets every active dataset's (a
  // comparison pairs them on one of them).
  std::vector<aeolyx_engine_lib::CTimeContext> GridsOfItsFigures(
      const CDataFrame& frame, const CFilterCriteria& criteria,
      const std::optional<aeolyx_engine_lib::CTimeContext>& noted) const {
    std::vector<aeolyx_engine_lib::CTimeContext> grids{noted ? *noted : aeolyx_engine_lib::CTimeContext(frame)};
    const aeolyx_engine_lib::CTimeContext& named = criteria.GetTimeContext();
    if (named.GetReferenceDate().IsValid() && named.GetTimeStep() > 0) {
      grids.push_back(named);
    }
    if (criteria.m_concurrency.m_iMode == aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS) {
      for (const auto& pDataset : m_workbook.m_apDatasets) {
        grids.emplace_back(*pDataset->m_pDataFrame);
      }
    }
    return grids;
  }

  // The steps each dataset holds in the filter's period, on the finest grid
  // its figures may be counted on (`noted`: the grid a note names). A table
  // of no dataset named is of every active one.
  app_testing::SStepsInThePeriod StepsInThePeriod(
      const CFilterCriteria& criteria, const std::vector<std::string>& ofTheTable,
      const std::optional<aeolyx_engine_lib::CTimeContext>& noted = std::nullopt) const {
    app_testing::SStepsInThePeriod steps;
    for (const std::string& id : ofTheTable) {
      if (m_workbook.GetDataset(id) != nullptr) {
        steps.m_aOfTheTable.push_back(id);
      }
    }
    if (steps.m_aOfTheTable.empty()) {
      steps.m_aOfTheTable = m_workbook.GetDatasetIDs(true);
    }
    // The steps of such a grid the filter's period touches over the
    // workbook.
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const CDataFrame& frame = *pDataset->m_pDataFrame;
      const aeolyx_engine_lib::CDateRange period =
          aeolyx_engine_lib::GetCriterionDateRangeInWorkbook(m_workbook, criteria.GetTimeCriterion(), frame);
      std::int64_t count = 0;
      if (period.IsValid() && period.GetStart().GetTicks() < period.GetEnd().GetTicks()) {
        for (const aeolyx_engine_lib::CTimeContext& grid : GridsOfItsFigures(frame, criteria, noted)) {
          count = std::max(count, aeolyx_engine_lib::CSmartSegment(grid, period).GetNumberOfTimeSteps());
        }
      }
      // The headings name a dataset by its short name.
      steps.m_byDataset[pDataset->m_sDatasetID] = count;
      steps.m_byDataset[frame.GetMetadata().m_sNickname] = count;
      const std::int64_t seconds = count * frame.GetTimeStep() / 1'000'000;
      steps.m_nSecondsByDataset[pDataset->m_sDatasetID] = seconds;
      steps.m_nSecondsByDataset[frame.GetMetadata().m_sNickname] = seconds;
    }
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const CDataFrame& frame = *pDataset->m_pDataFrame;
      steps.m_nValuesOfEveryColumn +=
          frame.GetNumberOfTimeSteps() * static_cast<std::int64_t>(frame.GetCurrentColumnKeys().size());
    }
    const std::optional<ui::testing::ENothingKind> nothing = Selection().eNothing;
    const bool bStepsStayPossible = nothing && ui::testing::KindOfNothing(*nothing).m_bStepsStayPossible;
    steps.m_bNothingCounted = nothing.has_value() && !bStepsStayPossible;
    steps.m_bNoneValid = bStepsStayPossible;
    // Concurrency across datasets ties the datasets a table is of; a table
    // of one dataset is of its own record.
    if (criteria.m_concurrency.m_iMode == aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS) {
      steps.m_sharedByDataset = StepsOfTheSharedRecord(criteria, noted);
      for (const auto& pDataset : m_workbook.m_apDatasets) {
        steps.m_datasetOfName[pDataset->m_sDatasetID] = pDataset->m_sDatasetID;
        steps.m_datasetOfName[pDataset->m_pDataFrame->GetMetadata().m_sNickname] = pDataset->m_sDatasetID;
      }
    }
    return steps;
  }

  // The steps of the finest grid a dataset's figures may be counted on
  // whose intervals lie in the part of the record every dataset spans, by
  // ID and by short name.
  std::map<std::string, std::int64_t> StepsOfTheSharedRecord(
      const CFilterCriteria& criteria, const std::optional<aeolyx_engine_lib::CTimeContext>& noted) const {
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    std::int64_t to = std::numeric_limits<std::int64_t>::max();
    const auto span = [](const CDataFrame& frame) {
      const std::int64_t start = frame.GetStart().GetTicks();
      return std::pair{start, start + frame.GetNumberOfTimeSteps() * StepTicks(frame)};
    };
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const auto [start, end] = span(*pDataset->m_pDataFrame);
      from = std::max(from, start);
      to = std::min(to, end);
    }
    std::map<std::string, std::int64_t> shared;
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const CDataFrame& frame = *pDataset->m_pDataFrame;
      std::int64_t count = 0;
      for (const aeolyx_engine_lib::CTimeContext& grid : GridsOfItsFigures(frame, criteria, noted)) {
        const std::int64_t start = grid.GetReferenceDate().GetTicks();
        const std::int64_t step = grid.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
        // Whole steps from the first at or after `from` to the last ending
        // by `to`, counted from the grid's reference date.
        const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); };
        if (from < to) {
          count = std::max(count, floorDiv(to - start, step) - (floorDiv(from - start - 1, step) + 1));
        }
      }
      shared[pDataset->m_sDatasetID] = count;
      shared[frame.GetMetadata().m_sNickname] = count;
    }
    return shared;
  }
  static std::int64_t StepTicks(const CDataFrame& frame) {
    return frame.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
  }

  // The window's filter restricted the selection's way for its dataset,
  // the window recomputed as after an edit in its panel.
  bool FilterTheWindow(ui::CDlgWorkbookFiltered& window) const {
    ui::CSubdlgFilterSettings& panel = *window.GetFilterSubdialog();
    if (Selection().eNothing) {
      return ui::testing::FilterToNothing(window, m_workbook, *Selection().eNothing);
    }
    CFilterCriteria restricted(*panel.GetFilterCriteria());
    const aeolyx_engine_lib::TriKey hourly = m_pHourly->FindColumnByID("Spd80mN")->GetTriKey();
    std::erase_if(restricted.m_aDataCriteria,
                  [&hourly](const aeolyx_engine_lib::CFilterCriterionData& each) { return each.m_kColumn == hourly; });
    if (!Restrict(restricted, panel.GetDatasetID())) {
      return false;
    }
    panel.SetFilterCriteria(restricted);
    panel.UpdateData(false);
    window.OnFilterSettingsChanged();
    return true;
  }
};

// The datasets of the columns the window's shown column lists (its filter
// panels' aside) have chosen. The lists declare no meta-object of their
// own: found by their type.
std::set<std::string> DatasetsOfTheChosenColumns(const QWidget& window) {
  std::set<std::string> datasets;
  for (QComboBox* pCombo : window.findChildren<QComboBox*>()) {
    const auto* pColumns = dynamic_cast<const ui::CComboBoxOfColumns*>(pCombo);
    if (pColumns != nullptr && pColumns->isVisibleTo(&window) && !app_testing::IsInAFilterPanel(*pColumns)) {
      if (const aeolyx_engine_lib::TriKey key = pColumns->GetSelectedColumnKey(); !key.m_sDatasetID.empty()) {
        datasets.insert(key.m_sDatasetID);
      }
    }
  }
  return datasets;
}

// Each finding on a line of its own.
void ExpectNoFinding(const std::set<std::string>& found) {
  std::string lines;
  for (const std::string& each : found) {
    lines += "\n  " + each;
  }
  EXPECT_TRUE(found.empty()) << found.size() << " findings:" << lines;
}

// The findings of every grid the window shows.
std::vector<std::string> JudgeTheGrids(const QWidget& window, const app_testing::SStepsInThePeriod& steps,
                                       int& nTables) {
  std::vector<std::string> found;
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    const auto* pGrid = dynamic_cast<const ui::CGridFormattedData*>(pChild);
    if (pGrid == nullptr || !pGrid->isVisibleTo(&window)) {
      continue;
    }
    ++nTables;
    for (const std::string& finding : app_testing::JudgeCountedFigures(app_testing::ReadGrid(*pGrid), steps)) {
      found.push_back("grid " + std::to_string(ui::GetControlID(*pGrid)) + " " + finding);
    }
  }
  return found;
}

// The window as it opens, then each entry of each dataset combo chosen as
// the user does, each time under the selection's filter and then each of
// the window's choices (its checkable buttons not checked) taken in turn.
TEST_P(CountsWithinTheirDataset, EveryWindowCountsWithinItsDataset) {
  const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory();
  std::set<std::string> found;
  int nJudgedWindows = 0;
  int nTables = 0;
  for (const int nDialogID : windows.GetWindows()) {
    std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, m_workbook, nullptr);
    ASSERT_NE(pWindow, nullptr) << nDialogID;
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Drain();
    const std::string title = pWindow->GetPaneTitle() + " (" + std::to_string(nDialogID) + ")";
    auto* pFiltered = dynamic_cast<ui::CDlgWorkbookFiltered*>(pWindow.get());
    if (pFiltered == nullptr || pFiltered->GetFilterSubdialog() == nullptr) {
      EXPECT_TRUE(app_testing::IsNamedAsWithoutAFilter(nDialogID)) << title;
      continue;
    }
    const std::optional<ui::testing::ENothingKind> nothing = Selection().eNothing;
    if (nothing && app_testing::WindowsWithoutAKindOfNothing().contains({nDialogID, *nothing})) {
      continue;
    }
    int nJudged = 0;
    // The lists are walked on the window as it opens: each of their
    // entries recomputes it, under every dataset entry too long a walk.
    bool bWalkLists = true;
    const auto filterAndJudge = [&] {
      if (!FilterTheWindow(*pFiltered)) {
        return;
      }
      ++nJudged;
      Drain();
      const auto judge = [&](const std::string& choice) {
        // The note of the grid the window's tables count on, in its panel.
        const QLabel* pNote = pFiltered->GetFilterSubdialog()->GetReachNote();
        app_testing::SStepsInThePeriod steps = StepsInThePeriod(
            *pFiltered->GetFilterCriteria(), pFiltered->GetDatasetIDsToAnalyze(),
            GridOfTheNote(pNote != nullptr && !pNote->isHidden() ? pNote->text().toStdString() : std::string()));
        steps.m_nDatasetsOfTheChosenColumns = DatasetsOfTheChosenColumns(*pWindow).size();
        for (const std::string& finding : JudgeTheGrids(*pWindow, steps, nTables)) {
          found.insert(title + choice + ": " + finding);
        }
      };
      judge("");
      // Each entry of its other lists (the tables window's table, a
      // display, a month), the dataset and column lists aside, and the
      // filter panel's, which are the selection's: a choice there would
      // judge the figures of another filter against this one.
      std::vector<QPointer<QComboBox>> lists;
      for (QComboBox* pCombo : bWalkLists ? pWindow->findChildren<QComboBox*>() : QList<QComboBox*>()) {
        if (dynamic_cast<ui::CComboBoxOfDatasets*>(pCombo) == nullptr &&
            dynamic_cast<ui::CComboBoxOfColumns*>(pCombo) == nullptr && pCombo->isVisible() && pCombo->isEnabled() &&
            !app_testing::IsInAFilterPanel(*pCombo)) {
          lists.emplace_back(pCombo);
        }
      }
      bWalkLists = false;
      for (const QPointer<QComboBox>& pList : lists) {
        const int nOpening = pList.isNull() ? -1 : pList->currentIndex();
        for (int nEntry = 0; !pList.isNull() && nEntry < pList->count(); ++nEntry) {
          if (nEntry != nOpening) {
            ui::testing::Choose(*pList, nEntry);
            Drain();
            judge(" list entry '" + pList->itemText(nEntry).toStdString() + "'");
          }
        }
        if (!pList.isNull() && nOpening >= 0) {
          ui::testing::Choose(*pList, nOpening);
          Drain();
        }
      }
      app_testing::ForEachChoice(*pWindow, [&judge](const std::string& name) { judge(" " + name); });
    };
    filterAndJudge();
    app_testing::ForEachDatasetEntry(*pWindow, app_testing::EDatasetCombos::ALL, filterAndJudge);
    nJudgedWindows += nJudged > 0 ? 1 : 0;
  }
  ExpectNoFinding(app_testing::WithoutTheKnownCounts(app_testing::ECountSweep::WINDOWS, Selection().szName, found));
  // A registry that lost its windows, or grids that lost their tables,
  // would judge nothing.
  EXPECT_GE(nJudgedWindows, 15);
  EXPECT_GE(nTables, 50);
}

// Every table kind a report makes, of each dataset, under the selection.
TEST_P(CountsWithinTheirDataset, EveryReportTableCountsWithinItsDataset) {
  std::set<std::string> found;
  int nTables = 0;
  for (const auto& pDataset : m_workbook.m_apDatasets) {
    CFilterCriteria filter(m_workbook);
    if (!Restrict(filter, pDataset->m_sDatasetID)) {
      continue;
    }
    aeolyx_engine_lib::CReportDefinition definition;
    ui::CReportGenerator generator(m_workbook, {pDataset->m_sDatasetID}, {}, filter, definition);
    for (const std::int32_t kind : ui::GetReportTableKinds()) {
      const ui::SReportFigure figure = ui::MakeReportTable(generator, kind, 8);
      if (figure.strOutput.empty()) {
        continue;
      }
      ++nTables;
      // Of the grid the table's note names, where it names one.
      const app_testing::SStepsInThePeriod steps =
          StepsInThePeriod(filter, {pDataset->m_sDatasetID}, GridOfTheNote(figure.strOutput));
      for (const std::string& finding :
           app_testing::JudgeCountedFigures(app_testing::ReadHtmlTable(figure.strOutput), steps)) {
        found.insert(pDataset->m_sDatasetID + ": table " + ui::GetReportTableKindName(kind) + " " + finding);
      }
    }
  }
  ExpectNoFinding(
      app_testing::WithoutTheKnownCounts(app_testing::ECountSweep::REPORT_TABLES, Selection().szName, found));
  EXPECT_GE(nTables, Selection().eNothing ? 1 : 10);
}

// The report's statistics by month of the mast under the condition on the
// hourly speed: its 24 ten-minute steps of the four hours of 8 to 13 m/s
// it shares, all valid, 0.54 % of January's 4,464 and a mean of 11.687
// m/s, as pandas counts them; under a year of no record neither a coverage
// nor a recovery of its no possible step.
class MonthlyStatisticsOfTheMast : public CountsWithinTheirDataset {};

TEST_P(MonthlyStatisticsOfTheMast, CountsItsOwnStepsUnderTheHourlyCondition) {
  CFilterCriteria filter(m_workbook);
  ASSERT_TRUE(Restrict(filter, m_pMast->GetDatasetID()));
  aeolyx_engine_lib::CReportDefinition definition;
  ui::CReportGenerator generator(m_workbook, {m_pMast->GetDatasetID()}, {}, filter, definition);
  const app_testing::SReadTable table = app_testing::ReadHtmlTable(
      ui::MakeReportTable(generator, ui::GetReportTableKindFromName("STATISTICS_BY_MONTH"), 8).strOutput);
  ASSERT_GE(table.m_aCells.size(), 1u);
  ASSERT_GE(table.m_aColumnHeadings.size(), 7u);
  std::vector<std::string> shown;
  for (std::size_t col = 2; col < 7; ++col) {
    shown.push_back(table.m_aColumnHeadings[col].toStdString() + " " + table.m_aCells[0][col].toStdString());
  }
  const std::vector<std::string> expected =
      Selection().eNothing ? std::vector<std::string>{"Possible Data Points 0", "Valid Data Points 0", "DCR (%) ",
                                                      "DRR (%) ", "Mean (m/s) "}
                           : std::vector<std::string>{"Possible Data Points 24", "Valid Data Points 24",
                                                      "DCR (%) 0.54", "DRR (%) 100.00", "Mean (m/s) 11.687"};
  EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(UnderTheHourlyConditionOrAYearOfNoRecord, MonthlyStatisticsOfTheMast,
                         ::testing::Values(std::size_t{0}, std::size_t{2}), NameOfTheSelection);

// The data coverage window's statistics of the mast's 80 m speed: over its
// whole record 188 valid of 195 possible steps, 96.41 %; under the
// condition on the hourly speed the 24 steps it lets through, all valid;
// under a condition no value of its own meets no possible step and no
// recovery (the filter's possible steps, not its period's), as pandas
// counts them.
class DataCoverageOfTheMast : public CountsWithinTheirDataset {};

TEST_P(DataCoverageOfTheMast, CountsThePossibleStepsOfItsFilter) {
  CFilterCriteria filter(m_workbook);
  const bool whole = GetParam() == Selections().size();
  ASSERT_TRUE(whole || Restrict(filter, m_pMast->GetDatasetID()));
  const std::vector<std::string> expected = whole                  ? std::vector<std::string>{"195", "188", "96.41"}
                                            : Selection().eNothing ? std::vector<std::string>{"0", "0", ""}
                                                                   : std::vector<std::string>{"24", "24", "100.00"};
  // The column of the frame, and by its key over the workbook as the
  // window asks.
  for (const bool bByKey : {false, true}) {
    SCOPED_TRACE(bByKey ? "by its key" : "of the frame");
    aeolyx_engine_lib::CVizadivaDataRecoveryStats unit;
    if (bByKey) {
      unit.Generate(m_workbook, {m_pMast->FindColumnByID("Spd80mN")->GetTriKey()}, filter, false);
    } else {
      unit.Generate(*m_pMast, {"Spd80mN"}, filter);
    }
    ui::CGridFormatterDataRecoveryStats formatter(unit);
    formatter.PrepareData();
    ASSERT_EQ(formatter.GetNumberOfRows(), 1);
    const std::vector<std::string> shown{formatter.GetCellText(3, 0).toStdString(),
                                         formatter.GetCellText(4, 0).toStdString(),
                                         formatter.GetCellText(6, 0).toStdString()};
    EXPECT_EQ(shown, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(WholeUnderTheHourlyConditionOrNoValueOfItsOwn, DataCoverageOfTheMast,
                         ::testing::Values(std::size_t{0}, std::size_t{3}, Selections().size()),
                         NameOfTheSelectionOrTheWhole);

// The data coverage window's rows of the workbook, one a dataset, of its
// primary speed, each on its own grid: over the whole record the mast's
// 188 valid of its 195 ten-minute steps (96.41 %) and the hourly
// dataset's 24 of 24; under the condition on the hourly speed the mast's
// 24 ten-minute steps of the four hours it shares and the hourly
// dataset's 8 hours, all valid; under a year of no record no possible
// step and no recovery, as pandas counts them.
class DataCoverageOfTheWorkbook : public CountsWithinTheirDataset {};

TEST_P(DataCoverageOfTheWorkbook, CountsEachDatasetOnItsOwnGrid) {
  const bool whole = GetParam() == Selections().size();
  using SRow = std::vector<std::string>;
  const std::vector<SRow> expected = whole                  ? std::vector<SRow>{{"mast", "195", "188", "96.41"},
                                                                                {"mast_hou", "24", "24", "100.00"}}
                                     : Selection().eNothing ? std::vector<SRow>{{"mast", "0", "0", ""},
                                                                                {"mast_hou", "0", "0", ""}}
                                                            : std::vector<SRow>{{"mast", "24", "24", "100.00"},
                                                                                {"mast_hou", "8", "8", "100.00"}};
  // The window's filter of the valid data: its flags taken in.
  CFilterCriteria filter(m_workbook);
  ASSERT_TRUE(whole || Restrict(filter, {}));
  filter.m_flagCriterion.m_bApply = true;
  aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_workbook.GetDatasetIDs(true), filter,
                            aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS), true));
  ui::CGridFormatterDataRecoveryStats formatter(unit);
  formatter.PrepareData();
  std::vector<SRow> shown;
  for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
    shown.push_back({formatter.GetRowHeadingText(row, 0).toStdString(), formatter.GetCellText(3, row).toStdString(),
                     formatter.GetCellText(4, row).toStdString(), formatter.GetCellText(6, row).toStdString()});
  }
  EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(WholeUnderTheHourlyConditionOrAYearOfNoRecord, DataCoverageOfTheWorkbook,
                         ::testing::Values(std::size_t{0}, std::size_t{2}, Selections().size()),
                         NameOfTheSelectionOrTheWhole);

// The tables window's monthly project status and monthly speed and data
// coverage take the frame's flags over the months that end with the one
// chosen in its list, the window's filter aside. Of January 2016 the
// mast's 188 valid of its 195 ten-minute steps (96.4 %), 4.2 % of the
// month's 4,464 and 0.4 % of the twelve months' 52,560, the hourly
// dataset's 24 of 24, 3.2 % of 744 and 0.3 % of 8,760, as pandas counts
// them; of January 2015, twelve months of no record, neither a recovery
// nor a coverage of a month, the whole record's standing.
class MonthlyTablesOfTheWorkbook : public CountsWithinTheirDataset {};

TEST_P(MonthlyTablesOfTheWorkbook, WriteNoPercentageOfMonthsOfNoRecord) {
  using SRow = std::vector<std::string>;
  struct SCase {
    aeolyx_engine_lib::CYearMonth month;
    std::vector<SRow> status;    // the month's and the twelve months' overall recovery
    std::vector<SRow> coverage;  // the month's, the twelve months' and the whole record's coverage
  };
  const SCase cases[] = {
      {{2016, 1}, {{"96.4", "96.4"}, {"100.0", "100.0"}}, {{"4.2", "0.4", "96.4"}, {"3.2", "0.3", "100.0"}}},
      {{2015, 1}, {{"", ""}, {"", ""}}, {{"", "", "96.4"}, {"", "", "100.0"}}},
  };
  for (const SCase& each : cases) {
    SCOPED_TRACE(std::to_string(each.month.m_iYear));
    aeolyx_engine_lib::CVizadivaSettings settings;
    settings.m_FilterCriteria = CFilterCriteria(m_workbook);
    settings.m_YearMonth = each.month;
    aeolyx_engine_lib::CVizadivaMonthlyProjectStatus status;
    ASSERT_TRUE(status.Generate(m_workbook, settings));
    ui::CGridFormatterMonthlyProjectStatus statusTable(status, false);
    statusTable.PrepareData();
    ASSERT_EQ(statusTable.GetNumberOfRows(), 2);
    std::vector<SRow> shown;
    for (int row = 0; row < 2; ++row) {
      SRow cells;
      for (int col = ui::CGridFormatterMonthlyProjectStatus::kSlotCount; col < statusTable.GetNumberOfColumns(); ++col) {
        cells.push_back(statusTable.GetCellText(col, row).toStdString());
      }
      // Every sensor's recovery of a month of no record is blank too.
      for (int col = 0; col < ui::CGridFormatterMonthlyProjectStatus::kSlotCount && each.status[0][0].empty(); ++col) {
        EXPECT_EQ(statusTable.GetCellText(col, row).toStdString(), "") << col;
      }
      shown.push_back(cells);
    }
    EXPECT_EQ(shown, each.status);

    aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR speed;
    ASSERT_TRUE(speed.Generate(m_workbook, settings));
    ui::CGridFormatterMonthlyMeanSpeedAndDCR speedTable(speed);
    speedTable.PrepareData();
    ASSERT_EQ(speedTable.GetNumberOfRows(), 4);
    const int months = speedTable.GetNumberOfColumns() - 2;
    shown.clear();
    for (const int row : {1, 3}) {
      SRow cells;
      for (int col = months - 1; col < months + 2; ++col) {
        cells.push_back(speedTable.GetCellText(col, row).toStdString());
      }
      for (int col = 0; col + 1 < months; ++col) {
        EXPECT_EQ(speedTable.GetCellText(col, row).toStdString(), "") << "a month before the record, " << col;
      }
      shown.push_back(cells);
    }
    EXPECT_EQ(shown, each.coverage);
  }
}

INSTANTIATE_TEST_SUITE_P(OfTheWholeRecord, MonthlyTablesOfTheWorkbook, ::testing::Values(Selections().size()),
                         NameOfTheSelectionOrTheWhole);

// Under concurrency across datasets the monthly speed and data coverage of
// every dataset are of one chain of the steps all datasets share, on the
// grid of the workbook's first dataset (on the filter's grid where it names
// one), and its possible steps are counted there, as pandas counts them
// (testdata/crosscheck/concurrent_chain.py): the mast first, the mast's 72
// ten-minute steps of the twelve hours it shares (10 January 2016, 12:00 to
// 23:00; 13.785 m/s), 1.6 % of the month's 4,464, 0.1 % of the twelve
// months' 52,560 and 36.9 % of its record's 195, and the hourly dataset's
// 12 hours each held through its six steps (13.768 m/s), 1.6 %, 0.1 % and
// 50.0 % of its record's 144; the hourly dataset first, its 12 hours, 50.0
// % of its 24, and the mast's twelve hourly means, 36.4 % of the 33 hours
// its record touches. A filter on the hourly grid counts there whatever
// dataset comes first.
TEST(MonthlySpeedAndCoverageUnderConcurrency, EveryDatasetCountsTheOneChainOnItsGrid) {
  ui::testing::CTestApplicationServices services;
  using SRow = std::vector<std::string>;
  // A dataset's January, twelve months' and record's mean, then coverage.
  using SDatasetRows = std::vector<SRow>;
  const SDatasetRows mast{{"13.785", "13.785", "13.785"}, {"1.6", "0.1", "36.9"}};
  const SDatasetRows mastByTheHour{{"13.785", "13.785", "13.785"}, {"1.6", "0.1", "36.4"}};
  const SDatasetRows hourly{{"13.768", "13.768", "13.768"}, {"1.6", "0.1", "50.0"}};
  const struct {
    const char* szName;
    bool bHourlyFirst;
    bool bOnTheHourlyGrid;
    std::vector<SDatasetRows> expected;  // in workbook order
  } cases[] = {
      {"the mast first", false, false, {mast, hourly}},
      {"the hourly dataset first", true, false, {hourly, mastByTheHour}},
      {"the filter on the hourly grid", false, true, {mastByTheHour, hourly}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.szName);
    CWorkbook workbook;
    if (each.bHourlyFirst) {
      ui::testing::ImportMastFiles(workbook, {ui::testing::kHourlyPartOfTheMastFile, ui::testing::kGenericMastFile});
    } else {
      ui::testing::ImportMastFiles(workbook, {ui::testing::kGenericMastFile, ui::testing::kHourlyPartOfTheMastFile});
    }
    aeolyx_engine_lib::CVizadivaSettings settings;
    settings.m_FilterCriteria = CFilterCriteria(workbook);
    settings.m_FilterCriteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
    if (each.bOnTheHourlyGrid) {
      ASSERT_TRUE(settings.m_FilterCriteria.SetTimeContext(*workbook.m_apDatasets[1]->m_pDataFrame));
    }
    settings.m_YearMonth = aeolyx_engine_lib::CYearMonth(2016, 1);
    aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR unit;
    ASSERT_TRUE(unit.Generate(workbook, settings));
    ui::CGridFormatterMonthlyMeanSpeedAndDCR table(unit);
    table.PrepareData();
    ASSERT_EQ(table.GetNumberOfRows(), 4);
    const int months = table.GetNumberOfColumns() - 2;
    std::vector<SDatasetRows> shown(2);
    for (int row = 0; row < table.GetNumberOfRows(); ++row) {
      SRow& cells = shown[static_cast<std::size_t>(row / 2)].emplace_back();
      for (int col = months - 1; col < months + 2; ++col) {
        cells.push_back(table.GetCellText(col, row).toStdString());
      }
    }
    EXPECT_EQ(shown, each.expected);
  }
}

// Under concurrency across datasets every dataset counts one chain of the
// steps all datasets share, on the grid of the workbook's first dataset,
// as pandas counts them (testdata/crosscheck/concurrent_chain.py): the 72
// ten-minute steps of 10 January 2016, 12:00 to 23:50, the hourly
// dataset's 12 hours each held through its six steps; in the annual and
// monthly means, the speed and energy by sector and the workbook summary's
// speed and direction. Each dataset counted its own grid's steps before (the
// hourly dataset 12).
class ConcurrentSteps : public CountsWithinTheirDataset {};

TEST_F(ConcurrentSteps, EveryDatasetCountsTheOneChainsSteps) {
  CFilterCriteria filter(m_workbook);
  filter.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
  const std::vector<std::string> ids{m_pMast->GetDatasetID(), m_pHourly->GetDatasetID()};
  const std::vector<std::uint64_t> expected{72, 72};

  aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle annual;
  ASSERT_TRUE(annual.GenerateVizadivas(m_workbook, ids, filter, aeolyx_engine_lib::ToCode(
                                                                    aeolyx_engine_lib::EMeasurementType::HWS),
                                       true));
  std::vector<std::uint64_t> annualCounts;
  for (std::int32_t unit = 0; unit < static_cast<std::int32_t>(annual.m_aVizadivas.size()); ++unit) {
    annualCounts.push_back(annual.GetYearCount(unit, 2016));
  }
  EXPECT_EQ(annualCounts, expected) << "annual means";

  aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle monthly;
  const std::int32_t speed = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS);
  ASSERT_TRUE(monthly.GenerateVizadivasForDatasets(m_workbook, ids, filter, &speed, true, 0, 0.0f));
  std::vector<std::uint64_t> monthlyCounts;
  for (const auto& entry : monthly.m_aVizadivas) {
    std::uint64_t january = 0;
    for (const auto& period : entry.m_Unit.m_Periods) {
      january += period.m_nYear == 2016 && period.m_nMonth == 1 ? period.m_Stats.m_nCount : 0;
    }
    monthlyCounts.push_back(january);
  }
  EXPECT_EQ(monthlyCounts, expected) << "monthly means";

  aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle bySector;
  std::uint64_t sectors = 12;
  ASSERT_TRUE(bySector.GenerateVizadivas(m_workbook, filter, sectors, ""));
  std::vector<std::uint64_t> sectorCounts;
  for (const auto& entry : bySector.m_aDatasetVizadivas) {
    sectorCounts.push_back(entry.m_Vizadiva.m_AllData.m_SpeedStats.m_nCount);
  }
  EXPECT_EQ(sectorCounts, expected) << "speed and energy by sector";

  aeolyx_engine_lib::CVizadivaSettings settings;
  settings.m_FilterCriteria = filter;
  aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary summary;
  ASSERT_TRUE(summary.Generate(m_workbook, settings));
  using EQuantity = aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary::EQuantity;
  for (const EQuantity quantity : {EQuantity::SPEED, EQuantity::DIRECTION}) {
    std::vector<std::uint64_t> summaryCounts;
    for (const auto& dataset : summary.m_aDatasetSummaries) {
      summaryCounts.push_back(dataset.m_aQuantities[quantity].m_Stats.m_nCount);
    }
    EXPECT_EQ(summaryCounts, expected) << "workbook summary of quantity " << quantity;
  }
}

// A unit of one dataset's column analyses it under the filter unchanged,
// concurrency across datasets tying no other dataset's columns to it: its
// figures are of its own record, as pandas reads the files (the mast's 80
// m speed 188 steps of 9.5648 m/s, 2.39 to 17.04; the hourly dataset's 24
// hours of 10.4478 m/s, 4.927 to 16.29), not of the 72 and 12 steps the
// datasets share.
TEST_F(ConcurrentSteps, AFigureOfOneDatasetsColumnIsOfItsOwnRecord) {
  using aeolyx_engine_lib::CStatsDataColumn;
  using FShown = std::function<CStatsDataColumn(const aeolyx_engine_lib::CVizadivaSettings&, const std::string& label)>;
  const struct {
    const char* szUnit;
    FShown shown;
  } units[] = {
      {"Data Channel Summary",
       [this](const auto& settings, const std::string& label) {
         aeolyx_engine_lib::CVizadivaDataChannelSummary unit;
         EXPECT_TRUE(unit.Generate(m_workbook, settings));
         for (const auto& channel : unit.m_aChannels) {
           if (channel.m_sLabel == label) {
             return channel.m_Stats;
           }
         }
         ADD_FAILURE() << "no channel " << label;
         return CStatsDataColumn();
       }},
      {"Mean of Monthly Means, January",
       [this](const auto& settings, const std::string&) {
         aeolyx_engine_lib::CVizadivaMoMM unit;
         EXPECT_TRUE(unit.Generate(m_workbook, settings));
         return unit.m_aMonths[0].m_Stats;
       }},
      {"Statistics by Year and Month, the selection",
       [this](const auto& settings, const std::string&) {
         aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth unit;
         EXPECT_TRUE(unit.Generate(m_workbook, settings));
         CStatsDataColumn stats;
         static_cast<aeolyx_engine_lib::CStatsBasic&>(stats) = unit.m_AllYears.m_Total;
         return stats;
       }},
  };
  const struct {
    const CDataFrame* pFrame;
    std::uint64_t nCount;
    float fMean;
    float fMin;
    float fMax;
  } speeds[] = {
      {m_pMast, 188, 9.5648f, 2.39f, 17.04f},
      {m_pHourly, 24, 10.4478f, 4.927f, 16.29f},
  };
  for (const auto& unit : units) {
    for (const auto& each : speeds) {
      SCOPED_TRACE(std::string(unit.szUnit) + ", " + each.pFrame->GetDatasetID());
      const aeolyx_engine_lib::CDataColumn* column = each.pFrame->FindColumnByID("Spd80mN");
      ASSERT_NE(column, nullptr);
      aeolyx_engine_lib::CVizadivaSettings settings;
      settings.m_FilterCriteria = CFilterCriteria(m_workbook);
      settings.m_FilterCriteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
      settings.m_idDataset = each.pFrame->GetDatasetID();
      settings.m_kValueColumn = column->GetTriKey();
      const CStatsDataColumn stats = unit.shown(settings, column->GetLabel(false));
      EXPECT_EQ(stats.m_nCount, each.nCount);
      EXPECT_NEAR(stats.m_fMean, each.fMean, 0.0005f);
      EXPECT_NEAR(stats.m_fMin, each.fMin, 0.0005f);
      EXPECT_NEAR(stats.m_fMax, each.fMax, 0.0005f);
    }
  }
}

// The Dataset Summary's shear figures under concurrency across datasets
// are of the dataset's own heights over the steps the datasets share, on
// the one grid of the selection, as numpy fits the mean speeds of the
// mast's three heights (both sensors of a height averaged) over the 72
// ten-minute steps of 10 January 12:00 to 23:50: a power-law exponent of
// 0.147 and a log-law roughness of 0.0635 m, not its record's 0.148 and
// 0.0685 m; the hourly dataset's, over the 12 shared hours (each held
// through its six steps on the mast's grid), 0.131 and 0.0273 m. The same
// on the hourly dataset's grid, the mast's hourly means of whole hours.
TEST_F(ConcurrentSteps, TheDatasetSummaryShearIsOfItsOwnSharedSteps) {
  const struct {
    const CDataFrame* pFrame;
    const char* szExponent;
    const char* szRoughness;
  } datasets[] = {
      {m_pMast, "0.147", "0.0635 m"},
      {m_pHourly, "0.131", "0.0273 m"},
  };
  for (const bool onTheHourlyGrid : {false, true}) {
    for (const auto& each : datasets) {
      SCOPED_TRACE(each.pFrame->GetDatasetID() + (onTheHourlyGrid ? ", the filter on the hourly grid" : ""));
      aeolyx_engine_lib::CVizadivaSettings settings;
      settings.m_FilterCriteria = CFilterCriteria(m_workbook);
      settings.m_FilterCriteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
      if (onTheHourlyGrid) {
        ASSERT_TRUE(settings.m_FilterCriteria.SetTimeContext(*m_pHourly));
      }
      settings.m_idDataset = each.pFrame->GetDatasetID();
      aeolyx_engine_lib::CVizadivaDatasetSummary summary;
      ASSERT_TRUE(summary.Generate(m_workbook, settings));
      EXPECT_EQ(summary.m_sPowerLawExponent, each.szExponent);
      EXPECT_EQ(summary.m_sSurfaceRoughness, each.szRoughness);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachSelection, CountsWithinTheirDataset, ::testing::Range<std::size_t>(0, Selections().size()),
                         NameOfTheSelection);

}  // namespace
