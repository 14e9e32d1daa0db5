/*
 * Tests the channels pages of the hodograph, the box plot and the rose and two axes pages, on bare
 * settings records and inside whole dialogs opened from a plot. A page test fills a record, shows
 * the page, works its controls by ID and reads the record after a save, which OnKillActive and a
 * selection change both cause. A dialog test queues a function that works the dialog while
 * ShowSettingsDialog has it open and returns whether to confirm. Colour and message box answers
 * are queued too, so they have to be in place before the click or save that asks for them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/dialogs/dlg_plot_boxplot_settings.h"
#include "plotting/dialogs/dlg_plot_hodograph_settings.h"
#include "plotting/dialogs/dlg_plot_rose_settings.h"
#include "plotting/dialogs/page_plot_axes.h"
#include "plotting/dialogs/page_plot_boxplot_channels.h"
#include "plotting/dialogs/page_plot_hodograph_channels.h"
#include "plotting/dialogs/page_plot_polar_axes.h"
#include "plotting/dialogs/page_plot_rose_channels.h"
#include "plotting/dialogs/plot_dialogs_installed.h"
#include "plotting/dialogs/plot_dialogs_test_helpers.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_polar_hodograph.h"
#include "plotting/plot_polar_rose.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/dialogs/smart_color_dialog.h"
#include "widgets/ui_test_helpers.h"

namespace {

using plotting::CChannelProperties;

constexpr platform::ColorRef kRed = platform::MakeColorRef(200, 0, 0);
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 200);
// A button's position is the width it stands for: clicking kWidthButtons[4] stores a line width of
// 4.
constexpr std::array<int, 6> kWidthButtons{6024, 6026, 6028, 6030, 6032, 6034};

using plotting::testing::Control;
using plotting::testing::PromptedTest;
using plotting::testing::Type;

// The name becomes the channel's own text and not its m_sLabel, which stays empty until the user
// types a label. The tests below rely on that difference.
CChannelProperties Channel(const char* name, platform::ColorRef color, int nWidth) {
  CChannelProperties channel(name, "m/s", color, false);
  channel.m_iLineWidth = nWidth;
  return channel;
}


// The page is declared after the record it points to and is therefore destroyed before it.
class HodographChannelsPage : public PromptedTest {
 protected:
  // The preselection has to be in place before show(), because the page picks its opening channel
  // while it initialises. A page from an earlier call is destroyed here.
  plotting::CPageMPlotHodographChannels& Open(std::vector<std::size_t> preselected = {}) {
    m_pPage = std::make_unique<plotting::CPageMPlotHodographChannels>(&m_hodograph);
    m_pPage->preselectedChannels = std::move(preselected);
    m_pPage->show();
    return *m_pPage;
  }
  QListWidget& List() { return Control<QListWidget>(*m_pPage, 5404); }
  // Reads the texts from the list widget itself, so it shows what the user sees and not what the
  // record holds.
  std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (int n = 0; n < List().count(); ++n) {
      entries.push_back(List().item(n)->text().toStdString());
    }
    return entries;
  }

  plotting::MPlotHodographSettings m_hodograph;
  std::unique_ptr<plotting::CPageMPlotHodographChannels> m_pPage;
};

TEST_F(HodographChannelsPage, TheListOpensOnTheFirstPreselectedChannel) {
  // The channel with the empty name still gets its own entry, which keeps list rows and channel
  // indices equal.
  m_hodograph.m_channels = {Channel("10 m", kRed, 1), Channel("", kBlue, 1), Channel("80 m", kRed, 1),
                            Channel("100 m", kRed, 1)};
  struct SCase {
    std::vector<std::size_t> preselected;
    int nOpened;
  };
  // The order of the preselection does not matter: {3, 1} opens on 1, the smallest. Without a
  // preselection the hodograph opens on its first channel.
  const SCase cases[] = {{{}, 0}, {{3, 1}, 1}, {{2}, 2}};
  for (const SCase& c : cases) {
    plotting::CPageMPlotHodographChannels& page = Open(c.preselected);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"10 m", "", "80 m", "100 m"}));
    EXPECT_EQ(page.GetCurrentIndex(), c.nOpened);
    EXPECT_EQ(List().currentRow(), c.nOpened);
  }
  m_hodograph.m_channels.clear();
  plotting::CPageMPlotHodographChannels& empty = Open();
  // With no channels there is no current index, the width controls are disabled, and leaving the
  // page must still succeed.
  EXPECT_EQ(empty.GetCurrentIndex(), -1);
  EXPECT_FALSE(Control<QAbstractButton>(empty, kWidthButtons[0]).isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(empty, 1772).isEnabled());
  EXPECT_TRUE(empty.OnKillActive());
}

// The width box starts ticked only when every vector has the same width,
// and a ticked box gives every vector the width chosen.
TEST_F(HodographChannelsPage, TheWidthGoesToEveryVectorWhileItsBoxIsTicked) {
  struct SCase {
    std::vector<int> widths;
    bool bStartsTicked;
  };
  // Widths 1, 1 and 2 differ, so the box starts clear. A single vector counts as all having the
  // same width.
  const SCase cases[] = {{{1, 1, 2}, false}, {{3, 3, 3}, true}, {{5}, true}};
  for (const SCase& c : cases) {
    m_hodograph.m_channels.clear();
    for (const int nWidth : c.widths) {
      m_hodograph.m_channels.push_back(Channel("v", kRed, nWidth));
    }
    plotting::CPageMPlotHodographChannels& page = Open();
    QCheckBox& all = Control<QCheckBox>(page, 1772);
    EXPECT_EQ(all.isChecked(), c.bStartsTicked) << c.widths.size();
    // The page opens on the first channel, so the button pressed is the one for its width; for a
    // width of 3 that is 6030.
    EXPECT_TRUE(Control<QAbstractButton>(page, kWidthButtons[static_cast<std::size_t>(c.widths[0])]).isChecked());
    // Ticking matters only in the first case; in the others the box is ticked already.
    all.setChecked(true);
    Control<QAbstractButton>(page, kWidthButtons[4]).click();
    ASSERT_TRUE(page.OnKillActive());
    for (const CChannelProperties& channel : m_hodograph.m_channels) {
      EXPECT_EQ(channel.m_iLineWidth, 4);
    }
  }
  // Without the box only the current vector changes.
  m_hodograph.m_channels = {Channel("a", kRed, 1), Channel("b", kRed, 2)};
  // The widths 1 and 2 differ, so the box starts clear here and the click below concerns only the
  // first vector.
  plotting::CPageMPlotHodographChannels& page = Open();
  Control<QAbstractButton>(page, kWidthButtons[0]).click();
  // The selection change saves vector a with width 0 and then loads b, so no OnKillActive is
  // needed. The pressed button moves to b's own width, 2.
  List().setCurrentRow(1);
  EXPECT_EQ(m_hodograph.m_channels[0].m_iLineWidth, 0);
  EXPECT_EQ(m_hodograph.m_channels[1].m_iLineWidth, 2);
  EXPECT_TRUE(Control<QAbstractButton>(page, kWidthButtons[2]).isChecked());
}

// The plot's names and colours keep showing unless the user typed a label
// or chose a colour; a typed label renames the entry at once.
TEST_F(HodographChannelsPage, OnlyATypedLabelAndAChosenColourAreWritten) {
  m_hodograph.m_channels = {Channel("10 m", kRed, 1), Channel("80 m", kBlue, 1)};
  plotting::CPageMPlotHodographChannels& page = Open();
  EXPECT_EQ(Control<QLineEdit>(page, 1752).text(), QStringLiteral("10 m"));
  EXPECT_EQ(Control<ui::CColorStatic>(page, 1748).GetBackgroundColor(), kRed);
  // Visiting both channels and saving must write nothing, although the edit and the swatch showed
  // each channel's name and colour.
  List().setCurrentRow(1);
  ASSERT_TRUE(page.OnKillActive());
  for (const CChannelProperties& channel : m_hodograph.m_channels) {
    EXPECT_EQ(channel.m_sLabel, "");
    EXPECT_FALSE(channel.m_bUserColor);
  }
  // The typed label has to reach the list without a save by the test. Renaming refills the list,
  // so the current row is checked as well.
  Type(page, 1752, "Upper");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"10 m", "Upper"}));
  EXPECT_EQ(List().currentRow(), 1);
  const platform::ColorRef chosen = platform::MakeColorRef(0, 150, 0);
  // One custom colour is changed so that the palette returned by the dialog can be recognised in
  // the profile afterwards.
  platform::CustomColors custom{};
  custom[1] = platform::MakeColorRef(9, 9, 9);
  m_prompts.AnswerColor({chosen, custom});
  Control<QPushButton>(page, 1258).click();
  // The dialog starts from the colour of the selected channel, which is kBlue for the second one.
  EXPECT_EQ(m_prompts.GetQuestions().back().nInitialColor, kBlue);
  // The custom colours are stored in the profile as soon as the dialog is confirmed, before the
  // page itself is saved.
  EXPECT_EQ(m_profile.GetProfileString("Colors", "Graphs", ""), ui::CSmartColorDialog::FormatCustomColors(custom));
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(m_hodograph.m_channels[1].m_sLabel, "Upper");
  EXPECT_TRUE(m_hodograph.m_channels[1].m_bUserColor);
  EXPECT_EQ(m_hodograph.m_channels[1].GetColor(), chosen);
  EXPECT_FALSE(m_hodograph.m_channels[0].m_bUserColor);
  // A cancelled colour dialog changes nothing.
  m_prompts.AnswerColor({std::nullopt, std::nullopt});
  // Moving to the first row saves the second channel, so its chosen colour is already stored when
  // the next dialog is cancelled.
  List().setCurrentRow(0);
  Control<QPushButton>(page, 1258).click();
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_FALSE(m_hodograph.m_channels[0].m_bUserColor);
}

using BoxplotChannelsPage = PromptedTest;

TEST_F(BoxplotChannelsPage, TheThicknessAndTheBorderColourAreEdited) {
  plotting::MPlotBoxplotSettings boxplot;
  boxplot.m_nBarThickness = 6;
  boxplot.m_channels = {Channel("Speed", kRed, 2), Channel("Gust", kBlue, 2)};
  // Only the second series gets a border colour. The first keeps its initial 0, which shows at the
  // end that the choice went to the selected series alone.
  boxplot.m_channels[1].m_crBorderColor = kRed;
  plotting::CPageMPlotBoxplotChannels page(&boxplot);
  page.show();
  QSlider& thickness = Control<QSlider>(page, 1134);
  EXPECT_EQ(thickness.minimum(), 1);
  EXPECT_EQ(thickness.maximum(), 10);
  EXPECT_EQ(thickness.value(), 6);
  EXPECT_EQ(page.GetHelpContextID(), 716);
  Control<QListWidget>(page, 5404).setCurrentRow(1);
  EXPECT_EQ(Control<ui::CColorStatic>(page, 1182).GetBackgroundColor(), kRed);
  EXPECT_TRUE(Control<QLabel>(page, 1184).isVisible());
  const platform::ColorRef chosen = platform::MakeColorRef(0, 120, 0);
  // The answer carries a colour but no custom colours.
  m_prompts.AnswerColor({chosen, std::nullopt});
  Control<QPushButton>(page, 1224).click();
  // The dialog starts from the series' border colour, kRed, and not from its own colour, kBlue.
  EXPECT_EQ(m_prompts.GetQuestions().back().nInitialColor, kRed);
  thickness.setValue(9);
  ASSERT_TRUE(page.OnKillActive());
  // The colour reaches the record only through this save; the dialog itself changes just the
  // swatch.
  EXPECT_EQ(boxplot.m_channels[1].m_crBorderColor, chosen);
  EXPECT_EQ(boxplot.m_channels[0].m_crBorderColor, 0u);
  EXPECT_EQ(boxplot.m_nBarThickness, 9);
}

// The box plot's axes page has no x units, x axis group or second axis
// range; the second axis's texts follow the second axis.
TEST(BoxplotAxesPage, ShowsOnlyWhatBoxesUse) {
  plotting::MPlotRectangularSettings rectangular;
  plotting::MPlotCartesianSettings cartesian;
  // The second pass builds a new page on the same records, because the second-axis flag has to be
  // known before the page is shown.
  for (const bool bSecond : {false, true}) {
    plotting::CPageMPlotAxes page(&rectangular, &cartesian, plotting::CPageMPlotAxes::BOX_PLOT);
    page.hasSecondaryAxis = bSecond;
    page.show();
    EXPECT_EQ(page.GetHelpContextID(), 715);
    // The unused controls are hidden but still exist, so the lookup finds them. isHidden asks
    // about the control itself, whether or not its parent is on screen.
    for (const int nHidden : {7064, 2502, 1972, 7062, 1970, 7060, 2504, 2506, 1976, 7074, 1974, 7072}) {
      EXPECT_TRUE(ui::FindControl(page, nHidden)->isHidden()) << nHidden;
    }
    for (const int nShown : {4338, 7058, 7084, 7090, 7068, 7076, 2508, 1980, 1978, 2510, 2512}) {
      EXPECT_FALSE(ui::FindControl(page, nShown)->isHidden()) << nShown;
    }
    // Without a second axis its two texts stay in view but are disabled.
    EXPECT_EQ(ui::FindControl(page, 7068)->isEnabled(), bSecond);
    EXPECT_EQ(ui::FindControl(page, 7076)->isEnabled(), bSecond);
  }
}

class PolarAxesPage : public PromptedTest {
 protected:
  PolarAxesPage() {
    m_polar.m_strTitle = "Shear";
    m_polar.m_strRadialUnits = "m/s";
    m_polar.m_radialAxis.minimum = 0.0f;
    m_polar.m_radialAxis.maximum = 12.0f;
  }
  plotting::MPlotPolarSettings m_polar;
};

// The hodograph writes its units into the default text on every save, the
// rose into the user text after an edit; only the rose has a fill factor.
TEST_F(PolarAxesPage, EachKindWritesItsUnitsAndItsNumbers) {
  struct SCase {
    plotting::CPageMPlotPolarAxes::EKind eKind;
    int nHelp;
    bool bFillFactor;
  };
  const SCase cases[] = {{plotting::CPageMPlotPolarAxes::HODOGRAPH, 718, false},
                         {plotting::CPageMPlotPolarAxes::ROSE, 722, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nHelp);
    // The first pass leaves knots in the default units, so the texts and the bar width are put
    // back before each kind is tried.
    m_polar.m_strRadialUnits = "m/s";
    m_polar.m_strRadialUnitsOverride.clear();
    m_polar.m_nBarWidthPercent = 100;
    plotting::CPageMPlotPolarAxes page(c.eKind, &m_polar);
    page.show();
    EXPECT_EQ(page.GetHelpContextID(), c.nHelp);
    // The hodograph has no fill factor control at all, not a hidden one, so the edit below may be
    // looked up only for the rose.
    EXPECT_EQ(ui::FindControl(page, 4214) != nullptr, c.bFillFactor);
    EXPECT_EQ(Control<QLineEdit>(page, 6360).text(), QStringLiteral("m/s"));
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(m_polar.m_strRadialUnitsOverride, "") << "an untouched pair is not copied";
    // Type works like a user's input, which the rose needs before it writes its units. The two
    // numbers are read from their edits on each save, so setText is enough for them.
    Type(page, 6360, "knots");
    Control<QLineEdit>(page, 3994).setText(QStringLiteral("80"));
    if (c.bFillFactor) {
      Control<QLineEdit>(page, 4214).setText(QStringLiteral("150"));
    }
    ASSERT_TRUE(page.OnKillActive());
    const bool bRose = c.eKind == plotting::CPageMPlotPolarAxes::ROSE;
    // After the same input, knots is in the default text for the hodograph and in the override for
    // the rose, and the other text is as it was.
    EXPECT_EQ(m_polar.m_strRadialUnits, bRose ? "m/s" : "knots");
    EXPECT_EQ(m_polar.m_strRadialUnitsOverride, bRose ? "knots" : "");
    // The typed 80 is stored as 75, while a fill factor of 150 is stored unchanged.
    EXPECT_EQ(m_polar.m_nInnerHolePercent, 75);
    EXPECT_EQ(m_polar.m_nBarWidthPercent, bRose ? 150 : 100);
  }
}

TEST_F(PolarAxesPage, TheFixBoxesOpenTheLimitsAndABadLimitWritesNothing) {
  plotting::CPageMPlotPolarAxes page(plotting::CPageMPlotPolarAxes::HODOGRAPH, &m_polar);
  page.show();
  EXPECT_EQ(Control<QLineEdit>(page, 5444).text(), QStringLiteral("12"));
  // The maximum is not fixed, so its edit is disabled, yet setText can still change it.
  EXPECT_FALSE(Control<QLineEdit>(page, 5444).isEnabled());
  Control<QLineEdit>(page, 5444).setText(QStringLiteral("15"));
  // The click saves the page, so 15 is stored together with the new flag, although it was entered
  // while the edit was disabled. The minimum's edit stays disabled, because its own box is still
  // clear.
  Control<QCheckBox>(page, 1966).click();
  EXPECT_TRUE(m_polar.m_radialAxis.fixedMaximum);
  EXPECT_EQ(m_polar.m_radialAxis.maximum, 15.0f);
  EXPECT_TRUE(Control<QLineEdit>(page, 5444).isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(page, 5504).isEnabled());
  // Both limits are written on every save, fixed or not.
  Control<QLineEdit>(page, 5504).setText(QStringLiteral("2"));
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(m_polar.m_radialAxis.minimum, 2.0f);
  EXPECT_FALSE(m_polar.m_radialAxis.fixedMinimum);
  Control<QLineEdit>(page, 5504).setText(QStringLiteral("low"));
  // The 5 can be read as a number, but the bad minimum keeps it out as well: the hole stays at the
  // 20 it had before.
  Control<QLineEdit>(page, 3994).setText(QStringLiteral("5"));
  m_prompts.AnswerMessageBoxSaying("Enter a number.", platform::EPromptAnswer::Ok);
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(m_polar.m_nInnerHolePercent, 20);
}

// The hodograph and box-plot dialogs end to end on their plots: OK applies
// and Cancel changes nothing; both reopen on the page last used.
class ChannelDialogs : public PromptedTest {
 protected:
  // The dialogs have to be installed before a plot is asked to show its settings. The destructor
  // withdraws the pointer before the m_dialogs member is destroyed.
  ChannelDialogs() {
    plotting::SetPlotDialogs(&m_dialogs);
    m_hodograph.resize(300, 300);
    m_hodograph.AddVector(5.0f, 90.0f, kRed, "10 m");
    m_hodograph.AddVector(7.0f, 120.0f, kBlue, "80 m");
    m_boxplot.resize(400, 300);
  }
  ~ChannelDialogs() override { plotting::SetPlotDialogs(nullptr); }

  plotting::CPlotDialogs m_dialogs;
  plotting::MPlotHodograph m_hodograph;
  plotting::MPlotBoxplot m_boxplot;
};

TEST_F(ChannelDialogs, OkAppliesTheChannelsPageAndCancelChangesNothing) {
  // The cancelled run comes first, so it is checked against the untouched width of 2 before the
  // confirmed run changes it to 5.
  for (const bool bConfirm : {false, true}) {
    SCOPED_TRACE(bConfirm);
    // The function runs while ShowSettingsDialog has the dialog open. The value it returns stands
    // for OK or Cancel and is also what ShowSettingsDialog reports.
    m_prompts.AnswerDialog([bConfirm](QDialog& shown) {
      auto& dialog = dynamic_cast<plotting::CDlgMPlotHodographSettings&>(shown);
      EXPECT_EQ(dialog.GetSheet().GetPageCount(), 3);
      EXPECT_TRUE(dialog.GetSheet().SetActivePage(1));
      ui::CSmartPropertyPage& channels = *dialog.GetSheet().GetPage(1);
      // The box is ticked so that one click changes both vectors, whichever is selected.
      Control<QCheckBox>(channels, 1772).setChecked(true);
      Control<QAbstractButton>(channels, kWidthButtons[5]).click();
      return bConfirm;
    });
    EXPECT_EQ(m_hodograph.ShowSettingsDialog(), bConfirm);
    for (const CChannelProperties& channel : m_hodograph.GetHodographSettings().m_channels) {
      EXPECT_EQ(channel.m_iLineWidth, bConfirm ? 5 : 2);
    }
  }
  m_prompts.AnswerDialog([](QDialog& shown) {
    auto& dialog = dynamic_cast<plotting::CDlgMPlotBoxplotSettings&>(shown);
    EXPECT_EQ(dialog.GetSheet().GetPageCount(), 3);
    EXPECT_TRUE(dialog.GetSheet().SetActivePage(1));
    Control<QSlider>(*dialog.GetSheet().GetPage(1), 1134).setValue(8);
    return true;
  });
  EXPECT_TRUE(m_boxplot.ShowSettingsDialog());
  EXPECT_EQ(m_boxplot.GetBoxplotSettings().m_nBarThickness, 8);
  // Each reopens on its channels page.
  for (plotting::MPlot* pPlot : std::initializer_list<plotting::MPlot*>{&m_hodograph, &m_boxplot}) {
    // The -1 would remain if the queued function never ran, so the check below also proves that
    // the dialog was opened.
    int nOpenedOn = -1;
    m_prompts.AnswerDialog([&nOpenedOn](QDialog& shown) {
      nOpenedOn = dynamic_cast<plotting::CDlgMPlotSettings&>(shown).GetSheet().GetActiveIndex();
      // Cancelling leaves the settings as they are; only the page the dialog opened on is of
      // interest.
      return false;
    });
    EXPECT_FALSE(pPlot->ShowSettingsDialog());
    EXPECT_EQ(nOpenedOn, 1);
  }
}

// The rose's dialog: its axes page edits the polar record, and its
// channels page the series' looks.
TEST_F(ChannelDialogs, TheRoseDialogAppliesItsAxesPage) {
  plotting::MPlotRose rose;
  rose.resize(300, 300);
  // The rose gets a single series, so the channels page has just row 0 to select.
  rose.AddSeries({5.0f, 3.0f, 4.0f, 2.0f}, kRed, "Frequency", true);
  rose.GetPolarSettings().m_nBarWidthPercent = 100;
  // The style the plot gave the series is kept for comparison, so the cancelled run does not
  // depend on what that style is.
  const std::int32_t nStyle = rose.GetRoseSettings().m_channels[0].m_eSeriesKind;
  for (const bool bConfirm : {false, true}) {
    SCOPED_TRACE(bConfirm);
    m_prompts.AnswerDialog([bConfirm](QDialog& shown) {
      auto& dialog = dynamic_cast<plotting::CDlgMPlotRoseSettings&>(shown);
      EXPECT_EQ(dialog.GetTemplateID(), 587);
      EXPECT_EQ(dialog.GetSheet().GetPageCount(), 4);
      // The second run opens on the channels page the first one left.
      EXPECT_TRUE(dialog.GetSheet().SetActivePage(0));
      ui::CSmartPropertyPage& axes = *dialog.GetSheet().GetPage(0);
      Control<QLineEdit>(axes, 4214).setText(QStringLiteral("60"));
      // The title is a text pair and needs typed input, unlike the fill factor above.
      Type(axes, 4338, "Rose of 80 m");
      EXPECT_TRUE(dialog.GetSheet().SetActivePage(1));
      ui::CSmartPropertyPage& channels = *dialog.GetSheet().GetPage(1);
      // A rose opens on no series, so the row has to be selected before the style button has
      // something to act on.
      Control<QListWidget>(channels, 5404).setCurrentRow(0);
      Control<QAbstractButton>(channels, 6198).click();
      return bConfirm;
    });
    EXPECT_EQ(rose.ShowSettingsDialog(), bConfirm);
    EXPECT_EQ(rose.GetPolarSettings().m_nBarWidthPercent, bConfirm ? 60 : 100);
    // After a cancel there is no user title, so the plot still answers with the polar record's own
    // title.
    EXPECT_EQ(rose.GetTitle(), bConfirm ? "Rose of 80 m" : rose.GetPolarSettings().m_strTitle);
    EXPECT_EQ(rose.GetRoseSettings().m_channels.size(), 1u);
    EXPECT_EQ(rose.GetRoseSettings().m_channels[0].m_eSeriesKind, bConfirm ? plotting::ROSE_OUTLINED_BARS : nStyle);
  }
}

class RoseChannelsPage : public PromptedTest {
 protected:
  plotting::CPageMPlotRoseChannels& Open(std::vector<std::size_t> preselected = {}) {
    // As with the hodograph, the page is built on a record that outlives it, and the preselection
    // is set before it is shown.
    m_pPage = std::make_unique<plotting::CPageMPlotRoseChannels>(&m_rose);
    m_pPage->preselectedChannels = std::move(preselected);
    m_pPage->show();
    return *m_pPage;
  }
  static plotting::CChannelPropertiesMPlotRose Series(const char* name, int nStyle, int nMarker, bool bBorder) {
    plotting::CChannelPropertiesMPlotRose channel(name, "%", kRed, false);
    channel.m_eSeriesKind = nStyle;
    channel.m_iMarkerType = nMarker;
    channel.m_bBorder = bBorder;
    // A common width of 1 makes the page's width box start ticked.
    channel.m_iLineWidth = 1;
    // The marker size is derived from the style, so series with different styles also have
    // different marker sizes, which the test of the tick boxes uses.
    channel.m_iMarkerSize = nStyle + 1;
    return channel;
  }

  plotting::MPlotRoseSettings m_rose;
  std::unique_ptr<plotting::CPageMPlotRoseChannels> m_pPage;
};

TEST_F(RoseChannelsPage, ARoseOpensOnNoSeriesUnlessOneIsPreselected) {
  m_rose.m_channels = {Series("a", 0, 0, false), Series("b", 2, 0, false)};
  // The hodograph opens on its first channel in this situation, but the rose selects nothing and
  // leaves the label empty.
  EXPECT_EQ(Open().GetCurrentIndex(), -1);
  EXPECT_EQ(Control<QLineEdit>(*m_pPage, 1752).text(), QString());
  EXPECT_EQ(Open({1}).GetCurrentIndex(), 1);
  EXPECT_EQ(Control<QLineEdit>(*m_pPage, 1752).text(), QStringLiteral("b"));
}

// The controls a series' style and marker allow.
TEST_F(RoseChannelsPage, TheControlsFollowTheStyleAndTheMarker) {
  struct SCase {
    int nStyle, nMarker;
    bool bBorder;
    bool bBorderBox, bBorderColor, bWidth, bMarkerSize;
  };
  // The border box needs a style with markers and a marker other than 4, and the border colour
  // also needs the box ticked. The width needs a line, and the marker size needs markers. The last
  // row has a border set, yet shows no border colour, because outlined bars have no markers.
  const SCase cases[] = {{plotting::ROSE_MARKERS, 0, true, true, true, false, true},
                         {plotting::ROSE_MARKERS, 4, true, false, false, false, true},
                         {plotting::ROSE_LINE_AND_MARKERS, 1, false, true, false, true, true},
                         {plotting::ROSE_LINE, 0, true, false, false, true, false},
                         {plotting::ROSE_BARS, 0, false, false, false, false, false},
                         {plotting::ROSE_OUTLINED_BARS, 0, true, false, false, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.nStyle) + "/" + std::to_string(c.nMarker));
    m_rose.m_channels = {Series("a", c.nStyle, c.nMarker, c.bBorder)};
    plotting::CPageMPlotRoseChannels& page = Open({0});
    EXPECT_EQ(ui::FindControl(page, 1816)->isEnabled(), c.bBorderBox);
    // The border colour is hidden when it does not apply, while the other controls are only
    // disabled.
    EXPECT_EQ(!ui::FindControl(page, 1182)->isHidden(), c.bBorderColor);
    EXPECT_EQ(ui::FindControl(page, kWidthButtons[0])->isEnabled(), c.bWidth);
    EXPECT_EQ(ui::FindControl(page, 6178)->isEnabled(), c.bWidth) << "the pattern with a width below 2";
    EXPECT_EQ(ui::FindControl(page, 6266)->isEnabled(), c.bMarkerSize);
    // These two stay enabled for each style and marker in the table.
    EXPECT_TRUE(ui::FindControl(page, 6092)->isEnabled());
    EXPECT_TRUE(ui::FindControl(page, 6202)->isEnabled());
  }
}

// Ticked boxes give every series the current one's values; a style is
// given only while a style button is chosen.
TEST_F(RoseChannelsPage, TheBoxesApplyToEverySeries) {
  // The three styles differ, and with them the marker sizes, while the line widths are all 1. That
  // is why the style box starts clear and the width box ticked.
  m_rose.m_channels = {Series("a", plotting::ROSE_LINE, 0, false), Series("b", plotting::ROSE_MARKERS, 2, false),
                       Series("c", 7, 3, false)};
  plotting::CPageMPlotRoseChannels& page = Open({2});
  for (const int nButton : {6202, 6196, 6194, 6192, 6200, 6198}) {
    EXPECT_FALSE(Control<QAbstractButton>(page, nButton).isChecked()) << "a style past the last button selects none";
  }
  EXPECT_FALSE(Control<QCheckBox>(page, 1770).isChecked());
  EXPECT_TRUE(Control<QCheckBox>(page, 1772).isChecked());
  Control<QCheckBox>(page, 1770).setChecked(true);
  // The style box is ticked but no style button is pressed, so the save has no style to hand out
  // and each series keeps its own.
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(m_rose.m_channels[2].m_eSeriesKind, 7) << "kept without a style button";
  EXPECT_EQ(m_rose.m_channels[0].m_eSeriesKind, plotting::ROSE_LINE);
  // The markers' series offers its sizes.
  Control<QListWidget>(page, 5404).setCurrentRow(1);
  EXPECT_FALSE(Control<QCheckBox>(page, 1778).isChecked()) << "the sizes differ";
  Control<QCheckBox>(page, 1778).setChecked(true);
  // The size box is ticked, so the save gives size 3 to all three series, including the one drawn
  // as a plain line.
  Control<QAbstractButton>(page, 6270).click();
  ASSERT_TRUE(page.OnKillActive());
  for (const auto& channel : m_rose.m_channels) {
    EXPECT_EQ(channel.m_iMarkerSize, 3);
  }
  // The load after the selection change unticked the style box: the styles differ.
  EXPECT_FALSE(Control<QCheckBox>(page, 1770).isChecked());
  Control<QCheckBox>(page, 1770).setChecked(true);
  // Now a style button is pressed as well, so the save replaces all three styles, including the 7
  // that no button stands for.
  Control<QAbstractButton>(page, 6196).click();
  ASSERT_TRUE(page.OnKillActive());
  for (const auto& channel : m_rose.m_channels) {
    EXPECT_EQ(channel.m_eSeriesKind, plotting::ROSE_LINE_AND_MARKERS);
  }
}

}  // namespace
