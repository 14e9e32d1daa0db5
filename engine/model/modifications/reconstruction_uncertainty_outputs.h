#pragma once
// What the gap-filling uncertainty test found: one single test per tested
// column, iteration and fold, each split by the mechanism that filled the
// compared steps, with per-column aggregates and summaries by column, by
// dataset and by column kind. Every error is reconstructed minus true (for
// directions wrapped into [-180, 180)), so a positive bias means the
// filling overestimates.
//
// Written by the test's job while the dialog waits; read only afterwards.
// Not stored in the workbook file.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/modifications/reconstruction_notice.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CSegmentChain;

// Subdivisions of a comparison by filling mechanism.
enum class EUncertaintySubdivision : std::int32_t {
  ALL = 0,
  MCP = 1,
  PATTERNS_SAME_HEIGHT = 2,
  PATTERNS_OTHER_HEIGHTS = 3,
  MARKOV = 4,
};
inline constexpr std::size_t kUncertaintySubdivisions = 5;

// The compared steps of one subdivision and, step by step, the withheld
// and the filled values.
struct SFoldTestData {
  std::shared_ptr<CSegmentChain> m_pChain;
  std::vector<float> m_afTrueValues;
  std::vector<float> m_afReconstructedValues;
};

// The estimate minus the truth; for directions wrapped into [-180, 180).
float GetEstimateError(float truth, float estimate, bool isDirection);

class CReconstructionUncertaintyTestOutputs {
 public:
  class CColumnOutputsSingleTestSubdivision {
   public:
    virtual ~CColumnOutputsSingleTestSubdivision();
    // False, changing nothing, without a chain. Throws
    // std::invalid_argument when the two value lists differ in length: the
    // values are paired step by step.
    bool FillFromTestData(bool isDirection, const SFoldTestData& data);

    bool m_bValid = false;
    std::int64_t m_nSegments = 0;
    std::int64_t m_nTimeSteps = 0;
    float m_fRMSE = 0.0f;
    float m_fRelativeRMSE = 0.0f;  // percent of the mean true value
    CStatsBasic m_statsTrue;
    CStatsBasic m_statsReconstructed;
    CStatsBasic m_statsError;  // its mean is the bias
  };

  class CColumnOutputsSingleTest {
   public:
    virtual ~CColumnOutputsSingleTest();

    std::array<CColumnOutputsSingleTestSubdivision, kUncertaintySubdivisions> m_aSubdivisions;
    // The column's valid values outside the fold.
    CStatsBasic m_statsTraining;
    // How far the mean outside the fold lies from the withheld mean.
    float m_fSimilarityError = 0.0f;
  };

  struct SSingleTestEntry {
    std::int64_t m_iIteration = 0;
    std::int64_t m_iFold = 0;
    CColumnOutputsSingleTest m_test;
  };

  class CColumnOutputs {
   public:
    virtual ~CColumnOutputs();

    // A test counts for a subdivision when that subdivision is valid and
    // compared steps; the whole-test figures take the tests that count for
    // subdivision 0. Means of nothing are 0.
    bool HasValidTest(std::size_t d) const;
    // Over every test, counting or not; rounded.
    std::int64_t GetMeanTimeSteps(std::size_t d) const;
    float GetMeanTrueMean(std::size_t d) const;
    float GetMeanReconstructedMean(std::size_t d) const;
    float GetMeanBias(std::size_t d) const;
    // A test whose true mean is not above 0 adds 0.
    float GetMeanRelativeBias(std::size_t d) const;
    float GetMeanRMSE(std::size_t d) const;
    float GetMeanRelativeRMSE(std::size_t d) const;
    float GetRMSOfBias(std::size_t d) const;
    // 0 when the mean true mean is not above 0.
    float GetRelativeRMSOfBias(std::size_t d) const;
    std::int64_t GetMeanTrainingCount() const;
    float GetMeanTrainingMean() const;
    float GetMeanSimilarityError() const;
    float GetRMSOfSimilarityError() const;
    float GetRelativeRMSOfSimilarityError() const;

    std::string m_idColumn;
    STypeSubtypeKey m_kType;
    std::string m_sLabel;
    std::string m_sUnitsText;
    std::uint32_t m_nColour = 0xFFFFFF;
    std::int32_t m_iPreferredUnits = 0;
    std::vector<SSingleTestEntry> m_aSingleTests;
  };

  class CDatasetOutputs {
   public:
    virtual ~CDatasetOutputs();
    std::int64_t FindColumnIndex(const std::string& columnID) const;
    CColumnOutputs& FindOrAddColumn(const std::string& columnID);

    std::string m_idDataset;
    std::string m_sName;
    std::vector<CColumnOutputs> m_aColumns;
  };

  struct SSummaryEntry {
    bool m_bValid = false;
    std::int64_t m_nTimeSteps = 0;
    float m_fBias = 0.0f;
    float m_fUncertainty = 0.0f;
  };

  class CResultsSummary {
   public:
    CResultsSummary();
    virtual ~CResultsSummary();

    STypeSubtypeKey m_kColumnKind{2, 1};
    std::string m_sDatasetName;
    std::string m_sColumnLabel;
    std::string m_sUnitsText;
    std::uint32_t m_nColour = 0xFFFFFF;
    std::int64_t m_nTests = 0;
    std::int32_t m_iPreferredUnits = 0;
    // The similarity assumption: the mean outside the folds for the mean
    // withheld.
    bool m_bSimilarityValid = false;
    std::int32_t m_nSimilarityTimeSteps = 0;
    float m_fSimilarityBias = 0.0f;
    float m_fSimilarityUncertainty = 0.0f;
    // By subdivision; always holds 0 to 4.
    std::map<std::int32_t, SSummaryEntry> m_mapSubdivisions;
  };

  virtual ~CReconstructionUncertaintyTestOutputs();

  // Before a run: status -2, the folds, no datasets, summaries or
  // refused references, no failure.
  void Reset(std::int64_t folds);
  std::int64_t FindDatasetIndex(const std::string& datasetID) const;
  CDatasetOutputs& FindOrAddDataset(const std::string& datasetID);
  // Null when the dataset or the column is missing.
  CColumnOutputs* FindColumn(const std::string& datasetID, const std::string& columnID);

  // A reference that made no relation in a fold (kNoticeSourceMadeNoRelation,
  // of a tested dataset's column): kept once per dataset, target, reference
  // and reason, however many folds and iterations refused it.
  void AddNoRelationNotice(const SReconstructionNotice& notice);

  // Each empties its list first.
  void BuildSummariesByColumn();
  void BuildSummariesByDataset();
  void BuildSummariesByType();

  std::int64_t m_nFolds = 0;
  // A run ended on a standard exception (memory running out above all).
  bool m_bFailed = false;
  // 0 before any run, -2 while running (or after an unexpected error), -1
  // cancelled or failed, 1 finished.
  std::int32_t m_iStatus = 0;
  std::vector<CDatasetOutputs> m_aDatasets;
  std::vector<CResultsSummary> m_aSummariesByColumn;
  std::vector<CResultsSummary> m_aSummariesByDataset;
  std::vector<CResultsSummary> m_aSummariesByType;
  // The references that filled nothing in some fold, and why.
  std::vector<SReconstructionNotice> m_aNoRelationNotices;
};

}  // namespace aeolyx_engine_lib
