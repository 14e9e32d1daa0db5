#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/combos/time_choices.h"

namespace ui {
namespace {

std::vector<std::string> Texts(const QComboBox& combo) {
  std::vector<std::string> texts;
  for (int n = 0; n < combo.count(); ++n) {
    texts.push_back(combo.itemText(n).toStdString());
  }
  return texts;
}

class CSectorPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  explicit CSectorPreferences(std::int32_t sectors) : m_nSectors(sectors) { aeolyx_engine_lib::SetUserPreferences(this); }
  ~CSectorPreferences() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5", 0}; }
  std::int32_t GetDefaultWindRoseDirectionSectors() const override { return m_nSectors; }

 private:
  std::int32_t m_nSectors;
};

TEST(ComboBoxOfSectors, OffersTheCountsUpToTheMaximumAndStartsOnTheDefault) {
  struct SCase {
    int maxSectors;
    bool offerOne;
    std::int32_t stored;
    std::vector<std::string> texts;
    int selected;
  };
  const std::vector<SCase> cases{
      {72, false, 16, {"4", "8", "12", "16", "18", "24", "36", "48", "72"}, 16},
      {360, true, 16, {"1", "4", "8", "12", "16", "18", "24", "36", "48", "72", "120", "180", "360"}, 16},
      {72, false, 10, {"4", "8", "12", "16", "18", "24", "36", "48", "72"}, 4},
      {36, true, 10, {"1", "4", "8", "12", "16", "18", "24", "36"}, 1},
  };
  for (const SCase& c : cases) {
    CSectorPreferences preferences(c.stored);
    CComboBoxOfSectors combo;
    EXPECT_EQ(combo.GetNumberOfSectors(), 12) << "before the fill";
    combo.Fill(c.maxSectors, c.offerOne);
    EXPECT_EQ(Texts(combo), c.texts);
    EXPECT_EQ(combo.GetNumberOfSectors(), c.selected) << c.maxSectors << " " << c.stored;
  }
}

TEST(ComboBoxOfTimeSteps, OffersTheFixedStepsAfterTheSpecialEntries) {
  CComboBoxOfTimeSteps combo;
  combo.Fill(true, true);
  const std::vector<std::string> steps{"1 minute",  "10 minutes", "30 minutes", "60 minutes", "90 minutes",
                                       "3 hours",   "4 hours",    "6 hours",    "8 hours",    "12 hours",
                                       "24 hours",  "48 hours",   "3 days",     "4 days",     "5 days",
                                       "7 days",    "10 days",    "30 days"};
  std::vector<std::string> expected{"<original>", "<custom>"};
  expected.insert(expected.end(), steps.begin(), steps.end());
  EXPECT_EQ(Texts(combo), expected);
  EXPECT_TRUE(combo.IsOriginalSelected());
  EXPECT_FALSE(combo.HasTimeStepSelected());
  EXPECT_EQ(combo.GetSelectedTimeStep(), 0);
  combo.setCurrentIndex(1);
  EXPECT_TRUE(combo.IsCustomSelected());
  EXPECT_EQ(combo.GetSelectedTimeStep(), 0);

  combo.setCurrentIndex(combo.findText("60 minutes"));
  EXPECT_EQ(combo.GetSelectedTimeStep(), 3'600'000'000);
  EXPECT_FALSE(combo.SelectTimeStep(15 * 60'000'000));
  EXPECT_EQ(combo.currentText(), "60 minutes") << "an unknown step keeps the selection";
  EXPECT_TRUE(combo.SelectTimeStep(2'592'000'000'000));
  EXPECT_EQ(combo.currentText(), "30 days");

  combo.Fill(false, false);
  EXPECT_EQ(Texts(combo), steps);
  EXPECT_EQ(combo.GetSelectedTimeStep(), 60'000'000);
  combo.setCurrentIndex(-1);
  EXPECT_FALSE(combo.IsOriginalSelected());
  EXPECT_EQ(combo.GetSelectedTimeStep(), 0);
}

TEST(ComboBoxOfYearMonths, RefillsKeepTheMonthOrFallBackToTheFirst) {
  const auto range = [](const char* from, const char* to) {
    return aeolyx_engine_lib::CDateRange(date_time_functions::ParseISO8601DateTime(from),
                                         date_time_functions::ParseISO8601DateTime(to));
  };
  CComboBoxOfYearMonths combo;
  EXPECT_EQ(combo.GetSelectedYearMonth(), aeolyx_engine_lib::CYearMonth(-1, -1));
  combo.FillFromDateRange(range("2019-11-15T00:00:00", "2020-02-01T00:00:00"));
  EXPECT_EQ(Texts(combo), (std::vector<std::string>{"2019 Nov", "2019 Dec", "2020 Jan"})) << "the end is exclusive";
  combo.setCurrentIndex(2);
  combo.FillFromDateRange(range("2019-12-01T00:00:00", "2020-03-02T00:00:00"));
  EXPECT_EQ(combo.GetSelectedYearMonth(), aeolyx_engine_lib::CYearMonth(2020, 1));
  combo.FillFromDateRange(range("2021-05-01T00:00:00", "2021-07-01T00:00:00"));
  EXPECT_EQ(combo.GetSelectedYearMonth(), aeolyx_engine_lib::CYearMonth(2021, 5)) << "gone: the first";
  combo.FillFromDateRange(aeolyx_engine_lib::CDateRange());
  EXPECT_EQ(combo.count(), 0);
  EXPECT_EQ(combo.GetSelectedYearMonth(), aeolyx_engine_lib::CYearMonth(-1, -1));
}

TEST(TimeIntervalOptionSet, KeepsIntervalsInOrderWithoutDuplicates) {
  CTimeIntervalOptionSet set;
  std::vector<bool> added;
  for (const int minutes : {10, 30, 90, 60, 60, 4320}) {
    added.push_back(set.AddInterval(minutes));
  }
  EXPECT_EQ(added, (std::vector<bool>{true, true, true, true, false, true}));
  std::vector<std::pair<int, std::string>> options;
  for (const auto& option : set.GetOptions()) {
    options.emplace_back(option.m_nMinutes, option.m_strText.toStdString());
  }
  EXPECT_EQ(options, (std::vector<std::pair<int, std::string>>{
                         {10, "10 minutes"}, {30, "30 minutes"}, {60, "60 minutes"}, {90, "90 minutes"}, {4320, "3 days"}}));
  EXPECT_FALSE(set.AddOption(30, "half an hour"));
  EXPECT_EQ(set.GetOptions()[1].m_strText, "30 minutes");
}

}  // namespace
}  // namespace ui
