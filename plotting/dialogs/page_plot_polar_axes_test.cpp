/*
 * Checks the axes pages and settings dialogs of the polar and day-by-hour plots by working their
 * numbered controls. The page tests own the settings records, let a page edit them and compare the
 * records after OnKillActive. The dialog tests install CPlotDialogs, open the dialogs from real
 * plots and look at the plots afterwards. Message boxes, colour choices and modal dialogs are
 * answered by m_prompts, so an answer has to be queued before the action that asks for it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/dialogs/dlg_plot_color_map_settings.h"
#include "plotting/dialogs/dlg_plot_polar_scatter_settings.h"
#include "plotting/dialogs/page_plot_dmap_axes.h"
#include "plotting/dialogs/page_plot_polar_surface_axes.h"
#include "plotting/dialogs/plot_dialogs_installed.h"
#include "plotting/dialogs/plot_dialogs_test_helpers.h"
#include "plotting/plot_dmap.h"
#include "plotting/plot_polar_scatter.h"
#include "plotting/plot_polar_stacked_bars.h"
#include "plotting/plot_polar_surface.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/dialogs/smart_color_dialog.h"
#include "widgets/ui_test_helpers.h"

namespace {

using plotting::CPageMPlotPolarSurfaceAxes;
using plotting::testing::Control;
using plotting::testing::PromptedTest;
using plotting::testing::Type;

// Holds the three records a page edits, plus the page itself. The records live as long as the
// test, so values saved through one page are seen by the next one opened.
class PolarClassTableAxesPage : public PromptedTest {
 protected:
  PolarClassTableAxesPage() {
    m_polar.m_strTitle = "Generated title";
    m_polar.m_strRadialUnits = "%";
    m_surface.m_strLegendTitle = "m/s";
  }
  CPageMPlotPolarSurfaceAxes& Open(CPageMPlotPolarSurfaceAxes::EKind eKind) {
    // Assigning the new page destroys the one before it, so a reference returned by an earlier
    // Open must not be used any more.
    m_pPage = std::make_unique<CPageMPlotPolarSurfaceAxes>(eKind, &m_general, &m_polar, &m_surface);
    // The names have to be set before show(), because the page copies them into its combo box
    // while it initialises.
    m_pPage->colorSchemeNames = {"Rainbow", "Grey", "Heat"};
    m_pPage->show();
    return *m_pPage;
  }

  plotting::MPlotSettings m_general;
  plotting::MPlotPolarSettings m_polar;
  plotting::MPlotSurfaceSettings m_surface;
  std::unique_ptr<CPageMPlotPolarSurfaceAxes> m_pPage;
};

// The two kinds differ in where the radial units go and in the fill
// factor; the title is written only after an edit, the units on every
// save, and the hole's radius is clamped while the fill factor is not.
TEST_F(PolarClassTableAxesPage, EachKindWritesItsFieldsAndClampsTheHole) {
  struct SCase {
    CPageMPlotPolarSurfaceAxes::EKind eKind;
    const char* innerRadius;
    int nStoredInner;
    bool bFillFactorShown;
  };
  // The hole is limited to 0 to 75: "-5" is stored as 0 and "80" as 75, while "75" on the edge and
  // "12" inside the range stay as typed.
  const SCase cases[] = {{CPageMPlotPolarSurfaceAxes::STACKED_BARS, "-5", 0, true},
                         {CPageMPlotPolarSurfaceAxes::STACKED_BARS, "80", 75, true},
                         {CPageMPlotPolarSurfaceAxes::POLAR_SURFACE, "75", 75, false},
                         {CPageMPlotPolarSurfaceAxes::POLAR_SURFACE, "12", 12, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.innerRadius);
    // The previous case left its texts and fill factor in the shared records. Without this reset
    // the title edit would open on "Mine" instead of the generated title.
    m_polar.m_strTitleOverride.clear();
    m_polar.m_strRadialUnitsOverride.clear();
    m_polar.m_strRadialUnits = "%";
    m_polar.m_nBarWidthPercent = 100;
    CPageMPlotPolarSurfaceAxes& page = Open(c.eKind);
    const bool bStacked = c.eKind == CPageMPlotPolarSurfaceAxes::STACKED_BARS;
    EXPECT_EQ(page.GetHelpContextID(), bStacked ? 720 : 721);
    EXPECT_EQ(Control<QLineEdit>(page, 4338).text(), QStringLiteral("Generated title"));
    EXPECT_EQ(Control<QLineEdit>(page, 6360).text(), QStringLiteral("%"));
    EXPECT_EQ(!Control<QLineEdit>(page, 4214).isHidden(), c.bFillFactorShown);
    // Untouched, the generated title is not copied into the user's.
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(m_polar.m_strTitleOverride, "");
    Control<QLineEdit>(page, 7092).setText(QStringLiteral("knots"));
    Control<QLineEdit>(page, 6360).setText(QStringLiteral("percent"));
    Control<QLineEdit>(page, 3994).setText(QString::fromUtf8(c.innerRadius));
    // Typed for both kinds, although the polar surface hides the field. Its record must stay at
    // 100, while the stacked bars store 150 unclamped.
    Control<QLineEdit>(page, 4214).setText(QStringLiteral("150"));
    // Qt's setText counts as a change by the program, not as an edit by the user. The title is
    // saved only after an edit, so it goes in through Type.
    Type(page, 4338, "Mine");
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(m_polar.m_strTitleOverride, "Mine");
    EXPECT_EQ(m_surface.m_strLegendTitle, "knots");
    // The same edit feeds two different members: stacked bars replace the default units and leave
    // the override empty, the surface keeps "%" and fills the override.
    EXPECT_EQ(m_polar.m_strRadialUnits, bStacked ? "percent" : "%");
    EXPECT_EQ(m_polar.m_strRadialUnitsOverride, bStacked ? "" : "percent");
    EXPECT_EQ(m_polar.m_nInnerHolePercent, c.nStoredInner);
    EXPECT_EQ(m_polar.m_nBarWidthPercent, bStacked ? 150 : 100);
  }
}

TEST_F(PolarClassTableAxesPage, AWholeNumberThatDoesNotParseWritesNothing) {
  // These are the inner radius and the fill factor. "2.5" is a number but not a whole one, so
  // either field must stop the save.
  for (const int nField : {3994, 4214}) {
    SCOPED_TRACE(nField);
    CPageMPlotPolarSurfaceAxes& page = Open(CPageMPlotPolarSurfaceAxes::STACKED_BARS);
    Control<QLineEdit>(page, 7092).setText(QStringLiteral("knots"));
    Control<QLineEdit>(page, nField).setText(QStringLiteral("2.5"));
    m_prompts.AnswerMessageBoxSaying("Enter an integer.", platform::EPromptAnswer::Ok);
    EXPECT_FALSE(page.OnKillActive());
    // "knots" was typed into a valid field, yet the old units remain, because the page reads its
    // whole numbers before it writes its texts.
    EXPECT_EQ(m_surface.m_strLegendTitle, "m/s");
  }
}

TEST_F(PolarClassTableAxesPage, TheSchemeAndTheGridColourAreEdited) {
  // Scheme numbers are positions in colorSchemeNames, so 2 opens on "Heat" and choosing entry 1
  // later stores 1.
  m_general.m_nColorScheme = 2;
  m_surface.m_crGrid = platform::MakeColorRef(10, 20, 30);
  CPageMPlotPolarSurfaceAxes& page = Open(CPageMPlotPolarSurfaceAxes::POLAR_SURFACE);
  EXPECT_EQ(Control<QComboBox>(page, 2640).currentText(), QStringLiteral("Heat"));
  Control<QComboBox>(page, 2640).setCurrentIndex(1);
  Control<QCheckBox>(page, 2044).setChecked(true);
  platform::CustomColors custom{};
  // One custom colour is set so that the profile entry checked below can be told from one written
  // with none.
  custom[0] = platform::MakeColorRef(5, 5, 5);
  const platform::ColorRef chosen = platform::MakeColorRef(0, 200, 0);
  m_prompts.AnswerColor({chosen, custom});
  Control<QPushButton>(page, 1474).click();
  // The colour dialog must open on the record's grid colour, not on a fixed default.
  EXPECT_EQ(m_prompts.GetQuestions().back().nInitialColor, platform::MakeColorRef(10, 20, 30));
  EXPECT_EQ(m_profile.GetProfileString("Colors", "Graphs", ""), ui::CSmartColorDialog::FormatCustomColors(custom));
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(m_general.m_nColorScheme, 1);
  EXPECT_TRUE(m_general.m_bInvertedScheme);
  EXPECT_EQ(m_surface.m_crGrid, chosen);
  EXPECT_TRUE(Control<ui::CColorStatic>(page, 4408).isVisible());
  // A real click is needed here, as the page listens to clicked, which setChecked does not emit.
  // The handler saves at once, so the record is checked without another OnKillActive.
  Control<QCheckBox>(page, 2404).click();
  EXPECT_FALSE(m_surface.m_bShowGrid);
  EXPECT_FALSE(Control<ui::CColorStatic>(page, 4408).isVisible());
  EXPECT_FALSE(Control<QPushButton>(page, 1474).isVisible());
}

class DMapAxesPage : public PromptedTest {
 protected:
  plotting::MPlotSettings m_general;
  plotting::MPlotRectangularSettings m_rectangular;
  plotting::MPlotDMapSettings m_dmap;
};

// The units show the user's or the data's and are written into the
// user's on every save; the labels are pairs written only after an edit.
TEST_F(DMapAxesPage, TheUnitsAreWrittenOnEverySaveAndTheLabelsAfterAnEdit) {
  struct SCase {
    const char* user;
    const char* shown;
  };
  // With no user text the edit shows the data's "m/s", and the save then stores that as the user's
  // text. The shown text is therefore also the expected stored one.
  const SCase cases[] = {{"", "m/s"}, {"knots", "knots"}};
  for (const SCase& c : cases) {
    m_dmap.m_strDefaultLegendTitle = "m/s";
    m_dmap.m_strLegendTitle = c.user;
    m_rectangular.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Date";
    m_general.m_nColorScheme = 1;
    plotting::CPageMPlotDMapAxes page(&m_general, &m_rectangular, &m_dmap);
    page.colorSchemeNames = {"Rainbow", "Grey"};
    page.show();
    EXPECT_EQ(Control<QLineEdit>(page, 3990).text().toStdString(), c.shown);
    EXPECT_EQ(Control<QLineEdit>(page, 7058).text(), QStringLiteral("Date"));
    EXPECT_EQ(Control<QComboBox>(page, 2640).currentIndex(), 1);
    // Box 2046 inverts the Y axis on this page; the scheme's inversion is a separate box, 2044, on
    // the polar surface page.
    Control<QCheckBox>(page, 2046).setChecked(true);
    Type(page, 7084, "Hour");
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(m_dmap.m_strLegendTitle, c.shown);
    // "Date" was on show but never edited, so it must not be copied into the user's texts, unlike
    // the Y title typed above.
    EXPECT_EQ(m_rectangular.m_astrUserTexts[plotting::TEXT_X_TITLE], "");
    EXPECT_EQ(m_rectangular.m_astrUserTexts[plotting::TEXT_Y_TITLE], "Hour");
    EXPECT_TRUE(m_dmap.m_bInvertYAxis);
  }
}

class PolarScatterDialog : public PromptedTest {
 protected:
  PolarScatterDialog() {
    // The plots reach their dialogs through this registered pointer. The destructor clears it in
    // its body, before m_dialogs is destroyed, so it does not dangle into the next test.
    plotting::SetPlotDialogs(&m_dialogs);
    m_plot.resize(300, 300);
    m_plot.SetData({1.0f, 2.0f, 4.0f}, {0.0f, 90.0f, 180.0f}, platform::MakeColorRef(200, 0, 0), "m/s");
    m_plot.GetPolarSettings().m_strTitle = "Ratios";
  }
  ~PolarScatterDialog() override { plotting::SetPlotDialogs(nullptr); }

  plotting::CPlotDialogs m_dialogs;
  plotting::MPlotPolarScatterplot m_plot;
};

TEST_F(PolarScatterDialog, TheFixBoxesOpenTheirLimitsAndTheHoleIsClamped) {
  plotting::CDlgMPlotPolarScatterplotSettings dialog(nullptr);
  dialog.m_polar.m_strTitle = "Ratios";
  // The limit has a value but is not fixed, so its edit must show 0.5 and still be disabled.
  dialog.m_polar.m_radialAxis.minimum = 0.5f;
  dialog.show();
  EXPECT_EQ(Control<QLineEdit>(dialog, 4338).text(), QStringLiteral("Ratios"));
  EXPECT_EQ(Control<QLineEdit>(dialog, 5504).text(), QStringLiteral("0.5"));
  EXPECT_FALSE(Control<QLineEdit>(dialog, 5504).isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(dialog, 5444).isEnabled());
  // Fixing the minimum is written to the record at once and opens that limit alone; the maximum
  // stays closed.
  Control<QCheckBox>(dialog, 1968).click();
  EXPECT_TRUE(dialog.m_polar.m_radialAxis.fixedMinimum);
  EXPECT_TRUE(Control<QLineEdit>(dialog, 5504).isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(dialog, 5444).isEnabled());
  struct SCase {
    const char* typed;
    int nStored;
  };
  // The dialog clamps the hole as the pages do: 90 becomes 75, -1 becomes 0 and 40 is kept. It
  // comes last because the check at the end of the test expects 40.
  for (const SCase& c : {SCase{"90", 75}, SCase{"-1", 0}, SCase{"40", 40}}) {
    Control<QLineEdit>(dialog, 3994).setText(QString::fromUtf8(c.typed));
    ASSERT_TRUE(dialog.DoDataExchange(true));
    EXPECT_EQ(dialog.m_polar.m_nInnerHolePercent, c.nStored) << c.typed;
  }
  EXPECT_EQ(dialog.m_polar.m_strTitleOverride, "") << "the generated title is not copied";
  // A limit that does not parse keeps the dialog open and writes nothing.
  Control<QLineEdit>(dialog, 5444).setText(QStringLiteral("high"));
  // The 10 is valid by itself. Finding 40 afterwards proves that the bad limit held back the other
  // fields too.
  Control<QLineEdit>(dialog, 3994).setText(QStringLiteral("10"));
  m_prompts.AnswerMessageBoxSaying("Enter a number.", platform::EPromptAnswer::Ok);
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.m_polar.m_nInnerHolePercent, 40);
}

TEST_F(PolarScatterDialog, OkAppliesTheTitleAndThePointColourAndCancelChangesNothing) {
  const platform::ColorRef original = platform::MakeColorRef(200, 0, 0);
  const platform::ColorRef chosen = platform::MakeColorRef(0, 0, 250);
  // Cancel runs first, while the plot still has its original title and colour. After an OK those
  // would already be changed, and the cancelled pass could prove nothing.
  for (const bool bConfirm : {false, true}) {
    SCOPED_TRACE(bConfirm);
    // The lambda runs while the modal dialog is open, and its result closes it: true confirms,
    // false cancels.
    m_prompts.AnswerDialog([this, bConfirm, original, chosen](QDialog& shown) {
      EXPECT_EQ(Control<ui::CColorStatic>(shown, 1748).GetBackgroundColor(), original);
      Type(shown, 4338, "Tower");
      m_prompts.AnswerColor({chosen, std::nullopt});
      Control<QPushButton>(shown, 1258).click();
      // The swatch follows the choice at once in both passes; only the plot's own colour waits for
      // OK.
      EXPECT_EQ(Control<ui::CColorStatic>(shown, 1748).GetBackgroundColor(), chosen);
      return bConfirm;
    });
    EXPECT_EQ(m_plot.ShowSettingsDialog(), bConfirm);
    plotting::SPlotSettingsCopies after;
    m_plot.GetSettingsCopies(after);
    EXPECT_EQ(after.pointColor, bConfirm ? chosen : original);
    // After a cancel there is no override, so the title is still the generated "Ratios".
    EXPECT_EQ(m_plot.GetTitle(), bConfirm ? "Tower" : "Ratios");
  }
}

// The three kinds' plots with the program's dialogs installed.
class ColorMapDialogs : public PromptedTest {
 protected:
  ColorMapDialogs() {
    plotting::SetPlotDialogs(&m_dialogs);
    for (plotting::MPlot* pPlot : Plots()) {
      pPlot->resize(300, 300);
    }
  }
  ~ColorMapDialogs() override { plotting::SetPlotDialogs(nullptr); }

  // The order is that of abRemembers in the first test below, which pairs the two arrays by index.
  std::array<plotting::MPlot*, 3> Plots() { return {&m_bars, &m_surface, &m_dmap}; }

  plotting::CPlotDialogs m_dialogs;
  plotting::MPlotPolarStackedBars m_bars;
  plotting::MPlotPolarSurface m_surface;
  plotting::MPlotDMap m_dmap;
};

// The class-table dialogs reopen on the page last used, each kind on its
// own; the day-by-hour dialog always opens on its first page.
TEST_F(ColorMapDialogs, ThePolarDialogsRememberTheirPageAndTheDMapDialogDoesNot) {
  const std::array<bool, 3> abRemembers{true, true, false};
  for (std::size_t n = 0; n < abRemembers.size(); ++n) {
    SCOPED_TRACE(n);
    m_prompts.AnswerDialog([](QDialog& shown) {
      auto& dialog = dynamic_cast<plotting::CDlgMPlotSettings&>(shown);
      EXPECT_EQ(dialog.GetSheet().GetActiveIndex(), 0);
      EXPECT_EQ(dialog.GetSheet().GetPageCount(), 2);
      EXPECT_TRUE(dialog.GetSheet().SetActivePage(1));
      // Cancelling on purpose: the page last used has to be remembered even when the dialog's
      // edits are dropped.
      return false;
    });
    EXPECT_FALSE(Plots()[n]->ShowSettingsDialog());
    // No page has index -1, so a dialog that never opened cannot pass for one that opened on the
    // first page.
    int nOpenedOn = -1;
    m_prompts.AnswerDialog([&nOpenedOn](QDialog& shown) {
      nOpenedOn = dynamic_cast<plotting::CDlgMPlotSettings&>(shown).GetSheet().GetActiveIndex();
      return false;
    });
    EXPECT_FALSE(Plots()[n]->ShowSettingsDialog());
    EXPECT_EQ(nOpenedOn, abRemembers[n] ? 1 : 0);
  }
  // The two polar kinds keep their pages apart.
  EXPECT_EQ(m_profile.GetProfileInt("PropertySheets-DlgMPlotPolarStackedBarsSettings", "ActivePage", -1), 1);
  // The fallback of -1 makes a missing entry fail, and the separate section names keep one kind
  // from overwriting the other's page.
  EXPECT_EQ(m_profile.GetProfileInt("PropertySheets-DlgMPlotPolarSurfaceSettings", "ActivePage", -1), 1);
}

// OK applies the axes page's edits to each kind's plot.
TEST_F(ColorMapDialogs, OkAppliesTheTitleToThePlot) {
  for (plotting::MPlot* pPlot : Plots()) {
    m_prompts.AnswerDialog([](QDialog& shown) {
      auto& dialog = dynamic_cast<plotting::CDlgMPlotSettings&>(shown);
      // All three dialogs have the title edit 4338 on their first page, so one lambda serves every
      // kind.
      Type(*dialog.GetSheet().GetPage(0), 4338, "Edited");
      return true;
    });
    EXPECT_TRUE(pPlot->ShowSettingsDialog());
    EXPECT_EQ(pPlot->GetTitle(), "Edited");
  }
}

}  // namespace
