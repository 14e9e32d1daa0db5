/*
 * Checks the shared helpers against worked values, and with them the list box selection and the
 * table of dataset types. The tests share no data, but the order of steps within one counts where
 * a vector or a list box is reused, since a call is then judged by what it keeps or replaces. The
 * checks on twips need a primary screen.
 */
#include "widgets/utilities/ui_utilities.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "widgets/lists/dataset_type_collection.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/list_box_data.h"

namespace {

using platform::SPixelRect;

TEST(UiUtilities, LabelsOfMonthsHoursAndDurations) {
  EXPECT_EQ(utilities::GetMonthName(0), "January");
  EXPECT_EQ(utilities::GetMonthName(13), "February");
  EXPECT_EQ(utilities::GetMonthAbbreviation(12), "Jan");
  EXPECT_EQ(utilities::GetMonthAbbreviation(11), "Dec");
  const std::vector<QString> hours = utilities::GetHourOfDayLabels();
  ASSERT_EQ(hours.size(), 24u);
  EXPECT_EQ(hours.front(), "00:00 - 01:00");
  EXPECT_EQ(hours.back(), "23:00 - 24:00");
  // 6000 is 100 times 60: the minutes neither turn into hours nor lose a digit.
  for (const auto& [seconds, text] :
       std::vector<std::pair<int, const char*>>{{59, "00:59"}, {65, "01:05"}, {6000, "100:00"}, {0, "00:00"}}) {
    EXPECT_EQ(utilities::FormatMinutesSeconds(seconds), text) << seconds;
  }
  EXPECT_EQ(utilities::QuoteStrings({"Speed 80m", ""}), (std::vector<std::string>{"'Speed 80m'", "''"}));
}

TEST(UiUtilities, SplitsRectanglesByWeightWithoutGivingTheRemainderToTheLast) {
  struct SCase {
    std::vector<int> weights;
    std::vector<std::pair<int, int>> columns;  // left, right
  };
  // The rectangle is 100 wide from x = 10. Weights 1 and 3 give 25 and 75 and fill it; three equal
  // weights give 33 each and end at 109, one short of the edge.
  const std::vector<SCase> cases{
      {{1, 1, 1}, {{10, 43}, {43, 76}, {76, 109}}},
      {{1, 3}, {{10, 35}, {35, 110}}},
      {{2}, {{10, 110}}},
  };
  const SPixelRect rect{10, 5, 110, 45};
  for (const SCase& c : cases) {
    std::vector<SPixelRect> parts;
    utilities::SplitRectIntoColumnsByWeight(rect, c.weights, parts);
    ASSERT_EQ(parts.size(), c.columns.size());
    for (std::size_t n = 0; n < parts.size(); ++n) {
      EXPECT_EQ(parts[n], (SPixelRect{c.columns[n].first, 5, c.columns[n].second, 45})) << n;
    }
  }
  // A rectangle that no split here would give stands in parts first, so that a write or a clear
  // would show. The weights below are none, a sum of 0, and 2 - 2 = 0.
  std::vector<SPixelRect> parts{{1, 2, 3, 4}};
  for (const std::vector<int>& weights : {std::vector<int>{}, std::vector<int>{0, 0}, std::vector<int>{2, -2}}) {
    utilities::SplitRectIntoColumnsByWeight(rect, weights, parts);
    EXPECT_EQ(parts, (std::vector<SPixelRect>{{1, 2, 3, 4}})) << "left as it was";
  }
  // parts still holds the old rectangle here; the splits replace what they find and do not append
  // to it.
  utilities::SplitRectIntoColumns({0, 0, 100, 10}, 3, parts);
  EXPECT_EQ(parts.back(), (SPixelRect{66, 0, 99, 10})) << "widths 33, 33 and 33, the last ending at 99";
  utilities::SplitRectIntoTwoRows({0, 0, 50, 41}, parts);
  EXPECT_EQ(parts, (std::vector<SPixelRect>{{0, 0, 50, 20}, {0, 20, 50, 40}}));
}

TEST(UiUtilities, TextsTwipsAndLabelTables) {
  EXPECT_EQ(utilities::ToCString("Spd 80m \xc2\xb1"), QString::fromUtf8("Spd 80m \xc2\xb1"));
  // The byte ff does not occur in valid UTF-8, and one bad byte empties the whole text.
  EXPECT_EQ(utilities::ToCString("bad \xff text"), "");
  EXPECT_EQ(utilities::ToUTF8(QString::fromUtf8("\xce\xb1")), "\xce\xb1");
  EXPECT_EQ(utilities::JoinWithCommaSpace("", "b"), "b");
  EXPECT_EQ(utilities::JoinWithCommaSpace("a", ""), "a");
  EXPECT_EQ(utilities::JoinWithCommaSpace("a", "b"), "a, b");
  const utilities::LabelTable table{{3, "three"}, {5, "five"}, {3, "again"}};
  EXPECT_EQ(utilities::FindLabelByID(table, 3), "three");
  EXPECT_EQ(utilities::FindLabelByID(table, 4), "<unknown>");

  // Cut to a whole number as the function does, or a fractional resolution would differ. 1440
  // twips are one inch, so the answer is the resolution itself.
  const int dotsPerInch = static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
  EXPECT_EQ(utilities::TwipsToPixelsX(1440), dotsPerInch);
  EXPECT_EQ(utilities::TwipsToPixelsY(720),
            static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY()) / 2);
}

TEST(UiUtilities, ListBoxesSelectAndReadTheirEntriesByItemData) {
  QListWidget listBox;
  EXPECT_FALSE(utilities::SelectListBoxItemData(listBox, 7)) << "nothing to select in an empty list";
  EXPECT_EQ(ui::GetListBoxSelectionData(&listBox), -1);
  EXPECT_EQ(ui::GetListBoxSelectionData(nullptr), -1);
  for (const int value : {4, 7, 9}) {
    // The list given as parent takes the item at its end and owns it.
    auto* pEntry = new QListWidgetItem(QString::number(value), &listBox);
    pEntry->setData(utilities::kListBoxItemDataRole, value);
  }
  EXPECT_TRUE(utilities::SelectListBoxItemData(listBox, 9));
  EXPECT_EQ(ui::GetListBoxSelectionData(&listBox), 9);
  // A miss answers false but still moves the selection, here from 9 to the first entry.
  EXPECT_FALSE(utilities::SelectListBoxItemData(listBox, 5));
  EXPECT_EQ(ui::GetListBoxSelectionData(&listBox), 4) << "the first entry when none has the value";
}

TEST(DatasetTypeCollection, HoldsTheEightTypesInOrderEachWithAnIcon) {
  const ui::CDatasetTypeCollection types;
  std::vector<std::string> codes;
  std::int32_t expectedIndex = 0;
  for (const ui::SDatasetTypeEntry& entry : types) {
    EXPECT_EQ(entry.m_iTypeIndex, expectedIndex++) << "icon position k is type k";
    EXPECT_FALSE(ui::LoadProgramIcon(entry.m_nIconID).isNull()) << entry.m_strCode;
    codes.push_back(entry.m_strCode + " " + entry.m_strName + " " + std::to_string(entry.m_nIconID));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"TMT Tubular Mast 163", "LMT Lattice Mast 162", "MS Met Station 161",
                                             "LiDAR LiDAR 160", "SoDAR SoDAR 167", "SCADA SCADA 166", "MDL Modeled 164",
                                             "Other Other 165"}));
  EXPECT_EQ(types.Find(2)->m_strLongName, "Meteorological Station");
  // The eight types are numbered 0 to 7, so 8 is the first index past them.
  EXPECT_EQ(types.Find(8), nullptr);
  // 159 lies just below the lowest icon ID above, 160; a null icon here shows that the check in
  // the loop can fail.
  EXPECT_TRUE(ui::LoadProgramIcon(159).isNull());
}

}  // namespace
