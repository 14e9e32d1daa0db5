/*
 * Runs the column steps of a section on small column maps built in memory and reads the results
 * back by column number. AddColumn supplies columns with values and a height in metres, and each
 * test then changes the one property it is about. Where a step asks the file format for advice, a
 * small subclass answers with fixed candidates, so the outcome depends on the section's own logic.
 * The family test needs its two calls in order, because parent links are derived from the family
 * numbers assigned before.
 */
#include <gtest/gtest.h>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/family_index.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

// Creates the column through operator[], so a number used twice changes the first column instead
// of adding another. The returned reference lets a test alter a field in the same statement.
SColumnDataAndMetaData& AddColumn(SFileTimeSeriesSection& section, std::size_t number, const std::string& id,
                                  std::int32_t type, std::int32_t subtype, float height = 0.0f) {
  SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[number];
  column.m_sColumnID = id;
  column.m_nMeasurementType = type;
  column.m_nStatisticSubtype = subtype;
  column.m_fHeight = height;
  column.m_nHeightUnit = ToCode(EUnit::METRES);
  // Real values matter: a column without any would be dropped by RemoveEmptyColumns and would not
  // count as ungrouped in AssignColumnsToGroups.
  column.GetValuesToEdit() = {1.0f, 2.0f};
  return column;
}

// A format that offers fixed candidates, some of which name no column.
class CCandidateFormat : public SFileImportFormatText {
 public:
  // Answers the same for any column asked about. Number 0 exists in the test and 99 does not, so
  // exactly one candidate is left after the unknown one is dropped.
  std::vector<std::size_t> GetFamilyCandidates(const SectionColumnMap& /*columns*/, const CFamilyIndex& /*index*/,
                                               std::size_t /*column*/) const override {
    return {0, 99};
  }
};

// Covers both ways a unit leaves an ID and the limits that keep it there. The cleaning needs no
// section, only a column with ID, unit and type set.
TEST(SectionColumns, LabelsAreCleaned) {
  struct SCase {
    std::string id;
    std::int32_t units;
    std::int32_t type;
    std::string expected;
  };
  const std::vector<SCase> cases = {
      {"  WS80_m/s ", 2, ToCode(EMeasurementType::HWS), "WS80_"},  // the unit the column has, repeated in its ID
      {"m/s_WS80", 2, ToCode(EMeasurementType::HWS), "m/s_WS80"},  // never a unit at the very start
      {"WS80 m/s", 0, ToCode(EMeasurementType::HWS), "WS80 m/s"},  // not the column's unit
      {"TI80%", 1, ToCode(EMeasurementType::TI), "TI80"},          // percent in a turbulence intensity
      // A rain rate keeps a label whose word merely begins with its unit.
      {"Rain_Avg_mm/hr", 37, ToCode(EMeasurementType::OTHER), "Rain_Avg_"},
      {"Rain_Avg_mm/hour", 37, ToCode(EMeasurementType::OTHER), "Rain_Avg_mm/hour"},
      {"Ch303_Avg_mm/hour", 37, ToCode(EMeasurementType::OTHER), "Ch303_Avg_mm/hour"},
      {"A___B", 0, 0, "A__B"},                                     // doubled underscores once
      {"", 2, ToCode(EMeasurementType::HWS), ""},
  };
  for (const SCase& c : cases) {
    // A new column for each case, so that no unit or type carries over from the one before.
    SColumnDataAndMetaData column;
    column.m_sColumnID = c.id;
    column.m_nUnits = c.units;
    column.m_nMeasurementType = c.type;
    SFileTimeSeriesSection::CleanUpColumnLabel(column);
    EXPECT_EQ(column.m_sColumnID, c.expected) << c.id;
  }
}

TEST(SectionColumns, EmptyLeftoversAreRemoved) {
  SFileTimeSeriesSection section;
  AddColumn(section, 0, "Speed", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  // operator[] alone makes a column that has an ID but no values, which is enough for its removal.
  section.m_columnData.m_mapColumns[1].m_sColumnID = "Column skipped";  // no values at all
  // Meets every condition at once: no type, no subtype, a telltale ID and three missing values out
  // of three. Columns 3 and 4 each break one of these.
  AddColumn(section, 2, "Date", 0, 0).GetValuesToEdit().assign(3, MissingValue);
  AddColumn(section, 3, "Date", 0, 0);  // has values: kept
  // All values are missing here too, but "Spare" is not one of the telltale IDs, so the column is
  // kept.
  AddColumn(section, 4, "Spare", 0, 0).GetValuesToEdit().assign(3, MissingValue);
  section.RemoveEmptyColumns();
  std::vector<std::size_t> kept;
  for (const auto& [number, column] : section.m_columnData.m_mapColumns) {
    kept.push_back(number);
  }
  EXPECT_EQ(kept, (std::vector<std::size_t>{0, 3, 4}));
}

TEST(SectionColumns, IdsBecomeUsableAndUnique) {
  SFileTimeSeriesSection section;
  AddColumn(section, 0, "Speed", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  AddColumn(section, 1, "Speed", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  // Number 7 leaves a gap after 1 on purpose: the replacement name must use the column's number
  // and not its place in the list.
  AddColumn(section, 7, "x", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  // Dashes around an ID are trimmed, and the three letters left are long enough to be kept as they
  // are.
  AddColumn(section, 8, "--Dir--", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
  section.MakeColumnIdsUnique();
  const auto& columns = section.m_columnData.m_mapColumns;
  // Both duplicates get a suffix; neither keeps the plain "Speed".
  EXPECT_EQ(columns.at(0).m_sColumnID, "Speed A");
  EXPECT_EQ(columns.at(1).m_sColumnID, "Speed B");
  EXPECT_EQ(columns.at(7).m_sColumnID, "Column_7");
  EXPECT_EQ(columns.at(8).m_sColumnID, "Dir");
}

// One block for each way the unit is decided: by the settings, by a choice among mixed units, and
// by the default when no column has one.
TEST(SectionColumns, HeightUnits) {
  {
    SFileTimeSeriesSection section;
    AddColumn(section, 0, "A", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 100.0f).m_nHeightUnit =
        ToCode(EUnit::FEET);
    CTextFileReadSettings settings;
    settings.m_heightUnits.Set(SUnitValue{ToCode(EUnit::FEET), {}}, EHowValueZidSet::BY_USER);
    section.DecideHeightUnits(settings);
    EXPECT_EQ(section.m_columnData.m_nHeightUnit, ToCode(EUnit::FEET));
    EXPECT_EQ(section.m_columnData.m_mapColumns[0].m_nHeightUnit, ToCode(EUnit::METRES));
  }
  {
    // Mixed: the first typed column's unit wins and the others convert.
    SFileTimeSeriesSection section;
    // Has a unit and comes first, but has no type, so the search passes it over for column 1.
    AddColumn(section, 0, "A", 0, 0, 10.0f).m_nHeightUnit = ToCode(EUnit::METRES);
    AddColumn(section, 1, "B", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 100.0f).m_nHeightUnit =
        ToCode(EUnit::FEET);
    AddColumn(section, 2, "C", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 0.0f).m_nHeightUnit =
        0;
    section.DecideHeightUnits(CTextFileReadSettings());
    EXPECT_EQ(section.m_columnData.m_nHeightUnit, ToCode(EUnit::FEET));
    // 10 m times 3.28084 feet per metre. Column 2 had no unit, so it takes on feet without a
    // conversion.
    EXPECT_NEAR(section.m_columnData.m_mapColumns[0].m_fHeight, 32.8084f, 1e-3f);
    EXPECT_EQ(section.m_columnData.m_mapColumns[2].m_nHeightUnit, ToCode(EUnit::FEET));
  }
  {
    SFileTimeSeriesSection section;
    // Units of 0 throughout count as uniform, which leads to the default of metres.
    AddColumn(section, 0, "A", 0, 0).m_nHeightUnit = 0;
    section.DecideHeightUnits(CTextFileReadSettings());
    EXPECT_EQ(section.m_columnData.m_nHeightUnit, ToCode(EUnit::METRES));
    EXPECT_EQ(section.m_columnData.m_mapColumns[0].m_nHeightUnit, ToCode(EUnit::METRES));
  }
}

// Follows six columns through both steps: a speed with its SD, an SD nobody claims, one intensity
// at the speed's height and one at zero, and a second speed.
TEST(SectionColumns, FamiliesLinkStatisticsToTheirMean) {
  SFileTimeSeriesSection section;
  AddColumn(section, 0, "WS80", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 80.4f);
  AddColumn(section, 1, "WS80_SD", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::SD), 80.4f);
  AddColumn(section, 2, "Orphan_SD", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::SD), 40.0f);
  AddColumn(section, 3, "TI80", ToCode(EMeasurementType::TI), ToCode(EMeasurementSubtype::MEAN), 80.0f);
  AddColumn(section, 4, "TI0", ToCode(EMeasurementType::TI), ToCode(EMeasurementSubtype::MEAN), 0.0f);
  AddColumn(section, 5, "WS60", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 60.0f);
  // The format puts the SD columns with column 0; column 2 gets nothing.
  class CFirstColumnFormat : public SFileImportFormatText {
   public:
    // Called for columns 1 and 2 only, as the others are means and are not asked about. An empty
    // answer leaves column 2 without a family.
    std::vector<std::size_t> GetFamilyCandidates(const SectionColumnMap& /*columns*/, const CFamilyIndex& /*index*/,
                                                 std::size_t column) const override {
      return column == 1 ? std::vector<std::size_t>{0} : std::vector<std::size_t>{};
    }
  } format;
  section.AssignColumnsToGroups(format);
  // Needs the families from the call before. Column 3 is a mean in column 0's family by now, so
  // this also checks that the SD is linked to the speed and not to the intensity.
  section.TranslateFamiliesToColumnNumbers();
  const auto& columns = section.m_columnData.m_mapColumns;
  EXPECT_EQ(columns.at(1).m_nFamily, columns.at(0).m_nFamily);
  EXPECT_EQ(columns.at(1).m_nParentColumn, 0);
  // Family -1 is never entered among the means, so no parent can be found for this column.
  EXPECT_EQ(columns.at(2).m_nParentColumn, -1);
  EXPECT_EQ(columns.at(2).m_nStatisticSubtype, ToCode(EMeasurementSubtype::MEAN));  // found no family: a mean
  EXPECT_EQ(columns.at(3).m_nFamily, columns.at(0).m_nFamily);  // within the 1 m threshold
  // A height of zero is not matched against any speed, and no new family is opened for it either.
  EXPECT_EQ(columns.at(4).m_nFamily, -1);
  // Each speed founds a family of its own, even though the quantity is the same.
  EXPECT_NE(columns.at(5).m_nFamily, columns.at(0).m_nFamily);
}

TEST(SectionColumns, CandidatesNamingNoColumnAreReportedNotThrown) {
  testing_support::CTestFolder folder;
  SFileTimeSeriesSection section;
  AddColumn(section, 0, "WS80", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 80.0f);
  AddColumn(section, 1, "WS80_SD", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::SD), 80.0f);
  CCandidateFormat format;
  // The format reports through this receiver; set before the call, it lets the warning be looked
  // up afterwards.
  format.SetCallbackReceiver(folder.GetReceiver());
  ASSERT_NO_THROW(section.AssignColumnsToGroups(format));
  // The valid candidate still counts: dropping 99 leaves 0 as the only choice.
  EXPECT_EQ(section.m_columnData.m_mapColumns[1].m_nFamily, section.m_columnData.m_mapColumns[0].m_nFamily);
  EXPECT_NE(folder.GetReceiver()->FindException("WARNING_IMPORT_FAMILY_CANDIDATE_NOT_FOUND"), nullptr);
}

TEST(SectionColumns, QualityColumnsAtTheSameHeight) {
  SFileTimeSeriesSection section;
  AddColumn(section, 0, "WS80", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 80.0f);
  // Lies at exactly the height of column 0, while column 2 is 0.5 m off. Both are within the
  // threshold, so the nearer height gives no advantage and the ID decides.
  AddColumn(section, 1, "Q60", ToCode(EMeasurementType::QUALITY), ToCode(EMeasurementSubtype::MEAN), 80.0f);
  AddColumn(section, 2, "WS80_Q", ToCode(EMeasurementType::QUALITY), ToCode(EMeasurementSubtype::MEAN), 80.5f);
  AddColumn(section, 3, "WS40", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 40.0f);
  section.AssignAssociatedColumns();
  const auto& columns = section.m_columnData.m_mapColumns;
  EXPECT_EQ(columns.at(0).m_nAssociatedColumn, 2);  // the longer common text
  // Both quality columns are about 40 m away, so no link is made.
  EXPECT_EQ(columns.at(3).m_nAssociatedColumn, -1);
  // Quality columns are not themselves linked to one another, although the two here share a
  // height.
  EXPECT_EQ(columns.at(1).m_nAssociatedColumn, -1);
}

TEST(SectionColumns, DescriptionsOfTheSettings) {
  SFileTimeSeriesSection section;
  // A family number other than the unset -1, so that its arrival in column 1 shows it was copied
  // from the parent.
  AddColumn(section, 0, "Speed", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN)).m_nFamily = 4;
  AddColumn(section, 1, "Spread", 0, 0);
  AddColumn(section, 2, "Junk", 0, 0);
  CTextFileReadSettings settings;
  // Entry 0 stays empty and counts as no description, which leaves "Speed" with its ID, the name
  // that column 1 refers to.
  std::vector<SColumnMetaDataForXML> descriptions(3);
  descriptions[1].m_osColumnId = "Speed SD";
  descriptions[1].m_oiType = ToCode(EMeasurementType::HWS);
  descriptions[1].m_oiSubtype = ToCode(EMeasurementSubtype::SD);
  descriptions[1].m_osParentColumn = "Speed";
  descriptions[1].m_ofHeight = 50.0f;
  descriptions[2].m_bDiscard = true;
  settings.m_vColumns.Set(descriptions, EHowValueZidSet::BY_USER);
  section.ApplyColumnMetadata(settings);
  const auto& columns = section.m_columnData.m_mapColumns;
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns.at(1).m_sColumnID, "Speed SD");
  EXPECT_EQ(columns.at(1).m_nMeasurementType, ToCode(EMeasurementType::HWS));
  // Set by the pass that links parents, as the plain copying of fields takes over no subtype but
  // MEAN. Had "Speed" not been found, the subtype would still be 0.
  EXPECT_EQ(columns.at(1).m_nStatisticSubtype, ToCode(EMeasurementSubtype::SD));
  EXPECT_EQ(columns.at(1).m_nFamily, 4);
  EXPECT_EQ(columns.at(1).m_fHeight, 50.0f);
}

}  // namespace
