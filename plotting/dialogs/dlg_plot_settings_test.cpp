/*
 * Drives the plot settings dialogs through scripted prompts and checks what the plot or the copies
 * hold afterwards. Each test queues a callback with AnswerDialog before it opens the dialog. The
 * callback works the shown dialog's controls by number, and its return value picks OK (true) or
 * Cancel (false), which the opening call then returns. Expectations inside the callback see the
 * dialog open; those after the call see the result of closing it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <string>
#include <vector>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"
#include "plotting/dialogs/page_plot_axes.h"
#include "plotting/dialogs/plot_dialogs_installed.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/settings_copies.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/ui_test_helpers.h"

namespace {

using plotting::CDlgMPlotCurvilinearSettings;
using plotting::MPlotCurvilinear;

// Indexes follow the order of the dialog's tabs and must stay consecutive, since the page walks
// below count from the first to the last.
constexpr int kAxesPage = 0;
constexpr int kChannelsPage = 1;
constexpr int kFontsPage = 2;
constexpr int kLegendPage = 3;

// Gives each test a fresh plot with one series and generated texts, and no title typed by a user.
class CurvilinearSettingsDialog : public ::testing::Test {
 protected:
  CurvilinearSettingsDialog() : m_profile("") {
    ui::SetApplicationPrompts(&m_prompts);
    plotting::SetPlotDialogs(&m_dialogs);
    m_plot.resize(400, 300);
    m_plot.AddLineSeries({1.0f, 3.0f, 2.0f}, platform::MakeColorRef(200, 0, 0), "Speed", "m/s");
    // Default texts are the generated ones; a user text, once set, is shown in their place.
    m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = "Speed at 80 m";
    m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Time";
    m_plot.Refresh();
  }
  ~CurvilinearSettingsDialog() override {
    // The globals point at members of this fixture, so they are cleared before those members are
    // destroyed.
    plotting::SetPlotDialogs(nullptr);
    ui::SetApplicationPrompts(nullptr);
  }

  // The cast is unchecked and right only while the curvilinear dialog is open. The page object
  // exists before its controls do, so a lookup on a page not yet visited finds nothing.
  static ui::CSmartPropertyPage& Page(QDialog& shown, int nPage) {
    return *static_cast<CDlgMPlotCurvilinearSettings&>(shown).GetSheet().GetPage(nPage);
  }
  // Has to come before looking up a control on a page that was not shown yet, because the first
  // visit makes its controls.
  static bool ShowPage(QDialog& shown, int nPage) {
    return static_cast<CDlgMPlotCurvilinearSettings&>(shown).GetSheet().SetActivePage(nPage);
  }
  static int ActivePage(QDialog& shown) {
    return static_cast<CDlgMPlotCurvilinearSettings&>(shown).GetSheet().GetActiveIndex();
  }

  // Members are destroyed in reverse order, so the plot goes first and m_profile, made before all
  // the others, goes last.
  ui::testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
  plotting::CPlotDialogs m_dialogs;
  MPlotCurvilinear m_plot;
};

// Guards against the Axes page saving a generated text as if the user had typed it when the page
// is merely left.
TEST_F(CurvilinearSettingsDialog, OkAfterTheFontsPageKeepsTheGeneratedTextsAndTakesTheSizes) {
  m_prompts.AnswerDialog([](QDialog& shown) {
    // The Axes page is shown first and left for the Fonts page.
    EXPECT_EQ(ActivePage(shown), kAxesPage);
    EXPECT_EQ(ui::FindControlAs<QLineEdit>(Page(shown, kAxesPage), 4338)->text(), QStringLiteral("Speed at 80 m"));
    EXPECT_TRUE(ShowPage(shown, kFontsPage));
    ui::FindControlAs<QSlider>(Page(shown, kFontsPage), 6588)->setValue(6);
    return true;
  });
  EXPECT_TRUE(m_plot.ShowSettingsDialog());
  // One slider position stands for the whole set of sizes: 6 gives 21, 20, 17, 20 and 17.
  EXPECT_EQ(m_plot.GetSettings().m_fontSizes, plotting::MPlotSettings::CFontSizeSetting(21, 20, 17, 20, 17));
  // Empty user texts show that the title seen in the edit was not stored as an override, which
  // would hide later generated titles.
  EXPECT_EQ(m_plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE], "");
  EXPECT_EQ(m_plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_X_TITLE], "");
  // A later rebuild's texts still show.
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = "Direction at 80 m";
  EXPECT_EQ(m_plot.GetTitle(), "Direction at 80 m");
}

TEST_F(CurvilinearSettingsDialog, OkAppliesATypedTitleAndCancelChangesNothing) {
  // Read once before the loop, as the value the cancelled run must leave in place.
  const int nTitleSize = m_plot.GetSettings().m_fontSizes.m_nGraphTitle;
  // Cancel runs first because both runs share the plot: after a confirmed run the typed title
  // would already be there.
  for (bool bConfirm : {false, true}) {
    SCOPED_TRACE(bConfirm);
    m_prompts.AnswerDialog([bConfirm](QDialog& shown) {
      // The second run opens on the page the first one left.
      EXPECT_TRUE(ShowPage(shown, kAxesPage));
      QLineEdit& title = *ui::FindControlAs<QLineEdit>(Page(shown, kAxesPage), 4338);
      title.selectAll();
      // Key clicks go through the edit as user input and mark it modified, which setText does not.
      QTest::keyClicks(&title, QStringLiteral("My title"));
      EXPECT_TRUE(ShowPage(shown, kFontsPage));
      ui::FindControlAs<QSlider>(Page(shown, kFontsPage), 6588)->setValue(0);
      return bConfirm;
    });
    EXPECT_EQ(m_plot.ShowSettingsDialog(), bConfirm);
    EXPECT_EQ(m_plot.GetTitle(), bConfirm ? "My title" : "Speed at 80 m");
    // Slider position 0 gives a graph title size of 11.
    EXPECT_EQ(m_plot.GetSettings().m_fontSizes.m_nGraphTitle, bConfirm ? 11 : nTitleSize);
  }
}

TEST_F(CurvilinearSettingsDialog, OkStaysOpenOnAFieldThatDoesNotParse) {
  m_prompts.AnswerDialog([this](QDialog& shown) {
    ui::CSmartPropertyPage& axes = Page(shown, kAxesPage);
    ui::FindControlAs<QLineEdit>(axes, 7088)->setText(QStringLiteral("low"));
    // The answer is queued before accept(), since the message box opens inside that call.
    m_prompts.AnswerMessageBoxSaying("Enter a number.", platform::EPromptAnswer::Ok);
    shown.accept();
    EXPECT_NE(shown.result(), QDialog::Accepted);
    EXPECT_TRUE(shown.isVisible());
    // A number is put back so that the OK from returning true can close the dialog; the text "low"
    // would raise the box again.
    ui::FindControlAs<QLineEdit>(axes, 7088)->setText(QStringLiteral("0"));
    return true;
  });
  EXPECT_TRUE(m_plot.ShowSettingsDialog());
}

// Only the page the dialog opens on is made; another page's controls
// exist once its tab was chosen.
TEST_F(CurvilinearSettingsDialog, PagesAreMadeWhenTheirTabIsFirstChosen) {
  // A control of each page: title, channel list, font slider, "Show legend".
  const int kControls[] = {4338, 5404, 6588, 2412};
  m_prompts.AnswerDialog([&kControls](QDialog& shown) {
    EXPECT_EQ(ActivePage(shown), kAxesPage);
    // Walks the tabs in order and, at each step, looks for one control of every page.
    for (int nPage = kAxesPage; nPage <= kLegendPage; ++nPage) {
      SCOPED_TRACE(nPage);
      for (int nBefore = kAxesPage; nBefore <= kLegendPage; ++nBefore) {
        // With nPage at 1, the controls of pages 0 and 1 must exist and those of pages 2 and 3
        // must be missing.
        EXPECT_EQ(ui::FindControl(Page(shown, nBefore), kControls[nBefore]) != nullptr, nBefore <= nPage) << nBefore;
      }
      // The last page has no next one to show, so the first operand ends the chain there.
      EXPECT_TRUE(nPage == kLegendPage || ShowPage(shown, nPage + 1));
    }
    // Each page answers Help with its own topic once made.
    EXPECT_EQ(Page(shown, kChannelsPage).GetHelpContextID(), 712);
    EXPECT_EQ(Page(shown, kLegendPage).GetHelpContextID(), 714);
    return false;
  });
  EXPECT_FALSE(m_plot.ShowSettingsDialog());
}

// OK applies what the pages shown hold, whether the others were made or
// not: a title typed on the first page, and a page visited without an edit
// changes nothing of its own.
TEST_F(CurvilinearSettingsDialog, OkAfterTheFirstPageOrAfterEveryPageAppliesTheSame) {
  // Both runs must give the same result, with the pages after the first left unmade and then with
  // all of them made.
  for (bool bVisitAll : {false, true}) {
    SCOPED_TRACE(bVisitAll);
    // The plot carries over between runs, so without this the second would pass on the title typed
    // in the first.
    m_plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE].clear();
    const plotting::MPlotSettings::CFontSizeSetting fonts = m_plot.GetSettings().m_fontSizes;
    const bool bLegendShown = m_plot.GetSettings().m_legend.m_bShown;
    const int nLegendPlacement = m_plot.GetSettings().m_legend.m_nPlacement;
    // Copied by value, because OK may replace the channels that a reference would point into.
    const plotting::CChannelPropertiesMPlot channel = m_plot.GetSettingsGroup().m_Curvilinear.m_channels.at(0);
    m_prompts.AnswerDialog([bVisitAll](QDialog& shown) {
      EXPECT_TRUE(ShowPage(shown, kAxesPage));
      QLineEdit& title = *ui::FindControlAs<QLineEdit>(Page(shown, kAxesPage), 4338);
      title.selectAll();
      QTest::keyClicks(&title, QStringLiteral("Typed title"));
      // With bVisitAll false the condition fails at once and no further page is made.
      for (int nPage = kChannelsPage; bVisitAll && nPage <= kLegendPage; ++nPage) {
        EXPECT_TRUE(ShowPage(shown, nPage));
      }
      // The dialog opens on the first page the next time.
      EXPECT_TRUE(ShowPage(shown, kAxesPage));
      return true;
    });
    EXPECT_TRUE(m_plot.ShowSettingsDialog());
    EXPECT_EQ(m_plot.GetTitle(), "Typed title");
    // The time axis title was on the page shown but not edited, so it must not become a user text.
    EXPECT_EQ(m_plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_X_TITLE], "");
    EXPECT_EQ(m_plot.GetSettings().m_fontSizes, fonts);
    EXPECT_EQ(m_plot.GetSettings().m_legend.m_bShown, bLegendShown);
    EXPECT_EQ(m_plot.GetSettings().m_legend.m_nPlacement, nLegendPlacement);
    const plotting::CChannelPropertiesMPlot after = m_plot.GetSettingsGroup().m_Curvilinear.m_channels.at(0);
    EXPECT_EQ(after.GetText(), channel.GetText());
    EXPECT_EQ(after.GetColor(), channel.GetColor());
    EXPECT_EQ(after.m_bUserColor, channel.m_bUserColor);
    EXPECT_EQ(after.m_iLineWidth, channel.m_iLineWidth);
  }
}

// An edit on a page made late is applied as one on the first page.
TEST_F(CurvilinearSettingsDialog, OkAppliesAnEditOnTheLastPageMade) {
  const bool bLegendShown = m_plot.GetSettings().m_legend.m_bShown;
  m_prompts.AnswerDialog([bLegendShown](QDialog& shown) {
    EXPECT_TRUE(ShowPage(shown, kLegendPage));
    // click() toggles the box as a user would, so the expected state is the opposite of the
    // plot's, whatever the default is.
    ui::FindControlAs<QCheckBox>(Page(shown, kLegendPage), 2412)->click();
    EXPECT_EQ(ui::FindControlAs<QCheckBox>(Page(shown, kLegendPage), 2412)->isChecked(), !bLegendShown);
    return true;
  });
  EXPECT_TRUE(m_plot.ShowSettingsDialog());
  EXPECT_EQ(m_plot.GetSettings().m_legend.m_bShown, !bLegendShown);
}

TEST_F(CurvilinearSettingsDialog, ReopensOnThePageLastUsedAlsoAfterCancel) {
  m_prompts.AnswerDialog([](QDialog& shown) {
    EXPECT_TRUE(ShowPage(shown, kLegendPage));
    return false;
  });
  EXPECT_FALSE(m_plot.ShowSettingsDialog());
  // Starts at an index no page has, so the test also fails if the second callback never runs.
  int nOpenedOn = -1;
  m_prompts.AnswerDialog([&nOpenedOn](QDialog& shown) {
    nOpenedOn = ActivePage(shown);
    return false;
  });
  EXPECT_FALSE(m_plot.ShowSettingsDialog());
  EXPECT_EQ(nOpenedOn, kLegendPage);
}

TEST_F(CurvilinearSettingsDialog, TheAxesPageIsToldOfTheSecondAxisAndTheFixableXRange) {
  // Added before the dialog opens, because the axes page is told about the plot's axes at opening.
  m_plot.AddXYSeries({0.0f, 1.0f}, {5.0f, 6.0f}, platform::MakeColorRef(0, 0, 200), "Temperature", "°C", true, 2,
                     false);
  m_plot.Refresh();
  m_prompts.AnswerDialog([](QDialog& shown) {
    auto& dialog = static_cast<CDlgMPlotCurvilinearSettings&>(shown);
    EXPECT_TRUE(dialog.GetAxesPage().hasSecondaryAxis);
    EXPECT_TRUE(dialog.GetAxesPage().xRangeFixable);
    return false;
  });
  EXPECT_FALSE(m_plot.ShowSettingsDialog());
}

}  // namespace

namespace {

// Calls RunSettingsDialog directly with copies built by hand, so the results are read from the
// copies and not from m_plot.
TEST_F(CurvilinearSettingsDialog, TheTimeSeriesDialogHasItsOwnPagesAndReopensOnTheThirdPage) {
  plotting::SPlotSettingsCopies copies;
  // The parts are optional, so each one must be created before it is filled through the arrow
  // operator.
  copies.rectangular.emplace();
  copies.cartesian.emplace();
  copies.curvilinear.emplace();
  plotting::CChannelPropertiesMPlot steps("", "m/s", platform::MakeColorRef(0, 0, 200), false);
  // Kind 3 should come back unchanged, and on the channels page it shows as the checked radio
  // button 5864.
  steps.m_eSeriesKind = 3;
  copies.curvilinear->AddChannel(steps);
  copies.timeSeries.emplace();
  // Starts true so that clearing box 1802 leaves a visible change in the copies.
  copies.timeSeries->m_bAutoscale = true;
  // Serves as the page key, which is how the second run finds the page the first one left.
  copies.placementName = "MPlotTimeSeries";
  m_prompts.AnswerDialog([](QDialog& shown) {
    // Casts to the shared base, because this is not the curvilinear dialog that the fixture's
    // helpers expect.
    auto& sheet = static_cast<plotting::CDlgMPlotSettings&>(shown).GetSheet();
    EXPECT_EQ(sheet.GetPageCount(), 4);
    ui::CSmartPropertyPage& axes = *sheet.GetPage(0);
    EXPECT_EQ(axes.GetHelpContextID(), 726);
    // isVisible is also false for a control on a hidden page, so these checks mean something only
    // while the axes page is in front.
    for (int nID : {7064, 1972, 7062, 1970, 7060, 2502}) {
      EXPECT_FALSE(ui::FindControl(axes, nID)->isVisible()) << nID;
    }
    EXPECT_TRUE(ui::FindControl(axes, 2504)->isVisible());
    ui::FindControlAs<QCheckBox>(axes, 1802)->setChecked(false);
    EXPECT_TRUE(sheet.SetActivePage(1));
    ui::CSmartPropertyPage& channels = *sheet.GetPage(1);
    EXPECT_EQ(channels.GetHelpContextID(), 727);
    // The channel was given an empty name, and its row shows that as it is.
    EXPECT_EQ(ui::FindControlAs<QListWidget>(channels, 5404)->item(0)->text(), QString());
    EXPECT_TRUE(ui::FindControlAs<QRadioButton>(channels, 5864)->isVisible());
    EXPECT_TRUE(ui::FindControlAs<QRadioButton>(channels, 5864)->isChecked());
    EXPECT_FALSE(ui::FindControl(channels, 2640)->isVisible());
    EXPECT_TRUE(sheet.SetActivePage(2));
    return true;
  });
  EXPECT_TRUE(m_dialogs.RunSettingsDialog(m_plot, copies));
  EXPECT_FALSE(copies.timeSeries->m_bAutoscale);
  EXPECT_EQ(copies.curvilinear->m_channels[0].m_eSeriesKind, 3);
  int nOpenedOn = -1;
  m_prompts.AnswerDialog([&nOpenedOn](QDialog& shown) {
    nOpenedOn = static_cast<plotting::CDlgMPlotSettings&>(shown).GetSheet().GetActiveIndex();
    return false;
  });
  EXPECT_FALSE(m_dialogs.RunSettingsDialog(m_plot, copies));
  // The first run ended with page 2 in front, so the reopened dialog must start there.
  EXPECT_EQ(nOpenedOn, 2);
}

}  // namespace

namespace {

// In the program's font every page of the dialog shows its captions whole:
// the dialog grows past its template where a page needs it.
TEST_F(CurvilinearSettingsDialog, NoPageCutsACaptionInTheProgramFont) {
  // Made before the dialog, so that its pages are laid out with this font.
  const ui::testing::CProgramFontGuard font;
  m_prompts.AnswerDialog([](QDialog& shown) {
    auto& sheet = static_cast<plotting::CDlgMPlotSettings&>(shown).GetSheet();
    for (int nPage = 0; nPage < sheet.GetPageCount(); ++nPage) {
      SCOPED_TRACE(nPage);
      // The page in front needs no switch; the others are shown first because their captions do
      // not exist until then.
      EXPECT_TRUE(nPage == sheet.GetActiveIndex() || sheet.SetActivePage(nPage));
      // Lets pending layout work finish, so the texts are measured at their final sizes.
      QApplication::processEvents();
      // Comparing with an empty list makes a failure print the captions that were cut.
      EXPECT_EQ(ui::testing::CutTexts(shown), std::vector<std::string>{});
    }
    return false;
  });
  EXPECT_FALSE(m_plot.ShowSettingsDialog());
}

}  // namespace
