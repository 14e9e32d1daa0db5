#pragma once
// A long-term adjustment: one target dataset of the workbook related to a
// long-term reference (another dataset, another adjustment, or the target
// itself), on a comparison grid of whole steps from midnight of 1 January
// 1900. It chooses the columns of both sides, holds the MCP algorithms of
// the extension method and the inputs of the scaling method, and names
// itself for the lists. The workbook owns its adjustments; every change
// goes through the workbook's changer for adjustments.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/longterm/zk_extrapolation_results.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/mcp_algorithms/mcp_outputs.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/workbook/workbook_adjustment.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CDataset;
class CFascinatingDataAS;
class CFascinatingDataByType;
class CFilterCriteria;
class CMCPAlgorithmSettings;
class CMCPAlgorithmSettingsConstantOffset;
class CMCPAlgorithmSettingsLinear;
class CMCPDataPackage;
class CModSettingsVerticalExtrapolation;
class CModResultsNewDataColumns;
class CRegressionResultsLLS;
class CVizadivaDiurnalProfile;
class CVizadivaFrequencyByBin;
class CVizadivaOnsiteVsAllOtherDatasetsExtra;
class CVizadivaSingleMonthlyProfile;
class CVizadivaSpeedRatioBySector;
class CVizadivaStatisticsBySector;
class CVizadivaWindShearProfile;
class CVizadivaExpurgatedDatasetStats;
class CVizadivaSegmentChains;
class CWorkbook;
struct SAction;
struct SLongTermAdjustmentStats;

class CLongTermAdjustment : public callbacks::CCallbackTransmitter,
                            public cereal::IAeolyxTextArchiveClass,
                            public IWorkbookAdjustment {
 public:
  // 5: whether the user chose the step of comparison.
  static constexpr std::uint16_t kSchema = 5;
  enum ESide : std::int32_t { TARGET = 0, REFERENCE = 1 };
  enum EFrame : std::int32_t { OWN_FRAME = 0, COMPARISON_FRAME = 1 };
  enum EMethod : std::int32_t { EXTENSION_BY_MCP = 0, SCALING = 1 };

  // A new adjustment for the workbook (which may be null): the next ID of
  // its list, no target, the target as its own reference, a 60-minute
  // comparison step, the default speed, direction and temperature
  // algorithms and fresh scaling inputs.
  explicit CLongTermAdjustment(CWorkbook* workbook);
  CLongTermAdjustment(const CLongTermAdjustment&) = delete;
  CLongTermAdjustment& operator=(const CLongTermAdjustment&) = delete;
  ~CLongTermAdjustment() override;

  const char* GetElementName() const override { return "long_term_adjustment"; }
  std::int64_t GetID() const override { return m_nID; }
  const std::string& GetTargetDatasetID() const override { return m_sTargetDatasetID; }
  const CReferenceOption& GetReferenceOption() const override { return m_referenceOption; }

  // The target dataset exists and the reference can serve it.
  bool IsValid() const;
  // In a workbook whose list holds no adjustment with this ID.
  bool IsOrphan() const;
  bool UsesDataset(const std::string& datasetID) const override;

  // What the workbook asks of its adjustments (long_term_adjustment_workbook.cpp).
  bool IsSelected() const override { return m_bSelected; }
  bool RefreshAndCheckValidity() override;
  void ReactToChangeInListOfDatasets() override;
  void SetWorkbook(CWorkbook* workbook) override { m_pWorkbook = workbook; }
  void SetID(std::int64_t adjustmentID) override { m_nID = adjustmentID; }
  void ReferToAdjustment(std::int64_t adjustmentID) override;

  // "Target^Reference", "Target^[Adjustment]" for an adjustment as
  // reference, then the letters that tell apart adjustments alike.
  std::string GetDisplayName() const;
  // The reference dataset's name, or the display name of the reference
  // adjustment; empty for the target as reference or when it is missing.
  std::string GetReferenceName() const;
  // The duration text of the frame's step; empty without the frame.
  std::string GetTimeStepText(std::int32_t side, std::int32_t frame) const;
  // "Onsite" or "Reference", the extra text, the step text.
  std::string GetSideDescription(std::int32_t side, std::int32_t frame, const std::string& extra) const;
  // The column's label with its frame's name; empty without the column.
  std::string GetColumnLabel(std::int32_t side, std::int32_t type) const;
  std::string GetColumnLabelWithTimeStep(std::int32_t side, std::int32_t frame, std::int32_t type) const;
  // The unit text of the side's column of the type; empty without one or
  // without a known unit.
  // The axes of a relation take it, fitted or not.
  std::string GetColumnUnitsText(std::int32_t side, std::int32_t type) const;

  // The dataset whose columns serve as the reference; empty when there is
  // none.
  std::string GetReferenceDatasetID() const;
  CDataset* GetReferenceDataset() const;
  // The side's current frame, or its data on the comparison grid; null
  // without the dataset.
  CDataFrame* GetDataFrame(std::int32_t side, std::int32_t frame) const;
  // The chosen column IDs of speed (3), direction (5) and temperature (6);
  // empty for other types. The reference's are the chosen ones for a
  // dataset, the referenced adjustment's target columns, or the target's.
  std::string GetTargetColumnID(std::int32_t type) const;
  std::string GetReferenceColumnID(std::int32_t type) const;
  // The chosen column when it is of the type; without a chosen column that
  // exists, the frame's primary column of the type; null otherwise.
  CDataColumn* GetTargetColumn(std::int32_t type, std::int32_t frame) const;
  CDataColumn* GetColumn(std::int32_t side, std::int32_t frame, std::int32_t type) const;
  // The key of the side's own column; three empty texts without one.
  TriKey GetColumnKey(std::int32_t side, std::int32_t type) const;
  // The keys of the mean columns of the type in the side's current frame.
  std::vector<TriKey> GetColumnKeysOfType(std::int32_t side, std::int32_t type) const;

  // Whole comparison steps from midnight of 1 January 1900 in the target
  // frame's zone; empty without the target.
  CTimeContext GetTimeContext() const;
  // On the comparison grid: both frames' span; the target's period cut to
  // the reference's; the target's period widened to the reference's.
  CDateRange GetFullDateRange() const;
  CDateRange GetOverlapDateRange() const;
  CDateRange GetCombinedDateRange() const;

  // ---- Edits and the resets they run (long_term_adjustment_edits.cpp) ----
  // Each setter answers whether the value changed; only then does it drop
  // what was derived from it.
  bool SetOnsiteDatasetID(const std::string& datasetID);
  bool SetOnsiteSpeedColumnID(const std::string& columnID);
  bool SetOnsiteDirectionColumnID(const std::string& columnID);
  bool SetOnsiteTemperatureColumnID(const std::string& columnID);
  // Kind, dataset ID and adjustment ID are taken; the option's schema stays.
  // A step of comparison the user chose is kept where the new reference
  // allows it (AllowsTimeStepOfComparison); one derived for the earlier
  // reference is derived again.
  bool SetReferenceOption(const CReferenceOption& option);
  bool SetReferenceSpeedColumnID(const std::string& columnID);
  bool SetReferenceDirectionColumnID(const std::string& columnID);
  bool SetReferenceTemperatureColumnID(const std::string& columnID);
  // The user's choice, kept as chosen; 0 minutes is refused.
  bool SetTimeStepOfComparison(std::int32_t minutes);
  // Equal: the same start (in either zone) and the same length.
  bool SetRequestedExtendedDateRange(const CDateRange& range);
  // The restricted figures take the range too, and are dropped when it is
  // new to them; the range's switch is not touched.
  bool SetComparisonDateRange(const CDateRange& range);

  // The concurrent data of both figure sets go, the extended and
  // comparison ranges are derived again and the concurrent restriction is
  // held to the overlap; without a target the scaling inputs get fresh
  // extrapolation settings.
  void ResetResults();
  // A change of the data of a dataset the adjustment uses.
  void FlushCaches();
  // The target changed: its column choices go when the dataset changed,
  // the extrapolation settings are fitted to the new frame and the month
  // selection takes the frame's months; then the reference's reset.
  void OnOnsiteChanged(bool datasetChanged);
  // The reference changed: the concurrent data go, the ranges and the
  // comparison step are derived again, and the reference's column choices
  // go when the reference itself changed.
  void OnReferenceChanged(bool referenceChanged);
  void OnReferenceColumnChanged();

  // A step the user chose while both records allow it; otherwise, no
  // longer chosen, daily for a long-term reference dataset, hourly for
  // another dataset or adjustment, the target's own step (in whole
  // minutes) for the target as its reference, 10 minutes without a target;
  // true when the step changed.
  bool AutoSetTimeStepOfComparison();
  // Both sides have a frame, and neither a step coarser than the minutes.
  bool AllowsTimeStepOfComparison(std::int32_t minutes) const;
  // The concurrent restriction, when switched off or reaching outside the
  // overlap of both frames, takes that overlap; its switch is not touched.
  bool ClampConcurrentDataRestriction();
  // A dataset took a new ID: the target, and a dataset reference, follow.
  void RenameDataset(const std::string& oldID, const std::string& newID);
  // The target, and a dataset reference, that name no dataset of the
  // workbook follow the dataset that was renamed from them; true when both
  // sides then have a current frame.
  bool RefreshDatasetReferences();
  // The comparisons with the other datasets are made again on request.
  void DeleteVizadivasComparingToAllOtherCandidates();

  // ---- MCP fits on the concurrent data (long_term_adjustment_fits.cpp) ----
  // The fits are made under the adjustment's lock, so that the workers of a
  // test that ask for the same fit at once find it made once and whole.
  // Target, reference and reference direction keys on the comparison grid
  // and the concurrent steps of the type to fit on (narrowed to valid
  // reference directions for settings of several sectors); null without a
  // valid target and reference.
  std::unique_ptr<CMCPDataPackage> CreateMCPDataPackage(std::int32_t type, const CMCPAlgorithmSettings& settings) const;
  // Fits the algorithm unless it holds a package: speeds clipped at 0 and
  // at least 1440 / step concurrent points per division (8 to 50).
  void RunMCPAlgorithm(std::size_t index);
  void RunDirectionAlgorithm();
  void RunTMPAlgorithm();
  // The scaling method's fits, with the scaling inputs' settings.
  void RunZKHWSAlgorithm();
  void RunZKTMPAlgorithm();
  // Every algorithm forgets its fit.
  void ResetAlgorithmFits();
  // The speed algorithm of the index (fitted first when there are data) is
  // marked tested and holds a test result that completed.
  bool HasCompletedTestResults(std::size_t index);
  // Valid, and the whole-period concurrent data of the type hold a pair.
  bool HasConcurrentData(std::int32_t type) const;
  // The pairs of the type's whole-period concurrent data; 0 when invalid.
  std::size_t CountConcurrentPairs(std::int32_t type) const;
  // Why no adjustment is made from the concurrent speeds (none, or fewer
  // pairs than the least): the message key; empty when one is. The
  // long-term figures, the synthesis and the tests all ask here.
  std::string GetWhyNotAdjustable() const;
  // Why the algorithm makes no relation from the concurrent pairs of the
  // type (none, or fewer than its method's least), or, when it holds its
  // fit, why that fit made none (WhyNoRelationWasFitted): the message key;
  // empty when it does. What fits, predicts, tests or shows a relation
  // asks here.
  std::string GetWhyNotFitted(const CMCPAlgorithm& algorithm, std::int32_t type) const;
  // The least time steps per division the speed methods run under: about
  // a day of comparison steps, 8 to 50.
  std::int64_t GetSpeedLeastPerDivision() const;
  // That of the speed methods for one of them, else the algorithm's own.
  std::int64_t GetLeastPerDivision(const CMCPAlgorithm& algorithm) const;
  // Why no speeds are synthesised: GetWhyNotAdjustable(), else the refusal
  // of the speed algorithm chosen for synthesis, fitted first; empty when
  // they are.
  std::string GetWhyNotSynthesizable();
  // Why no speed algorithm of the list is tested: GetWhyNotAdjustable(),
  // else the first refusal when every algorithm refuses, each fitted
  // first; empty when one makes its relation (the others are named by
  // GetWhyAlgorithmsNotTested).
  std::string GetWhyNotTestable();
  // Each speed algorithm's refusal, fitted first, in the list's order;
  // empty for one that is tested.
  std::vector<std::string> GetWhyAlgorithmsNotTested();
  // The span of the speed concurrent data, else the direction's, else the
  // temperature's; empty without any.
  CDateRange GetConcurrentDateRange(bool restricted) const;
  // The restricted speed concurrent steps, cut to the direction's.
  CSegmentChain GetRestrictedConcurrentSegmentChain() const;
  // The direction (5) or temperature (6) algorithm, else the speed
  // algorithm chosen for synthesis, fitted first when there are data;
  // null for an index outside the list.
  CMCPAlgorithm* GetAlgorithmForSynthesis(std::int32_t type);
  // The direction and temperature algorithms' settings, fitted first when
  // there are data; null when the settings are of another method.
  const CMCPAlgorithmSettingsConstantOffset* GetDirectionAlgorithmSettings();
  const CMCPAlgorithmSettingsLinear* GetTMPAlgorithmSettings();
  // Labelled "Speed", appended, fitted and coloured; true.
  bool AddSpeedAlgorithm(std::unique_ptr<CMCPAlgorithm> algorithm);
  // Algorithms of one base colour take its shades, darkest first, in list
  // order.
  void AssignSpeedAlgorithmColours();
  void OnSpeedAlgorithmRemoved(bool resetIndex);
  // A test or a fit of any speed algorithm reports to this receiver.
  void SetCallbackReceiverOfSpeedAlgorithms(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

  // Scaling inputs made elsewhere (an older file's) replace the present
  // ones, and the scaling method's fits take their settings.
  void SetPathwayInputs(std::unique_ptr<CZKPathwayInputs> inputs);

  // The figures over all data, or over the comparison date range.
  CFascinatingDataAS& GetFigures(bool restricted) const;

  // ---- Comparison figures (long_term_adjustment_figures.cpp) ----
  // A selection is a side, a frame (own or comparison), a period (all
  // valid data or the data concurrent with the other side), a quantity
  // and the tree (all data or the comparison date range). Each result is
  // held by the selection's block, made on the first request and kept
  // until the tree is reset.
  CFascinatingDataByType& GetResultsBlock(std::int32_t side, std::int32_t frame, std::int32_t period,
                                          bool restricted) const;
  // The valid steps of the quantity (direction 5, temperature 6, speed for
  // any other type); for the concurrent period the concurrent steps on the
  // comparison frame and an empty chain on the own frame.
  CSegmentChain GetSegmentChain(std::int32_t side, std::int32_t frame, std::int32_t period, std::int32_t type,
                                bool restricted) const;
  CSegmentChain GetSpeedAndDirectionSegmentChain(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                 bool restricted) const;
  // On the comparison frame: the temperature's for type 6, the speed's for
  // any other type.
  const CVizadivaFrequencyByBin& GetFrequencyByBin(std::int32_t side, std::int32_t period, std::int32_t type,
                                                   bool restricted) const;
  // The column's values over the selection's steps; speeds in m/s in bins
  // 0.5 wide from 0, other quantities in automatic bins of their units; no
  // Weibull fit. False without the frame or when the steps are not on its
  // grid.
  bool CalculateFrequencyByBin(std::int32_t side, std::int32_t frame, std::int32_t period, std::int32_t type,
                               CVizadivaFrequencyByBin& unit, bool restricted) const;
  const CVizadivaSingleMonthlyProfile& GetMonthlyProfile(std::int32_t side, std::int32_t period, std::int32_t type,
                                                         bool restricted) const;
  // Over the selection's steps, speeds in m/s (and diurnal temperatures in
  // degrees Celsius). False without the quantity on the comparison frame.
  bool CalculateMonthlyProfile(std::int32_t side, std::int32_t frame, std::int32_t period, std::int32_t type,
                               CVizadivaSingleMonthlyProfile& profile, bool restricted) const;
  bool CalculateDiurnalProfile(std::int32_t side, std::int32_t frame, std::int32_t period, std::int32_t type,
                               CVizadivaDiurnalProfile& profile, bool restricted) const;
  // The speed by direction sector on the comparison frame; made again for
  // another number of sectors.
  const CVizadivaStatisticsBySector& GetStatisticsBySector(std::int32_t side, std::int32_t period, std::size_t sectors,
                                                           bool restricted) const;
  // Over the selection's steps of speed and direction together, in m/s.
  // False without both quantities or outside a workbook.
  bool CalculateStatisticsBySector(std::int32_t side, std::int32_t frame, std::int32_t period, std::size_t sectors,
                                   CVizadivaStatisticsBySector& unit, bool restricted) const;
  // Target against reference speeds by sector; false, leaving the table,
  // when the two hold different numbers of sectors.
  bool FillSectorComparison(CVizadivaSpeedRatioBySector& table, std::size_t sectors, std::int32_t period,
                            bool restricted) const;
  // The extra comparison with the other long-term references, wind roses
  // of the number of sectors, held by the tree.
  const CVizadivaOnsiteVsAllOtherDatasetsExtra& GetOnsiteVsAllOtherDatasetsExtra(std::size_t sectors,
                                                                                bool restricted) const;
  // The workbook's answers for the frame; the frame's own without one.
  CDateRange GetEffectiveDateRange(const CDataFrame& frame) const;
  CFilterCriteria GetFilterCriteria(const CDataFrame& frame) const;
  // Target on reference speeds on the comparison grid over the steps both
  // have within their effective periods and the range; zero figures
  // without both columns.
  CRegressionResultsLLS GetSpeedRegression(const CDateRange& range) const;

  // ---- Synthesis (long_term_adjustment_synthesis.cpp) ----
  // On the reference's comparison grid, within the extended frame and the
  // reference's frame: the steps of valid measured target data of the type
  // (none when the measured data are overwritten), and the steps of valid
  // reference data where the target has none (all of them when
  // overwritten). Empty without both columns.
  std::pair<CSegmentChain, CSegmentChain> GetSynthesisChains(std::int32_t type, const CDataFrame& extended) const;
  // A new extended dataset over the requested range: each quantity's
  // measured target values, then its relation's predictions, then the
  // outputs' statistics. False, making nothing, without the range or a
  // target speed; false, dropping the extended dataset and reporting
  // GetWhyNotAdjustable(), when no adjustment is made from the concurrent
  // pairs.
  bool SynthesizeData();

  // ---- The target against its extension (long_term_adjustment_results.cpp) ----
  // Valid, with concurrent data of some quantity and an extension whose
  // figures are up to date; otherwise the comparisons fill nothing.
  bool HasResultsToCompare() const;
  // The measured speed on the comparison grid and the extended speed, in
  // m/s.
  bool CalculateDiurnalProfiles(CVizadivaDiurnalProfile& measured, CVizadivaDiurnalProfile& extended) const;
  bool CalculateMonthlyProfiles(CVizadivaSingleMonthlyProfile& measured,
                                CVizadivaSingleMonthlyProfile& extended) const;
  // The measured speed's distribution, and the extended speed under its
  // frame's filter on the same bins with no fit; false when the two speeds
  // are in different units.
  bool CalculateFrequencyDistributions(CVizadivaFrequencyByBin& measured, CVizadivaFrequencyByBin& extended) const;

  // ---- Long-term targets (long_term_adjustment_targets.cpp) ----
  // The long-term figures of the adjustment taken as the reference; null
  // for another reference or before they are made.
  const SLongTermAdjustmentStats* GetReferenceLongTermStats() const;
  // The target's speed under its frame's filter within the selected months
  // (its steps with speed and direction kept in the record), raised to the long-term level by the
  // scaling relation's overall line at the reference's mean of monthly
  // means (or the user's target), then carried to each height of the
  // record by the target's shear profile. False without the target or the
  // reference frame; true, with empty figures, without a target speed;
  // true, with empty long-term figures and GetWhyNotAdjustable() as the
  // reason, with too few concurrent pairs of speed: no adjustment is made.
  bool CalculateLongTermSpeedStatsByHeight(SLongTermAdjustmentStats& stats);
  // The target's temperature under its frame's filter within the selected
  // months, its long-term level by the
  // ratio in kelvin, then moved to each height by the temperature
  // gradient. False, reporting kUnitsDoNotConvertKey, when the target's
  // units do not convert to kelvin.
  bool CalculateLongTermTemperatureStatsByHeight(SLongTermAdjustmentStats& stats);
  // The target frame's own filter within the selected months (all months
  // when none is selected): the steps of the scaling's figures.
  CFilterCriteria GetScalingCriteria(const CDataFrame& target) const;

  // ---- Month selection and the expurgated target (long_term_adjustment_months.cpp) ----
  // The scaling inputs' months; empty without inputs.
  CYearMonthArray GetSelectedMonths() const;
  // False for the months already selected (same order); otherwise the
  // expurgated frame, the month chains and their statistics and the
  // scaling results go.
  bool SetSelectedMonths(const CYearMonthArray& months);
  // The statistics' balanced proposal taken when it differs; 0 unchanged,
  // 1 improved, 2 seasonally balanced.
  std::int32_t AutoSelectMonths();
  // The target frame's steps inside the selected months; an empty chain on
  // the frame's grid without months, without grid without the frame.
  CSegmentChain GetSelectedMonthsSegmentChain() const;
  // From the first to the end of the last selected month in the zone of
  // the target frame's reference date; unset without the frame.
  CDateRange GetSelectedMonthsDateRange() const;
  // Speed and direction in one group, temperature in another, under the
  // workbook's filter for the target frame.
  bool CreateSegmentChainsVizadiva();
  bool CreateExpurgatedDatasetStats();
  CVizadivaExpurgatedDatasetStats& GetExpurgatedDatasetStats();
  // Takes a copy bound to no dataset whose apply flag is the target's
  // synthesised-data flag; false without the target frame or for equal
  // settings.
  bool SetZKVerticalExtrapolationSettings(const CModSettingsVerticalExtrapolation& settings);
  // A workbook with datasets, selected months and the target frame.
  bool CanCreateExpurgatedDataset() const;
  // A copy of the target frame flagged invalid outside the selected months
  // and cut to their period, and the speed statistics over it. The frame
  // is put in place only when whole: a time-zone mismatch between the frame
  // and the selection throws std::runtime_error and leaves the previous
  // state. False, with no expurgated frame, when it cannot be made.
  bool ZKCreateExpurgatedDataset();

  // ---- The scaling run (long_term_adjustment_scaling.cpp) ----
  enum EScalingStatus : std::int32_t {
    kScalingDone = 0,
    kScalingInvalidSettings = 1,
    kScalingFailed = 2,        // an exception; its text was reported
    kScalingNothingMade = 3,   // no expurgated frame, no new column, or cancelled
    kScalingNotScaled = 4,
    // 5 is the changer's unknown adjustment.
    kScalingNotAdjustable = 6,  // too few concurrent pairs of speed; GetWhyNotAdjustable() was reported
  };
  // The long-term figures at the requested heights (in metres), made on
  // first request.
  SLongTermAdjustmentStats& GetZKLTAStats();
  void CreateZKLTAStats();
  // The user's long-term targets; the missing value while switched off. A
  // switched-on target still at the missing value takes the computed one.
  float GetLTATargetSpeed();
  float GetLTATargetTemperature();
  // The figures and scaling results go; targets at the missing value take
  // the freshly computed ones.
  void RecalculateScalingTargets();
  void ResetScalingResults();
  // The long-term speed at each height, by increasing height; false, with
  // empty lists, when the figures do not hold one speed per height or the
  // adjustment was not made.
  bool GetLongTermSpeedsAtHeights(std::vector<float>& heights, std::vector<float>& speeds);
  // The run below can be asked for: the expurgated frame can be made, the
  // targets hold numbers, there are heights, and an adjustment is made
  // from the concurrent pairs (GetWhyNotAdjustable() empty).
  bool IsReadyForScaling() const;
  // Extrapolates a copy of the expurgated frame (made first when absent)
  // and scales its new columns: an EScalingStatus. A cancelled
  // extrapolation leaves no scaled frame and answers kScalingNothingMade.
  // Below the least concurrent pairs of speed it refuses by itself,
  // reporting GetWhyNotAdjustable(), with no scaled frame, new columns or
  // results: kScalingNotAdjustable.
  std::int32_t RunZKAdjustment();
  // One row per new column the scaled frame holds: speed means, speed SDs,
  // turbulence rows, the same at 15 m/s, directions, temperatures; their
  // statistics over the long-term figures' chain.
  void CreateExtrapolationResults();
  // The rows' statistics after scaling.
  void RecalculateExtrapolationResultStats();
  // The target's measured shear profile from the columns the first speed
  // layer of the extrapolation settings calculates from; empty without
  // them.
  CVizadivaWindShearProfile GetWindShearProfile() const;

  // The workbook file's record (long_term_adjustment_archive.cpp): u16
  // schema 4, the identity, targets, reference and restrictions, the
  // method, the algorithms (speed ones with their type ids, direction and
  // temperature as named pointers), the extension choices, the scaling
  // inputs and the scaled dataset's rows. Older schemas lack the column
  // choices (before 4), the method (before 2) or everything from the
  // reference option on but the restrictions and extension choices (0);
  // what they lack keeps its default. A newer schema is refused, and so is
  // an algorithm of a type the program does not know, with
  // "ERROR_LFO_AEOLYX_DAMAGED".
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;

  CWorkbook* m_pWorkbook;  // never owned; may be null
  std::uint16_t m_nSchema = kSchema;
  std::int64_t m_nID = 0;
  std::string m_sTargetDatasetID;
  std::string m_sTargetSpeedColumnID;
  std::string m_sTargetDirectionColumnID;
  std::string m_sTargetTemperatureColumnID;
  CReferenceOption m_referenceOption{EReferenceOption::NONE, "", kNoReferenceAdjustmentID};
  std::string m_sReferenceSpeedColumnID;
  std::string m_sReferenceDirectionColumnID;
  std::string m_sReferenceTemperatureColumnID;
  COptionalDateRange m_referenceDataRestriction;
  std::string m_sDescription;
  bool m_bSelected = true;
  std::int32_t m_nTimeStepOfComparisonMinutes = 60;
  // The user chose the step (SetTimeStepOfComparison), rather than it being
  // derived for the records; false as read from records before schema 5.
  bool m_bTimeStepOfComparisonChosen = false;
  COptionalDateRange m_concurrentDataRestriction;
  std::int32_t m_eMethod = SCALING;
  std::vector<std::unique_ptr<CMCPAlgorithm>> m_apSpeedAlgorithms;
  std::unique_ptr<CMCPAlgorithm> m_pDirectionAlgorithm;
  std::unique_ptr<CMCPAlgorithm> m_pTemperatureAlgorithm;
  std::uint64_t m_nSynthesisAlgorithmIndex = 0;
  bool m_bOverwriteMeasuredData = false;
  CDateRange m_requestedExtendedDateRange;
  std::unique_ptr<CZKPathwayInputs> m_pPathwayInputs;
  CVizadivaZKExtrapolationResults m_extrapolationResults;
  COptionalDateRange m_comparisonDateRange;  // set by the comparison page; not stored
  // The scaling method's fits, their settings copied from the inputs.
  CMCPAlgorithmLinearLeastSquares m_zkSpeedAlgorithm;
  CMCPAlgorithmLinearLeastSquares m_zkTemperatureAlgorithm;
  std::unique_ptr<CFascinatingDataAS> m_pWholeFigures;
  std::unique_ptr<CFascinatingDataAS> m_pRestrictedFigures;
  // The scaling method's working data, each absent until made.
  std::unique_ptr<SLongTermAdjustmentStats> m_pZKLTAStats;
  std::unique_ptr<CDataFrame> m_pExpurgatedFrame;
  CStatsDataColumn m_expurgatedSpeedStats;
  std::unique_ptr<CVizadivaSegmentChains> m_pSegmentChains;
  std::unique_ptr<CVizadivaExpurgatedDatasetStats> m_pExpurgatedDatasetStats;
  std::unique_ptr<CDataFrame> m_pScaledFrame;
  std::unique_ptr<CModResultsNewDataColumns> m_pNewColumns;
  CMCPOutputs m_outputs;
  std::unique_ptr<SAction> m_pAction;  // what the settings file asks to do with the result

 private:
  std::mutex m_fitsMutex;
  // Both figure sets lose their concurrent data and the algorithms their
  // fits; the extended range, and
  // the comparison range unless switched on, become the full range.
  void DropConcurrentDataAndDeriveRanges();
  // The expurgated frame, with what the extrapolation settings had bound
  // to it, the month-selection chains and their statistics go.
  void DropScalingWorkingData();
  // The ZK algorithms take the inputs' settings and forget any test.
  void CopyZKSettingsFromInputs();
  const IWorkbookAdjustment* FindReferenceAdjustment() const;
  CDataColumn* ResolveColumn(CDataFrame* frame, const std::string& columnID, std::int32_t type) const;
  // The side's frame period moved onto the comparison grid; unset without
  // the frame.
  CDateRange GetPeriodOnGrid(std::int32_t side) const;
  // The run made a new speed mean at every requested height, or was not
  // asked for speeds.
  bool HasSpeedAtEveryHeight() const;
};

}  // namespace aeolyx_engine_lib
