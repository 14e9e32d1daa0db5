/*
 * Drives the Tables window through its Qt controls on workbooks of imported mast files, and checks
 * which tables and inputs it offers, what its grid shows and what it exports. The fixture's tests
 * choose a dataset entry first, since that decides which tables are listed, then a table by its
 * title, and then read the grid, the settings or the formatter behind it. Expected values come
 * from a unit and formatter made in the test with the window's own settings, from a second window
 * opened afresh, or from counts worked out by hand. The filter tests flatten a table into cells
 * with their headings, so that a cell can be judged by what it claims to hold.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/site/location.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "grids/formatters/bin_and_sector_tables.h"
#include "grids/formatters/dataset_summary_table.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/kestran_speed_tables.h"
#include "grids/formatters/monthly_status_tables.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/formatters/statistics_by_division_tables.h"
#include "grids/formatters/workbook_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/table_catalogue.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/list_texts_test_helper.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettings;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;

// The text of the formatter's table in a grid of its own.
QString GridTextOf(CGridFormatter& formatter) {
  // The host holds a grid apart from the window's, so an expected text is not read from the very
  // grid under test.
  testing::CGridHost<CGridFormattedData> host(1200, 500);
  host.Create();
  host.Grid().DisplayFormatter(formatter, false);
  // Two tables without rows could compare equal for want of content, so an empty one is reported
  // here. It is an EXPECT because googletest's ASSERT macros return void and cannot stand in a
  // function that returns a text.
  EXPECT_GT(host.Grid().GetNumberOfRows(), 0);
  return host.Grid().GetTableText(false);
}

// The text of the table the formatter makes of a unit computed here with
// the window's settings.
template <class TFormatter, class TUnit, class... TOptions>
QString TableTextOf(const CWorkbook& workbook, const CVizadivaSettings& settings, TOptions... options) {
  // The unit is declared before the formatter made over it, so it is destroyed after it and is
  // still there while the grid reads the cells.
  TUnit unit;
  EXPECT_TRUE(unit.Generate(workbook, settings));
  // The options follow the unit in the constructor call, which lets one template serve formatters
  // that also want a statistic, decimals or a flag. With no options the pack is empty, and
  // TableTextOf<F, U> is then a plain function of workbook and settings that fits the
  // std::function of the case tables below.
  TFormatter formatter(unit, options...);
  return GridTextOf(formatter);
}

// A data cell with the headings that say what it holds.
struct SShownCell {
  // Ties a cell to the others of its row, so that a recovery can be judged by the possible steps
  // counted beside it.
  int row;
  QString text;
  // The row's headings, then the column's heading rows in index order, each followed by a space.
  // The checks search this single string, so a word is found whether the table puts it in a row or
  // in a column heading.
  QString headings;
};

// Every data cell of the formatter's table, row by row, with its headings.
std::vector<SShownCell> CellsOf(const CGridFormatter& table) {
  // Cells are appended row by row and column by column, so in a table of C columns index i is row
  // i / C, column i % C. ExpectNoFigureOfNoStep pairs two lists by index and depends on this
  // order. The count of heading columns is held at 0 or more below, since a negative int cast to
  // size_t would ask for a huge vector.
  std::vector<SShownCell> cells;
  // A row heading left empty under a group's is the group's.
  std::vector<QString> groups(static_cast<std::size_t>(std::max(table.GetNumberOfRowHeadingColumns(), 0)));
  for (int row = 0; row < table.GetNumberOfRows(); ++row) {
    QString rowHeadings;
    for (int col = 0; col < table.GetNumberOfRowHeadingColumns(); ++col) {
      const QString heading = table.GetRowHeadingText(row, col);
      QString& group = groups[static_cast<std::size_t>(col)];
      // An empty heading leaves the remembered one in place: a heading column reading "North", "",
      // "" over three rows gives "North" to each of the three. The memory is kept per heading
      // column and lives outside the row loop for that reason.
      group = heading.isEmpty() ? group : heading;
      rowHeadings += group + QLatin1Char(' ');
    }
    for (int col = 0; col < table.GetNumberOfColumns(); ++col) {
      QString headings = rowHeadings;
      for (int heading = 0; heading < table.GetNumberOfHeadingRows(); ++heading) {
        headings += table.GetColumnHeadingText(col, heading) + QLatin1Char(' ');
      }
      // GetCellText takes the column first and the row second, while GetRowHeadingText takes the
      // row first. Both are plain ints, so a swap would compile and read another cell.
      cells.push_back({row, table.GetCellText(col, row), headings});
    }
  }
  return cells;
}

// A count of steps, points or values: of no step it is 0, a figure.
bool HeadsACount(const QString& headings) {
  // Searched without regard to case and anywhere in the headings, so "Valid data points" matches
  // by "points". Recovery, DCR and DRR match as well, so ExpectNoFigureOfNoStep lets a 0 stand
  // under them; a recovery beside 0 possible steps is judged by ExpectNoRecoveryOfNoPossibleStep.
  // The expression is static so that it is built once, not for each cell.
  static const QRegularExpression kCount(
      QStringLiteral("points|count|occurrences|steps|records|recovery|DCR|DRR|number"),
      QRegularExpression::CaseInsensitiveOption);
  return headings.contains(kCount);
}

// Text of nothing but spaces counts as none, and so does exactly "n/a". "0", "0.00" and "unknown"
// do not: the first two read as measured figures, which is what the tests look for.
bool ShowsNone(const QString& text) { return text.trimmed().isEmpty() || text == QStringLiteral("n/a"); }

// A row that counts 0 possible steps gives no recovery of them.
void ExpectNoRecoveryOfNoPossibleStep(const std::vector<SShownCell>& cells) {
  static const QRegularExpression kRecovery(QStringLiteral("DRR|recovery"), QRegularExpression::CaseInsensitiveOption);
  // Two passes are needed because a recovery may stand to the left of the possible steps in its
  // row: the first collects the rows, the second judges their recoveries.
  std::set<int> rowsOfNone;
  for (const SShownCell& cell : cells) {
    // The whole text must be "0", so "10" or "1,440" does not mark its row as one of no possible
    // step.
    if (cell.headings.contains(QStringLiteral("Possible")) && cell.text == QStringLiteral("0")) {
      rowsOfNone.insert(cell.row);
    }
  }
  for (const SShownCell& cell : cells) {
    if (rowsOfNone.contains(cell.row) && cell.headings.contains(kRecovery)) {
      EXPECT_TRUE(ShowsNone(cell.text)) << "row " << cell.row << ", " << cell.headings.toStdString() << ": "
                                        << cell.text.toStdString();
    }
  }
}

// googletest makes a new object of this class for each test, so a test may add columns, move
// records or change metadata in the workbook without touching the next one.
class TablesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeTables>(IDD_ANALYZE_TABLES, m_workbook);
    // A fatal failure in SetUp keeps googletest from running the test's body, so the tests use the
    // window without asking again whether it is null.
    ASSERT_NE(m_pWindow, nullptr);
  }
  // Index 0 is "<all selected>", 1 the first dataset.
  void ChooseDataset(int nIndex) { testing::Choose(Control<QComboBox>(*m_pWindow, IDC_DATASET_COMBO), nIndex); }
  // Returns the titles as a copy in list order, for the dataset entry chosen at the moment. Loops
  // can therefore choose tables while they walk the titles, but must ask again after a change of
  // dataset.
  std::vector<std::string> TableTitles() const {
    std::vector<std::string> titles;
    const QComboBox& combo = Control<QComboBox>(*m_pWindow, IDC_TABLES_TABLE);
    for (int i = 0; i < combo.count(); ++i) {
      titles.push_back(combo.itemText(i).toStdString());
    }
    return titles;
  }
  void ChooseTable(const std::string& title) {
    QComboBox& combo = Control<QComboBox>(*m_pWindow, IDC_TABLES_TABLE);
    // By default findText wants the whole text in the same case, so "Monthly Project Status" does
    // not find its legend. It gives -1 for a title not listed under the present dataset entry. The
    // ASSERTs leave this helper alone: the failure is recorded and the calling test goes on.
    const int nIndex = combo.findText(QString::fromStdString(title));
    ASSERT_GE(nIndex, 0) << title;
    testing::Choose(combo, nIndex);
    ASSERT_NE(m_pWindow->GetSelectedTable(), nullptr);
    ASSERT_EQ(m_pWindow->GetSelectedTable()->m_strTitle, title);
  }
  // isVisibleTo asks whether the widget would show if the window did, so the answer does not
  // depend on the window being on screen, as that of isVisible would.
  bool Shown(int nID) const { return Control<QWidget>(*m_pWindow, nID).isVisibleTo(m_pWindow.get()); }
  // How a filter lets no step through.
  enum ENoStep { ALL_STEPS, NO_SPEED_OF_40, NO_CONCURRENT_STEP, A_YEAR_OF_NO_RECORD };
  // The filter pane's criteria, with all steps, with "every speed at least
  // 40 m/s" on every speed column of the workbook, or with the speeds
  // concurrent across the datasets.
  void LetThrough(ENoStep selection) {
    // The new criteria start as a copy of those in force. Data criteria and concurrency of an
    // earlier call are dropped first, because the tests call this repeatedly on one window and the
    // bound of 40 m/s would otherwise still hold when ALL_STEPS is asked for.
    aeolyx_engine_lib::CFilterCriteria criteria(*m_pWindow->GetFilterCriteria());
    criteria.ClearDataCriteria();
    criteria.m_concurrency = {};
    if (selection == NO_SPEED_OF_40) {
      // The bound goes on the speeds of each dataset, not just the chosen one, so that the same
      // selection also empties the tables of entry 0, which span the datasets. It rests on the
      // imported records holding no step with such speeds.
      for (const std::string& id : m_workbook.GetDatasetIDs(true)) {
        for (const aeolyx_engine_lib::CDataColumn* pColumn : m_workbook.GetDataset(id)->m_pDataFrame->GetColumns()) {
          if (pColumn->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS) {
            criteria.AddDataCriterionAtLeast(pColumn->GetTriKey(), 40.0f);
          }
        }
      }
    } else if (selection == NO_CONCURRENT_STEP) {
      // This selection is empty only when the datasets share no step, so a test that uses it has
      // to move one of the records first.
      criteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
      criteria.m_concurrency.m_aMeasurementTypes = {aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)};
    } else if (selection == A_YEAR_OF_NO_RECORD) {
      // The selection is empty as long as none of the imported records reaches into 1990.
      criteria.GetTimeCriterionForChange().RestrictToDateRange(aeolyx_engine_lib::CDateRange(
          aeolyx_engine_lib::testing::T("1990-01-01T00:00:00Z"), aeolyx_engine_lib::testing::T("1991-01-01T00:00:00Z")));
    }
    // Criteria set from code are no edit by a user, so the pane is updated and the window's change
    // handler is called here by hand, in that order, for the window to take the criteria over.
    m_pWindow->GetFilterSubdialog()->SetFilterCriteria(criteria);
    m_pWindow->GetFilterSubdialog()->UpdateData(false);
    m_pWindow->OnFilterSettingsChanged();
    // Proves that the filter reached the window's settings. If it did not, the table of no step
    // would be the table of all steps, each cell would equal its counterpart and the comparison
    // would pass without testing anything.
    ASSERT_EQ(m_pWindow->GetSettings()->m_FilterCriteria, criteria);
  }
  // Every table listed for the dataset entry, by calendar period and with
  // the years combined where a table offers it, on all steps and on the
  // selection of none: a cell that reads otherwise than on all steps is a
  // figure of the selection, and of no step it shows none (empty or
  // "n/a"), except a count, which is 0. On either a period of no possible
  // step has no recovery. The export writes what the window shows.
  void ExpectNoFigureOfNoStep(int nDataset, ENoStep selection) {
    ChooseDataset(nDataset);
    for (const std::string& title : TableTitles()) {
      ChooseTable(title);
      QCheckBox& combine = Control<QCheckBox>(*m_pWindow, IDC_TABLES_COMBINE_YEARS);
      // A box that is hidden or disabled cannot be ticked by a user, so such a table is checked
      // once, with bCombine false.
      const bool bCombinable = combine.isVisibleTo(m_pWindow.get()) && combine.isEnabled();
      for (const bool bCombine : {false, true}) {
        if (bCombine && !bCombinable) {
          continue;
        }
        // A click toggles the box, and the box keeps its state from one table to the next, so it
        // is clicked only when it differs from what this pass wants.
        if (bCombinable && combine.isChecked() != bCombine) {
          QTest::mouseClick(&combine, Qt::LeftButton);
        }
        SCOPED_TRACE(title + " of dataset entry " + std::to_string(nDataset) + (bCombine ? ", years combined" : ""));
        LetThrough(ALL_STEPS);
        // The texts are copied out before the filter changes. The unit keeps one result, which the
        // next filter replaces, so the formatter could not be asked for the earlier cells
        // afterwards.
        const std::vector<SShownCell> whole = ShownCells();
        ExpectNoRecoveryOfNoPossibleStep(whole);
        LetThrough(selection);
        const std::vector<SShownCell> none = ShownCells();
        ExpectNoRecoveryOfNoPossibleStep(none);
        // The tables of occurrences count steps, each cell a count.
        const bool bCounts = title.starts_with("Occurrences");
        // The loop walks the filtered table, which may be the shorter one. An index is used on the
        // whole table only after the sizes are found equal, since with rows left out the same
        // index would name another cell or none.
        for (std::size_t i = 0; i < none.size(); ++i) {
          const SShownCell& cell = none[i];
          // Periods or bins of no step may be left out: what stays is
          // judged alone.
          const bool bAsOnTheWhole = none.size() == whole.size() && cell.text == whole[i].text;
          // Say a mean reads "7.31" on all steps. Of no step, "" and "n/a" pass, while "0.00"
          // fails because it differs from "7.31" and heads no count. A "0" under "Valid data
          // points" passes as a count. A cell equal to its counterpart passes too, as a bin's edge
          // or another label does not depend on the filter.
          EXPECT_TRUE(bAsOnTheWhole || ShowsNone(cell.text) || bCounts || HeadsACount(cell.headings))
              << cell.headings.toStdString() << ": " << cell.text.toStdString()
              << (none.size() == whole.size() ? " (of all steps " + whole[i].text.toStdString() + ")" : std::string());
        }
        // The checks above read the formatter; this one covers the rest of the way, from the
        // grid's text to the bytes of the file.
        EXPECT_EQ(QString::fromUtf8(ExportedText("tables_of_no_step.txt")),
                  QString(m_pWindow->GetGrid().GetTableText(false) + "\n").replace("\n", "\r\n"));
      }
    }
  }
  // Reads the formatter of the selected table rather than the grid, because the headings of each
  // cell are needed apart from its text. An entry without a formatter gives an empty list, which
  // the loops over cells pass over.
  std::vector<SShownCell> ShownCells() const {
    const std::shared_ptr<CGridFormatter> pTable = m_pWindow->GetSelectedTable()->GetFormatter();
    return pTable == nullptr ? std::vector<SShownCell>() : CellsOf(*pTable);
  }
  // What Export writes of the shown table to a file of the name.
  std::string ExportedText(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    // Tests export many tables under one name, so the earlier file goes first. If an export then
    // wrote nothing, the open below would fail instead of reading the previous table's text.
    std::filesystem::remove(path);
    // The answer has to be in place before the click: mouseClick delivers its events at once, so
    // the window asks for the file name while the click is still being handled.
    m_services.Prompts().AnswerSaveFile(path.string());
    QTest::mouseClick(&Control<QPushButton>(*m_pWindow, IDC_TABLES_EXPORT), Qt::LeftButton);
    // Opened as binary so that CR LF arrives as written; a text stream on Windows would turn it
    // into LF and hide the line ends the callers compare.
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Members are built in this order and destroyed in reverse. The services are there before the
  // workbook and the window, and the window goes before the workbook it shows.
  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeTables> m_pWindow;
};

// The dataset row stands like the others: its caption left of its combo.
TEST_F(TablesWindow, TheDatasetCaptionStandsBesideItsCombo) {
  for (const int nDataset : {0, 1}) {
    ChooseDataset(nDataset);
    const QWidget& caption = Control<QWidget>(*m_pWindow, IDC_DATASET_CAPTION);
    const QWidget& datasets = Control<QWidget>(*m_pWindow, IDC_DATASET_COMBO);
    const QWidget& tables = Control<QWidget>(*m_pWindow, IDC_TABLES_TABLE);
    EXPECT_TRUE(caption.isVisibleTo(m_pWindow.get()));
    // QRect::right() is the last pixel inside the rectangle, x + width - 1. A caption at x 10 with
    // a width of 80 ends at 89, so a combo at 90 passes and one at 89 overlaps it.
    EXPECT_LT(caption.geometry().right(), datasets.x()) << "the combo covers its caption";
    EXPECT_EQ(datasets.x(), tables.x()) << "the combos stand in one column";
    EXPECT_LT(datasets.geometry().bottom(), tables.y());
  }
}

// The inputs a table does not ask for take no room: the rows shown stand
// under each other and the filter panel right under the last.
TEST_F(TablesWindow, TheLeftColumnClosesUpOverTheInputsNotShown) {
  constexpr int kMostGap = 16;
  const QWidget& exportButton = Control<QWidget>(*m_pWindow, IDC_TABLES_EXPORT);
  const QWidget& panel = *m_pWindow->GetFilterSubdialog();
  for (const int nDataset : {1, 0}) {
    ChooseDataset(nDataset);
    for (const std::string& title : TableTitles()) {
      SCOPED_TRACE(std::to_string(nDataset) + " " + title);
      ChooseTable(title);
      testing::ExpectNoGapsInLeftColumn(*m_pWindow, m_pWindow->GetGrid().x(), kMostGap);
      // bottom() is the button's last row of pixels, so a panel directly under it is at a distance
      // of 1. The two checks together allow distances from 1 to 16: no overlap, and no room left
      // for a hidden row.
      EXPECT_GT(panel.y(), exportButton.geometry().bottom());
      EXPECT_LE(panel.y() - exportButton.geometry().bottom(), kMostGap);
    }
  }
}

// The nine titles for all datasets are written out, while those of one dataset are compared with
// the catalogue's own flags and then held by count. Of 60 entries, 56 are for a dataset and 4 are
// not, so 5 of the nine are offered in both modes. Adding a table changes these numbers.
TEST_F(TablesWindow, EachModeListsItsTablesInCatalogueOrder) {
  ChooseDataset(0);
  EXPECT_EQ(TableTitles(),
            (std::vector<std::string>{"Workbook Summary", "Workbook Statistical Summary", "WRA Datasets Summary",
                                      "Monthly Project Status", "Monthly Project Status Legend",
                                      "Monthly Speed and DCR", "Monthly Flag Application", "Wind Speed Sensor Summary",
                                      "Statistics by Bin"}));
  ChooseDataset(1);
  std::vector<std::string> forDataset;
  for (const auto& pEntry : m_pWindow->GetCatalogue()) {
    if (pEntry->m_bForDataset) {
      forDataset.push_back(pEntry->m_strTitle);
    }
  }
  EXPECT_EQ(TableTitles(), forDataset);
  EXPECT_EQ(m_pWindow->GetCatalogue().size(), 60u);
  EXPECT_EQ(forDataset.size(), 56u) << "all but the four monthly tables";
  EXPECT_EQ(TableTitles().front(), "Workbook Summary");
  for (const char* szMonthly : {"Monthly Project Status", "Monthly Speed and DCR", "Monthly Flag Application"}) {
    EXPECT_EQ(std::ranges::count(TableTitles(), std::string(szMonthly)), 0) << szMonthly;
  }
}

// For one dataset and for all selected datasets, the grid holds what the
// table's formatter makes of its unit computed here.
TEST_F(TablesWindow, TheGridShowsTheFormatterOverTheUnit) {
  using FExpected = std::function<QString(const CWorkbook&, const CVizadivaSettings&)>;
  namespace e = aeolyx_engine_lib;
  // Each case names the dataset entry, the title and a function that makes the expected text. The
  // bare template serves where the formatter takes the unit alone; a lambda stands where it needs
  // options, preferences or a step after construction.
  const struct {
    int nDataset;
    const char* szTitle;
    FExpected expected;
  } cases[] = {
      {1, "Dataset Summary", TableTextOf<CGridFormatterDatasetSummary, e::CVizadivaDatasetSummary>},
      {1, "Monthly Statistics", TableTextOf<CGridFormatterPeriodStatsMonthly, e::CVizadivaPeriodStatsMonthly>},
      {2, "Directional Statistics",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         e::CVizadivaStatisticsBySector unit;
         EXPECT_TRUE(unit.Generate(workbook, settings));
         CGridFormatterStatisticsBySector formatter(unit);
         // The labels follow the user's preferences, which this formatter takes through a member
         // and not through its constructor. They are set before the grid reads the table, as the
         // headings are part of the compared text.
         formatter.m_sectorLabelOptions = e::GetUserPreferences().GetSectorLabelSettings();
         return GridTextOf(formatter);
       }},
      {1, "Statistics by Bin", TableTextOf<CGridFormatterStatisticsByBin, e::CVizadivaStatisticsByBin>},
      {0, "Statistics by Bin", TableTextOf<CGridFormatterStatisticsByBin, e::CVizadivaStatisticsByBin>},
      {0, "Workbook Summary", TableTextOf<CGridFormatterWorkbookSummary, e::CVizadivaWorkbookSummary>},
      {1, "Max Speed",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         // The decimals are read from the preferences at the time of the call, so the comparison
         // holds whatever number is set there.
         return TableTextOf<CGridFormatterKestranMaxSpeed, e::CVizadivaKESTRANMinMeanMaxSpeed>(
             workbook, settings, 1, e::GetUserPreferences().GetDecimalsHWS());
       }},
      {1, "Min Mean Max Speed",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         return TableTextOf<CGridFormatterKestranMinMeanMaxSpeed, e::CVizadivaKESTRANMinMeanMaxSpeed>(
             workbook, settings, e::GetUserPreferences().GetDecimalsHWS(),
             e::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors());
       }},
      {1, "Mean by Month and Hour of Day [12 x 24]",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         // The number selects the statistic: among these cases 2 goes with the Mean title, 3 with
         // Min., 4 with Max. and 5 with Std. Dev.
         return TableTextOf<CGridFormatterStatisticsByMonthAndHourOfDay, e::CVizadivaStatisticsByMonthAndHourOfDay>(
             workbook, settings, std::int32_t{2});
       }},
      {1, "Min. by Hour of Year [8760 x 1]",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         e::CVizadivaStatisticsByDayOfYearAndHourOfDay unit;
         EXPECT_TRUE(unit.Generate(workbook, settings));
         CGridFormatterStatisticsByHourOfYear formatter(3);
         // This formatter gets its unit after construction, so TableTextOf, which hands the unit
         // to the constructor, cannot make it.
         formatter.AddUnit(unit, QString());
         return GridTextOf(formatter);
       }},
      {1, "Std. Dev. by Sector and Year",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         return TableTextOf<CGridFormatterStatisticsBySectorAndYear, e::CVizadivaStatisticsBySectorAndYear>(
             workbook, settings, std::int32_t{5});
       }},
      {1, "Max. by Year and Month",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         e::CVizadivaStatisticsByYearAndMonth unit;
         EXPECT_TRUE(unit.Generate(workbook, settings));
         // The statistic comes before the unit in this constructor, the reverse of what
         // TableTextOf passes, hence the lambda.
         CGridFormatterStatisticsByYearAndMonth formatter(4, unit);
         return GridTextOf(formatter);
       }},
      {0, "Monthly Project Status",
       [](const CWorkbook& workbook, const CVizadivaSettings& settings) {
         // False asks for the status table itself; true gives the legend, as the test of the two
         // tables shows.
         return TableTextOf<CGridFormatterMonthlyProjectStatus, e::CVizadivaMonthlyProjectStatus>(workbook, settings,
                                                                                                  false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.szTitle) + " of dataset entry " + std::to_string(c.nDataset));
    ChooseDataset(c.nDataset);
    ChooseTable(c.szTitle);
    const CVizadivaSettings* pSettings = m_pWindow->GetSettings();
    ASSERT_NE(pSettings, nullptr);
    // Entry 0 stands for all selected datasets and has an empty ID in the settings. The datasets
    // follow from entry 1 on, so entry 2 is element 1 of the IDs.
    EXPECT_EQ(pSettings->m_idDataset, c.nDataset == 0 ? std::string() : m_workbook.GetDatasetIDs(true)[c.nDataset - 1]);
    // The expected text is made with the window's own settings, so a wrong column in them would
    // appear on both sides and go unnoticed. The settings are therefore compared with the control
    // first.
    EXPECT_EQ(pSettings->m_kValueColumn,
              Control<CComboBoxOfColumns>(*m_pWindow, IDC_TABLES_DATA_COLUMN).GetSelectedColumnKey());
    const QString shown = m_pWindow->GetGrid().GetTableText(false);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, c.expected(m_workbook, *pSettings));
  }
}

// Both titles use the same unit and formatter types and differ in the formatter's last argument.
// The status text is read before the switch, because afterwards the grid holds the legend.
TEST_F(TablesWindow, TheStatusAndItsLegendAreTwoTablesOfOneKindOfUnit) {
  ChooseDataset(0);
  ChooseTable("Monthly Project Status");
  const QString status = m_pWindow->GetGrid().GetTableText(false);
  ChooseTable("Monthly Project Status Legend");
  const QString legend = m_pWindow->GetGrid().GetTableText(false);
  EXPECT_NE(status, legend);
  EXPECT_EQ(legend, (TableTextOf<CGridFormatterMonthlyProjectStatus, aeolyx_engine_lib::CVizadivaMonthlyProjectStatus>(
                        m_workbook, *m_pWindow->GetSettings(), true)));
}

// The five tables of a family differ in their statistic alone.
TEST_F(TablesWindow, TheTablesOfAFamilyShowTheirOwnStatistic) {
  ChooseDataset(1);
  // A set drops equal texts, so the size tells how many tables differ: if Mean and Max. showed the
  // same statistic, it would be 4 and not 5.
  std::set<QString> tables;
  for (const char* szStatistic : {"Occurrences", "Mean", "Min.", "Max.", "Std. Dev."}) {
    ChooseTable(std::string(szStatistic) + " by Month");
    tables.insert(m_pWindow->GetGrid().GetTableText(false));
  }
  EXPECT_EQ(tables.size(), 5u);
}

// The inputs shown are exactly those the table's unit asks for, for every
// table of a dataset.
TEST_F(TablesWindow, TheInputsShownAreThoseTheUnitAsksFor) {
  ChooseDataset(1);
  for (const std::string& title : TableTitles()) {
    SCOPED_TRACE(title);
    ChooseTable(title);
    // The shared_ptr returned here is gone at the end of the statement; the reference relies on
    // the catalogue entry holding the unit as well. It must not be used after a change of window
    // or catalogue.
    const aeolyx_engine_lib::CVizadivaDiscerning& unit = *m_pWindow->GetSelectedTable()->GetVizadiva();
    EXPECT_EQ(Shown(IDC_TABLES_DATA_COLUMN), unit.UsesDataColumn());
    EXPECT_EQ(Shown(IDC_TABLES_BIN_COLUMN), unit.UsesBinColumn());
    // The direction column and the number of sectors hang on one answer of the unit, so the two
    // controls appear and vanish together.
    EXPECT_EQ(Shown(IDC_TABLES_DIRECTION), unit.UsesDirectionSectors());
    EXPECT_EQ(Shown(IDC_TABLES_SECTORS), unit.UsesDirectionSectors());
    EXPECT_EQ(Shown(IDC_TABLES_MONTH), unit.UsesMonth());
    EXPECT_EQ(Shown(IDC_TABLES_COMBINE_YEARS), unit.CanCombineYears());
    EXPECT_EQ(Shown(IDC_TABLES_REQUIRE_VALID_DATA), unit.AllowsRequireValidData());
    EXPECT_EQ(Shown(IDD_SUBDLG_BIN_SETTINGS), unit.UsesBinSettings());
    const CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
    EXPECT_EQ(filter.m_bMonthsEnabled, unit.AllowsMonthFilter());
    EXPECT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::DATE_RANGE_GROUP).m_bGroupEnabled,
              unit.AllowsDateRangeFilter());
    EXPECT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible,
              unit.AllowsConcurrencyWithinDataset());
    EXPECT_EQ(filter.m_bOfferWithinDataset, unit.AllowsConcurrencyWithinDataset());
  }
  // A few tables by hand, so that the answers themselves are pinned.
  ChooseTable("Statistics by Bin");
  EXPECT_TRUE(Shown(IDC_TABLES_BIN_COLUMN));
  EXPECT_FALSE(Shown(IDC_TABLES_DIRECTION));
  ChooseTable("Directional Statistics");
  EXPECT_TRUE(Shown(IDC_TABLES_DIRECTION));
  EXPECT_FALSE(Shown(IDC_TABLES_BIN_COLUMN));
  ChooseTable("Daily Statistics");
  EXPECT_TRUE(Shown(IDC_TABLES_COMBINE_YEARS));
  ChooseTable("Quarterly Statistics");
  EXPECT_FALSE(Shown(IDC_TABLES_COMBINE_YEARS));
  ChooseTable("Calibration History");
  EXPECT_FALSE(Shown(IDC_TABLES_DATA_COLUMN));
  EXPECT_FALSE(Shown(IDC_TABLES_REQUIRE_VALID_DATA));
  ChooseDataset(0);
  ChooseTable("Monthly Speed and DCR");
  EXPECT_TRUE(Shown(IDC_TABLES_MONTH));
  EXPECT_FALSE(Shown(IDC_TABLES_REQUIRE_VALID_DATA)) << "never for all selected datasets";
  const CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
  // For all selected datasets the concurrency group is still there but offers the requirement
  // across datasets, where for a single dataset it offers the one within it.
  EXPECT_TRUE(filter.GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible);
  EXPECT_TRUE(filter.m_bOfferAcrossDatasets);
  EXPECT_FALSE(filter.m_bOfferWithinDataset);
  EXPECT_FALSE(filter.m_bMonthsEnabled) << "the monthly tables cover one chosen month";
}

// A switch of table after a change of the workbook (and its refresh) or of
// the dataset lists the columns as a window opened afresh on the same
// choices: no list is left as an earlier dataset or workbook had it.
TEST_F(TablesWindow, ASwitchOfTableListsTheColumnsAsANewWindowWould) {
  using aeolyx_engine_lib::CDataFrame;
  const std::vector<std::string> datasets = m_workbook.GetDatasetIDs(true);
  ASSERT_EQ(datasets.size(), 2U);
  CDataFrame& frame = *m_workbook.GetDataset(datasets[0])->m_pDataFrame;
  struct SCase {
    const char* m_szName;
    std::function<void()> m_change;
    // A reference to an element of the datasets vector above, which is const and outlives the
    // cases, so it stays valid through the loop.
    const std::string& m_dataset;
  };
  // The cases run in this order on one workbook and nothing is undone, so the added speed is still
  // there when the vane is added. That does no harm, as each case compares with a new window on
  // the workbook as it then stands. The switch of dataset comes last and changes no data.
  const std::vector<SCase> cases{
      {"a speed added", [&] { aeolyx_engine_lib::testing::AddColumn(frame, "Spd20", 3, 1, 20.0f); }, datasets[0]},
      {"a vane added", [&] { aeolyx_engine_lib::testing::AddColumn(frame, "Dir20", 5, 1, 20.0f); }, datasets[0]},
      {"a column relabelled",
       [&] {
         aeolyx_engine_lib::CDataColumn& column = *frame.GetColumnSlots().front();
         column.SetBoolProperty(aeolyx_engine_lib::CDataColumn::AUTOMATIC_LABEL, false);
         column.SetTextProperty(aeolyx_engine_lib::CDataColumn::CUSTOM_LABEL, "Relabelled");
       },
       datasets[0]},
      {"a column hidden",
       [&] {
         frame.GetColumnSlots().front()->GetVisibilityForWriting(aeolyx_engine_lib::TestWriteKey()) =
             aeolyx_engine_lib::EColumnVisibility::HIDDEN;
       },
       datasets[0]},
      {"the other dataset", [] {}, datasets[1]},
  };
  const std::vector<int> combos{IDC_TABLES_DATA_COLUMN, IDC_TABLES_VALID_DATA_COLUMN, IDC_TABLES_BIN_COLUMN,
                                IDC_TABLES_DIRECTION};
  // Takes the window as an argument so that the used window and the fresh one are read in the same
  // way. Combos that the chosen table hides are read too, since a stale list there would show up
  // once another table needs it.
  const auto listsOf = [&](const CDlgAnalyzeTables& window) {
    std::vector<std::vector<std::string>> lists;
    for (const int nID : combos) {
      lists.push_back(testing::ComboItemTexts(Control<QComboBox>(window, nID)));
    }
    return lists;
  };
  auto& datasetCombo = Control<CComboBoxOfDatasets>(*m_pWindow, IDC_DATASET_COMBO);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    testing::ChooseDatasetEntry(datasetCombo, datasets[0]);
    ChooseTable("Statistics by Bin");
    // Taken with the same table selected as in the comparison at the end, so that a difference
    // comes from the change and not from the table.
    const auto before = listsOf(*m_pWindow);
    c.m_change();
    // A change inside the workbook reaches the window by the refresh message; a change of dataset
    // is made through the combo and needs none.
    if (c.m_dataset == datasets[0]) {
      platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
    } else {
      testing::ChooseDatasetEntry(datasetCombo, c.m_dataset);
    }
    // Going to another table and back makes the lists pass through a switch of table, which is the
    // step under test.
    ChooseTable("Directional Statistics");
    ChooseTable("Statistics by Bin");
    const auto pFresh = testing::MakeRefreshedWindow<CDlgAnalyzeTables>(IDD_ANALYZE_TABLES, m_workbook);
    testing::ChooseDatasetEntry(Control<CComboBoxOfDatasets>(*pFresh, IDC_DATASET_COMBO), c.m_dataset);
    QComboBox& tables = Control<QComboBox>(*pFresh, IDC_TABLES_TABLE);
    testing::Choose(tables, tables.findText("Statistics by Bin"));
    EXPECT_EQ(listsOf(*m_pWindow), listsOf(*pFresh));
    // Guards the comparison above: if a change left the lists as they were, a window that never
    // updated them would also match the fresh one.
    EXPECT_NE(listsOf(*m_pWindow), before) << "the change shows in a list";
  }
}

// A logger's record counter comes first among its columns: a fresh window
// and a switch to its dataset start each list on the column of the kind
// its table is about, as a report of that dataset takes it, never the
// counter.
TEST_F(TablesWindow, EachColumnListStartsOnItsKindNotTheRecordCounter) {
  // A logger's dataset is known by its first column having the ID "RECORD". The test needs one
  // dataset of this kind and one of the other, which the ASSERTs below make sure of.
  const auto isLogger = [&](const std::string& id) {
    return m_workbook.GetDataset(id)->m_pDataFrame->GetColumns().front()->GetID() == "RECORD";
  };
  const std::vector<std::string> datasets = m_workbook.GetDatasetIDs(true);
  const auto logger = std::ranges::find_if(datasets, isLogger);
  ASSERT_NE(logger, datasets.end());
  const auto other = std::ranges::find_if_not(datasets, isLogger);
  ASSERT_NE(other, datasets.end());
  // Each table is paired with a column list it uses and the kind of column that list should start
  // on: speeds for the values and the bins, a direction for the sectors.
  const struct {
    const char* szTable;
    int nCombo;
    aeolyx_engine_lib::EMeasurementType type;
  } lists[] = {{"Monthly Statistics", IDC_TABLES_DATA_COLUMN, aeolyx_engine_lib::EMeasurementType::HWS},
               {"Statistics by Bin", IDC_TABLES_BIN_COLUMN, aeolyx_engine_lib::EMeasurementType::HWS},
               {"Directional Statistics", IDC_TABLES_DIRECTION, aeolyx_engine_lib::EMeasurementType::WD}};
  for (const bool bFresh : {true, false}) {
    SCOPED_TRACE(bFresh ? "a fresh window" : "a switch of dataset");
    const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeTables>(IDD_ANALYZE_TABLES, m_workbook);
    auto& datasetCombo = Control<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO);
    // Going to the other dataset first makes the choice of the logger a real change of dataset, so
    // the lists have to be filled anew from columns of another record.
    if (!bFresh) {
      testing::ChooseDatasetEntry(datasetCombo, *other);
    }
    testing::ChooseDatasetEntry(datasetCombo, *logger);
    QComboBox& tables = Control<QComboBox>(*pWindow, IDC_TABLES_TABLE);
    for (const auto& list : lists) {
      testing::Choose(tables, tables.findText(list.szTable));
      const aeolyx_engine_lib::CDataColumn* pColumn =
          m_workbook.GetDataColumn(Control<CComboBoxOfColumns>(*pWindow, list.nCombo).GetSelectedColumnKey());
      ASSERT_NE(pColumn, nullptr) << list.nCombo;
      EXPECT_EQ(pColumn->GetMeasurementType(), list.type) << list.szTable << ": " << pColumn->GetID();
    }
    testing::Choose(tables, tables.findText("Monthly Statistics"));
    // Settings built from the dataset alone carry its default value column, and the window has to
    // start on the same one, so that a table and a report agree without a choice by the user.
    EXPECT_EQ(pWindow->GetSettings()->m_kValueColumn,
              aeolyx_engine_lib::CVizadivaSettings(*m_workbook.GetDataset(*logger)).m_kValueColumn);
  }
}

// The sector counts hang on no dataset: a refresh keeps the user's.
TEST_F(TablesWindow, ARefreshKeepsTheChosenSectors) {
  ChooseDataset(1);
  ChooseTable("Directional Statistics");
  auto& sectors = Control<CComboBoxOfSectors>(*m_pWindow, IDC_TABLES_SECTORS);
  ASSERT_TRUE(Shown(IDC_TABLES_SECTORS));
  // Picks a number other than the present one, 16 if the combo stands at 8 and 8 otherwise. A
  // refresh that put the old number back could then not pass.
  const int nSectors = sectors.GetNumberOfSectors() == 8 ? 16 : 8;
  ASSERT_TRUE(sectors.SelectItemData(nSectors));
  // Qt emits activated for a user's choice and not for one made from code, so the signal is sent
  // by hand. Without it the window would not hear of the new number.
  emit sectors.activated(sectors.currentIndex());
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(sectors.GetNumberOfSectors(), nSectors);
  EXPECT_EQ(m_pWindow->GetSelectedTable()->m_strTitle, "Directional Statistics");
}

// Without a fixed width the bin panel shows the width and first edge the
// unit chose for its last table.
TEST_F(TablesWindow, TheBinPanelShowsTheUnitsAutomaticBins) {
  ChooseDataset(1);
  ChooseTable("Statistics by Bin");
  const QWidget& panel = Control<QWidget>(*m_pWindow, IDD_SUBDLG_BIN_SETTINGS);
  // The panel shows the unit's own bins only while no fixed width is set, so an unticked box is
  // the ground for the comparisons below.
  ASSERT_FALSE(Control<QCheckBox>(panel, IDC_BIN_WIDTH_CHECK).isChecked());
  const auto& unit = *m_pWindow->GetSelectedTable()->GetVizadiva();
  // A width of 0 in both the unit and the edit would compare equal, so a real width is asked for
  // first. The edits hold rounded text, which is why the next checks allow 1e-4.
  EXPECT_GT(unit.GetBinWidth(), 0.0f);
  EXPECT_NEAR(Control<CSmartEdit>(panel, IDC_BIN_WIDTH_EDIT).text().toFloat(), unit.GetBinWidth(), 1e-4f);
  EXPECT_NEAR(Control<CSmartEdit>(panel, IDC_BIN_START_EDIT).text().toFloat(), unit.GetFirstBinEdge(), 1e-4f);
}

TEST_F(TablesWindow, RequireValidDataNamesExactlyTheChosenColumn) {
  ChooseDataset(1);
  ChooseTable("Monthly Statistics");
  auto& validData = Control<CComboBoxOfColumns>(*m_pWindow, IDC_TABLES_VALID_DATA_COLUMN);
  ASSERT_GT(validData.count(), 1);
  // The column is chosen before the box is ticked, so the tick has to pick up the column already
  // standing in the list. The second click further down must take the requirement away again,
  // leaving no column behind.
  testing::Choose(validData, 1);
  QTest::mouseClick(&Control<QCheckBox>(*m_pWindow, IDC_TABLES_REQUIRE_VALID_DATA), Qt::LeftButton);
  EXPECT_EQ(m_pWindow->GetSettings()->m_FilterCriteria.GetRequiredValidDataColumns(),
            std::vector<aeolyx_engine_lib::TriKey>{validData.GetSelectedColumnKey()});
  QTest::mouseClick(&Control<QCheckBox>(*m_pWindow, IDC_TABLES_REQUIRE_VALID_DATA), Qt::LeftButton);
  EXPECT_TRUE(m_pWindow->GetSettings()->m_FilterCriteria.GetRequiredValidDataColumns().empty());
}

// The Workbook Summary of a mast file that names no elevation shows it as
// not known, beside the elevation another file gives.
TEST(TablesWindowElevation, TheWorkbookSummaryShowsAnElevationNeverGivenAsUnknown) {
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile, "nrg/cloud_export_utc_stamps.txt"});
  ASSERT_EQ(workbook.m_apDatasets.size(), 2u);
  const std::unique_ptr<CDlgAnalyzeTables> pWindow =
      testing::MakeRefreshedWindow<CDlgAnalyzeTables>(IDD_ANALYZE_TABLES, workbook);
  ASSERT_NE(pWindow, nullptr);
  testing::Choose(Control<QComboBox>(*pWindow, IDC_DATASET_COMBO), 0);
  QComboBox& tables = Control<QComboBox>(*pWindow, IDC_TABLES_TABLE);
  const int nIndex = tables.findText(QStringLiteral("Workbook Summary"));
  ASSERT_GE(nIndex, 0);
  testing::Choose(tables, nIndex);
  // Keyed by the dataset's ID, so the comparison does not depend on the order of the rows. GetText
  // takes the column first: column 0 gives the ID and column 4 the elevation.
  std::map<std::string, std::string> elevations;
  for (int row = 0; row < 2; ++row) {
    elevations[pWindow->GetGrid().GetText(0, row).toStdString()] = pWindow->GetGrid().GetText(4, row).toStdString();
  }
  std::map<std::string, std::string> expected;
  for (const auto& pDataset : workbook.m_apDatasets) {
    const bool bGiven = pDataset->m_pDataFrame->GetMetadata().m_location.HasElevation();
    expected[pDataset->m_sDatasetID] = bGiven ? "123" : "unknown";
  }
  EXPECT_EQ(elevations, expected);
  // Exactly one of the two datasets must give an elevation. If both or neither did, the maps could
  // agree while only one of the two answers was tested.
  EXPECT_EQ(std::count_if(expected.begin(), expected.end(), [](const auto& entry) { return entry.second == "123"; }),
            1);
}

TEST_F(TablesWindow, TheExportedTextIsTheGridsText) {
  ChooseDataset(1);
  ChooseTable("Monthly Statistics");
  const std::string text = ExportedText("tables_export.txt");
  // The file holds the grid's text, untransposed, with CR LF line ends.
  const QString table = m_pWindow->GetGrid().GetTableText(false);
  EXPECT_TRUE(table.contains('\t'));
  // The export ends the last row too and writes each line end as CR LF: a grid text of
  // "a\tb\nc\td" becomes "a\tb\r\nc\td\r\n" in the file.
  EXPECT_EQ(QString::fromUtf8(text), QString(table + "\n").replace("\n", "\r\n"));
  EXPECT_NE(table, m_pWindow->GetGrid().GetTableText(true)) << "the transposed form would differ";
}

// The WRA Datasets Summary of a mast never located and one located, shown
// and exported: the first has no UTM position ("unknown", where it read
// 0.0 and 0.0, a place), the second its own.
TEST_F(TablesWindow, TheMonitoringLocationsGiveAMastNeverLocatedNoPosition) {
  aeolyx_engine_lib::CDataset& located = *m_workbook.m_apDatasets.back();
  located.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
      .m_location.SetLatitudeLongitude(55.5, -8.25);
  const aeolyx_engine_lib::CDataFrame& never = *m_workbook.m_apDatasets.front()->m_pDataFrame;
  // The test means something only if the first mast really has no position, so its coordinate
  // system is checked before the window is used.
  ASSERT_EQ(never.GetMetadata().m_location.m_eCoordinateSystem, aeolyx_engine_lib::CLocation::UNKNOWN);
  // The position was written straight into the metadata, past the window, so a refresh is needed
  // before the table can show it.
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  ChooseDataset(0);
  ChooseTable("WRA Datasets Summary");
  std::stringstream file(ExportedText("monitoring_locations.txt"));
  // Each line's row heading with its easting and northing.
  std::map<std::string, std::vector<std::string>> rows;
  for (std::string line; std::getline(file, line);) {
    // getline splits at LF and leaves the CR of each line end behind. Without its removal it would
    // stay on the line's last cell, and "unknown" would not equal "unknown\r".
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) {
      cells.push_back(cell);
    }
    if (cells.size() >= 3) {
      // The export puts the row heading in the first field, so "Mast\t500000.0\t6100000.0" is
      // stored under "Mast" with its two coordinates. The grid counts its data columns without the
      // heading, so the same easting is column 0 there. The line of headings may land in the map
      // as well and is not looked up.
      rows[cells[0]] = {cells[1], cells[2]};
    }
  }
  const aeolyx_engine_lib::CLocation& site = located.m_pDataFrame->GetMetadata().m_location;
  const std::string neverName = never.GetMetadata().m_sNickname;
  const std::string locatedName = located.m_pDataFrame->GetMetadata().m_sNickname;
  // The names are looked for first because operator[] on a map adds an empty entry for a missing
  // key, which would hide that the row itself was absent.
  ASSERT_TRUE(rows.contains(neverName)) << neverName;
  ASSERT_TRUE(rows.contains(locatedName)) << locatedName;
  EXPECT_EQ(rows[neverName], (std::vector<std::string>{"unknown", "unknown"}));
  EXPECT_EQ(rows[locatedName], (std::vector<std::string>{QString::number(site.m_UTM.m_dEasting, 'f', 1).toStdString(),
                                                         QString::number(site.m_UTM.m_dNorthing, 'f', 1).toStdString()}));
  // The window shows what it exported: the first dataset's row first.
  EXPECT_EQ(m_pWindow->GetGrid().GetText(0, 0), QStringLiteral("unknown"));
  EXPECT_EQ(m_pWindow->GetGrid().GetText(1, 0), QStringLiteral("unknown"));
}

// "Combine years together" pools each month or day of the year over all
// years; the grid is the formatter over the unit computed with that choice.
TEST_F(TablesWindow, CombineYearsPoolsThePeriodsOfTheYear) {
  namespace e = aeolyx_engine_lib;
  using FExpected = std::function<QString(const CWorkbook&, const CVizadivaSettings&)>;
  // The calendar counts follow from the record: from 15:30, 8.5 of its 31 hours fall on the first
  // day and 22.5 on the second, so there are two days in one month. Combined, the periods are
  // those of a year whatever the record's length, 12 months or 365 days.
  const struct {
    const char* szTitle;
    bool bCombine;
    std::size_t nPeriods;
    FExpected expected;
  } cases[] = {
      {"Monthly Statistics", true, 12, TableTextOf<CGridFormatterPeriodStatsMonthly, e::CVizadivaPeriodStatsMonthly>},
      // The record runs 31 hours from 15:30 of its first day: one month, two days.
      {"Monthly Statistics", false, 1, TableTextOf<CGridFormatterPeriodStatsMonthly, e::CVizadivaPeriodStatsMonthly>},
      {"Daily Statistics", true, 365, TableTextOf<CGridFormatterPeriodStatsDaily, e::CVizadivaPeriodStatsDaily>},
      {"Daily Statistics", false, 2, TableTextOf<CGridFormatterPeriodStatsDaily, e::CVizadivaPeriodStatsDaily>},
  };
  ChooseDataset(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.szTitle) + (c.bCombine ? " combined" : " by calendar period"));
    ChooseTable(c.szTitle);
    auto& box = Control<QCheckBox>(*m_pWindow, IDC_TABLES_COMBINE_YEARS);
    ASSERT_TRUE(box.isVisibleTo(m_pWindow.get()));
    ASSERT_TRUE(box.isEnabled());
    if (box.isChecked() != c.bCombine) {
      QTest::mouseClick(&box, Qt::LeftButton);
    }
    const CVizadivaSettings& settings = *m_pWindow->GetSettings();
    EXPECT_EQ(settings.m_bMonthsOfYear, c.bCombine);
    // A dynamic_cast to a reference throws std::bad_cast if the table's unit is of another type,
    // so the test then fails here and does not read members that are not there. The choice is
    // followed from the settings to the unit, its periods and the grid.
    const auto& unit = dynamic_cast<const e::CVizadivaPeriodStats&>(*m_pWindow->GetSelectedTable()->GetVizadiva());
    EXPECT_EQ(unit.m_bMonthsOfYear, c.bCombine);
    EXPECT_EQ(unit.m_Periods.size(), c.nPeriods);
    EXPECT_EQ(m_pWindow->GetGrid().GetTableText(false), c.expected(m_workbook, settings));
  }
  // The choice is the settings' and kept across tables.
  ChooseTable("Monthly Statistics");
  // The last case left the box unticked, so this one click ticks it. The Daily table chosen next
  // must find it ticked and have been generated with it: 365 periods, not 2.
  QTest::mouseClick(&Control<QCheckBox>(*m_pWindow, IDC_TABLES_COMBINE_YEARS), Qt::LeftButton);
  ChooseTable("Daily Statistics");
  EXPECT_TRUE(Control<QCheckBox>(*m_pWindow, IDC_TABLES_COMBINE_YEARS).isChecked());
  EXPECT_EQ(dynamic_cast<const e::CVizadivaPeriodStats&>(*m_pWindow->GetSelectedTable()->GetVizadiva()).m_Periods.size(),
            365u);
}

// A table whose unit has not landed: listed, and answered in the window.
struct SMissingUnitTable final : SFormatterWithVizadivaBase {
  // Offered for one dataset and for all, so the entry is listed whichever of the two the window
  // opens on.
  SMissingUnitTable() : SFormatterWithVizadivaBase("Missing Unit Table", true, true) {}
  std::shared_ptr<aeolyx_engine_lib::CVizadivaDiscerning> GetVizadiva() const override { return nullptr; }
  std::shared_ptr<CGridFormatter> GetFormatter() const override { return nullptr; }
};

TEST(TablesWindowCatalogue, AnEntryWithoutItsUnitIsListedAndSaysSo) {
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> catalogue = MakeTableCatalogue();
  // Placed second so that the window opens on a table that has its unit, and so that a working
  // table follows it. That shows the answer appear and disappear again.
  catalogue.insert(catalogue.begin() + 1, std::make_shared<SMissingUnitTable>());
  // The window is made directly and not by the helper because the test hands it a catalogue of its
  // own, which is moved in; later reads go through GetCatalogue.
  CDlgAnalyzeTables window(&workbook, nullptr, std::move(catalogue));
  window.show();
  platform::SendWindowMessage(&window, platform::WMU_REFRESH);
  QComboBox& tables = Control<QComboBox>(window, IDC_TABLES_TABLE);
  ASSERT_EQ(tables.itemText(1), "Missing Unit Table");
  const QLabel& answer = Control<QLabel>(window, IDC_TABLES_NOT_AVAILABLE);
  EXPECT_FALSE(answer.isVisibleTo(&window)) << "the first table has its unit";
  const QString first = window.GetGrid().GetTableText(false);
  ASSERT_FALSE(first.isEmpty());
  testing::Choose(tables, 1);
  EXPECT_TRUE(answer.isVisibleTo(&window));
  EXPECT_EQ(answer.text(), "This table is not available in this version.");
  EXPECT_FALSE(window.GetGrid().isVisibleTo(&window));
  for (int nInput : {IDC_TABLES_DATA_COLUMN, IDC_TABLES_BIN_COLUMN, IDC_TABLES_DIRECTION, IDC_TABLES_MONTH,
                     IDC_TABLES_COMBINE_YEARS, IDC_TABLES_REQUIRE_VALID_DATA, IDD_SUBDLG_BIN_SETTINGS}) {
    EXPECT_FALSE(Control<QWidget>(window, nInput).isVisibleTo(&window)) << nInput;
  }
  // Back on a table with a unit, the answer has to give way to the grid. Entry 2 of the list is
  // element 2 of the catalogue only as long as the entries before it are all offered for the
  // present dataset entry.
  testing::Choose(tables, 2);
  EXPECT_FALSE(answer.isVisibleTo(&window));
  EXPECT_TRUE(window.GetGrid().isVisibleTo(&window));
  EXPECT_EQ(window.GetSelectedTable()->m_strTitle, window.GetCatalogue()[2]->m_strTitle);
}

// A dataset without columns offers no table to choose and nothing to set
// or export.
TEST(TablesWindowCatalogue, ADatasetWithoutColumnsDisablesTheTableChoice) {
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  auto owned = std::make_unique<aeolyx_engine_lib::CDataset>();
  owned->m_sDatasetID = "Empty mast";
  aeolyx_engine_lib::CDataset& empty = *workbook.AddDataset(owned);
  // 144 steps of ten minutes are one full day, so the dataset has a time axis and lacks nothing
  // but columns. That makes the missing columns the reason the choice is disabled.
  aeolyx_engine_lib::testing::SetGrid(*empty.m_pDataFrame, "2010-01-01T00:00:00Z", aeolyx_engine_lib::testing::kTenMinutes, 144);
  std::unique_ptr<CDlgAnalyzeTables> pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeTables>(IDD_ANALYZE_TABLES, workbook);
  ASSERT_NE(pWindow, nullptr);
  auto& datasets = Control<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO);
  const std::string mast = workbook.GetDatasetIDs(true).front();
  const std::vector<int> inputs = {IDC_TABLES_TABLE, IDC_TABLES_EXPORT};
  // The mast comes again after the empty dataset, to show that the controls are enabled once more
  // and do not stay disabled.
  for (const std::string& dataset : {mast, std::string("Empty mast"), mast}) {
    SCOPED_TRACE(dataset);
    testing::ChooseDatasetEntry(datasets, dataset);
    const bool bColumns = dataset == mast;
    ASSERT_GT(Control<QComboBox>(*pWindow, IDC_TABLES_TABLE).count(), 0) << "the tables stay listed";
    for (const int nInput : inputs) {
      EXPECT_EQ(Control<QWidget>(*pWindow, nInput).isEnabled(), bColumns) << nInput;
    }
  }
  // The inputs each table uses: enabled on the mast, disabled without columns.
  const struct {
    const char* szTitle;
    std::vector<int> inputs;
  } tables[] = {
      {"Monthly Statistics", {IDC_TABLES_DATA_COLUMN, IDC_TABLES_COMBINE_YEARS}},
      {"Directional Statistics", {IDC_TABLES_DATA_COLUMN, IDC_TABLES_DIRECTION, IDC_TABLES_SECTORS}},
      {"Statistics by Bin", {IDC_TABLES_DATA_COLUMN, IDC_TABLES_BIN_COLUMN}},
  };
  for (const std::string& dataset : {mast, std::string("Empty mast")}) {
    testing::ChooseDatasetEntry(datasets, dataset);
    for (const auto& table : tables) {
      SCOPED_TRACE(dataset + ": " + table.szTitle);
      QComboBox& titles = Control<QComboBox>(*pWindow, IDC_TABLES_TABLE);
      const int nIndex = titles.findText(table.szTitle);
      ASSERT_GE(nIndex, 0);
      testing::Choose(titles, nIndex);
      for (const int nInput : table.inputs) {
        // Visible on both datasets: having no columns disables the inputs a table uses but does
        // not hide them.
        EXPECT_TRUE(Control<QWidget>(*pWindow, nInput).isVisibleTo(pWindow.get())) << nInput;
        EXPECT_EQ(Control<QWidget>(*pWindow, nInput).isEnabled(), dataset == mast) << nInput;
      }
    }
  }
}

// Every table the window lists, of each dataset and of all selected ones,
// on a filter that lets no step through.
TEST_F(TablesWindow, EveryTableShowsNoFigureOfNoStep) {
  for (const int nDataset : {1, 2, 0}) {
    // The selection by concurrency is absent here because it needs records that share no step; the
    // test that moves a record covers it.
    for (const ENoStep selection : {NO_SPEED_OF_40, A_YEAR_OF_NO_RECORD}) {
      ExpectNoFigureOfNoStep(nDataset, selection);
    }
  }
}

// The tables of a recovery per sector or per column, of each dataset (of
// other periods, steps and names): on all steps a recovery, on a filter
// that lets no step through none, where 0.00 would read as measured, and
// no row counts more valid than possible points.
TEST_F(TablesWindow, ARecoveryOfAFilterOfNoStepIsBlank) {
  static const QRegularExpression kRecovery(QStringLiteral("DRR"));
  for (const char* szTitle : {"Directional Statistics", "Mean by Month of Dataset"}) {
    for (const int nDataset : {1, 2}) {
      SCOPED_TRACE(std::string(szTitle) + " of dataset entry " + std::to_string(nDataset));
      ChooseDataset(nDataset);
      ChooseTable(szTitle);
      for (const ENoStep selection : {ALL_STEPS, NO_SPEED_OF_40}) {
        LetThrough(selection);
        const std::vector<SShownCell> cells = ShownCells();
        std::size_t nRecoveries = 0;
        // Possible points by row, filled while the same pass compares the valid ones. Cells arrive
        // from left to right, so a row's possible points have to be read before its valid points
        // for the two to be compared.
        std::map<int, std::uint64_t> possible;
        for (const SShownCell& cell : cells) {
          if (cell.headings.contains(kRecovery)) {
            nRecoveries += ShowsNone(cell.text) ? 0 : 1;
          }
          if (cell.headings.contains(QStringLiteral("Possible"))) {
            // The thousands separators go first, so "1,440" becomes 1440; toULongLong gives 0 for
            // text it cannot read as a number, an empty cell included.
            possible[cell.row] = QString(cell.text).remove(QLatin1Char(',')).toULongLong();
          }
          if (cell.headings.contains(QStringLiteral("Valid")) && possible.contains(cell.row)) {
            EXPECT_LE(QString(cell.text).remove(QLatin1Char(',')).toULongLong(), possible[cell.row])
                << cell.headings.toStdString();
          }
        }
        if (selection == ALL_STEPS) {
          // The count on all steps shows that recoveries are found under these headings at all.
          // Without it a renamed heading would give 0 on both selections, and the check for no
          // step would pass with nothing examined.
          EXPECT_GT(nRecoveries, 0u) << "no recovery of all steps";
        } else {
          EXPECT_EQ(nRecoveries, 0u) << "a recovery of no step";
          for (const auto& [row, count] : possible) {
            EXPECT_EQ(count, 0u) << "possible points of no step in row " << row;
          }
        }
      }
    }
  }
}

// Every table of all selected datasets with their speeds concurrent, the
// second dataset's record moved ten years on, so that it shares no step
// with the first.
TEST_F(TablesWindow, EveryTableOfDatasetsSharingNoStepShowsNoFigureOfThem) {
  aeolyx_engine_lib::CDataFrame& moved = *m_workbook.GetDataset(m_workbook.GetDatasetIDs(true).back())->m_pDataFrame;
  // The record keeps its step and its number of steps and only its start moves, so the second
  // dataset stays as long as it was and merely stops overlapping the first.
  aeolyx_engine_lib::testing::SetGrid(moved, "2030-01-01T00:00:00Z", moved.GetTimeStep(), moved.GetNumberOfTimeSteps());
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  ExpectNoFigureOfNoStep(0, NO_CONCURRENT_STEP);
  // The selection holds no step of either: each sensor counts no valid point.
  ChooseTable("Wind Speed Sensor Summary");
  LetThrough(NO_CONCURRENT_STEP);
  const CGridFormatter& table = *m_pWindow->GetSelectedTable()->GetFormatter();
  // Row 17 is used as a fixed number below, so its heading is checked first; a row added above it
  // then fails here and not with a puzzling count. The heading is asked for by row and column, the
  // cells by column and row.
  ASSERT_EQ(table.GetRowHeadingText(17, 0), QStringLiteral("Valid data points"));
  ASSERT_EQ(table.GetNumberOfColumns(), 2) << "a sensor of each dataset";
  for (int col = 0; col < table.GetNumberOfColumns(); ++col) {
    EXPECT_EQ(table.GetCellText(col, 17), QStringLiteral("0")) << col;
  }
}

// A mast of speeds alone: every table of it shows no figure of a quantity
// it does not measure (temperature, pressure, air or power density,
// humidity, a direction), where a 0 would read as measured.
TEST(TablesWindowCatalogue, AMastOfSpeedsAloneShowsNoFigureOfWhatItDoesNotMeasure) {
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  aeolyx_engine_lib::CDataFrame& frame = *workbook.GetDataset(workbook.GetDatasetIDs(true).front())->m_pDataFrame;
  auto& columns = frame.GetColumnSlotsForWriting(aeolyx_engine_lib::TestWriteKey());
  // A column stays only if it is both a speed and a mean, so deviations and extremes of speed go
  // along with the other quantities. The next ASSERT makes sure that something is left to
  // tabulate.
  std::erase_if(columns, [](const auto& pColumn) {
    return pColumn->GetMeasurementType() != aeolyx_engine_lib::EMeasurementType::HWS ||
           pColumn->GetSubtype() != aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
  });
  ASSERT_FALSE(columns.empty());
  std::unique_ptr<CDlgAnalyzeTables> pWindow =
      testing::MakeRefreshedWindow<CDlgAnalyzeTables>(IDD_ANALYZE_TABLES, workbook);
  ASSERT_NE(pWindow, nullptr);
  // Holds units beside names, so a column headed by "°C" or "mbar" is caught even when its heading
  // does not name the quantity.
  static const QRegularExpression kNotMeasured(
      QStringLiteral("temperature|pressure|density|humidity|energy content|WPD|prevailing|vane|barometer|°C|kg/m|mbar"),
      QRegularExpression::CaseInsensitiveOption);
  for (const int nDataset : {1, 0}) {
    testing::Choose(Control<QComboBox>(*pWindow, IDC_DATASET_COMBO), nDataset);
    QComboBox& tables = Control<QComboBox>(*pWindow, IDC_TABLES_TABLE);
    for (int nTable = 0; nTable < tables.count(); ++nTable) {
      testing::Choose(tables, nTable);
      SCOPED_TRACE(tables.itemText(nTable).toStdString() + " of dataset entry " + std::to_string(nDataset));
      const std::shared_ptr<CGridFormatter> pTable = pWindow->GetSelectedTable()->GetFormatter();
      for (const SShownCell& cell : pTable == nullptr ? std::vector<SShownCell>() : CellsOf(*pTable)) {
        if (cell.headings.contains(kNotMeasured)) {
          // A cell under such a heading has nothing measured behind it, with or without a filter,
          // so it is judged alone and needs no comparison with another table.
          EXPECT_TRUE(ShowsNone(cell.text)) << cell.headings.toStdString() << ": " << cell.text.toStdString();
        }
      }
    }
  }
}

}  // namespace
}  // namespace ui
