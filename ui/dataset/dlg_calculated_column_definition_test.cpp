// The calculated-column definition dialog with its combination pane, over
// a workbook imported from the mast file: opened from the Data Columns
// page for a new column or to edit one, its checks of the ID and the
// definition, the pane's rows, and the columns the page adds or redefines.
#include "ui/dataset/dlg_calculated_column_definition.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/lists/list_ctrl_data_column.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/dataset/page_config_columns.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_single_pdf.h"
#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"
#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_displacement_height.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_wpd.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "ui/dataset/subdlg_cc_accumulation.h"
#include "ui/dataset/subdlg_cc_combine_by_boom_orientation.h"
#include "plotting/diagrams/optimal_boom_orientation_diagram.h"
#include "ui/dataset/subdlg_cc_air_density.h"
#include "ui/dataset/subdlg_cc_combine_columns.h"
#include "ui/dataset/subdlg_cc_date_time.h"
#include "ui/dataset/subdlg_cc_daws.h"
#include "ui/dataset/subdlg_cc_dew_point.h"
#include "ui/dataset/subdlg_cc_displacement_height.h"
#include "ui/dataset/subdlg_cc_ew_air_density.h"
#include "ui/dataset/subdlg_cc_first_difference.h"
#include "ui/dataset/subdlg_cc_inflow_angle.h"
#include "ui/dataset/subdlg_cc_moving_average.h"
#include "ui/dataset/subdlg_cc_piecewise_linear_function.h"
#include "grids/array_grid.h"
#include "plotting/plot_curvilinear.h"
#include "ui/dataset/subdlg_cc_polynomial_function.h"
#include "ui/dataset/subdlg_cc_reconstruct_and_average.h"
#include "ui/dataset/subdlg_cc_reconstruct_and_average_sd_max.h"
#include "ui/dataset/subdlg_cc_rews.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "ui/plots/plot_regression_by_sector.h"
#include "plotting/diagrams/rews_diagram.h"
#include "grids/grid_formatted_data.h"
#include "ui/dataset/subdlg_cc_shear_direction.h"
#include "ui/dataset/subdlg_cc_shear_speed.h"
#include "ui/dataset/subdlg_cc_shear_speed_sd.h"
#include "ui/dataset/subdlg_cc_shear_temperature.h"
#include "widgets/controls/check_list_boxes.h"
#include "ui/dataset/subdlg_cc_solar_variables.h"
#include "ui/dataset/subdlg_cc_ti.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using Dlg = CDlgCalculatedColumnDefinition;
using Pane = CSubdlgCCCombineColumns;

// The type code alone does not single out the mean speeds: SetUp pairs it with subtype 1, while
// the deviation list of the shear panes holds the same type with subtype 2.
constexpr std::int32_t kMeanSpeed = 3;

// Gives each test a freshly imported workbook with the configuration dialog open on its columns
// page. Tests either go through RunCommand, which presses a page button and answers the dialog
// that opens, or build a Dlg directly on the frame, which leaves the dataset as it is. The speeds
// and the temperature found by SetUp serve as inputs throughout.
class DlgCalculatedColumnDefinitionTest : public ::testing::Test {
 protected:
  // The two assertions at the end are preconditions of the tests: they index m_speeds from 0 to 2
  // and use m_temperature without checking again.
  void SetUp() override {
    m_pDataset = &testing::ImportAsDataset(m_workbook, m_parts.Write("north.csv", 1, 145));
    // The solar variables that follow the sun need the site.
    PlaceSite(55.5, -8.25);
    Open();
    // The frame's order is kept in m_speeds. The shear test depends on this when it takes row n of
    // the sensor list to be m_speeds[n]. Of the temperatures only the first is remembered.
    for (const CDataColumn* pColumn : Columns()) {
      if (pColumn->GetType() == kMeanSpeed && pColumn->GetSubtype() == 1 && !pColumn->HasLinkOfKind(1)) {
        m_speeds.push_back(pColumn->GetID());
      } else if (pColumn->GetType() == 6 && m_temperature.empty()) {
        m_temperature = pColumn->GetID();
      }
    }
    ASSERT_GE(m_speeds.size(), 3u);
    ASSERT_FALSE(m_temperature.empty());
  }
  // A visit of the Data Columns page: its edits become one revision.
  void Open() {
    // The new dialog is built before the assignment destroys the earlier one. m_pPage points into
    // the dialog's own pages, so it goes stale with its dialog and is fetched again here.
    m_pConfigure = std::make_unique<CDlgConfigureDataset>(m_workbook, m_pDataset->m_sDatasetID, 0, nullptr);
    m_pConfigure->show();
    m_pConfigure->GetSheet().SetActivePage(1);
    m_pPage = &dynamic_cast<CPageConfigColumns&>(*m_pConfigure->GetPages().at(1));
  }
  aeolyx_engine_lib::CDataFrame& Frame() const { return *m_pDataset->m_pDataFrame; }
  // NaN: the location not known.
  void PlaceSite(double latitude, double longitude) const {
    // The location is reset first, so a call with NaN really leaves the site unknown instead of
    // keeping the coordinates of an earlier call.
    aeolyx_engine_lib::CLocation& location = Frame().GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_location;
    location = aeolyx_engine_lib::CLocation();
    if (!std::isnan(latitude)) {
      location.SetLatitudeLongitude(latitude, longitude);
    }
  }
  std::vector<CDataColumn*> Columns() const { return Frame().GetColumns(); }
  template <class T = QWidget>
  static T* Control(const QWidget& window, int nID) {
    // EXPECT is used because a gtest ASSERT can only stand in a function that returns void. A
    // missing control is reported with its ID and returned as null.
    T* pControl = FindControlAs<T>(window, nID);
    EXPECT_NE(pControl, nullptr) << nID;
    return pControl;
  }
  static QString Warning(const QWidget& dialog) {
    // isHidden asks about the label's own state, so the answer does not depend on whether the
    // dialog around it is on the screen. No warning is returned as an empty string.
    const QLabel* pText = Control<QLabel>(dialog, Dlg::kWarningTextID);
    return pText->isHidden() ? QString() : pText->text();
  }
  static bool OKEnabled(const QWidget& dialog) { return Control<QPushButton>(dialog, IDOK)->isEnabled(); }
  static void TypeID(const QWidget& dialog, const std::string& id) {
    // setText emits textChanged, so the dialog stores and validates exactly as it does after a
    // keystroke.
    Control<QLineEdit>(dialog, Dlg::kColumnIDEditID)->setText(QString::fromStdString(id));
  }
  static void ChooseClass(const QWidget& dialog, std::int32_t classCode) {
    // The dialog listens to activated, which Qt sends for a user's choice and not for a selection
    // made in code. The signal is therefore emitted by hand; without it the pane would not change.
    auto* pClass = Control<CComboBoxOfIntegers>(dialog, Dlg::kClassComboID);
    EXPECT_TRUE(pClass->SelectItemData(classCode)) << classCode;
    emit pClass->activated(pClass->currentIndex());
  }
  // The first column of the frame the predicate accepts; null without.
  template <class Pred>
  const CDataColumn* FindColumn(Pred pred) const {
    for (const CDataColumn* pColumn : Columns()) {
      if (pred(*pColumn)) {
        return pColumn;
      }
    }
    return nullptr;
  }
  // Panes share control IDs: the pane of the class is searched.
  static QWidget& PaneOf(const Dlg& dialog, std::int32_t classCode) {
    CSubdlgCC* pPane = dialog.FindSubdlg(classCode);
    EXPECT_NE(pPane, nullptr) << classCode;
    return *pPane;
  }
  static void ChooseColumn(const QWidget& pane, int nComboID, const aeolyx_engine_lib::CDataFrame& frame,
                           const std::string& id) {
    // Selects and then emits activated for the same reason as ChooseClass. The pane has to be
    // passed rather than the dialog wherever several panes could answer to the same control ID.
    auto* pCombo = Control<CComboBoxOfColumns>(pane, nComboID);
    EXPECT_TRUE(pCombo->SelectDataColumn(frame, id)) << nComboID << " " << id;
    emit pCombo->activated(pCombo->currentIndex());
  }
  static void Choose(CComboBoxOfIntegers& combo, std::int64_t code) {
    EXPECT_TRUE(combo.SelectItemData(code)) << code;
    emit combo.activated(combo.currentIndex());
  }
  static void ChooseKind(const QWidget& dialog, std::int32_t kind) {
    // Finds the item by the kind code in its user data, not by its row, so the tests do not depend
    // on the order of the list. The failure at the end is reached only when no item has the code.
    auto* pKinds = Control<QListWidget>(dialog, Pane::kKindListID);
    for (int n = 0; n < pKinds->count(); ++n) {
      if (pKinds->item(n)->data(Qt::UserRole).toInt() == kind) {
        pKinds->setCurrentRow(n);
        return;
      }
    }
    ADD_FAILURE() << kind;
  }
  void ChooseRow(const QWidget& dialog, std::size_t nRow, const std::string& id) const {
    auto* pRow = Control<CComboBoxOfColumns>(dialog, Pane::kRowComboIDs.at(nRow));
    if (id.empty()) {
      ASSERT_TRUE(pRow->SelectSpecialOption(Pane::kNoneOptionID)) << nRow;
    } else {
      ASSERT_TRUE(pRow->SelectDataColumn(Frame(), id)) << nRow << " " << id;
    }
    emit pRow->activated(pRow->currentIndex());
  }
  // The IDs the rows of the pane show, "<none>" as empty, up to the last
  // shown row.
  static std::vector<std::string> RowIDs(const QWidget& dialog) {
    std::vector<std::string> ids;
    for (const int nID : Pane::kRowComboIDs) {
      const auto* pRow = Control<CComboBoxOfColumns>(dialog, nID);
      // Hidden rows are skipped altogether, so an empty result means that no row is shown, while
      // an empty string in it means a shown row without a column.
      if (!pRow->isHidden()) {
        ids.push_back(pRow->GetSelectedColumnKey().m_sColumnID);
      }
    }
    return ids;
  }
  // Runs the page's command with the dialog answered by the user; true
  // presses OK.
  void RunCommand(int nButtonID, const std::function<bool(Dlg&)>& user) {
    // The answer has to be registered before the click, because the dialog is modal and the click
    // returns only after it has closed. bOpened catches a button that opens nothing; the checks
    // inside the user function would then never have run, and the test would pass without them.
    bool bOpened = false;
    m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
      bOpened = true;
      return user(dynamic_cast<Dlg&>(dialog));
    });
    FindControlAs<QPushButton>(*m_pPage, nButtonID)->click();
    EXPECT_TRUE(bOpened) << nButtonID;
  }
  void SelectColumn(const std::string& id) const {
    // Relies on the list having one row per column in the frame's order, so the position in
    // Columns() is also the row number. The old selection is cleared first, which leaves exactly
    // one row selected.
    const auto columns = Columns();
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const CDataColumn* p) { return p->GetID() == id; });
    ASSERT_NE(found, columns.end()) << id;
    m_pPage->GetList().ClearSelection();
    m_pPage->GetList().SetItemSelected(static_cast<int>(found - columns.begin()), true);
  }
  // Adds the combination of the kind of the listed columns through the page.
  void AddCombination(std::int32_t kind, const std::vector<std::string>& ids, const std::string& newID) {
    // The kind comes first because it decides how many rows there are, and the rows are then
    // filled from the top because a row opens only when those before it are filled.
    RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
      ChooseKind(dialog, kind);
      for (std::size_t n = 0; n < ids.size(); ++n) {
        ChooseRow(dialog, n, ids[n]);
      }
      TypeID(dialog, newID);
      return true;
    });
  }
  // The column's values against the function of its inputs' values, at
  // every step where all inputs have one; the number of steps compared.
  std::size_t CompareValues(const std::string& id, const std::vector<std::string>& inputs,
                            const std::function<float(const std::vector<float>&)>& expected) const {
    const CDataColumn* pColumn = Frame().FindColumnByID(id);
    EXPECT_NE(pColumn, nullptr) << id;
    if (pColumn == nullptr) {
      return 0;
    }
    // Steps with a missing input are skipped, so a comparison over nothing but gaps would pass
    // silently. Callers therefore check that the returned count is above a lower bound.
    std::size_t nCompared = 0;
    for (std::size_t k = 0; k < pColumn->GetValues().size(); ++k) {
      std::vector<float> values;
      for (const std::string& input : inputs) {
        values.push_back(Frame().FindColumnByID(input)->GetValues().at(k));
      }
      if (std::any_of(values.begin(), values.end(),
                      [](float v) { return v == aeolyx_engine_lib::MissingValue; })) {
        continue;
      }
      EXPECT_NEAR(pColumn->GetValues()[k], expected(values), 1e-4f) << id << " step " << k;
      ++nCompared;
    }
    return nCompared;
  }
  // Tests take this count before and after accepting the configuration dialog, to show that a
  // whole visit of the page adds one revision and a cancelled dialog none.
  std::size_t Revisions() const { return m_pDataset->m_revisionStack.m_aRevisions.size(); }

  // Keep this order of declaration. Members are destroyed from the last to the first, so the
  // configuration dialog goes before the workbook it was built on, and the workbook before the
  // services and the profile.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{"/nonexistent"};
  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataset* m_pDataset = nullptr;
  std::unique_ptr<CDlgConfigureDataset> m_pConfigure;
  CPageConfigColumns* m_pPage = nullptr;
  std::vector<std::string> m_speeds;
  std::string m_temperature;
};

// The user function returns false at the end, which cancels the dialog. The two counts taken here
// are compared after it to show that nothing tried inside the dialog reached the dataset.
TEST_F(DlgCalculatedColumnDefinitionTest, ANewColumnOffersTheOpenClassesAndChecksTheID) {
  const std::size_t nColumns = Columns().size();
  const std::size_t nRevisions = Revisions();
  // The import's calculated columns are the program's own.
  const auto columns = Columns();
  // The proposed ID counts static and user-made columns only. The import's own calculated columns
  // do not count, so here the number equals that of the columns that are not calculated; with 30
  // of them the proposal would be "Column 31".
  const std::size_t nStatic = static_cast<std::size_t>(
      std::count_if(columns.begin(), columns.end(), [](const CDataColumn* p) { return !p->IsCalculated(); }));
  // Makes sure that the import did add calculated columns. Without any, the proposal would be the
  // same whether or not they were counted, and the check of the ID would prove less.
  ASSERT_LT(nStatic, nColumns);
  ASSERT_TRUE(Control(*m_pPage, CPageConfigColumns::kAddColumnID)->isEnabled());
  RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
    EXPECT_TRUE(dialog.IsNewColumn());
    auto* pClass = Control<CComboBoxOfIntegers>(dialog, Dlg::kClassComboID);
    // The dialog makes 23 panes, yet a new column is offered 20 classes. The loop below names two
    // of those that must be left out of the list.
    EXPECT_EQ(pClass->count(), 20);
    EXPECT_EQ(pClass->currentText(), QStringLiteral("Combine columns"));
    EXPECT_TRUE(pClass->isEnabled());
    for (int n = 0; n < pClass->count(); ++n) {
      EXPECT_NE(pClass->itemText(n), QStringLiteral("Turbulence intensity"));
      EXPECT_NE(pClass->itemText(n), QStringLiteral("Air density"));
    }
    EXPECT_EQ(Control<QLineEdit>(dialog, Dlg::kColumnIDEditID)->text().toStdString(),
              "Column " + std::to_string(nStatic + 1));
    // The frame's two highest mean speeds are the first proposal.
    EXPECT_EQ(RowIDs(dialog).at(0), m_speeds.at(0));
    EXPECT_TRUE(OKEnabled(dialog));
    EXPECT_TRUE(Warning(dialog).isEmpty());
    struct SCase {
      std::string id;
      const char* warning;
    };
    // Each row replaces the whole text. The second case uses an ID the frame already has, which is
    // refused without exception because the column is new; the third is free and clears the
    // warning again.
    for (const SCase& c : std::vector<SCase>{{"", "You must enter a column ID"},
                                             {m_speeds.front(), "This dataset already contains a column with that ID"},
                                             {"Ridge average", ""}}) {
      TypeID(dialog, c.id);
      EXPECT_EQ(Warning(dialog).toStdString(), c.warning) << c.id;
      EXPECT_EQ(OKEnabled(dialog), std::string(c.warning).empty()) << c.id;
    }
    // Every class offered shows its own pane, and only that one.
    for (int n = 0; n < pClass->count(); ++n) {
      const auto classCode = static_cast<std::int32_t>(pClass->GetItemData(n));
      // setCurrentIndex changes the selection and the emitted signal makes the dialog act on it.
      // The walk goes by index, so a class added to the list is covered without changing this
      // test.
      pClass->setCurrentIndex(n);
      emit pClass->activated(n);
      const CSubdlgCC* pPane = dialog.FindSubdlg(classCode);
      EXPECT_NE(pPane, nullptr) << classCode;
      EXPECT_TRUE(pPane != nullptr && pPane->isVisible()) << classCode;
      EXPECT_EQ(&dialog.GetCurrentSubdlg(), pPane) << classCode;
      EXPECT_EQ(dialog.GetCurrentDefinition()->BelongsToClass(classCode), true) << classCode;
    }
    return false;
  });
  EXPECT_EQ(Columns().size(), nColumns);
  EXPECT_EQ(Revisions(), nRevisions);
}

// One dialog runs through the whole table, so each case starts from the rows the previous case
// left behind. This also tests that a change of kind tidies up labels, rows and header.
TEST_F(DlgCalculatedColumnDefinitionTest, TheKindDecidesTheRowsTheirLabelsAndTheHeader) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  struct SCase {
    std::int32_t kind;
    std::size_t inputs;  // columns chosen
    std::vector<const char*> labels;
    const char* header;
    bool typeMode;  // the radios offered
  };
  // Only the leading labels are listed, and only those are compared. Kind 303 stands here twice
  // because its header depends on the number of inputs: "the larger" for two columns, "the
  // largest" for three.
  const std::vector<SCase> cases = {
      {306, 2, {"between", "and"}, "This column equals the difference", false},
      {308, 2, {"numerator", "denominator"}, "This column equals numerator divided by denominator", false},
      {309, 2, {"of", "multiplied by"}, "This column equals the product", false},
      {303, 2, {"of", "and", "and"}, "This column equals the larger", true},
      {303, 3, {"of", "and", "and", "and"}, "This column equals the largest", true},
      {304, 2, {"of", "and", "and"}, "This column equals the lesser", true},
      {302, 2, {"primary", "backup", "2nd backup"}, "This column equals primary when valid, backup otherwise", false},
  };
  for (const SCase& c : cases) {
    ChooseKind(dialog, c.kind);
    for (std::size_t n = 0; n < c.inputs; ++n) {
      ChooseRow(dialog, n, m_speeds.at(n));
    }
    // A third column left over from the previous case is emptied when only two are wanted. For the
    // kinds with just two rows it is hidden and need not be touched.
    if (c.inputs == 2 && Control(dialog, Pane::kRowComboIDs[2])->isVisible()) {
      ChooseRow(dialog, 2, std::string());
    }
    EXPECT_EQ(Control<QLabel>(dialog, Pane::kHeaderID)->text().toStdString(), c.header) << c.kind;
    // In this table the kinds from 306 up show two rows, the others ten. With kind 303 and two
    // inputs, rows 0 to 2 are open and rows 3 to 9 are visible but closed; with kind 306 only rows
    // 0 and 1 are shown, both open.
    const std::size_t nShown = c.kind >= 306 ? 2 : 10;
    for (std::size_t n = 0; n < Pane::kRowComboIDs.size(); ++n) {
      EXPECT_EQ(Control(dialog, Pane::kRowComboIDs[n])->isVisible(), n < nShown) << c.kind << " row " << n;
      // The rows fill in order: the next empty row is the last one open.
      EXPECT_EQ(Control(dialog, Pane::kRowComboIDs[n])->isEnabled(), n <= c.inputs && n < nShown)
          << c.kind << " row " << n;
      if (n < c.labels.size()) {
        EXPECT_EQ(Control<QLabel>(dialog, Pane::kRowLabelIDs[n])->text().toStdString(), c.labels[n]) << c.kind;
      }
    }
    EXPECT_EQ(Control(dialog, Pane::kColumnsOfTypeID)->isEnabled(), c.typeMode) << c.kind;
    EXPECT_EQ(dialog.GetCurrentDefinition()->m_iTypeCode, c.kind);
    EXPECT_EQ(dialog.GetCurrentDefinition()->GetInputColumns(Frame()).size(), c.inputs) << c.kind;
    EXPECT_TRUE(OKEnabled(dialog)) << c.kind;
  }
}

// The first row governs the others: it may hold any column, and what it holds decides which
// columns the later rows offer. The test changes it from a speed to a temperature and back, and
// then shortens the list from the middle.
TEST_F(DlgCalculatedColumnDefinitionTest, LaterRowsFollowTheFirstColumnsUnitsAndNoneEndsTheList) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseKind(dialog, 300);
  ChooseRow(dialog, 0, m_speeds[0]);
  ChooseRow(dialog, 1, m_speeds[1]);
  ChooseRow(dialog, 2, m_speeds[2]);
  EXPECT_EQ(dialog.GetCurrentDefinition()->GetInputColumns(Frame()).size(), 3u);
  const auto offered = [&](std::size_t nRow) {
    std::vector<std::string> ids;
    for (const auto& option : Control<CComboBoxOfColumns>(dialog, Pane::kRowComboIDs[nRow])->GetOptions()) {
      ids.push_back(option.GetColumnKey() != nullptr ? option.GetColumnKey()->m_sColumnID : "<none>");
    }
    return ids;
  };
  const CDataColumn& first = *Frame().FindColumnByID(m_speeds[0]);
  for (const std::string& id : offered(1)) {
    EXPECT_EQ(Frame().FindColumnByID(id)->GetUnits().m_iUnits, first.GetUnits().m_iUnits) << id;
  }
  EXPECT_EQ(offered(2).front(), "<none>");
  EXPECT_EQ(offered(0).size(), Columns().size()) << "the first row offers every column";

  // A temperature in row 1 drops the speeds: row 2 takes the first column
  // it offers, the others "<none>".
  ChooseRow(dialog, 0, m_temperature);
  // Taken after the change, to be compared with the new offers. The second row has no empty entry
  // to fall back to, unlike the rows after it.
  const std::vector<std::string> rows = RowIDs(dialog);
  EXPECT_EQ(rows.at(0), m_temperature);
  EXPECT_EQ(rows.at(1), offered(1).front());
  EXPECT_TRUE(std::all_of(rows.begin() + 2, rows.end(), [](const std::string& id) { return id.empty(); }));

  // "<none>" in row 3 of four filled rows drops rows 3 and 4.
  ChooseRow(dialog, 0, m_speeds[0]);
  for (std::size_t n = 1; n < 4; ++n) {
    // The index wraps round when there are only three speeds: row 3 then takes m_speeds[3 % 3],
    // the first one again. The rows accept a column that another row already uses.
    ChooseRow(dialog, n, m_speeds[n % m_speeds.size()]);
  }
  ChooseRow(dialog, 2, std::string());
  EXPECT_EQ(dialog.GetCurrentDefinition()->GetInputColumns(Frame()).size(), 2u);
  EXPECT_TRUE(RowIDs(dialog).at(3).empty());
}

// The Units field follows the kind and its inputs: an average of speeds is
// in their units, a ratio of two columns in one unit is a pure number (no
// units, not to be typed), and a ratio of columns in two units takes what
// the user types. The added columns keep what the field showed.
TEST_F(DlgCalculatedColumnDefinitionTest, ARatioOfOneUnitIsUnitlessAndOfTwoUnitsTakesTheTypedUnits) {
  const CDataColumn& speed = *Frame().FindColumnByID(m_speeds[0]);
  // The two speeds must share their units and the temperature must differ from them. Otherwise the
  // steps below would not tell a ratio within one unit from a ratio across two.
  ASSERT_EQ(speed.GetUnitsText(), Frame().FindColumnByID(m_speeds[1])->GetUnitsText());
  ASSERT_NE(speed.GetUnits().m_iUnits, Frame().FindColumnByID(m_temperature)->GetUnits().m_iUnits);
  struct SStep {
    std::int32_t kind;
    std::string second;  // the second input
    std::string units;   // the field's text
    bool enabled;
  };
  const std::string speedUnits = speed.GetUnitsText();
  // The order of the steps is part of the test, as they all run in one dialog. The third and sixth
  // steps come right after units set by the kind, and the field must then open empty instead of
  // keeping what the kind had put there.
  const std::vector<SStep> steps{
      {300, m_speeds[1], speedUnits, false},
      {aeolyx_engine_lib::kCalculatedTypeCombineRatio, m_speeds[1], "", false},
      {aeolyx_engine_lib::kCalculatedTypeCombineRatio, m_temperature, "", true},
      {aeolyx_engine_lib::kCalculatedTypeCombineRatio, m_speeds[1], "", false},
      {300, m_speeds[1], speedUnits, false},
      {aeolyx_engine_lib::kCalculatedTypeCombineRatio, m_temperature, "", true},
  };
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  const auto* pUnits = Control<QLineEdit>(dialog, Dlg::kUnitsEditID);
  for (std::size_t n = 0; n < steps.size(); ++n) {
    const SStep& step = steps[n];
    ChooseKind(dialog, step.kind);
    // The first row is set before the second, since a new first column can change what the second
    // row offers and holds.
    ChooseRow(dialog, 0, m_speeds[0]);
    ChooseRow(dialog, 1, step.second);
    EXPECT_EQ(pUnits->text().toStdString(), step.units) << "step " << n;
    EXPECT_EQ(pUnits->isEnabled(), step.enabled) << "step " << n;
  }

  // Types the units only when the field is open. The "m/s" passed for the ratio of two speeds is
  // therefore never entered, and the column added must have no units, while "m/s per K" is typed
  // and kept.
  const auto addRatio = [&](const std::string& second, const std::string& typed, const std::string& id) {
    RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& added) {
      ChooseKind(added, aeolyx_engine_lib::kCalculatedTypeCombineRatio);
      ChooseRow(added, 0, m_speeds[0]);
      ChooseRow(added, 1, second);
      auto* pField = Control<QLineEdit>(added, Dlg::kUnitsEditID);
      if (pField->isEnabled()) {
        pField->setText(QString::fromStdString(typed));
      }
      TypeID(added, id);
      return true;
    });
  };
  addRatio(m_speeds[1], "m/s", "Speed ratio");
  addRatio(m_temperature, "m/s per K", "Speed per temperature");
  ASSERT_NE(Frame().FindColumnByID("Speed ratio"), nullptr);
  ASSERT_NE(Frame().FindColumnByID("Speed per temperature"), nullptr);
  EXPECT_EQ(Frame().FindColumnByID("Speed ratio")->GetUnitsText(), "");
  EXPECT_EQ(Frame().FindColumnByID("Speed per temperature")->GetUnitsText(), "m/s per K");
}

// In type mode the inputs come from a query for a column type instead of from the rows. The test
// enters this mode with an averaging kind, moves to a kind that cannot use it, and comes back.
TEST_F(DlgCalculatedColumnDefinitionTest, TypeModeAveragesAQueryAndAKindWithoutItHasNoInputs) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseKind(dialog, 300);
  Control<QRadioButton>(dialog, Pane::kColumnsOfTypeID)->click();
  auto* pType = Control<CComboBoxOfIntegers>(dialog, Pane::kTypeComboID);
  ASSERT_TRUE(pType->SelectItemData(kMeanSpeed));
  emit pType->activated(pType->currentIndex());
  EXPECT_EQ(Control<QLabel>(dialog, Pane::kHeaderID)->text(),
            QStringLiteral("This column equals the average of all columns with"));
  EXPECT_TRUE(RowIDs(dialog).empty()) << "every row hidden";
  EXPECT_FALSE(Control(dialog, Pane::kTypeComboID)->isHidden());
  const auto& definition =
      dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns&>(*dialog.GetCurrentDefinition());
  // The lower bound is right rather than an exact count: m_speeds leaves out columns that the
  // query may match, such as those of the same type with another subtype.
  EXPECT_FALSE(definition.m_bSpecificColumns);
  EXPECT_GE(definition.GetInputColumns(Frame()).size(), m_speeds.size());
  EXPECT_TRUE(OKEnabled(dialog));

  // The product cannot take a type: no inputs, the warning, the radios off.
  ChooseKind(dialog, 309);
  EXPECT_FALSE(Control(dialog, Pane::kColumnsOfTypeID)->isEnabled());
  EXPECT_TRUE(dialog.GetCurrentDefinition()->GetInputColumns(Frame()).empty());
  EXPECT_EQ(Warning(dialog), QStringLiteral("You have not yet specified enough data columns"));
  EXPECT_FALSE(OKEnabled(dialog));
  // The pane still knows its type mode after a kind that had to ignore it, so the average is valid
  // again without a new choice.
  ChooseKind(dialog, 300);
  EXPECT_TRUE(Control(dialog, Pane::kColumnsOfTypeID)->isEnabled());
  EXPECT_FALSE(Control(dialog, Pane::kTypeComboID)->isHidden());
  EXPECT_TRUE(OKEnabled(dialog));
}

TEST_F(DlgCalculatedColumnDefinitionTest, AnAddedColumnHoldsTheCombinationAsOneRevisionThatUndoRemoves) {
  const std::size_t nColumns = Columns().size();
  const std::size_t nRevisions = Revisions();
  // The combination is added through the page, so this covers the whole path from the dialog's
  // answer to the frame: the new column, its values and the page's record of the edit.
  AddCombination(300, {m_speeds[0], m_speeds[1]}, "Ridge average");
  ASSERT_EQ(Columns().size(), nColumns + 1);
  const CDataColumn* pAdded = Frame().FindColumnByID("Ridge average");
  ASSERT_NE(pAdded, nullptr);
  EXPECT_TRUE(pAdded->IsCalculated());
  EXPECT_GT(CompareValues("Ridge average", {m_speeds[0], m_speeds[1]},
                          [](const std::vector<float>& v) { return (v[0] + v[1]) / 2.0f; }),
            100u);
  // Its row is the only selected one and the page shows it.
  EXPECT_EQ(m_pConfigure->GetSettings().m_aColumnEdits.size(), 1u);
  EXPECT_EQ(m_pConfigure->GetSettings().m_aColumnEdits.front().m_idOld, "Ridge average");
  EXPECT_TRUE(Control(*m_pPage, CPageConfigColumns::kEditDefinitionID)->isEnabled());

  // The column is in the frame as soon as the dialog closes, but the revision is counted after the
  // configuration dialog has been accepted. Undoing that one revision must take the column away
  // again.
  m_pConfigure->accept();
  ASSERT_EQ(Revisions(), nRevisions + 1);
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  ASSERT_TRUE(changer.UndoLastRevision(m_pDataset->m_sDatasetID));
  EXPECT_EQ(Frame().FindColumnByID("Ridge average"), nullptr);
  EXPECT_EQ(Columns().size(), nColumns);
}

// The definition dialog outlives "Add Column..." only until the event
// loop's next turn, whichever button closed it.
TEST_F(DlgCalculatedColumnDefinitionTest, TheDefinitionDialogIsFreedOnceTheCommandEnds) {
  const std::size_t nColumns = Columns().size();
  // Both ways out are tried in turn. OK adds a column and Cancel does not, which is why the count
  // after two runs is only one higher.
  for (const bool bOK : {true, false}) {
    RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
      ChooseKind(dialog, 300);
      ChooseRow(dialog, 0, m_speeds[0]);
      ChooseRow(dialog, 1, m_speeds[1]);
      TypeID(dialog, bOK ? "Kept average" : "Dropped average");
      return bOK;
    });
    // A dialog that is closed but not yet deleted may still be found among the page's children. At
    // this point it only has to be invisible.
    const QList<Dlg*> left = m_pPage->findChildren<Dlg*>();
    for (const Dlg* pDialog : left) {
      EXPECT_FALSE(pDialog->isVisible()) << bOK;
    }
    // Qt deletes an object marked with deleteLater when the event loop delivers its DeferredDelete
    // event. No loop runs here, so these events are sent by hand before the children are counted
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_pPage->findChildren<Dlg*>().isEmpty()) << bOK;
  }
  EXPECT_EQ(Columns().size(), nColumns + 1);
  EXPECT_NE(Frame().FindColumnByID("Kept average"), nullptr);
}

// The list's figures of an added column are those of its computed values:
// the page's statistics run only once the column holds them.
TEST_F(DlgCalculatedColumnDefinitionTest, AnAddedColumnsRowShowsTheStatisticsOfItsComputedValues) {
  AddCombination(303, {m_speeds[0], m_speeds[1]}, "Ridge maximum");
  // The wait comes before the event processing, so that whatever the background work posts is
  // already queued when the events are delivered. The other way round, the list could be read too
  // early.
  m_pPage->WaitForBackgroundWork();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  const auto columns = Columns();
  const auto found = std::find_if(columns.begin(), columns.end(),
                                  [](const CDataColumn* p) { return p->GetID() == "Ridge maximum"; });
  ASSERT_NE(found, columns.end());
  const auto pStats = aeolyx_engine_lib::GetCachedStatsOfColumn(**found, aeolyx_engine_lib::CFilterCriteria(m_workbook),
                                                                false);
  // A null result means that the statistics are not in the cache, so the check also shows that the
  // page had them computed and the test did not do it itself.
  ASSERT_NE(pStats, nullptr);
  ASSERT_GT(pStats->m_nCount, 100u);
  // The highest of the two speeds never lies below either mean.
  const auto pFirst =
      aeolyx_engine_lib::GetCachedStatsOfColumn(*Frame().FindColumnByID(m_speeds[0]), aeolyx_engine_lib::CFilterCriteria(m_workbook), false);
  EXPECT_GE(pStats->m_fMean, pFirst->m_fMean);
  const int nRow = static_cast<int>(found - columns.begin());
  const CListCtrlDataColumn& list = m_pPage->GetList();
  // List columns 5, 6 and 7 hold the mean, the minimum and the maximum. The expected texts are
  // made with the list's own formatters, so only the values are tested here and not the number
  // format.
  EXPECT_EQ(list.GetItemText(nRow, 5), CListCtrlDataColumn::MeanText(pStats->m_fMean));
  EXPECT_EQ(list.GetItemText(nRow, 6), CListCtrlDataColumn::ExtremeText(pStats->m_fMin));
  EXPECT_EQ(list.GetItemText(nRow, 7), CListCtrlDataColumn::ExtremeText(pStats->m_fMax));
}

// The figures and graphs an added column brings start after the rows and
// the new selection are shown: turns of the event loop alone, as the
// user's window has them, bring every row its figures and the new column
// its graphs.
TEST_F(DlgCalculatedColumnDefinitionTest, AnAddedColumnsFiguresAndGraphsArriveThroughTheEventLoop) {
  // Unlike the test before, this one does not call WaitForBackgroundWork. It checks first what is
  // on the page directly after OK and then lets ordinary turns of the event loop bring the rest.
  AddCombination(300, {m_speeds[0], m_speeds[1]}, "Ridge average");
  const auto columns = Columns();
  const auto found = std::find_if(columns.begin(), columns.end(),
                                  [](const CDataColumn* p) { return p->GetID() == "Ridge average"; });
  ASSERT_NE(found, columns.end());
  const int nRow = static_cast<int>(found - columns.begin());
  const CListCtrlDataColumn& list = m_pPage->GetList();
  EXPECT_EQ(list.GetSelectedItems(), std::vector<int>{nRow});
  EXPECT_EQ(list.GetItemText(nRow, 0), QStringLiteral("Ridge average"));
  EXPECT_EQ(m_pPage->GetPDFPlot().GetSeriesCount(), 0u) << "the graphs of the row selected before are gone";

  const aeolyx_engine_lib::CFilterCriteria criteria(m_workbook);
  // A row counts as shown only when its statistics are cached, cover at least one value and agree
  // with the mean in the list; the distribution graph needs a series as well. A column without
  // values keeps this false, so the loop below then uses all its turns and the final checks
  // decide.
  const auto allShown = [&] {
    for (std::size_t n = 0; n < columns.size(); ++n) {
      const auto pStats = aeolyx_engine_lib::GetCachedStatsOfColumn(*columns[n], criteria, false);
      if (pStats == nullptr || pStats->m_nCount == 0 ||
          list.GetItemText(static_cast<int>(n), 5) != CListCtrlDataColumn::MeanText(pStats->m_fMean)) {
        return false;
      }
    }
    return m_pPage->GetPDFPlot().GetSeriesCount() > 0;
  };
  // Each turn delivers the waiting events and then gives the thread pool up to 25 ms, so the waits
  // on the pool add up to 400 x 25 ms = 10 s at most. The loop ends early once everything is
  // shown.
  for (int nTurn = 0; nTurn < 400 && !allShown(); ++nTurn) {
    QCoreApplication::processEvents();
    task_manager::g_ThreadPool.WaitUntilIdle(std::chrono::milliseconds(25));
  }
  // One more round delivers what the last wait on the pool may have posted, before the figures are
  // read for good.
  QCoreApplication::processEvents();
  for (std::size_t n = 0; n < columns.size(); ++n) {
    const auto pStats = aeolyx_engine_lib::GetCachedStatsOfColumn(*columns[n], criteria, false);
    ASSERT_NE(pStats, nullptr) << n;
    // A column with no valid value must show blank cells, not a formatted zero or a leftover
    // figure of another column.
    const bool bValid = pStats->m_nCount > 0;
    const int nShown = static_cast<int>(n);
    EXPECT_EQ(list.GetItemText(nShown, 5), bValid ? CListCtrlDataColumn::MeanText(pStats->m_fMean) : QString()) << n;
    EXPECT_EQ(list.GetItemText(nShown, 6), bValid ? CListCtrlDataColumn::ExtremeText(pStats->m_fMin) : QString()) << n;
    EXPECT_EQ(list.GetItemText(nShown, 7), bValid ? CListCtrlDataColumn::ExtremeText(pStats->m_fMax) : QString()) << n;
  }
  // The graphs are the new column's: its own distribution, drawn in its colour.
  ASSERT_GT(m_pPage->GetPDFPlot().GetSeriesCount(), 0u);
  EXPECT_EQ(m_pPage->GetPDFPlot().GetSeriesColor(0), DisplayColor(**found));
  EXPECT_GT(m_pPage->GetBoxPlot().GetSeriesCount(), 0u);
  EXPECT_GT(m_pPage->GetDiurnalPlot().GetSeriesCount(), 0u);
}

// What the Data Columns page shows once its figures and graphs are in:
// one line per row (whether it is selected, every cell's shown text, its
// record's text and colours, the row's two icons), one per property control (shown,
// enabled, its text, choice, entries or colour) and one per graph.
std::vector<std::string> ShownPage(CPageConfigColumns& page) {
  // The page is brought to rest before anything is read, so that two calls give comparable
  // results. Everything is turned into text lines, so two pages can be compared line by line and a
  // difference names its row, control or graph.
  page.WaitForBackgroundWork();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  std::vector<std::string> lines;
  const CListCtrlDataColumn& list = page.GetList();
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    QString line = QStringLiteral("row %1: selected %2 icons %3 %4")
                       .arg(nRow)
                       .arg(list.IsItemSelected(nRow))
                       .arg(list.GetItemImage(nRow, 0))
                       .arg(list.GetItemImage(nRow, 8));
    const SMediocreItemData* pRecord = list.GetRowRecord(nRow);
    for (int nColumn = 0; nColumn < list.GetColumnCount(); ++nColumn) {
      line += QStringLiteral(" | ") + list.GetItemText(nRow, nColumn);
      // The record behind the row is written out beside the text the cell shows. A record that was
      // not brought up to date is thus found even when the visible text happens to be right.
      if (pRecord != nullptr) {
        const CMediocreDataItem& cell = *pRecord->m_mapCells.at(nColumn);
        line += QStringLiteral(" [%1 %2 %3]").arg(cell.m_strText).arg(cell.m_clrBackground).arg(cell.m_clrText);
      }
    }
    lines.push_back(line.toStdString());
  }
  for (const int nID :
       {CPageConfigColumns::kAddColumnID, CPageConfigColumns::kCopyColumnsID, CPageConfigColumns::kDeleteColumnsID,
        CPageConfigColumns::kIDLabelID, CPageConfigColumns::kIDEditID, CPageConfigColumns::kLabelEditID,
        CPageConfigColumns::kLabelSwitchID, CPageConfigColumns::kTypeComboID, CPageConfigColumns::kSubtypeTextID,
        CPageConfigColumns::kUnitsLabelID, CPageConfigColumns::kUnitsComboID, CPageConfigColumns::kUnitsEditID,
        CPageConfigColumns::kColorLabelID, CPageConfigColumns::kColorSwatchID, CPageConfigColumns::kColorButtonID,
        CPageConfigColumns::kColorSwitchID, CPageConfigColumns::kHeightLabelID, CPageConfigColumns::kHeightEditID,
        CPageConfigColumns::kHeightUnitID, CPageConfigColumns::kVisibilityID, CPageConfigColumns::kEditDefinitionID,
        CPageConfigColumns::kConvertToStaticID, CPageConfigColumns::kAssociatedCaptionID,
        CPageConfigColumns::kStdDevLabelID, CPageConfigColumns::kStdDevComboID, CPageConfigColumns::kMaxLabelID,
        CPageConfigColumns::kMaxComboID, CPageConfigColumns::kMinLabelID, CPageConfigColumns::kMinComboID,
        CPageConfigColumns::kTILabelID, CPageConfigColumns::kTIComboID, CPageConfigColumns::kSpeedLabelID,
        CPageConfigColumns::kSpeedComboID, CPageConfigColumns::kTurbineLabelID, CPageConfigColumns::kTurbineComboID,
        CPageConfigColumns::kQualityTargetsID}) {
    // An ID without a control is reported and skipped. Its line is then missing from the result,
    // which shifts the lines after it.
    const QWidget* pControl = FindControlAs<QWidget>(page, nID);
    if (pControl == nullptr) {
      ADD_FAILURE() << nID;
      continue;
    }
    // isVisibleTo asks whether the control would show if the page did, so the result does not
    // depend on the state of the window around the page.
    QString line =
        QStringLiteral("control %1: %2 %3").arg(nID).arg(pControl->isVisibleTo(&page)).arg(pControl->isEnabled());
    // The first cast that fits decides what is written. The colour swatch is tried before the
    // plain label, so that a swatch built on a label would still report its colour.
    if (const auto* pEdit = qobject_cast<const QLineEdit*>(pControl)) {
      line += QStringLiteral(" '%1' %2").arg(pEdit->text()).arg(pEdit->isReadOnly());
    } else if (const auto* pSwatch = dynamic_cast<const CColorStatic*>(pControl)) {
      line += QStringLiteral(" colour %1").arg(pSwatch->GetBackgroundColor());
    } else if (const auto* pLabel = qobject_cast<const QLabel*>(pControl)) {
      line += QStringLiteral(" '%1'").arg(pLabel->text());
    } else if (const auto* pCheck = qobject_cast<const QCheckBox*>(pControl)) {
      line += QStringLiteral(" checked %1").arg(static_cast<int>(pCheck->checkState()));
    } else if (const auto* pCombo = qobject_cast<const QComboBox*>(pControl)) {
      line += QStringLiteral(" chosen %1:").arg(pCombo->currentIndex());
      for (int n = 0; n < pCombo->count(); ++n) {
        line += QStringLiteral(" '%1'").arg(pCombo->itemText(n));
      }
    } else if (const auto* pChecks = qobject_cast<const QListWidget*>(pControl)) {
      for (int n = 0; n < pChecks->count(); ++n) {
        const QListWidgetItem& item = *pChecks->item(n);
        line += QStringLiteral(" '%1' %2").arg(item.text()).arg(static_cast<int>(item.checkState()));
      }
    }
    lines.push_back(line.toStdString());
  }
  // The graphs are compared by the number and the colours of their series only; the points drawn
  // are not part of the lines.
  for (const plotting::MPlotCartesian* pGraph : std::initializer_list<const plotting::MPlotCartesian*>{
           &page.GetPDFPlot(), &page.GetDiurnalPlot(), &page.GetBoxPlot()}) {
    std::string line = "graph: " + std::to_string(pGraph->GetSeriesCount());
    for (std::size_t n = 0; n < pGraph->GetSeriesCount(); ++n) {
      line += " " + std::to_string(pGraph->GetSeriesColor(n));
    }
    lines.push_back(line);
  }
  return lines;
}

// After "Add Column..." the page shows what a page opened afresh on the
// same frame shows with the new column selected, in the additions that
// change other rows: a speed among speeds shifts every speed's automatic
// colour and name; a column that a calculated column names turns that
// column's inputs to found and gives it values; a column of a type no row
// has leaves the other rows as they were, their figures included, and
// rows whose figures had not arrived before OK still get them; rows
// selected before are no longer.
TEST_F(DlgCalculatedColumnDefinitionTest, AfterAnAdditionThePageShowsWhatAFreshPageShows) {
  // One way of adding a column together with the state of the page before it. The flags vary what
  // already depends on the new column and what had arrived on the page when the command was given.
  struct SCase {
    const char* m_pName;
    // A calculated column that reads the new one, defined before the visit.
    bool m_bReaderFirst;
    // The page's first figures are shown before "Add Column...".
    bool m_bFiguresFirst;
    // Fills in the kind and the inputs only. The loop types m_addedID afterwards, so the same
    // function can serve several cases.
    std::function<void(Dlg&)> m_define;
    std::string m_addedID;
    // The rows the user selected before "Add Column..."; none: the row the
    // page opened on.
    std::vector<int> m_anSelectedFirst{};
  };
  // The inputs are looked up when the function runs, not when the table is built. These functions
  // capture the test by reference and must not outlive it.
  const auto ridgeAverage = [&](Dlg& dialog) {
    ChooseKind(dialog, 300);
    ChooseRow(dialog, 0, m_speeds[0]);
    ChooseRow(dialog, 1, m_speeds[1]);
  };
  const auto zenith = [&](Dlg& dialog) {
    ChooseClass(dialog, 23);
    Control<QListWidget>(PaneOf(dialog, 23), CSubdlgCCSolarVariables::kVariableListID)->setCurrentRow(2);
  };
  const std::vector<SCase> cases{
      {"a speed among speeds", false, true, ridgeAverage, "Ridge average"},
      {"a column that a calculated column reads", true, true,
       [&](Dlg& dialog) {
         ChooseKind(dialog, 303);
         ChooseRow(dialog, 0, m_speeds[1]);
         ChooseRow(dialog, 1, m_speeds[2]);
       },
       "Ridge average"},
      {"a column of a type no row has", false, true, zenith, "Zenith"},
      {"a column of a type no row has, before the first figures", false, false, zenith, "Zenith"},
      {"a speed among speeds, several rows selected before", false, true, ridgeAverage, "Ridge average", {1, 3, 4}},
  };
  for (std::size_t nCase = 0; nCase < cases.size(); ++nCase) {
    const SCase& test = cases[nCase];
    SCOPED_TRACE(test.m_pName);
    // Each case on a dataset of its own, imported afresh.
    m_pConfigure.reset();
    // m_speeds still holds the IDs found by SetUp and is not gathered again. This works because
    // every case imports a file written with the same arguments, apart from its name, and so gets
    // the same column IDs.
    m_pDataset = &testing::ImportAsDataset(m_workbook, m_parts.Write("case" + std::to_string(nCase) + ".csv", 1, 145));
    PlaceSite(55.5, -8.25);
    // The reader's definition names a column that does not exist yet, so one of its inputs cannot
    // be found at first. Adding that column later must also change the reader's row, which is the
    // effect this case is after.
    if (test.m_bReaderFirst) {
      aeolyx_engine_lib::CModSettingsConfigChange settings;
      settings.m_idDataset = m_pDataset->m_sDatasetID;
      aeolyx_engine_lib::SColumnEdit& edit = settings.m_aColumnEdits.emplace_back();
      edit.m_idNew = "Reads the ridge";
      auto average = std::make_unique<aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns>();
      average->SetCombinedColumns({test.m_addedID, m_speeds[0]});
      edit.m_pDefinition = std::move(average);
      settings.m_eEditMode = aeolyx_engine_lib::CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
      {
        // The block ends the changer's life before the columns are calculated through a second
        // object in the next statement.
        aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
        changer.ModifyDataset(settings, changer.GetReceiver());
      }
      aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction(m_workbook).CalculateColumnsInWorkbook();
      ASSERT_NE(Frame().FindColumnByID("Reads the ridge"), nullptr);
    }
    Open();
    // Called only to bring the page to rest; the lines it returns are dropped. Without this call
    // the command is given while the first figures may still be on their way.
    if (test.m_bFiguresFirst) {
      ShownPage(*m_pPage);
    }
    if (!test.m_anSelectedFirst.empty()) {
      m_pPage->GetList().ClearSelection();
      for (const int nRow : test.m_anSelectedFirst) {
        m_pPage->GetList().SetItemSelected(nRow, true);
      }
      // Confirms that the list really allows several selected rows. If it kept only one, the case
      // would silently be the same as the first.
      ASSERT_EQ(m_pPage->GetList().GetSelectedItems(), test.m_anSelectedFirst);
    }
    RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
      test.m_define(dialog);
      TypeID(dialog, test.m_addedID);
      return true;
    });
    ASSERT_NE(Frame().FindColumnByID(test.m_addedID), nullptr);
    // These lines have to be taken before the visit ends, because Open replaces the dialog and
    // with it the page they describe.
    const std::vector<std::string> afterOK = ShownPage(*m_pPage);
    m_pConfigure->accept();
    // The dialog's caller calculates what the visit's changes left without
    // values, as every change of the columns does.
    aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction(m_workbook).CalculateColumnsInWorkbook();
    Open();
    SelectColumn(test.m_addedID);
    const std::vector<std::string> fresh = ShownPage(*m_pPage);
    // The sizes are compared first and end the test if they differ, so the loop can index both
    // lists. After that each differing line is reported on its own.
    ASSERT_EQ(afterOK.size(), fresh.size());
    for (std::size_t n = 0; n < fresh.size(); ++n) {
      EXPECT_EQ(afterOK[n], fresh[n]);
    }
  }
}

// One column goes through three stages: opened and kept unchanged, given another kind in a new
// visit, and restored by undo. A copy of its first definition is the yardstick for the first and
// the last.
TEST_F(DlgCalculatedColumnDefinitionTest, EditingLoadsTheDefinitionAndOKRecalculatesTheColumn) {
  AddCombination(306, {m_speeds[0], m_speeds[1]}, "Shear gap");
  ASSERT_NE(Frame().FindColumnByID("Shear gap"), nullptr);
  // Looks the column up and clones its definition on each call. An edit puts a new definition in
  // place, so a pointer kept from before the edit could not be used afterwards.
  const auto definition = [this] {
    return Frame().FindColumnByID("Shear gap")->GetCalculator()->CloneDefinition();
  };
  const auto before = definition();

  // Loaded and kept as it is, the definition does not change.
  SelectColumn("Shear gap");
  RunCommand(CPageConfigColumns::kEditDefinitionID, [&](Dlg& dialog) {
    EXPECT_FALSE(dialog.IsNewColumn());
    EXPECT_EQ(Control<CComboBoxOfIntegers>(dialog, Dlg::kClassComboID)->currentText(),
              QStringLiteral("Combine columns"));
    EXPECT_EQ(Control<QLineEdit>(dialog, Dlg::kColumnIDEditID)->text(), QStringLiteral("Shear gap"));
    EXPECT_EQ(RowIDs(dialog), (std::vector<std::string>{m_speeds[0], m_speeds[1]}));
    EXPECT_TRUE(OKEnabled(dialog)) << "its own ID is accepted";
    return true;
  });
  EXPECT_TRUE(definition()->IsEqual(*before, true));
  m_pConfigure->accept();

  // Redefined in a later visit, which undo takes back.
  const std::size_t nRevisions = Revisions();
  // The revisions were counted after the first visit was accepted, so the one extra revision
  // expected below belongs to the redefinition alone.
  Open();
  SelectColumn("Shear gap");
  RunCommand(CPageConfigColumns::kEditDefinitionID, [&](Dlg& dialog) {
    ChooseKind(dialog, 309);
    return true;
  });
  // The frame already holds the new kind and recalculated values here, before the visit is
  // accepted. The values must now be the product of the two speeds and no longer their difference.
  EXPECT_EQ(definition()->m_iTypeCode, 309);
  EXPECT_GT(CompareValues("Shear gap", {m_speeds[0], m_speeds[1]},
                          [](const std::vector<float>& v) { return v[0] * v[1]; }),
            100u);
  m_pConfigure->accept();
  ASSERT_EQ(Revisions(), nRevisions + 1);
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  // Undo brings the old definition back, but the values are checked only after the columns have
  // been calculated again.
  ASSERT_TRUE(changer.UndoLastRevision(m_pDataset->m_sDatasetID));
  ASSERT_NE(Frame().FindColumnByID("Shear gap"), nullptr);
  EXPECT_TRUE(definition()->IsEqual(*before, true));
  // Undo leaves the recalculation to its caller, as every change does.
  aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction(m_workbook).CalculateColumnsInWorkbook();
  EXPECT_GT(CompareValues("Shear gap", {m_speeds[0], m_speeds[1]},
                          [](const std::vector<float>& v) { return v[0] - v[1]; }),
            100u);
}

// An imported speed has no definition to open, so the edit command must be off while adding stays
// possible. Both ways to the command are tried, the button and the double click in the list.
TEST_F(DlgCalculatedColumnDefinitionTest, EditDefinitionIsOffForStaticColumnsAndItsDoubleClickDoesNothing) {
  SelectColumn(m_speeds[0]);
  EXPECT_FALSE(Control(*m_pPage, CPageConfigColumns::kEditDefinitionID)->isEnabled());
  // No dialog is scripted: opening one would fail the run.
  emit m_pPage->GetList().cellDoubleClicked(0, 0);
  EXPECT_TRUE(Control(*m_pPage, CPageConfigColumns::kAddColumnID)->isEnabled());
}

TEST_F(DlgCalculatedColumnDefinitionTest, TheSingleChoicePanesStoreTheirChoiceAndTheHostChecksIt) {
  // One dialog visits several classes in turn. The panes exist side by side all the time, so the
  // test also shows that working in one does not disturb the choices made in another.
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  // Whether the import brought an air density column is not taken for granted. The result is used
  // further down, where the energy-weighted pane is expected to be valid only if there is one.
  const bool bAirDensity = FindColumn([](const CDataColumn& c) { return c.GetType() == 11; }) != nullptr;
  const bool bVertical = FindColumn([](const CDataColumn& c) { return c.GetType() == 4; }) != nullptr;
  ASSERT_FALSE(bVertical) << "the mast measures no vertical speed";

  // Solar variables: a new column starts on the altitude; each item is its kind.
  ChooseClass(dialog, 23);
  auto* pVariables = Control<QListWidget>(PaneOf(dialog, 23), CSubdlgCCSolarVariables::kVariableListID);
  EXPECT_TRUE(pVariables->isVisible());
  EXPECT_EQ(pVariables->count(), 7);
  EXPECT_EQ(dialog.GetCurrentDefinition()->m_iTypeCode, 3003);
  // Changing the current row is enough here, without an emitted activated: the list reports the
  // new row by itself, and the definition follows at once.
  pVariables->setCurrentRow(3);
  EXPECT_EQ(dialog.GetCurrentDefinition()->m_iTypeCode, 3005) << "daylight";
  EXPECT_TRUE(OKEnabled(dialog));
  EXPECT_FALSE(Control(dialog, Pane::kKindListID)->isVisible()) << "one pane at a time";

  // First difference: hidden and user columns, none of the program's own.
  ChooseClass(dialog, 5);
  auto* pSource = Control<CComboBoxOfColumns>(PaneOf(dialog, 5), CSubdlgCCFirstDifference::kSourceComboID);
  for (const auto& option : pSource->GetOptions()) {
    ASSERT_NE(option.GetColumnKey(), nullptr);
    EXPECT_FALSE(Frame().FindColumnByID(option.GetColumnKey()->m_sColumnID)->IsCalculated());
  }
  ChooseColumn(PaneOf(dialog, 5), CSubdlgCCFirstDifference::kSourceComboID, Frame(), m_temperature);
  EXPECT_EQ(dialog.GetCurrentDefinition()->GetFirstSourceColumn(Frame())->GetID(), m_temperature);
  EXPECT_TRUE(OKEnabled(dialog));
  // Its units follow the source: the edit shows them and is closed.
  EXPECT_FALSE(Control(dialog, Dlg::kUnitsEditID)->isEnabled());

  // Inflow angle: nothing chosen at first; without a vertical speed the
  // list is closed and the host names what is missing.
  ChooseClass(dialog, 11);
  EXPECT_TRUE(Control<CComboBoxOfColumns>(PaneOf(dialog, 11), CSubdlgCCInflowAngle::kHorizontalComboID)->currentIndex() < 0);
  EXPECT_EQ(Warning(dialog).toStdString(),
            "This dataset contains no horizontal wind speed data, so Aeolyte cannot calculate inflow angle");
  EXPECT_FALSE(Control(PaneOf(dialog, 11), CSubdlgCCInflowAngle::kVerticalComboID)->isEnabled());
  // Once a horizontal speed is chosen the warning moves on to the vertical one. The inputs are
  // thus checked in this order, and only the first problem is shown.
  ChooseColumn(PaneOf(dialog, 11), CSubdlgCCInflowAngle::kHorizontalComboID, Frame(), m_speeds[0]);
  EXPECT_EQ(Warning(dialog).toStdString(),
            "This dataset contains no vertical wind speed data, so Aeolyte cannot calculate inflow angle");
  EXPECT_FALSE(OKEnabled(dialog));

  // Energy-weighted air density: the speed is stored; without an air
  // density column the definition refers to a column that is not there.
  ChooseClass(dialog, 10);
  // The choice is stored in the definition even where the definition as a whole stays invalid, so
  // the stored speed can be checked whether or not OK is enabled.
  ChooseColumn(PaneOf(dialog, 10), CSubdlgCCEWAirDensity::kSpeedComboID, Frame(), m_speeds[1]);
  EXPECT_EQ(dialog.GetCurrentDefinition()->FindInputColumn(Frame(), aeolyx_engine_lib::INPUT_SPEED)->GetID(),
            m_speeds[1]);
  EXPECT_EQ(OKEnabled(dialog), bAirDensity);
  if (!bAirDensity) {
    EXPECT_EQ(Warning(dialog), QStringLiteral("This definition refers to an invalid data column"));
  }

  // Back to the first difference: what was chosen there is kept.
  ChooseClass(dialog, 5);
  // A change of class only changes which pane is visible, so the hidden pane's controls and
  // definition are found as they were left.
  EXPECT_EQ(Control<CComboBoxOfColumns>(PaneOf(dialog, 5), CSubdlgCCFirstDifference::kSourceComboID)
                ->GetSelectedColumnKey()
                .m_sColumnID,
            m_temperature);
  EXPECT_TRUE(OKEnabled(dialog));
}

// Checks two columns made through the dialog against values worked out separately: differences
// taken from the source column, and solar values asked of a definition directly. In between, the
// site is taken away to show the refusal.
TEST_F(DlgCalculatedColumnDefinitionTest, AddedSingleChoiceColumnsHoldWhatTheEngineComputes) {
  RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
    ChooseClass(dialog, 5);
    ChooseColumn(PaneOf(dialog, 5), CSubdlgCCFirstDifference::kSourceComboID, Frame(), m_temperature);
    TypeID(dialog, "Temperature step");
    return true;
  });
  const CDataColumn* pStep = Frame().FindColumnByID("Temperature step");
  ASSERT_NE(pStep, nullptr);
  const std::vector<float>& source = Frame().FindColumnByID(m_temperature)->GetValues();
  std::size_t nCompared = 0;
  // The loop starts at 1 because the first step has no predecessor. Only pairs with both values
  // present are compared: from 10 to 12 the column must hold 2 at the second step.
  for (std::size_t k = 1; k < source.size(); ++k) {
    if (source[k] != aeolyx_engine_lib::MissingValue && source[k - 1] != aeolyx_engine_lib::MissingValue) {
      EXPECT_NEAR(pStep->GetValues()[k], source[k] - source[k - 1], 1e-4f) << k;
      ++nCompared;
    }
  }
  EXPECT_GT(nCompared, 100u);

  const auto chooseZenith = [](const Dlg& dialog) {
    ChooseClass(dialog, 23);
    Control<QListWidget>(PaneOf(dialog, 23), CSubdlgCCSolarVariables::kVariableListID)->setCurrentRow(2);
    TypeID(dialog, "Zenith");
  };
  // The sun has no place in the sky of a site not known: the dialog says
  // why and adds nothing.
  PlaceSite(std::nan(""), 0.0);
  // The refusal is checked while the dialog is open, as the warning is gone once it closes.
  // Returning false then cancels it, so no column of that name may exist afterwards.
  RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
    chooseZenith(dialog);
    EXPECT_EQ(Warning(dialog).toStdString(),
              "This dataset's location is not known, so Aeolyte cannot calculate the position of the sun");
    EXPECT_FALSE(OKEnabled(dialog));
    return false;
  });
  EXPECT_EQ(Frame().FindColumnByID("Zenith"), nullptr);
  PlaceSite(55.5, -8.25);
  // The same choices as before are accepted now, which shows that the unknown location was the
  // only thing in the way.
  RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
    chooseZenith(dialog);
    return true;
  });
  const CDataColumn* pZenith = Frame().FindColumnByID("Zenith");
  ASSERT_NE(pZenith, nullptr);
  // The expected values come from a separate definition of kind 3004, asked step by step. Sampling
  // steps 0, 7, 14 and so on keeps the test short while covering the whole length of the column.
  const aeolyx_engine_lib::CCalculatedColumnDefinitionSolarVariables zenith(3004);
  for (std::size_t k = 0; k < pZenith->GetValues().size(); k += 7) {
    EXPECT_NE(pZenith->GetValues()[k], aeolyx_engine_lib::MissingValue) << k;
    EXPECT_FLOAT_EQ(pZenith->GetValues()[k], zenith.CalculateSolarVariable(Frame(), static_cast<std::int64_t>(k)))
        << k;
  }
}

// A class that is closed to new columns must still open for a column that has it, with its
// controls locked. Pressing OK without a change must leave the definition equal to what it was.
TEST_F(DlgCalculatedColumnDefinitionTest, AnIntensityColumnOpensOnItsOwnClosedClassAndStaysAsItWas) {
  // Gives the kind code of the column's definition, not its class. A column without a calculator
  // or without a definition gives 0, so static columns can be passed in as well.
  const auto classOf = [](const CDataColumn& c) {
    return c.GetCalculator() != nullptr && c.GetCalculator()->GetDefinition() != nullptr
               ? c.GetCalculator()->GetDefinition()->m_iTypeCode
               : 0;
  };
  const CDataColumn* pTI = FindColumn([&](const CDataColumn& c) { return classOf(c) == 4100; });
  ASSERT_NE(pTI, nullptr);
  const std::string id = pTI->GetID();
  // A clone is kept because the column's own definition may be replaced when the dialog is
  // accepted.
  const auto before = pTI->GetCalculator()->CloneDefinition();
  // Checked only if the import has a column of kind 4200. It is calculated and yet cannot be
  // edited, so being calculated is not enough to enable the command.
  if (const CDataColumn* pWPD = FindColumn([&](const CDataColumn& c) { return classOf(c) == 4200; })) {
    SelectColumn(pWPD->GetID());
    EXPECT_FALSE(Control(*m_pPage, CPageConfigColumns::kEditDefinitionID)->isEnabled()) << "not editable";
  }
  SelectColumn(id);
  ASSERT_TRUE(Control(*m_pPage, CPageConfigColumns::kEditDefinitionID)->isEnabled());
  RunCommand(CPageConfigColumns::kEditDefinitionID, [&](Dlg& dialog) {
    // The class is in the list only because the edited definition belongs to it; FillClassCombo
    // leaves it out for new columns. UpdateDialogState then disables the list.
    auto* pClass = Control<CComboBoxOfIntegers>(dialog, Dlg::kClassComboID);
    EXPECT_EQ(pClass->currentText(), QStringLiteral("Turbulence intensity"));
    EXPECT_FALSE(pClass->isEnabled());
    const auto* pMean = Control<CComboBoxOfColumns>(PaneOf(dialog, 25), CSubdlgCCTI::kMeanComboID);
    EXPECT_TRUE(pMean->isVisible());
    EXPECT_FALSE(pMean->isEnabled());
    EXPECT_EQ(pMean->GetSelectedColumnKey().m_sColumnID,
              before->FindInputColumn(Frame(), aeolyx_engine_lib::INPUT_SPEED)->GetID());
    EXPECT_TRUE(OKEnabled(dialog)) << Warning(dialog).toStdString();
    return true;
  });
  // The column is looked up again by its ID, because pointers taken before the edit may no longer
  // be the ones in use.
  ASSERT_NE(Frame().FindColumnByID(id), nullptr);
  EXPECT_TRUE(Frame().FindColumnByID(id)->GetCalculator()->GetDefinition()->IsEqual(*before, true));
}

// Drives the pane through a table of settings and compares both sides after every step: which
// controls are open, and which fields of the definition have been stored.
TEST_F(DlgCalculatedColumnDefinitionTest, TheAccumulationPaneTableOfControlsAndStoredFields) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 1);
  QWidget& pane = PaneOf(dialog, 1);
  // This is a reference to the pane's own definition, so the loop below sees every stored change
  // without asking for it again.
  const auto& definition =
      dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionAccumulation&>(*dialog.GetCurrentDefinition());
  auto* pPeriod = Control<CComboBoxOfIntegers>(pane, CSubdlgCCAccumulation::kPeriodComboID);
  auto* pWeekStart = Control<CComboBoxOfIntegers>(pane, CSubdlgCCAccumulation::kWeekStartComboID);
  // A new column: daily, the closed week start on Monday, a scale of 1.
  EXPECT_EQ(pPeriod->currentText(), QStringLiteral("daily"));
  EXPECT_EQ(pWeekStart->currentText(), QStringLiteral("Monday"));
  EXPECT_FALSE(pWeekStart->isEnabled());
  EXPECT_EQ(Control<QLineEdit>(pane, CSubdlgCCAccumulation::kScaleFactorID)->text(), QStringLiteral("1"));
  struct SCase {
    std::int64_t period;
    std::int64_t weekStart;  // chosen when the list is open
    const char* scale;
    bool weekOpen;
    float storedScale;  // NaN: no number
    bool valid;
  };
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The cases build on one another. Of the periods tried only code 2 opens the week start. "1e3"
  // is read as 1000, while an empty field and "abc" both store NaN, and that makes the definition
  // invalid.
  for (const SCase& c : std::vector<SCase>{{2, 6, "0.5", true, 0.5f, true},
                                           {2, 0, "2", true, 2.0f, true},
                                           {3, 0, "", false, kNaN, false},
                                           {3, 0, "abc", false, kNaN, false},
                                           {0, 0, "1e3", false, 1000.0f, true}}) {
    Choose(*pPeriod, c.period);
    // The week start can be chosen only while its list is open. In the other cases the value in
    // the table is not used, and the stored one is not compared.
    if (pWeekStart->isEnabled()) {
      Choose(*pWeekStart, c.weekStart);
    }
    Control<QLineEdit>(pane, CSubdlgCCAccumulation::kScaleFactorID)->setText(QString::fromUtf8(c.scale));
    EXPECT_EQ(definition.m_ePeriod, c.period) << c.scale;
    EXPECT_EQ(pWeekStart->isEnabled(), c.weekOpen) << c.period;
    if (c.weekOpen) {
      EXPECT_EQ(definition.m_iWeekStart, c.weekStart) << "Sunday is 6, Monday 0";
    }
    // NaN is unequal to everything, itself included, so the missing number needs its own test and
    // cannot go through the float comparison.
    if (std::isnan(c.storedScale)) {
      EXPECT_TRUE(std::isnan(definition.m_fScaleFactor)) << c.scale;
      EXPECT_EQ(Warning(dialog), QStringLiteral("Invalid column definition")) << c.scale;
    } else {
      EXPECT_FLOAT_EQ(definition.m_fScaleFactor, c.storedScale) << c.scale;
    }
    EXPECT_EQ(OKEnabled(dialog), c.valid) << c.scale;
  }
}

// The week start matters to one kind of this class only. The test follows one value through the
// pane: chosen while the list is open, stored late, and kept after the list has closed.
TEST_F(DlgCalculatedColumnDefinitionTest, TheDateTimePaneOpensTheWeekStartForTheWeekOfTheYearOnly) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 6);
  QWidget& pane = PaneOf(dialog, 6);
  auto* pKinds = Control<QListWidget>(pane, CSubdlgCCDateTime::kKindListID);
  auto* pWeekStart = Control<CComboBoxOfIntegers>(pane, CSubdlgCCDateTime::kWeekStartComboID);
  const auto& definition =
      dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionDateTime&>(*dialog.GetCurrentDefinition());
  EXPECT_EQ(definition.m_iTypeCode, 501) << "the day of the week first";
  EXPECT_EQ(pKinds->item(1)->data(Qt::UserRole).toInt(), 504) << "the decimal hour second";
  // Does for this pane what ChooseKind does for the combination pane, finding the row by the kind
  // code in the item's data.
  const auto choose = [&](std::int32_t kind) {
    for (int n = 0; n < pKinds->count(); ++n) {
      if (pKinds->item(n)->data(Qt::UserRole).toInt() == kind) {
        pKinds->setCurrentRow(n);
      }
    }
  };
  choose(503);
  EXPECT_TRUE(pWeekStart->isEnabled());
  // The week start has no handler: it is stored with the next change, or OK.
  ASSERT_TRUE(pWeekStart->SelectItemData(6));
  emit pWeekStart->activated(pWeekStart->currentIndex());
  EXPECT_EQ(definition.m_iWeekStart, 0);
  // Choosing another kind stores the whole pane, and the week start picked earlier goes with it,
  // although the same step closes its list.
  choose(505);
  EXPECT_FALSE(pWeekStart->isEnabled());
  EXPECT_EQ(definition.m_iWeekStart, 6) << "kept while the list is closed";
  EXPECT_EQ(definition.m_iTypeCode, 505);
  EXPECT_TRUE(OKEnabled(dialog));
}

TEST_F(DlgCalculatedColumnDefinitionTest, OKKeepsWhatTheChosenPaneShowsEvenAChoiceNotYetStored) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  // The ID is typed before the class is changed. The change of class keeps it, as
  // GetResultColumnID confirms at the end.
  TypeID(dialog, "Week of year");
  ChooseClass(dialog, 6);
  QWidget& pane = PaneOf(dialog, 6);
  auto* pKinds = Control<QListWidget>(pane, CSubdlgCCDateTime::kKindListID);
  for (int n = 0; n < pKinds->count(); ++n) {
    if (pKinds->item(n)->data(Qt::UserRole).toInt() == 503) {
      pKinds->setCurrentRow(n);
    }
  }
  // The week start is stored by the next change or by OK.
  auto* pWeekStart = Control<CComboBoxOfIntegers>(pane, CSubdlgCCDateTime::kWeekStartComboID);
  ASSERT_TRUE(pWeekStart->SelectItemData(6));
  emit pWeekStart->activated(pWeekStart->currentIndex());
  ASSERT_TRUE(OKEnabled(dialog));
  // The click ends in accept, which stores the chosen pane once more before the last validation.
  // That step alone brings the week start into the definition, since no change has been reported
  // after it was picked.
  Control<QPushButton>(dialog, IDOK)->click();
  // An accepted result also shows that the last validation passed; otherwise accept would have
  // left the dialog open.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetResultColumnID(), "Week of year");
  const auto* pResult =
      dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionDateTime*>(dialog.GetResultDefinition());
  ASSERT_NE(pResult, nullptr) << "the chosen class, not the first pane's";
  EXPECT_EQ(pResult->m_iTypeCode, 503);
  EXPECT_EQ(pResult->m_iWeekStart, 6);
}

TEST_F(DlgCalculatedColumnDefinitionTest, TheAirDensityPaneOpensWhatItsMethodUses) {
  // The definition starts with measured humidity and a synthesised temperature. In this state both
  // the humidity field and the flag box are open, so each click below can be seen to close
  // something.
  aeolyx_engine_lib::CCalculatedColumnDefinitionAirDensity edited;
  edited.InitialiseForDataFrame(Frame());
  edited.m_bAssumeDryAir = false;
  edited.m_bUseMeasuredRH = true;
  edited.m_bSynthesizeTemperature = true;
  edited.m_bSynthesizePressure = false;
  // The dialog keeps a pointer to the edited definition, so the definition must be declared first
  // and live longer than the dialog.
  Dlg dialog(&Frame(), &edited, std::string(), nullptr);
  dialog.show();
  EXPECT_EQ(Control<CComboBoxOfIntegers>(dialog, Dlg::kClassComboID)->currentText(), QStringLiteral("Air density"));
  EXPECT_FALSE(Control(dialog, Dlg::kClassComboID)->isEnabled()) << "not offered for new columns";
  QWidget& pane = PaneOf(dialog, 2);
  // A reference to the pane's working definition, not to the edited one above. The clicks change
  // the former, and the checks read it directly.
  const auto& definition =
      dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionAirDensity&>(*dialog.GetCurrentDefinition());
  const auto click = [&](int nID) { Control<QAbstractButton>(pane, nID)->click(); };
  const auto enabled = [&](int nID) { return Control(pane, nID)->isEnabled(); };
  EXPECT_TRUE(enabled(CSubdlgCCAirDensity::kRHEditID));
  EXPECT_TRUE(enabled(CSubdlgCCAirDensity::kFlagSyntheticID));
  // The dry-air approximation needs neither humidity nor pressure.
  click(CSubdlgCCAirDensity::kDryAirID);
  EXPECT_TRUE(definition.m_bAssumeDryAir);
  for (const int nID : {CSubdlgCCAirDensity::kMeasuredRHID, CSubdlgCCAirDensity::kRHLabelID,
                        CSubdlgCCAirDensity::kRHEditID, CSubdlgCCAirDensity::kSynthesizePressureID}) {
    EXPECT_FALSE(enabled(nID)) << nID;
  }
  EXPECT_TRUE(enabled(CSubdlgCCAirDensity::kSynthesizeTemperatureID));
  // Goes back to the measured method, because the dry-air choice has closed the humidity controls
  // that the next steps need.
  click(CSubdlgCCAirDensity::kMeasuredID);
  // Without any synthesis there is nothing to flag.
  click(CSubdlgCCAirDensity::kSynthesizeTemperatureID);
  EXPECT_FALSE(definition.m_bSynthesizeTemperature);
  EXPECT_FALSE(enabled(CSubdlgCCAirDensity::kFlagSyntheticID));
  // The box was on from the start, so this click turns it off, and the label beside the field
  // changes to that of a constant humidity.
  click(CSubdlgCCAirDensity::kMeasuredRHID);
  EXPECT_EQ(Control<QLabel>(pane, CSubdlgCCAirDensity::kRHLabelID)->text(), QStringLiteral("Assume constant RH of (%)"));
  // An emptied humidity keeps OK off until a number is typed.
  auto* pRH = Control<QLineEdit>(pane, CSubdlgCCAirDensity::kRHEditID);
  pRH->setText(QString());
  EXPECT_EQ(Warning(dialog), QStringLiteral("Invalid column definition"));
  EXPECT_FALSE(OKEnabled(dialog));
  pRH->setText(QStringLiteral("40"));
  EXPECT_FLOAT_EQ(definition.m_fDefaultRH, 40.0f);
  EXPECT_TRUE(OKEnabled(dialog)) << Warning(dialog).toStdString();
  // The units are the density's own.
  EXPECT_FALSE(Control(dialog, Dlg::kUnitsEditID)->isEnabled());
}

// Two small panes in one dialog. For each, the chosen input column must be found in the definition
// under its role, and the speed adjustment has a number to validate besides.
TEST_F(DlgCalculatedColumnDefinitionTest, DensityAdjustedSpeedAndDewPointStoreTheirColumnAndTarget) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 7);
  QWidget& daws = PaneOf(dialog, 7);
  ChooseColumn(daws, CSubdlgCCDAWS::kSpeedComboID, Frame(), m_speeds[2]);
  auto* pTarget = Control<QLineEdit>(daws, CSubdlgCCDAWS::kTargetEditID);
  EXPECT_EQ(pTarget->text(), QStringLiteral("1.225"));
  const auto& adjusted =
      dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionDAWS&>(*dialog.GetCurrentDefinition());
  EXPECT_EQ(adjusted.FindInputColumn(Frame(), aeolyx_engine_lib::INPUT_SPEED)->GetID(), m_speeds[2]);
  struct SCase {
    const char* text;
    bool valid;
  };
  // Neither an empty field nor a unit without a number counts as a density. The valid case comes
  // last, so the value 1.1 is still stored when it is checked after the loop.
  for (const SCase& c : std::vector<SCase>{{"", false}, {"kg", false}, {"1.1", true}}) {
    pTarget->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(OKEnabled(dialog), c.valid) << c.text;
    // The warning and the OK button have to agree in each case: either there is a message and OK
    // is off, or there is none and OK is on.
    EXPECT_EQ(Warning(dialog).isEmpty(), c.valid) << c.text;
  }
  EXPECT_FLOAT_EQ(adjusted.m_fTargetAirDensity, 1.1f);
  // Its units are the speed's.
  EXPECT_FALSE(Control(dialog, Dlg::kUnitsEditID)->isEnabled());

  ChooseClass(dialog, 8);
  QWidget& dew = PaneOf(dialog, 8);
  EXPECT_TRUE(Control(dew, CSubdlgCCDewPoint::kTemperatureComboID)->isEnabled());
  ChooseColumn(dew, CSubdlgCCDewPoint::kTemperatureComboID, Frame(), m_temperature);
  EXPECT_EQ(dialog.GetCurrentDefinition()->FindInputColumn(Frame(), aeolyx_engine_lib::INPUT_TEMPERATURE)->GetID(),
            m_temperature);
  EXPECT_TRUE(OKEnabled(dialog));
}

// The pane only describes settings that are kept in the dataset's metadata, so there is nothing to
// choose in it. The table pairs each kind of variation with the sentences expected.
TEST_F(DlgCalculatedColumnDefinitionTest, TheDisplacementHeightPaneDescribesTheDatasetsSettings) {
  aeolyx_engine_lib::CCalculatedColumnDefinitionDisplacementHeight edited;
  struct SCase {
    aeolyx_engine_lib::EDisplacementHeightVariation variation;
    std::string direction;
    const char* variationText;
    const char* directionText;  // null: hidden
  };
  using aeolyx_engine_lib::EDisplacementHeightVariation;
  for (const SCase& c : std::vector<SCase>{
           {EDisplacementHeightVariation::CONSTANT, "", "Displacement height is constant.", nullptr},
           {EDisplacementHeightVariation::VARIES_BY_MONTH, "", "Displacement height varies by month.", nullptr},
           {EDisplacementHeightVariation::VARIES_BY_SECTOR, "", "Displacement height varies by direction sector.",
            "Direction sector is determined by the primary direction column."},
           {EDisplacementHeightVariation::VARIES_BY_SECTOR, "Nowhere",
            "Displacement height varies by direction sector.",
            "Direction sector is determined by 'Nowhere', which is not a valid column ID."},
           {EDisplacementHeightVariation::VARIES_BY_SECTOR, m_speeds[0],
            "Displacement height varies by direction sector.", nullptr}}) {
    // The settings are changed before the dialog of this case is built. Each case makes its own
    // dialog, so none of them has to follow a change made while it is open.
    auto& settings = Frame().GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_displacementHeightSettings;
    settings.m_eVariation = c.variation;
    settings.m_sDirectionColumnId = c.direction;
    Dlg dialog(&Frame(), &edited, std::string(), nullptr);
    dialog.show();
    QWidget& pane = PaneOf(dialog, 9);
    EXPECT_EQ(Control<QLabel>(pane, CSubdlgCCDisplacementHeight::kVariationTextID)->text().toStdString(),
              c.variationText);
    const auto* pDirection = Control<QLabel>(pane, CSubdlgCCDisplacementHeight::kDirectionTextID);
    EXPECT_EQ(pDirection->isVisible(), c.variation == EDisplacementHeightVariation::VARIES_BY_SECTOR);
    // A null text covers two situations. Without a direction ID the label is hidden and its text
    // is not compared; with one, the sentence is put together here, because the ID is known only
    // at run time.
    if (c.directionText != nullptr) {
      EXPECT_EQ(pDirection->text().toStdString(), c.directionText);
    } else if (!c.direction.empty()) {
      EXPECT_EQ(pDirection->text().toStdString(), "Direction sector is determined by '" + c.direction + "'");
    }
  }
}

TEST(MovingAverageWindow, TheDurationCountsWholeMinutesOfTheTimeStep) {
  struct SCase {
    std::int64_t stepMicroseconds;
    std::int32_t window;
    const char* text;
  };
  // Ten-minute steps give 9 x 10 = 90min, while 6 x 10 makes a full hour and is shown as 1hr. The
  // step is turned into whole minutes before the multiplication: 30 s count as one minute, so nine
  // steps read 9min, and 10 s count as none.
  for (const SCase& c : std::vector<SCase>{{600'000'000, 9, "(90min)"},
                                           {600'000'000, 6, "(1hr)"},
                                           {600'000'000, 144, "(24hr)"},
                                           {3'600'000'000, 5, "(5hr)"},
                                           {30'000'000, 9, "(9min)"},
                                           {10'000'000, 9, "(0.0 sec)"}}) {
    EXPECT_EQ(DescribeWindowDuration(c.stepMicroseconds, c.window), c.text) << c.stepMicroseconds << " " << c.window;
  }
}

// The two numbers of the pane react differently to bad input. An emptied window size leaves the
// stored one as it was, while a recovery without a number makes the definition invalid.
TEST_F(DlgCalculatedColumnDefinitionTest, TheMovingAveragePaneChecksTheWindowAndTheRecovery) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 12);
  QWidget& pane = PaneOf(dialog, 12);
  const auto& definition =
      dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionMovingAverage&>(*dialog.GetCurrentDefinition());
  auto* pMode = Control<QComboBox>(pane, CSubdlgCCMovingAverage::kModeComboID);
  auto* pWindow = Control<QLineEdit>(pane, CSubdlgCCMovingAverage::kWindowEditID);
  auto* pRecovery = Control<QLineEdit>(pane, CSubdlgCCMovingAverage::kRecoveryEditID);
  EXPECT_EQ(pMode->currentText(), QStringLiteral("central moving average"));
  EXPECT_EQ(pWindow->text(), QStringLiteral("9"));
  EXPECT_EQ(Control<QLabel>(pane, CSubdlgCCMovingAverage::kDurationID)->text(), QStringLiteral("(90min)"));
  ChooseColumn(pane, CSubdlgCCMovingAverage::kSourceComboID, Frame(), m_speeds[0]);
  EXPECT_TRUE(OKEnabled(dialog));
  // An even size is refused for the central average, which needs a middle step. The duration text
  // still follows the field: ten steps of ten minutes are 100min.
  pWindow->setText(QStringLiteral("10"));
  EXPECT_EQ(Warning(dialog), QStringLiteral("The window size must be an odd number of time steps"));
  EXPECT_FALSE(OKEnabled(dialog));
  EXPECT_EQ(Control<QLabel>(pane, CSubdlgCCMovingAverage::kDurationID)->text(), QStringLiteral("(100min)"));
  // With this alignment the same size of 10 becomes valid, so the odd-number rule belongs to the
  // alignment and not to the field.
  pMode->setCurrentIndex(0);
  emit pMode->activated(0);
  EXPECT_EQ(definition.m_eAlignment, 0);
  EXPECT_TRUE(OKEnabled(dialog)) << "a trailing window may be even";
  // An emptied window keeps the stored size.
  pWindow->setText(QString());
  EXPECT_EQ(definition.m_iWindowSize, 10);
  // A recovery without a number keeps OK off until one is typed.
  pRecovery->setText(QStringLiteral("%"));
  EXPECT_EQ(Warning(dialog), QStringLiteral("Invalid column definition"));
  EXPECT_FALSE(OKEnabled(dialog));
  // Typing a number again clears the warning, and the value is stored as typed, on the scale of a
  // percentage.
  pRecovery->setText(QStringLiteral("60"));
  EXPECT_FLOAT_EQ(definition.m_fMinimumRecovery, 60.0f);
  EXPECT_TRUE(OKEnabled(dialog));
}

// The IDs of the ticked columns of a sensor list, in list order.
std::vector<std::string> Ticked(const CCheckboxListOfColumns& list) {
  std::vector<std::string> ids;
  for (const auto& key : list.GetCheckedColumnKeys()) {
    ids.push_back(key.m_sColumnID);
  }
  return ids;
}

// Ticks in the sensor list have to reach the definition one by one. The test follows the warning
// through too few sensors, too few heights and a valid set, and then back down.
TEST_F(DlgCalculatedColumnDefinitionTest, EachTickOfAShearSensorIsStoredAndCheckedAtOnce) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 19);
  // The shear panes share this base class, which has the sensor list and the choice between all
  // sensors and chosen ones. The same cast therefore serves the other three classes below.
  auto& pane = dynamic_cast<CSubdlgCCShear&>(PaneOf(dialog, 19));
  CCheckboxListOfColumns& list = pane.GetSensorList();
  // The visible mean speeds of the dataset, none ticked, closed while all are used.
  ASSERT_EQ(static_cast<std::size_t>(list.count()), m_speeds.size());
  EXPECT_TRUE(Ticked(list).empty());
  EXPECT_FALSE(list.isEnabled());
  EXPECT_TRUE(OKEnabled(dialog)) << Warning(dialog).toStdString();
  // Switching to chosen sensors opens the list with nothing ticked, so a definition that was valid
  // becomes invalid until enough ticks are made.
  Control<QRadioButton>(pane, CSubdlgCCShear::kSpecificSensorsID)->click();
  EXPECT_TRUE(list.isEnabled());
  EXPECT_FALSE(OKEnabled(dialog)) << "no sensor ticked yet";
  const auto heightOf = [&](int nRow) { return Frame().FindColumnByID(m_speeds.at(nRow))->GetHeight(); };
  // Rows 0 and 1 are the paired sensors of one height; the last another.
  ASSERT_EQ(heightOf(0), heightOf(1));
  ASSERT_NE(heightOf(0), heightOf(static_cast<int>(m_speeds.size()) - 1));
  struct SCase {
    int row;
    const char* warning;
  };
  // Each tick is checked at once: no selection change is needed.
  for (const SCase& c : std::vector<SCase>{{0, "You must specify at least two sensors"},
                                           {1, "You must choose sensors at two or more measurement heights"},
                                           {static_cast<int>(m_speeds.size()) - 1, ""}}) {
    // One tick is too few. The second makes two sensors, but both at one height. The last row adds
    // a different height, and the warning goes away.
    list.SetCheck(c.row, 1);
    EXPECT_EQ(Warning(dialog).toStdString(), c.warning) << c.row;
    EXPECT_EQ(OKEnabled(dialog), std::string(c.warning).empty()) << c.row;
  }
  // Unticking down to one sensor closes OK at once.
  list.SetCheck(1, 0);
  // Rows 0 and 1 and the last row were ticked. Without row 1 there are still two heights; clearing
  // row 0 as well leaves a single sensor and brings the first warning back.
  list.SetCheck(0, 0);
  EXPECT_EQ(Warning(dialog), QStringLiteral("You must specify at least two sensors"));
  EXPECT_FALSE(OKEnabled(dialog));
  list.SetCheck(0, 1);
  // All sensors again: the ticks stay stored, the list closes.
  Control<QRadioButton>(pane, CSubdlgCCShear::kAllSensorsID)->click();
  EXPECT_FALSE(list.isEnabled());
  // The two stored inputs are row 0 and the last row. They remain in the definition although all
  // sensors are used now, ready for a switch back.
  EXPECT_EQ(dialog.GetCurrentDefinition()->m_aInputs.size(), 2u);
  // The two profile laws are kinds of one class, so the radio buttons change the kind code while
  // the pane and the class stay the same.
  Control<QRadioButton>(pane, CSubdlgCCShearSpeed::kRoughnessID)->click();
  EXPECT_EQ(dialog.GetCurrentDefinition()->m_iTypeCode, 1800);
  Control<QRadioButton>(pane, CSubdlgCCShearSpeed::kPowerLawID)->click();
  EXPECT_EQ(dialog.GetCurrentDefinition()->m_iTypeCode, 1810);

  // The other three list only their quantity.
  struct SList {
    std::int32_t classCode;
    std::int32_t type;
    std::int32_t subtype;
  };
  // Each entry gives a class and the type and subtype of the only columns its list may hold.
  for (const SList& c : std::vector<SList>{{20, 3, 2}, {21, 5, 1}, {22, 6, 1}}) {
    ChooseClass(dialog, c.classCode);
    const auto& other = dynamic_cast<CSubdlgCCShear&>(PaneOf(dialog, c.classCode));
    EXPECT_GT(other.GetSensorList().count(), 0) << c.classCode;
    // The body runs only if something is ticked, so each pass through it is a failure that names
    // the column.
    for (const auto& key : other.GetSensorList().GetCheckedColumnKeys()) {
      ADD_FAILURE() << c.classCode << " starts with " << key.m_sColumnID << " ticked";
    }
    for (int n = 0; n < other.GetSensorList().count(); ++n) {
      // The item's text is taken as a column ID. A text that is not one finds no column, and such
      // a row is passed over.
      const CDataColumn* pColumn = Frame().FindColumnByID(other.GetSensorList().item(n)->text().toStdString());
      if (pColumn != nullptr) {
        EXPECT_EQ(pColumn->GetType(), c.type) << c.classCode;
        EXPECT_EQ(pColumn->GetSubtype(), c.subtype) << c.classCode;
      }
    }
  }
}

// Shows that a choice of sensors survives the way into the dataset and back into a new dialog,
// using direction columns as the example.
TEST_F(DlgCalculatedColumnDefinitionTest, AVeerColumnOfChosenVanesOpensWithThoseTicked) {
  std::vector<std::string> vanes;
  for (const CDataColumn* pColumn : Columns()) {
    if (pColumn->GetType() == 5 && pColumn->GetSubtype() == 1 && pColumn->IsVisible()) {
      vanes.push_back(pColumn->GetID());
    }
  }
  // Three are needed because the test ticks rows 0 and 2 and leaves the one between them out.
  ASSERT_GE(vanes.size(), 3u);
  RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
    ChooseClass(dialog, 21);
    auto& pane = dynamic_cast<CSubdlgCCShear&>(PaneOf(dialog, 21));
    Control<QRadioButton>(pane, CSubdlgCCShear::kSpecificSensorsID)->click();
    pane.GetSensorList().SetCheck(0, 1);
    pane.GetSensorList().SetCheck(2, 1);
    TypeID(dialog, "Veer");
    return true;
  });
  ASSERT_NE(Frame().FindColumnByID("Veer"), nullptr);
  // Compared after the second OK. The dialog is accepted without a change there, so equality means
  // that the same columns were ticked again and not just the same number.
  const auto before = Frame().FindColumnByID("Veer")->GetCalculator()->CloneDefinition();
  SelectColumn("Veer");
  RunCommand(CPageConfigColumns::kEditDefinitionID, [&](Dlg& dialog) {
    auto& pane = dynamic_cast<CSubdlgCCShear&>(PaneOf(dialog, 21));
    EXPECT_TRUE(Control<QRadioButton>(pane, CSubdlgCCShear::kSpecificSensorsID)->isChecked());
    EXPECT_EQ(Ticked(pane.GetSensorList()).size(), 2u);
    return true;
  });
  EXPECT_TRUE(Frame().FindColumnByID("Veer")->GetCalculator()->GetDefinition()->IsEqual(*before, true));
}

TEST_F(DlgCalculatedColumnDefinitionTest, ThePolynomialRowsFollowTheDegreeAndTheFormulaTheCoefficients) {
  using Pane14 = CSubdlgCCPolynomialFunction;
  // The whole exercise runs inside one dialog opened by the page, so that its last state can be
  // accepted and the stored column checked against it.
  RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
    ChooseClass(dialog, 14);
    QWidget& pane = PaneOf(dialog, 14);
    const auto& definition = dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionPolynomialFunction&>(
        *dialog.GetCurrentDefinition());
    // Counts the visible coefficient fields. A degree of n has n + 1 of them, the constant term
    // included, so degree 3 must show four.
    const auto shownRows = [&] {
      int nShown = 0;
      for (const int nID : Pane14::kCoefficientIDs) {
        nShown += Control(pane, nID)->isVisible() ? 1 : 0;
      }
      return nShown;
    };
    const auto formula = [&] { return Control<QLabel>(pane, Pane14::kFormulaID)->text().toStdString(); };
    const auto type = [&](std::size_t nDegree, const char* pText) {
      Control<QLineEdit>(pane, Pane14::kCoefficientIDs.at(nDegree))->setText(QString::fromUtf8(pText));
    };
    auto* pDegree = Control<CComboBoxOfIntegers>(pane, Pane14::kDegreeComboID);
    // A new column: the constant term alone, 0.
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(Control<QLineEdit>(pane, Pane14::kCoefficientIDs[0])->text(), QStringLiteral("0"));
    EXPECT_EQ(formula(), "y = 0");
    Choose(*pDegree, 3);
    EXPECT_EQ(shownRows(), 4);
    EXPECT_EQ(definition.m_afCoefficients, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    type(0, "2");
    type(1, "-1.5");
    type(3, "0.25");
    // The square term was left at 0 and does not appear in the formula, and the negative
    // coefficient is written as a subtraction.
    EXPECT_EQ(formula(), "y = 2 - 1.5 x + 0.25 x ^3");
    // Lowering keeps the hidden texts for the next raise.
    Choose(*pDegree, 1);
    EXPECT_EQ(definition.m_afCoefficients, (std::vector<float>{2.0f, -1.5f}));
    EXPECT_EQ(shownRows(), 2);
    Choose(*pDegree, 3);
    // The 0.25 was out of sight at degree 1 and not part of the definition then. It came back from
    // its hidden field when the degree was raised again.
    EXPECT_EQ(definition.m_afCoefficients, (std::vector<float>{2.0f, -1.5f, 0.0f, 0.25f}));
    // A coefficient emptied of digits keeps OK off.
    type(2, "");
    EXPECT_EQ(Warning(dialog), QStringLiteral("Invalid column definition"));
    EXPECT_FALSE(OKEnabled(dialog));
    type(2, "0");
    // The source column and the ID are set last; with them and the restored coefficient the
    // definition must be valid, or OK would not close the dialog.
    ChooseColumn(pane, Pane14::kSourceComboID, Frame(), m_temperature);
    TypeID(dialog, "Cubic");
    EXPECT_TRUE(OKEnabled(dialog)) << Warning(dialog).toStdString();
    return true;
  });
  const CDataColumn* pCubic = Frame().FindColumnByID("Cubic");
  ASSERT_NE(pCubic, nullptr);
  // This reference must not be used after the edit further down, which puts another definition in
  // its place.
  const auto& stored = dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionPolynomialFunction&>(
      *pCubic->GetCalculator()->GetDefinition());
  const std::vector<float>& source = Frame().FindColumnByID(m_temperature)->GetValues();
  std::size_t nCompared = 0;
  for (std::size_t k = 0; k < source.size(); ++k) {
    if (source[k] != aeolyx_engine_lib::MissingValue) {
      // The first check is tight and uses the definition's own evaluation. The second works the
      // formula out independently and allows more rounding: for x = 2 it gives 2 - 3 + 2 = 1.
      EXPECT_FLOAT_EQ(pCubic->GetValues()[k], stored.Evaluate(source[k])) << k;
      EXPECT_NEAR(pCubic->GetValues()[k], 2.0f - 1.5f * source[k] + 0.25f * std::pow(source[k], 3.0f), 1e-2f) << k;
      ++nCompared;
    }
  }
  EXPECT_GT(nCompared, 100u);
  // Opened again, it shows its degree and coefficients.
  SelectColumn("Cubic");
  // Opened again and accepted as it is, which checks both directions: the degree and the
  // coefficients are loaded into the fields, and they are stored from there unchanged.
  RunCommand(CPageConfigColumns::kEditDefinitionID, [&](Dlg& dialog) {
    QWidget& pane = PaneOf(dialog, 14);
    EXPECT_EQ(Control<QComboBox>(pane, Pane14::kDegreeComboID)->currentText(), QStringLiteral("3"));
    EXPECT_EQ(Control<QLineEdit>(pane, Pane14::kCoefficientIDs[1])->text(), QStringLiteral("-1.5"));
    return true;
  });
  // The edit put a new definition in place: it is looked up afresh.
  EXPECT_EQ(dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionPolynomialFunction&>(
                *Frame().FindColumnByID("Cubic")->GetCalculator()->GetDefinition())
                .m_afCoefficients,
            (std::vector<float>{2.0f, -1.5f, 0.0f, 0.25f}));
}

// The grid may be half filled at any moment, so only complete points are stored, and only when
// there are enough of them. The plot is checked against the stored points, not against the grid.
TEST_F(DlgCalculatedColumnDefinitionTest, ThePiecewiseGridStoresWholePointsSortedAndThePlotDrawsThem) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 13);
  auto& pane = dynamic_cast<CSubdlgCCPiecewiseLinearFunction&>(PaneOf(dialog, 13));
  const auto& definition = dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionPiecewiseLinearFunction&>(
      *dialog.GetCurrentDefinition());
  CArrayGrid& grid = pane.GetGrid();
  // A committed cell, as the grid's editor reports it.
  const auto type = [&](int nCol, int nRow, const char* pText) {
    grid.SetText(nCol, nRow, QString::fromUtf8(pText));
    grid.OnCellTextChanged(nCol, nRow);
  };
  EXPECT_EQ(Warning(dialog), QStringLiteral("You must specify at least two points"));
  struct SCase {
    int col;
    int row;
    const char* text;
    std::vector<float> x;  // stored, sorted
    bool valid;
  };
  // The first complete point, 10 with 1, is not stored alone, as the warning asks for two. The
  // fourth cell completes 5 with 0.5, and both are stored by rising x. The lone 20 in the third
  // row changes nothing.
  for (const SCase& c : std::vector<SCase>{{0, 0, "10", {}, false},
                                           {1, 0, "1", {}, false},
                                           {0, 1, "5", {}, false},
                                           {1, 1, "0.5", {5.0f, 10.0f}, true},
                                           // An x without its y is cut off.
                                           {0, 2, "20", {5.0f, 10.0f}, true}}) {
    type(c.col, c.row, c.text);
    EXPECT_EQ(definition.GetXValues(), c.x) << c.text;
    EXPECT_EQ(OKEnabled(dialog), c.valid) << c.text;
  }
  // The y values are moved together with their x: 0.5 belongs to 5 and 1 to 10, although they were
  // typed the other way round.
  EXPECT_EQ(definition.GetYValues(), (std::vector<float>{0.5f, 1.0f}));
  ASSERT_EQ(pane.GetPlot().GetSeriesCount(), 1u);
  EXPECT_EQ(pane.GetPlot().GetXValueList(0), (std::vector<float>{5.0f, 10.0f})) << "the stored, sorted points";
  // A grid cleared from the bottom up (no whole pair of columns left)
  // stores nothing: the function stays.
  for (int nRow = 2; nRow >= 0; --nRow) {
    // Once the second row is cleared only one point is left, too few to be stored. The function
    // with 5 and 10 therefore stays, and so does the plot drawn from it.
    type(0, nRow, "");
    type(1, nRow, "");
  }
  EXPECT_EQ(definition.GetXValues(), (std::vector<float>{5.0f, 10.0f}));
  EXPECT_EQ(pane.GetPlot().GetXValueList(0), (std::vector<float>{5.0f, 10.0f}));
  EXPECT_TRUE(OKEnabled(dialog));
}

TEST(RotorSlices, TheRowLabelHasThreeDigitsButWholeMetres) {
  // 57.5 fits into three digits and keeps its decimal. 101.25 has used its three digits on whole
  // metres and becomes 101 m.
  for (const auto& [metres, text] : std::vector<std::pair<float, const char*>>{
           {80.0f, "80 m"}, {57.5f, "57.5 m"}, {101.25f, "101 m"}, {0.5f, "0.5 m"}}) {
    EXPECT_EQ(FormatSliceHeight(metres), text) << metres;
  }
}

// Covers the pane from its first proposal to a stored column: one sensor per height, a lower limit
// on the hub height, a height left out and taken back, and the change between diagram and table.
TEST_F(DlgCalculatedColumnDefinitionTest, TheRotorPaneOffersASensorPerHeightAndFloorsTheTurbineSize) {
  RunCommand(CPageConfigColumns::kAddColumnID, [&](Dlg& dialog) {
    ChooseClass(dialog, 17);
    auto& pane = dynamic_cast<CSubdlgCCREWS&>(PaneOf(dialog, 17));
    const auto& definition =
        dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionREWS&>(*dialog.GetCurrentDefinition());
    CComboBoxList& slices = pane.GetSliceList();
    // One row per height of the paired anemometers, highest first, each
    // offering "<ignore>" and the sensors at its height, the first chosen.
    std::vector<float> heights;
    for (const std::string& id : m_speeds) {
      // Sensors at the same height share a row, so each height is taken once. The list is then
      // sorted from the highest down to match the order of the rows.
      const float height = Frame().FindColumnByID(id)->GetHeightInMetres();
      if (std::find(heights.begin(), heights.end(), height) == heights.end()) {
        heights.push_back(height);
      }
    }
    std::sort(heights.begin(), heights.end(), std::greater<>());
    EXPECT_EQ(slices.GetRowCount(), static_cast<int>(heights.size()));
    for (int nRow = 0; nRow < slices.GetRowCount(); ++nRow) {
      // Entry 0 is "<ignore>", so a row needs at least two entries, and index 1 means that its
      // first sensor is chosen.
      const CComboBoxOfIntegers* pRow = slices.GetRowCombo(nRow);
      EXPECT_EQ(pRow->itemText(0), QStringLiteral("<ignore>"));
      EXPECT_GE(pRow->count(), 2) << nRow;
      EXPECT_EQ(pRow->currentIndex(), 1) << nRow;
    }
    // Compares the heights in order as well as in number, so the definition has to list them from
    // the highest down like the rows.
    EXPECT_EQ(definition.GetSliceHeights(Frame()), heights);
    EXPECT_TRUE(Control<QRadioButton>(pane, CSubdlgCCREWS::kCubeMeanID)->isChecked());
    EXPECT_TRUE(OKEnabled(dialog)) << Warning(dialog).toStdString();
    // The diagram follows each keystroke; the text typed stays.
    auto* pHub = Control<QLineEdit>(pane, CSubdlgCCREWS::kHubHeightID);
    struct SCase {
      const char* text;
      float stored;
    };
    // Both "2" and an empty field store 5, the lower limit, while 85 is stored as typed. The text
    // itself is never corrected, so a user can go on typing after a first digit that is too small.
    for (const SCase& c : std::vector<SCase>{{"2", 5.0f}, {"", 5.0f}, {"85", 85.0f}}) {
      pHub->setText(QString::fromUtf8(c.text));
      // Qt sends textEdited only for a user's typing and not for setText, so the signal is emitted
      // here to stand for the keystroke.
      emit pHub->textEdited(pHub->text());
      EXPECT_FLOAT_EQ(definition.m_fHubHeight, c.stored) << c.text;
      EXPECT_FLOAT_EQ(pane.GetDiagram().m_fHubHeight, c.stored) << c.text;
      EXPECT_EQ(pHub->text(), QString::fromUtf8(c.text));
    }
    // "<ignore>" drops that height's sensor.
    CComboBoxOfIntegers* pLast = slices.GetRowCombo(slices.GetRowCount() - 1);
    pLast->setCurrentIndex(0);
    emit pLast->activated(0);
    EXPECT_EQ(definition.GetInputColumns(Frame()).size(), heights.size() - 1);
    // Choosing the sensor again has to restore the full set. The column added below therefore uses
    // all the heights, not the shortened list.
    pLast->setCurrentIndex(1);
    emit pLast->activated(1);
    EXPECT_EQ(definition.GetInputColumns(Frame()).size(), heights.size());
    // The table view replaces the diagram.
    Control<QRadioButton>(pane, CSubdlgCCREWS::kTableViewID)->click();
    EXPECT_FALSE(pane.GetDiagram().isVisible());
    EXPECT_TRUE(pane.GetAreaTable().isVisible());
    TypeID(dialog, "Rotor speed");
    return true;
  });
  const CDataColumn* pRotor = Frame().FindColumnByID("Rotor speed");
  ASSERT_NE(pRotor, nullptr);
  // A copy taken before the edit, used twice: to check the hub height that was stored, and to show
  // that opening and accepting changes nothing.
  const auto before = pRotor->GetCalculator()->CloneDefinition();
  EXPECT_FLOAT_EQ(dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionREWS&>(*before).m_fHubHeight, 85.0f);
  // Opened again and kept, the definition does not change.
  SelectColumn("Rotor speed");
  RunCommand(CPageConfigColumns::kEditDefinitionID, [&](Dlg& dialog) {
    EXPECT_EQ(Control<QLineEdit>(PaneOf(dialog, 17), CSubdlgCCREWS::kHubHeightID)->text(), QStringLiteral("85"));
    return true;
  });
  EXPECT_TRUE(Frame().FindColumnByID("Rotor speed")->GetCalculator()->GetDefinition()->IsEqual(*before, true));
}

// The first column decides what the second list offers, as in the combination pane. Besides this
// the test checks the diagram of the two booms and the validation of the orientation.
TEST_F(DlgCalculatedColumnDefinitionTest, TheBoomPaneFollowsTheFirstCandidatesUnitsAndDrawsBothBooms) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 4);
  auto& pane = dynamic_cast<CSubdlgCCCombineByBoomOrientation&>(PaneOf(dialog, 4));
  const auto& definition = dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionCombineByBoomOrientation&>(
      *dialog.GetCurrentDefinition());
  // The first column is chosen before the second, because the second list is made up from the
  // first one's units.
  ChooseColumn(pane, CSubdlgCCCombineByBoomOrientation::kFirstComboID, Frame(), m_speeds[0]);
  ChooseColumn(pane, CSubdlgCCCombineByBoomOrientation::kSecondComboID, Frame(), m_speeds[1]);
  EXPECT_TRUE(Control(pane, CSubdlgCCCombineByBoomOrientation::kDirectionComboID)->isEnabled());
  EXPECT_TRUE(OKEnabled(dialog)) << Warning(dialog).toStdString();
  // Both booms in the palette's first two colours, with their sectors.
  const auto& diagram = pane.GetDiagram();
  // An assertion, since the next two lines index both booms.
  ASSERT_EQ(diagram.m_aBooms.size(), 2u);
  EXPECT_EQ(diagram.m_aBooms[0].m_crBoomColor, pane.GetPalette()[0]);
  EXPECT_EQ(diagram.m_aBooms[1].m_crBoomColor, pane.GetPalette()[1]);
  EXPECT_FALSE(diagram.m_aSectors.empty());
  // The second list offers the first candidate's units only.
  ChooseColumn(pane, CSubdlgCCCombineByBoomOrientation::kFirstComboID, Frame(), m_temperature);
  const CDataColumn& temperature = *Frame().FindColumnByID(m_temperature);
  for (const auto& option :
       Control<CComboBoxOfColumns>(pane, CSubdlgCCCombineByBoomOrientation::kSecondComboID)->GetOptions()) {
    // Only entries that stand for a column are allowed here, and the lookup after it needs the
    // key.
    ASSERT_NE(option.GetColumnKey(), nullptr);
    EXPECT_EQ(Frame().FindColumnByID(option.GetColumnKey()->m_sColumnID)->GetUnits().m_iUnits,
              temperature.GetUnits().m_iUnits);
  }
  // Both speeds are chosen again. The temperature has changed what the second list offers, and
  // with it the earlier second choice.
  ChooseColumn(pane, CSubdlgCCCombineByBoomOrientation::kFirstComboID, Frame(), m_speeds[0]);
  ChooseColumn(pane, CSubdlgCCCombineByBoomOrientation::kSecondComboID, Frame(), m_speeds[1]);
  // An orientation emptied of digits keeps OK off until a number is typed.
  auto* pOptimal = Control<QLineEdit>(pane, CSubdlgCCCombineByBoomOrientation::kOptimalEditID);
  EXPECT_EQ(pOptimal->text(), QStringLiteral("45"));
  pOptimal->setText(QString());
  EXPECT_EQ(Warning(dialog), QStringLiteral("Invalid column definition"));
  EXPECT_FALSE(OKEnabled(dialog));
  pOptimal->setText(QStringLiteral("90"));
  // The emptied field left the definition invalid; the typed number is stored and makes it valid
  // again without any other change.
  EXPECT_FLOAT_EQ(definition.m_fOptimalBoomOffset, 90.0f);
  EXPECT_TRUE(OKEnabled(dialog));
}

// The pane runs a regression of its own from its settings. The test therefore looks at two things
// after a change: the stored definition, and the regression computed from it.
TEST_F(DlgCalculatedColumnDefinitionTest, TheReconstructionPaneRecomputesItsRegressionAndChecksTheRequirements) {
  Dlg dialog(&Frame(), nullptr, std::string(), nullptr);
  dialog.show();
  ChooseClass(dialog, 15);
  auto& pane = dynamic_cast<CSubdlgCCReconstructAndAverage&>(PaneOf(dialog, 15));
  const auto& definition = dynamic_cast<const aeolyx_engine_lib::CCalculatedColumnDefinitionReconstructAndAverage&>(
      *dialog.GetCurrentDefinition());
  // A new column: the table view, 72 sectors, 20 occurrences, R2 0.9, the
  // frame's two highest speeds and a direction.
  EXPECT_TRUE(pane.GetTable().isVisible());
  EXPECT_FALSE(pane.GetPlot().isVisible());
  EXPECT_EQ(Control<QComboBox>(pane, CSubdlgCCReconstructAndAverage::kSectorsComboID)->currentText(),
            QStringLiteral("72"));
  EXPECT_EQ(Control<QLineEdit>(pane, CSubdlgCCReconstructAndAverage::kOccurrencesID)->text(), QStringLiteral("20"));
  EXPECT_EQ(Control<QLineEdit>(pane, CSubdlgCCReconstructAndAverage::kMinimumR2ID)->text(), QStringLiteral("0.9"));
  EXPECT_TRUE(OKEnabled(dialog)) << Warning(dialog).toStdString();
  // The regression has one bin per direction sector, so the size of the list shows which number of
  // sectors it was computed with.
  EXPECT_EQ(pane.GetRegression().m_aBins.size(), 72u);
  // The note names the flag as the dataset calls it, so the expected text is built from the
  // frame's own flag settings.
  EXPECT_EQ(Control<QLabel>(pane, CSubdlgCCReconstructAndAverage::kShadingNoteID)->text().toStdString(),
            "*The tower shading flag is '" + Frame().GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading +
                "'.");
  // The first list offers mean speeds only; the regression follows the sectors.
  for (const auto& option :
       Control<CComboBoxOfColumns>(pane, CSubdlgCCReconstructAndAverage::kFirstComboID)->GetOptions()) {
    ASSERT_NE(option.GetColumnKey(), nullptr);
    const CDataColumn* pColumn = Frame().FindColumnByID(option.GetColumnKey()->m_sColumnID);
    EXPECT_EQ(pColumn->GetType(), kMeanSpeed);
    EXPECT_EQ(pColumn->GetSubtype(), 1);
  }
  Choose(*Control<CComboBoxOfIntegers>(pane, CSubdlgCCReconstructAndAverage::kSectorsComboID), 12);
  // The new number has to arrive in the definition and in the regression. If only the first
  // changed, the table and the rose would still show the old sectors.
  EXPECT_EQ(definition.m_iNumSectors, 12);
  EXPECT_EQ(pane.GetRegression().m_aBins.size(), 12u);
  // The graph view shows the rose and tells the host nothing.
  Control<QRadioButton>(pane, CSubdlgCCReconstructAndAverage::kGraphViewID)->click();
  EXPECT_TRUE(pane.GetPlot().isVisible());
  EXPECT_FALSE(pane.GetTable().isVisible());
  // A least R2 without a number keeps OK off until one is typed.
  auto* pR2 = Control<QLineEdit>(pane, CSubdlgCCReconstructAndAverage::kMinimumR2ID);
  // A text without a number is refused in the same way as in the other panes. The regression is
  // compared again only after a number has been typed.
  pR2->setText(QStringLiteral("high"));
  EXPECT_EQ(Warning(dialog), QStringLiteral("Invalid column definition"));
  EXPECT_FALSE(OKEnabled(dialog));
  pR2->setText(QStringLiteral("0.95"));
  EXPECT_FLOAT_EQ(definition.m_fMinR2, 0.95f);
  EXPECT_FLOAT_EQ(pane.GetRegression().m_Settings.m_fMinimumR2, 0.95f) << "recomputed with the new requirement";
  EXPECT_TRUE(OKEnabled(dialog));

  // Its companion lists deviation columns first, then maximum columns.
  ChooseClass(dialog, 16);
  // This list belongs to the pane of the deviations and maxima, which shares control names with
  // the first one and is therefore searched by its class.
  const auto& options =
      Control<CComboBoxOfColumns>(PaneOf(dialog, 16), CSubdlgCCReconstructAndAverageSDMax::kFirstComboID)->GetOptions();
  ASSERT_FALSE(options.empty());
  // Starts at 2, the subtype of the deviations. The subtype may stay or rise to 4 along the list
  // but never fall, so a single deviation listed after a maximum makes the test fail.
  std::int32_t lastSubtype = 2;
  for (const auto& option : options) {
    const CDataColumn* pColumn = Frame().FindColumnByID(option.GetColumnKey()->m_sColumnID);
    EXPECT_TRUE(pColumn->GetSubtype() == 2 || pColumn->GetSubtype() == 4);
    EXPECT_GE(pColumn->GetSubtype(), lastSubtype) << "deviations before maxima";
    lastSubtype = pColumn->GetSubtype();
  }
}

}  // namespace
}  // namespace ui
