/*
 * Checks how the colour dialog turns a profile string into sixteen custom colours and back, and
 * how the selector button uses that dialog. The fixture supplies an in-memory profile and a
 * scripted user. A test first queues an answer with AnswerColor, then runs the dialog, then looks
 * at the recorded questions and the stored text. An answer has to be queued before each run that
 * opens the dialog, since the prompts reply from the script.
 */
#include "widgets/dialogs/smart_color_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/ui_test_helpers.h"

namespace {

using platform::CScriptedUserPrompts;
using platform::CustomColors;
using ui::CSmartColorDialog;

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The scripted user answers the program's prompts while it lives.
class ColorDialog : public ::testing::Test {
 protected:
  // The body runs after both members are built, so the prompts are complete when their address is
  // handed out. The destructor takes the pointer back while m_prompts still exists.
  ColorDialog() : m_profile("") { ui::SetApplicationPrompts(&m_prompts); }
  ~ColorDialog() override { ui::SetApplicationPrompts(nullptr); }

  std::string Stored() const {
    const auto it = m_profile.m_values.find({"Colors", "Graphs"});
    return it == m_profile.m_values.end() ? std::string("<none>") : it->second;
  }

  ui::testing::CMemoryProfileApplication m_profile;
  CScriptedUserPrompts m_prompts;
};

// Unlisted places stay white. The list must not hold more colours than the array, as the copy does
// not check the length.
CustomColors Colors(std::initializer_list<std::uint32_t> first) {
  CustomColors colors;
  colors.fill(kWhite);
  std::copy(first.begin(), first.end(), colors.begin());
  return colors;
}

TEST_F(ColorDialog, CustomColoursComeFromTheStoredText) {
  std::string twenty;
  for (int n = 1; n <= 20; ++n) {
    twenty += std::to_string(n) + "|";
  }
  struct SCase {
    const char* m_sCase;
    std::optional<std::string> m_stored;
    CustomColors m_expected;
  };
  // "12.6" rounds to 13, "abc" gives 0 and -1 wraps to 0xFFFFFFFF. A piece counts only once a bar
  // closes it, so "7|8" yields 7 alone.
  const SCase cases[] = {
      {"missing", std::nullopt, Colors({})},
      {"long", twenty, Colors({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})},
      {"short", "255|65280|16711680|", Colors({255, 65280, 16711680})},
      {"malformed pieces are black", "abc|12.6|-1|", Colors({0, 13, 0xFFFFFFFF})},
      {"text after the last bar is ignored", "7|8", Colors({7})},
      {"empty pieces", "||5|", Colors({0, 0, 5})},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    m_profile.m_values.clear();
    if (c.m_stored) {
      m_profile.m_values[{"Colors", "Graphs"}] = *c.m_stored;
    }
    const CSmartColorDialog dialog("Colors", "Graphs", 0x123456);
    EXPECT_EQ(dialog.GetCustomColors(), c.m_expected);
  }
}

TEST_F(ColorDialog, OkStoresSixteenColoursAndCancelStoresNothing) {
  m_profile.m_values[{"Colors", "Graphs"}] = "1|2|3|";
  {
    CSmartColorDialog dialog("Colors", "Graphs", 0x123456);
    m_prompts.AnswerColor({std::nullopt, std::nullopt});
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), 0x123456u);
  }
  // Read after the block, so a write by the dialog's destructor would show here too.
  EXPECT_EQ(Stored(), "1|2|3|");
  ASSERT_EQ(m_prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].nInitialColor, 0x123456u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].aCustomColors, Colors({1, 2, 3}));

  CSmartColorDialog dialog("Colors", "Graphs", 0x123456);
  CustomColors edited = Colors({1, 2, 3, 0x00FF00});
  m_prompts.AnswerColor({0x0000FF, edited});
  ASSERT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_EQ(dialog.GetColor(), 0x0000FFu);
  dialog.StoreCustomColors();
  // 0x00FF00 is 65280 in decimal and the twelve untouched places are white, 16777215.
  EXPECT_EQ(Stored(), "1|2|3|65280|16777215|16777215|16777215|16777215|16777215|16777215|16777215|16777215|"
                      "16777215|16777215|16777215|16777215|");
  EXPECT_EQ(CSmartColorDialog("Colors", "Graphs", 0).GetCustomColors(), edited) << "read back as written";
}

TEST_F(ColorDialog, TheSelectorButtonPaintsItsSwatchAndNeedsOne) {
  ui::CLameColorSelectorButton button;
  const platform::ColorRef colour = 0x336699;
  button.m_pColor = &colour;
  button.ChooseColour();  // no swatch: nothing opens
  EXPECT_TRUE(m_prompts.GetQuestions().empty());

  ui::CColorStatic swatch;
  button.m_pSwatch = &swatch;
  m_prompts.AnswerColor({std::nullopt, std::nullopt});
  button.ChooseColour();
  EXPECT_EQ(swatch.GetBackgroundColor(), ui::GetButtonFaceColor()) << "cancelled";
  // A colour is chosen here without edited custom colours.
  m_prompts.AnswerColor({0x00AA00, std::nullopt});
  button.ChooseColour();
  EXPECT_EQ(swatch.GetBackgroundColor(), 0x00AA00u);
  EXPECT_EQ(colour, 0x336699u) << "the value is only read";
  ASSERT_EQ(m_prompts.GetQuestions().size(), 2u);
  EXPECT_EQ(m_prompts.GetQuestions()[1].nInitialColor, 0x336699u);
}

}  // namespace
