#include "engine/editing/mcp_algorithms/mcp_algorithm_properties_matrix.h"

#include <gtest/gtest.h>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

CMCPAlgorithmSettingsMatrix Settings() {
  CMCPAlgorithmSettingsMatrix settings;
  settings.m_nDirectionSectors = 2;
  return settings;
}

TEST(MCPMatrixProperties, TextsPointsCloneAndOutputColumn) {
  CMCPAlgorithmPropertiesMatrix properties(Settings());
  const CMCPDivision all(2, -1, -1, -1, false);
  const CMCPDivision cell(2, 1, 0, 0, false);
  SMCPMatrixDivisionFit fit;
  fit.m_Line.m_fSlope = 0.5f;
  fit.m_Line.m_fIntercept = 3.0f;
  fit.m_Line.m_fR2 = 0.6f;
  fit.m_Statistics.m_Primary.m_afEdges = {0.0f, 1.0f};
  properties.SetFit(all, fit);
  fit.m_Line.m_fR2 = 0.25f;
  properties.SetFit(cell, fit);
  properties.AddDataPoint(cell, 5.0f, 6.0f);
  properties.SetReferenceRange(2.0f, 14.0f);

  EXPECT_EQ(properties.GetOverallEquationText(), "y = 0.5000x + 3.0000 (R2 = 0.600)");
  EXPECT_EQ(properties.GetEquationText(cell), properties.GetOverallEquationText());
  std::vector<float> x;
  std::vector<float> y;
  properties.GetCurvePoints(cell, x, y);
  EXPECT_EQ(x, (std::vector<float>{0.0f, 14.0f}));
  EXPECT_EQ(y, x);
  callbacks::CTextReport report;
  properties.WriteReport(report);
  ASSERT_EQ(report.GetLines().size(), 3u);  // the matrix method forms no slow division
  EXPECT_EQ(report.GetLines()[0].second, "Sector\tTime steps\tR2");
  EXPECT_EQ(report.GetLines()[2].second.substr(report.GetLines()[2].second.find('\t')), "\t1\t0.250");

  // The output column follows the source's grid, height and length.
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Site", "2021-01-01T00:00", 6).m_pDataFrame;
  const CDataColumn& source = testing::AddColumn(frame, "WS", 3, 1, 80.0f);
  properties.PrepareOutputColumn(source);
  const CDataColumn* output = properties.GetOutputFrame().FindColumnByID("Percentiles");
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->GetValues(), std::vector<float>(6, MissingValue));
  EXPECT_FLOAT_EQ(output->GetHeight(), 80.0f);
  EXPECT_EQ(output->GetUnits().m_iUnits, 2);
  EXPECT_EQ(properties.GetOutputFrame().GetTimeStep(), frame.GetTimeStep());

  // A clone reports the same tables and keeps the statistics; its frame
  // has no columns.
  const std::unique_ptr<CMCPAlgorithmProperties> clone = properties.Clone();
  callbacks::CTextReport cloneReport;
  clone->WriteReport(cloneReport);
  EXPECT_EQ(cloneReport.GetLines(), report.GetLines());
  EXPECT_EQ(static_cast<const CMCPAlgorithmPropertiesMatrix&>(*clone).GetOutputFrame().FindColumnByID("Percentiles"),
            nullptr);
  EXPECT_EQ(static_cast<const CMCPAlgorithmPropertiesMatrix&>(*clone).GetOutputColumnID(), "Percentiles");
  EXPECT_EQ(static_cast<const CMCPAlgorithmPropertiesMatrix&>(*clone).GetOverallFit().m_Statistics.m_Primary.m_afEdges,
            (std::vector<float>{0.0f, 1.0f}));
  // A resize resets every record, the statistics too.
  properties.Resize(2, 1, 1);
  EXPECT_TRUE(properties.GetFitFor(cell).m_Statistics.m_Primary.m_afEdges.empty());
  EXPECT_EQ(properties.GetFitFor(cell).m_Statistics.GetPrimaryBinCount(), 0u);
  EXPECT_EQ(properties.GetFitFor(cell).m_Line.m_fR2, 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
