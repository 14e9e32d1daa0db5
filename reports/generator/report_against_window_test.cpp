// Every section the report registers against the window it names, on the
// same dataset and filter: the report's table is a table its window shows,
// its graph's figures (as the plots' Export Data writes them) those of a
// plot of its window, wherever the report makes the figure. The selections:
// a logger file whose first column is its record counter, whole, under a
// period of no record, under a value condition no step meets on its own
// column and on another dataset's, and a second dataset of another name,
// step and period. A section joins by being registered.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "reports/generator/report_test_datasets.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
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
             {"&nbsp;", ""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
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

// A plot's exported figures: the rows of numbers, headings and titles
// aside (a report names its pictures itself).
std::string RowsOfFigures(const std::string& text) {
  std::istringstream lines(text);
  std::string rows;
  for (std::string line; std::getline(lines, line);) {
    const bool bRow = !line.empty() && (std::isdigit(static_cast<unsigned char>(line.front())) != 0 ||
                                        line.front() == '-' || line.front() == '\t');
    if (bRow && line.find_first_of("0123456789", 1) != std::string::npos) {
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

void CollectFigures(const QWidget& window, const std::string& folder, SWindowFigures& figures) {
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (auto* pGrid = dynamic_cast<CGridFormattedData*>(pChild)) {
      std::string cells;
      for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = -1; col < pGrid->GetNumberOfColumns(); ++col) {
          const std::string text = pGrid->GetText(col, row).toStdString();
          if (!text.empty()) {
            cells += text + "\n";
          }
        }
      }
      figures.tables.insert(cells);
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

class ReportAgainstWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strLogger = testing::ImportAsDataset(
                      m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"))
                      .m_sDatasetID;
    m_strOneHeight =
        testing::ImportAsDataset(m_workbook, testing::WriteOneHeightFile(m_folder.GetPath())).m_sDatasetID;
    ASSERT_EQ(Frame(m_strLogger).GetColumns().front()->GetID(), "RECORD");
    RegisterAnalysisWindows(m_windows);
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
    CFilterCriteria some(whole);
    some.AddDataCriterionBetween(Column(m_strLogger, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
    return {{"the logger, whole", m_strLogger, whole},
            {"the logger, 5 to 9 m/s", m_strLogger, some},
            {"the logger, a period of no record", m_strLogger, noPeriod},
            {"the logger, no value of its own", m_strLogger, noValueOwn},
            {"the logger, no value of the other dataset", m_strLogger, noValueOther},
            {"the second dataset, whole", m_strOneHeight, whole}};
  }

  // The window on the selection, each of its choices taken in turn (its
  // checkable buttons, the entries of its combos but those of datasets and
  // columns), each time its figures kept; not made when the analysis
  // windows hold no such window.
  const SWindowFigures& WindowFigures(int nDialogID, std::size_t selection, const SSelection& chosen) {
    SWindowFigures& figures = m_figures[{nDialogID, selection}];
    const std::vector<int> windows = m_windows.GetWindows();
    if (figures.bMade || std::find(windows.begin(), windows.end(), nDialogID) == windows.end()) {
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
    // A choice may rebuild the window's controls: those gone are passed by.
    std::vector<QPointer<QComboBox>> datasets;
    for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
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
    if (auto* pFiltered = dynamic_cast<CDlgWorkbookFiltered*>(pWindow.get());
        pFiltered != nullptr && pFiltered->GetFilterSubdialog() != nullptr) {
      pFiltered->GetFilterSubdialog()->SetFilterCriteria(chosen.filter);
      pFiltered->GetFilterSubdialog()->UpdateData(false);
      pFiltered->OnFilterSettingsChanged();
    }
    Drain();
    CollectFigures(*pWindow, m_folder.GetPath(), figures);
    const QList<QAbstractButton*> buttons = pWindow->findChildren<QAbstractButton*>();
    for (const QPointer<QAbstractButton>& pChoice : std::vector<QPointer<QAbstractButton>>(buttons.begin(), buttons.end())) {
      if (pChoice.isNull() || !pChoice->isCheckable() || pChoice->isChecked() || !pChoice->isVisible() ||
          !pChoice->isEnabled()) {
        continue;
      }
      pChoice->click();
      Drain();
      CollectFigures(*pWindow, m_folder.GetPath(), figures);
    }
    std::vector<QPointer<QComboBox>> combos;
    for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
      if (dynamic_cast<CComboBoxOfDatasets*>(pCombo) == nullptr && dynamic_cast<CComboBoxOfColumns*>(pCombo) == nullptr &&
          pCombo->isVisible() && pCombo->isEnabled()) {
        combos.emplace_back(pCombo);
      }
    }
    for (const QPointer<QComboBox>& pCombo : combos) {
      for (int nEntry = 0; !pCombo.isNull() && nEntry < pCombo->count(); ++nEntry) {
        testing::Choose(*pCombo, nEntry);
        Drain();
        CollectFigures(*pWindow, m_folder.GetPath(), figures);
      }
    }
    return figures;
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"report_against_window"};
  CWorkbook m_workbook;
  CAnalysisWindowFactory m_windows;
  std::string m_strLogger;
  std::string m_strOneHeight;
  std::map<std::pair<int, std::size_t>, SWindowFigures> m_figures;
};

// Off in the runs of every change until the windows and the report agree
// on the figures it finds apart (the tables window's first column as its
// data column, the air density of the summaries, the flag statistics'
// possible steps, the long-term and shear-model windows the analysis
// windows do not hold); run it with --gtest_also_run_disabled_tests.
TEST_F(ReportAgainstWindowTest, DISABLED_EverySectionShowsTheFiguresOfItsWindow) {
  const std::vector<SSelection> selections = Selections();
  CReportDefinition definition;
  std::size_t judged = 0;
  for (std::size_t s = 0; s < selections.size(); ++s) {
    const SSelection& selection = selections[s];
    CReportGenerator generator(m_workbook, {selection.strDataset}, {}, selection.filter, definition);
    // A figure the report makes is one its window shows; one it does not
    // make says why.
    const auto judge = [&](int nWindow, const SReportFigure& figure, const std::string& figures, bool bTable) {
      ASSERT_NE(nWindow, 0);
      if (figure.strOutput.empty()) {
        EXPECT_FALSE(figure.strNoOutputReason.empty());
        return;
      }
      const SWindowFigures& window = WindowFigures(nWindow, s, selection);
      if (!window.bMade) {
        ADD_FAILURE() << "window " << nWindow << " is not one the sweep can open";
        return;
      }
      ++judged;
      const std::set<std::string>& shown = bTable ? window.tables : window.plots;
      EXPECT_EQ(shown.count(figures), 1u) << "window " << nWindow << " shows no such figures; nearest: "
                                          << Nearest(shown, figures);
    };
    for (const std::int32_t kind : GetReportTableKinds()) {
      SCOPED_TRACE(selection.strWhat + ": table " + GetReportTableKindName(kind));
      const SReportFigure figure = MakeReportTable(generator, kind, 8);
      judge(GetReportTableKindWindow(kind), figure, CellsOfHtmlTable(figure.strOutput), true);
    }
    for (const std::int32_t kind : GetReportGraphKinds()) {
      SCOPED_TRACE(selection.strWhat + ": graph " + GetReportGraphKindName(kind));
      std::string data;
      const SReportFigure figure =
          MakeReportGraph(generator, kind, ToCode(EMeasurementType::HWS), false, 400, 300, true, &data);
      judge(GetReportGraphKindWindow(kind), figure, RowsOfFigures(data), false);
    }
  }
  EXPECT_GE(judged, 40u);
}

}  // namespace
}  // namespace ui
