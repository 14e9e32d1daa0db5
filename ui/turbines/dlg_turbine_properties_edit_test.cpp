// The turbine properties editor and viewer: the checks as the user types,
// the hub heights, the curve pages' tabs, rows and buttons, the hysteresis
// page, import and export; the viewer's texts; the comparison's series.
#include "ui/turbines/dlg_turbine_properties_edit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>
#include <set>

#include "engine/vocabulary/turbines/turbine_file.h"
#include "grids/array_grid.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "widgets/control_ids.h"
#include "widgets/controls/hyper_link.h"
#include "ui/turbines/dlg_turbine_compare.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "ui/turbines/list_ctrl_turbine_library.h"
#include "ui/turbines/turbine_library_test_helper.h"
#include "ui/turbines/turbine_pages.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CTurbineProperties;
using testing::MakeTurbine;

// Runs each test against a real dialog over a library on disk that holds two known names.
// m_library is declared before m_pEditor, so the dialog is destroyed first and the library it was
// given still exists at that moment.
class TurbineEditorTest : public testing::CTurbineFolders {
 protected:
  // Writes "Taken" so that a name can collide, and "New Turbine" so that a test can open the
  // editor under a name already stored. Calling it again in one test builds the new dialog before
  // the old one is destroyed by the assignment; references obtained from Edit or Curves before
  // that call no longer hold.
  void Open(const CTurbineProperties& turbine) {
    m_library = {};
    WriteTurbine(User(), "Taken.wtp", "Taken");
    WriteTurbine(User(), "New Turbine.wtp", "New Turbine");
    m_library.Load();
    m_pEditor = std::make_unique<CDlgTurbinePropertiesEdit>(turbine, m_library, nullptr);
    m_pEditor->show();
  }
  // Dereferences the control found without a check, so the ID must belong to a QLineEdit of the
  // open dialog.
  QLineEdit& Edit(int nID) const { return *FindControlAs<QLineEdit>(*m_pEditor, nID); }
  bool OK() const { return FindControlAs<QPushButton>(*m_pEditor, IDOK)->isEnabled(); }
  // Casting to a reference throws std::bad_cast when the page is of another type, so a changed
  // page order fails the test at once. Page 0 holds the power curves and page 1 the derating
  // curves.
  CTurbineCurvesPage& Curves(int nPage) const { return dynamic_cast<CTurbineCurvesPage&>(m_pEditor->GetPage(nPage)); }
  CTurbineHysteresisPage& Hysteresis() const { return dynamic_cast<CTurbineHysteresisPage&>(m_pEditor->GetPage(3)); }

  CTurbineLibrary m_library;
  std::unique_ptr<CDlgTurbinePropertiesEdit> m_pEditor;
};

// Hysteresis starts switched off with both condition lists empty, so the first half can meet name
// warnings only and the second half starts from nothing.
TEST_F(TurbineEditorTest, ChecksTheNameAndTheHysteresisConditionsAsTheUserTypes) {
  CTurbineProperties turbine = MakeTurbine("New Turbine");
  turbine.m_bEnableHighWindHysteresis = false;
  turbine.m_CutOutConditions.m_aPoints.clear();
  turbine.m_RestartConditions.m_aPoints.clear();
  Open(turbine);
  EXPECT_TRUE(OK()) << "a name the library holds passes while it is the name the editor opened with";
  // Other turbines' names are compared without letter case and outer blanks, so " TAKEN" meets
  // "Taken". The name the editor opened with is exempt in any letter case but not with an added
  // blank: "new turbine" passes while "New Turbine " is refused. Three blanks count neither as
  // empty nor as taken.
  const struct {
    const char* szName;
    const char* szWarning;
  } names[] = {{"", "You must enter a description for this turbine."},
               {"Taken", "A turbine with this name already exists."},
               {" Taken ", "A turbine with this name already exists."},
               {"New Turbine ", "A turbine with this name already exists."},
               {"taken", "A turbine with this name already exists."},
               {" TAKEN", "A turbine with this name already exists."},
               {"   ", ""},
               {"new turbine", ""},
               {"New Turbine", ""}};
  for (const auto& c : names) {
    SCOPED_TRACE(c.szName);
    Edit(CDlgTurbinePropertiesEdit::kDescriptionID).setText(QString::fromLatin1(c.szName));
    // The warning, the OK button and the visible label must agree after each change, since the
    // user sees only the last two.
    EXPECT_EQ(m_pEditor->GetWarning(), c.szWarning);
    EXPECT_EQ(OK(), std::string(c.szWarning).empty());
    EXPECT_EQ(FindControlAs<QLabel>(*m_pEditor, CDlgTurbinePropertiesEdit::kWarningTextID)->text().toStdString(),
              c.szWarning);
  }

  CTurbineHysteresisPage& page = Hysteresis();
  // With both lists empty two conditions are missing, and the cut-out sentence is the one shown;
  // the restart sentence appears only once a cut-out point is complete.
  page.GetSwitch()->click();
  EXPECT_EQ(m_pEditor->GetWarning(),
            "To enable HWH for this turbine, you must specify at least one value of cut-out speed.");
  // SetText takes the column first and then the row, while OnGridCellChanged takes the row first.
  // The test calls the notification itself after writing the cells directly.
  page.GetCutOutGrid().SetText(0, 0, QStringLiteral("25"));
  page.OnGridCellChanged(0, 0);
  EXPECT_EQ(m_pEditor->GetWarning(),
            "To enable HWH for this turbine, you must specify at least one value of cut-out speed.")
      << "a speed without its period is no condition";
  EXPECT_EQ(page.GetLeftOutLine().text(), "1 row with an empty cell is left out.");
  // Completes the pair 25 and 600 in the first row, so the cut-out list has its point and the
  // check moves on to the restart list.
  page.GetCutOutGrid().SetText(1, 0, QStringLiteral("600"));
  page.OnGridCellChanged(0, 1);
  EXPECT_EQ(m_pEditor->GetWarning(),
            "To enable HWH for this turbine, you must specify at least one value of restart speed.");
  page.GetRestartGrid().SetText(0, 0, QStringLiteral("20"));
  page.GetRestartGrid().SetText(1, 0, QStringLiteral("600"));
  page.OnGridCellChanged(0, 1);
  EXPECT_EQ(m_pEditor->GetWarning(), "");
  EXPECT_TRUE(OK());
  // Switching off clears the flag alone. The pair of 25 and 600 stays in the turbine, so the user
  // does not lose typed conditions by trying the switch.
  page.GetSwitch()->click();
  EXPECT_FALSE(m_pEditor->GetTurbine().m_bEnableHighWindHysteresis);
  EXPECT_EQ(m_pEditor->GetTurbine().m_CutOutConditions.m_aPoints.size(), 1u) << "the conditions stay";
}

TEST_F(TurbineEditorTest, ReadsHubHeightsAndCurveRowsAndKeepsTheirPairs) {
  Open(MakeTurbine("Model"));
  CArrayGrid& hubs = m_pEditor->GetHubHeightsGrid();
  EXPECT_EQ(hubs.GetNumberOfRows(), CDlgTurbinePropertiesEdit::kHubHeightRows);
  // Rows 0, 2 and 11 are filled with gaps between them. The heights are gathered from top to
  // bottom and the empty rows skipped, which gives 80, 100, 120; row 11 needs a grid of at least
  // twelve rows.
  hubs.SetText(0, 0, QStringLiteral("80"));
  hubs.SetText(0, 2, QStringLiteral("100"));
  hubs.SetText(0, 11, QStringLiteral("120"));
  m_pEditor->OnGridCellChanged(11, 0);
  EXPECT_EQ(m_pEditor->GetTurbine().m_afHubHeights, (std::vector<float>{80.0f, 100.0f, 120.0f}));

  // Speeds in rows 1 to 5, powers in rows 1 to 4 and 6: the fifth and the
  // sixth row are left out rather than paired with each other.
  CTurbineCurvesPage& power = Curves(0);
  CArrayGrid& grid = power.GetGrid();
  // Empties the rows used below, because points left from the turbine opened would mix with the
  // new ones and the exact comparison of the curve would fail.
  for (int row = 0; row < 8; ++row) {
    grid.SetText(0, row, QString());
    grid.SetText(1, row, QString());
  }
  for (int row = 0; row < 5; ++row) {
    grid.SetText(0, row, QString::number(3 + row));
  }
  // Row 4 then has speed 7 without a power and row 5 has power 600 without a speed. Packing each
  // column on its own would join them into a false point of 7 and 600, which is what the expected
  // four points rule out.
  for (const int row : {0, 1, 2, 3, 5}) {
    grid.SetText(1, row, QString::number(100 * (row + 1)));
  }
  // A single notification for the cell written last has to be enough: the page reads the whole
  // table again, not just the cell named.
  power.OnGridCellChanged(5, 1);
  const aeolyx_engine_lib::CTurbinePowerCurve& curve = m_pEditor->GetTurbine().m_aPowerCurves[0];
  EXPECT_EQ(curve.GetWindSpeeds(), (std::vector<float>{3.0f, 4.0f, 5.0f, 6.0f}));
  EXPECT_EQ(curve.GetPowerOutputs(), (std::vector<float>{100.0f, 200.0f, 300.0f, 400.0f}));
  EXPECT_EQ(power.GetLeftOutLine().text(), "2 rows with an empty cell are left out.");
}

// Escape in the power-curve table: the first ends the cell's edit without
// its text, the next closes the editor as Cancel does.
TEST_F(TurbineEditorTest, EscapeInThePowerCurveTableEndsTheEditThenClosesTheEditor) {
  Open(MakeTurbine("Model"));
  CArrayGrid& grid = Curves(0).GetGrid();
  const QString before = grid.GetText(1, 0);
  grid.setFocus();
  // Opens the cell's editor with a text that differs from the stored one, so an Escape that kept
  // the text would show in the comparison below. The assertions stop the test here because the
  // next key needs an active editor.
  ASSERT_TRUE(grid.StartEdit(1, 0, QStringLiteral("12345")));
  ASSERT_NE(grid.GetActiveEditor(), nullptr);
  QTest::keyClick(grid.GetActiveEditor(), Qt::Key_Escape);
  EXPECT_EQ(grid.GetActiveEditor(), nullptr);
  EXPECT_EQ(grid.GetText(1, 0), before);
  EXPECT_TRUE(m_pEditor->isVisible());
  // This key goes to the grid, not to the dialog. With no edit open the grid must let Escape
  // through, or the window would stay open.
  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_FALSE(m_pEditor->isVisible());
  EXPECT_EQ(m_pEditor->result(), QDialog::Rejected);
}

TEST_F(TurbineEditorTest, CurveTabsFollowTheirKeysAndAddAndDeleteKeepOneCurve) {
  // A default turbine brings one power curve at 1.225 and one derating curve at sea level, so each
  // page starts at the smallest number of tabs, where Delete is disabled.
  Open(CTurbineProperties());
  CTurbineCurvesPage& power = Curves(0);
  EXPECT_EQ(power.GetTabLabels(), std::vector<QString>{QStringLiteral("1.225 kg/m\u00b3")});
  EXPECT_FALSE(power.GetDeleteButton()->isEnabled());
  power.GetAddButton()->click();
  EXPECT_EQ(power.GetTabLabels().size(), 2u);
  // Adding selects the new curve, so the key typed next belongs to it and not to the first one.
  EXPECT_EQ(power.GetSelectedCurve(), 1);
  EXPECT_TRUE(power.GetDeleteButton()->isEnabled());
  power.GetKeyEdit()->setText(QStringLiteral("1.1"));
  // QLineEdit::setText emits textChanged but not textEdited, so the signal that stands for a
  // user's typing is emitted by hand.
  emit power.GetKeyEdit()->textEdited(power.GetKeyEdit()->text());
  // The tab is labelled with three decimals, so a typed 1.1 reads 1.100, while the turbine holds
  // the number itself.
  EXPECT_EQ(power.GetTabLabels()[1], QStringLiteral("1.100 kg/m\u00b3"));
  EXPECT_FLOAT_EQ(m_pEditor->GetTurbine().m_aPowerCurves[1].GetAirDensity(), 1.1f);
  // Delete removes the selected second curve. The selection has to move back to index 0, since
  // index 1 no longer exists.
  power.GetDeleteButton()->click();
  EXPECT_EQ(power.GetTabLabels().size(), 1u);
  EXPECT_EQ(power.GetSelectedCurve(), 0);

  CTurbineCurvesPage& derating = Curves(1);
  EXPECT_EQ(derating.GetTabLabels(), std::vector<QString>{QStringLiteral("Sea level")});
  EXPECT_FALSE(derating.GetAddButton()->isEnabled()) << "derating is off";
  // The derating switch both sets the turbine's flag and enables Add, which was disabled before
  // the click; without it the next click would do nothing.
  FindControlAs<QCheckBox>(derating, CTurbineCurvesPage::kDeratingSwitchID)->click();
  EXPECT_TRUE(m_pEditor->GetTurbine().m_bEnableTemperatureDerating);
  derating.GetAddButton()->click();
  derating.GetKeyEdit()->setText(QStringLiteral("1500"));
  emit derating.GetKeyEdit()->textEdited(derating.GetKeyEdit()->text());
  EXPECT_EQ(derating.GetTabLabels(), (std::vector<QString>{QStringLiteral("Sea level"), QStringLiteral("1,500m")}));
}

TEST_F(TurbineEditorTest, ImportsATurbineFileOfEachExtensionAndLeavesTheTurbineOnADamagedOne) {
  Open(CTurbineProperties());
  // The passes share one editor, so each import has to replace the result of the one before. The
  // last pass leaves "Imported lwtg", which the failed imports below must not change.
  for (const char* szExtension : {"wtp", "wtg", "lwtg"}) {
    SCOPED_TRACE(szExtension);
    const std::string path = In(m_data.GetPath(), std::string("import.") + szExtension);
    WriteTurbine(m_data.GetPath(), std::string("import.") + szExtension, std::string("Imported ") + szExtension);
    // The answer is queued before the click, because the click runs the whole import, file prompt
    // included, before it returns.
    m_prompts.AnswerOpenFiles({path});
    FindControlAs<QPushButton>(*m_pEditor, CDlgTurbinePropertiesEdit::kImportID)->click();
    EXPECT_EQ(Edit(CDlgTurbinePropertiesEdit::kDescriptionID).text().toStdString(),
              std::string("Imported ") + szExtension);
    // The turbine opened had one power curve. Two here show that the file's curves arrived, and
    // two tabs that the page was rebuilt from them.
    EXPECT_EQ(m_pEditor->GetTurbine().m_aPowerCurves.size(), 2u);
    EXPECT_EQ(Curves(0).GetTabLabels().size(), 2u);
  }
  // A copy, not a reference, so that it keeps the state before the failed imports for the
  // comparisons below.
  const CTurbineProperties before = m_pEditor->GetTurbine();
  const std::string damaged = In(m_data.GetPath(), "damaged.wtp");
  // Keeps the first 700 characters of the file written in the first pass, so the text breaks off
  // in the middle. The file must be longer than that for the cut to damage it.
  WriteText(damaged, ReadText(In(m_data.GetPath(), "import.wtp")).substr(0, 700));
  m_prompts.AnswerOpenFiles({damaged});
  m_prompts.AnswerMessageBoxSaying("File: " + damaged, platform::EPromptAnswer::Ok);
  FindControlAs<QPushButton>(*m_pEditor, CDlgTurbinePropertiesEdit::kImportID)->click();
  // Compares the whole turbine, so a reader that had filled in some fields before failing would be
  // noticed, not only one that changed the name.
  EXPECT_TRUE(m_pEditor->GetTurbine() == before);
  EXPECT_EQ(Edit(CDlgTurbinePropertiesEdit::kDescriptionID).text().toStdString(), "Imported lwtg");

  // A file the reader refuses for a value: the reader's sentence, the file,
  // the field and the value.
  CTurbineProperties zero = MakeTurbine("Zero rated");
  // The file is complete and readable this time; only its value is impossible. This exercises the
  // refusal for a value rather than the one for a broken text.
  zero.m_fRatedPower = 0.0f;
  WriteTurbine(m_data.GetPath(), "zero.wtp", zero);
  m_prompts.AnswerOpenFiles({In(m_data.GetPath(), "zero.wtp")});
  m_prompts.AnswerMessageBoxSaying("File: " + In(m_data.GetPath(), "zero.wtp") + "\n`Zero rated`: rated power = 0",
                                   platform::EPromptAnswer::Ok);
  FindControlAs<QPushButton>(*m_pEditor, CDlgTurbinePropertiesEdit::kImportID)->click();
  EXPECT_TRUE(m_pEditor->GetTurbine() == before);
  // The general sentence must be absent, since the notice already gives the exact reason.
  EXPECT_FALSE(m_prompts.GetQuestions().back().strText.find("Unable to import file.") != std::string::npos);
}

// One rule for the editor's OK and the reader: each value the editor
// refuses, the reader refuses with the same key and field, and what OK
// lets through the library lists at its next load.
TEST_F(TurbineEditorTest, OKAndTheReaderRefuseTheSameValues) {
  using FChange = std::function<void(CTurbineProperties&)>;
  // Every case puts one fault into an otherwise acceptable turbine. The field texts count from 1,
  // so the height at index 1 of {80, 0} is "hub height 2". In 3-4-5-1.5-16 the fourth speed is
  // named, being the first that is not above its predecessor.
  const struct {
    const char* szWhat;
    FChange change;
    const char* szKey;
    const char* szField;
  } cases[] = {
      {"rated power 0", [](CTurbineProperties& t) { t.m_fRatedPower = 0.0f; },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "rated power = 0"},
      {"rotor diameter 0", [](CTurbineProperties& t) { t.m_fRotorDiameter = 0.0f; },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "rotor diameter = 0"},
      {"hub height 0", [](CTurbineProperties& t) { t.m_afHubHeights = {80.0f, 0.0f}; },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "hub height 2 = 0"},
      {"speeds 3-4-5-1.5-16",
       [](CTurbineProperties& t) { t.m_aPowerCurves[0].SetPoints({3, 4, 5, 1.5f, 16}, {10, 80, 200, 300, 400}); },
       "ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING", "power curve 1 wind speed 4 = 1.5"},
      {"derating temperatures 40-30-20",
       [](CTurbineProperties& t) {
         // Both later temperatures fall, 30 after 40 and 20 after 30. The first break is the one
         // reported, hence temperature 2 and not 3.
         t.m_aDeratingCurves[0].m_afTemperatures = {40, 30, 20};
         t.m_aDeratingCurves[0].m_afPowerOutputs = {900, 950, 1000};
       },
       "ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING", "derating curve 1 temperature 2 = 30"},
      {"an empty power curve", [](CTurbineProperties& t) { t.m_aPowerCurves[1].SetPoints({}, {}); },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 2: 0 points"},
      {"a power of twice the rating",
       [](CTurbineProperties& t) { t.m_aPowerCurves[0].SetPoints({3, 4, 5, 6}, {10, 80, 200, 2000}); },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 power output 4 = 2000"},
      {"a curve density of 2", [](CTurbineProperties& t) { t.m_aPowerCurves[0].SetAirDensity(2.0f); },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 air density = 2"},
      {"a high shutdown temperature of -300", [](CTurbineProperties& t) { t.m_fHighTemperatureShutdown = -300.0f; },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "high shutdown temperature = -300"},
      {"a cut-out speed of -1", [](CTurbineProperties& t) { t.m_CutOutConditions.SetPoints({-1.0f}, {600.0f}); },
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "cut-out condition 1 speed = -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // A new turbine for each case keeps the faults from adding up, which would let an earlier one
    // be reported in place of the one under test.
    CTurbineProperties turbine = MakeTurbine("Refused");
    c.change(turbine);
    Open(turbine);
    EXPECT_FALSE(OK());
    const std::optional<callbacks::general_exception> refusal = m_pEditor->GetRefusal();
    // Has to be an assertion, because the lines below dereference the optional.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_STREQ(refusal->what(), c.szKey);
    EXPECT_NE(refusal->GetDetail().find(std::string("`Refused`: ") + c.szField), std::string::npos)
        << refusal->GetDetail();
    // The reader's reason, unless the field's own rule names it first (the
    // density field's range).
    EXPECT_TRUE(m_pEditor->GetWarning().find(c.szField) != std::string::npos ||
                m_pEditor->GetWarning().rfind("Air density must be a number from 0.5 to 1.6", 0) == 0)
        << m_pEditor->GetWarning();

    // The writer has to store the impossible value unchanged, or the reader would have nothing to
    // refuse. The file goes to a folder the library does not load; otherwise the check for no
    // refused files further down would find it.
    WriteTurbine(m_data.GetPath(), "refused.wtp", turbine);
    CTurbineProperties read;
    const std::optional<SRefusedTurbineFile> refused =
        LoadTurbineFileWithReason(In(m_data.GetPath(), "refused.wtp"), read);
    ASSERT_TRUE(refused.has_value());
    EXPECT_STREQ(refused->m_reason.what(), c.szKey);
    EXPECT_NE(refused->m_reason.GetDetail().find(std::string("`Refused`: ") + c.szField), std::string::npos)
        << refused->m_reason.GetDetail();
    // The library applies the same rule when a turbine is added, so a caller that goes round the
    // editor is stopped too, here by an exception.
    EXPECT_THROW(m_library.AddTurbine(turbine, CTurbineLibrary::kUserFolderKey), callbacks::general_exception);
  }

  // Typed in the window: rated power 0 keeps OK disabled, 2000 lets it
  // through, and the turbine OK took is listed at the next load.
  Open(MakeTurbine("Typed"));
  // setText acts on the open dialog, so the check runs again for each value. Zero is inside the
  // number range of the field, and it is the reader's rule that refuses it.
  Edit(CDlgTurbinePropertiesEdit::kRatedPowerID).setText(QStringLiteral("0"));
  EXPECT_FALSE(OK());
  EXPECT_NE(m_pEditor->GetWarning().find("rated power = 0"), std::string::npos);
  Edit(CDlgTurbinePropertiesEdit::kRatedPowerID).setText(QStringLiteral("2000"));
  ASSERT_TRUE(OK()) << m_pEditor->GetWarning();
  CTurbineProperties accepted = m_pEditor->GetTurbine();
  ASSERT_GE(m_library.AddTurbine(accepted, CTurbineLibrary::kUserFolderKey), 0);
  // A second library object reads the folders anew, so the turbine is found only if it was written
  // and can be read back.
  CTurbineLibrary next;
  next.Load();
  EXPECT_GE(next.FindTurbineByName("Typed"), 0);
  // Also shows that the refused AddTurbine calls above left no file behind in the user folder.
  EXPECT_TRUE(next.GetRefusedFiles().empty());

  // At the bound: 1851.80 kW is within 150 % of a typed 1234.54 kW (1851.81).
  // Five significant digits in the file made them 1851.8 and 1234.5, which
  // the reader refused; the file holds what the editor checked.
  CTurbineProperties atBound = MakeTurbine("At the bound");
  // The limit is 1234.54 * 1.5 = 1851.81, so 1851.80 passes by 0.01. Rounded to 1234.5 the limit
  // would be 1851.75, and the power of 1851.8 would lie above it. Every curve gets these points,
  // so each of them sits at the bound.
  for (aeolyx_engine_lib::CTurbinePowerCurve& curve : atBound.m_aPowerCurves) {
    curve.SetPoints({3.0f, 4.0f, 5.0f, 6.0f}, {10.0f, 80.0f, 200.0f, 1851.80f});
  }
  Open(atBound);
  Edit(CDlgTurbinePropertiesEdit::kRatedPowerID).setText(QStringLiteral("1234.54"));
  ASSERT_TRUE(OK()) << m_pEditor->GetWarning();
  accepted = m_pEditor->GetTurbine();
  // Exact comparison on purpose: a tolerance would hide the lost digits this part is about.
  EXPECT_EQ(accepted.m_fRatedPower, 1234.54f);
  ASSERT_GE(m_library.AddTurbine(accepted, CTurbineLibrary::kUserFolderKey), 0);
  CTurbineLibrary restarted;
  restarted.Load();
  const int found = restarted.FindTurbineByName("At the bound");
  // Stops here when the turbine was not found, since a negative index must not reach GetTurbines
  // below. The message then lists why files were refused.
  ASSERT_GE(found, 0) << DescribeRefusedTurbineFiles(restarted);
  EXPECT_TRUE(restarted.GetRefusedFiles().empty()) << DescribeRefusedTurbineFiles(restarted);
  const CTurbineProperties& read = restarted.GetTurbines()[static_cast<std::size_t>(found)].m_properties;
  EXPECT_EQ(read.m_fRatedPower, 1234.54f);
  EXPECT_EQ(read.m_aPowerCurves.front().GetPowerOutputs().back(), 1851.80f);
}

// The edits show numbers to six significant digits; a turbine saved with
// them untouched keeps every digit it had, a typed one is read as typed.
TEST_F(TurbineEditorTest, NumbersTheUserLeavesKeepEveryDigit) {
  CTurbineProperties turbine = MakeTurbine("Whole");
  // These values have more digits than the edits show, so reading a field's text back would change
  // them: 112.345678 would return as 112.346.
  turbine.m_fRotorDiameter = 112.345678f;
  turbine.m_fRatedPower = 2345.67891f;
  turbine.m_aPowerCurves[0].SetAirDensity(1.2251234f);
  turbine.m_fHighTemperatureShutdown = 40.1234567f;
  turbine.m_fLowTemperatureRestart = -19.8765432f;
  Open(turbine);
  EXPECT_EQ(Edit(CDlgTurbinePropertiesEdit::kRotorDiameterID).text(), "112.346");
  // Changing the name alone makes the editor update its turbine. The assertion on the name below
  // proves that the update took place, so the unchanged numbers are not just the ones from before
  // it.
  Edit(CDlgTurbinePropertiesEdit::kDescriptionID).setText(QStringLiteral("Whole digits"));
  const CTurbineProperties& saved = m_pEditor->GetTurbine();
  ASSERT_EQ(saved.m_strDescription, "Whole digits");
  EXPECT_EQ(saved.m_fRotorDiameter, turbine.m_fRotorDiameter);
  EXPECT_EQ(saved.m_fRatedPower, turbine.m_fRatedPower);
  EXPECT_EQ(saved.m_aPowerCurves[0].GetAirDensity(), turbine.m_aPowerCurves[0].GetAirDensity());
  EXPECT_EQ(saved.m_fHighTemperatureShutdown, turbine.m_fHighTemperatureShutdown);
  EXPECT_EQ(saved.m_fLowTemperatureRestart, turbine.m_fLowTemperatureRestart);
  QLineEdit& diameter = Edit(CDlgTurbinePropertiesEdit::kRotorDiameterID);
  // With the text selected, the first key replaces it and the rest follow. The field ends up with
  // the same text as before, yet it now counts as typed, so the turbine gets 112.346 instead of
  // 112.345678.
  diameter.selectAll();
  QTest::keyClicks(&diameter, QStringLiteral("112.346"));
  EXPECT_EQ(m_pEditor->GetTurbine().m_fRotorDiameter, 112.346f) << "the shown text typed is the user's";
  EXPECT_EQ(m_pEditor->GetTurbine().m_fRatedPower, turbine.m_fRatedPower);
}

TEST_F(TurbineEditorTest, ExportStampsTheWrittenCopyAndProposesTheUserFolder) {
  // The slash in this name cannot stand in a file name. The proposed name turns "m/s" into "mps",
  // while the description inside the file keeps the slash.
  CTurbineProperties turbine = MakeTurbine("3 m/s start");
  Open(turbine);
  const std::string path = In(m_data.GetPath(), "out.wtg");
  m_prompts.AnswerSaveFile(path);
  FindControlAs<QPushButton>(*m_pEditor, CDlgTurbinePropertiesEdit::kExportID)->click();
  // The proposal is the user folder with the extension wtp; the path answered has another folder
  // and wtg, and the file is written there.
  EXPECT_EQ(m_prompts.GetQuestions().back().strInitialPath, User() + "/3 mps start.wtp");
  CTurbineProperties written;
  ASSERT_TRUE(aeolyx_engine_lib::LoadTurbineFile(path, written, {}));
  EXPECT_EQ(written.m_strDescription, "3 m/s start");
  EXPECT_TRUE(written.m_dtCreated.IsValid());
  // Both stamps come from the same moment because the turbine had no creation date yet. They are
  // set on the copy that is written, so exporting does not alter the turbine being edited.
  EXPECT_EQ(written.m_dtCreated, written.m_dtLastModified);
  EXPECT_FALSE(m_pEditor->GetTurbine().m_dtCreated.IsValid()) << "the edited turbine keeps its stamps";

  // This folder does not exist, so the file cannot be written and the user has to be told instead
  // of the failure passing silently.
  m_prompts.AnswerSaveFile(In(m_data.GetPath(), "no/such/folder/out.wtp"));
  m_prompts.AnswerMessageBoxSaying("Failed to export file.", platform::EPromptAnswer::Ok);
  FindControlAs<QPushButton>(*m_pEditor, CDlgTurbinePropertiesEdit::kExportID)->click();
}

TEST(TurbineViewer, ShowsNumbersDatesSourcesAndOnlyWebAddressesAsLinks) {
  // Below 100 a number shows at least three significant figures, so 82 becomes 82.0 and 0.5
  // becomes 0.500. Decimals the value really has are added where they are more: 82.25 keeps two
  // although three figures need only one.
  const struct {
    float value;
    const char* szText;
  } numbers[] = {{1500.0f, "1,500"}, {82.0f, "82.0"}, {0.5f, "0.500"}, {0.0f, "0.00"}, {126.4f, "126.4"},
                 {1234.54f, "1,234.54"}, {82.25f, "82.25"}, {-0.125f, "-0.125"}};
  for (const auto& c : numbers) {
    EXPECT_EQ(FormatTurbineRating(c.value), c.szText);
  }
  EXPECT_EQ(FormatTurbineStamp({}), "N/A");
  // Only http, https and mailto may open. An address without a scheme is not completed, so
  // "maker.example" stays plain text as well.
  for (const auto& [szAddress, bOpens] :
       std::vector<std::pair<const char*, bool>>{{"https://maker.example/x", true},
                                                 {"http://maker.example", true},
                                                 {"mailto:sales@maker.example", true},
                                                 {"file:///etc/passwd", false},
                                                 {"javascript:alert(1)", false},
                                                 {"maker.example", false},
                                                 {"", false}}) {
    EXPECT_EQ(IsOpenableWebsite(szAddress), bOpens) << szAddress;
  }
  CTurbineProperties turbine = MakeTurbine("Viewed");
  // The source text counts only for SOURCE_OTHER; with another type the type's own name is shown
  // and "ignored" must not appear. The regulation 7 below is no regular value and reads as stall
  // control, as everything but 0 does.
  turbine.m_eSourceType = 3;
  turbine.m_strSourceText = "ignored";
  turbine.m_ePowerRegulationType = 7;
  turbine.m_strWebsite = "file:///etc/passwd";
  CDlgTurbinePropertiesView viewer(turbine, nullptr);
  viewer.show();
  // The numbers are the control IDs that the viewer's constructor gives to its value labels, so
  // the two have to be changed together.
  EXPECT_EQ(viewer.GetFieldText(6590), "Tabular data from the manufacturer");
  EXPECT_EQ(viewer.GetFieldText(5708), "Stall control");
  EXPECT_EQ(viewer.GetFieldText(3728), "N/A");
  EXPECT_TRUE(viewer.GetWebsite().GetTarget().empty()) << "shown, never opened";
  EXPECT_EQ(viewer.GetTabs().count(), 4);
  EXPECT_EQ(dynamic_cast<CTurbineCurvesPage&>(*viewer.GetTabs().widget(0)).GetTabLabels().size(), 2u);
  // A page made for viewing has no field for the curve's key, so code that shares the page between
  // the dialogs must expect null.
  EXPECT_EQ(dynamic_cast<CTurbineCurvesPage&>(*viewer.GetTabs().widget(0)).GetKeyEdit(), nullptr);

  // A source of the kind "Other": its own text, or the kind where it has
  // none, never a blank.
  for (const auto& [szText, szShown] : std::vector<std::pair<const char*, const char*>>{
           {"Brochure 2019", "Brochure 2019"}, {"", "Other"}}) {
    CTurbineProperties other = MakeTurbine("Other");
    other.m_eSourceType = CTurbineProperties::SOURCE_OTHER;
    other.m_strSourceText = szText;
    const CDlgTurbinePropertiesView otherViewer(other, nullptr);
    EXPECT_EQ(otherViewer.GetFieldText(6590), szShown) << szText;
  }
}

// A rating that is no number in its range keeps OK disabled and the
// warning names the field and its range, as the other dialogs' notices do.
TEST_F(TurbineEditorTest, RatingsThatAreNoNumbersAreNamedWithTheirRange) {
  Open(MakeTurbine("New Turbine"));
  // The expected text is compared as the start of the warning, which lets the diameter's case
  // leave out its upper limit. The 2000 row restores a good rating before the diameter rows;
  // without it the rated power would still be at fault there.
  const struct {
    int nID;
    const char* szText;
    const char* szWarning;
  } cases[] = {
      {CDlgTurbinePropertiesEdit::kRatedPowerID, "abc", "Rated power must be a number from 0 to 100000."},
      {CDlgTurbinePropertiesEdit::kRatedPowerID, "-5", "Rated power must be a number from 0 to 100000."},
      {CDlgTurbinePropertiesEdit::kRatedPowerID, "2000", ""},
      {CDlgTurbinePropertiesEdit::kRotorDiameterID, "", "Rotor diameter must be a number from 0 to "},
      {CDlgTurbinePropertiesEdit::kRotorDiameterID, "90", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szText);
    Edit(c.nID).setText(QString::fromLatin1(c.szText));
    const std::string shown =
        FindControlAs<QLabel>(*m_pEditor, CDlgTurbinePropertiesEdit::kWarningTextID)->text().toStdString();
    EXPECT_EQ(shown.rfind(c.szWarning, 0), 0u) << shown;
    // An empty expectation is the start of any text, so the check above would pass with any
    // warning shown. This one requires the label to be empty exactly when no warning is expected.
    EXPECT_EQ(shown.empty(), std::string(c.szWarning).empty()) << shown;
    EXPECT_EQ(OK(), std::string(c.szWarning).empty());
  }
  EXPECT_EQ(m_pEditor->GetTurbine().m_fRatedPower, 2000.0f);
}

TEST(TurbineComparison, RepeatsThePaletteKeepsHiddenSeriesAndExplainsAZeroRatedPower) {
  std::vector<CTurbineProperties> models;
  for (int n = 0; n < 46; ++n) {
    models.push_back(MakeTurbine("T" + std::to_string(n)));
  }
  // Model 2 gets no series, which shifts the later ones: series 2 is model 3, and series 44, the
  // last, is model 45. GetSeriesModels maps a series back to its model.
  models[2].m_aPowerCurves.clear();
  models[3].m_fRatedPower = 0.0f;
  CDlgTurbineCompare dialog(models, nullptr);
  dialog.show();
  dialog.SetPlotType(CDlgTurbineCompare::POWER_OUTPUT);
  plotting::MPlotCurvilinear& plot = dialog.GetPlot().GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 45u) << "a model without power curves draws no series";
  EXPECT_EQ(dialog.GetSeriesModels()[2], 3u);
  EXPECT_EQ(plot.GetSeriesColor(44), plot.GetSeriesColor(0)) << "the 46th model takes the first colour again";
  plot.SetSeriesVisible(5, false);
  // Changing the view must keep the plot object, because the reference taken above is used again,
  // and also the visibility of each series.
  dialog.SetPlotType(CDlgTurbineCompare::PERCENT_OF_RATED_POWER);
  EXPECT_FALSE(plot.GetSeries()[5].bShown) << "hidden stays hidden across the views";
  EXPECT_TRUE(plot.GetSeries()[4].bShown);
  std::vector<plotting::MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  plot.GetLegendEntries(entries, listed);
  // Guards the indexing below. Entry 2 belongs to model T3, whose rating of 0 leaves nothing to
  // take a percentage of; it stays in the legend with the reason so that the user does not miss
  // it.
  ASSERT_GT(entries.size(), 2u);
  EXPECT_EQ(entries[2].m_strLabel, "T3 (no rated power: not drawn)");
  EXPECT_LE(plot.GetSeries()[2].nPoints, 0) << "nothing drawn";
  EXPECT_EQ(entries[1].m_strLabel, "T1");
}

TEST(TurbineLibraryList, WritesRowsAndSortsByEachColumnsOrder) {
  CListCtrlTurbineLibrary list;
  list.InsertColumns();
  CTurbineProperties turbine = MakeTurbine("alpha");
  // Two curves give the range from lowest to highest density, one curve a single number. A
  // diameter of 60 has no added decimals here, unlike in the viewer. A folder label other than the
  // known ones leaves its cell blank, as "Elsewhere" does below.
  EXPECT_EQ(GetTurbineRowTexts(turbine, "User"),
            (std::vector<std::string>{"alpha", "Maker", "60", "1,000", "1.060 - 1.225", "Other", "User", ""}));
  turbine.m_aPowerCurves.resize(1);
  turbine.m_fRotorDiameter = 82.5f;
  turbine.m_fRatedPower = 1.5f;
  turbine.m_eSourceType = 2;
  EXPECT_EQ(GetTurbineRowTexts(turbine, "Elsewhere"),
            (std::vector<std::string>{"alpha", "Maker", "82.5", "1.50", "1.060", "Graphical", "", ""}));
}

class TurbineLibraryListTest : public testing::CTurbineFolders {};

TEST_F(TurbineLibraryListTest, SortsByNameWithoutLetterCaseByNumberAndByFolderAndKeepsTheSelection) {
  // "Alpha" and "ALPHA" differ in letter case only and lie in different folders, so their files do
  // not collide on a file system that ignores case.
  const struct {
    const char* szFolder;
    const char* szName;
    float ratedPower;
  } turbines[] = {{"User", "beta", 3000.0f}, {"Installed", "Alpha", 1500.0f}, {"User", "ALPHA", 2000.0f},
                  {"Installed", "Gamma", 800.0f}};
  for (const auto& t : turbines) {
    CTurbineProperties turbine = MakeTurbine(t.szName);
    turbine.m_fRatedPower = t.ratedPower;
    WriteTurbine(t.szFolder == std::string("User") ? User() : Installed(), std::string(t.szName) + "_.wtp", turbine);
  }
  CTurbineLibrary library;
  library.Load();
  CListCtrlTurbineLibrary list;
  list.InsertColumns();
  list.Fill(library);
  // Reads a column in the order the rows are shown, so comparing its result checks the sort
  // itself.
  const auto column = [&list](int nColumn) {
    std::vector<std::string> texts;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      texts.push_back(list.GetItemText(nRow, nColumn).toStdString());
    }
    return texts;
  };
  list.SetItemSelected(list.FindRowOfTurbine(library.FindTurbineByName("Gamma")), true);
  list.SortByColumn(0);
  const std::vector<std::string> names = column(0);
  EXPECT_EQ(names[2], "beta");
  EXPECT_EQ(names[3], "Gamma");
  // The two spellings sort as equal, so either may come first; comparing them as a set leaves that
  // open.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 2), (std::set<std::string>{"Alpha", "ALPHA"}))
      << "letter case does not order";
  EXPECT_EQ(list.GetSelectedItems(), std::vector<int>{3}) << "the selection goes with its turbine";
  EXPECT_EQ(list.GetRowTurbine(3), library.FindTurbineByName("Gamma"));
  list.SortByColumn(0);
  EXPECT_EQ(column(0).front(), "Gamma") << "a second click reverses";
  // Sorting by another column starts ascending again, although the last one was descending. The
  // order is by number: as text, "1,500" would come before "800".
  list.SortByColumn(3);
  EXPECT_EQ(column(3), (std::vector<std::string>{"800", "1,500", "2,000", "3,000"}));
  list.SortByColumn(6);
  EXPECT_EQ(column(6), (std::vector<std::string>{"Installed", "Installed", "User", "User"}));
  // The order left by the folder sort is the reference. With equal keys in every row, only a
  // stable sort keeps it.
  const std::vector<std::string> before = column(0);
  list.SortByColumn(4);
  EXPECT_EQ(column(0), before) << "all densities sort equal: the order stays";
}

}  // namespace
}  // namespace ui
