#pragma once
// Gap filling ("reconstruction") of target columns from other data: the
// bookkeeping of one run over a data frame and the filling mechanisms,
// each of which writes the values it finds into the column to fill and
// takes the steps it filled out of that column's gaps.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CMarkovTransitionMatrix;
class CMCPAlgorithm;
class CModResultsReconstruction;
class CModSettingsReconstruction;
class CRSquared;
class CStatsDataColumn;
class CVizadivaCorrelationAcrossDatasets;
class CVizadivaObservedPatterns;
class CVizadivaValidBeforeReconstruction;
class CWorkbook;
class CWorkbookResultsReconstruction;
class CWorkbookSettingsReconstruction;
class IDataFrameChangerBase;
class IWorkbookChanger;
class TriKey;
struct SReconstructionResultsIntraDataset;

// `count` values of unit variance with the lag-1 autocorrelation rho: 0
// first, then rho x the last plus sqrt(1 - rho^2) x a standard normal
// number, drawn from the seed. A rho of size 1 or more, or NaN, counts as 0.
std::vector<float> MakeAutocorrelatedNoise(std::size_t count, float rho, std::int32_t seed);

// What filling one dataset came to.
// A Markov chain's filling of one column, drawn but not yet written: the
// steps it fills and the column's values with them, on the frame's steps.
struct SMarkovPath {
  CSegmentChain m_filledSteps;
  std::vector<float> m_afValues;
};

struct SDatasetReconstructionOutcome {
  std::int32_t m_iResult = -2;  // 1 done, -1 cancelled, -2 the range is off the grid
  // Targets and pattern references with tower-shaded data in the range,
  // which count as present and stay as they are.
  std::vector<std::string> m_astrColumnsWithShadedData;
};

class CWorkhorseReconstruction : public callbacks::CCallbackTransmitter {
 public:
  // The MCP methods gap filling across datasets offers for speeds and
  // temperatures, each with its default settings.
  CWorkhorseReconstruction();
  ~CWorkhorseReconstruction() override;

  // ---- One dataset (reconstruction_dataset.cpp) ----
  // Fills the targets of the settings (closed over their linked speed
  // deviations and means) within the range to fill (the settings' when
  // they use one, else the frame's): kind by kind by the patterns
  // (direction, speed, speed deviation, temperature), then, when the
  // settings ask for it, the targets of no kind by the Markov chain. Every
  // write goes through one reconstruction changer on the frame; the
  // results get a record per target and mechanism. A range whose start or
  // end is off the frame's grid changes nothing (-2). Each column's Markov
  // draws come from a seed of its own derived from one seed of the run, so
  // that the columns of no kind are drawn side by side (beside the kinds'
  // filling when they are computed from no target and nothing is flagged)
  // and the run gives the same values on any number of cores.
  SDatasetReconstructionOutcome ReconstructDataset(CDataFrame& frame, const CModSettingsReconstruction& settings,
                                                   CModResultsReconstruction& results) const;
  // The run's seed of every later ReconstructDataset, for a repeatable
  // run; without it each run takes one from the clock.
  void SetRunSeed(std::int32_t seed) { m_oRunSeed = seed; }
  // Whether the records of later runs hold the filled columns' statistics
  // (before, after and over the steps filled). A caller that reads only the
  // filled values turns them off: each costs a pass over the column, and
  // the values filled stay the same.
  void SetRecordStatistics(bool record) { m_bRecordStatistics = record; }

  // ---- Across datasets (reconstruction_across_datasets.cpp) ----
  // Fills the targets of the settings anywhere in the changer's workbook:
  // with the settings' range in use the frames are first extended to it;
  // then direction, speed and temperature targets by MCP from the
  // best-correlated columns of other datasets, then every dataset with a
  // target by the patterns. The results are reset first (unless cancelled
  // before), then get the valid-before steps of each target, a record per
  // target and source or mechanism, and a notice per dataset whose tower-
  // shaded data stayed. 1 done, -1 cancelled (what was filled stays), -2 a
  // dataset that cannot be found for changing. Throws
  // std::invalid_argument for a speed or temperature method the table
  // lacks, when that stage begins.
  std::int32_t ReconstructAcrossDatasets(IWorkbookChanger& changer, const CWorkbookSettingsReconstruction& settings,
                                         CWorkbookResultsReconstruction& results) const;
  // Stores in the results, for each target (closed over its linked
  // statistic columns, each once, unknown keys dropped), the steps the
  // unit recorded as valid before the run, on its dataset's grid.
  void AnalyzeColumnsBeforeReconstruction(const CWorkbook& workbook, const CWorkbookSettingsReconstruction& settings,
                                          const CVizadivaValidBeforeReconstruction& validBefore,
                                          CWorkbookResultsReconstruction& results) const;

  // ---- MCP across datasets (reconstruction_mcp.cpp) ----
  // For each dataset with a target of the kind's type (the one its frame
  // takes as primary among them): the steps at which neither it nor any of
  // its pattern references of that type is valid (tower-shaded data count
  // as valid) are filled from the candidates of other datasets in order of
  // R2, while it reaches the settings' minimum and steps are left. 1 done,
  // -1 cancelled (what was filled stays).
  std::int32_t ReconstructByMCPAcrossDatasets(IWorkbookChanger& changer, const CWorkbookSettingsReconstruction& settings,
                                              const STypeSubtypeKey& kind,
                                              const CVizadivaValidBeforeReconstruction& validBefore,
                                              CVizadivaCorrelationAcrossDatasets& correlations, CMCPAlgorithm& algorithm,
                                              CWorkbookResultsReconstruction& results) const;
  // Fits the algorithm on the steps both held valid before the run and
  // predicts the steps of `toFill` the target still lacks and the source
  // had; with several sectors only where the source's direction nearest
  // the target's height was valid. Flags as the settings say and records
  // the fill; the steps filled leave `toFill`. Their count; 0, changing
  // nothing, for keys that do not resolve or share a dataset.
  std::int64_t ReconstructByMCPFromSource(IWorkbookChanger& changer, const CWorkbookSettingsReconstruction& settings,
                                          const TriKey& target, const TriKey& source, const CRSquared& rSquared,
                                          const CVizadivaValidBeforeReconstruction& validBefore,
                                          CMCPAlgorithm& algorithm, CWorkbookResultsReconstruction& results,
                                          CSegmentChain& toFill) const;
  // The fit on `fitPeriod` and the predictions (speeds never below 0) at
  // `fillPeriod`, written into the target's frame. False, changing
  // nothing, for a target that does not resolve, a cancelled run, or a
  // fit that made no relation of all data (WhyNoRelationToPredictFrom):
  // then `whyNoRelation` holds the method's key, otherwise it is empty.
  bool RunMCPFromSource(IWorkbookChanger& changer, const TriKey& target, const TriKey& source,
                        const TriKey& direction, const CSegmentChain& fitPeriod, const CSegmentChain& fillPeriod,
                        CMCPAlgorithm& algorithm, std::string& whyNoRelation) const;

  // Null for an id the table lacks.
  CMCPAlgorithm* FindMCPAlgorithm(std::int32_t id) const;

  // What one column of a run has and lacks; the chains lie on the frame's
  // time context.
  struct SColumnStatus {
    std::string m_sColumnID;
    bool m_bIsTarget = false;
    bool m_bStillToFill = false;  // the driver has yet to handle it
    // Passing the frame's default filter.
    std::unique_ptr<CSegmentChain> m_pValidData;
    std::unique_ptr<CSegmentChain> m_pValidDataInPeriod;
    // Valid, or tower-shaded and holding a value.
    std::unique_ptr<CSegmentChain> m_pValidOrShaded;
    // The steps of the period still to fill; only ever shrinks.
    std::unique_ptr<CSegmentChain> m_pGaps;
    bool m_bHasShadedDataInPeriod = false;
  };

  // The columns of one run over one frame, targets first, each once.
  class CColumnStatusCollection {
   public:
    // With `replaceFlaggedData` every step of the period without valid
    // data is a gap (tower-shaded steps holding a value excepted);
    // without it only missing values are. The frame and the period must
    // outlive the collection.
    CColumnStatusCollection(const CDataFrame& frame, const std::vector<std::string>& targetIDs,
                            const std::vector<std::string>& furtherIDs, bool replaceFlaggedData,
                            const CSegmentChain& period, bool rangeStartsBeforeEnd);
    virtual ~CColumnStatusCollection();

    // Null for an ID not in the collection.
    SColumnStatus* GetColumnStatus(const std::string& columnID);
    // The candidate with the highest recovery within the period (the first
    // among equals); below 20 % there, the highest over the whole frame
    // instead. Empty for no candidates.
    std::string ChooseAnchorColumn(const std::vector<std::string>& candidateIDs);
    // The targets still to fill that have gaps, in collection order.
    std::vector<std::string> GetColumnsWithGapsLeft() const;

    const std::vector<SColumnStatus>& GetStatuses() const { return m_aStatus; }
    bool RangeStartsBeforeEnd() const { return m_bRangeStartsBeforeEnd; }

   private:
    SColumnStatus MakeColumnStatus(const std::string& columnID, bool isTarget) const;

    const CDataFrame* m_pDataFrame;
    bool m_bReplaceFlaggedData;
    const CSegmentChain* m_pPeriod;
    bool m_bRangeStartsBeforeEnd;
    std::vector<SColumnStatus> m_aStatus;
  };

  // ---- Colocated sensors (reconstruction_colocated.cpp) ----
  // The candidates within the frame's colocation threshold of the
  // destination's height, other than the destination and not calculated
  // from it; in candidate order, each once.
  static std::vector<std::string> FindColocatedSensors(const CDataFrame& frame, const CDataColumn& destination,
                                                       const std::vector<const CDataColumn*>& candidates);
  // Fills each gap step of the destination where a colocated sensor has
  // valid data: the one value copied, several averaged (mean directions as
  // the direction of their mean unit vector). `filled` gets the steps
  // written, which leave the destination's gaps; the count is returned.
  std::int64_t ReconstructFromColocatedSensors(IDataFrameChangerBase& changer, const std::string& destinationID,
                                               const std::vector<std::string>& colocatedIDs,
                                               CColumnStatusCollection& statuses, CSegmentChain& filled) const;
  // Fills the gaps of a speed from its one colocated sensor by the line of
  // the direction sector of each step, with the source's tower-shaded data
  // counting; only sectors of 20 or more concurrent steps and an R2 of 0.9
  // or more fill, never below 0. The log gets a summary line and, when
  // anything was filled, the sector table.
  std::int64_t ReconstructBySectorRegression(IDataFrameChangerBase& changer, const std::string& destinationID,
                                             const std::string& sourceID, CColumnStatusCollection& statuses,
                                             CSegmentChain& filled) const;

  // ---- One kind by patterns (reconstruction_kind.cpp) ----
  // Fills the targets of one kind (in the settings' order): first the
  // anchor, the target of the best recovery (a speed deviation by the
  // turbulence model where no other target of the kind has data, then
  // from the other sensors, then by the Markov chain when the settings ask
  // for it), then every other target from the other sensors, the
  // completed anchor among them. Each target gets a Markov record (empty
  // unless the chain ran) and leaves the ones still to fill. With a text
  // report, the observed patterns and what each step filled. 1 when every
  // target is treated, -1 when cancelled (what was filled stays). The
  // anchor's Markov seed is derived from the run's seed.
  std::int32_t ReconstructKindByPatterns(const STypeSubtypeKey& kind, IDataFrameChangerBase& changer,
                                         const std::vector<std::string>& targets, CVizadivaObservedPatterns& patterns,
                                         const CModSettingsReconstruction& settings,
                                         CModResultsReconstruction& results, CColumnStatusCollection& statuses,
                                         std::int32_t runSeed) const;

  // ---- Other sensors of the frame (reconstruction_other_sensors.cpp) ----
  // Fills the column's gaps first at its own height (the colocated
  // sensors among the pattern references of its kind, or the sector
  // regression for a speed with one), then step by step from the valid
  // candidate nearest in height (the references, then the other columns
  // to fill of the kind), carried to the column's height with the
  // observed pattern of the step's day and hour. The filled steps leave
  // the gaps and lose their flags, and, when the settings mark filled
  // data, get the within-dataset flags; the results get a record of each
  // step (kinds 0 and 1). The count filled; 0, changing nothing, for a
  // column the frame or the collection lacks.
  std::int64_t ReconstructColumnFromOtherSensors(IDataFrameChangerBase& changer, const std::string& columnID,
                                                 CVizadivaObservedPatterns& patterns,
                                                 const CModSettingsReconstruction& settings,
                                                 CColumnStatusCollection& statuses,
                                                 CModResultsReconstruction& results) const;

  // ---- Turbulence model (reconstruction_turbulence.cpp) ----
  // Fills a speed standard deviation at the steps to fill where its mean
  // speed is valid: the mean times a turbulence intensity drawn from the
  // sensor's day-and-hour turbulence model with autocorrelated noise (the
  // same noise every call). The filled steps lose their flags; the results
  // get the steps and the statistics (kind 4). 0, changing nothing, for
  // another kind of column, a mean without turbulence-intensity column, a
  // frame outside a workbook, or a cancelled run.
  std::int64_t ReconstructSDFromTurbulenceModel(IDataFrameChangerBase& changer, const std::string& columnID,
                                                const CSegmentChain& toFill,
                                                SReconstructionResultsIntraDataset& results) const;

  // ---- Markov chain (reconstruction_markov.cpp) ----
  // Fills the steps to fill with a path of the first-order Markov chain of
  // the column's season-free values (each value's percentile in its
  // day-and-hour cell of the column's seasonality profile), mapped back
  // through the cells of the steps filled. Only the filled steps are
  // written; the measured values stay as they were. The filled steps lose
  // their flags; the results get the steps and the statistics (kind 2).
  // Every draw advances the seed. 0, changing nothing, for an empty chain,
  // a column without valid data or a run cancelled before the filling.
  std::int64_t ReconstructByMarkovChain(IDataFrameChangerBase& changer, const std::string& columnID,
                                        const CSegmentChain& toFill, SReconstructionResultsIntraDataset& results,
                                        std::int32_t& seed) const;
  // Its two halves. The drawing reads the frame and writes nothing, so that
  // the paths of columns that do not depend on one another may be drawn at
  // once; false, leaving the path empty, when it fills nothing or the run
  // is cancelled (asked between its stages). The writing
  // puts the path's steps into the column, removes their flags and records
  // them; the number of steps filled.
  bool DrawMarkovPath(const CDataFrame& frame, const std::string& columnID, const CSegmentChain& toFill,
                      std::int32_t& seed, SMarkovPath& path) const;
  std::int64_t WriteMarkovPath(IDataFrameChangerBase& changer, const std::string& columnID, const SMarkovPath& path,
                               SReconstructionResultsIntraDataset& results) const;
  // The column's month-by-hour profile (the mean of its valid values in
  // each month and hour; a cell without data takes the hour's mean over
  // every month, an hour without data the mean of all) taken off, the
  // steps to fill filled by FillGapsInValues on what is left, the profile
  // put back on the filled steps alone, so that the filling keeps the
  // column's diurnal and seasonal cycle. The filled steps lose their flags;
  // the results get the steps and the statistics (kind 2). The number of
  // filled steps; 0, changing nothing, for an empty chain or no column.
  static std::int64_t FillGapsMarkovBased(IDataFrameChangerBase& changer, const std::string& columnID,
                                          const CSegmentChain& toFill, SReconstructionResultsIntraDataset& results,
                                          std::int32_t& seed);
  // The chain on values on the frame's grid, and each gap of the chain to
  // fill that the values can hold bridged by a path from the value before
  // it towards the state of the value after it, written in place; `valid`
  // marks the frame's steps that feed the chain and may start or end a
  // path (judged before the filling). The filled steps, on the frame's
  // grid.
  static CSegmentChain FillGapsInValues(const CDataFrame& frame, const std::vector<bool>& valid,
                                        const CSegmentChain& toFill, std::vector<float>& values,
                                        std::int32_t& seed);
  // The values of the gap from `first` to `last` (frame indices, in
  // `values`): up to 1,000 paths, the first that ends in the state of the
  // value after the gap kept, else the closest (the earlier of equals);
  // without a valid step before, a path starts from a uniform draw in the
  // states' range and runs 100 burn-in steps first. False for an empty
  // gap.
  static bool GenerateMarkovSegment(const std::vector<float>& values, std::int64_t first, std::int64_t last,
                                    const CMarkovTransitionMatrix& matrix, bool beforeValid, bool afterValid,
                                    std::vector<float>& output, std::int32_t& seed);

 private:
  // The column's statistics under the filter for a record: empty when the
  // records hold none.
  CStatsDataColumn GetStatsForRecord(const CDataFrame& frame, const std::string& columnID,
                                     const CFilterCriteria& filter) const;

  std::map<std::int32_t, std::unique_ptr<CMCPAlgorithm>> m_mapMCPAlgorithms;
  std::optional<std::int32_t> m_oRunSeed;
  bool m_bRecordStatistics = true;
};

}  // namespace aeolyx_engine_lib
