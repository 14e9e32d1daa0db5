/*
 * Drives the fonts page through its real controls, found by their numeric IDs, and compares the
 * settings record, the edits and the slider afterwards. Most tests open the fixture's page on
 * given sizes, while the table-driven ones build a new page and record for each case. The expected
 * numbers rely on the presets that a default MPlotSettings carries, so a change to those presets
 * changes the expectations here. Message boxes are answered by scripted prompts, and an answer has
 * to be queued before the action that raises the box.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <array>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/plot_settings.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"

namespace {

using plotting::CPageMPlotFonts;
using plotting::MPlotSettings;
using CSizes = MPlotSettings::CFontSizeSetting;

// Same order as AsArray() and kLabelIDs, so one index means the same size in all three.
constexpr std::array<int, 5> kEditIDs{4356, 1124, 1120, 5006, 5002};
constexpr std::array<int, 5> kLabelIDs{4358, 1126, 1122, 5008, 5004};

std::array<int, 5> AsArray(const CSizes& sizes) {
  return {sizes.m_nGraphTitle, sizes.m_nAxisTitles, sizes.m_nAxisNumbers, sizes.m_nLegendTitle, sizes.m_nLegendText};
}

class FontsPage : public ::testing::Test {
 protected:
  // The prompts are installed application-wide by pointer, so the destructor must clear it before
  // m_prompts is destroyed.
  FontsPage() { ui::SetApplicationPrompts(&m_prompts); }
  ~FontsPage() override { ui::SetApplicationPrompts(nullptr); }

  CPageMPlotFonts& Open(const CSizes& sizes) {
    // The sizes go in before show(), because opening the page picks the mode and fills the
    // controls from the record.
    m_settings.m_fontSizes = sizes;
    m_page.show();
    return m_page;
  }
  QSlider& Slider() { return *ui::FindControlAs<QSlider>(m_page, 6588); }
  QRadioButton& PresetsRadio() { return *ui::FindControlAs<QRadioButton>(m_page, 6284); }
  QRadioButton& DirectRadio() { return *ui::FindControlAs<QRadioButton>(m_page, 5836); }
  QLineEdit& Edit(std::size_t n) { return *ui::FindControlAs<QLineEdit>(m_page, kEditIDs[n]); }
  std::array<int, 5> EditValues() {
    std::array<int, 5> values{};
    for (std::size_t n = 0; n < values.size(); ++n) {
      values[n] = Edit(n).text().toInt();
    }
    return values;
  }
  void Type(const std::array<int, 5>& values) {
    for (std::size_t n = 0; n < values.size(); ++n) {
      Edit(n).setText(QString::number(values[n]));
    }
  }
  // The two sets of controls are checked as opposites: whenever the slider and its labels are
  // enabled, the edits and their labels must be disabled.
  void ExpectPresetControlsEnabled(bool bPresets) {
    EXPECT_EQ(Slider().isEnabled(), bPresets);
    EXPECT_EQ(ui::FindControl(m_page, 6586)->isEnabled(), bPresets);
    EXPECT_EQ(ui::FindControl(m_page, 6578)->isEnabled(), bPresets);
    for (std::size_t n = 0; n < kEditIDs.size(); ++n) {
      EXPECT_EQ(Edit(n).isEnabled(), !bPresets) << kEditIDs[n];
      EXPECT_EQ(ui::FindControl(m_page, kLabelIDs[n])->isEnabled(), !bPresets) << kLabelIDs[n];
    }
  }

  platform::CScriptedUserPrompts m_prompts;
  MPlotSettings m_settings;
  // Declared after m_settings, whose address it holds, so the page is destroyed first.
  CPageMPlotFonts m_page{&m_settings};
};

TEST_F(FontsPage, OpensInPresetModeOnlyOnAnExactPresetAndPutsTheSliderAtTheNearestLowerOnTies) {
  struct SCase {
    CSizes sizes;
    int nMode;
    int nSlider;
  };
  // The direct cases show how the nearest position is found. Five sizes of 20 differ from 21, 20,
  // 17, 20, 17 at position 6 by 1+0+3+0+3 = 7, but from 18, 17, 14, 17, 14 at position 5 by 20.
  // Five sizes of 1 lie below the presets and end at position 0.
  const SCase aCases[] = {
      {CSizes(15, 13, 11, 14, 11), CPageMPlotFonts::MODE_PRESETS, 3},
      {CSizes(11, 10, 10, 11, 9), CPageMPlotFonts::MODE_PRESETS, 0},
      {CSizes(21, 20, 17, 20, 17), CPageMPlotFonts::MODE_PRESETS, 6},
      {CSizes(15, 13, 11, 14, 12), CPageMPlotFonts::MODE_DIRECT, 3},
      {CSizes(12, 11, 10, 12, 10), CPageMPlotFonts::MODE_DIRECT, 1},
      // One from position 1 and one from position 2: the lower wins.
      {CSizes(13, 11, 10, 12, 11), CPageMPlotFonts::MODE_DIRECT, 1},
      {CSizes(20, 20, 20, 20, 20), CPageMPlotFonts::MODE_DIRECT, 6},
      {CSizes(1, 1, 1, 1, 1), CPageMPlotFonts::MODE_DIRECT, 0},
  };
  for (const SCase& testCase : aCases) {
    MPlotSettings settings;
    settings.m_fontSizes = testCase.sizes;
    CPageMPlotFonts page(&settings);
    page.show();
    const std::array<int, 5> sizes = AsArray(testCase.sizes);
    SCOPED_TRACE(::testing::Message() << sizes[0] << "," << sizes[1] << "," << sizes[2] << "," << sizes[3] << ","
                                      << sizes[4]);
    EXPECT_EQ(page.GetMode(), testCase.nMode);
    // In direct mode the index stays -1 after opening, even though the slider already stands at
    // the nearest preset.
    EXPECT_EQ(page.GetPresetIndex(), testCase.nMode == CPageMPlotFonts::MODE_PRESETS ? testCase.nSlider : -1);
    EXPECT_EQ(ui::FindControlAs<QSlider>(page, 6588)->value(), testCase.nSlider);
    // Positions run from 0, so a maximum of 6 means seven default presets.
    EXPECT_EQ(ui::FindControlAs<QSlider>(page, 6588)->maximum(), 6);
    EXPECT_EQ(ui::FindControlAs<QRadioButton>(page, 6284)->isChecked(),
              testCase.nMode == CPageMPlotFonts::MODE_PRESETS);
    EXPECT_EQ(ui::FindControlAs<QRadioButton>(page, 5836)->isChecked(),
              testCase.nMode == CPageMPlotFonts::MODE_DIRECT);
    EXPECT_EQ(ui::FindControlAs<QLineEdit>(page, 4356)->text().toInt(), sizes[0]);
    EXPECT_EQ(ui::FindControlAs<QLineEdit>(page, 5002)->text().toInt(), sizes[4]);
    // Opening writes nothing.
    EXPECT_EQ(settings.m_fontSizes, testCase.sizes);
  }
}

TEST_F(FontsPage, TheModeButtonsSwitchWhichControlsAreEnabled) {
  Open(CSizes(20, 20, 20, 20, 20));
  ExpectPresetControlsEnabled(false);
  PresetsRadio().click();
  ExpectPresetControlsEnabled(true);
  DirectRadio().click();
  ExpectPresetControlsEnabled(false);
}

TEST_F(FontsPage, ChoosingPresetsStoresThePresetUnderTheSliderAndShowsIt) {
  Open(CSizes(20, 20, 20, 20, 20));
  // Opening on five sizes of 20 has already put the slider at position 6, so this click alone is
  // enough to copy that preset.
  PresetsRadio().click();
  EXPECT_EQ(m_page.GetMode(), CPageMPlotFonts::MODE_PRESETS);
  EXPECT_EQ(m_settings.m_fontSizes, CSizes(21, 20, 17, 20, 17));
  EXPECT_EQ(EditValues(), (std::array<int, 5>{21, 20, 17, 20, 17}));
  EXPECT_EQ(m_page.GetPresetIndex(), 6);
}

TEST_F(FontsPage, MovingTheSliderInPresetModeCopiesThePresetAtOnce) {
  Open(CSizes(15, 13, 11, 14, 11));
  // setValue emits valueChanged just as a drag does, so the record changes without OnKillActive
  // being called.
  Slider().setValue(0);
  EXPECT_EQ(m_settings.m_fontSizes, CSizes(11, 10, 10, 11, 9));
  EXPECT_EQ(EditValues(), (std::array<int, 5>{11, 10, 10, 11, 9}));
  Slider().setValue(5);
  EXPECT_EQ(m_settings.m_fontSizes, CSizes(18, 17, 14, 17, 14));
  EXPECT_EQ(m_page.GetPresetIndex(), 5);
}

TEST_F(FontsPage, TypedSizesAreStoredAsEnteredWhileTheSliderFollowsTheNearestPreset) {
  Open(CSizes(15, 13, 11, 14, 12));
  // Nearest to position 0, but not a preset: the slider's move must not
  // replace the typed sizes by the preset's.
  Type({11, 10, 10, 11, 10});
  EXPECT_TRUE(m_page.OnKillActive());
  EXPECT_EQ(m_settings.m_fontSizes, CSizes(11, 10, 10, 11, 10));
  EXPECT_EQ(Slider().value(), 0);
  // Sizes nobody would choose are taken as typed.
  Type({0, -3, 500, 1, 2});
  EXPECT_TRUE(m_page.OnKillActive());
  EXPECT_EQ(m_settings.m_fontSizes, CSizes(0, -3, 500, 1, 2));
}

TEST_F(FontsPage, SwitchingToDirectEntryKeepsThePresetSizes) {
  Open(CSizes(15, 13, 11, 14, 11));
  Slider().setValue(1);
  // The slider move has already reloaded the edits with the preset at position 1, so the switch to
  // direct entry reads back those same numbers.
  DirectRadio().click();
  EXPECT_EQ(m_page.GetMode(), CPageMPlotFonts::MODE_DIRECT);
  EXPECT_EQ(m_settings.m_fontSizes, CSizes(12, 11, 10, 12, 11));
  EXPECT_EQ(EditValues(), (std::array<int, 5>{12, 11, 10, 12, 11}));
}

TEST_F(FontsPage, ASizeThatIsNoIntegerIsReportedAndNothingIsWritten) {
  struct SCase {
    CSizes opened;
    std::size_t nBadEdit;
    const char* text;
  };
  // The bad edit is the first, the last and the middle one in turn. With index 4, four good values
  // are read before the failure, which would expose a save that writes as it reads.
  const SCase aCases[] = {
      {CSizes(20, 20, 20, 20, 20), 0, "abc"},
      {CSizes(20, 20, 20, 20, 20), 4, "12.5"},
      {CSizes(20, 20, 20, 20, 20), 2, ""},
  };
  for (const SCase& testCase : aCases) {
    SCOPED_TRACE(testCase.text);
    MPlotSettings settings;
    settings.m_fontSizes = testCase.opened;
    CPageMPlotFonts page(&settings);
    page.show();
    for (int nID : kEditIDs) {
      // The other edits hold 9 while the record holds 20, so even a partial write would show in
      // the comparison.
      ui::FindControlAs<QLineEdit>(page, nID)->setText(QStringLiteral("9"));
    }
    ui::FindControlAs<QLineEdit>(page, kEditIDs[testCase.nBadEdit])->setText(QString::fromUtf8(testCase.text));
    m_prompts.AnswerMessageBoxSaying("Enter an integer.", platform::EPromptAnswer::Ok);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(settings.m_fontSizes, testCase.opened);
  }
}

TEST_F(FontsPage, ABadSizeStopsAModeSwitchBeforeItChangesAnything) {
  Open(CSizes(20, 20, 20, 20, 20));
  // The page is in direct mode here, and the click on the presets button is what triggers the
  // failing save.
  Edit(1).setText(QStringLiteral("x"));
  m_prompts.AnswerMessageBoxSaying("Enter an integer.", platform::EPromptAnswer::Ok);
  PresetsRadio().click();
  EXPECT_EQ(m_settings.m_fontSizes, CSizes(20, 20, 20, 20, 20));
  // The controls were not reloaded: the typed text is still there to mend.
  EXPECT_EQ(Edit(1).text(), QStringLiteral("x"));
}

}  // namespace
