#pragma once
// The workbook changer of the long-term adjustments: made for one user
// action of the adjustment pages, it finds an adjustment by its ID, changes
// one thing through the adjustment's own setter and, when that changed
// anything, drops what depended on it in the adjustment and in the
// adjustments that take it as their reference. When it ends after a change
// it marks the workbook changed; it recalculates nothing and leaves the
// workbook's caches alone. Like every changer it refuses to start while a
// test reads the workbook (CWorkbookChangeBlock).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/editing/changers/workbook_changer.h"

namespace aeolyx_engine_lib {

class CDateRange;
class CLongTermAdjustment;
class CMCPAlgorithm;
class CMCPAlgorithmSettings;
class CMCPAlgorithmSettingsLinear;
class CModSettingsVerticalExtrapolation;
class COptionalFloat;
class CReferenceOption;
class CYearMonthArray;
class CZKPathwayInputs;

class CWorkbookChangerLTA final : public IWorkbookChanger {
 public:
  explicit CWorkbookChangerLTA(CWorkbook& workbook, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {})
      : IWorkbookChanger(workbook, receiver) {}
  ~CWorkbookChangerLTA() override;

  // The adjustment of the ID; null when none has it.
  CLongTermAdjustment* FindAdjustment(std::int64_t adjustmentID) const;

  // A new adjustment of the onsite dataset on the reference, last in the
  // list, extrapolating to the heights of the adjustment last before it;
  // its ID. Throws std::runtime_error "Invalid onsite dataset" or
  // "Invalid reference dataset" when either is not in the workbook.
  std::int64_t AddAdjustment(const std::string& onsiteDatasetID, const CReferenceOption& reference);
  // The adjustment goes; those that took it as their reference take their
  // own target instead. False for an unknown ID.
  bool RemoveAdjustment(std::int64_t adjustmentID);
  // An adjustment read from a file takes the place of the one of the ID,
  // under that ID, and the replaced one goes; without such an adjustment
  // it comes last under its own ID. Those that take the replaced one as
  // their reference drop their results.
  void PutImportedAdjustment(std::unique_ptr<CLongTermAdjustment> adjustment, std::int64_t replacedID);

  // Each setter answers false, changing nothing, for an unknown ID or a
  // value already held; a change drops what depended on it.
  bool SetOnsiteDataset(std::int64_t adjustmentID, const std::string& datasetID);
  bool SetReferenceOption(std::int64_t adjustmentID, const CReferenceOption& reference);
  // The concurrent data go and are made again within the range.
  bool SetConcurrentDataRestrictionDateRange(std::int64_t adjustmentID, const CDateRange& range);
  // The columns of either side by ID; empty takes the frame's primary
  // column of the type.
  bool SetOnsiteColumnHWS(std::int64_t adjustmentID, const std::string& columnID);
  bool SetOnsiteColumnWD(std::int64_t adjustmentID, const std::string& columnID);
  bool SetOnsiteColumnTMP(std::int64_t adjustmentID, const std::string& columnID);
  bool SetReferenceColumnHWS(std::int64_t adjustmentID, const std::string& columnID);
  bool SetReferenceColumnWD(std::int64_t adjustmentID, const std::string& columnID);
  bool SetReferenceColumnTMP(std::int64_t adjustmentID, const std::string& columnID);
  // The switch of the concurrent-period limit; its range is kept, and the
  // concurrent data go and are made again.
  bool SetRestrictConcurrentDataToDateRange(std::int64_t adjustmentID, bool restrict);
  // What the correlation serves: extending the target to the long term
  // (CLongTermAdjustment::EXTENSION_BY_MCP) or a scaling target (SCALING).
  bool SetDateRangeExtended(std::int64_t adjustmentID, std::int32_t method);
  // The period the extended dataset covers; equal is the same start and
  // length.
  bool SetDateRangeExtended(std::int64_t adjustmentID, const CDateRange& range);
  // The speed algorithm that synthesises the speeds, by its index in the
  // list; -1 for none.
  bool SetHWSAlgorithmForSynthesis(std::int64_t adjustmentID, std::int64_t index);
  // Whether synthetic values replace the measured onsite data.
  bool SetOverwriteMeasuredData(std::int64_t adjustmentID, bool overwrite);
  // The comparison page's filter and its range. Neither is saved with the
  // workbook, nor used by another adjustment: neither marks the workbook
  // changed, and only the adjustment's figures over the range follow.
  bool SetOnsiteVsReferenceFilterByDateRange(std::int64_t adjustmentID, bool filter);
  bool SetOnsiteVsReferenceDateRange(std::int64_t adjustmentID, const CDateRange& range);
  // The user's note for the lists; it changes no result, so it alone does
  // not mark the workbook changed.
  bool SetDescription(std::int64_t adjustmentID, const std::string& description);
  // The adjustments at the two places of the list change places; false
  // for a place outside the list or twice the same.
  bool SwapAdjustments(std::size_t first, std::size_t second);
  bool SetTimeStepOfComparisonInMinutes(std::int64_t adjustmentID, std::int32_t minutes);
  // The speed algorithm of the index takes the settings, and is fitted
  // again when the adjustment's target and reference exist. False also for
  // an index outside the list.
  bool SetSpeedAlgorithmSettings(std::int64_t adjustmentID, std::size_t index, const CMCPAlgorithmSettings& settings);
  bool RemoveSpeedAlgorithm(std::int64_t adjustmentID, std::size_t index);
  // Appended to the speed algorithms, labelled, fitted and coloured with
  // its kind's shades. Throws std::runtime_error for an unknown ID.
  void AddSpeedAlgorithm(std::int64_t adjustmentID, std::unique_ptr<CMCPAlgorithm> algorithm);
  // Swap with the neighbour before or after; false at the list's end.
  bool MoveUpSpeedAlgorithm(std::int64_t adjustmentID, std::size_t index);
  bool MoveDownSpeedAlgorithm(std::int64_t adjustmentID, std::size_t index);
  // Every speed algorithm drops the results and marks of its performance
  // test; false when none held any.
  bool ClearTestResultsFromSpeedAlgorithms(std::int64_t adjustmentID);
  // The direction relation takes the settings; fitted again when there are
  // concurrent directions.
  bool SetWDAlgorithmSettings(std::int64_t adjustmentID, const CMCPAlgorithmSettings& settings);
  // Fitted again when there are concurrent temperatures.
  bool SetTMPAlgorithmSettings(std::int64_t adjustmentID, const CMCPAlgorithmSettings& settings);
  // Equal within a relative 1e-4 counts as unchanged; a change drops the
  // scaling results, which the gradient shaped.
  bool SetZKTemperatureGradient(std::int64_t adjustmentID, float gradient);
  // Its check box in the list; the other adjustments keep what they hold.
  bool SetAdjustmentSelected(std::int64_t adjustmentID, bool selected);

  // The scaling method's speed or temperature relation takes the settings
  // and forgets its fit; it is fitted again when there are concurrent data
  // of its type, and the long-term targets are worked out again.
  bool SetZKHWSAlgorithmSettings(std::int64_t adjustmentID, const CMCPAlgorithmSettingsLinear& settings);
  bool SetZKTMPAlgorithmSettings(std::int64_t adjustmentID, const CMCPAlgorithmSettingsLinear& settings);
  // The switches of the user's long-term speed and temperature targets;
  // the scaling results go. Both are saved with the adjustment, so both
  // mark the workbook changed.
  bool SetForceLTASpeed(std::int64_t adjustmentID, bool force);
  bool SetZKOverrideLTATargetTMP(std::int64_t adjustmentID, bool on);
  // The value of a target, its switch untouched: stored when it differs by
  // more than a relative 1e-4 (speed) or 1e-3 (temperature), absolute next
  // to 0, or when either is not a number; a change drops the scaling
  // results. Throws std::runtime_error for an unknown ID.
  bool SetZKOverrideLTATargetHWSValue(std::int64_t adjustmentID, float value);
  bool SetZKOverrideLTATargetTMPValue(std::int64_t adjustmentID, float value);
  // The months the scaling uses; other months, or the same in another
  // order, drop the expurgated data and the scaling results. Throws
  // std::runtime_error for an unknown ID.
  bool SetZKSelectedMonths(std::int64_t adjustmentID, const CYearMonthArray& months);
  // The adjustment chooses a seasonally balanced set itself: 0 when it
  // found none (nothing changes), 1 for an improved set that is not
  // balanced, 2 for a balanced one; both stored as SetZKSelectedMonths
  // stores. Throws std::runtime_error for an unknown ID.
  std::int32_t BalanceZKSelectedMonths(std::int64_t adjustmentID);
  // False also without the target's frame.
  bool SetZKVerticalExtrapolationSettings(std::int64_t adjustmentID, const CModSettingsVerticalExtrapolation& settings);
  // The scaling run with this changer's receiver: the adjustment's status,
  // kUnknownAdjustmentStatus for an unknown ID.
  static constexpr std::int32_t kUnknownAdjustmentStatus = 5;
  std::int32_t RunAdjustment(std::int64_t adjustmentID);

  // The extended dataset of the adjustment, made with this changer's
  // receiver; false when it could not be made. Throws std::runtime_error
  // for an unknown ID.
  bool SynthesizeData(std::int64_t adjustmentID);
  // A dataset's data changed: the adjustments that use it drop their
  // concurrent data and extension, and every adjustment its comparisons
  // with the other datasets.
  void ReactToChangeInDataset(const std::string& datasetID);
  // The columns that the adjustments on a dataset take by its primary
  // columns (no column chosen), as a change of the dataset is about to
  // begin: a column the change adds never takes their place unasked.
  struct SColumnsBeforeChange {
    std::string m_idDataset;
    std::vector<std::string> m_asColumnIDs;  // the frame's columns
    struct SResolved {
      std::int64_t m_nAdjustmentID;
      std::int32_t m_iSide;
      std::int32_t m_iType;
      std::string m_idColumn;
    };
    std::vector<SResolved> m_aResolved;
  };
  SColumnsBeforeChange GetColumnsBeforeChange(const std::string& datasetID) const;
  // After the change: an adjustment whose primary column would now be one
  // the change added keeps the column it used, chosen from then on (the
  // adjustment's column choices show it). True when one was kept.
  bool KeepColumnsAfterChange(const SColumnsBeforeChange& before);
  // Used when the adjustments move into another workbook: see
  // RenumberWorkbookAdjustments.
  void RenumberAdjustments(std::int64_t lowestNewID);

 private:
  // The other adjustments of another target drop their comparisons; those
  // that take the changed one as their reference drop their results.
  void ReactToChangeInAdjustment(std::int64_t adjustmentID);
  // The workbook is marked changed when the changer ends; a non-empty
  // operation is named in a status text.
  void MarkWorkbookDirty(const std::string& operation);
  // React and mark when `changed`; answers `changed`.
  bool Changed(bool changed, std::int64_t adjustmentID, const char* operation);
  // The direction or the temperature relation.
  bool SetRelationSettings(std::int64_t adjustmentID, bool direction, const CMCPAlgorithmSettings& settings,
                           const char* operation);
  bool SetZKRelationSettings(std::int64_t adjustmentID, std::int32_t type, const CMCPAlgorithmSettingsLinear& settings,
                             const char* operation);
  // One of the onsite or reference columns, through its setter.
  bool SetColumn(std::int64_t adjustmentID, bool (CLongTermAdjustment::*setter)(const std::string&),
                 const std::string& columnID, const char* operation);
  // The adjustment to edit; throws std::runtime_error for an unknown ID.
  CLongTermAdjustment& GetAdjustmentToEdit(std::int64_t adjustmentID) const;
  bool SetTargetValue(std::int64_t adjustmentID, COptionalFloat CZKPathwayInputs::*target, float value,
                      float tolerance, const char* operation);
  bool SwitchTargetOverride(std::int64_t adjustmentID, COptionalFloat CZKPathwayInputs::*target, bool on,
                            const char* operation);

  bool m_bMarkWorkbookDirty = false;
  std::string m_sLastOperation;
};

}  // namespace aeolyx_engine_lib
