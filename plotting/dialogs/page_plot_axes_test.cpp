/*
 * Drives the axes page through its real controls, found by numeric ID, and checks what reaches the
 * two settings records. A page test fills the fixture's records, opens a new page on them, types,
 * ticks or clicks, and reads the records back after a save. Saves come from OnKillActive, whose
 * result tells whether the page may be left, or from the click on a check box. The second-axis and
 * x-range flags have to be set before Open, which hands them to the page before showing it. The
 * last test needs no page and checks the number format of the limits.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/cartesian_settings.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/dialogs/page_plot_axes.h"
#include "plotting/rectangular_settings.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"

namespace {

using plotting::CPageMPlotAxes;
using plotting::MPlotAxis;
using plotting::MPlotCartesianSettings;
using plotting::MPlotRectangularSettings;

// The page points into both records, so m_pPage is declared last and is destroyed first. The
// scripted prompts stay installed from the constructor to the destructor, so a message box raised
// during a test is answered without a user.
class AxesPage : public ::testing::Test {
 protected:
  AxesPage() { ui::SetApplicationPrompts(&m_prompts); }
  ~AxesPage() override { ui::SetApplicationPrompts(nullptr); }

  // Builds and shows a new page, replacing the one from an earlier case. References obtained from
  // Edit or Box before the call are dangling afterwards. Both flags are set before show(), because
  // the tests expect the right control states as soon as Open returns.
  CPageMPlotAxes& Open() {
    m_pPage = std::make_unique<CPageMPlotAxes>(&m_rectangular, &m_cartesian);
    m_pPage->hasSecondaryAxis = m_bSecondaryAxis;
    m_pPage->xRangeFixable = m_bXRangeFixable;
    m_pPage->show();
    return *m_pPage;
  }
  // The lookup's result is dereferenced at once, so the ID must belong to a control of that type
  // on the open page.
  QLineEdit& Edit(int nID) { return *ui::FindControlAs<QLineEdit>(*m_pPage, nID); }
  QCheckBox& Box(int nID) { return *ui::FindControlAs<QCheckBox>(*m_pPage, nID); }
  bool Enabled(int nID) { return ui::FindControl(*m_pPage, nID)->isEnabled(); }
  // Sends keystrokes instead of calling setText, because QLineEdit emits textEdited only for user
  // input and a text pair is written only after an edit. With an empty text just the Backspace is
  // sent, which clears the selected content.
  static void TypeOver(QLineEdit& edit, const char* text) {
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QString::fromUtf8(text));
  }

  platform::CScriptedUserPrompts m_prompts;
  MPlotRectangularSettings m_rectangular;
  MPlotCartesianSettings m_cartesian;
  bool m_bSecondaryAxis = true;
  bool m_bXRangeFixable = true;
  std::unique_ptr<CPageMPlotAxes> m_pPage;
};

// The accessors take both records as arguments, so one table can hold pairs from either record.
struct STextPair {
  int nEditID;
  std::function<std::string&(MPlotRectangularSettings&, MPlotCartesianSettings&)> defaultText;
  std::function<std::string&(MPlotRectangularSettings&, MPlotCartesianSettings&)> userText;
};

std::vector<STextPair> TextPairs() {
  using plotting::ERectangularText;
  // The accessors keep the index by value and stay usable after this function returns. Their
  // explicit reference return type is needed: a deduced type would return a copy, which neither
  // fits the std::function nor lets a test assign through it.
  const auto rectangular = [](int nID, ERectangularText index) {
    return STextPair{nID,
                     [index](MPlotRectangularSettings& r, MPlotCartesianSettings&) -> std::string& {
                       return r.m_astrDefaultTexts[index];
                     },
                     [index](MPlotRectangularSettings& r, MPlotCartesianSettings&) -> std::string& {
                       return r.m_astrUserTexts[index];
                     }};
  };
  // Five pairs sit in the rectangular record's two parallel text arrays under the same index. The
  // last two, the second y axis's label and units, are separate members of the Cartesian record.
  return {rectangular(4338, plotting::TEXT_TITLE),
          rectangular(7058, plotting::TEXT_X_TITLE),
          rectangular(7064, plotting::TEXT_X_UNITS),
          rectangular(7084, plotting::TEXT_Y_TITLE),
          rectangular(7090, plotting::TEXT_Y_UNITS),
          {7068, [](MPlotRectangularSettings&, MPlotCartesianSettings& c) -> std::string& { return c.m_strAutoTitle; },
           [](MPlotRectangularSettings&, MPlotCartesianSettings& c) -> std::string& { return c.m_strUserTitle; }},
          {7076, [](MPlotRectangularSettings&, MPlotCartesianSettings& c) -> std::string& { return c.m_strAutoUnits; },
           [](MPlotRectangularSettings&, MPlotCartesianSettings& c) -> std::string& { return c.m_strUserUnits; }}};
}

TEST_F(AxesPage, ATextPairShowsTheUserTextOrTheDefaultAndIsWrittenOnlyAfterAnEdit) {
  struct SCase {
    const char* defaultText;
    const char* userText;
    const char* typed;  // null: the field is left alone
    const char* shown;
    const char* userAfter;
  };
  // The shown column is what the edit holds on opening, before any typing. In the fourth case it
  // is Generated, even though Typed is entered afterwards and ends up as the user text.
  const SCase aCases[] = {
      // A generated text never becomes the user's by a page shown and left.
      {"Generated", "", nullptr, "Generated", ""},
      {"Generated", "Mine", nullptr, "Mine", "Mine"},
      {"", "", nullptr, "", ""},
      {"Generated", "", "Typed", "Generated", "Typed"},
      // Cleared: the user text empties and the default shows again.
      {"Generated", "Mine", "", "Mine", ""},
  };
  for (const STextPair& pair : TextPairs()) {
    for (const SCase& testCase : aCases) {
      SCOPED_TRACE(::testing::Message() << "edit " << pair.nEditID << ", default \"" << testCase.defaultText
                                        << "\", user \"" << testCase.userText << "\"");
      // Resetting both records keeps a user text saved by the previous case out of this one.
      m_rectangular = {};
      m_cartesian = {};
      pair.defaultText(m_rectangular, m_cartesian) = testCase.defaultText;
      pair.userText(m_rectangular, m_cartesian) = testCase.userText;
      Open();
      EXPECT_EQ(Edit(pair.nEditID).text().toStdString(), testCase.shown);
      if (testCase.typed != nullptr) {
        TypeOver(Edit(pair.nEditID), testCase.typed);
      }
      EXPECT_TRUE(m_pPage->OnKillActive());
      EXPECT_EQ(pair.userText(m_rectangular, m_cartesian), testCase.userAfter);
      EXPECT_EQ(pair.defaultText(m_rectangular, m_cartesian), testCase.defaultText);
      // Loaded again, as after a check-box click: still only the edit counts.
      EXPECT_TRUE(m_pPage->DoDataExchange(false));
      // In the cleared case the reload puts Generated back into the edit, and this second save
      // must not take it for a user text.
      EXPECT_TRUE(m_pPage->OnKillActive());
      EXPECT_EQ(pair.userText(m_rectangular, m_cartesian), testCase.userAfter);
    }
  }
}

TEST_F(AxesPage, ALimitIsWrittenOnlyWithItsFixBox) {
  struct SAxisIDs {
    int nFixMinimum, nMinimum, nFixMaximum, nMaximum;
    std::function<MPlotAxis&(MPlotRectangularSettings&, MPlotCartesianSettings&)> axis;
  };
  const SAxisIDs aAxes[] = {
      {1972, 7062, 1970, 7060, [](MPlotRectangularSettings& r, MPlotCartesianSettings&) -> MPlotAxis& { return r.xAxis; }},
      {1980, 7088, 1978, 7086, [](MPlotRectangularSettings& r, MPlotCartesianSettings&) -> MPlotAxis& { return r.yAxis; }},
      {1976, 7074, 1974, 7072, [](MPlotRectangularSettings&, MPlotCartesianSettings& c) -> MPlotAxis& { return c.m_axis; }},
  };
  for (const SAxisIDs& ids : aAxes) {
    SCOPED_TRACE(ids.nFixMinimum);
    m_rectangular = {};
    m_cartesian = {};
    // The reference stays valid through the saves, because the record is a fixture member that is
    // changed in place.
    MPlotAxis& axis = ids.axis(m_rectangular, m_cartesian);
    axis.fixedMinimum = true;
    axis.minimum = 2.0f;
    axis.maximum = 8.0f;
    Open();
    // Both limits are shown, although only the minimum is fixed.
    EXPECT_EQ(Edit(ids.nMinimum).text(), QStringLiteral("2"));
    EXPECT_EQ(Edit(ids.nMaximum).text(), QStringLiteral("8"));
    // The minimum's box cleared, the maximum's ticked; both edits typed.
    Box(ids.nFixMinimum).setChecked(false);
    Box(ids.nFixMaximum).setChecked(true);
    // setText is enough here: a limit is read from its edit whenever its fix box is ticked, with
    // no need for keystrokes.
    Edit(ids.nMinimum).setText(QStringLiteral("-4.5"));
    Edit(ids.nMaximum).setText(QStringLiteral("1e3"));
    // The save drops -4.5 and leaves the stored minimum at 2, because its box is clear, but still
    // stores the cleared flag. The maximum's box is ticked, so 1e3 is parsed in exponent form and
    // stored as 1000.
    EXPECT_TRUE(m_pPage->OnKillActive());
    EXPECT_FALSE(axis.fixedMinimum);
    EXPECT_FLOAT_EQ(axis.minimum, 2.0f);
    EXPECT_TRUE(axis.fixedMaximum);
    EXPECT_FLOAT_EQ(axis.maximum, 1000.0f);
    // A minimum above the maximum is taken as typed.
    Box(ids.nFixMinimum).setChecked(true);
    Edit(ids.nMinimum).setText(QStringLiteral("5000"));
    EXPECT_TRUE(m_pPage->OnKillActive());
    EXPECT_FLOAT_EQ(axis.minimum, 5000.0f);
  }
}

// Switching an axis to logarithmic clears both of its fix flags but keeps the stored limits. The x
// flag comes from a click and the y flag from the record, so both ways in are covered. There is no
// OnKillActive here; the test relies on each click() to save and to update the control states.
TEST_F(AxesPage, ALogarithmicAxisLetsGoOfBothFixedEnds) {
  m_rectangular.xAxis.minimum = 3.0f;
  m_rectangular.yAxis.fixedMaximum = true;
  m_rectangular.yAxis.maximum = 50.0f;
  Open();
  Box(1972).click();  // x fix minimum: saved, then the states follow
  EXPECT_TRUE(m_rectangular.xAxis.fixedMinimum);
  // This 7 never reaches the record: the next click releases the fixed minimum, so the stored 3 is
  // still there below.
  Edit(7062).setText(QStringLiteral("7"));
  Box(2502).click();  // x logarithmic
  EXPECT_TRUE(m_rectangular.xAxis.logarithmic);
  EXPECT_FALSE(m_rectangular.xAxis.fixedMinimum);
  EXPECT_FALSE(m_rectangular.xAxis.fixedMaximum);
  EXPECT_FLOAT_EQ(m_rectangular.xAxis.minimum, 3.0f);
  for (int nID : {1972, 1970}) {
    EXPECT_FALSE(Box(nID).isChecked()) << nID;
    EXPECT_FALSE(Box(nID).isEnabled()) << nID;
  }
  Box(2508).click();  // y logarithmic
  EXPECT_FALSE(m_rectangular.yAxis.fixedMaximum);
  EXPECT_FLOAT_EQ(m_rectangular.yAxis.maximum, 50.0f);
  EXPECT_FALSE(Box(1978).isEnabled());
  EXPECT_FALSE(Edit(7086).isEnabled());
  // The x axis's fixed ends were not its to keep: linear again, none is set.
  Box(2502).click();
  // Going back to linear enables the boxes again but does not bring back the flag that was set
  // before.
  EXPECT_FALSE(m_rectangular.xAxis.fixedMinimum);
  EXPECT_TRUE(Box(1972).isEnabled());
}

TEST_F(AxesPage, ControlsAreEnabledBySecondAxisFixableXRangeScaleAndFixBoxes) {
  struct SCase {
    bool bSecondaryAxis;
    bool bXRangeFixable;
    bool bFixed;  // every fix flag stored set
    std::vector<int> enabled;
    std::vector<int> disabled;
  };
  // These stay enabled in each case. The y axis's fix boxes 1980 and 1978 are among them, because
  // they depend on neither flag and the axis is linear here.
  const std::vector<int> always{4338, 7058, 7064, 7084, 7090, 2502, 2504, 2506, 2508, 2510, 2512, 1980, 1978};
  // A limit edit is enabled only when its fix box is both enabled and ticked. In the second case
  // the boxes are enabled but clear, so the six limit edits are disabled. In the third the missing
  // second axis disables its texts, boxes and limits, although its fix flags are set.
  const SCase aCases[] = {
      {true, true, true, {7068, 7076, 1976, 1974, 7074, 7072, 1972, 1970, 7062, 7060, 7088, 7086}, {}},
      {true, true, false, {7068, 7076, 1976, 1974, 1972, 1970}, {7074, 7072, 7062, 7060, 7088, 7086}},
      {false, true, true, {1972, 1970, 7062, 7060, 7088, 7086}, {7068, 7076, 1976, 1974, 7074, 7072}},
      {true, false, true, {7068, 7076, 7088, 7086}, {1972, 1970, 7062, 7060}},
  };
  for (const SCase& testCase : aCases) {
    SCOPED_TRACE(::testing::Message() << testCase.bSecondaryAxis << testCase.bXRangeFixable << testCase.bFixed);
    m_rectangular = {};
    m_cartesian = {};
    for (MPlotAxis* pAxis : {&m_rectangular.xAxis, &m_rectangular.yAxis, &m_cartesian.m_axis}) {
      pAxis->fixedMinimum = testCase.bFixed;
      pAxis->fixedMaximum = testCase.bFixed;
      pAxis->minimum = 1.0f;
      pAxis->maximum = 9.0f;
    }
    m_bSecondaryAxis = testCase.bSecondaryAxis;
    m_bXRangeFixable = testCase.bXRangeFixable;
    Open();
    for (int nID : always) {
      EXPECT_TRUE(Enabled(nID)) << nID;
    }
    for (int nID : testCase.enabled) {
      EXPECT_TRUE(Enabled(nID)) << nID;
    }
    for (int nID : testCase.disabled) {
      EXPECT_FALSE(Enabled(nID)) << nID;
    }
    // Disabled controls still pass their values through unchanged.
    const MPlotRectangularSettings rectangularBefore = m_rectangular;
    // The copies are taken by value before the save, so they hold what the record had while some
    // controls were disabled. Without that pass-through, a plot lacking a second axis would lose
    // its stored range when the page is left.
    const MPlotCartesianSettings cartesianBefore = m_cartesian;
    EXPECT_TRUE(m_pPage->OnKillActive());
    EXPECT_EQ(m_rectangular.xAxis, rectangularBefore.xAxis);
    EXPECT_EQ(m_cartesian.m_axis, cartesianBefore.m_axis);
  }
}

// Each of the six limits in turn gets the unreadable text, so the result must not depend on how
// far a save had come before it met the bad one.
TEST_F(AxesPage, ALimitThatDoesNotParseIsReportedAndNothingOfThePageIsWritten) {
  for (int nBadID : {7062, 7060, 7088, 7086, 7074, 7072}) {
    SCOPED_TRACE(nBadID);
    m_rectangular = {};
    m_cartesian = {};
    m_rectangular.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Generated";
    Open();
    TypeOver(Edit(4338), "Typed");
    // A limit counts only with its fix box ticked, so all six are ticked.
    for (int nFixID : {1972, 1970, 1980, 1978, 1976, 1974}) {
      Box(nFixID).setChecked(true);
    }
    // A valid minimum stands beside the bad entry, so a save that wrote fields as it read them
    // would show up in xAxis below. When nBadID is 7062 the next line replaces the 4.
    Edit(7062).setText(QStringLiteral("4"));
    Edit(nBadID).setText(QStringLiteral("four"));
    // The answer has to be queued before OnKillActive, which raises the message box.
    m_prompts.AnswerMessageBoxSaying("Enter a number.", platform::EPromptAnswer::Ok);
    EXPECT_FALSE(m_pPage->OnKillActive());
    // The typed title is valid in itself, but it is held back with the rest.
    EXPECT_EQ(m_rectangular.m_astrUserTexts[plotting::TEXT_TITLE], "");
    // Comparing whole axes also catches the ticked fix boxes, whose flags must not have been
    // stored either.
    EXPECT_EQ(m_rectangular.xAxis, MPlotAxis());
    EXPECT_EQ(m_rectangular.yAxis, MPlotAxis());
    EXPECT_EQ(m_cartesian.m_axis, MPlotAxis());
  }
}

// Six significant digits turn 1234567 into 1.23457e+06, with an exponent because the value reaches
// a million. They also hide the inexact float behind 0.1, which is nearer to 0.100000001.
TEST(PlotPageFields, LimitsAreShownWithSixSignificantDigits) {
  const std::pair<float, const char*> aCases[] = {
      {-1.0f, "-1"}, {0.1f, "0.1"}, {1234567.0f, "1.23457e+06"}, {0.0f, "0"}, {12.5f, "12.5"}};
  for (const auto& [value, text] : aCases) {
    EXPECT_EQ(plotting::FormatFloatField(value).toStdString(), text);
  }
}

}  // namespace
