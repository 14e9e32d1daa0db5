// How each kind of calculated column meets an input flagged with a flag
// excluded from calculations: the kinds that compute every step from the
// stored values (turbulence intensity, wind power density, speed ratio)
// keep the step's value and carry the input's flag, so that every reader
// leaves the step out as it leaves out the input's; the combinations of
// columns read only the usable values and have none of the flagged input
// there. Unflagged, every kind computes the step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_speed_ratio.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_ti.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_wpd.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

constexpr std::int64_t kFlaggedStep = 1;

struct SKind {
  const char* szName;
  std::function<std::unique_ptr<CCalculatedColumnDefinition>(const CDataFrame&)> make;
  float fUnflagged;  // the value at the step with nothing flagged
  float fFlagged;    // with the first speed flagged there
  bool bCarriesTheFlag;
};

// Two speeds at 80 m (6 and 4 m/s at the step), the first's deviation
// (0.6 m/s) and an air density (1.2 kg/m3).
class CFlaggedInputScene {
 public:
  explicit CFlaggedInputScene(bool bFlagged) {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, ""));
    Add("WS1", 3, 1, {5.0f, 6.0f, 7.0f});
    Add("SD1", 3, 2, {0.5f, 0.6f, 0.7f});
    Add("WS2", 3, 1, {3.0f, 4.0f, 5.0f});
    Add("RHO", 11, 1, {1.2f, 1.2f, 1.2f}).GetUnitsForWriting(TestWriteKey()).m_iUnits = 0;
    if (bFlagged) {
      m_frame.FindColumnByID("WS1")->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(
          "Icing", CSegmentChain(m_frame, CSegment(kFlaggedStep, kFlaggedStep)));
    }
  }
  CDataColumn& Add(const std::string& id, std::int32_t type, std::int32_t subtype, std::vector<float> values) {
    CDataColumn& column = AddColumn(m_frame, id, type, subtype, 80.0f);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    column.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }
  // The kind's column computed as a recalculation computes it.
  const CDataColumn& Calculate(const SKind& kind) {
    CDataColumn& column = AddColumn(m_frame, "Out", 2, 1, 80.0f);
    column.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(kind.make(m_frame), &column);
    EXPECT_TRUE(column.UpdateCalculatedColumn({}));
    return column;
  }

  CDataFrame m_frame;
};

std::unique_ptr<CCalculatedColumnDefinition> SpeedRatio(const CDataFrame& frame) {
  auto definition = std::make_unique<CCalculatedColumnDefinitionSpeedRatio>();
  definition->SetSpeedColumnIDs(frame, "WS1", "WS2");
  return definition;
}

std::unique_ptr<CCalculatedColumnDefinition> Combination(std::int32_t typeCode) {
  auto definition = std::make_unique<CCalculatedColumnDefinitionCombineColumns>(typeCode);
  definition->SetCombinedColumns({"WS1", "WS2"});
  return definition;
}

TEST(CalculatedColumnFlaggedInputs, EachKindFollowsItsRule) {
  const float wpd = 0.5f * 1.2f * 6.0f * 6.0f * 6.0f;
  const SKind kinds[] = {
      {"turbulence intensity",
       [](const CDataFrame&) {
         auto definition = std::make_unique<CCalculatedColumnDefinitionTI>();
         definition->SetSpeedColumnID("WS1");
         definition->SetSpeedSDColumnID("SD1");
         return std::unique_ptr<CCalculatedColumnDefinition>(std::move(definition));
       },
       0.1f, 0.1f, true},
      {"wind power density",
       [](const CDataFrame&) {
         auto definition = std::make_unique<CCalculatedColumnDefinitionWPD>();
         definition->SetSpeedColumnID("WS1");
         definition->SetAirDensityColumnID("RHO");
         return std::unique_ptr<CCalculatedColumnDefinition>(std::move(definition));
       },
       wpd, wpd, true},
      {"speed ratio", SpeedRatio, 1.5f, 1.5f, true},
      {"average of the two speeds", [](const CDataFrame&) { return Combination(300); }, 5.0f, 4.0f, false},
      {"ratio of the two speeds", [](const CDataFrame&) { return Combination(308); }, 1.5f, MissingValue, false},
  };
  for (const SKind& kind : kinds) {
    for (const bool bFlagged : {false, true}) {
      SCOPED_TRACE(std::string(kind.szName) + (bFlagged ? ", first speed flagged" : ", nothing flagged"));
      CFlaggedInputScene scene(bFlagged);
      const CDataColumn& column = scene.Calculate(kind);
      const float expected = bFlagged ? kind.fFlagged : kind.fUnflagged;
      if (expected == MissingValue) {
        EXPECT_EQ(column.GetValues()[kFlaggedStep], MissingValue);
      } else {
        EXPECT_NEAR(column.GetValues()[kFlaggedStep], expected, 1e-4f * expected);
      }
      EXPECT_EQ(column.GetFlaggedSegments().HasFlaggedSteps("Icing"), bFlagged && kind.bCarriesTheFlag);
      // The neighbours are computed either way.
      EXPECT_NE(column.GetValues()[0], MissingValue);
      EXPECT_NE(column.GetValues()[2], MissingValue);
    }
  }
}

// The flags a column carries follow its inputs' at every recalculation:
// a flag removed from the input leaves the column too.
TEST(CalculatedColumnFlaggedInputs, CarriedFlagsFollowTheInputs) {
  CFlaggedInputScene scene(true);
  const SKind ratio{"speed ratio", SpeedRatio, 1.5f, 1.5f, true};
  CDataColumn& column = const_cast<CDataColumn&>(scene.Calculate(ratio));
  ASSERT_TRUE(column.GetFlaggedSegments().HasFlaggedSteps("Icing"));
  scene.m_frame.FindColumnByID("WS1")->GetFlaggedSegmentsForWriting(TestWriteKey()).RemoveFlag("Icing");
  column.GetCalculatorForWriting(TestWriteKey())->SetUpToDate(false);
  ASSERT_TRUE(column.UpdateCalculatedColumn({}));
  EXPECT_FALSE(column.GetFlaggedSegments().HasFlaggedSteps("Icing"));
}

}  // namespace
}  // namespace aeolyx_engine_lib
