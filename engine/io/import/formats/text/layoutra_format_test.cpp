// Layoutra MM files: the version line, location and heights, and the
// column groups per height.

#include "engine/io/import/formats/text/layoutra_format.h"

#include <gtest/gtest.h>

#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

TEST(LayoutraMM, VersionLineWithTheKnownDelimiter) {
  CTestFolder folder;
  struct SCase {
    const char* first;
    char delimiter;
    bool expected;
  };
  // A delimiter of 0 means that none is known, so a comma is expected and "MM;2" is refused. Once
  // a semicolon is known, "MM,2" is refused instead. The last three cases lack a numeric version,
  // the capital letters, and any content.
  for (const SCase& c : {SCase{"MM,3.1,x\n", 0, true}, SCase{"MM,2\n", 0, true}, SCase{"MM;2\n", ';', true},
                         SCase{"MM;2\n", 0, false}, SCase{"MM,2\n", ';', false}, SCase{"MM|2\n", '|', true},
                         SCase{"MM,v2\n", 0, false}, SCase{"mm,2\n", 0, false}, SCase{"", 0, false}}) {
    CFileTypeTextLayoutraMM format;
    CTextFileReadSettings settings;
    if (c.delimiter != 0) {
      settings.m_cDelimiter.Set(c.delimiter, EHowValueZidSet::DETECTED);
    }
    EXPECT_EQ(format.IsFileTypeByHeader(*folder.Open(c.first), settings), c.expected) << c.first;
  }
}

// Gives each column a heading "c" plus its number, so an ID can be traced to its column. The
// version in the first line has no effect here, since the format keeps the one that
// IsFileTypeByHeader read.
SFileTimeSeriesSection Section(const std::string& second, const std::string& third, std::size_t columns) {
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {"MM,2", second, third};
  for (std::size_t i = 0; i < columns; ++i) {
    section.m_columnData.m_mapColumns[i].m_asHeaderTexts = {"c" + std::to_string(i)};
  }
  return section;
}

TEST(LayoutraMM, HeightsMapTheColumnGroups) {
  CTestFolder folder;
  CFileTypeTextLayoutraMM format;
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(',', EHowValueZidSet::DETECTED);
  // Needed first: it stores version 2, which makes the groups five columns wide. Two heights then
  // fill columns 5 to 14 of the 15.
  ASSERT_TRUE(format.IsFileTypeByHeader(*folder.Open("MM,2\n"), settings));
  SFileTimeSeriesSection section = Section("-3.5,52.1,2", "80,60", 15);
  ASSERT_TRUE(format.ProcessHeaderMetadata(section, settings));
  EXPECT_EQ(settings.m_dateTimeConfiguration.how_value_zid_set, EHowValueZidSet::FILETYPE);
  EXPECT_EQ(settings.m_dateTimeConfiguration.value.GetParsers().size(), 5u);
  format.ProcessColumnMetadata({}, section);
  const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  EXPECT_FLOAT_EQ(columns.at(5).m_fHeight, 80.0f);
  EXPECT_EQ(columns.at(5).m_nMeasurementType, ToCode(EMeasurementType::HWS));
  // Turbulence is entry 4 of the group, so the first height has it at 5 + 4 = 9, and density,
  // entry 3, at 8.
  EXPECT_EQ(columns.at(9).m_nMeasurementType, ToCode(EMeasurementType::TI));
  EXPECT_EQ(columns.at(8).m_nUnits, ToCode(EUnit::KILOGRAMS_PER_CUBIC_METRE));
  EXPECT_FLOAT_EQ(columns.at(10).m_fHeight, 60.0f);
  EXPECT_FLOAT_EQ(columns.at(14).m_fHeight, 60.0f);
  EXPECT_EQ(columns.at(14).m_nStatisticSubtype, ToCode(EMeasurementSubtype::MEAN));
  // The date-time columns lie outside the groups: they get no type, but still take their ID from
  // the heading.
  EXPECT_EQ(columns.at(0).m_nMeasurementType, 0);
  EXPECT_EQ(columns.at(3).m_sColumnID, "c3");
}

TEST(LayoutraMM, HeaderThatDoesNotAnnounceItsHeights) {
  struct SCase {
    const char* second;
    const char* third;
  };
  // In turn: fewer heights than announced, a count above nine, a count of zero, a longitude that
  // is no number, and a last height that starts with a minus sign, which rejects the whole line.
  for (const SCase& c : {SCase{"-3.5,52.1,3", "80,60"}, SCase{"-3.5,52.1,10", "80,60"}, SCase{"-3.5,52.1,0", ""},
                         SCase{"x,52.1,2", "80,60"}, SCase{"-3.5,52.1,2", "0,-60"}}) {
    CFileTypeTextLayoutraMM format;
    CTextFileReadSettings settings;
    settings.m_cDelimiter.Set(',', EHowValueZidSet::DETECTED);
    SFileTimeSeriesSection section = Section(c.second, c.third, 12);
    EXPECT_FALSE(format.ProcessHeaderMetadata(section, settings)) << c.second << " / " << c.third;
    // A refused header must leave the date-time configuration unset.
    EXPECT_FALSE(settings.m_dateTimeConfiguration.IsSet());
  }
}

}  // namespace
