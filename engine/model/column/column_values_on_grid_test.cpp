#include "engine/model/column/column_values_on_grid.h"

#include <gtest/gtest.h>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/time/time_context.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing_support::T;

// Reading in place must give exactly what the column's own step access
// gives, inside, before and after its values, on every kind of grid.
TEST(ColumnValuesOnGrid, ReadsAsTheColumnDoes) {
  const std::vector<float> values{1.0f, MissingValue, 3.0f, 4.0f, 5.0f};
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00Z", kTenMinutes, values.size());
  CDataColumn& column = AddColumn(frame, "C", 1, 0);
  column.GetValuesForWriting(TestWriteKey()) = values;
  CDataColumn orphan;
  orphan.GetValuesForWriting(TestWriteKey()) = values;

  const struct {
    const char* m_sReference;
    std::int64_t m_iStep;
  } grids[] = {
      {"2020-01-01T00:00Z", kTenMinutes},      // the frame's own
      {"2020-01-01T00:20Z", kTenMinutes},      // later on the same grid
      {"2019-12-31T23:30Z", kTenMinutes},      // earlier on the same grid
      {"2020-01-01T00:05Z", kTenMinutes},      // between its steps
      {"2020-01-01T00:00Z", 6 * kTenMinutes},  // another step
  };
  for (const auto& grid : grids) {
    const CTimeContext context(T(grid.m_sReference), grid.m_iStep);
    for (const CDataColumn* source : {&column, &orphan}) {
      const CColumnValuesOnGrid reader(*source, context);
      for (std::int64_t i = -8; i < 14; ++i) {
        const float expected = source->GetValue(context, i);
        EXPECT_EQ(reader.At(i), expected) << grid.m_sReference << " step " << i << (source == &orphan ? " orphan" : "");
      }
    }
  }
}

}  // namespace
