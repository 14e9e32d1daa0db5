// Column headings of the generic text format: the heading-row layout, one
// column interpreted from its headings, and the families of statistics.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/sections/family_index.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace {

using namespace aeolyx_engine_lib;

// Builds small sections of heading texts by hand and checks how the generic text format turns them
// into column metadata, without reading a file. The tests follow the path of the import: rows of
// headings become a layout, the layout guides the reading of one column, then a whole section is
// read and statistics join families. A format object carries what it learned from one label to
// later ones, so the order of columns and the choice between a shared and a fresh object matter.
SColumnDataAndMetaData& AddColumn(SFileTimeSeriesSection& section, std::size_t number,
                                  std::vector<std::string> headings) {
  SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[number];
  column.m_asHeaderTexts = std::move(headings);
  // Without values a column does not count for the heading layout: the case `none` below fills its
  // headings directly and gets -1 for each row.
  column.GetValuesToEdit() = {1.0f, 2.0f};
  return column;
}

TEST(TextHeadingRows, LayoutFromTheHeadings) {
  SFileImportFormatText format;
  SFileTimeSeriesSection three;
  AddColumn(three, 0, {"WS_80m_Avg", "m/s", "Avg"});
  AddColumn(three, 1, {"WS_80m_Std", "m/s", "Std"});
  AddColumn(three, 2, {"Dir_78m_Avg", "deg", "Avg"});
  // The layout the TOA5 format prescribes.
  const SHeadingRowLayout found = format.FindHeadingRowLayout(three);
  // Row 1 holds the units and row 2 the statistic; everything else comes from row 0.
  EXPECT_EQ(found, (SHeadingRowLayout{1, 0, 2, 0, 0}));

  SFileTimeSeriesSection one;
  AddColumn(one, 0, {"Speed"});
  // One heading row gives the default layout, all that InterpretColumn needs for such a column; it
  // differs from the -1 layout of a section without values.
  EXPECT_EQ(format.FindHeadingRowLayout(one), SHeadingRowLayout{});

  SFileTimeSeriesSection none;
  none.m_columnData.m_mapColumns[0].m_asHeaderTexts = {"a", "b"};  // no values
  EXPECT_EQ(format.FindHeadingRowLayout(none), (SHeadingRowLayout{-1, -1, -1, -1, -1}));

  // A row of plain numbers holds the heights.
  SFileTimeSeriesSection heights;
  AddColumn(heights, 0, {"Speed", "80"});
  AddColumn(heights, 1, {"Direction", "78"});
  const SHeadingRowLayout layout = format.FindHeadingRowLayout(heights);
  EXPECT_EQ(layout.m_iHeightRow, 1);
  EXPECT_EQ(layout.m_iTypeRow, 0);
  EXPECT_EQ(layout.m_iNameRow, 0);
}

TEST(TextHeadingRows, StatisticWords) {
  for (const char* word : {"Avg", "Max", "min", "Minimum", "SD", "Std"}) {
    EXPECT_TRUE(SFileImportFormatText::IsStatisticText(word)) << word;
  }
  // The whole text must be a statistic word: "WS_80m_Avg" ends in one and still does not count.
  for (const char* text : {"WS_80m_Avg", "Speed", ""}) {
    EXPECT_FALSE(SFileImportFormatText::IsStatisticText(text)) << text;
  }
}

TEST(TextColumns, InterpretedFromTheirHeadings) {
  SFileImportFormatText format;
  const SHeadingRowLayout single{};
  const SHeadingRowLayout threeRows{1, 0, 2, 0, 0};
  const std::int32_t metresPerSecond = utilities::GetUnitFromText("m/s");
  // In the three-row cases the units row can overrule the label: "Speed_10m" in mm/hr gets type 2,
  // while "Speed" alone gets 3, and "TempRH" in % gets 8, while "Temp" alone gets 6.
  const struct {
    const char* name;
    SHeadingRowLayout layout;
    std::vector<std::string> headings;
    std::int32_t unitsBefore;
    // The expected return value, which is separate from the type: two cases expect false although
    // types 12 and 2 are set.
    bool typed;
    std::int32_t type;
    std::int32_t subtype;
    const char* label;
    // A label that names no height gives 10, so "Speed_10m" cannot tell a height read from one
    // left at that value.
    float height;
  } cases[] = {
      {"plain label", single, {"Speed"}, 0, true, 3, 0, "Speed", 10.0f},
      {"three rows", threeRows, {"WS_80m_Avg", "m/s", "Avg"}, 0, true, 3, 1, "WS_80m_Avg", 80.0f},
      {"rain rate", threeRows, {"Speed_10m", "mm/hr", "Avg"}, 0, true, 2, 1, "Speed_10m", 10.0f},
      {"word outweighs unit", single, {"Temp"}, metresPerSecond, true, 6, 0, "Temp", 10.0f},
      // A channel number is no height.
      {"irradiance by unit", threeRows, {"Channel 7", "W/m2", "Avg"}, 0, false, 12, 1, "Channel 7", 10.0f},
      // The unit of the units row holds: a label quantity that fits it, or
      // none.
      {"units row outranks the label", threeRows, {"TempRH", "%", "Avg"}, 0, true, 8, 1, "TempRH", 10.0f},
      {"no quantity of the label fits", threeRows, {"AirT_Pct", "%", "Avg"}, 0, false, 2, 1, "AirT_Pct", 10.0f},
  };
  for (const auto& c : cases) {
    SColumnDataAndMetaData column;
    column.m_asHeaderTexts = c.headings;
    column.m_nUnits = c.unitsBefore;
    // The text is fixed to the one unit the table uses here; a case with another unit before needs
    // its own text.
    if (c.unitsBefore != 0) {
      column.m_sUnits = "m/s";
    }
    bool changed = false;
    EXPECT_EQ(format.InterpretColumn(c.layout, column, changed), c.typed) << c.name;
    EXPECT_EQ(column.m_nMeasurementType, c.type) << c.name;
    EXPECT_EQ(column.m_nStatisticSubtype, c.subtype) << c.name;
    EXPECT_EQ(column.m_sLabel, c.label) << c.name;
    EXPECT_FLOAT_EQ(column.m_fHeight, c.height) << c.name;
    // A unit held from before that does not fit the label's quantity is dropped, code and text
    // together, so that "Temp" does not stay in m/s.
    if (std::string(c.name) == "word outweighs unit") {
      EXPECT_EQ(column.m_nUnits, 0);
      EXPECT_TRUE(column.m_sUnits.empty());
    }
  }
}

// A wide file's columns are interpreted as in file order: once a label
// names its height after an abbreviation ("WS80"), a later "Q5_12" is at
// 12 (the number after the underscore), an earlier one at 5 (its first
// number). Each interpreted column equals the one-by-one interpretation.
TEST(TextColumns, WideFileReadsHeightsAsInFileOrder) {
  const struct {
    const char* name;
    // With 600 columns, 1000 is never reached, so the last case has no abbreviated label.
    std::size_t abbreviated;  // the column "WS80_Avg"; none past the end
  } cases[] = {{"late", 350}, {"first", 0}, {"none", 1000}};
  for (const auto& c : cases) {
    SFileTimeSeriesSection section;
    const std::size_t count = 600;
    for (std::size_t k = 0; k < count; ++k) {
      const std::string label = k == c.abbreviated ? "WS80_Avg" : k % 4 == 0 ? "X7_Avg_55" : k % 4 == 1 ? "Pr1_20" : k % 4 == 2 ? "Q5_12" : "Hum3_60";
      AddColumn(section, k, {label});
    }
    // One object serves all columns of a case, since it is all that the calls share: a fresh one
    // per column would forget "WS80_Avg".
    SFileImportFormatText inOrder;
    std::vector<SColumnDataAndMetaData> expected;
    for (std::size_t k = 0; k < count; ++k) {
      // A copy, so that the section is still uninterpreted when ProcessColumnMetadata gets it
      // below.
      SColumnDataAndMetaData column = section.m_columnData.m_mapColumns[k];
      bool changed = false;
      inOrder.InterpretColumn({}, column, changed);
      expected.push_back(column);
    }
    // A fresh object, or it would start with the abbreviation already met by `inOrder` and read
    // the early columns differently.
    SFileImportFormatText format;
    format.ProcessColumnMetadata({}, section);
    for (std::size_t k = 0; k < count; ++k) {
      const SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[k];
      EXPECT_EQ(column.m_nMeasurementType, expected[k].m_nMeasurementType) << c.name << k;
      EXPECT_EQ(column.m_sLabel, expected[k].m_sLabel) << c.name << k;
      EXPECT_FLOAT_EQ(column.m_fHeight, expected[k].m_fHeight) << c.name << k;
      EXPECT_EQ(column.m_sHeightText, expected[k].m_sHeightText) << c.name << k;
      EXPECT_EQ(column.m_nHeightUnit, expected[k].m_nHeightUnit) << c.name << k;
      EXPECT_EQ(column.m_nUnits, expected[k].m_nUnits) << c.name << k;
      // Compared only where the single column gave a statistic; the pass over the section may find
      // more from neighbouring columns, as MetadataOfEveryColumn shows.
      if (expected[k].m_nStatisticSubtype != 0) {
        EXPECT_EQ(column.m_nStatisticSubtype, expected[k].m_nStatisticSubtype) << c.name << k;
      }
    }
    // Column 300 is "X7_Avg_55" (300 % 4 is 0) and column 450 is "Q5_12" (450 % 4 is 2). With
    // "WS80_Avg" at 350 they read 7 and 12, with it at 0 they read 55 and 12, and without it 7 and
    // 5.
    const float before = section.m_columnData.m_mapColumns[300].m_fHeight;
    const float after = section.m_columnData.m_mapColumns[450].m_fHeight;
    EXPECT_FLOAT_EQ(before, c.abbreviated < 300 ? 55.0f : 7.0f) << c.name;  // "X7_Avg_55"
    EXPECT_FLOAT_EQ(after, c.abbreviated < 450 ? 12.0f : 5.0f) << c.name;   // "Q5_12"
  }
}

TEST(TextColumns, StatisticsJoinTheFamilyWhoseNameTheyShare) {
  SFileImportFormatText format;
  SectionColumnMap columns;
  const auto add = [&columns](std::size_t n, const char* label, std::int32_t family, std::int32_t type) {
    SColumnDataAndMetaData& c = columns[n];
    c.m_sLabel = label;
    c.m_nFamily = family;
    c.m_nMeasurementType = type;
    c.m_fHeight = 10.0f;
  };
  add(0, "WS_60_Avg", 0, 3);
  add(1, "WS_40_Avg", 1, 3);
  add(2, "WS_60_SD", -1, 3);
  add(3, "Temp_Avg", 2, 6);
  // The pair holds the column seeking a family and the columns it may join. Column 3 is left out
  // because its type is 6, not 3.
  IFileImportFormat::FamilyCandidates candidates{2, format.GetFamilyCandidates(columns, CFamilyIndex(columns), 2)};
  EXPECT_EQ(candidates.second, (std::vector<std::size_t>{0, 1}));
  ASSERT_TRUE(format.ChooseFamily(candidates, columns));
  // "WS_60_SD" shares "WS_60_" with column 0 but only "WS_" with column 1, so it takes the family
  // and parent of column 0.
  EXPECT_EQ(columns[2].m_nFamily, 0);
  EXPECT_EQ(columns[2].m_nParentColumn, 0);

  // A column of no type may join any family; a missing column has none.
  add(4, "Other", -1, 0);
  // The index is built anew because column 2 has since joined a family, which makes it a candidate
  // too.
  EXPECT_EQ(format.GetFamilyCandidates(columns, CFamilyIndex(columns), 4), (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_TRUE(format.GetFamilyCandidates(columns, CFamilyIndex(columns), 99).empty());
  IFileImportFormat::FamilyCandidates empty{4, {}};
  EXPECT_FALSE(format.ChooseFamily(empty, columns));
}

TEST(TextColumns, MetadataOfEveryColumn) {
  SFileImportFormatText format;
  SFileTimeSeriesSection section;
  AddColumn(section, 0, {"Spd80mN"}).m_sColumnID = "Spd80mN";
  AddColumn(section, 1, {"Spd80mNStd"}).m_sColumnID = "Spd80mNStd";
  AddColumn(section, 2, {"Dir78mS"}).m_sColumnID = "Dir78mS";
  CTextFileReadSettings settings;
  ASSERT_TRUE(format.ProcessHeader(section, settings));
  // Through a const map only at() works, and a column that went missing throws instead of being
  // created empty.
  const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  EXPECT_EQ(columns.at(0).m_nMeasurementType, 3);
  EXPECT_FLOAT_EQ(columns.at(0).m_fHeight, 80.0f);
  EXPECT_EQ(columns.at(1).m_nStatisticSubtype, 2);  // from its name beside its mean
  EXPECT_EQ(columns.at(2).m_nMeasurementType, 5);
  EXPECT_FLOAT_EQ(columns.at(2).m_fHeight, 78.0f);
}

}  // namespace
