#include "engine/io/import/sections/family_index.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/import/file_import_format.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace {

using namespace aeolyx_engine_lib;

void Add(SectionColumnMap& columns, std::size_t number, const std::string& label, std::int32_t family,
         std::int32_t type) {
  SColumnDataAndMetaData& column = columns[number];
  column.m_sLabel = label;
  column.m_nFamily = family;
  column.m_nMeasurementType = type;
  column.m_fHeight = 10.0f;
}

// Every mean first, then every standard deviation, as TOA5 tables put them:
// in a wide section each statistic still finds the mean of its own sensor,
// among a bounded number of candidates.
TEST(FamilyIndex, InAWideSectionEachStatisticFindsItsSensor) {
  constexpr std::size_t kSensors = 400;
  SectionColumnMap columns;
  for (std::size_t k = 0; k < kSensors; ++k) {
    Add(columns, k, "WS" + std::to_string(k) + "_Avg", static_cast<std::int32_t>(k), ToCode(EMeasurementType::HWS));
    Add(columns, kSensors + k, "WS" + std::to_string(k) + "_SD", -1, ToCode(EMeasurementType::HWS));
  }
  const CFamilyIndex index(columns);
  SFileImportFormatText format;
  for (std::size_t k = 0; k < kSensors; ++k) {
    const std::size_t column = kSensors + k;
    IFileImportFormat::FamilyCandidates candidates{column, format.GetFamilyCandidates(columns, index, column)};
    EXPECT_LE(candidates.second.size(), 2 * CFamilyIndex::kAllCandidatesUpTo) << column;
    ASSERT_TRUE(format.ChooseFamily(candidates, columns));
    EXPECT_EQ(columns[column].m_nFamily, static_cast<std::int32_t>(k)) << column;
  }
}

// Up to the bound a column has every candidate of agreeing type, in column
// order; a column of no type agrees with all.
TEST(FamilyIndex, FewCandidatesAreAllOfThem) {
  SectionColumnMap columns;
  Add(columns, 0, "WS_Avg", 0, ToCode(EMeasurementType::HWS));
  Add(columns, 1, "WD_Avg", 1, ToCode(EMeasurementType::WD));
  Add(columns, 2, "X_Avg", 2, 0);
  Add(columns, 3, "WS_SD", -1, ToCode(EMeasurementType::HWS));
  Add(columns, 4, "Y_SD", -1, 0);
  const CFamilyIndex index(columns);
  EXPECT_EQ(index.FindCandidates(3, columns[3]), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(index.FindCandidates(4, columns[4]), (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
