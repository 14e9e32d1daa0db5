// The figures the program gives under selections a judge draws: the judge
// (figures_of_selections/judge.py) writes the datasets and the selections,
// this program loads the files into a workbook, flags the steps the judge
// flagged, and writes every table of every report table kind of each
// dataset, every grid of every registered window, the displays of a
// dataset chosen alone that ChosenAlone() names and the power-curve
// validity window's Outputs tables of each dataset under each selection
// as JSON for the judge to compare with its own figures. Run alone it
// has nothing to write and fails saying so.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTabBar>
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QtTest/QTest>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/counted_figures_test_helpers.h"
#include "app/dataset_entries_test_helpers.h"
#include "app/window_families.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "grids/grid_valid_ranges.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/page_flag_power_curve_validity_inputs.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "ui/flags/page_flag_power_curve_validity_outputs.h"
#include "ui/revise/dlg_revise.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

QJsonArray Texts(const std::vector<QString>& texts) {
  QJsonArray out;
  for (const QString& text : texts) {
    out.append(text);
  }
  return out;
}

QJsonObject TableAsJson(const app_testing::SReadTable& table) {
  QJsonObject out;
  out["headings"] = Texts(table.m_aColumnHeadings);
  out["rows"] = Texts(table.m_aRowHeadings);
  QJsonArray cells;
  for (const std::vector<QString>& row : table.m_aCells) {
    cells.append(Texts(row));
  }
  out["cells"] = cells;
  return out;
}

// The columns the window's shown column lists (its filter panel's aside)
// have chosen, each "dataset~column ID".
QJsonArray ChosenColumns(const QWidget& window) {
  QJsonArray columns;
  for (QComboBox* pCombo : window.findChildren<QComboBox*>()) {
    const auto* pColumns = dynamic_cast<const ui::CComboBoxOfColumns*>(pCombo);
    if (pColumns != nullptr && pColumns->isVisibleTo(&window) && !app_testing::IsInAFilterPanel(*pColumns)) {
      if (const aeolyx_engine_lib::TriKey key = pColumns->GetSelectedColumnKey(); !key.m_sDatasetID.empty()) {
        columns.append(QString::fromStdString(key.m_sDatasetID + "~" + key.m_sColumnID));
      }
    }
  }
  return columns;
}

// The workbook of the judge's files, in their order, the lidar a remote
// sensing device, and the flags of flags.csv on their steps.
class CJudgesWorkbook {
 public:
  explicit CJudgesWorkbook(const std::string& folder) {
    for (const char* szFile : {"mast.csv", "ref_hourly.csv", "lidar.csv", "reanalysis.csv"}) {
      ui::testing::ImportAsDataset(m_workbook, folder + "/" + szFile);
    }
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      CDataFrame& frame = *pDataset->m_pDataFrame;
      if (frame.GetMetadata().m_sNickname.find("lidar") != std::string::npos ||
          pDataset->m_sDatasetID.find("lidar") != std::string::npos) {
        frame.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType =
            static_cast<std::int32_t>(aeolyx_engine_lib::EDatasetType::LIDAR);
      }
    }
    std::ifstream flags(folder + "/flags.csv");
    std::string line;
    std::getline(flags, line);
    while (std::getline(flags, line)) {
      std::stringstream fields(line);
      std::string dataset, column, flag, first, last;
      std::getline(fields, dataset, ',');
      std::getline(fields, column, ',');
      std::getline(fields, flag, ',');
      std::getline(fields, first, ',');
      std::getline(fields, last, ',');
      CDataFrame* pFrame = Frame(dataset);
      if (pFrame == nullptr) {
        ADD_FAILURE() << "no dataset " << line;
        continue;
      }
      // The calculations leave icing out; a suspect reading stays in.
      pFrame->GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
          .AddFlagIfNew(aeolyx_engine_lib::CFlag(flag, 0xFF8000, true, flag != "Icing", ""));
      // As the flag dialogs do, so that the calculated columns reading the
      // column follow its flags; the file names each column flagged.
      aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction changer(*pFrame);
      const aeolyx_engine_lib::CSegmentChain steps(*pFrame,
                                                   aeolyx_engine_lib::CSegment(std::stoll(first), std::stoll(last)));
      if (changer.FlagColumn(column, flag, steps, false).empty()) {
        ADD_FAILURE() << "not flagged " << line;
      }
    }
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction(*pDataset->m_pDataFrame)
          .RecalculateStaleCalculatedColumns();
    }
  }

  // The dataset of the file's name (its stem).
  CDataFrame* Frame(const std::string& stem) {
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      if (pDataset->m_sDatasetID == stem || pDataset->m_pDataFrame->GetMetadata().m_sNickname == stem) {
        return pDataset->m_pDataFrame.get();
      }
    }
    return nullptr;
  }

  // What the judge needs to know of the workbook: each dataset's ID, name
  // and its columns' IDs and labels.
  QJsonArray Datasets() {
    QJsonArray out;
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const CDataFrame& frame = *pDataset->m_pDataFrame;
      QJsonObject dataset;
      dataset["id"] = QString::fromStdString(pDataset->m_sDatasetID);
      dataset["name"] = QString::fromStdString(frame.GetMetadata().m_sNickname);
      QJsonArray columns;
      for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
        QJsonObject column;
        column["id"] = QString::fromStdString(pColumn->GetID());
        column["label"] = QString::fromStdString(pColumn->GetLabel(false));
        column["labelWithDataset"] = QString::fromStdString(pColumn->GetLabel(true));
        columns.append(column);
      }
      dataset["columns"] = columns;
      out.append(dataset);
    }
    return out;
  }

  // The selection's filter: value conditions, the grid they are read on,
  // the flags taken in and left out, a period, concurrency across datasets.
  CFilterCriteria Filter(const QJsonObject& selection) {
    CFilterCriteria filter(m_workbook);
    for (const QJsonValue& each : selection["conditions"].toArray()) {
      const QJsonObject condition = each.toObject();
      CDataFrame* pFrame = Frame(condition["dataset"].toString().toStdString());
      EXPECT_NE(pFrame, nullptr);
      const aeolyx_engine_lib::CDataColumn* pColumn =
          pFrame == nullptr ? nullptr : pFrame->FindColumnByID(condition["column"].toString().toStdString());
      EXPECT_NE(pColumn, nullptr);
      if (pColumn != nullptr) {
        filter.AddDataCriterionBetween(pColumn->GetTriKey(), static_cast<float>(condition["from"].toDouble()),
                                       static_cast<float>(condition["to"].toDouble()), false);
      }
    }
    if (const QString grid = selection["grid"].toString(); !grid.isEmpty()) {
      EXPECT_TRUE(filter.SetTimeContext(*Frame(grid.toStdString()))) << grid.toStdString();
    }
    if (selection["flags"].isObject()) {
      const QJsonObject flags = selection["flags"].toObject();
      std::set<std::string> taken;
      for (const QJsonValue& id : flags["selected"].toArray()) {
        taken.insert(id.toString().toStdString());
      }
      filter.m_flagCriterion = aeolyx_engine_lib::CFilterCriterionFlag(taken);
      for (const QJsonValue& id : flags["excluded"].toArray()) {
        filter.m_flagCriterion.m_setExcludedFlagIDs.insert(id.toString().toStdString());
      }
    }
    if (selection["period"].isObject()) {
      const QJsonObject period = selection["period"].toObject();
      filter.GetTimeCriterionForChange().RestrictToDateRange(aeolyx_engine_lib::testing_support::R(
          period["from"].toString().toStdString().c_str(), period["to"].toString().toStdString().c_str()));
    }
    if (selection["concurrency"].toBool()) {
      filter.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
    }
    return filter;
  }

  // Every table every report table kind makes of each dataset (its report
  // column the first flagged one, else its first) under the filter.
  QJsonArray ReportTables(const CFilterCriteria& filter) {
    QJsonArray out;
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const CDataFrame& frame = *pDataset->m_pDataFrame;
      const aeolyx_engine_lib::CDataColumn* pColumn = frame.GetColumns().front();
      for (const aeolyx_engine_lib::CDataColumn* pEach : frame.GetColumns()) {
        if (!pEach->GetFlaggedSegments().IsEmpty()) {
          pColumn = pEach;
          break;
        }
      }
      aeolyx_engine_lib::CReportDefinition definition;
      ui::CReportGenerator generator(m_workbook, {pDataset->m_sDatasetID}, pColumn->GetTriKey(), filter, definition);
      for (const std::int32_t kind : ui::GetReportTableKinds()) {
        const ui::SReportFigure figure = ui::MakeReportTable(generator, kind, 8);
        if (figure.strOutput.empty()) {
          continue;
        }
        QJsonObject table = TableAsJson(app_testing::ReadHtmlTable(figure.strOutput));
        table["source"] = "report";
        table["kind"] = QString::fromStdString(ui::GetReportTableKindName(kind));
        table["dataset"] = QString::fromStdString(pDataset->m_sDatasetID);
        table["column"] = QString::fromStdString(pColumn->GetID());
        out.append(table);
      }
    }
    return out;
  }

  // What the judge must judge in every run: each report table kind, and
  // each registered window that is read under the filters (one with a
  // filter panel) and has tables (under AEOLYTE_FIGURES_WINDOWS=0, none),
  // by the names the tables carry.
  QJsonObject Registries(bool bWindows) {
    QJsonArray kinds;
    for (const std::int32_t kind : ui::GetReportTableKinds()) {
      kinds.append(QString::fromStdString(ui::GetReportTableKindName(kind)));
    }
    QJsonArray windows;
    const ui::CAnalysisWindowFactory& factory = ui::GetProgramWindowFactory();
    for (const int nDialogID : bWindows ? factory.GetWindows() : std::vector<int>()) {
      std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = factory.MakeWindow(nDialogID, m_workbook, nullptr);
      if (pWindow == nullptr) {
        continue;
      }
      pWindow->show();
      platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
      app_testing::Drain();
      const auto* pFiltered = dynamic_cast<const ui::CDlgWorkbookFiltered*>(pWindow.get());
      QJsonObject window;
      window["id"] = nDialogID;
      window["title"] = QString::fromStdString(pWindow->GetPaneTitle());
      window["filtered"] = pFiltered != nullptr && pFiltered->GetFilterSubdialog() != nullptr;
      bool bTables = false;
      for (const QWidget* pChild : pWindow->findChildren<QWidget*>()) {
        bTables = bTables ||
                  (dynamic_cast<const ui::CGridFormattedData*>(pChild) != nullptr && !app_testing::IsInAFilterPanel(*pChild));
      }
      window["tables"] = bTables;
      windows.append(window);
    }
    // The power-curve validity window is opened from the Flag menu, not
    // the window registry; its Outputs page reads the data under a filter.
    if (bWindows) {
      QJsonObject validity;
      validity["id"] = ui::IDD_FLAG_POWER_CURVE_VALIDITY;
      validity["title"] = kPowerCurveValidity;
      validity["filtered"] = true;
      validity["tables"] = true;
      windows.append(validity);
    }
    QJsonObject out;
    out["reportKinds"] = kinds;
    out["windows"] = windows;
    return out;
  }

  // Every grid every registered window with a filter shows as it opens
  // under the filter, as after an edit in its panel, under each entry of
  // its lists (and, where an entry shows no table, under each choice that
  // shows one: its table format); with `bShownLists`, also under each entry
  // of a list that an entry of another shows (a table's month), the shown
  // list's other entries.
  QJsonArray WindowTables(const CFilterCriteria& filter, bool bShownLists) {
    QJsonArray out;
    const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory();
    for (const int nDialogID : windows.GetWindows()) {
      std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = OpenUnderFilter(nDialogID, filter);
      auto* pFiltered = dynamic_cast<ui::CDlgWorkbookFiltered*>(pWindow.get());
      if (pFiltered == nullptr || pFiltered->GetFilterSubdialog() == nullptr) {
        continue;
      }
      // What the choices read name before their own (a dataset chosen).
      std::string readUnder;
      const auto read = [&](const std::string& choice) {
        ReadShownTables(*pFiltered, nDialogID,
                        readUnder.empty() || choice.empty() ? readUnder + choice : readUnder + " " + choice, out);
      };
      read("");
      // The grids the window shows as it opens, whatever its choices.
      const std::size_t nOpeningTables = TablesShown(*pWindow).size();
      // The dataset lists it shows now (outside its filter panel).
      const auto datasetListsShown = [&pWindow] {
        std::vector<QPointer<QComboBox>> shown;
        for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
          if (dynamic_cast<ui::CComboBoxOfDatasets*>(pCombo) != nullptr && pCombo->isVisibleTo(pWindow.get()) &&
              !app_testing::IsInAFilterPanel(*pCombo)) {
            shown.emplace_back(pCombo);
          }
        }
        return shown;
      };
      const std::vector<QPointer<QComboBox>> openingDatasetLists = datasetListsShown();
      // Each entry of its other lists (a table, a display, a month), the
      // dataset, column and filter lists aside, then each of its choices.
      const auto listsShown = [&pWindow](const std::vector<QPointer<QComboBox>>& besides) {
        std::vector<QPointer<QComboBox>> shown;
        for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
          if (dynamic_cast<ui::CComboBoxOfDatasets*>(pCombo) == nullptr &&
              dynamic_cast<ui::CComboBoxOfColumns*>(pCombo) == nullptr && pCombo->isVisible() &&
              pCombo->isEnabled() && !app_testing::IsInAFilterPanel(*pCombo) &&
              std::find(besides.begin(), besides.end(), pCombo) == besides.end()) {
            shown.emplace_back(pCombo);
          }
        }
        return shown;
      };
      // Each entry but the opening one of the list, each read as `named`
      // says, and the opening one taken back.
      const auto eachEntry = [](const QPointer<QComboBox>& pList,
                                const std::function<void(const std::string&)>& named) {
        const int nOpening = pList.isNull() ? -1 : pList->currentIndex();
        for (int nEntry = 0; !pList.isNull() && nEntry < pList->count(); ++nEntry) {
          if (nEntry != nOpening) {
            ui::testing::Choose(*pList, nEntry);
            app_testing::Drain();
            named("list entry '" + pList->itemText(nEntry).toStdString() + "'");
          }
        }
        if (!pList.isNull() && nOpening >= 0) {
          ui::testing::Choose(*pList, nOpening);
          app_testing::Drain();
        }
      };
      // The grids the window shows now.
      const auto tablesShown = [&pWindow] { return TablesShown(*pWindow); };
      // Where the window shows no table, read as `named` says under each
      // choice of a set (a radio button) that shows one (a display's table
      // format), the choices taken before then taken back.
      const auto underEachTableChoice = [&pWindow, &tablesShown](const std::function<void(const std::string&)>& named) {
        if (!tablesShown().empty()) {
          return;
        }
        const QList<QAbstractButton*> buttons = pWindow->findChildren<QAbstractButton*>();
        const std::vector<QPointer<QAbstractButton>> choices(buttons.begin(), buttons.end());
        std::vector<QPointer<QAbstractButton>> taken;
        for (const QPointer<QAbstractButton>& pChoice : choices) {
          if (pChoice->isCheckable() && pChoice->isChecked()) {
            taken.push_back(pChoice);
          }
        }
        for (const QPointer<QAbstractButton>& pChoice : choices) {
          if (pChoice.isNull() || !pChoice->isCheckable() || !pChoice->autoExclusive() || pChoice->isChecked() ||
              !pChoice->isVisible() || !pChoice->isEnabled() || app_testing::IsInAFilterPanel(*pChoice)) {
            continue;
          }
          pChoice->click();
          app_testing::Drain();
          if (!tablesShown().empty()) {
            named("choice '" + pChoice->text().toStdString() + "'");
          }
          for (const QPointer<QAbstractButton>& pTaken : taken) {
            if (!pTaken.isNull() && !pTaken->isChecked() && pTaken->isVisible() && pTaken->isEnabled()) {
              pTaken->click();
              app_testing::Drain();
            }
          }
        }
      };
      const std::vector<QPointer<QComboBox>> lists = listsShown({});
      for (const QPointer<QComboBox>& pList : lists) {
        eachEntry(pList, [&](const std::string& entry) {
          read(entry);
          underEachTableChoice([&](const std::string& choice) {
            read(entry + " " + choice);
            // A list the entry shows may split the table the choice shows
            // (a pair's sectors by year and by month): each of its entries
            // is read under the choice too.
            if (bShownLists) {
              for (const QPointer<QComboBox>& pShown : listsShown(lists)) {
                eachEntry(pShown, [&](const std::string& shownEntry) { read(entry + " " + choice + " " + shownEntry); });
              }
            }
          });
          if (bShownLists) {
            for (const QPointer<QComboBox>& pShown : listsShown(lists)) {
              eachEntry(pShown, [&](const std::string& shownEntry) { read(entry + " " + shownEntry); });
            }
          }
        });
      }
      app_testing::ForEachChoice(*pWindow, read);
      // A dataset list a choice shows (a second column's dataset) pairs the
      // columns of two datasets: each of its entries is read under the
      // choices the walk left taken (and a table format where they show no
      // table).
      for (const QPointer<QComboBox>& pShown : datasetListsShown()) {
        if (std::find(openingDatasetLists.begin(), openingDatasetLists.end(), pShown) == openingDatasetLists.end()) {
          eachEntry(pShown, [&](const std::string& entry) {
            read(entry);
            underEachTableChoice([&](const std::string& choice) { read(entry + " " + choice); });
          });
        }
      }
      // The extreme winds window's storms: its tab of independent storms
      // shown, read in the choice that shows its tables (their table
      // format) and under each of its choices, then the first tab shown
      // again.
      const auto readTheStormsTab = [&] {
        QTabBar* pTabs = nullptr;
        for (QTabBar* pBar : pWindow->findChildren<QTabBar*>()) {
          if (ui::GetControlID(*pBar) == ui::IDC_EXTREME_METHOD_TABS) {
            pTabs = pBar;
          }
        }
        if (pTabs == nullptr || pTabs->count() <= ui::CDlgAnalyzeExtremeWinds::TAB_INDEPENDENT_STORMS) {
          ADD_FAILURE() << "the extreme winds window shows no tab of independent storms";
          return;
        }
        const std::string under = readUnder;
        pTabs->setCurrentIndex(ui::CDlgAnalyzeExtremeWinds::TAB_INDEPENDENT_STORMS);
        app_testing::Drain();
        const std::string tab = "tab '" + pTabs->tabText(pTabs->currentIndex()).toStdString() + "'";
        readUnder += readUnder.empty() ? tab : " " + tab;
        TakeTheChoiceShowingMoreTables(*pWindow, tablesShown, nOpeningTables, readUnder);
        read("");
        app_testing::ForEachChoice(*pWindow, read);
        pTabs->setCurrentIndex(ui::CDlgAnalyzeExtremeWinds::TAB_PERIODIC_MAXIMA);
        app_testing::Drain();
        readUnder = under;
      };
      if (nDialogID == ui::IDD_ANALYZE_EXTREME_WINDS) {
        readTheStormsTab();
      }
      // The extreme winds window's periods of several years: it is read
      // again, under the first selection, with the multi-year dataset chosen
      // in its dataset list, in the choice that shows its method's tables
      // (their table format), under each entry of its lists (a period's
      // months) and each of its choices (a display of the fit).
      if (bShownLists && nDialogID == ui::IDD_ANALYZE_EXTREME_WINDS) {
        auto* pDatasets = openingDatasetLists.size() == 1
                              ? dynamic_cast<ui::CComboBoxOfDatasets*>(openingDatasetLists.front().data())
                              : nullptr;
        if (pDatasets == nullptr || !pDatasets->SelectDatasetID(kSeveralYears)) {
          ADD_FAILURE() << "the extreme winds window's dataset list has no entry of " << kSeveralYears;
          continue;
        }
        emit pDatasets->activated(pDatasets->currentIndex());
        app_testing::Drain();
        readUnder = "list entry '" + pDatasets->currentText().toStdString() + "'";
        TakeTheChoiceShowingMoreTables(*pWindow, tablesShown, nOpeningTables, readUnder);
        app_testing::ForEachChoice(*pWindow, read);
        for (const QPointer<QComboBox>& pMonths : listsShown({})) {
          eachEntry(pMonths, [&](const std::string& entry) {
            const std::string under = readUnder;
            readUnder += " " + entry;
            app_testing::ForEachChoice(*pWindow, read);
            readUnder = under;
          });
        }
        readTheStormsTab();
      }
    }
    return out;
  }

  // The registered window opened on the workbook; one with a filter panel
  // holds the filter there and is read as after an edit in the panel.
  std::unique_ptr<ui::IDlgForDockablePaneBase> OpenUnderFilter(int nDialogID, const CFilterCriteria& filter) {
    std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow =
        ui::GetProgramWindowFactory().MakeWindow(nDialogID, m_workbook, nullptr);
    if (pWindow == nullptr) {
      ADD_FAILURE() << nDialogID;
      return pWindow;
    }
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    app_testing::Drain();
    auto* pFiltered = dynamic_cast<ui::CDlgWorkbookFiltered*>(pWindow.get());
    if (pFiltered != nullptr && pFiltered->GetFilterSubdialog() != nullptr) {
      ui::CSubdlgFilterSettings& panel = *pFiltered->GetFilterSubdialog();
      panel.SetFilterCriteria(filter);
      panel.UpdateData(false);
      pFiltered->OnFilterSettingsChanged();
      app_testing::Drain();
    }
    return pWindow;
  }

  // The grids the window shows (outside its filter panel).
  static std::set<const QWidget*> TablesShown(const QWidget& window) {
    std::set<const QWidget*> shown;
    for (QWidget* pChild : window.findChildren<QWidget*>()) {
      if (dynamic_cast<const ui::CGridFormattedData*>(pChild) != nullptr && pChild->isVisibleTo(&window) &&
          !app_testing::IsInAFilterPanel(*pChild)) {
        shown.insert(pChild);
      }
    }
    return shown;
  }

  // Every grid the window shows now, named by the choices that show it.
  static void ReadShownTables(ui::CDlgWorkbookFiltered& window, int nDialogID, const std::string& choice,
                              QJsonArray& out) {
    QJsonArray datasets;
    for (const std::string& id : window.GetDatasetIDsToAnalyze()) {
      datasets.append(QString::fromStdString(id));
    }
    for (QWidget* pChild : window.findChildren<QWidget*>()) {
      const auto* pGrid = dynamic_cast<const ui::CGridFormattedData*>(pChild);
      if (pGrid == nullptr || !pGrid->isVisibleTo(&window)) {
        continue;
      }
      QJsonObject table = TableAsJson(app_testing::ReadGrid(*pGrid));
      table["source"] = "window";
      table["kind"] = QString::fromStdString(window.GetPaneTitle());
      table["window"] = nDialogID;
      table["grid"] = ui::GetControlID(*pGrid);
      table["choice"] = QString::fromStdString(choice);
      table["datasets"] = datasets;
      table["columns"] = ChosenColumns(window);
      out.append(table);
    }
  }

  // The displays read of a dataset chosen alone in a window's dataset list
  // (the walk above reads the window as it opens, across its datasets):
  // the dataset, and the entries taken in its lists, by their texts, each
  // set read in its table format.
  struct SChosenAlone {
    int m_nDialogID;
    const char* m_szDataset;
    std::vector<std::vector<const char*>> m_aEntries;
  };

  // The lidar's vanes stand at two heights: its veer profile; its speeds
  // at three: its speed shear profiles, breakdowns and frequencies, of one
  // dataset.
  static const std::vector<SChosenAlone>& ChosenAlone() {
    static const std::vector<SChosenAlone> chosen = {
        {ui::IDD_ANALYZE_WIND_SHEAR,
         "lidar",
         {{"mean speed shear", "height"},
          {"mean speed shear", "hour of day"},
          {"mean speed shear", "month of year"},
          {"mean speed shear", "month of dataset"},
          {"mean speed shear", "direction sector"},
          {"mean speed shear", "data column"},
          {"mean speed shear", "month and hour of day"},
          {"mean speed shear", "year and month"},
          {"mean speed shear", "direction sector and month"},
          {"mean speed shear", "direction sector and hour of day"},
          {"mean speed shear", "data column and direction sector"},
          {"mean speed shear", "direction sector - Valmerosa*"},
          {"mean speed shear", "height and month"},
          {"mean shear and speed by hour"},
          {"mean speed SD shear", "height"},
          {"mean speed SD shear", "hour of day"},
          {"mean speed SD shear", "direction sector"},
          {"speed shear frequency"},
          {"mean direction shear", "height"},
          {"mean direction shear", "month of year"},
          {"mean direction shear", "hour of day"},
          {"mean direction shear", "direction sector"},
          {"mean direction shear", "data column"},
          {"mean direction shear", "month and hour of day"},
          {"direction shear frequency"}}},
    };
    return chosen;
  }

  // The tables of each display of ChosenAlone() under the filter.
  QJsonArray ChosenAloneTables(const CFilterCriteria& filter) {
    QJsonArray out;
    for (const SChosenAlone& chosen : ChosenAlone()) {
      std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = OpenUnderFilter(chosen.m_nDialogID, filter);
      auto* pFiltered = dynamic_cast<ui::CDlgWorkbookFiltered*>(pWindow.get());
      auto* pDatasets = pWindow == nullptr ? nullptr : pWindow->findChild<ui::CComboBoxOfDatasets*>();
      if (pFiltered == nullptr || pFiltered->GetFilterSubdialog() == nullptr || pDatasets == nullptr) {
        ADD_FAILURE() << chosen.m_nDialogID << ": its filter panel and dataset list";
        continue;
      }
      ui::testing::ChooseDatasetEntry(*pDatasets, chosen.m_szDataset);
      app_testing::Drain();
      const std::string dataset = "list entry '" + pDatasets->currentText().toStdString() + "'";
      for (const std::vector<const char*>& entries : chosen.m_aEntries) {
        std::string named = dataset;
        for (const char* szEntry : entries) {
          QComboBox* pList = nullptr;
          for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
            if (pCombo->isVisible() && !app_testing::IsInAFilterPanel(*pCombo) && pCombo->findText(szEntry) >= 0) {
              pList = pCombo;
            }
          }
          if (pList == nullptr) {
            ADD_FAILURE() << chosen.m_nDialogID << ": no list shows '" << szEntry << "'";
            break;
          }
          ui::testing::Choose(*pList, pList->findText(szEntry));
          app_testing::Drain();
          named += " list entry '" + std::string(szEntry) + "'";
        }
        TakeTheChoiceShowingMoreTables(*pWindow, [&pWindow] { return TablesShown(*pWindow); }, 0, named);
        ReadShownTables(*pFiltered, chosen.m_nDialogID, named, out);
      }
    }
    return out;
  }

  // The dataset of several years the extreme winds window is read on too.
  static constexpr const char* kSeveralYears = "reanalysis";

  // Where the window shows no more than `nOpening` tables, the first choice
  // of a set (a radio button) that shows more (a table format) is taken, and
  // its name added to `named`; every other choice tried is taken back.
  static void TakeTheChoiceShowingMoreTables(QWidget& window,
                                             const std::function<std::set<const QWidget*>()>& tablesShown,
                                             std::size_t nOpening, std::string& named) {
    if (tablesShown().size() > nOpening) {
      return;
    }
    const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
    const std::vector<QPointer<QAbstractButton>> choices(buttons.begin(), buttons.end());
    for (const QPointer<QAbstractButton>& pChoice : choices) {
      if (pChoice.isNull() || !pChoice->isCheckable() || !pChoice->autoExclusive() || pChoice->isChecked() ||
          !pChoice->isVisible() || !pChoice->isEnabled() || app_testing::IsInAFilterPanel(*pChoice)) {
        continue;
      }
      std::vector<QPointer<QAbstractButton>> taken;
      for (const QPointer<QAbstractButton>& pOther : choices) {
        if (!pOther.isNull() && pOther->isCheckable() && pOther->isChecked() && pOther->group() == pChoice->group() &&
            pOther->parentWidget() == pChoice->parentWidget()) {
          taken.push_back(pOther);
        }
      }
      pChoice->click();
      app_testing::Drain();
      if (tablesShown().size() > nOpening) {
        named += " choice '" + pChoice->text().toStdString() + "'";
        return;
      }
      for (const QPointer<QAbstractButton>& pTaken : taken) {
        if (!pTaken.isNull() && !pTaken->isChecked()) {
          pTaken->click();
          app_testing::Drain();
        }
      }
    }
    ADD_FAILURE() << "no choice shows more tables";
  }

  static constexpr const char* kPowerCurveValidity = "Power Curve Validity";

  // Narrower valid ranges than the defaults, typed into the Inputs page as
  // a user does, so that values lie out of range and on a limit.
  static void TypeValidRanges(ui::CDlgFlagPowerCurveValidity& dialog) {
    using CPCV = aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;
    struct STyped {
      std::int32_t m_eVariable;
      const char* m_szMinimum;
      const char* m_szMaximum;
    };
    ui::CPageFlagPowerCurveValidityInputs& page = dialog.GetInputsPage();
    ASSERT_TRUE(dialog.GetSheet().SetActivePage(0));
    for (QWidget* pChild : page.findChildren<QWidget*>()) {
      auto* pGrid = dynamic_cast<ui::CGridValidRanges*>(pChild);
      if (pGrid == nullptr || ui::GetControlID(*pGrid) != ui::IDC_PCV_RANGES) {
        continue;
      }
      for (const STyped typed : {STyped{CPCV::TEMPERATURE, "1", "5"}, STyped{CPCV::TURBULENCE, "0.1", "0.15"}}) {
        const std::vector<ui::SValidRangeParameter>& shown = pGrid->m_aShownParameters;
        const auto row = std::find_if(shown.begin(), shown.end(), [&typed](const ui::SValidRangeParameter& each) {
          return each.m_eVariable == typed.m_eVariable;
        });
        if (row != shown.end()) {
          const int nRow = static_cast<int>(row - shown.begin());
          pGrid->SetText(0, nRow, typed.m_szMinimum);
          pGrid->SetText(1, nRow, typed.m_szMaximum);
          page.OnGridCellChanged(nRow, 1);
        }
      }
    }
    app_testing::Drain();
  }

  // The valid range of each variable the window considers, by its name.
  static QJsonObject ValidRanges(const aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity& settings) {
    QJsonObject out;
    for (const std::int32_t variable : settings.GetConsideredVariables()) {
      const auto& ranges = settings.m_mapDefinitions.at(variable).m_definition.m_aValidRanges;
      if (ranges.size() == 1) {
        out[QString::fromStdString(settings.GetVariableDisplayName(variable))] =
            QJsonArray{ranges.front().m_fMinimum, ranges.front().m_fMaximum};
      }
    }
    return out;
  }

  // The four tables of the power-curve validity window's Outputs page, of
  // each dataset with the settings the window starts from for it, its
  // filter panel holding the selection.
  QJsonArray PowerCurveValidityTables(const CFilterCriteria& filter) {
    QJsonArray out;
    ui::CDlgFlagPowerCurveValidity dialog(m_workbook);
    ui::CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
    page.SetDelayMs(0);
    dialog.show();
    app_testing::Drain();
    auto* pDatasets = dialog.findChild<ui::CComboBoxOfDatasets*>();
    QComboBox* pDisplay = nullptr;
    for (QComboBox* pCombo : page.findChildren<QComboBox*>()) {
      if (ui::GetControlID(*pCombo) == ui::IDC_PCV_DISPLAY) {
        pDisplay = pCombo;
      }
    }
    if (pDatasets == nullptr || pDisplay == nullptr) {
      ADD_FAILURE() << "the power-curve validity window's dataset and display lists";
      return out;
    }
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      const std::string id = pDataset->m_sDatasetID;
      if (!pDatasets->SelectDatasetID(id)) {
        continue;
      }
      emit pDatasets->activated(pDatasets->currentIndex());
      app_testing::Drain();
      TypeValidRanges(dialog);
      if (!dialog.GetSheet().SetActivePage(1) || page.GetFilterSubdialog() == nullptr) {
        ADD_FAILURE() << id << ": the Outputs page and its filter panel";
        continue;
      }
      ui::CSubdlgFilterSettings& panel = *page.GetFilterSubdialog();
      panel.SetFilterCriteria(filter);
      panel.UpdateData(false);
      platform::SendWindowMessage(&page, platform::WM_FILTER_SETTINGS_CHANGED);
      const CDataFrame& frame = *pDataset->m_pDataFrame;
      const auto done = [&] {
        return page.IsReady() && page.GetUnit().IsUpToDate(frame, dialog.GetSettings(), *panel.GetFilterCriteria());
      };
      if (!QTest::qWaitFor(done, 600000)) {
        ADD_FAILURE() << id << ": the Outputs page's results under the selection";
        continue;
      }
      QCoreApplication::sendPostedEvents();
      for (std::size_t n = 0; n < ui::kPcvTableGrids.size(); ++n) {
        ui::testing::Choose(*pDisplay, static_cast<int>(n));
        app_testing::Drain();
        for (const ui::CGridFormattedData* pGrid : page.findChildren<ui::CGridFormattedData*>()) {
          if (ui::GetControlID(*pGrid) != ui::kPcvTableGrids[n] || !pGrid->isVisibleTo(&dialog)) {
            continue;
          }
          QJsonObject table = TableAsJson(app_testing::ReadGrid(*pGrid));
          table["source"] = "window";
          table["kind"] = kPowerCurveValidity;
          table["window"] = ui::IDD_FLAG_POWER_CURVE_VALIDITY;
          table["grid"] = ui::kPcvTableGrids[n];
          table["choice"] = "list entry '" + pDisplay->itemText(static_cast<int>(n)) + "'";
          table["datasets"] = QJsonArray{QString::fromStdString(id)};
          table["columns"] = QJsonArray{QString::fromStdString(id + "~" + dialog.GetSettings().m_idHubHeightSpeedColumn)};
          table["ranges"] = ValidRanges(dialog.GetSettings());
          out.append(table);
        }
      }
    }
    return out;
  }

 private:
  CWorkbook m_workbook;
};

TEST(FiguresOfSelections, WritesTheFiguresOfEachSelection) {
  const std::string folder = Environment("AEOLYTE_FIGURES_DATA");
  const std::string written = Environment("AEOLYTE_FIGURES_OUT");
  ASSERT_FALSE(folder.empty() || written.empty())
      << "run by figures_of_selections/judge.py, which names the files' folder and where the figures go";
  ui::testing::CTestApplicationServices services;
  RegisterWindowFamilies(ui::GetProgramWindowFactory());
  CJudgesWorkbook workbook(folder);
  QFile selectionsFile(QString::fromStdString(folder + "/selections.json"));
  ASSERT_TRUE(selectionsFile.open(QIODevice::ReadOnly));
  const QJsonArray selections = QJsonDocument::fromJson(selectionsFile.readAll()).array();
  ASSERT_FALSE(selections.isEmpty());
  const bool bWindows = Environment("AEOLYTE_FIGURES_WINDOWS") != "0";
  QJsonArray figures;
  for (const QJsonValue& each : selections) {
    const QJsonObject selection = each.toObject();
    SCOPED_TRACE(selection["name"].toString().toStdString());
    const CFilterCriteria filter = workbook.Filter(selection);
    QJsonArray tables = workbook.ReportTables(filter);
    // A window's filter panel holds one value condition: a selection of more
    // is judged in the report alone.
    if (bWindows && selection["conditions"].toArray().size() <= 1) {
      // The lists an entry of another shows are read under the first
      // selection alone: the tables they show (a month's) read no selection.
      for (const QJsonValue& table : workbook.WindowTables(filter, figures.isEmpty())) {
        tables.append(table);
      }
      for (const QJsonValue& table : workbook.PowerCurveValidityTables(filter)) {
        tables.append(table);
      }
      for (const QJsonValue& table : workbook.ChosenAloneTables(filter)) {
        tables.append(table);
      }
    }
    QJsonObject out;
    out["name"] = selection["name"];
    out["tables"] = tables;
    figures.append(out);
  }
  QJsonObject document;
  document["datasets"] = workbook.Datasets();
  document["registries"] = workbook.Registries(bWindows);
  document["selections"] = figures;
  QFile out(QString::fromStdString(written));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

}  // namespace
