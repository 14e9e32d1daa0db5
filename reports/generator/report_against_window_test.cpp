// Every section the report registers against the window it names, on the
// same dataset and filter: the report's table is a table its window shows,
// its graph's figures (as the plots' Export Data writes them) those of a
// plot of its window, wherever the report makes the figure. The selections:
// a logger file whose first column is its record counter, whole, under a
// period of no record, under a value condition no step meets on its own
// column and on another dataset's, under a flag selection that takes in no
// step, under a condition on another dataset's column on another grid that
// some steps meet, and a second dataset of another name, step and period.
// A section joins by being registered; the figures known to stand apart
// are named below, each with its reason, and one that no longer does fails.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_selection.h"
#include "reports/generator/report_table_elements.h"
#include "reports/generator/report_test_datasets.h"
#include "reports/generator/report_test_preferences.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/analysis/dlg_analyze_boxplot.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/flags/flag_commands.h"
#include "ui/longterm/long_term_commands.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "ui/revise/dlg_revise_shear_model.h"
#include "ui/revise/revise_commands.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_datasets_with_shear_model.h"
#include "widgets/panes/command_dialog_test_helper.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// A report table's body cells in order (its headings aside), as a grid's
// rows show them.
std::string CellsOfHtmlTable(const std::string& html) {
  static const std::regex kCell("<td[^>]*>([^<]*)</td>");
  std::string cells;
  for (auto cell = std::sregex_iterator(html.begin(), html.end(), kCell); cell != std::sregex_iterator(); ++cell) {
    std::string text = (*cell)[1].str();
    for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
             {"&nbsp;", ""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
      for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at)) {
        text.replace(at, entity.size(), character);
        at += character.size();
      }
    }
    if (!text.empty()) {
      cells += text + "\n";
    }
  }
  return cells;
}

// A plot's exported figures: the rows of its tables that hold a number
// in a cell (beside a month's name, a value or a blank, or alone),
// headings, units and titles aside (a report names its pictures itself).
std::string RowsOfFigures(const std::string& text) {
  std::istringstream lines(text);
  std::string rows;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream cells(line);
    bool bNumber = false;
    for (std::string cell; !bNumber && std::getline(cells, cell, '\t');) {
      char* end = nullptr;
      std::strtod(cell.c_str(), &end);
      bNumber = !cell.empty() && end == cell.c_str() + cell.size();
    }
    if (bNumber) {
      rows += line + "\n";
    }
  }
  return rows;
}

// Where the figures part from the window's that share the most lines
// with them, for the failure's message.
std::string Nearest(const std::set<std::string>& shown, const std::string& figures) {
  std::string best = "(the window shows none)";
  std::size_t bestLength = 0;
  for (const std::string& each : shown) {
    const std::size_t same =
        static_cast<std::size_t>(std::mismatch(figures.begin(), figures.end(), each.begin(), each.end()).first -
                                 figures.begin());
    if (same >= bestLength) {
      bestLength = same;
      const std::size_t from = figures.rfind('\n', same == 0 ? 0 : same - 1);
      const std::size_t start = from == std::string::npos ? 0 : from + 1;
      best = "the report's '" + figures.substr(start, 80) + "' against the window's '" + each.substr(start, 80) + "'";
    }
  }
  return best;
}

// The figures the report and its window are known to show apart, each
// with why: "<selection>: table|graph <kind name>". An entry that agrees
// with its window, or that the sweep no longer meets, fails.
struct SKnownApart {
  const char* szFigure;
  const char* szWhy;
};
// The flag inspection dialog's tables are of its dataset's whole record.
constexpr const char* kFlagRecords =
    "the flag inspection dialog's overall table counts the dataset's measured columns alone (the logger's 31), in "
    "their display order (the speeds with their SD and Max first, RECORD, LoggerID and Precip last), each one's "
    "unflagged steps of the whole record (188); the report's counts every visible column of the frame in the "
    "frame's order (RECORD first, the logger's 44 with the calculated Air Density 2m, six TIs and six WPDs), each "
    "one's steps under the report's filter with its flag part replaced by each flag (84 under 5 to 9 m/s, 80 "
    "under 5 to 9 m/s of the other dataset, as pandas counts them): no window counts calculated columns or takes "
    "a filter for this table (on the second dataset the dialog counts Spd 80m and Tmp 2m, the report Air Density "
    "2m and WPD 80m too)";
constexpr const char* kFlagDialogTakesNoFilter =
    "the flag inspection dialog takes no filter: its flag statistics by month and by year are of the dataset's "
    "whole record (188 unflagged steps of January 2016), the report's of the steps its filter lets through (84 "
    "under 5 to 9 m/s, 80 under 5 to 9 m/s of the other dataset, 0 of a period or a value of no step, as pandas "
    "counts them; the filter's flag part aside, which both replace by each flag): no window takes a filter for "
    "these tables";
constexpr const char* kTimeSeries =
    "the time series window takes no filter and draws every column of every active dataset, the second "
    "dataset's 20-minute speed beside the logger's six, each series of another step exported on its own, its "
    "panes' series those its legend shows; the report draws the dataset's six mean speeds on one grid at the "
    "steps the filter lets through (84 of 188 under 5 to 9 m/s, as pandas counts them): no window draws that";
constexpr const char* kDailyMeans =
    "the time series window resampled to a day takes no filter, leaves out a day short of its resampling's "
    "coverage (75 %: 9 January's 44 values of its 144 ten-minute steps, as pandas counts them) and draws every "
    "active dataset's columns; the report draws each day's mean of the steps the filter lets through, as the "
    "tables window's daily statistics give them in a table, not a graph (pandas: 7.386 and 10.231 m/s at 80 m "
    "A, 7.619 and 6.672 under 5 to 9 m/s): no window draws that";
constexpr const char* kRose =
    "the report's mean rose draws one series a speed column of the type, the six speeds' means by sector in "
    "one rose (8.01, 8.42, 7.36, 7.31, 6.97, 7.49 m/s at 45 degrees of the 78 m vane; pandas: 8.009, 8.415, "
    "7.359, 7.307, 6.974, 7.489 over its 16 steps); the wind rose window's mean rose is of the one column its "
    "statistic's column choice names (8.01 at 45 degrees for Spd 80m A), whichever it names: no window draws "
    "the six in one rose";
// The long-term window edits its adjustment as its choices are taken.
constexpr const char* kLongTermOnTheSecond =
    "the report's long-term figures on the second dataset are of the workbook's first adjustment, the logger's "
    "on the second dataset (January's 188 ten-minute steps, 4.21 % of 4,464; onsite concurrent 7.146 m/s over "
    "20 hours); the long-term window's dataset list is that adjustment's onsite choice, so that choosing the "
    "second dataset there makes it the second dataset's on itself (60 twenty-minute steps, 2.69 % of 2,232; "
    "7.114 m/s on both sides), an edit of the workbook, not a view of the selection";
// The coverage strip shows the report's figures in another order.
constexpr const char* kCoverageRows =
    "the data coverage window's strip has a row per column ticked in its column list, as it opens the mean "
    "columns (the logger's 29) in their display order (the speeds first, RECORD, LoggerID and Precip last); the "
    "report's a row per visible column of the dataset in the frame's order (the logger's 44, RECORD first, SD "
    "and Max too); their rows' runs agree (Spd 80m A: 2 steps from 15:30 and 186 from 17:00 on the whole record, "
    "as pandas counts them), and no choice of the window lists the columns in the frame's order";
// The report's shear by hour is of the settings made for the workbook.
constexpr const char* kShearByHourMethod =
    "the report's shear and speed by hour is of the shear settings made for the workbook, a profile of the "
    "speeds' simple means; the wind shear window's of the logger's own aggregation method, a profile of means of "
    "monthly means: of January 2016 alone the two means agree, and the laws fitted to them in their last digit "
    "(02:00's roughness 0.177075 m in the report, 0.177076 m in the window, of the whole record)";
const SKnownApart kKnownApart[] = {
    {"the logger, whole: table WIND_SHEAR_AND_SPEED_BY_HOUR", kShearByHourMethod},
    {"the logger, whole: graph WIND_SHEAR_AND_SPEED_BY_HOUR", kShearByHourMethod},
    {"the logger, 5 to 9 m/s: table WIND_SHEAR_AND_SPEED_BY_HOUR", kShearByHourMethod},
    {"the logger, 5 to 9 m/s: graph WIND_SHEAR_AND_SPEED_BY_HOUR", kShearByHourMethod},
    {"the logger, 5 to 9 m/s of the other dataset: table WIND_SHEAR_AND_SPEED_BY_HOUR", kShearByHourMethod},
    {"the logger, 5 to 9 m/s of the other dataset: graph WIND_SHEAR_AND_SPEED_BY_HOUR", kShearByHourMethod},
    {"the logger, whole: table FLAG_STATISTICS", kFlagRecords},
    {"the logger, whole: graph TIMESERIES", kTimeSeries},
    {"the logger, whole: graph TIMESERIES_DAILY_MEANS", kDailyMeans},
    {"the logger, whole: graph WIND_ROSE_MEAN", kRose},
    {"the logger, 5 to 9 m/s: table FLAG_STATISTICS", kFlagRecords},
    {"the logger, 5 to 9 m/s: table FLAG_STATISTICS_BY_MONTH", kFlagDialogTakesNoFilter},
    {"the logger, 5 to 9 m/s: table FLAG_STATISTICS_BY_YEAR", kFlagDialogTakesNoFilter},
    {"the logger, 5 to 9 m/s: graph TIMESERIES", kTimeSeries},
    {"the logger, 5 to 9 m/s: graph TIMESERIES_DAILY_MEANS", kDailyMeans},
    {"the logger, 5 to 9 m/s: graph WIND_ROSE_MEAN", kRose},
    {"the logger, a period of no record: table FLAG_STATISTICS", kFlagRecords},
    {"the logger, a period of no record: table FLAG_STATISTICS_BY_MONTH", kFlagDialogTakesNoFilter},
    {"the logger, a period of no record: table FLAG_STATISTICS_BY_YEAR", kFlagDialogTakesNoFilter},
    {"the logger, no value of its own: table FLAG_STATISTICS", kFlagRecords},
    {"the logger, no value of its own: table FLAG_STATISTICS_BY_MONTH", kFlagDialogTakesNoFilter},
    {"the logger, no value of its own: table FLAG_STATISTICS_BY_YEAR", kFlagDialogTakesNoFilter},
    {"the logger, no value of the other dataset: table FLAG_STATISTICS", kFlagRecords},
    {"the logger, no value of the other dataset: table FLAG_STATISTICS_BY_MONTH", kFlagDialogTakesNoFilter},
    {"the logger, no value of the other dataset: table FLAG_STATISTICS_BY_YEAR", kFlagDialogTakesNoFilter},
    {"the logger, a flag selection of no step: table FLAG_STATISTICS", kFlagRecords},
    {"the logger, 5 to 9 m/s of the other dataset: table FLAG_STATISTICS", kFlagRecords},
    {"the logger, 5 to 9 m/s of the other dataset: table FLAG_STATISTICS_BY_MONTH", kFlagDialogTakesNoFilter},
    {"the logger, 5 to 9 m/s of the other dataset: table FLAG_STATISTICS_BY_YEAR", kFlagDialogTakesNoFilter},
    {"the logger, 5 to 9 m/s of the other dataset: graph TIMESERIES", kTimeSeries},
    {"the logger, 5 to 9 m/s of the other dataset: graph TIMESERIES_DAILY_MEANS", kDailyMeans},
    {"the logger, 5 to 9 m/s of the other dataset: graph WIND_ROSE_MEAN", kRose},
    {"the second dataset, whole: table FLAG_STATISTICS", kFlagRecords},
    {"the second dataset, whole: graph TIMESERIES_DAILY_MEANS", kDailyMeans},
    {"the second dataset, whole: table MONTHLY_SELECTION_TABLE", kLongTermOnTheSecond},
    {"the second dataset, whole: table LTA_MONTHLY_MEAN", kLongTermOnTheSecond},
    {"the second dataset, whole: table LTA_VALIDATION_SPREADSHEET", kLongTermOnTheSecond},
    {"the second dataset, whole: graph MONTHLY_SELECTION", kLongTermOnTheSecond},
    {"the logger, whole: graph DATA_COVERAGE", kCoverageRows},
    {"the logger, 5 to 9 m/s: graph DATA_COVERAGE", kCoverageRows},
    {"the logger, a period of no record: graph DATA_COVERAGE", kCoverageRows},
    {"the logger, no value of its own: graph DATA_COVERAGE", kCoverageRows},
    {"the logger, no value of the other dataset: graph DATA_COVERAGE", kCoverageRows},
    {"the logger, a flag selection of no step: graph DATA_COVERAGE", kCoverageRows},
    {"the logger, 5 to 9 m/s of the other dataset: graph DATA_COVERAGE", kCoverageRows},
    {"the second dataset, whole: graph LTA_MONTHLY_MEAN", kLongTermOnTheSecond},
};

// What a window shows of its figures: each grid's cells and each plot's
// exported rows.
struct SWindowFigures {
  bool bMade = false;
  std::set<std::string> tables;
  std::set<std::string> plots;
};

void Drain() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
  }
}

// A grid's cells in order (its headings aside), as a report's table's.
std::string CellsOfGrid(const CGridFormattedData& grid) {
  std::string cells;
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    for (int col = -1; col < grid.GetNumberOfColumns(); ++col) {
      // A hidden column shows nothing, as the report leaves it out.
      const std::string text = grid.GetText(col, row).toStdString();
      if (!text.empty() && grid.IsColumnShown(col)) {
        cells += text + "\n";
      }
    }
  }
  return cells;
}

// The figures the window shows now: the walk takes each choice that shows
// the others.
void CollectFigures(const QWidget& window, const std::string& folder, SWindowFigures& figures) {
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (!pChild->isVisible()) {
      continue;
    }
    if (auto* pGrid = dynamic_cast<CGridFormattedData*>(pChild)) {
      figures.tables.insert(CellsOfGrid(*pGrid));
    } else if (auto* pPlot = dynamic_cast<plotting::MPlot*>(pChild)) {
      std::vector<const plotting::MPlot*> plots;
      testing::CollectPlots(*pPlot, plots);
      for (const plotting::MPlot* pEach : plots) {
        const std::string path = folder + "plot.txt";
        if (const_cast<plotting::MPlot*>(pEach)->ExportDataToTextFile(path)) {
          std::ifstream file(path, std::ios::binary);
          std::stringstream text;
          text << file.rdbuf();
          figures.plots.insert(RowsOfFigures(text.str()));
        }
      }
    }
  }
}

// A list's rows and a table's first cells, which a list of ticked columns
// or datasets ticks.
int RowsOf(const QListWidget& list) { return list.count(); }
int RowsOf(const QTableWidget& table) { return table.rowCount(); }
QListWidgetItem* RowOf(const QListWidget& list, int nRow) { return list.item(nRow); }
QTableWidgetItem* RowOf(const QTableWidget& table, int nRow) { return table.item(nRow, 0); }

// A list whose rows each show a tick: a list of ticked columns or datasets
// (a row is checkable by default, but shows no tick unless given one).
template <typename List>
bool IsListOfTicks(const List& list) {
  for (int n = 0; n < RowsOf(list); ++n) {
    if (RowOf(list, n) == nullptr || !RowOf(list, n)->data(Qt::CheckStateRole).isValid()) {
      return false;
    }
  }
  return RowsOf(list) > 0;
}

// A list of rows of which one is chosen at a time (a list of displays).
bool IsListOfRows(const QWidget& widget) {
  const auto* pRows = qobject_cast<const QListWidget*>(&widget);
  return pRows != nullptr && pRows->count() > 0 && !IsListOfTicks(*pRows);
}

// A list of choices the user takes one at a time: a combo's entries
// (those of datasets and columns aside: the selection sets them, and the
// walk takes their other entries alone), a
// sheet's tabs, a list's rows (a list of displays), the buttons of a radio
// group, a check box unticked and ticked.
class CChoiceList {
 public:
  explicit CChoiceList(QWidget* pList) : m_pList(pList) {}
  explicit CChoiceList(const std::vector<QAbstractButton*>& group) : m_group(group.begin(), group.end()) {}
  static CChoiceList CheckBox(QAbstractButton& box) {
    CChoiceList list(std::vector<QAbstractButton*>{&box});
    list.m_bCheckBox = true;
    return list;
  }

  bool IsGone() const {
    return m_group.empty() ? m_pList.isNull()
                           : std::any_of(m_group.begin(), m_group.end(), [](const auto& p) { return p.isNull(); });
  }
  bool IsRadioGroup() const { return !m_group.empty() && !m_bCheckBox; }
  int Count() const {
    if (const auto* pCombo = qobject_cast<const QComboBox*>(m_pList.data())) {
      return pCombo->count();
    }
    if (const auto* pTabs = qobject_cast<const QTabBar*>(m_pList.data())) {
      return pTabs->count();
    }
    if (const auto* pRows = qobject_cast<const QListWidget*>(m_pList.data())) {
      return pRows->count();
    }
    return IsGone() ? 0 : m_bCheckBox ? 2 : static_cast<int>(m_group.size());
  }
  int Current() const {
    if (const auto* pCombo = qobject_cast<const QComboBox*>(m_pList.data())) {
      return pCombo->currentIndex();
    }
    if (const auto* pTabs = qobject_cast<const QTabBar*>(m_pList.data())) {
      return pTabs->currentIndex();
    }
    if (const auto* pRows = qobject_cast<const QListWidget*>(m_pList.data())) {
      return pRows->currentRow();
    }
    if (m_bCheckBox) {
      return IsGone() ? -1 : m_group.front()->isChecked() ? 1 : 0;
    }
    const auto checked = std::find_if(m_group.begin(), m_group.end(),
                                      [](const auto& p) { return !p.isNull() && p->isChecked(); });
    return checked == m_group.end() ? -1 : static_cast<int>(checked - m_group.begin());
  }
  // Taken as the user takes it: a page or a button only where enabled.
  void Take(int nEntry) const {
    if (IsGone() || nEntry < 0 || nEntry >= Count()) {
      return;
    }
    if (auto* pCombo = qobject_cast<QComboBox*>(m_pList.data())) {
      testing::Choose(*pCombo, nEntry);
    } else if (auto* pTabs = qobject_cast<QTabBar*>(m_pList.data())) {
      if (pTabs->isTabEnabled(nEntry)) {
        pTabs->setCurrentIndex(nEntry);
      }
    } else if (auto* pRows = qobject_cast<QListWidget*>(m_pList.data())) {
      pRows->setCurrentRow(nEntry);
    } else {
      QAbstractButton& button = *m_group[m_bCheckBox ? 0 : static_cast<std::size_t>(nEntry)];
      if (button.isChecked() != (!m_bCheckBox || nEntry == 1) && button.isVisible() && button.isEnabled()) {
        button.click();
      }
    }
    Drain();
  }
  bool IsShown() const {
    if (!m_group.empty()) {
      return !IsGone() && std::any_of(m_group.begin(), m_group.end(),
                                      [](const auto& p) { return p->isVisible() && p->isEnabled(); });
    }
    return !m_pList.isNull() && m_pList->isVisible() && m_pList->isEnabled();
  }
  // What a choice elsewhere refills.
  std::string Entries() const {
    std::string entries;
    for (int n = 0; n < Count(); ++n) {
      if (const auto* pCombo = qobject_cast<const QComboBox*>(m_pList.data())) {
        entries += pCombo->itemText(n).toStdString();
      } else if (const auto* pTabs = qobject_cast<const QTabBar*>(m_pList.data())) {
        entries += pTabs->tabText(n).toStdString();
      } else if (const auto* pRows = qobject_cast<const QListWidget*>(m_pList.data())) {
        entries += pRows->item(n)->text().toStdString();
      } else {
        entries += m_group[m_bCheckBox ? 0 : static_cast<std::size_t>(n)]->text().toStdString();
      }
      entries += "\n";
    }
    return entries;
  }

 private:
  QPointer<QWidget> m_pList;
  std::vector<QPointer<QAbstractButton>> m_group;
  bool m_bCheckBox = false;
};

// A control of the filter panel: the selection sets the filter, and no
// choice of the walk changes it.
bool IsInFilterPanel(const QWidget& control) {
  for (const QWidget* pParent = control.parentWidget(); pParent != nullptr; pParent = pParent->parentWidget()) {
    if (dynamic_cast<const CSubdlgFilterSettings*>(pParent) != nullptr) {
      return true;
    }
  }
  return false;
}

// The lists the user can take now, in the order the window made them, by
// the widget that holds each (a radio group's: its button group, or the
// parent its buttons share), each with its entries.
struct SListShown {
  const QObject* pHolder;
  CChoiceList list;
  std::string strEntries;
};
std::vector<SListShown> ListsShown(const QWidget& window) {
  std::vector<std::pair<const QObject*, std::vector<QAbstractButton*>>> groups;
  std::vector<SListShown> lists;
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (IsInFilterPanel(*pChild)) {
      continue;
    }
    auto* pButton = qobject_cast<QAbstractButton*>(pChild);
    const bool bCheckable = pButton != nullptr && pButton->isCheckable();
    if (bCheckable && (pButton->autoExclusive() || (pButton->group() != nullptr && pButton->group()->exclusive()))) {
      const QObject* pGroup =
          pButton->group() != nullptr ? static_cast<const QObject*>(pButton->group()) : pButton->parent();
      auto group =
          std::find_if(groups.begin(), groups.end(), [pGroup](const auto& each) { return each.first == pGroup; });
      if (group == groups.end()) {
        group = groups.insert(groups.end(), {pGroup, {}});
      }
      group->second.push_back(pButton);
    } else if (bCheckable) {
      lists.push_back({pChild, CChoiceList::CheckBox(*pButton), {}});
    } else if (qobject_cast<QTabBar*>(pChild) != nullptr || IsListOfRows(*pChild) ||
               (qobject_cast<QComboBox*>(pChild) != nullptr && dynamic_cast<CComboBoxOfDatasets*>(pChild) == nullptr &&
                dynamic_cast<CComboBoxOfColumns*>(pChild) == nullptr)) {
      lists.push_back({pChild, CChoiceList(pChild), {}});
    }
  }
  for (const auto& [pGroup, buttons] : groups) {
    if (buttons.size() > 1) {
      lists.push_back({pGroup, CChoiceList(buttons), {}});
    }
  }
  std::erase_if(lists, [](const SListShown& each) { return !each.list.IsShown(); });
  for (SListShown& each : lists) {
    each.strEntries = each.list.Entries();
  }
  return lists;
}

// How many grids and plots the window shows: a choice that changes them
// shows the figures in another form (a table for a graph).
std::pair<int, int> FormsShown(const QWidget& window) {
  std::pair<int, int> forms;
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (pChild->isVisible()) {
      forms.first += dynamic_cast<CGridFormattedData*>(pChild) != nullptr ? 1 : 0;
      forms.second += dynamic_cast<plotting::MPlot*>(pChild) != nullptr ? 1 : 0;
    }
  }
  return forms;
}

// The window's figures from its opening state, one choice at a time, each
// put back before the next (so that none narrows the next, as "Require
// valid data in" does): each entry of each list (tab, radio group, combo,
// list of displays, check box), each row of a list of ticked columns or
// datasets alone, each entry of a list of columns and a list of datasets'
// entry of all active datasets. Under a choice that
// shows, enables or refills another list (a page's own lists, a radio
// that enables a combo), or that shows the figures in another form (graph
// or table over a Display list), that list is turned too, and under the
// latter each ticked row is taken alone as well: two choices deep at
// most, never the product of every list, so that a window of many lists
// stays quick to walk; but on the entry of all active datasets, whose
// figures no choice of the selection's dataset shows, each choice is
// taken again as from the opening state (a table format, then each
// display under it): three deep there alone. A push button named for the
// results it opens opens its window, which is walked the same way and
// closed.
class CBoundedWalk {
 public:
  CBoundedWalk(QWidget& window, std::string folder, SWindowFigures& figures)
      : m_window(window), m_strFolder(std::move(folder)), m_figures(figures) {}

  void Take(bool bOpenResults = true) {
    Collect();
    TakeEachChoice();
    TakeColumnsAndAllDatasets();
    TakeTicksAlone<QListWidget>();
    TakeTicksAlone<QTableWidget>();
    if (bOpenResults) {
      OpenResults();
    }
  }

 private:
  void Collect() { CollectFigures(m_window, m_strFolder, m_figures); }

  // Each entry of each list from the state now, and the lists under it,
  // each put back before the next.
  void TakeEachChoice() {
    const std::vector<SListShown> opening = ListsShown(m_window);
    const std::pair<int, int> openingForms = FormsShown(m_window);
    for (const SListShown& shown : opening) {
      const CChoiceList& list = shown.list;
      const int nKept = list.Current();
      const std::vector<SCheck> checks = Checks();
      for (int nEntry = 0; !list.IsGone() && nEntry < list.Count(); ++nEntry) {
        if (nEntry == nKept) {
          continue;
        }
        list.Take(nEntry);
        Collect();
        const bool bOtherForm = list.IsRadioGroup() && FormsShown(m_window) != openingForms;
        for (const SListShown& now : ListsShown(m_window)) {
          const auto was = std::find_if(opening.begin(), opening.end(),
                                        [&now](const SListShown& each) { return each.pHolder == now.pHolder; });
          if (now.pHolder != shown.pHolder &&
              (bOtherForm || was == opening.end() || was->strEntries != now.strEntries)) {
            Turn(now.list);
          }
        }
        if (bOtherForm) {
          TakeTicksAlone<QListWidget>();
          TakeTicksAlone<QTableWidget>();
        }
      }
      list.Take(nKept);
      PutBack(checks);
    }
  }

  void Turn(const CChoiceList& list) {
    const int nKept = list.Current();
    const std::vector<SCheck> checks = Checks();
    for (int nEntry = 0; !list.IsGone() && nEntry < list.Count(); ++nEntry) {
      if (nEntry != nKept) {
        list.Take(nEntry);
        Collect();
      }
    }
    list.Take(nKept);
    PutBack(checks);
  }

  // Each entry of each list of columns, from the opening state and put
  // back: one choice deep, no other list turned under it (a window lists
  // every column of every dataset); and a list of datasets' entry of all
  // active datasets where it has one, each choice taken under it. Not in a
  // window whose lists are an edit of the workbook, whose choice would
  // change what the report shows.
  void TakeColumnsAndAllDatasets() {
    const std::vector<QPointer<QComboBox>> combos = Pointers<QComboBox>();
    if (std::ranges::any_of(combos, [](const QPointer<QComboBox>& pCombo) {
          const auto* pOwn = dynamic_cast<const CComboBoxOfIntegers*>(pCombo.data());
          return pOwn != nullptr && pOwn->IsChoiceAnEdit();
        })) {
      return;
    }
    for (const QPointer<QComboBox>& pCombo : combos) {
      if (pCombo.isNull() || !pCombo->isVisible() || !pCombo->isEnabled() || IsInFilterPanel(*pCombo)) {
        continue;
      }
      const auto* pDatasets = dynamic_cast<const CComboBoxOfDatasets*>(pCombo.data());
      if (pDatasets == nullptr && dynamic_cast<const CComboBoxOfColumns*>(pCombo.data()) == nullptr) {
        continue;
      }
      const int nKept = pCombo->currentIndex();
      const std::vector<SCheck> checks = Checks();
      for (int nEntry = 0; !pCombo.isNull() && nEntry < pCombo->count(); ++nEntry) {
        if (nEntry != nKept &&
            (pDatasets == nullptr || pDatasets->GetItemData(nEntry) == CComboBoxOfDatasets::kAllDatasetsItemData)) {
          testing::Choose(*pCombo, nEntry);
          Drain();
          Collect();
          if (pDatasets != nullptr) {
            TakeEachChoice();
          }
        }
      }
      if (!pCombo.isNull() && nKept < pCombo->count()) {
        testing::Choose(*pCombo, nKept);
        Drain();
      }
      PutBack(checks);
    }
  }

  // A choice put back may leave another as the window set it meanwhile
  // (unticking "Width" stores the first bin's half width as not taken,
  // which the box then shows): each button is put back too, the checked
  // ones first (which puts back a group's radio button), then the boxes.
  struct SCheck {
    QPointer<QAbstractButton> pButton;
    bool bChecked;
  };
  std::vector<SCheck> Checks() const {
    std::vector<SCheck> checks;
    for (QAbstractButton* pButton : m_window.findChildren<QAbstractButton*>()) {
      if (pButton->isCheckable()) {
        checks.push_back({pButton, pButton->isChecked()});
      }
    }
    return checks;
  }
  static void PutBack(const std::vector<SCheck>& checks) {
    for (const bool bChecked : {true, false}) {
      for (const SCheck& check : checks) {
        if (!check.pButton.isNull() && check.bChecked == bChecked && check.pButton->isChecked() != bChecked &&
            check.pButton->isVisible() && check.pButton->isEnabled()) {
          check.pButton->click();
          Drain();
        }
      }
    }
  }

  // Each row of a list of ticked columns or datasets alone, the ticks put
  // back after: a plot of the columns ticked draws one curve a column, a
  // table of the datasets ticked one row a dataset's sensor.
  template <typename List>
  void TakeTicksAlone() {
    for (const QPointer<List>& pList : Pointers<List>()) {
      if (pList.isNull() || !pList->isVisible() || !pList->isEnabled() || IsInFilterPanel(*pList) ||
          !IsListOfTicks(*pList)) {
        continue;
      }
      std::vector<Qt::CheckState> kept;
      for (int n = 0; n < RowsOf(*pList); ++n) {
        kept.push_back(RowOf(*pList, n)->checkState());
      }
      for (int nAlone = 0; !pList.isNull() && nAlone < RowsOf(*pList); ++nAlone) {
        Tick(*pList, [nAlone](int n) { return n == nAlone ? Qt::Checked : Qt::Unchecked; }, nAlone);
        Collect();
      }
      if (!pList.isNull() && RowsOf(*pList) == static_cast<int>(kept.size())) {
        Tick(*pList, [&kept](int n) { return kept[static_cast<std::size_t>(n)]; }, 0);
      }
    }
  }

  // The list's ticks set at once, its window told of them by the one
  // row's change, as a click on it tells it.
  template <typename List, typename StateOf>
  static void Tick(List& list, const StateOf& stateOf, int nTold) {
    {
      const QSignalBlocker quiet(&list);
      for (int n = 0; n < RowsOf(list); ++n) {
        RowOf(list, n)->setCheckState(n == nTold ? (stateOf(n) == Qt::Checked ? Qt::Unchecked : Qt::Checked)
                                                 : stateOf(n));
      }
    }
    RowOf(list, nTold)->setCheckState(stateOf(nTold));
    Drain();
  }

  void OpenResults() {
    for (const QPointer<QPushButton>& pButton : Pointers<QPushButton>()) {
      if (pButton.isNull() || !pButton->isVisible() || !pButton->isEnabled() ||
          !pButton->text().endsWith(QStringLiteral("Results..."))) {
        continue;
      }
      const QWidgetList before = QApplication::topLevelWidgets();
      pButton->click();
      Drain();
      for (QWidget* pOpened : QApplication::topLevelWidgets()) {
        if (!before.contains(pOpened) && pOpened->isVisible()) {
          const QPointer<QWidget> pKept(pOpened);
          CBoundedWalk(*pOpened, m_strFolder, m_figures).Take(false);
          if (!pKept.isNull()) {
            pKept->close();
            Drain();
          }
        }
      }
    }
  }

  template <typename Widget>
  std::vector<QPointer<Widget>> Pointers() const {
    const QList<Widget*> found = m_window.findChildren<Widget*>();
    return {found.begin(), found.end()};
  }

  QWidget& m_window;
  std::string m_strFolder;
  SWindowFigures& m_figures;
};

class ReportAgainstWindowTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    m_strLogger = testing::ImportAsDataset(
                      m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"))
                      .m_sDatasetID;
    m_strOneHeight =
        testing::ImportAsDataset(m_workbook, testing::WriteOneHeightFile(m_folder.GetPath())).m_sDatasetID;
    ASSERT_EQ(Frame(m_strLogger).GetColumns().front()->GetID(), "RECORD");
    // The logger adjusted on the second dataset, whose 60 steps of 20
    // minutes it shares, ticked: the long-term kinds' figures.
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    const std::int64_t adjustment = changer.AddAdjustment(
        m_strLogger,
        aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET, m_strOneHeight, 0));
    changer.SetAdjustmentSelected(adjustment, true);
    RegisterAnalysisWindows(m_windows);
    RegisterFlagCommands(m_windows);
    RegisterLongTermCommands(m_windows);
    RegisterReviseCommands(m_windows);
  }
  aeolyx_engine_lib::CDataFrame& Frame(const std::string& id) { return *m_workbook.GetDataset(id)->GetDataFrame(""); }
  const aeolyx_engine_lib::CDataColumn& Column(const std::string& dataset, const std::string& id) {
    return *Frame(dataset).FindColumnByID(id);
  }

  struct SSelection {
    std::string strWhat;
    std::string strDataset;
    CFilterCriteria filter;
  };
  std::vector<SSelection> Selections() {
    const CFilterCriteria whole(m_workbook);
    CFilterCriteria noPeriod(whole);
    noPeriod.GetTimeCriterionForChange().RestrictToDateRange(
        aeolyx_engine_lib::testing_support::R("1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"));
    CFilterCriteria noValueOwn(whole);
    noValueOwn.AddDataCriterionBetween(Column(m_strLogger, "Spd80mN").GetTriKey(), 40.0f, 50.0f, false);
    CFilterCriteria noValueOther(whole);
    noValueOther.AddDataCriterionBetween(Column(m_strOneHeight, "Spd80mN").GetTriKey(), 40.0f, 50.0f, false);
    CFilterCriteria noFlag(whole);
    noFlag.m_flagCriterion.m_bApply = true;
    noFlag.m_flagCriterion.m_setSelectedFlagIDs.clear();
    CFilterCriteria some(whole);
    some.AddDataCriterionBetween(Column(m_strLogger, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
    CFilterCriteria someOther(whole);
    someOther.AddDataCriterionBetween(Column(m_strOneHeight, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
    return {{"the logger, whole", m_strLogger, whole},
            {"the logger, 5 to 9 m/s", m_strLogger, some},
            {"the logger, a period of no record", m_strLogger, noPeriod},
            {"the logger, no value of its own", m_strLogger, noValueOwn},
            {"the logger, no value of the other dataset", m_strLogger, noValueOther},
            {"the logger, a flag selection of no step", m_strLogger, noFlag},
            {"the logger, 5 to 9 m/s of the other dataset", m_strLogger, someOther},
            {"the second dataset, whole", m_strOneHeight, whole}};
  }

  // The window on the selection, walked from its opening state (see
  // CBoundedWalk), each time its figures kept; not made when neither the
  // analysis windows nor the commands' dialogs hold one of the template.
  const SWindowFigures& WindowFigures(int nDialogID, std::size_t selection, const SSelection& chosen) {
    SWindowFigures& figures = m_figures[{nDialogID, selection}];
    const std::vector<int> windows = m_windows.GetWindows();
    if (figures.bMade) {
      return figures;
    }
    if (std::find(windows.begin(), windows.end(), nDialogID) == windows.end()) {
      // A dialog takes the selection's dataset where it offers one, and its
      // filter where it has a filter panel.
      figures.bMade = testing::LookAtCommandDialog(m_windows, nDialogID, m_workbook, m_services.Prompts(),
                                                   [&](QDialog& dialog) { Walk(dialog, chosen, figures); });
      return figures;
    }
    figures.bMade = true;
    std::unique_ptr<IDlgForDockablePaneBase> pWindow = m_windows.MakeWindow(nDialogID, m_workbook, nullptr);
    EXPECT_NE(pWindow, nullptr) << nDialogID;
    if (pWindow == nullptr) {
      return figures;
    }
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Drain();
    Walk(*pWindow, chosen, figures);
    return figures;
  }

  void Walk(QWidget& window, const SSelection& chosen, SWindowFigures& figures) {
    // A choice may rebuild the window's controls: those gone are passed by.
    std::vector<QPointer<QComboBox>> datasets;
    for (QWidget* pChild : window.findChildren<QWidget*>()) {
      if (auto* pDatasets = dynamic_cast<CComboBoxOfDatasets*>(pChild)) {
        datasets.emplace_back(pDatasets);
      }
    }
    for (const QPointer<QComboBox>& pDatasets : datasets) {
      if (!pDatasets.isNull()) {
        testing::ChooseDatasetEntry(*static_cast<CComboBoxOfDatasets*>(pDatasets.data()), chosen.strDataset);
      }
    }
    Drain();
    if (auto* pFiltered = dynamic_cast<CDlgWorkbookFiltered*>(&window);
        pFiltered != nullptr && pFiltered->GetFilterSubdialog() != nullptr) {
      pFiltered->GetFilterSubdialog()->SetFilterCriteria(chosen.filter);
      pFiltered->GetFilterSubdialog()->UpdateData(false);
      pFiltered->OnFilterSettingsChanged();
    }
    Drain();
    CBoundedWalk(window, m_folder.GetPath(), figures).Take();
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"report_against_window"};
  CWorkbook m_workbook;
  CAnalysisWindowFactory m_windows;
  std::string m_strLogger;
  std::string m_strOneHeight;
  std::map<std::pair<int, std::size_t>, SWindowFigures> m_figures;
};

// The selections, each the sweep of a CTest entry of its own.
constexpr std::size_t kSelections = 8;

TEST_P(ReportAgainstWindowTest, EverySectionShowsTheFiguresOfItsWindow) {
  const std::vector<SSelection> selections = Selections();
  ASSERT_EQ(selections.size(), kSelections);
  const std::size_t s = GetParam();
  const SSelection& selection = selections[s];
  CReportDefinition definition;
  std::size_t judged = 0;
  std::map<std::string, const char*> known;
  for (const SKnownApart& entry : kKnownApart) {
    EXPECT_TRUE(known.emplace(entry.szFigure, entry.szWhy).second) << "named twice: " << entry.szFigure;
  }
  for (const auto& [name, why] : known) {
    EXPECT_TRUE(std::ranges::any_of(selections, [&name](const SSelection& each) {
      return name.starts_with(each.strWhat + ": ");
    })) << "no selection is named '" << name << "'";
  }
  std::set<std::string> met;
  // The report's figures are all made before any window opens: a window's
  // choices may edit the workbook (the long-term window keeps each edit of
  // its adjustment), and no figure may depend on the order of the walk.
  struct SMadeFigure {
    std::string strName;
    int nWindow;
    SReportFigure figure;
    std::string strFigures;
    bool bTable;
  };
  std::vector<SMadeFigure> made;
  {
    CReportGenerator generator(m_workbook, {selection.strDataset}, {}, selection.filter, definition);
    for (const std::int32_t kind : GetReportTableKinds()) {
      SReportFigure figure = MakeReportTable(generator, kind, 8);
      std::string cells = CellsOfHtmlTable(figure.strOutput);
      made.push_back({selection.strWhat + ": table " + GetReportTableKindName(kind), GetReportTableKindWindow(kind),
                      std::move(figure), std::move(cells), true});
    }
    for (const std::int32_t kind : GetReportGraphKinds()) {
      std::string data;
      SReportFigure figure =
          MakeReportGraph(generator, kind, ToCode(EMeasurementType::HWS), false, 400, 300, true, &data);
      made.push_back({selection.strWhat + ": graph " + GetReportGraphKindName(kind), GetReportGraphKindWindow(kind),
                      std::move(figure), RowsOfFigures(data), false});
    }
  }
  // A figure the report makes is one its window shows, but for those
  // known apart; one it does not make says why; one of no figures to
  // compare (a table of no cell, a graph whose data holds no row) cannot
  // be judged and is named.
  for (const SMadeFigure& each : made) {
    SCOPED_TRACE(each.strName);
    ASSERT_NE(each.nWindow, 0);
    const auto apart = known.find(each.strName);
    if (apart != known.end()) {
      met.insert(each.strName);
    }
    if (each.figure.strOutput.empty()) {
      EXPECT_FALSE(each.figure.strNoOutputReason.empty());
      EXPECT_EQ(apart, known.end()) << "the report makes no such figure: drop it from the known ones";
      continue;
    }
    if (each.strFigures.empty()) {
      EXPECT_NE(apart, known.end()) << "the report's figure holds nothing to compare";
      continue;
    }
    const SWindowFigures& window = WindowFigures(each.nWindow, s, selection);
    if (!window.bMade) {
      EXPECT_NE(apart, known.end()) << "window " << each.nWindow << " is not one the sweep can open";
      continue;
    }
    ++judged;
    const std::set<std::string>& shown = each.bTable ? window.tables : window.plots;
    if (apart != known.end()) {
      EXPECT_EQ(shown.count(each.strFigures), 0u)
          << "window " << each.nWindow << " now shows them: drop them from the known ones (" << apart->second << ")";
      continue;
    }
    EXPECT_EQ(shown.count(each.strFigures), 1u)
        << "window " << each.nWindow << " shows no such figures; nearest: " << Nearest(shown, each.strFigures);
  }
  EXPECT_GE(judged, 20u);
  for (const auto& [name, why] : known) {
    EXPECT_TRUE(!name.starts_with(selection.strWhat + ": ") || met.contains(name))
        << "the sweep meets no figure '" << name << "' of the known ones";
  }
}

INSTANTIATE_TEST_SUITE_P(EachSelection, ReportAgainstWindowTest, ::testing::Range<std::size_t>(0, kSelections));

// The shear model dialog as it opens on the logger, its models not
// edited, shows the report's modeled shear in its table of the modeled
// profiles (the first of its displays), of the datasets it checks: the
// logger's six speeds over the 178 steps of 4 m/s or more at 60 m, whose
// power law through their means numpy fits with an exponent of 0.1446.
class ShearModelDialogTest : public ReportAgainstWindowTest {};

TEST_F(ShearModelDialogTest, ShowsTheReportsModeledShearAsItOpens) {
  CReportDefinition definition;
  const CFilterCriteria whole(m_workbook);
  CReportGenerator generator(m_workbook, {m_strLogger}, {}, whole, definition);
  const SReportFigure figure =
      MakeReportTable(generator, GetReportTableKindFromName("REVISE_SHEAR_MODEL_MODELED_SHEAR"), 8);
  const std::string cells = CellsOfHtmlTable(figure.strOutput);
  ASSERT_NE(cells.find("0.145"), std::string::npos) << cells;
  std::string shown;
  ASSERT_TRUE(testing::LookAtCommandDialog(m_windows, IDD_REVISE_SHEAR_MODEL, m_workbook, m_services.Prompts(),
                                           [&shown](QDialog& dialog) {
                                             auto& editor = dynamic_cast<CDlgReviseShearModel&>(dialog).GetEditor();
                                             ASSERT_EQ(editor.GetDisplay(), CShearModelEditor::MODELED);
                                             FindControlAs<QAbstractButton>(dialog, IDC_FORMAT_TABULAR)->click();
                                             Drain();
                                             shown = CellsOfGrid(*editor.GetTable(4664));
                                           }));
  EXPECT_EQ(shown, cells);
}

// Each dataset's row ticked alone, and selected, shows in the dialog's
// table of the modelled profiles the report's modeled shear of that
// dataset alone: the logger's six speeds over its 178 steps of 4 m/s or
// more at 60 m (numpy's power law through their means: 0.1446); the
// second dataset's one speed, which pandas counts 56 steps of 4 m/s or
// more at 7.388 m/s, with no exponent of one height ("-" observed,
// nothing modelled), never the logger's models.
TEST_F(ShearModelDialogTest, ShowsTheReportsModeledShearOfEachDatasetTickedAlone) {
  const struct {
    const char* szWhat;
    std::string strDataset;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  } cases[] = {
      {"the logger", m_strLogger, {"Spd 80m A\n80.0\n80.0\n178\n9.901\n9.901\n0.145\n"}, {"7.388"}},
      {"one height", m_strOneHeight, {"Spd 80m\n80.0\n80.0\n56\n7.388\n7.388\n-\nAP-MoMM\n"}, {"Spd 80m A", "178"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.szWhat);
    CReportDefinition definition;
    const CFilterCriteria whole(m_workbook);
    CReportGenerator generator(m_workbook, {each.strDataset}, {}, whole, definition);
    const std::string cells = CellsOfHtmlTable(
        MakeReportTable(generator, GetReportTableKindFromName("REVISE_SHEAR_MODEL_MODELED_SHEAR"), 8).strOutput);
    for (const std::string& figures : each.shown) {
      EXPECT_NE(cells.find(figures), std::string::npos) << cells;
    }
    for (const std::string& figures : each.absent) {
      EXPECT_EQ(cells.find(figures), std::string::npos) << cells;
    }
    std::string shown;
    ASSERT_TRUE(testing::LookAtCommandDialog(
        m_windows, IDD_REVISE_SHEAR_MODEL, m_workbook, m_services.Prompts(), [&](QDialog& dialog) {
          auto& editor = dynamic_cast<CDlgReviseShearModel&>(dialog).GetEditor();
          auto& list = *FindControlAs<CListCtrlDatasetsWithShearModel>(dialog, IDC_SHEAR_DATASETS);
          FindControlAs<QAbstractButton>(dialog, IDC_FORMAT_TABULAR)->click();
          Drain();
          for (int nRow = 0; nRow < list.rowCount(); ++nRow) {
            const bool bAlone = list.GetDatasetIDs({nRow}) == std::vector<std::string>{each.strDataset};
            list.SetCheck(nRow, bAlone);
            list.SetItemSelected(nRow, bAlone);
            Drain();
          }
          ASSERT_EQ(editor.GetCheckedIDs(), std::vector<std::string>{each.strDataset});
          ASSERT_TRUE(editor.GetTable(4664)->isVisible());
          shown = CellsOfGrid(*editor.GetTable(4664));
        }));
    EXPECT_EQ(shown, cells);
  }
}

// The box plot window on the second dataset's speed, chosen in its column
// combo, draws the report's monthly boxes of that dataset: its 60 speeds
// of January, whose Hazen quartiles numpy puts at 5.6645, 7.0455 and
// 8.43, the whiskers at 2.986 and 11.09 within 1.5 interquartile ranges,
// 13.83 beyond.
class BoxplotWindowTest : public ReportAgainstWindowTest {};

TEST_F(BoxplotWindowTest, DrawsTheReportsBoxesOfTheSecondDatasetOnItsColumn) {
  CReportDefinition definition;
  const CFilterCriteria whole(m_workbook);
  CReportGenerator generator(m_workbook, {m_strOneHeight}, {}, whole, definition);
  std::string data;
  MakeReportGraph(generator, GetReportGraphKindFromName("BOXPLOT"), ToCode(EMeasurementType::HWS), false, 400, 300,
                  true, &data);
  const std::string rows = RowsOfFigures(data);
  ASSERT_EQ(rows, "Jan\t2.986\t5.665\t7.045\t8.43\t11.09\nAnn\t2.986\t5.665\t7.045\t8.43\t11.09\n");
  const std::unique_ptr<IDlgForDockablePaneBase> pWindow = m_windows.MakeWindow(IDD_ANALYZE_BOXPLOT, m_workbook, nullptr);
  ASSERT_NE(pWindow, nullptr);
  pWindow->show();
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  Drain();
  auto* pColumns = FindControlAs<CComboBoxOfColumns>(*pWindow, IDC_BOXPLOT_COLUMN);
  ASSERT_NE(pColumns, nullptr);
  ASSERT_TRUE(pColumns->SelectColumnKey(&m_workbook, Column(m_strOneHeight, "Spd80mN").GetTriKey()));
  testing::Choose(*pColumns, pColumns->currentIndex());
  Drain();
  SWindowFigures figures;
  CollectFigures(*pWindow, m_folder.GetPath(), figures);
  EXPECT_EQ(figures.plots, std::set<std::string>{rows});
}

// The long-term patterns window on a selection's filter, on a dataset's
// entry (empty: all active datasets), showing a display in a format: its
// figures, made when the display's plot draws a value.
class LongTermPatternsWindowTest : public ReportAgainstWindowTest {
 protected:
  SWindowFigures Show(const std::string& datasetID, const CFilterCriteria& filter, int nDisplay, int nFormat) {
    auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeLongTermPatterns>(IDD_ANALYZE_LONG_TERM_PATTERNS,
                                                                             m_workbook);
    SWindowFigures figures;
    if (pWindow == nullptr) {
      return figures;
    }
    testing::ChooseDatasetEntry(*pWindow->GetDatasetCombo(), datasetID);
    pWindow->GetFilterSubdialog()->SetFilterCriteria(filter);
    pWindow->GetFilterSubdialog()->UpdateData(false);
    pWindow->OnFilterSettingsChanged();
    pWindow->GetFormatButton(nFormat)->click();
    CComboBoxOfIntegers& displays = *pWindow->GetDisplayCombo();
    EXPECT_TRUE(displays.SelectItemData(nDisplay));
    emit displays.activated(displays.currentIndex());
    Drain();
    // The display's own grid alone (the others keep what they showed
    // before), and whether its plot draws a value.
    figures.tables.insert(CellsOfGrid(*pWindow->GetDisplayGrid(nDisplay)));
    CollectFigures(*pWindow, m_folder.GetPath(), figures);
    QWidget* pShown = pWindow->GetDisplayPlot(nDisplay, false);
    auto* pPlot = dynamic_cast<plotting::MPlotCurvilinear*>(pShown);
    if (auto* pHost = dynamic_cast<plotting::MPlotCurvilinearWithLegend*>(pShown)) {
      pPlot = &pHost->GetCurvilinearPlot();
    }
    figures.bMade = pPlot != nullptr && pPlot->HasValues();
    return figures;
  }
};

// The report's annual means, table and graph, are the window's on its
// entry of all active datasets, the primary speed of each, under each
// selection of the logger: pandas counts 188 steps of 2016 at 9.565 m/s
// and the second dataset's 60 at 7.114; under the logger's 5 to 9 m/s 84
// of the logger's at 6.999 and 44 of the second's (whose 20 minutes the
// logger's two steps' mean meets) at 6.822; under the second's 5 to 9 m/s
// its 40 at 6.964 and the logger's 80 within them at 6.907. A year of no
// record has no row, a year of no step under the filter a row of no mean.
// A year's mean is drawn where its coverage (0.36 % and 0.23 % of 2016's
// steps; 0.16 % and 0.17 % under the logger's 5 to 9 m/s, 0.15 % and
// 0.15 % under the second's) reaches the least annual coverage; the report
// draws no graph of none.
TEST_F(LongTermPatternsWindowTest, TheReportsAnnualMeansAreTheWindowsOfAllDatasets) {
  const struct {
    std::size_t nSelection;
    float fLeastCoverage;
    std::vector<std::string> table;  // in the report's, in order
    const char* szGraph;             // the graph's rows; empty: none drawn
  } cases[] = {
      {0, 90.0f, {"2016\n188\n", "9.565\n", "60\n", "7.114\n"}, ""},
      {0, 0.3f, {"2016\n188\n", "9.565\n", "60\n", "7.114\n"}, "2016\t9.5648\n2016\t\n"},
      {0, 0.2f, {"2016\n188\n"}, "2016\t9.5648\n2016\t7.1143\n"},
      {1, 0.17f, {"2016\n84\n", "6.999\n", "44\n", "6.822\n"}, ""},
      {1, 0.15f, {"2016\n84\n", "6.999\n", "44\n", "6.822\n"}, "2016\t6.9985\n2016\t6.8216\n"},
      {2, 0.0f, {"All\n0\n0\n"}, ""},
      {3, 0.0f, {"2016\n0\n0\nAll\n0\n0\n"}, ""},
      {6, 0.15f, {"2016\n80\n", "6.907\n", "40\n", "6.964\n"}, "2016\t6.907\n2016\t6.9638\n"},
      {7, 0.3f, {"2016\n188\n", "9.565\n", "60\n", "7.114\n"}, "2016\t9.5648\n2016\t\n"},
  };
  const std::vector<SSelection> selections = Selections();
  CReportDefinition definition;
  for (const auto& entry : cases) {
    const SSelection& selection = selections[entry.nSelection];
    SCOPED_TRACE(selection.strWhat + " at " + std::to_string(entry.fLeastCoverage) + " %");
    const testing::CLeastCoverages coverage(80.0f, entry.fLeastCoverage);
    CReportGenerator generator(m_workbook, {selection.strDataset}, {}, selection.filter, definition);
    const std::string table = CellsOfHtmlTable(
        MakeReportTable(generator, GetReportTableKindFromName("LTP_ANNUAL_MEAN_WIND_SPEED"), 8).strOutput);
    std::size_t at = 0;
    for (const std::string& figure : entry.table) {
      at = table.find(figure, at);
      EXPECT_NE(at, std::string::npos) << figure << " in " << table;
    }
    EXPECT_EQ(Show("", selection.filter, CDlgAnalyzeLongTermPatterns::ANNUAL_MEANS,
                   CDlgAnalyzeLongTermPatterns::TABULAR)
                  .tables.count(table),
              1u);
    std::string data;
    const SReportFigure graph =
        MakeReportGraph(generator, GetReportGraphKindFromName("LTP_ANNUAL_MEAN_WIND_SPEED"),
                        ToCode(EMeasurementType::HWS), false, 400, 300, true, &data);
    const SWindowFigures window = Show("", selection.filter, CDlgAnalyzeLongTermPatterns::ANNUAL_MEANS,
                                       CDlgAnalyzeLongTermPatterns::GRAPHICAL);
    if (*entry.szGraph == '\0') {
      EXPECT_EQ(graph.strNoOutputReason, kReportNothingToShow);
      EXPECT_FALSE(window.bMade);
      continue;
    }
    ASSERT_FALSE(graph.strOutput.empty()) << graph.strNoOutputReason;
    EXPECT_EQ(RowsOfFigures(data), entry.szGraph);
    EXPECT_TRUE(window.bMade);
    EXPECT_EQ(window.plots.count(RowsOfFigures(data)), 1u) << "nearest: " << Nearest(window.plots, RowsOfFigures(data));
  }
}

// The report's monthly profile is the window's on the same dataset and
// filter: January, 188 of its 4,464 steps (4.21 %; 84 under 5 to 9 m/s,
// 1.88 %), has its means where the least coverage is below that (pandas:
// 9.5648 m/s at 80 m A, 6.9985 under 5 to 9 m/s) and none above it, where
// the report gives the least coverage as the reason and the window draws no
// mean.
TEST_F(LongTermPatternsWindowTest, TheReportsMonthlyProfileIsTheWindowsUnderTheSameLeastCoverage) {
  const struct {
    std::size_t nSelection;
    float fLeastCoverage;
    const char* szFirstMean;  // empty: none drawn
  } cases[] = {{0, 4.0f, "9.5648\t"}, {0, 4.5f, ""}, {1, 1.8f, "6.9985\t"}, {1, 2.0f, ""}, {0, 80.0f, ""}};
  const std::vector<SSelection> selections = Selections();
  CReportDefinition definition;
  for (const auto& entry : cases) {
    const SSelection& selection = selections[entry.nSelection];
    SCOPED_TRACE(selection.strWhat + " at " + std::to_string(entry.fLeastCoverage) + " %");
    const testing::CLeastCoverages coverage(entry.fLeastCoverage, 90.0f);
    CReportGenerator generator(m_workbook, {selection.strDataset}, {}, selection.filter, definition);
    std::string data;
    const SReportFigure figure = MakeReportGraph(generator, GetReportGraphKindFromName("MEAN_BY_MONTH_PROFILE"),
                                                 ToCode(EMeasurementType::HWS), false, 400, 300, true, &data);
    const SWindowFigures window = Show(selection.strDataset, selection.filter,
                                       CDlgAnalyzeLongTermPatterns::MONTHLY_PROFILE, CDlgAnalyzeLongTermPatterns::GRAPHICAL);
    if (*entry.szFirstMean == '\0') {
      EXPECT_TRUE(figure.strOutput.empty());
      EXPECT_EQ(figure.strNoOutputReason, "No month of the report's selection reaches the data coverage of " +
                                              utilities::FormatWithDecimalsNeeded(entry.fLeastCoverage, 2) +
                                              "% a monthly mean needs.");
      EXPECT_FALSE(window.bMade);
      continue;
    }
    ASSERT_FALSE(figure.strOutput.empty()) << figure.strNoOutputReason;
    EXPECT_TRUE(RowsOfFigures(data).starts_with(entry.szFirstMean)) << data;
    EXPECT_TRUE(window.bMade);
    EXPECT_EQ(window.plots.count(RowsOfFigures(data)), 1u) << data;
  }
}

}  // namespace
}  // namespace ui

