#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/cross_validation.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::Link;
using testing::SetGrid;

TEST(FoldPieceLengths, RunFromHalfADayToADayOrFiveTimesTheShortest) {
  struct SCase {
    std::int64_t step;
    std::int64_t minimum;
    std::int64_t maximum;
  };
  for (const SCase& c : {SCase{kMicrosecondsPerTenMinutes, 72, 360}, SCase{kMicrosecondsPerHour, 12, 60},
                         SCase{kMicrosecondsPerDay, 3, 15}, SCase{7 * kMicrosecondsPerDay, 3, 15},
                         // Under half a minute the step still gives lengths.
                         SCase{10 * kMicrosecondsPerSecond, 4320, 21600}, SCase{250'000, 172800, 864000},
                         SCase{0, 0, 0}}) {
    const SFoldPieceLengths lengths = GetFoldPieceLengths(c.step);
    EXPECT_EQ(lengths.m_nMinimum, c.minimum) << c.step;
    EXPECT_EQ(lengths.m_nMaximum, c.maximum) << c.step;
  }
}

constexpr std::uint64_t kMastHours = 24 * 90;

// Ninety days of hourly data of a mast: speeds at 40 m and 60 m (with a
// deviation child at 60 m), a direction and a temperature. Each speed
// misses its own stretches, so the steps both hold differ from either's.
class FoldPreparation : public ::testing::Test {
 protected:
  FoldPreparation() : m_pWorkbook(MakeMast()) {}

  static std::unique_ptr<CWorkbook> MakeMast() {
    auto workbook = std::make_unique<CWorkbook>();
    CDataFrame& frame = *testing::AddDataset(*workbook, "Mast", nullptr, 0).m_pDataFrame;
    SetGrid(frame, "2021-03-01T00:00:00Z", kMicrosecondsPerHour, kMastHours);
    CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
    for (const char* id : {"Shade", "Invalid", "Synthetic"}) {
      flags.AddFlagIfNew(CFlag(id, 0x119FFF, false, false, ""));
    }
    flags.SetSpecialPurposeFlagIDs({"Shade", "Invalid", "Synthetic"});
    struct SColumn {
      const char* id;
      std::int32_t type;
      std::int32_t subtype;
      float height;
    };
    for (const SColumn& c : {SColumn{"WS40", 3, 1, 40.0f}, SColumn{"WS60", 3, 1, 60.0f}, SColumn{"SD60", 3, 2, 60.0f},
                             SColumn{"WD", 5, 1, 58.0f}, SColumn{"T", 6, 1, 2.0f}}) {
      std::vector<float>& values = AddColumn(frame, c.id, c.type, c.subtype, c.height).GetValuesForWriting(TestWriteKey());
      for (std::size_t t = 0; t < kMastHours; ++t) {
        values[t] = 5.0f + 2.0f * std::sin(0.1f * static_cast<float>(t));
      }
    }
    auto miss = [&frame](const char* id, std::size_t first, std::size_t last) {
      std::vector<float>& values = frame.FindColumnByID(id)->GetValuesForWriting(TestWriteKey());
      std::fill(values.begin() + static_cast<std::ptrdiff_t>(first), values.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                MissingValue);
    };
    miss("WS40", 100, 299);
    miss("WS60", 700, 760);
    miss("WS60", 1500, 1519);
    Link(*frame.FindColumnByID("WS60"), *frame.FindColumnByID("SD60"), 2);
    Link(*frame.FindColumnByID("SD60"), *frame.FindColumnByID("WS60"), 1);
    return workbook;
  }

  std::vector<SFold> Prepare(std::int64_t folds, std::int32_t& state) {
    CWorkbookChanger changer(*m_pWorkbook);
    CWorkhorseReconstructionUncertainty workhorse;
    std::vector<SFold> foldList;
    workhorse.CreateFoldDatasets(folds, "Mast", changer, foldList);
    workhorse.PrepareFolds(foldList, "Mast", {TriKey("Mast", "", "WS60")}, state, changer);
    return foldList;
  }

  const CDataFrame& Frame(const std::string& datasetID) const {
    return *m_pWorkbook->FindDataset(datasetID)->m_pDataFrame;
  }
  CSegmentChain Hidden(const std::string& datasetID, const std::string& columnID) const {
    const CDataFrame& frame = Frame(datasetID);
    const CSegmentChain* chain = frame.FindColumnByID(columnID)->GetFlaggedSegments().FindChain("Invalid");
    return chain != nullptr ? *chain : CSegmentChain(frame);
  }
  CSegmentChain Valid(const std::string& datasetID, const std::string& columnID) const {
    return GetFilteredSegmentChainDefault(Frame(datasetID), {columnID});
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
};

TEST_F(FoldPreparation, MakesATrainingAndATestingCopyPerFold) {
  std::int32_t state = -6912;
  const std::vector<SFold> folds = Prepare(3, state);
  ASSERT_EQ(folds.size(), 3U);
  for (std::int64_t i = 0; i < 3; ++i) {
    const SFold& fold = folds[static_cast<std::size_t>(i)];
    EXPECT_EQ(fold.m_iIndex, i);
    EXPECT_EQ(fold.m_idTrainingDataset, "Mast-Training" + std::to_string(i));
    EXPECT_EQ(fold.m_idTestingDataset, "Mast-Testing" + std::to_string(i));
    for (const std::string& id : {fold.m_idTrainingDataset, fold.m_idTestingDataset}) {
      ASSERT_NE(m_pWorkbook->FindDataset(id), nullptr) << id;
      EXPECT_EQ(Frame(id).FindColumnByID("WS60")->GetValues(), Frame("Mast").FindColumnByID("WS60")->GetValues());
    }
  }
  // The source itself is not touched.
  for (const char* column : {"WS40", "WS60", "SD60", "WD", "T"}) {
    EXPECT_TRUE(Hidden("Mast", column).IsEmpty()) << column;
  }
}

TEST_F(FoldPreparation, HidesEveryValidStepOfATestedColumnInExactlyOneFold) {
  for (const std::int64_t k : {1, 2, 5}) {
    m_pWorkbook = MakeMast();
    std::int32_t state = -6912;
    const std::vector<SFold> folds = Prepare(k, state);
    ASSERT_EQ(static_cast<std::int64_t>(folds.size()), k);
    const CSegmentChain valid = Valid("Mast", "WS60");
    CSegmentChain all(Frame("Mast"));
    std::int64_t hiddenSteps = 0;
    for (const SFold& fold : folds) {
      const CSegmentChain hidden = Hidden(fold.m_idTrainingDataset, "WS60");
      EXPECT_FALSE(hidden.IsEmpty()) << k;
      hiddenSteps += hidden.GetNumberOfTimeSteps();
      all.Or(hidden);
      // The deviation is hidden with its mean.
      EXPECT_EQ(Hidden(fold.m_idTrainingDataset, "SD60"), hidden) << k;
      // The testing copy shows exactly the hidden steps.
      EXPECT_EQ(Valid(fold.m_idTestingDataset, "WS60"), hidden) << k;
      EXPECT_TRUE(Valid(fold.m_idTrainingDataset, "WS60").IsEqual([&] {
        CSegmentChain rest = valid;
        rest.Not(hidden);
        return rest;
      }())) << k;
    }
    EXPECT_EQ(all, valid) << k;
    EXPECT_EQ(hiddenSteps, valid.GetNumberOfTimeSteps()) << k << ": a step hidden in two folds";
  }
}

TEST_F(FoldPreparation, HidesCommonPiecesInEverySensorOfTheKindAndOwnPiecesInTheTestedOnly) {
  std::int32_t state = -6912;
  const std::vector<SFold> folds = Prepare(4, state);
  CSegmentChain both = Valid("Mast", "WS40");
  both.And(Valid("Mast", "WS60"));
  std::int64_t commonSteps = 0;
  std::int64_t ownSteps = 0;
  for (const SFold& fold : folds) {
    const CSegmentChain untested = Hidden(fold.m_idTrainingDataset, "WS40");
    CSegmentChain outside = untested;
    outside.Not(Hidden(fold.m_idTrainingDataset, "WS60"));
    EXPECT_TRUE(outside.IsEmpty()) << "the untested speed hides steps the tested one keeps";
    outside = untested;
    outside.Not(both);
    EXPECT_TRUE(outside.IsEmpty());
    commonSteps += untested.GetNumberOfTimeSteps();
    ownSteps += Hidden(fold.m_idTrainingDataset, "WS60").GetNumberOfTimeSteps() - untested.GetNumberOfTimeSteps();
    // Other kinds are not tested here.
    EXPECT_TRUE(Hidden(fold.m_idTrainingDataset, "WD").IsEmpty());
    EXPECT_TRUE(Hidden(fold.m_idTrainingDataset, "T").IsEmpty());
  }
  // Half the shared steps are common pieces.
  EXPECT_EQ(commonSteps, both.GetNumberOfTimeSteps() / 2);
  EXPECT_GT(ownSteps, 0);
}

TEST_F(FoldPreparation, RepeatsForTheSameGeneratorState) {
  std::int32_t stateA = -6912;
  const std::vector<SFold> folds = Prepare(3, stateA);
  const CSegmentChain first = Hidden(folds[1].m_idTrainingDataset, "WS60");
  EXPECT_NE(stateA, -6912);

  m_pWorkbook = MakeMast();
  std::int32_t stateB = -6912;
  Prepare(3, stateB);
  EXPECT_EQ(stateA, stateB);
  EXPECT_EQ(Hidden(folds[1].m_idTrainingDataset, "WS60"), first);

  m_pWorkbook = MakeMast();
  std::int32_t stateC = -6913;
  Prepare(3, stateC);
  EXPECT_FALSE(Hidden(folds[1].m_idTrainingDataset, "WS60").IsEqual(first));
}

TEST_F(FoldPreparation, AMissingDatasetGivesNoFolds) {
  CWorkbookChanger changer(*m_pWorkbook);
  CWorkhorseReconstructionUncertainty workhorse;
  std::vector<SFold> folds{SFold{}};
  workhorse.CreateFoldDatasets(3, "Elsewhere", changer, folds);
  EXPECT_TRUE(folds.empty());
  EXPECT_EQ(m_pWorkbook->m_apDatasets.size(), 1U);
}

}  // namespace
}  // namespace aeolyx_engine_lib
