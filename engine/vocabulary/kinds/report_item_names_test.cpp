#include "engine/vocabulary/kinds/report_item_names.h"

#include <gtest/gtest.h>

namespace {

using namespace aeolyx_engine_lib;

TEST(ReportItemNames, GraphsCarryTheTypeCodeOfTheirItem) {
  EXPECT_EQ(GetReportGraphName(EPlotKind::WIND_ROSE_FREQUENCY, EMeasurementType::NA), "Graph_WIND_ROSE_FREQUENCY");
  EXPECT_EQ(GetReportGraphName(EPlotKind::TIMESERIES, EMeasurementType::HWS), "Graph_TIMESERIES_HWS");
  EXPECT_EQ(GetReportGraphName(EPlotKind::MONTHLY_SELECTION, EMeasurementType::TMP), "Graph_MONTHLY_SELECTION_TMP");
  EXPECT_EQ(GetReportGraphName(static_cast<EPlotKind>(32), EMeasurementType::TMP), "Graph_Unknown_TMP");
}

TEST(ReportItemNames, TablesOutsideTheTableAreUnknown) {
  EXPECT_EQ(GetReportTableName(ETableKind::FLAG_STATISTICS_BY_YEAR), "Table_FLAG_STATISTICS_BY_YEAR");
  EXPECT_EQ(GetReportTableName(ETableKind::LTP_ANNUAL_MEAN_WIND_SPEED), "Table_LTP_ANNUAL_MEAN_WIND_SPEED");
  EXPECT_EQ(GetReportTableName(static_cast<ETableKind>(29)), "Table_Unknown");
  EXPECT_EQ(GetReportTableName(static_cast<ETableKind>(-4)), "Table_Unknown");
}

}  // namespace
