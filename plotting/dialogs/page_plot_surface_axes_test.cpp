/*
 * Drives the surface axes page and the surface settings dialog through controls found by number,
 * then checks what reached the settings records. The records are filled before Open, since showing
 * the page loads them. Message boxes, colour choices and modal dialogs take scripted answers,
 * which have to be queued before the action that raises them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/dialogs/dlg_plot_surface_settings.h"
#include "plotting/dialogs/page_plot_surface_axes.h"
#include "plotting/dialogs/plot_dialogs_installed.h"
#include "plotting/plot_surface.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/dialogs/smart_color_dialog.h"
#include "widgets/ui_test_helpers.h"

namespace {

using plotting::CPageMPlotSurfaceAxes;

class SurfaceAxesPage : public ::testing::Test {
 protected:
  SurfaceAxesPage() : m_profile("") { ui::SetApplicationPrompts(&m_prompts); }
  // Runs before the members are destroyed, so the installed pointer is cleared while m_prompts
  // still exists.
  ~SurfaceAxesPage() override { ui::SetApplicationPrompts(nullptr); }

  void Open() {
    m_pPage = std::make_unique<CPageMPlotSurfaceAxes>(&m_general, &m_rectangular, &m_surface);
    // Set before show, because the page copies the names into its scheme list while it
    // initialises.
    m_pPage->colorSchemeNames = {"Rainbow", "Grey", "Heat", "Ocean"};
    m_pPage->show();
  }
  template <class T>
  T& Control(int nID) {
    return *ui::FindControlAs<T>(*m_pPage, nID);
  }

  ui::testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
  plotting::MPlotSettings m_general;
  plotting::MPlotRectangularSettings m_rectangular;
  plotting::MPlotSurfaceSettings m_surface;
  // Declared last and so destroyed first, before the records it points to.
  std::unique_ptr<CPageMPlotSurfaceAxes> m_pPage;
};

TEST_F(SurfaceAxesPage, LimitEditsFollowTheStoredFixFlagsOnceABoxIsSaved) {
  // The one flag stored as set, so of the four limit edits only 7086, the y maximum, opens
  // enabled.
  m_rectangular.yAxis.fixedMaximum = true;
  Open();
  EXPECT_FALSE(Control<QLineEdit>(7062).isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(7060).isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(7088).isEnabled());
  EXPECT_TRUE(Control<QLineEdit>(7086).isEnabled());
  // The edit is still disabled, but setText works regardless, so the single click below saves the
  // flag and 2.5 together.
  Control<QLineEdit>(7062).setText(QStringLiteral("2.5"));
  Control<QCheckBox>(1972).click();
  EXPECT_TRUE(m_rectangular.xAxis.fixedMinimum);
  EXPECT_FLOAT_EQ(m_rectangular.xAxis.minimum, 2.5f);
  EXPECT_TRUE(Control<QLineEdit>(7062).isEnabled());
  // A limit that does not parse: the click writes nothing and the states stay.
  Control<QLineEdit>(7060).setText(QStringLiteral("x"));
  m_prompts.AnswerMessageBoxSaying("Enter a number.", platform::EPromptAnswer::Ok);
  // The click saves the whole page; the x maximum fails to parse before anything is assigned, so
  // the flag stays false.
  Control<QCheckBox>(1970).click();
  EXPECT_FALSE(m_rectangular.xAxis.fixedMaximum);
  EXPECT_FALSE(Control<QLineEdit>(7060).isEnabled());
}

TEST_F(SurfaceAxesPage, TheZUnitsAndTheSchemeAreWrittenOnEverySave) {
  m_surface.m_strLegendTitle = "m/s";
  // Schemes count from zero, so 2 selects "Heat", the third of the four names.
  m_general.m_nColorScheme = 2;
  m_rectangular.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Generated";
  Open();
  EXPECT_EQ(Control<QComboBox>(2640).count(), 4);
  EXPECT_EQ(Control<QComboBox>(2640).currentText(), QStringLiteral("Heat"));
  EXPECT_EQ(Control<QLineEdit>(7092).text(), QStringLiteral("m/s"));
  // The page connects no save of its own to the three controls changed here; OnKillActive is what
  // writes them.
  Control<QLineEdit>(7092).setText(QStringLiteral("%"));
  Control<QComboBox>(2640).setCurrentIndex(3);
  Control<QCheckBox>(2044).setChecked(true);
  EXPECT_TRUE(m_pPage->OnKillActive());
  EXPECT_EQ(m_surface.m_strLegendTitle, "%");
  EXPECT_EQ(m_general.m_nColorScheme, 3);
  EXPECT_TRUE(m_general.m_bInvertedScheme);
  // The title was shown from its default and never edited, so saving must not turn the default
  // into a user text.
  EXPECT_EQ(m_rectangular.m_astrUserTexts[plotting::TEXT_TITLE], "");
}

TEST_F(SurfaceAxesPage, TheGridColourGoesThroughTheColourDialogAndShowsOnlyWithTheGrid) {
  m_surface.m_crGrid = platform::MakeColorRef(10, 20, 30);
  Open();
  EXPECT_TRUE(Control<ui::CColorStatic>(4408).isVisible());
  platform::CustomColors custom{};
  custom[3] = platform::MakeColorRef(1, 1, 1);
  const platform::ColorRef chosen = platform::MakeColorRef(0, 0, 255);
  // Asked for even while a field does not parse.
  Control<QLineEdit>(7088).setText(QStringLiteral("bad"));
  // The button first saves the page, which fails on the y minimum and raises this message box; the
  // colour question follows, so the answers are queued in that order.
  m_prompts.AnswerMessageBoxSaying("Enter a number.", platform::EPromptAnswer::Ok);
  m_prompts.AnswerColor({chosen, custom});
  Control<QPushButton>(1474).click();
  // The last question is the colour dialog's, and it starts from the stored grid colour.
  EXPECT_EQ(m_prompts.GetQuestions().back().nInitialColor, platform::MakeColorRef(10, 20, 30));
  EXPECT_EQ(m_profile.GetProfileString("Colors", "Graphs", ""), ui::CSmartColorDialog::FormatCustomColors(custom));
  // Readable again, since otherwise OnKillActive would return false and write nothing.
  Control<QLineEdit>(7088).setText(QStringLiteral("0"));
  EXPECT_TRUE(m_pPage->OnKillActive());
  EXPECT_EQ(m_surface.m_crGrid, chosen);
  // Cancelled: nothing changes.
  m_prompts.AnswerColor({std::nullopt, std::nullopt});
  Control<QPushButton>(1474).click();
  EXPECT_TRUE(m_pPage->OnKillActive());
  EXPECT_EQ(m_surface.m_crGrid, chosen);
  // Unlike setChecked, click emits the clicked signal, so the flag is saved and the swatch and
  // button disappear at once.
  Control<QCheckBox>(2404).click();
  EXPECT_FALSE(m_surface.m_bShowGrid);
  EXPECT_FALSE(Control<ui::CColorStatic>(4408).isVisible());
  EXPECT_FALSE(Control<QPushButton>(1474).isVisible());
}

TEST_F(SurfaceAxesPage, TheSurfaceDialogAppliesOnOkAndAlwaysOpensOnItsFirstPage) {
  plotting::CPlotDialogs dialogs;
  plotting::SetPlotDialogs(&dialogs);
  plotting::MPlotSurface plot;
  plot.resize(300, 200);
  // Cancel comes first because both passes share one plot: a title wrongly kept by the cancelled
  // pass would fail its check for an empty text.
  for (bool bConfirm : {false, true}) {
    SCOPED_TRACE(bConfirm);
    m_prompts.AnswerDialog([bConfirm](QDialog& shown) {
      auto& dialog = static_cast<plotting::CDlgMPlotSurfaceSettings&>(shown);
      // The handler leaves the dialog on page 1, so the second pass also shows that the last page
      // is not remembered.
      EXPECT_EQ(dialog.GetSheet().GetActiveIndex(), 0);
      auto& title = *ui::FindControlAs<QLineEdit>(*dialog.GetSheet().GetPage(0), 4338);
      title.setText(QStringLiteral("Surface"));
      // setText does not emit textEdited, the signal by which the text field learns of a user's
      // change.
      emit title.textEdited(title.text());
      EXPECT_TRUE(dialog.GetSheet().SetActivePage(1));
      return bConfirm;
    });
    EXPECT_EQ(plot.ShowSettingsDialog(), bConfirm);
    EXPECT_EQ(plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE], bConfirm ? "Surface" : "");
  }
  // Uninstalled while dialogs is still alive, as it is a local of this test.
  plotting::SetPlotDialogs(nullptr);
}

}  // namespace
