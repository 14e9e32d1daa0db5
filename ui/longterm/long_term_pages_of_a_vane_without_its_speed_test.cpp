// Every page the long-term window registers, of both sets (scaling targets
// and extension by MCP), on the Campbell mast of 2016 beside a long hourly
// reference, the mast's vanes weighted by a speed missing at every step,
// against the same workbook with the vanes weighted as the mast's file
// has them: a vane's mean (of wind vectors) is then no figure, which no
// page shows as a number, "nan" or a lone unit. A page joins the sweep by
// being registered.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/page_revise_lta_base.h"
#include "ui/plots/vane_without_its_speed_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

namespace model = aeolyx_engine_lib::testing;
using aeolyx_engine_lib::CLongTermAdjustment;

// Each registered page of both sets, read, of the mast whose vanes are
// weighted by a speed missing at every step (`bWithoutTheirSpeed`) or as
// its file has them; the missing speed stands in both.
std::vector<testing::SReading> ReadEveryPage(bool bWithoutTheirSpeed) {
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, model::TestDataPath(testing::kCampbellMast));
  testing::AddLongReference(workbook, "2015-01-01T00:00:00Z");
  aeolyx_engine_lib::CDataFrame& mast = *workbook.m_apDatasets.front()->m_pDataFrame;
  // At a height no figure of the adjustment reads.
  model::AddColumn(mast, "WSnone", aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS), 1, 1.0f)
      .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())
      .assign(mast.GetNumberOfTimeSteps(), aeolyx_engine_lib::MissingValue);
  const std::int32_t vane = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD);
  const std::int32_t mean = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
  for (aeolyx_engine_lib::CDataColumn* pColumn : mast.GetColumns()) {
    if (bWithoutTheirSpeed && pColumn->GetType() == vane && pColumn->GetSubtype() == mean) {
      pColumn->GetColumnExpressionsForWriting(aeolyx_engine_lib::TestWriteKey())
          .insert_or_assign(aeolyx_engine_lib::ASSOCIATED_HWS_COLUMN, model::ExpressionNaming("WSnone"));
    }
  }
  mast.ClearCache(0);
  const std::int64_t id = testing::AddAdjustmentOfTheMast(workbook);
  aeolyx_engine_lib::CWorkbookChangerLTA(workbook).SetTimeStepOfComparisonInMinutes(id, 60);
  std::vector<testing::SReading> readings;
  const auto readSet = [&](ELongTermPageSet set, const std::string& name) {
    EXPECT_TRUE(testing::ForEachRegisteredPage(set, workbook, id, [&](CPageReviseLTABase& page) {
      const auto noneOfIts = [](const QWidget&) { return false; };
      readings.push_back({name + " " + page.windowTitle().toStdString(), testing::ReadWindow(page, noneOfIts)});
    }));
  };
  readSet(ELongTermPageSet::SCALING_TARGET, "scaling targets");
  aeolyx_engine_lib::CWorkbookChangerLTA(workbook).SetDateRangeExtended(id, CLongTermAdjustment::EXTENSION_BY_MCP);
  readSet(ELongTermPageSet::EXTENSION, "extension by MCP");
  return readings;
}

TEST(LongTermPagesOfAVaneWithoutItsSpeed, EveryPageLeavesItsMeanOut) {
  const testing::CTestApplicationServices services;
  const testing::CMemoryProfileApplication profile{""};
  const std::vector<testing::SReading> without = ReadEveryPage(true);
  const std::vector<testing::SReading> with = ReadEveryPage(false);
  ASSERT_FALSE(with.empty());
  std::size_t nEmptied = 0;
  EXPECT_EQ(testing::ExpectReadingsAlike(without, with, nEmptied), with.size());
  EXPECT_GT(nEmptied, 0u) << "no page shows the vanes' mean";
}

}  // namespace
}  // namespace ui
