// Every page the long-term window registers, of both sets (extension by
// MCP and scaling targets), on the Campbell mast of 2016 beside a long
// hourly reference that lets it share nothing or little: a long-term
// period that lets no mast step through, a reference of another time, one
// that shares one, two or three hours, and one without the speed or the
// temperature a figure needs. No page shows a figure of nothing: no 0 with
// decimals, no line or marker where no pair was drawn, no equation or R2
// of a fit of fewer than two pairs. A page joins the sweep by being
// registered.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/page_revise_lta_base.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

struct SSweepCase {
  const char* m_szName;
  const char* m_szStart;  // of the reference's hourly record
  int m_nRemovedType = 0;  // the reference's column of this type removed
  bool m_bLongTermPeriodWithoutTheMast = false;
};

void PrintTo(const SSweepCase& c, std::ostream* os) { *os << c.m_szName; }

// The mast's record ends within the hour from 2016-01-10T23:00Z: a
// reference that starts one, two or three hours before shares that many
// hours with it.
const SSweepCase kSweepCases[] = {
    {"FilterLetsNoStepThrough", "2015-01-01T00:00:00Z", 0, true},
    {"SharesNoStep", "2020-01-01T00:00:00Z"},
    {"SharesOneHour", "2016-01-10T23:00:00Z"},
    {"SharesTwoHours", "2016-01-10T22:00:00Z"},
    {"SharesThreeHours", "2016-01-10T21:00:00Z"},
    {"WithoutASpeed", "2015-01-01T00:00:00Z", 3},
    {"WithoutATemperature", "2015-01-01T00:00:00Z", 6},
};

class LongTermPageSweep : public ::testing::TestWithParam<SSweepCase> {
 protected:
  void SetUp() override {
    testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    testing::AddLongReference(m_workbook, GetParam().m_szStart);
    if (GetParam().m_bLongTermPeriodWithoutTheMast) {
      const aeolyx_engine_lib::CDateRange year =
          aeolyx_engine_lib::testing_support::R("2017-01-01T00:00:00Z", "2018-01-01T00:00:00Z");
      m_workbook.m_tLongTermDataStart = year.GetStart().m_tp;
      m_workbook.m_tLongTermDataEnd = year.GetEnd().m_tp;
    }
    if (const int type = GetParam().m_nRemovedType; type != 0) {
      auto& columns = m_workbook.GetDataset(testing::kLongReferenceID)
                          ->m_pDataFrame->GetColumnSlotsForWriting(aeolyx_engine_lib::TestWriteKey());
      std::erase_if(columns, [type](const auto& column) { return column->GetType() == type; });
    }
    m_id = testing::AddAdjustmentOfTheMast(m_workbook);
    // Hour by hour, so that a reference of a few hours shares that many
    // steps.
    aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetTimeStepOfComparisonInMinutes(m_id, 60);
  }

  // Each page of the set, as the window makes it, shown and activated.
  void SweepPages(ELongTermPageSet set, const char* szSet) {
    SCOPED_TRACE(szSet);
    EXPECT_TRUE(testing::ForEachRegisteredPage(set, m_workbook, m_id, [](CPageReviseLTABase& page) {
      SCOPED_TRACE(page.windowTitle().toStdString());
      EXPECT_EQ(testing::FindFiguresOfNothing(page, testing::ESweepRule::NOTHING_SHARED), std::vector<std::string>{});
    }));
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::int64_t m_id = 0;
};

TEST_P(LongTermPageSweep, NoRegisteredPageShowsAFigureOfNothing) {
  SweepPages(ELongTermPageSet::SCALING_TARGET, "scaling targets");
  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  SweepPages(ELongTermPageSet::EXTENSION, "extension by MCP");
}

INSTANTIATE_TEST_SUITE_P(References, LongTermPageSweep, ::testing::ValuesIn(kSweepCases),
                         [](const ::testing::TestParamInfo<SSweepCase>& info) { return std::string(info.param.m_szName); });

}  // namespace
}  // namespace ui
