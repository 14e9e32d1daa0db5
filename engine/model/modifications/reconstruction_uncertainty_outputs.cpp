/*
 * Turns the withheld and filled values of folds into error figures, averages them per column and
 * condenses the columns into summary lists. FillFromTestData works out one subdivision of one
 * test; the column getters read m_aSingleTests afresh at every call, so they follow later changes
 * to the tests. The three Build methods copy those figures into lists that do not follow: they
 * have to run after the tests are stored, and again if tests are added. CountsFor decides which
 * tests enter a mean, and GetMeanTimeSteps is the one getter that averages without it.
 */
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/gap_filling_kinds.h"

namespace aeolyx_engine_lib {

using CColumnOutputs = CReconstructionUncertaintyTestOutputs::CColumnOutputs;
using CResultsSummary = CReconstructionUncertaintyTestOutputs::CResultsSummary;
using CSingleTestSubdivision = CReconstructionUncertaintyTestOutputs::CColumnOutputsSingleTestSubdivision;
using SSingleTestEntry = CReconstructionUncertaintyTestOutputs::SSingleTestEntry;

namespace {

// The training and similarity figures belong to a whole test, so their means are gated by this
// subdivision.
constexpr std::size_t kAll = static_cast<std::size_t>(EUncertaintySubdivision::ALL);

// Both conditions are needed: a subdivision may be valid with no steps, and its figures would then
// distort the means. The index is not checked, so d must stay below kUncertaintySubdivisions.
bool CountsFor(const SSingleTestEntry& entry, std::size_t d) {
  const CSingleTestSubdivision& subdivision = entry.m_test.m_aSubdivisions[d];
  return subdivision.m_bValid && subdivision.m_nTimeSteps != 0;
}

// The mean of `value` over the tests that count for the subdivision; 0
// for none.
template <class TValue>
double MeanOverCounting(const std::vector<SSingleTestEntry>& tests, std::size_t d, TValue value) {
  // Tests are weighted equally, however many steps they compared. Biases of 0.5 and -0.3 plus a
  // test without steps give 0.2 / 2 = 0.1, since the third adds to neither the sum nor the count.
  double sum = 0.0;
  std::size_t count = 0;
  for (const SSingleTestEntry& entry : tests) {
    if (CountsFor(entry, d)) {
      sum += value(entry);
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

// The cast alone would cut off the fraction; rounding first turns a mean of 5.5 into 6 instead of
// 5.
std::int64_t RoundToCount(double value) { return static_cast<std::int64_t>(utilities::RoundToDecimals(value, 0)); }

// A percentage that keeps the sign of the value: -0.3 against 4 gives -7.5. A reference of 0 or
// below gives 0, which avoids a division by zero and a sign flipped by a negative mean.
float Relative(double value, double reference) {
  return reference > 0.0 ? static_cast<float>(100.0 * value / reference) : 0.0f;
}

// A summary of the gathered columns: step-weighted biases and
// uncertainties over the columns with valid tests.
void CombineColumnOutputs(const std::vector<const CColumnOutputs*>& columns, CResultsSummary& summary) {
  // The lists run in parallel: the same index has to mean the same column in each, because the
  // counts serve as weights for the other two.
  std::vector<float> counts;
  std::vector<float> biases;
  std::vector<float> uncertainties;
  for (const CColumnOutputs* column : columns) {
    // A column without a counting test still enters here with count 0. It has no weight in the
    // bias and uncertainty but lowers the mean count: 100 and 0 give 50.
    counts.push_back(static_cast<float>(column->GetMeanTrainingCount()));
    biases.push_back(column->GetMeanSimilarityError());
    uncertainties.push_back(column->GetRMSOfSimilarityError());
  }
  summary.m_bSimilarityValid = true;
  summary.m_nSimilarityTimeSteps = utilities::RoundToInt(utilities::GetMean(counts));
  summary.m_fSimilarityBias = utilities::GetWeightedMean(biases, counts);
  summary.m_fSimilarityUncertainty = utilities::GetWeightedMean(uncertainties, counts);

  for (std::size_t d = 0; d < kUncertaintySubdivisions; ++d) {
    std::vector<float> steps;
    biases.clear();
    uncertainties.clear();
    for (const CColumnOutputs* column : columns) {
      // Unlike the similarity figures above, a column without a counting test is left out
      // entirely, so it does not lower the mean step count.
      if (column->HasValidTest(d)) {
        steps.push_back(static_cast<float>(column->GetMeanTimeSteps(d)));
        biases.push_back(column->GetMeanBias(d));
        uncertainties.push_back(column->GetRMSOfBias(d));
      }
    }
    CReconstructionUncertaintyTestOutputs::SSummaryEntry& entry = summary.m_mapSubdivisions[static_cast<std::int32_t>(d)];
    // Clears whatever the entry held, so a subdivision that no column counts for ends up invalid
    // with zeros.
    entry = {};
    if (!steps.empty()) {
      // Columns with 10 and 30 steps and biases 0.4 and -0.2 give 20 steps and (4 - 6) / 40 =
      // -0.05. The uncertainties are averaged directly, not as squares: 0.4 and 0.2 give (4 + 6) /
      // 40 = 0.25.
      entry = {true, RoundToCount(utilities::GetMean(steps)), utilities::GetWeightedMean(biases, steps),
               utilities::GetWeightedMean(uncertainties, steps)};
    }
  }
}

// Asks whether tests exist, not whether they count, so a kind whose tests compared nothing still
// gets a summary. An empty list gives false, which keeps callers from reaching front() in
// MakeKindSummary.
bool AnyHasTests(const std::vector<const CColumnOutputs*>& columns) {
  for (const CColumnOutputs* column : columns) {
    if (!column->m_aSingleTests.empty()) {
      return true;
    }
  }
  return false;
}

// Needs at least one column, because units, colour and preferred units come from the first one on
// behalf of the whole kind. The dataset name, column label and test count keep their defaults.
CResultsSummary MakeKindSummary(const STypeSubtypeKey& kind, const std::vector<const CColumnOutputs*>& columns) {
  CResultsSummary summary;
  summary.m_kColumnKind = kind;
  summary.m_sUnitsText = columns.front()->m_sUnitsText;
  summary.m_nColour = columns.front()->m_nColour;
  summary.m_iPreferredUnits = columns.front()->m_iPreferredUnits;
  CombineColumnOutputs(columns, summary);
  return summary;
}

// Appends without clearing, which lets BuildSummariesByType collect several datasets into one
// list. The pointers lead into m_aColumns and hold only while that vector is not changed.
void GatherKind(const CReconstructionUncertaintyTestOutputs::CDatasetOutputs& dataset, const STypeSubtypeKey& kind,
                std::vector<const CColumnOutputs*>& columns) {
  for (const CColumnOutputs& column : dataset.m_aColumns) {
    if (column.m_kType == kind) {
      columns.push_back(&column);
    }
  }
}

}  // namespace

// Shifting by 180 before the wrap and back after it centres the range on 0. Truth 350 and estimate
// 10 give -340 + 180 = -160, wrapped to 200, less 180 = 20. Exactly opposite directions come out
// as -180, not 180.
float GetEstimateError(float truth, float estimate, bool isDirection) {
  return isDirection ? utilities::NormalizeDirection(estimate - truth + 180.0f) - 180.0f : estimate - truth;
}

CSingleTestSubdivision::~CColumnOutputsSingleTestSubdivision() = default;

// Both checks come before the first assignment, so a missing chain or unequal lists leave the
// subdivision as it was.
bool CSingleTestSubdivision::FillFromTestData(bool isDirection, const SFoldTestData& data) {
  if (data.m_pChain == nullptr) {
    return false;
  }
  if (data.m_afTrueValues.size() != data.m_afReconstructedValues.size()) {
    throw std::invalid_argument("The true and the reconstructed values of a test differ in number");
  }
  m_bValid = true;
  // Both counts come from the chain, not from the value lists. The step count later decides in
  // CountsFor whether this test takes part in the means.
  m_nSegments = static_cast<std::int64_t>(data.m_pChain->GetSegmentCount());
  m_nTimeSteps = data.m_pChain->GetNumberOfTimeSteps();
  std::vector<float> errors;
  errors.reserve(data.m_afTrueValues.size());
  // Summed in double so that many small squares are not lost to float rounding.
  double sumOfSquares = 0.0;
  for (std::size_t i = 0; i < data.m_afTrueValues.size(); ++i) {
    const float error = GetEstimateError(data.m_afTrueValues[i], data.m_afReconstructedValues[i], isDirection);
    errors.push_back(error);
    sumOfSquares += static_cast<double>(error) * error;
  }
  // Empty lists would divide 0 by 0. Errors 1, -1 and 2 give sqrt(6 / 3) = 1.414.
  m_fRMSE = errors.empty() ? 0.0f : static_cast<float>(std::sqrt(sumOfSquares / static_cast<double>(errors.size())));
  m_statsTrue.Calculate(data.m_afTrueValues, isDirection);
  m_statsReconstructed.Calculate(data.m_afReconstructedValues, isDirection);
  // The errors are signed differences that are already wrapped, so they are treated as plain
  // numbers even for a direction column; a bias of -20 has to stay -20.
  m_statsError.Calculate(errors, false);
  // For a mean of 0 or below the percentage is not assigned and keeps its value, 0 on a new
  // object. An RMSE of 0.5 on a mean of 5 gives 10.
  if (m_statsTrue.m_fMean > 0.0f) {
    m_fRelativeRMSE = 100.0f * m_fRMSE / m_statsTrue.m_fMean;
  }
  return true;
}

CReconstructionUncertaintyTestOutputs::CColumnOutputsSingleTest::~CColumnOutputsSingleTest() = default;
CColumnOutputs::~CColumnOutputs() = default;

// One counting test is enough. The summaries use this as the validity flag, since a mean of 0
// cannot tell "no bias" from "no tests".
bool CColumnOutputs::HasValidTest(std::size_t d) const {
  for (const SSingleTestEntry& entry : m_aSingleTests) {
    if (CountsFor(entry, d)) {
      return true;
    }
  }
  return false;
}

// Skips CountsFor on purpose of the divisor: steps of 10, 20 and 0 give 30 / 3 = 10, not 15. The
// result can therefore be above 0 while HasValidTest is false, and a column with few steps can
// round to 0.
std::int64_t CColumnOutputs::GetMeanTimeSteps(std::size_t d) const {
  if (m_aSingleTests.empty()) {
    return 0;
  }
  double sum = 0.0;
  for (const SSingleTestEntry& entry : m_aSingleTests) {
    sum += static_cast<double>(entry.m_test.m_aSubdivisions[d].m_nTimeSteps);
  }
  return RoundToCount(sum / static_cast<double>(m_aSingleTests.size()));
}

float CColumnOutputs::GetMeanTrueMean(std::size_t d) const {
  return static_cast<float>(MeanOverCounting(
      m_aSingleTests, d, [d](const SSingleTestEntry& e) { return e.m_test.m_aSubdivisions[d].m_statsTrue.m_fMean; }));
}

// Uses the same tests as GetMeanTrueMean, so for columns other than directions the difference of
// the two matches GetMeanBias up to rounding: 4.6 - 4.5 = 0.1.
float CColumnOutputs::GetMeanReconstructedMean(std::size_t d) const {
  return static_cast<float>(MeanOverCounting(m_aSingleTests, d, [d](const SSingleTestEntry& e) {
    return e.m_test.m_aSubdivisions[d].m_statsReconstructed.m_fMean;
  }));
}

// Signed, so opposite biases cancel; GetRMSOfBias shows the size that this mean hides.
float CColumnOutputs::GetMeanBias(std::size_t d) const {
  return static_cast<float>(MeanOverCounting(
      m_aSingleTests, d, [d](const SSingleTestEntry& e) { return e.m_test.m_aSubdivisions[d].m_statsError.m_fMean; }));
}

// Divides within each test and then averages: 0.5 on 5 and -0.3 on 4 give (10 - 7.5) / 2 = 1.25,
// which differs from the mean bias over the mean truth.
float CColumnOutputs::GetMeanRelativeBias(std::size_t d) const {
  return static_cast<float>(MeanOverCounting(m_aSingleTests, d, [d](const SSingleTestEntry& e) {
    const CSingleTestSubdivision& s = e.m_test.m_aSubdivisions[d];
    return Relative(s.m_statsError.m_fMean, s.m_statsTrue.m_fMean);
  }));
}

// The mean of the tests' own RMSEs, not one RMSE over the pooled steps: 1.0 and 0.6 give 0.8 even
// if the second test compared twice as many steps.
float CColumnOutputs::GetMeanRMSE(std::size_t d) const {
  return static_cast<float>(
      MeanOverCounting(m_aSingleTests, d, [d](const SSingleTestEntry& e) { return e.m_test.m_aSubdivisions[d].m_fRMSE; }));
}

float CColumnOutputs::GetMeanRelativeRMSE(std::size_t d) const {
  return static_cast<float>(MeanOverCounting(
      m_aSingleTests, d, [d](const SSingleTestEntry& e) { return e.m_test.m_aSubdivisions[d].m_fRelativeRMSE; }));
}

// Squaring before averaging keeps opposite signs from cancelling: 0.5 and -0.3 give sqrt((0.25 +
// 0.09) / 2) = 0.412. The summaries report this as the uncertainty.
float CColumnOutputs::GetRMSOfBias(std::size_t d) const {
  return static_cast<float>(std::sqrt(MeanOverCounting(m_aSingleTests, d, [d](const SSingleTestEntry& e) {
    const double bias = e.m_test.m_aSubdivisions[d].m_statsError.m_fMean;
    return bias * bias;
  })));
}

// Divides two finished aggregates, unlike GetMeanRelativeBias, which divides test by test: 100 *
// 0.412 / 4.5 = 9.16.
float CColumnOutputs::GetRelativeRMSOfBias(std::size_t d) const {
  return Relative(GetRMSOfBias(d), GetMeanTrueMean(d));
}

// Also the weight of the column's similarity figures in CombineColumnOutputs, so a column with no
// counting test weighs 0 there.
std::int64_t CColumnOutputs::GetMeanTrainingCount() const {
  return RoundToCount(MeanOverCounting(m_aSingleTests, kAll, [](const SSingleTestEntry& e) {
    return static_cast<double>(e.m_test.m_statsTraining.m_nCount);
  }));
}

float CColumnOutputs::GetMeanTrainingMean() const {
  return static_cast<float>(
      MeanOverCounting(m_aSingleTests, kAll, [](const SSingleTestEntry& e) { return e.m_test.m_statsTraining.m_fMean; }));
}

float CColumnOutputs::GetMeanSimilarityError() const {
  return static_cast<float>(
      MeanOverCounting(m_aSingleTests, kAll, [](const SSingleTestEntry& e) { return e.m_test.m_fSimilarityError; }));
}

float CColumnOutputs::GetRMSOfSimilarityError() const {
  return static_cast<float>(std::sqrt(MeanOverCounting(m_aSingleTests, kAll, [](const SSingleTestEntry& e) {
    const double error = e.m_test.m_fSimilarityError;
    return error * error;
  })));
}

// The reference is the mean of the withheld values, not the training mean.
float CColumnOutputs::GetRelativeRMSOfSimilarityError() const {
  return Relative(GetRMSOfSimilarityError(), GetMeanTrueMean(kAll));
}

CReconstructionUncertaintyTestOutputs::CDatasetOutputs::~CDatasetOutputs() = default;

std::int64_t CReconstructionUncertaintyTestOutputs::CDatasetOutputs::FindColumnIndex(const std::string& columnID) const {
  for (std::size_t i = 0; i < m_aColumns.size(); ++i) {
    if (m_aColumns[i].m_idColumn == columnID) {
      return static_cast<std::int64_t>(i);
    }
  }
  return -1;
}

// A new column carries just its ID; the caller sets type, label and units. The reference points
// into m_aColumns, so adding another column may invalidate it.
CColumnOutputs& CReconstructionUncertaintyTestOutputs::CDatasetOutputs::FindOrAddColumn(const std::string& columnID) {
  const std::int64_t index = FindColumnIndex(columnID);
  if (index >= 0) {
    return m_aColumns[static_cast<std::size_t>(index)];
  }
  m_aColumns.emplace_back().m_idColumn = columnID;
  return m_aColumns.back();
}

// Creates an invalid entry for every subdivision up front, so readers can look up any of them
// without checking that the key exists.
CResultsSummary::CResultsSummary() {
  for (std::size_t d = 0; d < kUncertaintySubdivisions; ++d) {
    m_mapSubdivisions[static_cast<std::int32_t>(d)] = {};
  }
}

CResultsSummary::~CResultsSummary() = default;
CReconstructionUncertaintyTestOutputs::~CReconstructionUncertaintyTestOutputs() = default;

// Datasets and summaries go together, so no summary outlives the tests it was built from. Pointers
// and references obtained from FindColumn or the FindOrAdd methods are invalid afterwards.
void CReconstructionUncertaintyTestOutputs::Reset(std::int64_t folds) {
  m_iStatus = -2;
  m_nFolds = folds;
  m_bFailed = false;
  m_aDatasets.clear();
  m_aSummariesByColumn.clear();
  m_aSummariesByDataset.clear();
  m_aSummariesByType.clear();
  m_aNoRelationNotices.clear();
}

void CReconstructionUncertaintyTestOutputs::AddNoRelationNotice(const SReconstructionNotice& notice) {
  // The reason is part of the comparison, so one reference refused for two reasons is kept twice.
  // The first of several equal notices is the one that stays.
  const auto same = [&notice](const SReconstructionNotice& kept) {
    return kept.m_sDatasetID == notice.m_sDatasetID && kept.m_sTargetColumnID == notice.m_sTargetColumnID &&
           kept.m_sSourceLabel == notice.m_sSourceLabel && kept.m_sKey == notice.m_sKey;
  };
  if (std::none_of(m_aNoRelationNotices.begin(), m_aNoRelationNotices.end(), same)) {
    m_aNoRelationNotices.push_back(notice);
  }
}

std::int64_t CReconstructionUncertaintyTestOutputs::FindDatasetIndex(const std::string& datasetID) const {
  for (std::size_t i = 0; i < m_aDatasets.size(); ++i) {
    if (m_aDatasets[i].m_idDataset == datasetID) {
      return static_cast<std::int64_t>(i);
    }
  }
  return -1;
}

// Adding a further dataset may move the stored ones, so finish with the returned reference before
// asking for the next dataset.
CReconstructionUncertaintyTestOutputs::CDatasetOutputs& CReconstructionUncertaintyTestOutputs::FindOrAddDataset(
    const std::string& datasetID) {
  const std::int64_t index = FindDatasetIndex(datasetID);
  if (index >= 0) {
    return m_aDatasets[static_cast<std::size_t>(index)];
  }
  m_aDatasets.emplace_back().m_idDataset = datasetID;
  return m_aDatasets.back();
}

// Only looks up and never adds. The pointer leads into the stored vectors and should not be kept
// while datasets or columns are being added.
CColumnOutputs* CReconstructionUncertaintyTestOutputs::FindColumn(const std::string& datasetID,
                                                                  const std::string& columnID) {
  const std::int64_t dataset = FindDatasetIndex(datasetID);
  if (dataset < 0) {
    return nullptr;
  }
  CDatasetOutputs& outputs = m_aDatasets[static_cast<std::size_t>(dataset)];
  const std::int64_t column = outputs.FindColumnIndex(columnID);
  return column < 0 ? nullptr : &outputs.m_aColumns[static_cast<std::size_t>(column)];
}

void CReconstructionUncertaintyTestOutputs::BuildSummariesByColumn() {
  m_aSummariesByColumn.clear();
  for (const CDatasetOutputs& dataset : m_aDatasets) {
    for (const CColumnOutputs& column : dataset.m_aColumns) {
      // A column whose tests all compared nothing passes this check and gets a summary with
      // invalid entries.
      if (column.m_aSingleTests.empty()) {
        continue;
      }
      CResultsSummary& summary = m_aSummariesByColumn.emplace_back();
      summary.m_sDatasetName = dataset.m_sName;
      summary.m_sColumnLabel = column.m_sLabel;
      summary.m_sUnitsText = column.m_sUnitsText;
      summary.m_nColour = column.m_nColour;
      summary.m_iPreferredUnits = column.m_iPreferredUnits;
      summary.m_nTests = static_cast<std::int64_t>(column.m_aSingleTests.size());
      summary.m_bSimilarityValid = true;
      summary.m_nSimilarityTimeSteps = static_cast<std::int32_t>(column.GetMeanTrainingCount());
      summary.m_fSimilarityBias = column.GetMeanSimilarityError();
      summary.m_fSimilarityUncertainty = column.GetRMSOfSimilarityError();
      for (std::size_t d = 0; d < kUncertaintySubdivisions; ++d) {
        // The step count covers all tests, so it may be above 0 in an entry whose flag is false;
        // the flag has to be read first.
        summary.m_mapSubdivisions[static_cast<std::int32_t>(d)] = {column.HasValidTest(d), column.GetMeanTimeSteps(d),
                                                                  column.GetMeanBias(d), column.GetRMSOfBias(d)};
      }
    }
  }
}

// With datasets in the outer loop, the list runs by dataset and, within one, in the order of
// kGapFillingColumnKinds. Columns of a kind outside that list are left out here, though they do
// appear by column.
void CReconstructionUncertaintyTestOutputs::BuildSummariesByDataset() {
  m_aSummariesByDataset.clear();
  for (const CDatasetOutputs& dataset : m_aDatasets) {
    for (const STypeSubtypeKey& kind : kGapFillingColumnKinds) {
      std::vector<const CColumnOutputs*> columns;
      GatherKind(dataset, kind, columns);
      if (AnyHasTests(columns)) {
        m_aSummariesByDataset.push_back(MakeKindSummary(kind, columns));
        // MakeKindSummary does not know the dataset, so the name is added once the summary is in
        // the list.
        m_aSummariesByDataset.back().m_sDatasetName = dataset.m_sName;
      }
    }
  }
}

// The loops are the other way round than by dataset: the columns of one kind are gathered across
// the datasets before they are combined, which yields at most one summary per kind, with an empty
// dataset name.
void CReconstructionUncertaintyTestOutputs::BuildSummariesByType() {
  m_aSummariesByType.clear();
  for (const STypeSubtypeKey& kind : kGapFillingColumnKinds) {
    std::vector<const CColumnOutputs*> columns;
    for (const CDatasetOutputs& dataset : m_aDatasets) {
      GatherKind(dataset, kind, columns);
    }
    if (AnyHasTests(columns)) {
      m_aSummariesByType.push_back(MakeKindSummary(kind, columns));
    }
  }
}

}  // namespace aeolyx_engine_lib
