/*
 * Runs the channels page against settings held in the fixture, finding controls by their numeric
 * ID and driving them with clicks, key strokes and row changes. Each test fills the channel
 * records first and then calls Open, which builds and shows a page on them. The checks cover both
 * the state of the controls and the records the page writes back. Colour dialogs are answered from
 * a script, with answers queued before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/dialogs/page_plot_channels.h"
#include "plotting/plot_settings.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/dialogs/smart_color_dialog.h"

namespace {

using plotting::CChannelPropertiesMPlot;
using plotting::CPageMPlotChannels;

// Indexed by line width: clicking entry 4 stores width 4.
constexpr std::array<int, 6> kWidthIDs{6024, 6026, 6028, 6030, 6032, 6034};
// In series-kind order, 0 to 4, matching the order in which the page creates the buttons.
constexpr std::array<int, 5> kStyleIDs{5868, 5866, 5862, 5864, 5860};

CChannelPropertiesMPlot Channel(const char* name, int kind, int width = 2, int marker = 0) {
  CChannelPropertiesMPlot channel(name, "m/s", platform::MakeColorRef(200, 0, 0), false);
  channel.m_eSeriesKind = kind;
  channel.m_iLineWidth = width;
  channel.m_iMarkerType = marker;
  return channel;
}

class ChannelsPage : public ::testing::Test {
 protected:
  ChannelsPage() : m_profile("") { ui::SetApplicationPrompts(&m_prompts); }
  // The prompts object dies with the fixture, so the application must not keep pointing at it.
  ~ChannelsPage() override { ui::SetApplicationPrompts(nullptr); }

  // Can be called repeatedly in one test, each call replacing the page. The preselection is set
  // before show because the page reads it while initialising.
  CPageMPlotChannels& Open(std::vector<std::size_t> preselected = {}) {
    m_pPage = std::make_unique<CPageMPlotChannels>(&m_curvilinear, &m_general);
    m_pPage->preselectedChannels = std::move(preselected);
    m_pPage->show();
    return *m_pPage;
  }
  template <class T>
  T& Control(int nID) {
    // The lookup is dereferenced unchecked, so Open must have run and the ID must belong to a
    // control of type T.
    return *ui::FindControlAs<T>(*m_pPage, nID);
  }
  bool Enabled(int nID) { return ui::FindControl(*m_pPage, nID)->isEnabled(); }
  QListWidget& List() { return Control<QListWidget>(5404); }

  ui::testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
  plotting::MPlotCurvilinearSettings m_curvilinear;
  plotting::MPlotSettings m_general;
  // Declared last and so destroyed first, before the settings it holds pointers to.
  std::unique_ptr<CPageMPlotChannels> m_pPage;
};

TEST_F(ChannelsPage, TheListShowsLabelsAndOpensOnTheFirstPreselectedChannel) {
  struct SCase {
    std::size_t nChannels;
    std::vector<std::size_t> preselected;
    int nCurrent;
  };
  // {3, 1} opens on 1, the lowest index rather than the first in the vector. With no channels the
  // result is -1, even when an index is preselected.
  const SCase aCases[] = {{4, {3, 1}, 1}, {4, {}, 0}, {4, {2}, 2}, {0, {}, -1}, {0, {1}, -1}};
  for (const SCase& testCase : aCases) {
    SCOPED_TRACE(testCase.nChannels);
    m_curvilinear.m_channels.clear();
    for (std::size_t n = 0; n < testCase.nChannels; ++n) {
      // Only the first channel has an empty name, so row 0 shows the placeholder and row 1 a real
      // name.
      m_curvilinear.AddChannel(Channel(n == 0 ? "" : "Speed", 2));
    }
    Open(testCase.preselected);
    EXPECT_EQ(m_pPage->GetCurrentIndex(), testCase.nCurrent);
    EXPECT_EQ(List().currentRow(), testCase.nCurrent);
    // An assertion, because item() returns null for a missing row and the checks below dereference
    // it.
    ASSERT_EQ(List().count(), static_cast<int>(testCase.nChannels));
    if (testCase.nChannels > 0) {
      EXPECT_EQ(List().item(0)->text(), QStringLiteral("<no label>"));
      EXPECT_EQ(List().item(1)->text(), QStringLiteral("Speed"));
    }
  }
}

TEST_F(ChannelsPage, TypingALabelRenamesTheEntryAtOnceAndOnlyATypedLabelIsWritten) {
  m_curvilinear.AddChannel(Channel("Speed", 2));
  m_curvilinear.AddChannel(Channel("", 2));
  Open({1});
  EXPECT_EQ(Control<QLineEdit>(1752).text(), QString());
  // Sends four separate keys, so the list is rebuilt four times and the current row has to survive
  // each rebuild.
  QTest::keyClicks(&Control<QLineEdit>(1752), QStringLiteral("Gust"));
  EXPECT_EQ(List().item(1)->text(), QStringLiteral("Gust"));
  EXPECT_EQ(List().currentRow(), 1);
  EXPECT_EQ(m_curvilinear.m_channels[1].m_sLabel, "Gust");
  // Moving to a channel and on again leaves its name the plot's.
  List().setCurrentRow(0);
  List().setCurrentRow(1);
  EXPECT_TRUE(m_pPage->OnKillActive());
  // The channel was created with the name Speed, which the edit displayed on the visit; an empty
  // m_sLabel shows that the displayed name was not saved as a typed one.
  EXPECT_EQ(m_curvilinear.m_channels[0].m_sLabel, "");
  EXPECT_EQ(m_curvilinear.m_channels[1].m_sLabel, "Gust");
}

TEST_F(ChannelsPage, ApplyToAllSetsEveryChannelButTheExemptOnes) {
  m_curvilinear.AddChannel(Channel("A", 2, 1));
  m_curvilinear.AddChannel(Channel("B", 2, 1));
  m_curvilinear.AddChannel(Channel("C", 2, 2));
  m_curvilinear.m_channels[1].m_bExcludedFromApplyToAll = true;
  Open();
  // The widths are 1, 1 and 2, so they do not all agree and the box starts unchecked.
  EXPECT_FALSE(Control<QCheckBox>(1772).isChecked());
  EXPECT_TRUE(Control<QCheckBox>(1770).isChecked());  // all of style 2
  Control<QCheckBox>(1772).setChecked(true);
  // Ticking the box by itself saves nothing; this click does, and with the box already checked it
  // sets width 4 on A and C, while the exempt B keeps 1.
  Control<QRadioButton>(kWidthIDs[4]).click();
  EXPECT_TRUE(m_pPage->OnKillActive());
  EXPECT_EQ(m_curvilinear.m_channels[0].m_iLineWidth, 4);
  EXPECT_EQ(m_curvilinear.m_channels[1].m_iLineWidth, 1);
  EXPECT_EQ(m_curvilinear.m_channels[2].m_iLineWidth, 4);
}

TEST_F(ChannelsPage, OneChannelStartsWithEveryApplyToAllBoxChecked) {
  // A single channel agrees with itself in every property, whatever the values are.
  m_curvilinear.AddChannel(Channel("A", 1, 3, 5));
  Open();
  for (int nID : {1770, 1772, 1776, 1774, 1778}) {
    EXPECT_TRUE(Control<QCheckBox>(nID).isChecked()) << nID;
  }
}

TEST_F(ChannelsPage, ControlsAreEnabledByStyleWidthAndMarkerType) {
  struct SCase {
    int nKind, nWidth, nMarker;
    bool bStyle, bWidth, bPattern, bMarkers, bBorder;
  };
  // Each row becomes the only channel and so the current one. For {6, 2, 2}, kind 6 is above 4,
  // which greys the style row, but it has markers, and marker type 2 is below 4, which allows the
  // border.
  const SCase aCases[] = {
      {0, 2, 0, true, false, false, true, true},   // markers
      {0, 2, 4, true, false, false, true, false},  // open marker: no border
      {1, 1, 0, true, true, true, true, true},     // line with markers, thin
      {2, 3, 0, true, true, false, false, false},  // line, thick: no pattern
      {2, 1, 0, true, true, true, false, false},
      {4, 2, 0, true, false, false, false, false},  // area
      {5, 2, 0, false, false, false, false, true},  // the plot's own style
      {6, 2, 2, false, false, false, true, true},
  };
  for (const SCase& testCase : aCases) {
    SCOPED_TRACE(::testing::Message() << testCase.nKind << "/" << testCase.nWidth << "/" << testCase.nMarker);
    m_curvilinear.m_channels = {Channel("A", testCase.nKind, testCase.nWidth, testCase.nMarker)};
    Open();
    EXPECT_EQ(Enabled(5868), testCase.bStyle);
    EXPECT_EQ(Enabled(1770), testCase.bStyle);
    EXPECT_EQ(Enabled(6024), testCase.bWidth);
    EXPECT_EQ(Enabled(1772), testCase.bWidth);
    EXPECT_EQ(Enabled(6178), testCase.bPattern);
    EXPECT_EQ(Enabled(6092), testCase.bMarkers);
    EXPECT_EQ(Enabled(6266), testCase.bMarkers);
    EXPECT_EQ(Enabled(1816), testCase.bBorder);
  }
}

TEST_F(ChannelsPage, AStyleThePageCannotChooseIsKept) {
  for (int nKind : {5, 6}) {
    SCOPED_TRACE(nKind);
    // The second channel has a different kind, so the apply-to-all box for the style starts
    // unchecked and only the current channel's save is tested.
    m_curvilinear.m_channels = {Channel("A", nKind), Channel("B", 2)};
    Open();
    for (int nID : kStyleIDs) {
      EXPECT_FALSE(Control<QRadioButton>(nID).isChecked()) << nID;
    }
    EXPECT_TRUE(m_pPage->OnKillActive());
    EXPECT_EQ(m_curvilinear.m_channels[0].m_eSeriesKind, nKind);
  }
}

TEST_F(ChannelsPage, ChoosingAWidthUpdatesThePatternStateAndTheBorderColourFollowsItsBox) {
  m_curvilinear.m_channels = {Channel("A", 2, 3), Channel("B", 1, 1)};
  Open();
  EXPECT_FALSE(Enabled(6178));
  // Width drops from 3 to 1, below the limit of 2 for patterns, and the click alone must refresh
  // the pattern row without a change of channel.
  Control<QRadioButton>(kWidthIDs[1]).click();
  EXPECT_TRUE(Enabled(6178));
  List().setCurrentRow(1);
  EXPECT_TRUE(Enabled(1816));
  // The border is allowed here but switched off, so the box is enabled while the swatch stays
  // hidden.
  EXPECT_FALSE(Control<ui::CColorStatic>(1182).isVisible());
  Control<QCheckBox>(1816).click();
  EXPECT_TRUE(m_curvilinear.m_channels[1].m_bBorder);
  EXPECT_TRUE(Control<ui::CColorStatic>(1182).isVisible());
  EXPECT_TRUE(Control<QPushButton>(1224).isVisible());
}

TEST_F(ChannelsPage, TheColourButtonsUseTheSharedCustomColours) {
  m_curvilinear.m_channels = {Channel("A", 1)};
  m_curvilinear.m_channels[0].m_crBorderColor = platform::MakeColorRef(1, 2, 3);
  Open();
  platform::CustomColors custom{};
  custom[0] = platform::MakeColorRef(9, 9, 9);
  const platform::ColorRef green = platform::MakeColorRef(0, 160, 0);
  m_prompts.AnswerColor({green, custom});
  // Answers are used in the order queued; two empty values stand for a cancelled dialog.
  m_prompts.AnswerColor({std::nullopt, std::nullopt});
  Control<QPushButton>(1258).click();
  // The border colour button is disabled until the border is on, and click() does nothing on a
  // disabled button.
  Control<QCheckBox>(1816).click();
  Control<QPushButton>(1224).click();  // cancelled
  ASSERT_EQ(m_prompts.GetQuestions().size(), 2u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].nInitialColor, platform::MakeColorRef(200, 0, 0));
  EXPECT_EQ(m_prompts.GetQuestions()[1].nInitialColor, platform::MakeColorRef(1, 2, 3));
  EXPECT_EQ(Control<ui::CColorStatic>(1748).GetBackgroundColor(), green);
  EXPECT_TRUE(m_pPage->OnKillActive());
  EXPECT_TRUE(m_curvilinear.m_channels[0].m_bUserColor);
  EXPECT_EQ(m_curvilinear.m_channels[0].m_crUserColor, green);
  // The cancelled dialog left the swatch alone, so the save writes the old border colour back
  // unchanged.
  EXPECT_EQ(m_curvilinear.m_channels[0].m_crBorderColor, platform::MakeColorRef(1, 2, 3));
  // The custom colours from the accepted dialog are still in the profile after the cancelled one.
  EXPECT_EQ(m_profile.GetProfileString("Colors", "Graphs", ""),
            ui::CSmartColorDialog::FormatCustomColors(custom));
}

}  // namespace
