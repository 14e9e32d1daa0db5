/*
 * Exercises the legend as its owner and user would: a fixture loads channels, headings, categories
 * and flag entries, lays the legend out in a shown window and sends mouse clicks to its controls.
 * A recording owner turns each callback into one line of text, so a test can compare the whole
 * sequence of reports at once. The fill helpers start from `Reset` but keep the legend object, so
 * a second fill within a test is a reload over kept controls. Recorded calls outlive a refill; a
 * test that wants only the later ones clears them itself.
 */
#include "plotting/triple_plot_legend.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QScrollBar>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "plotting/plot_test_helpers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/small_controls.h"
#include "widgets/cut_texts_test_helper.h"

namespace plotting {
namespace {

using Slot = CTriplePlotLegend::CLegendSlot;

// What the owner was told, one line per call.
class CLegendOwner : public CTriplePlotLegend::ICallbackTriplePlotLegend {
 public:
  // Joined by commas without a trailing one: channels 0, 1 and 2 read "0,1,2", an empty list reads
  // "".
  static std::string List(const std::vector<std::uint64_t>& channels) {
    std::string text;
    for (const std::uint64_t k : channels) {
      text += (text.empty() ? "" : ",") + std::to_string(k);
    }
    return text;
  }
  // One digit per switch, in the order of the channels: "101" after "0,1,2" means 0 and 2 on, 1
  // off.
  static std::string Switches(const std::vector<bool>& shown) {
    std::string text;
    for (const bool b : shown) {
      text += b ? '1' : '0';
    }
    return text;
  }
  void OnChannelShownInPane(int pane, std::uint64_t channel, bool shown) override {
    m_calls.push_back("pane " + std::to_string(pane) + " channel " + std::to_string(channel) + (shown ? " on" : " off"));
  }
  void OnFlagEntryShown(int entry, bool shown) override {
    m_calls.push_back("flag " + std::to_string(entry) + (shown ? " on" : " off"));
  }
  void OnLegendChanged() override { m_calls.push_back("changed"); }
  void OnChannelsShownInPane(int pane, const std::vector<std::uint64_t>& channels,
                             const std::vector<bool>& shown) override {
    m_calls.push_back("pane " + std::to_string(pane) + " channels " + List(channels) + " " + Switches(shown));
  }
  void OnChannelsShownInAllPanes(const std::vector<std::uint64_t>& channels,
                                 const std::array<std::vector<bool>, 3>& shown) override {
    // The three groups are the upper, middle and lower pane: "all 0,1,2 100/001/011" has channel 0
    // in the upper, 2 in the middle, 1 and 2 in the lower one.
    m_calls.push_back("all " + List(channels) + " " + Switches(shown[0]) + "/" + Switches(shown[1]) + "/" +
                      Switches(shown[2]));
  }
  // In call order. Setting shown lists, syncing boxes and laying out add nothing here, so a test
  // can expect exactly the calls its clicks, scrolls or `ShowCategoryInPane` caused.
  std::vector<std::string> m_calls;
};

// A legend of `channels` channels "C0", "C1", ..., with headings and flag
// entries as given, shown in a window of the given height.
class TriplePlotLegend : public ::testing::Test {
 protected:
  // Fills everything but categories, which `Reset` has dropped; a test that adds content
  // afterwards calls `CreateRowControls` and `Layout` again. Channel indices run from 0 without
  // gaps, so row j is channel j, and the flag rows follow from row `channels` on. At the default
  // height (400 - 4) / 16 = 24 lines fit when no category row is displayed.
  void Fill(std::size_t channels, const std::vector<std::uint64_t>& headings, std::size_t flags, int height = 400) {
    m_legend.Reset();
    for (const std::uint64_t key : headings) {
      m_legend.AddHeading(key, "Dataset " + std::to_string(key));
    }
    for (std::size_t k = 0; k < channels; ++k) {
      ASSERT_TRUE(m_legend.AddChannel(k, "C" + std::to_string(k), testing::kRed));
    }
    std::vector<CTriplePlotLegend::SFlagEntry> entries;
    for (std::size_t l = 0; l < flags; ++l) {
      entries.push_back({"Flag " + std::to_string(l), testing::kBlue});
    }
    m_legend.SetFlagEntries(entries);
    m_legend.resize(240, height);
    m_legend.CreateRowControls();
    m_legend.m_pCallback = &m_owner;
    // A child of a window that was never shown counts as not visible, and both `Click` and the
    // visibility checks depend on that answer.
    m_legend.show();
    m_legend.Layout();
  }
  // Speed channels 0, 1, 2 and a direction channel 3, both categories
  // shown.
  void FillCategories(int height = 400) {
    m_legend.Reset();
    // List positions 0, 1 and 2 hold the ids 2, 3 and 4. `GetCategoryBox` takes the position,
    // while `SetChannelCategory` and `ShowCategoryInPane` take the id.
    m_legend.AddCategory("All speed columns", 2);
    m_legend.AddCategory("All direction columns", 3);
    m_legend.AddCategory("All temperature columns", 4);
    for (const std::int32_t id : {2, 3, 4}) {
      m_legend.SetCategoryShown(id, true);
    }
    for (std::uint64_t k = 0; k < 4; ++k) {
      m_legend.AddChannel(k, "C" + std::to_string(k), testing::kRed);
      // Channels 0 to 2 get id 2 and channel 3 gets id 3. Id 4 stays without a channel, so its row
      // is not displayed although it is switched on.
      m_legend.SetChannelCategory(k, k < 3 ? 2 : 3);
    }
    m_legend.resize(240, height);
    m_legend.CreateRowControls();
    m_legend.m_pCallback = &m_owner;
    m_legend.show();
    m_legend.Layout();
  }
  // Goes through the control's own mouse handling, so the path from control to legend to owner is
  // covered too. The point is the middle of a 16 by 16 box. A failed assertion leaves this helper
  // only, not the calling test.
  void Click(QWidget* pControl) {
    ASSERT_NE(pControl, nullptr);
    ASSERT_TRUE(pControl->isVisible());
    QTest::mouseClick(pControl, Qt::LeftButton, {}, QPoint(8, 8));
  }
  // One token per displayed line, each followed by a space, which is why the expected strings end
  // in one.
  std::string Rows() const {
    std::string text;
    for (const Slot& slot : m_legend.GetRows()) {
      text += slot.m_eKind == Slot::KIND_HEADING ? "H" + std::to_string(slot.m_nHeading)
              : slot.m_eKind == Slot::KIND_FLAG  ? "F" + std::to_string(slot.m_nFlagEntry)
                                                 : std::to_string(slot.m_nChannel);
      text += ' ';
    }
    return text;
  }

  CTriplePlotLegend m_legend;
  CLegendOwner m_owner;
};

TEST_F(TriplePlotLegend, RowsListHeadingsAtTheirChannelsThenTheFlags) {
  // 20 channels, 2 headings and 3 flags make 25 lines, one more than fits at this height: the row
  // list holds lines out of view as well.
  Fill(20, {0, 10}, 3);
  EXPECT_EQ(Rows(), "H0 0 1 2 3 4 5 6 7 8 9 H1 10 11 12 13 14 15 16 17 18 19 F0 F1 F2 ");
  // A heading after the last channel gets no row; the others keep their
  // numbers and texts.
  Fill(4, {0, 2, 4}, 1);
  EXPECT_EQ(Rows(), "H0 0 1 H1 2 3 F0 ");
  EXPECT_EQ(m_legend.GetHeadingButton(1)->GetCaption(), "Dataset 2");
  // Controls are numbered by row over channels and flags.
  EXPECT_EQ(ui::GetControlID(*m_legend.GetRowBox(4, 0)), 20004);
  // 20000 + 2 * 10000 + 1. In the line above, row 4 is the flag, since channels 0 to 3 take the
  // rows before it.
  EXPECT_EQ(ui::GetControlID(*m_legend.GetRowBox(1, 2)), 40001);
  // The heading at key 4 has no displayed line but still has its button and number.
  EXPECT_EQ(ui::GetControlID(*m_legend.GetHeadingButton(2)), 50002);
  // A flag row shows its first box only.
  EXPECT_TRUE(m_legend.GetRowBox(4, 0)->isVisible());
  EXPECT_FALSE(m_legend.GetRowBox(4, 1)->isVisible());
}

TEST_F(TriplePlotLegend, The501stChannelAndThe101stHeadingAreRefused) {
  m_legend.Reset();
  for (std::uint64_t k = 0; k < CTriplePlotLegend::kMostChannels; ++k) {
    ASSERT_TRUE(m_legend.AddChannel(k, "C", 0));
  }
  EXPECT_FALSE(m_legend.AddChannel(500, "C500", 0));
  EXPECT_EQ(m_legend.GetChannelCount(), 500u);
  // The refused channel left no trace; an index not held gives an empty name.
  EXPECT_EQ(m_legend.GetChannelName(500), "");
  for (std::uint64_t k = 0; k < 100; ++k) {
    // Keys 0, 4, ..., 396 all lie at held channels, so each of the 100 headings gets a line in the
    // count below.
    m_legend.AddHeading(k * 4, "H");
  }
  // 401 is a new key below 500, so it is the number of headings that refuses it, not the index.
  m_legend.AddHeading(401, "one too many");
  // A known key still takes a new text; none from index 500.
  m_legend.AddHeading(0, "first");
  m_legend.AddHeading(500, "past the channels");
  // Ten more than are kept; the row count below expects 50.
  std::vector<CTriplePlotLegend::SFlagEntry> flags(60, {"F", 0});
  m_legend.SetFlagEntries(flags);
  m_legend.resize(240, 300);
  m_legend.CreateRowControls();
  EXPECT_EQ(m_legend.GetRows().size(), 500u + 100u + 50u);
  EXPECT_EQ(m_legend.GetHeadingButton(0)->GetCaption(), "first");
  EXPECT_EQ(m_legend.GetHeadingButton(100), nullptr);
}

TEST_F(TriplePlotLegend, RequiredWidthIsTheWidestTextAndTheBoxes) {
  // Nothing is loaded, so not even the fixed part for margin and boxes is counted.
  EXPECT_EQ(m_legend.GetRequiredWidth(), 0);
  const std::string longName = "A rather long channel name";
  // The 67 added below is the fixed part: 3 + 11 + 5 = 19 pixels for margin, colour line and gap,
  // then three boxes of 16.
  const int text = QFontMetrics(m_legend.font()).horizontalAdvance(QString::fromStdString(longName));
  const struct {
    const char* m_pszCase;
    std::size_t m_nChannels;
    int m_nHeight;
    bool m_bFlag;  // the long text is a flag's, else channel 1's name
    int m_nWidth;
  } cases[] = {
      {"a channel's name", 3, 400, false, text + 67},
      // A flag text counts 16 less: its label starts a column earlier.
      {"a flag's text", 3, 400, true, text - 16 + 67},
      {"with the scroll bar", 40, 200, false, text + 67 + 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    // Three rows fit at height 400. Of 40 rows only 12 fit at height 200, so the scroll bar's 16
    // pixels are added there.
    Fill(c.m_nChannels, {}, 0, c.m_nHeight);
    if (c.m_bFlag) {
      m_legend.SetFlagEntries({{longName, 0}});
    } else {
      // Index 1 is already held, so this replaces its name and adds no row.
      m_legend.AddChannel(1, longName, testing::kRed);
    }
    m_legend.CreateRowControls();
    m_legend.Layout();
    EXPECT_EQ(m_legend.GetRequiredWidth(), c.m_nWidth);
  }
}

// Widths are kept per text across loads, and measured anew in a new font.
TEST_F(TriplePlotLegend, RequiredWidthFollowsTheFontAcrossReloads) {
  const std::string longName = "A rather long channel name";
  // Measures with whatever font the legend has at the time of the call, so the same lambda serves
  // before and after a font change.
  const auto expected = [&] {
    return QFontMetrics(m_legend.font()).horizontalAdvance(QString::fromStdString(longName)) + 67;
  };
  const auto load = [&] {
    Fill(3, {}, 0);
    m_legend.AddChannel(1, longName, testing::kRed);
    m_legend.CreateRowControls();
    m_legend.Layout();
  };
  load();
  const int first = m_legend.GetRequiredWidth();
  EXPECT_EQ(first, expected());
  const QFont original = m_legend.font();
  QFont larger = original;
  larger.setPointSize(original.pointSize() * 2);
  m_legend.setFont(larger);
  // No reload lies between the font change and this call, so the change alone has to drop the
  // widths kept for the old font.
  EXPECT_EQ(m_legend.GetRequiredWidth(), expected());
  EXPECT_GT(m_legend.GetRequiredWidth(), first);
  load();
  EXPECT_EQ(m_legend.GetRequiredWidth(), expected());
  m_legend.setFont(original);
  load();
  // Back in the first font the first figure returns, so no width measured in the larger one
  // lingers.
  EXPECT_EQ(m_legend.GetRequiredWidth(), first);
}

TEST_F(TriplePlotLegend, VisibleRowsLeaveRoomForTheCategoryRows) {
  Fill(30, {}, 0, 200);
  EXPECT_EQ(m_legend.GetVisibleRowCount(), 12);  // (200 - 4) / 16
  EXPECT_TRUE(m_legend.GetScrollBar()->isVisible());
  FillCategories(200);
  // Temperature has no channel: two category rows, (200 - 52 - 4) / 16.
  EXPECT_EQ(m_legend.GetDisplayedCategories(), (std::vector<std::int32_t>{2, 3}));
  // The fill empties the categories, so they are added again by hand over 30 rows. Their block
  // takes 2 * 16 + 20 = 52 pixels, which leaves 144 / 16 = 9 rows.
  Fill(30, {}, 0, 200);
  m_legend.AddCategory("All speed columns", 2);
  m_legend.AddCategory("All direction columns", 3);
  m_legend.SetCategoryShown(2, true);
  m_legend.SetCategoryShown(3, true);
  m_legend.SetChannelCategory(0, 2);
  m_legend.SetChannelCategory(1, 3);
  m_legend.CreateRowControls();
  m_legend.Layout();
  EXPECT_EQ(m_legend.GetVisibleRowCount(), 9);
  // The first channel row lies below the category block.
  EXPECT_EQ(m_legend.GetRowBox(0, 0)->y(), 16 * 2 + 20 + 2);
  // Category rows start at 5 and follow at the row pitch: the second one is at 21, the first
  // channel row at 54.
  EXPECT_EQ(m_legend.GetCategoryBox(1, 0)->y(), 5 + 16);
  // All rows fit: no bar.
  Fill(5, {}, 0, 200);
  // The refill dropped the categories again, so 12 rows fit and 5 are there.
  EXPECT_FALSE(m_legend.IsScrollBarNeeded());
  EXPECT_FALSE(m_legend.GetScrollBar()->isVisible());
}

TEST_F(TriplePlotLegend, ScrollingStopsAtTheLastFullPage) {
  // With 30 lines and 12 in view the last possible first line is 18. The steps go 0, 12, then 24
  // held back to 18, 18 again, and 18 - 12 = 6.
  Fill(30, {}, 0, 200);
  const struct {
    CTriplePlotLegend::EScrollCode m_eCode;
    int m_nFirst;
  } steps[] = {
      {CTriplePlotLegend::SCROLL_LINE_UP, 0},    {CTriplePlotLegend::SCROLL_PAGE_DOWN, 12},
      {CTriplePlotLegend::SCROLL_PAGE_DOWN, 18}, {CTriplePlotLegend::SCROLL_LINE_DOWN, 18},
      {CTriplePlotLegend::SCROLL_PAGE_UP, 6},
  };
  for (const auto& s : steps) {
    m_legend.OnVScroll(s.m_eCode, 0);
    EXPECT_EQ(m_legend.GetFirstVisibleRow(), s.m_nFirst);
  }
  // One report per step, also for the two that moved nothing, at the top and at the bottom.
  EXPECT_EQ(m_owner.m_calls.size(), 5u);
  EXPECT_EQ(m_owner.m_calls.back(), "changed");
  EXPECT_TRUE(m_legend.GetRowBox(6, 0)->isVisible());
  EXPECT_FALSE(m_legend.GetRowBox(5, 0)->isVisible());
  EXPECT_EQ(m_legend.GetRowBox(6, 0)->y(), 2);
}

TEST_F(TriplePlotLegend, BoxClicksReachTheOwnerAndTheShownLists) {
  Fill(3, {}, 2);
  m_legend.SetShownInPane(2, 1, true);
  // `SetShownInPane` changes the list; this brings the box into line, so the click below switches
  // it off instead of on.
  m_legend.SyncCheckBoxes();
  EXPECT_TRUE(m_legend.GetRowBox(1, 2)->isChecked());
  Click(m_legend.GetRowBox(1, 2));
  Click(m_legend.GetRowBox(0, 1));
  // Flag rows come after the channel rows.
  Click(m_legend.GetRowBox(4, 0));
  EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"pane 2 channel 1 off", "pane 1 channel 0 on", "flag 1 on"}));
  // The clicks update the lists themselves, with no further call from the test.
  EXPECT_TRUE(m_legend.GetShownList(2).empty());
  EXPECT_EQ(m_legend.GetShownList(1), std::vector<std::uint64_t>{0});
  EXPECT_EQ(m_legend.GetShownFlags(), std::vector<int>{1});
}

TEST_F(TriplePlotLegend, CategoryBoxesFollowTheirChannelsAndSwitchThemAll) {
  FillCategories();
  // Pane 1 gets two of the three speeds, pane 2 all three and pane 0 only the direction channel,
  // which gives each category box state at least once.
  m_legend.SetShownInPane(1, 0, true);
  m_legend.SetShownInPane(1, 2, true);
  m_legend.SetShownInPane(0, 3, true);
  m_legend.SetShownInPane(2, 0, true);
  m_legend.SetShownInPane(2, 1, true);
  m_legend.SetShownInPane(2, 2, true);
  m_legend.SyncCheckBoxes();
  m_legend.UpdateCategoryStates();
  const struct {
    std::size_t m_nCategory;
    int m_nPane;
    Qt::CheckState m_eState;
  } cases[] = {
      {0, 0, Qt::Unchecked}, {0, 1, Qt::PartiallyChecked}, {0, 2, Qt::Checked},
      {1, 0, Qt::Checked},   {1, 1, Qt::Unchecked},
      // No channel: unchecked, and its row is not displayed.
      {2, 0, Qt::Unchecked},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_legend.GetCategoryBox(c.m_nCategory, c.m_nPane)->GetCheckState(), c.m_eState)
        << c.m_nCategory << " in pane " << c.m_nPane;
  }
  EXPECT_FALSE(m_legend.GetCategoryBox(2, 0)->isVisible());
  // The indeterminate box checks all three speeds and reports them; the
  // checked one unchecks them.
  Click(m_legend.GetCategoryBox(0, 1));
  EXPECT_EQ(m_legend.GetCategoryBox(0, 1)->GetCheckState(), Qt::Checked);
  Click(m_legend.GetCategoryBox(0, 2));
  EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"pane 1 channels 0,1,2 111", "pane 2 channels 0,1,2 000"}));
  // Channel 1 was the missing one and joins at the end of the list, while the report above names
  // the channels in index order.
  EXPECT_EQ(m_legend.GetShownList(1), (std::vector<std::uint64_t>{0, 2, 1}));
  EXPECT_TRUE(m_legend.GetShownList(2).empty());
  EXPECT_FALSE(m_legend.GetRowBox(1, 2)->isChecked());
  // From outside: like a click that checks, whatever the state.
  m_owner.m_calls.clear();
  // Pane first, then the category's id: id 3 is the direction category at position 1, whose one
  // channel is 3.
  m_legend.ShowCategoryInPane(0, 3);
  m_legend.ShowCategoryInPane(0, 3);
  m_legend.ShowCategoryInPane(0, 99);
  EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"pane 0 channels 3 1", "pane 0 channels 3 1"}));
}

TEST_F(TriplePlotLegend, AHeadingTakesItsGroupOutAndBringsEachChoiceBack) {
  Fill(5, {0, 3}, 0);
  // The first heading reaches up to the next key, so it covers channels 0, 1 and 2. Channel 3, set
  // in the lower pane below, belongs to the second and must not appear in the reports.
  m_legend.SetShownInPane(0, 0, true);
  m_legend.SetShownInPane(2, 1, true);
  m_legend.SetShownInPane(1, 2, true);
  m_legend.SetShownInPane(2, 2, true);
  m_legend.SetShownInPane(2, 3, true);
  m_legend.SyncCheckBoxes();
  CBevelLineButton* pFirst = m_legend.GetHeadingButton(0);
  Click(pFirst);
  EXPECT_FALSE(pFirst->isChecked());
  Click(pFirst);
  EXPECT_TRUE(pFirst->isChecked());
  // Off sends zeros for every pane. On reads the shown lists: channel 0 in the upper pane, 2 in
  // the middle, 1 and 2 in the lower.
  EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"all 0,1,2 000/000/000", "all 0,1,2 100/001/011"}));
  // The rows stay with their boxes.
  EXPECT_TRUE(m_legend.GetRowBox(0, 0)->isChecked());
  EXPECT_TRUE(m_legend.GetRowBox(2, 1)->isChecked());
}

TEST_F(TriplePlotLegend, ClicksUnderAnUncheckedHeadingOnlyChangeTheLegend) {
  Fill(5, {0, 3}, 1);
  Click(m_legend.GetHeadingButton(1));
  m_owner.m_calls.clear();
  Click(m_legend.GetRowBox(4, 1));
  Click(m_legend.GetRowBox(0, 1));
  // Flags do not belong to a heading.
  Click(m_legend.GetRowBox(5, 0));
  EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"changed", "pane 1 channel 0 on", "flag 0 on"}));
  // Channel 4's choice is kept although the owner was told only "changed", so it can be reported
  // once its heading is checked again.
  EXPECT_EQ(m_legend.GetShownList(1), (std::vector<std::uint64_t>{4, 0}));
  EXPECT_FALSE(m_legend.IsChannelHeadingChecked(4));
  EXPECT_TRUE(m_legend.IsChannelHeadingChecked(2));
  EXPECT_TRUE(m_legend.IsChannelHeadingChecked(7));
}

TEST_F(TriplePlotLegend, RowsOutOfViewKeepTheirStatesUntilTheirControlsAreMade) {
  // The lines are a heading, channels 0 to 49, a heading, channels 50 to 59 and a flag: 63, of
  // which 12 are in view.
  Fill(60, {0, 50}, 1, 200);
  // Not switched on, so it displays no row and takes no room; its boxes still have states to
  // check.
  m_legend.AddCategory("All speed columns", 2);
  for (std::uint64_t k = 0; k < 60; ++k) {
    m_legend.SetChannelCategory(k, 2);
  }
  m_legend.CreateRowControls();
  m_legend.Layout();
  // Only the rows in view have controls.
  EXPECT_LE(m_legend.GetMadeRowControlCount(), static_cast<std::size_t>(m_legend.GetVisibleRowCount()));
  std::vector<std::uint64_t> all(60);
  for (std::uint64_t k = 0; k < 60; ++k) {
    all[k] = k;
  }
  m_legend.SetShownList(2, all);
  m_legend.SetShownInPane(0, 40, true);
  m_legend.SyncCheckBoxes();
  // Row 40 is far below the view, so this has to be remembered until its controls are made.
  m_legend.SetRowBoxEnabled(40, 1, false);
  m_legend.SetRowLabelEnabled(40, false);
  // The category's boxes count the rows without controls too.
  m_legend.UpdateCategoryStates();
  EXPECT_EQ(m_legend.GetCategoryBox(0, 2)->GetCheckState(), Qt::Checked);
  EXPECT_EQ(m_legend.GetCategoryBox(0, 0)->GetCheckState(), Qt::PartiallyChecked);
  // A heading switched off and on reports the shown lists, made or not.
  Click(m_legend.GetHeadingButton(0));
  Click(m_legend.GetHeadingButton(0));
  // The next heading's key is 50, so the first covers channels 0 to 49, one digit for each.
  std::string lower(50, '1');
  std::string upper(50, '0');
  upper[40] = '1';
  std::string allOn;
  for (std::uint64_t k = 0; k < 50; ++k) {
    allOn += (allOn.empty() ? "" : ",") + std::to_string(k);
  }
  ASSERT_EQ(m_owner.m_calls.size(), 2u);
  EXPECT_EQ(m_owner.m_calls[1], "all " + allOn + " " + upper + "/" + std::string(50, '0') + "/" + lower);
  // Scrolled into view, row 40 shows what was set while it had no controls.
  m_legend.OnVScroll(CTriplePlotLegend::SCROLL_THUMB, 38);
  ui::CColorButton* pBox = m_legend.GetRowBox(40, 0);
  ASSERT_TRUE(pBox->isVisible());
  EXPECT_EQ(ui::GetControlID(*pBox), 20040);
  EXPECT_TRUE(pBox->isChecked());
  EXPECT_FALSE(m_legend.GetRowBox(40, 1)->isChecked());
  EXPECT_FALSE(m_legend.GetRowBox(40, 1)->isEnabled());
  EXPECT_TRUE(m_legend.GetRowBox(40, 2)->isChecked());
  EXPECT_TRUE(m_legend.GetRowBox(40, 2)->isEnabled());
  EXPECT_EQ(m_legend.GetRowLabel(40)->text(), QStringLiteral("C40"));
  EXPECT_FALSE(m_legend.GetRowLabel(40)->isEnabled());
  // And its click reaches the owner as any other.
  m_owner.m_calls.clear();
  Click(pBox);
  EXPECT_EQ(m_owner.m_calls, std::vector<std::string>{"pane 0 channel 40 off"});
}

// Narrower than its names, as its owner caps it: a label that does not fit
// ends in an ellipsis within its room and holds the whole name in its
// tooltip, a short one stays whole without one, and no text counts as
// cut; wide again, every label is whole.
TEST_F(TriplePlotLegend, NamesTooLongForTheLegendAreElidedWithTheWholeNameAsTooltip) {
  FillCategories();
  const std::string longName = "mast~Spd 80m A Max of the north boom";
  m_legend.SetChannelName(1, longName);
  m_legend.SetFlagEntries({{"Icing of the upper anemometers", testing::kBlue}});
  m_legend.CreateRowControls();
  const QString ellipsis(QChar(0x2026));
  // The second width starts from labels already shortened, so their tooltips must still come from
  // the whole names.
  for (const int nWidth : {110, 150}) {
    SCOPED_TRACE(nWidth);
    m_legend.resize(nWidth, 400);
    m_legend.Layout();
    const ui::CColorStatic& elided = *m_legend.GetRowLabel(1);
    EXPECT_TRUE(elided.text().endsWith(ellipsis)) << elided.text().toStdString();
    EXPECT_EQ(elided.toolTip().toStdString(), longName);
    EXPECT_LE(elided.geometry().right(), nWidth) << "within the legend";
    const ui::CColorStatic& flag = *m_legend.GetRowLabel(4);
    EXPECT_TRUE(flag.text().endsWith(ellipsis));
    EXPECT_EQ(flag.toolTip(), QStringLiteral("Icing of the upper anemometers"));
    EXPECT_EQ(m_legend.GetRowLabel(0)->text(), QStringLiteral("C0"));
    EXPECT_TRUE(m_legend.GetRowLabel(0)->toolTip().isEmpty());
    EXPECT_EQ(ui::testing::CutTexts(m_legend), std::vector<std::string>{});
  }
  // The required width is that of the whole texts, even while the labels show shortened ones, so
  // nothing needs cutting at it.
  m_legend.resize(m_legend.GetRequiredWidth(), 400);
  m_legend.Layout();
  EXPECT_EQ(m_legend.GetRowLabel(1)->text().toStdString(), longName);
  EXPECT_TRUE(m_legend.GetRowLabel(1)->toolTip().isEmpty());
  EXPECT_EQ(ui::testing::CutTexts(m_legend), std::vector<std::string>{});
  // An elided label that keeps its whole text to itself is cut.
  ui::CColorStatic& hidden = *m_legend.GetRowLabel(0);
  // Set past the legend, so no tooltip goes with it. That the helper reports it gives the empty
  // results above their meaning.
  hidden.setText(QStringLiteral("C") + ellipsis);
  EXPECT_EQ(ui::testing::CutTexts(m_legend).size(), 1u);
}

TEST_F(TriplePlotLegend, AReloadFillsTheKeptRowControlsAgain) {
  Fill(30, {}, 1, 200);
  m_legend.SetShownInPane(0, 3, true);
  m_legend.SyncCheckBoxes();
  m_legend.SetRowBoxEnabled(4, 2, false);
  m_legend.SetRowLabelEnabled(4, false);
  const std::size_t made = m_legend.GetMadeRowControlCount();
  // Remembered to show that the very same widget serves the new row 3.
  ui::CColorButton* pKept = m_legend.GetRowBox(3, 0);
  // Fewer channels with other names: row 3 is a flag row now, row 4 gone.
  m_legend.Reset();
  // The callback is not set again: `Reset` keeps it, as the click on the kept box below shows.
  for (std::uint64_t k = 0; k < 3; ++k) {
    m_legend.AddChannel(k, "New " + std::to_string(k), testing::kBlue);
  }
  m_legend.SetFlagEntries({{"Icing", testing::kRed}});
  m_legend.CreateRowControls();
  m_legend.Layout();
  EXPECT_LE(m_legend.GetMadeRowControlCount(), made);
  EXPECT_EQ(m_legend.GetRowBox(3, 0), pKept);
  EXPECT_EQ(m_legend.GetRowLabel(3)->text(), QStringLiteral("Icing"));
  EXPECT_FALSE(pKept->isChecked());
  EXPECT_FALSE(m_legend.GetRowBox(3, 1)->isVisible());
  EXPECT_EQ(m_legend.GetRowLabel(1)->text(), QStringLiteral("New 1"));
  // Three channels and a flag make rows 0 to 3; the controls kept from the old row 4 are not
  // handed out.
  EXPECT_EQ(m_legend.GetRowBox(4, 0), nullptr);
  Click(pKept);
  EXPECT_EQ(m_owner.m_calls, std::vector<std::string>{"flag 0 on"});
  // A row of the same number again starts enabled.
  Fill(30, {}, 1, 200);
  EXPECT_TRUE(m_legend.GetRowBox(4, 2)->isEnabled());
  EXPECT_TRUE(m_legend.GetRowLabel(4)->isEnabled());
  // The click above switched flag 0 on in this box; the channel that now has row 3 starts switched
  // off.
  EXPECT_FALSE(m_legend.GetRowBox(3, 0)->isChecked());
  // Kept category boxes start as made too.
  FillCategories();
  Click(m_legend.GetCategoryBox(0, 1));
  // Disabled on the control itself, past the legend, so the refill has to enable it again.
  m_legend.GetCategoryBox(1, 2)->setEnabled(false);
  FillCategories();
  m_legend.UpdateCategoryStates();
  EXPECT_EQ(m_legend.GetCategoryBox(0, 1)->GetCheckState(), Qt::Unchecked);
  EXPECT_TRUE(m_legend.GetCategoryBox(1, 2)->isEnabled());
  EXPECT_TRUE(m_legend.GetCategoryBox(0, 1)->isVisible());
  // Kept heading buttons start checked, with their new captions, and fewer
  // headings leave none of the old ones shown.
  Fill(5, {0, 3}, 0);
  Click(m_legend.GetHeadingButton(1));
  EXPECT_FALSE(m_legend.IsChannelHeadingChecked(4));
  m_owner.m_calls.clear();
  // Channel 4 is under the second heading in both loads. If the unchecked state lingered, the
  // click below would report "changed" instead of the channel.
  Fill(5, {0, 2}, 0);
  EXPECT_TRUE(m_legend.GetHeadingButton(1)->isChecked());
  EXPECT_TRUE(m_legend.IsChannelHeadingChecked(4));
  EXPECT_EQ(m_legend.GetHeadingButton(1)->GetCaption(), "Dataset 2");
  Click(m_legend.GetRowBox(4, 1));
  EXPECT_EQ(m_owner.m_calls, std::vector<std::string>{"pane 1 channel 4 on"});
  Fill(5, {0}, 0);
  EXPECT_EQ(m_legend.GetHeadingButton(1), nullptr);
  int shownHeadings = 0;
  // This also finds kept buttons that are hidden, so only the visible ones are counted.
  for (const CBevelLineButton* pButton : m_legend.findChildren<CBevelLineButton*>()) {
    shownHeadings += pButton->isVisible() ? 1 : 0;
  }
  EXPECT_EQ(shownHeadings, 1);
}

TEST_F(TriplePlotLegend, DecorationsDrawColourLinesAndPinsBesideTheRows) {
  Fill(2, {0}, 1);
  // Recolours the held channel 1. With channel 0 red and the flag blue, each colour points to one
  // row.
  m_legend.AddChannel(1, "C1", testing::kGreen);
  m_legend.CreateRowControls();
  m_legend.Layout();
  // The legend is passed as its own owner, so the picture has the same coordinates as the boxes'
  // geometry.
  platform::CImageDC dc(m_legend.width(), m_legend.height());
  m_legend.DrawDecorations(dc, m_legend);
  const QImage image = dc.GetImage();
  const QRect box = m_legend.GetRowBox(1, 0)->geometry();
  EXPECT_EQ(box.x(), 19);
  const int y = box.y() + box.height() / 2;
  // x = 8 lies within the colour line, which runs from 3 over 11 pixels; y is the middle of the
  // row.
  EXPECT_EQ(testing::PixelAt(image, 19 - 5 - 6, y), testing::kGreen);
  // The line is 3 pixels thick, so 3 above its middle is already outside it.
  EXPECT_EQ(testing::PixelAt(image, 19 - 5 - 6, y - 3), platform::kWhite);
  // Inside the box nothing is painted: the decorations stay left of the controls.
  EXPECT_EQ(testing::PixelAt(image, 19 + 2, y), platform::kWhite);
  // The flag's pin head is in its colour.
  const QRect flagBox = m_legend.GetRowBox(2, 0)->geometry();
  int blue = 0;
  // Columns 0 to 18 are the strip left of the boxes, searched from 8 pixels above the flag's box.
  for (int x = 0; x < 19; ++x) {
    for (int yy = flagBox.top() - 8; yy < flagBox.bottom(); ++yy) {
      blue += testing::PixelAt(image, x, yy) == testing::kBlue ? 1 : 0;
    }
  }
  EXPECT_GT(blue, 10);
}

}  // namespace
}  // namespace plotting
