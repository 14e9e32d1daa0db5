// The calculated-column family as the analysis layer registers it: every
// kind of the kind table made by its class, under its name, through a
// column's record and back.
#include "engine/model/calculated/calculated_column_factory.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/analysis/calculated/speed/calculated_column_definition_sd.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::LoadBinary;
using testing::SaveBinary;

// The classes built so far.
const std::set<std::int32_t> kBuiltClasses = {
    CALCULATED_CLASS_AIR_DENSITY,      CALCULATED_CLASS_DAWS,           CALCULATED_CLASS_DISPLACEMENT_HEIGHT,
    CALCULATED_CLASS_EW_AIR_DENSITY,   CALCULATED_CLASS_INFLOW_ANGLE,   CALCULATED_CLASS_SHEAR_SPEED,
    CALCULATED_CLASS_SHEAR_SPEED_SD,   CALCULATED_CLASS_SHEAR_DIRECTION, CALCULATED_CLASS_SHEAR_TEMPERATURE,
    CALCULATED_CLASS_SPEED_RATIO,      CALCULATED_CLASS_TI,             CALCULATED_CLASS_WPD,
    CALCULATED_CLASS_SD,
    CALCULATED_CLASS_COMBINE_COLUMNS,  CALCULATED_CLASS_MOVING_AVERAGE, CALCULATED_CLASS_ACCUMULATION,
    CALCULATED_CLASS_FIRST_DIFFERENCE, CALCULATED_CLASS_DEW_POINT,      CALCULATED_CLASS_POLYNOMIAL_FUNCTION,
    CALCULATED_CLASS_PIECEWISE_LINEAR_FUNCTION, CALCULATED_CLASS_SOLAR_VARIABLES, CALCULATED_CLASS_DATE_TIME,
    CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION, CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE,
    CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE_SD_MAX, CALCULATED_CLASS_REWS,
};

// Serves only as a maker whose address differs from the registered one. It ignores the code it is
// given, which is why the parameter has no name.
std::unique_ptr<CCalculatedColumnDefinition> MakeCalculatedColumnDefinitionForTest(std::int32_t /*typeCode*/) {
  return std::make_unique<CCalculatedColumnDefinitionSD>();
}

// Gives each test a fresh frame of four ten-minute steps, so columns added by one test are not
// seen by another.
class CalculatedColumnRegistry : public ::testing::Test {
 protected:
  CalculatedColumnRegistry() { testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 4); }
  CDataFrame m_frame;
};

// Walks the codes from 0 to 5000. A code without a table entry must give null, and a kind whose
// class is not in kBuiltClasses must give null and an empty registered name. The others go through
// a column's record and back.
TEST_F(CalculatedColumnRegistry, EveryKindRoundTripsThroughItsClass) {
  std::size_t made = 0;
  for (std::int32_t code = 0; code <= 5000; ++code) {
    const SCalculatedColumnKind* kind = FindCalculatedColumnKind(code);
    if (kind == nullptr) {
      EXPECT_EQ(CreateCalculatedColumnDefinition(code), nullptr) << code;
      continue;
    }
    SCOPED_TRACE(code);
    std::unique_ptr<CCalculatedColumnDefinition> definition = CreateCalculatedColumnDefinition(code);
    const bool built = kBuiltClasses.count(kind->m_iClassCode) != 0;
    // This works in both directions: a class that can be made but is not listed in kBuiltClasses
    // fails here, as does a listed class that cannot be made. The set has to be extended together
    // with the registrations.
    ASSERT_EQ(definition != nullptr, built);
    const std::string_view className = GetCalculatedColumnDefinitionClassName(kind->m_iClassCode);
    // An unregistered class gives an empty name, while the table still knows what the class is
    // called.
    EXPECT_EQ(GetCalculatedColumnRegisteredName(kind->m_iClassCode), built ? className : std::string_view());
    if (!built) {
      continue;
    }
    ++made;
    // The code must be set on the new object, since a class that serves several kinds cannot tell
    // them apart by its type.
    EXPECT_EQ(definition->m_iTypeCode, code);
    EXPECT_TRUE(definition->BelongsToClass(kind->m_iClassCode));
    // The column's record names the class as the archives know it, and
    // reading it back makes an equal definition of the same class.
    CDataColumn& column = AddColumn(m_frame, "C" + std::to_string(code), 3, 1);
    // The calculator takes over the definition, and the local pointer is null from here on. Later
    // comparisons therefore go through the column's calculator.
    column.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(std::move(definition), &column);
    const std::string bytes = SaveBinary(column);
    // Searches the raw bytes, so the registered name has to stand in the record as plain text.
    EXPECT_NE(bytes.find(GetRegisteredCalculatedColumnDefinitionName(kind->m_iClassCode)), std::string::npos);
    // This column belongs to no frame, so the record alone must be enough to rebuild the
    // definition.
    CDataColumn read;
    LoadBinary(read, bytes);
    // Has to stop the test on failure, because the next line goes through the calculator.
    ASSERT_TRUE(read.IsCalculated());
    const CCalculatedColumnDefinition* readDefinition = read.GetCalculator()->GetDefinition();
    ASSERT_NE(readDefinition, nullptr);
    // typeid on the dereferenced objects compares their dynamic classes, so a base or sibling
    // class would not pass even with equal members.
    EXPECT_EQ(typeid(*readDefinition), typeid(*column.GetCalculator()->GetDefinition()));
    EXPECT_TRUE(readDefinition->IsEqual(*column.GetCalculator()->GetDefinition(), true));
    EXPECT_EQ(SaveBinary(read), bytes);
  }
  // Some classes serve several kinds: two shear kinds, ten combinations,
  // nine solar and seven calendar kinds.
  EXPECT_EQ(made, kBuiltClasses.size() + 1 + 9 + 8 + 6);
}

TEST_F(CalculatedColumnRegistry, AKindTakenByAnotherClassIsAProgramError) {
  // The class code is already taken under another name, so the call must throw and leave the first
  // registration in place.
  EXPECT_THROW(RegisterCalculatedColumnClass(CALCULATED_CLASS_SD, "CCalculatedColumnDefinitionOther",
                                             &MakeCalculatedColumnDefinitionForTest),
               std::logic_error);
  RegisterSDDefinition();  // again: nothing changes
  // Checked after both calls: neither the refused registration nor the repeated one has changed
  // the name.
  EXPECT_EQ(GetCalculatedColumnRegisteredName(CALCULATED_CLASS_SD), "CCalculatedColumnDefinitionSD");
}

TEST_F(CalculatedColumnRegistry, MakesTheClassOfTheKindWithItsDefaults) {
  const std::unique_ptr<CCalculatedColumnDefinition> sd = CreateCalculatedColumnDefinition(4300);
  // The factory returns the base type, so the cast is what proves which class was made.
  ASSERT_NE(dynamic_cast<CCalculatedColumnDefinitionSD*>(sd.get()), nullptr);
  EXPECT_EQ(sd->m_iTypeCode, 4300);
  EXPECT_TRUE(sd->m_bAutoGenerated);
  EXPECT_TRUE(sd->m_bUnfilteredInputs);
  EXPECT_TRUE(sd->m_aInputs.empty());
  EXPECT_FALSE(sd->BelongsToClass(CALCULATED_CLASS_TI));
  // A code that gives no definition yields null and no exception. 99999 also tries a code far
  // beyond the range that the round-trip test walks.
  EXPECT_EQ(CreateCalculatedColumnDefinition(1700), nullptr);
  EXPECT_EQ(CreateCalculatedColumnDefinition(0), nullptr);
  EXPECT_EQ(CreateCalculatedColumnDefinition(99999), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
