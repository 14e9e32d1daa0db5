#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/analysis/statistics/base/failing_progress_receiver_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::AddColumn;
constexpr std::int32_t kNoColumnColor = 255;

// Two masts on one grid: A with the directions WD1 and WD2 and a speed WS
// (no direction is associated with it, so every count is a plain count), B
// with the direction WD3. Each column lacks a value at another step; the
// three directions have one at steps 0, 2 and 4, WD1 and WD2 also at step 3.
class FrequencyBySectorCaboodle : public ::testing::Test {
 protected:
  FrequencyBySectorCaboodle() {
    CDataFrame& a = AddMast("A", 0x0000AA);
    m_kWD1 = AddDirection(a, "WD1", {0, 90, 180, 270, 90, M}, 0x000011);
    m_kWD2 = AddDirection(a, "WD2", {90, M, 90, 90, 0, 0}, 0x000022);
    CDataColumn& speed = AddColumn(a, "WS", 3, 1, 80.0f);
    speed.GetValuesForWriting(TestWriteKey()) = {5, 5, 5, M, 5, 5};
    m_kWS = speed.GetTriKey();
    CDataFrame& b = AddMast("B", 0x00BB00);
    m_kWD3 = AddDirection(b, "WD3", {180, 180, 180, M, 0, 0}, 0x000033);
  }

  CDataFrame& AddMast(const std::string& id, std::uint32_t color) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, "2020-01-01T00:00:00Z", 6).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast " + id;
    frame.GetMetadataForWriting(TestWriteKey()).m_crColor = color;
    return frame;
  }

  static TriKey AddDirection(CDataFrame& frame, const std::string& id, std::vector<float> values,
                             std::uint32_t color) {
    CDataColumn& column = AddColumn(frame, id, 5, 1, 78.0f);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    column.SetCustomColor(color);
    return column.GetTriKey();
  }

  CFilterCriteria Filter(std::int32_t mode) const {
    CFilterCriteria filter(m_workbook);
    filter.m_concurrency.m_iMode = mode;
    return filter;
  }

  static std::vector<TriKey> KeysOf(const CVizadivaFrequencyBySectorCaboodle& caboodle) {
    std::vector<TriKey> keys;
    for (const SFrequencyBySectorEntry& entry : caboodle.m_aEntries) {
      keys.push_back(entry.m_key);
    }
    return keys;
  }

  CWorkbook m_workbook;
  TriKey m_kWD1, m_kWD2, m_kWD3, m_kWS;
};

TEST_F(FrequencyBySectorCaboodle, EntriesFollowTheKeysOnEveryConcurrencyMode) {
  struct SCase {
    std::int32_t m_iMode;
    // Counts of WD3, WD1, WD2 in four sectors.
    std::vector<std::vector<std::uint64_t>> m_aaCounts;
  };
  const SCase cases[] = {
      // Each on its own steps.
      {CConcurrencyRequirement::NONE, {{2, 0, 3, 0}, {1, 2, 1, 1}, {2, 3, 0, 0}}},
      // All three directions on steps 0, 2 and 4.
      {CConcurrencyRequirement::WITHIN_DATASETS, {{1, 0, 2, 0}, {1, 1, 1, 0}, {1, 2, 0, 0}}},
      {CConcurrencyRequirement::ACROSS_DATASETS, {{1, 0, 2, 0}, {1, 1, 1, 0}, {1, 2, 0, 0}}},
  };
  const std::vector<TriKey> keys{m_kWD3, m_kWD1, m_kWD2};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_iMode);
    CVizadivaFrequencyBySectorCaboodle caboodle;
    ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, keys, Filter(c.m_iMode), 4, false));
    ASSERT_EQ(KeysOf(caboodle), keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const SFrequencyBySectorEntry& entry = caboodle.m_aEntries[i];
      EXPECT_EQ(entry.m_frequency.GetSectorCounts(), c.m_aaCounts[i]) << i;
      // Keys of two datasets: labels with the mast's name, the masts' colours.
      EXPECT_EQ(entry.m_sLabel, (i == 0 ? "Mast B" : "Mast A") + std::string(utilities::CompoundTextSeparator) +
                                    entry.m_key.m_sColumnID);
      EXPECT_EQ(entry.m_iColor, i == 0 ? 0x00BB00 : 0x0000AA);
    }
  }
}

TEST_F(FrequencyBySectorCaboodle, ParallelRosesEqualRosesComputedOneByOne) {
  // Enough columns that the workers overlap; each its own gaps and turn.
  CDataFrame& frame = *testing::AddDataset(m_workbook, "C", "2020-01-01T00:00:00Z", 5000).m_pDataFrame;
  std::vector<TriKey> keys;
  for (int c = 0; c < 24; ++c) {
    std::vector<float> values(5000);
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = i % static_cast<std::size_t>(7 + c) == 0 ? M : static_cast<float>((i * (c + 3)) % 361);
    }
    keys.push_back(AddDirection(frame, "WD" + std::to_string(c), std::move(values), 0x000100u * c));
  }
  keys.push_back(TriKey("C", "", "nothing"));
  const CFilterCriteria filter(m_workbook);
  CVizadivaFrequencyBySectorCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, keys, filter, 16, false));
  ASSERT_EQ(KeysOf(caboodle), keys);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    CVizadivaFrequencyBySector alone;
    ASSERT_TRUE(alone.CalculateForKey(m_workbook, keys[i], filter, 16, true));
    EXPECT_EQ(caboodle.m_aEntries[i].m_frequency.GetSectorCounts(), alone.GetSectorCounts()) << i;
    EXPECT_EQ(caboodle.m_aEntries[i].m_sLabel, keys[i].m_sColumnID);
    EXPECT_EQ(caboodle.m_aEntries[i].m_iColor, static_cast<std::int32_t>(0x000100u * i));
  }
  // A key without a column still gets its entry, with an empty rose.
  const SFrequencyBySectorEntry& missing = caboodle.m_aEntries.back();
  EXPECT_TRUE(missing.m_sLabel.empty());
  EXPECT_EQ(missing.m_iColor, kNoColumnColor);
  EXPECT_TRUE(missing.m_frequency.GetSectors().empty());
}

TEST_F(FrequencyBySectorCaboodle, CommonStepsPerTypeInTheOrderTypesFirstAppear) {
  const TriKey missing("A", "", "nothing");
  struct SCase {
    const char* m_sName;
    std::vector<TriKey> m_aKeys;
    std::vector<TriKey> m_aEntries;
    // Counts of the entries of WD1 and WD2.
    std::vector<std::uint64_t> m_anWD1, m_anWD2;
  };
  const SCase cases[] = {
      // The speed's type comes second; the directions of A share steps 0, 2, 3 and 4.
      {"two types", {m_kWD1, m_kWS, m_kWD2}, {m_kWD1, m_kWD2, m_kWS}, {1, 1, 1, 1}, {1, 3, 0, 0}},
      // Computed twice, kept once.
      {"a repeated key", {m_kWD1, m_kWD2, m_kWD1}, {m_kWD1, m_kWD2}, {1, 1, 1, 1}, {1, 3, 0, 0}},
      // The missing column's type 0 takes every existing key again: the
      // entries are computed anew on the steps of all three (WS lacks step
      // 3), not added twice.
      {"a missing column", {m_kWD1, missing, m_kWD2, m_kWS}, {m_kWD1, m_kWD2, m_kWS}, {1, 1, 1, 0}, {1, 2, 0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    auto receiver = std::make_shared<testing::CStatusReceiver>();
    CVizadivaFrequencyBySectorCaboodle caboodle;
    caboodle.SetCallbackReceiver(receiver);
    ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, c.m_aKeys, Filter(CConcurrencyRequirement::WITHIN_DATASETS),
                                           4, false));
    ASSERT_EQ(KeysOf(caboodle), c.m_aEntries);
    EXPECT_EQ(caboodle.m_aEntries[0].m_frequency.GetSectorCounts(), c.m_anWD1);
    EXPECT_EQ(caboodle.m_aEntries[1].m_frequency.GetSectorCounts(), c.m_anWD2);
    // One dataset, no names: the columns' own labels and colours.
    EXPECT_EQ(caboodle.m_aEntries[0].m_sLabel, "WD1");
    EXPECT_EQ(caboodle.m_aEntries[0].m_iColor, 0x000011);
    EXPECT_EQ(receiver->m_asTexts.front(), "Analyzing frequency by sector: 'Mast A" +
                                               std::string(utilities::CompoundTextSeparator) + "WD1'");
    EXPECT_TRUE(receiver->GetTaskStack().empty());
  }

  CVizadivaFrequencyBySectorCaboodle none;
  EXPECT_FALSE(none.GenerateVizadivas(m_workbook, {missing}, Filter(CConcurrencyRequirement::WITHIN_DATASETS), 4,
                                      false));
  EXPECT_TRUE(none.m_aEntries.empty());
  EXPECT_FALSE(none.GenerateVizadivas(m_workbook, {}, Filter(CConcurrencyRequirement::NONE), 4, false));
}

TEST_F(FrequencyBySectorCaboodle, AFailingWorkerReachesTheCallerWithNoEntriesKept) {
  auto receiver = std::make_shared<testing::CFailingProgressReceiver>();
  CVizadivaFrequencyBySectorCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, {m_kWD1}, Filter(CConcurrencyRequirement::NONE), 4, false));
  caboodle.SetCallbackReceiver(receiver);
  try {
    caboodle.GenerateVizadivas(m_workbook, {m_kWD1, m_kWD2, m_kWD3}, Filter(CConcurrencyRequirement::NONE), 4, false);
    ADD_FAILURE() << "no exception";
  } catch (const callbacks::general_exception& exception) {
    EXPECT_STREQ(exception.what(), "ERROR_PROGRESS_WINDOW_GONE");
  }
  EXPECT_TRUE(caboodle.m_aEntries.empty());
  EXPECT_TRUE(receiver->GetTaskStack().empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
