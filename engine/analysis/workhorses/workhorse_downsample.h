#pragma once
// The downsampling workhorse: a whole data frame converted to another time
// grid (10-minute data to hourly, daily or monthly data, also a finer or a
// shifted grid), and the vector-averaged direction.
//
// Each target step gathers the source steps that overlap it, each weighted
// by the part of the target step it covers, and combines them by the
// column's kind: weighted mean, extreme, total of amounts, one of three
// pooling rules for standard deviations, vector mean for directions. A
// target step without enough valid data (the user's minimum coverage for
// the target step) stays missing. Flags travel with the data.
//
// Directions are never averaged as plain numbers: each step's direction,
// with that step's wind speed (a unit vector without a speed column),
// becomes a north and an east component; the components are averaged and
// the direction of the mean vector is the average direction. The column
// statistics of a direction mean and the veer profile use it too.
//
// The members that build frames and columns (ResampleDataFrame and
// AddComponentColumn) go through the editing layer's changers and are
// defined there (engine/editing/workhorses); this layer holds the rules that
// fill a column of the new frame and the vector averages.
// One workhorse serves one thread.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CSegmentChain;
class CSmartSegment;
class CVizadivaSettingsRepresentativeYear;
class ITimeContext;
class ITimeSeries;

class CWorkhorseDownsample : public callbacks::CCallbackTransmitter {
 public:
  // One overlapping source step of a target step.
  struct SBinContribution {
    std::int64_t m_nIndex = 0;  // source index
    float m_fWeight = 0.0f;     // overlap / target step
    float m_fShare = 0.0f;      // overlap / source step: the part of a source amount that falls here
  };
  // One target step: its source steps (first to last; on a grid that does
  // not nest the source's also their records, m_aContributions
  // [m_nFirstContribution .. m_nEndContribution)) and the part of it
  // outside the source.
  struct SResamplingBin {
    std::int64_t m_nFirst = -1;  // first and last source index, -1 when none
    std::int64_t m_nLast = -1;
    std::size_t m_nFirstContribution = 0;
    std::size_t m_nEndContribution = 0;
    float m_fUncovered = 0.0f;
  };
  // A bin's coverage by the column being resampled: the uncovered part plus
  // the weights of missing values, and the weights of valid values under a
  // flag that excludes data from calculations, under only flags that do
  // not, and without flags.
  struct SBinCoverage {
    float m_fMissing = 0.0f;
    float m_fWeightExcluded = 0.0f;
    float m_fWeightCarried = 0.0f;
    float m_fWeightClean = 0.0f;
  };
  // What one column's pass over the bins reads (defined with the rules).
  struct SColumnPass;

  CWorkhorseDownsample();
  ~CWorkhorseDownsample() override;

  // ---- Resampling ----
  // Defined by the editing layer. Fills `output` with the source frame on the target grid (the filter is
  // handed to the first step of two-step averaging): every column that is
  // not calculated is resampled; calculated columns are copied as
  // definitions and computed on the new frame, or with
  // `resampleCalculatedAsData` resampled as data and frozen. The output is
  // an empty frame when nothing can be resampled: a target without a grid,
  // a target equal to the source's grid, a grid that cannot cover the
  // source. The output frame keeps the source's dataset as owner and is
  // marked as resampled.
  void ResampleDataFrame(CDataFrame& output, const CDataFrame& source, const ITimeContext& target,
                         const CFilterCriteria& filter, bool resampleCalculatedAsData);
  // Defined by the editing layer. Replaces the target with one calendar
  // year of synthetic data like the source's: the source copied and
  // extended by the settings' number of empty years, those years gap-filled
  // (patterns and the Markov chain; the listed columns with the speeds of
  // their directions and the means of their deviations), the most typical
  // generated year kept, resampled to the settings' step when its grid
  // differs, and matched to the source's distributions. The source is only
  // read. 1 done; 0 no columns listed; -1 or -2 what the gap filling
  // reported; -2 also, before anything changes, for a step of 0 or above a
  // day or no years, and for a target outside a dataset, a typicality that
  // cannot be computed or a resampling that gives nothing. After a failure
  // the target keeps what the last finished stage left.
  std::int32_t GenerateRepresentativeYear(const CDataFrame& source, const CVizadivaSettingsRepresentativeYear& settings,
                                          CDataFrame& target);
  // What GenerateRepresentativeYear answers.
  enum ERepresentativeYearResult : std::int32_t {
    REPRESENTATIVE_YEAR_GENERATED = 1,
    REPRESENTATIVE_YEAR_NO_COLUMNS = 0,
    REPRESENTATIVE_YEAR_CANCELLED = -1,
    REPRESENTATIVE_YEAR_FAILED = -2,
  };
  // Defined by the editing layer. At the steps the settings' filter passes,
  // each of the settings' columns of the target takes, value by value, the
  // value of the same cumulative frequency in the source's column (binned
  // month-weighted on 25 to 50 automatic bins between its extremes). Mean
  // directions, and columns either frame lacks, stay as they are.
  void MatchDistributionsToSource(const CDataFrame& source, const CVizadivaSettingsRepresentativeYear& settings,
                                  CDataFrame& target);
  // One bin per step of the target span, with the source steps that
  // overlap it; no bins when the span does not cover the source.
  void BuildResamplingBins(const ITimeSeries& source, const CSmartSegment& target, float stepRatio);
  // The column's flags split into carried and excluding ones (for a
  // direction column also those of the column it links to as its mean),
  // their bits per source step, and the bins that hold a flagged step.
  void PrepareBinsForColumn(const CDataColumn& source);
  // The source column's values and flags into the new column, by the
  // column's kind; false for a standard deviation whose mean column is
  // missing (when the standard-deviation rule needs it). A bin of whole
  // steps without a flag takes its coverage and its value in one pass.
  bool ResampleColumn(const CDataColumn& source, CDataColumn& target);
  bool ResampleDirectionColumn(const CDataColumn& source, CDataColumn& target);

  // The minimum coverage and the thresholds the rules use, set from the
  // preferences for the target step (nanoseconds); tests set them directly.
  void SetMinimumCoverage(float minimumCoverage);
  float GetMinimumCoverage() const { return m_fMinCoverage; }
  const std::vector<SResamplingBin>& GetBins() const { return m_aBins; }
  const std::vector<SBinContribution>& GetContributions() const { return m_aContributions; }  // none on a nesting grid
  const std::set<std::string>& GetCarriedFlags() const { return m_setCarriedFlags; }

  // ---- Speed vector components ----
  // A temporary component column in the frame (horizontal wind speed mean,
  // the units given, one calibration event at the grid's reference date,
  // `steps` missing values, or the frame's number of steps when it has
  // some); the frame takes the grid when it has none. Defined by the
  // editing layer.
  CDataColumn* AddComponentColumn(CDataFrame& frame, const std::string& columnID, const ITimeContext& grid,
                                  std::uint64_t steps, const SUnits& units);
  // Writes the north and east components at the chain's steps (re-anchored
  // onto the direction column's grid when it lies on a shifted copy of it);
  // missing components where the speed or the direction is missing. Without
  // a speed column each step is a unit vector. Nothing is written when the
  // component columns are not on the direction column's grid, or the chain
  // cannot be put on it.
  void FillSpeedVectorComponents(const CDataColumn* speed, const CDataColumn& direction, CDataColumn& north,
                                 CDataColumn& east, const CSegmentChain& chain) const;
  void FillSpeedVectorComponentsForAllTimeSteps(const CDataColumn* speed, const CDataColumn& direction,
                                                CDataColumn& north, CDataColumn& east) const;

  // ---- Vector-averaged direction ----
  // The direction of the mean vector over the chain's steps (read on the
  // direction column's grid), in [0, 360); false, with -999999, when the
  // chain has no step or cannot be put on the column's grid, when a step's
  // speed or direction is missing (its components are missing, and so is
  // their mean), and when the mean vector has no length (calm steps, or
  // vectors that cancel out).
  bool VectorAverageDirection(const CDataColumn& direction, const CDataColumn* speed, const CSegmentChain& chain,
                              float& averageDirection) const;
  // The frame's direction mean column under the filter, together with its
  // associated speed column; `count` gets the number of steps at which both
  // pass. False with direction 0 (count untouched) for a column that is
  // not a direction mean.
  bool GetVectorAveragedDirection(const CDataFrame& frame, const std::string& directionColumnID,
                                  const CFilterCriteria& filter, float& averageDirection,
                                  std::uint64_t& count) const;

 private:
  // The source steps' flags of the column being resampled, as bits of
  // m_asColumnFlags (m_nFlagWords words per source step).
  bool StepHasFlag(std::int64_t index, std::size_t flag) const;
  SColumnPass MakePass(const std::vector<float>& values) const;
  // Each bin that enough data cover gets the rule's value (missing values
  // stay) and, with a value, its flags; then the flags go onto the column.
  template <typename TRule>
  void FillBins(CDataColumn& target, const SColumnPass& pass);
  // Records the flags of a bin in the flag runs of the new column.
  void PropagateFlags(const SColumnPass& pass, const SResamplingBin& bin, const SBinCoverage& coverage,
                      std::int64_t targetIndex);
  // The flag runs recorded, set on the new column.
  void WriteFlags(CDataColumn& target);

  float m_fMinCoverage = 0.0f;
  float m_fMaxMissing = 0.0f;  // 1 - m_fMinCoverage
  float m_fStepRatio = 0.0f;   // target step / source step
  std::set<std::string> m_setCarriedFlags;
  std::vector<SResamplingBin> m_aBins;
  std::vector<SBinContribution> m_aContributions;
  // The weight of each source step when the target grid nests the source's
  // (every overlap a whole step); 0 otherwise.
  float m_fWholeStepWeight = 0.0f;
  std::int64_t m_nStepsPerBin = 0;
  std::int64_t m_nWholeStepOffset = 0;
  // Per column: its flags (carried ones and excluding ones), their bits per
  // source step, the masks of each kind, and the target runs of each flag.
  std::vector<std::string> m_asColumnFlags;
  std::vector<bool> m_abFlagExcludes;
  std::size_t m_nFlagWords = 0;
  std::vector<std::uint64_t> m_aStepFlags;
  std::vector<std::pair<std::int64_t, std::int64_t>> m_aFlaggedRuns;  // the steps set in m_aStepFlags
  std::vector<std::uint8_t> m_abBinFlagged;  // bins holding a flagged step (all where steps are not whole)
  std::vector<std::uint64_t> m_aExcludingMask;
  std::vector<std::uint64_t> m_aCarriedMask;
  std::vector<std::vector<std::int64_t>> m_aFlagTargets;
  // The speed vector components of the direction column being resampled.
  std::vector<float> m_aNorthScratch;
  std::vector<float> m_aEastScratch;
};

}  // namespace aeolyx_engine_lib
