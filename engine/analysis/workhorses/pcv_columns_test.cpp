/*
 * Checks derived validity columns on small ten-minute frames with values that can be worked out by
 * hand. One fixture covers the veer rate, its description and its lifetime; the other covers shear
 * and inflow requests, including failures and simultaneous callers. Both build a settings entry,
 * call GetPCVColumn and compare pointers as well as values, since the same pointer shows that a
 * column was reused and not derived again. Because derived columns are found by ID, the order of
 * requests within a test matters.
 */
#include "engine/analysis/workhorses/pcv_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <thread>
#include <vector>

#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;
using testing::AddColumn;

// Two vanes, at 40 m and 80 m, over five steps.
class PCVVeer : public ::testing::Test {
 protected:
  PCVVeer() {
    testing::SetGrid(m_frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 5);
    // Read in pairs with the upper vane, the steps are a plain 10 degree turn, a turn through
    // north each way, no turn, and a step where only the lower vane is missing.
    AddColumn(m_frame, "WD40", ToCode(EMeasurementType::WD), 1, 40.0f).GetValuesForWriting(TestWriteKey()) = {
        200.0f, 355.0f, 5.0f, 90.0f, MissingValue};
    AddColumn(m_frame, "WD80", ToCode(EMeasurementType::WD), 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {
        210.0f, 5.0f, 355.0f, 90.0f, 120.0f};
    m_entry.m_eVariable = CPCV::VEER;
    m_entry.m_eSetting = CPCV::ONE_RANGE;
    m_entry.m_definition.m_bUseDataColumn = false;
    m_entry.m_definition.m_asSourceColumnIDs = {"WD40", "WD80"};
  }

  CDataFrame m_frame;
  CPCV::CSettingAndDefinition m_entry;
};

// The second step goes from 355 to 5 degrees. A plain difference would be -350 over 40 m, or -875
// per 100 m; taken the short way round it is +10, which gives 10 / 40 * 100 = 25. The third step
// is the reverse and gives -25.
TEST_F(PCVVeer, IsTheRateOfChangeOfDirectionWithHeightAcrossNorthToo) {
  const CDataColumn* veer = GetPCVColumn(m_frame, m_entry, nullptr);
  ASSERT_NE(veer, nullptr);
  // Degrees per 100 m: 10 degrees over 40 m, whichever way round north.
  const std::vector<float> expected = {25.0f, 25.0f, -25.0f, 0.0f, MissingValue};
  ASSERT_EQ(veer->GetValues().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(veer->GetValues()[i], expected[i], 1e-3) << i;
  }
  EXPECT_EQ(veer->GetID(), "PCV_Veer");
  EXPECT_EQ(veer->GetType(), ToCode(EMeasurementType::SHEAR_DIR));
  EXPECT_EQ(veer->GetUnits().m_iUnits, ToCode(EUnit::DEGREES_PER_100M));
  EXPECT_EQ(veer->GetLabel(false), "Veer Rate");
  EXPECT_EQ(veer->GetDataFrame(), &m_frame);
  // Kept until the frame's derived columns go.
  EXPECT_EQ(GetPCVColumn(m_frame, m_entry, nullptr), veer);
  // After clearing, the earlier pointer must not be read any more, so the new column is checked by
  // its ID and not compared with the old address.
  m_frame.ClearDerivedObjects();
  const CDataColumn* again = GetPCVColumn(m_frame, m_entry, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetID(), "PCV_Veer");
}

// The unknown ID is skipped, leaving one vane and so no height difference to divide by.
TEST_F(PCVVeer, OneVaneGivesMissingValuesAndIsComputedAgainNextTime) {
  m_entry.m_definition.m_asSourceColumnIDs = {"WD40", "unknown"};
  const CDataColumn* veer = GetPCVColumn(m_frame, m_entry, nullptr);
  ASSERT_NE(veer, nullptr);
  EXPECT_EQ(veer->GetValues(), std::vector<float>(5, MissingValue));
  EXPECT_TRUE(veer->GetID().empty());
  // With no ID the first column cannot be matched, so the second request makes another. The first
  // one is still held, which is why the two addresses must differ.
  EXPECT_NE(GetPCVColumn(m_frame, m_entry, nullptr), veer);
}

// Anemometers at 40 m and 80 m over four steps, 1/7-power profile at the
// first two, and a vertical speed.
class PCVRequests : public ::testing::Test {
 protected:
  PCVRequests() {
    testing::SetGrid(m_frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 4);
    // The speed at 80 m that a 1/7 power law gives for 5 m/s at 40 m: 5 * 2^(1/7), about 5.52. The
    // second step scales both speeds by 6/5, which leaves the exponent unchanged.
    const float upper = 5.0f * std::pow(2.0f, 1.0f / 7.0f);
    AddColumn(m_frame, "WS40", ToCode(EMeasurementType::HWS), 1, 40.0f).GetValuesForWriting(TestWriteKey()) = {
        5.0f, 6.0f, 7.0f, MissingValue};
    AddColumn(m_frame, "WS80", ToCode(EMeasurementType::HWS), 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {
        upper, 6.0f * upper / 5.0f, 7.0f, 8.0f};
    // No values are written to the vertical speed, as the tests look only at whether an inflow
    // column is made and shared, not at its angles.
    AddColumn(m_frame, "VZ", 2, 1, 80.0f);
    m_speed = m_frame.FindColumnByID("WS80");
  }

  CPCV::CSettingAndDefinition Entry(std::int32_t variable, std::vector<std::string> sources) const {
    CPCV::CSettingAndDefinition entry;
    entry.m_eVariable = variable;
    entry.m_eSetting = CPCV::ONE_RANGE;
    entry.m_definition.m_bUseDataColumn = false;
    entry.m_definition.m_asSourceColumnIDs = std::move(sources);
    return entry;
  }

  // A reference to the live cache and not a copy, so its size reflects the requests made so far.
  std::deque<CDataColumn>& Cache() { return GetGingerbreadColumnContainer(m_frame).GetPCVColumnCache(); }

  CDataFrame m_frame;
  const CDataColumn* m_speed = nullptr;
};

// Requests that cannot be answered, asked again and again, leave the cache
// as they found it.
TEST_F(PCVRequests, FailedShearAndInflowRequestsLeaveNothingCached) {
  // Each case breaks one requirement: shear needs two usable heights, and inflow needs exactly one
  // known source together with a speed.
  const struct {
    const char* name;
    std::int32_t variable;
    std::vector<std::string> sources;
    bool withSpeed;
  } cases[] = {
      {"shear of one height", CPCV::SHEAR, {"WS40", "unknown"}, true},
      {"shear of no column", CPCV::SHEAR, {}, true},
      {"inflow of two columns", CPCV::INFLOW_ANGLE, {"VZ", "WS40"}, true},
      {"inflow of an unknown column", CPCV::INFLOW_ANGLE, {"unknown"}, true},
      {"inflow without speed", CPCV::INFLOW_ANGLE, {"VZ"}, false},
  };
  for (const auto& c : cases) {
    const CPCV::CSettingAndDefinition entry = Entry(c.variable, c.sources);
    // Repeating the request would show a cache that grows by one entry per failure, which a single
    // request could miss if the entry were reused.
    for (int request = 0; request < 3; ++request) {
      EXPECT_EQ(GetPCVColumn(m_frame, entry, c.withSpeed ? m_speed : nullptr), nullptr) << c.name;
    }
    EXPECT_TRUE(Cache().empty()) << c.name;
  }
  // A column made after them is the only one kept, and kept once.
  const CDataColumn* shear = GetPCVColumn(m_frame, Entry(CPCV::SHEAR, {"WS40", "WS80"}), m_speed);
  ASSERT_NE(shear, nullptr);
  // ln(5.52 / 5) / ln(80 / 40) gives 1/7. Equal speeds of 7 at the third step give 0, and the
  // missing lower speed at the fourth gives a missing exponent.
  EXPECT_NEAR(shear->GetValues()[0], 1.0f / 7.0f, 1e-5f);
  EXPECT_NEAR(shear->GetValues()[1], 1.0f / 7.0f, 1e-5f);
  EXPECT_NEAR(shear->GetValues()[2], 0.0f, 1e-5f);
  EXPECT_EQ(shear->GetValues()[3], MissingValue);
  // The same kind of request failed above while no shear column existed. Now the ID matches first
  // and the sources are not consulted, so the failing cases have to come before the successful
  // one.
  EXPECT_EQ(GetPCVColumn(m_frame, Entry(CPCV::SHEAR, {"unknown"}), m_speed), shear);  // found by ID
  EXPECT_EQ(Cache().size(), 1u);
}

// Pool workers asking at once get one column, made once.
TEST_F(PCVRequests, ConcurrentRequestsShareOneColumn) {
  const CPCV::CSettingAndDefinition shear = Entry(CPCV::SHEAR, {"WS40", "WS80"});
  const CPCV::CSettingAndDefinition inflow = Entry(CPCV::INFLOW_ANGLE, {"VZ"});
  const CPCV::CSettingAndDefinition failing = Entry(CPCV::SHEAR, {"WS40"});
  constexpr int kThreads = 8;
  std::vector<const CDataColumn*> shears(kThreads, nullptr);
  std::vector<const CDataColumn*> inflows(kThreads, nullptr);
  // Holds every worker until all have made their failing request. Without it a fast worker could
  // create the shear column early, and a slower one's failing request would then find it by ID and
  // return it instead of null.
  std::latch failed(kThreads);
  {
    // The threads join when this block ends, so the results below are read only after all writes.
    // Each worker writes its own element, which needs no lock.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // Every worker fails once before any shear column exists.
        EXPECT_EQ(GetPCVColumn(m_frame, failing, m_speed), nullptr);
        failed.arrive_and_wait();
        shears[static_cast<std::size_t>(t)] = GetPCVColumn(m_frame, shear, m_speed);
        inflows[static_cast<std::size_t>(t)] = GetPCVColumn(m_frame, inflow, m_speed);
      });
    }
  }
  ASSERT_NE(shears[0], nullptr);
  ASSERT_NE(inflows[0], nullptr);
  for (int t = 1; t < kThreads; ++t) {
    EXPECT_EQ(shears[static_cast<std::size_t>(t)], shears[0]);
    EXPECT_EQ(inflows[static_cast<std::size_t>(t)], inflows[0]);
  }
  // One shear and one inflow column for eight workers: a second derivation of either, or a
  // leftover from a failed request, would raise the count.
  EXPECT_EQ(Cache().size(), 2u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
