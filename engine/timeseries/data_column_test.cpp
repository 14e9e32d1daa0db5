/*
 * Checks the small queries of a data column on columns built by hand: whether it counts as
 * calculated, whether a role has an expression, and which height it reports. A stub definition is
 * enough for the first query, and no data frame is involved.
 */
#include "engine/timeseries/data_column.h"

#include <gtest/gtest.h>

#include "engine/modifications/column_calculator.h"

namespace {

using namespace aeolyx_engine_lib;

class CAccumulation final : public CCalculatedColumnDefinition {
 public:
  CAccumulation() : CCalculatedColumnDefinition(100) {}
  bool Calculate(CDataColumn&, const std::weak_ptr<callbacks::ICallbackReceiver>&) override { return true; }
  void InitialiseForDataFrame(const CDataFrame&) override {}
};

TEST(DataColumn, CalculatedOnlyWithADefinition) {
  CDataColumn column;
  EXPECT_FALSE(column.IsCalculated());
  column.m_pCalculator = std::make_unique<CColumnCalculator>(nullptr, &column);
  EXPECT_FALSE(column.IsCalculated());  // a calculator without a definition stores its values
  column.m_pCalculator = std::make_unique<CColumnCalculator>(std::make_unique<CAccumulation>(), &column);
  EXPECT_TRUE(column.IsCalculated());
}

TEST(DataColumn, RoleExpressionsAndHeight) {
  CDataColumn column;
  EXPECT_FALSE(column.HasColumnExpression(CDataColumn::ASSOCIATED_COLUMN));
  column.m_mapColumnExpressions.emplace(CDataColumn::ASSOCIATED_COLUMN, CColumnExpression());
  // Key 1 is the number of ASSOCIATED_COLUMN.
  EXPECT_TRUE(column.HasColumnExpression(1));
  EXPECT_FALSE(column.HasColumnExpression(2));

  EXPECT_EQ(column.GetHeight(), 0.0f);
  // A default of -1 differs from the built-in 0, so this shows that the caller's value comes back
  // when no height is stored.
  EXPECT_EQ(column.GetHeight(-1.0f), -1.0f);
  column.m_properties.m_mapNumericProperties[2] = 45.0f;  // another property
  EXPECT_EQ(column.GetHeight(), 0.0f);
  column.m_properties.m_mapNumericProperties[CDataColumn::HEIGHT] = 80.0f;
  EXPECT_EQ(column.GetHeight(-1.0f), 80.0f);
}

}  // namespace
