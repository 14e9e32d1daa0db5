/*
 * Turns one result of a long-term adjustment into a workbook file holding a single dataset. Both
 * public functions look up their source in the adjustment, return false if it is absent, fill a
 * new dataset from it and pass that to SaveAlone, which builds and writes the workbook. The scaled
 * path also renames the copy, completes its flags and runs ScaleColumnsOfType for speed and then
 * temperature. Saving comes last, so an early return leaves no file behind.
 */
#include "engine/io/workbookfiles/long_term_adjustment_workbooks.h"

#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// A target "A" is saved as "A_Scaled"; the second name serves a target frame that belongs to no
// dataset.
constexpr char kScaledSuffix[] = "_Scaled";
constexpr char kScaledWithoutTarget[] = "MCP_Scaled_Dataset";

// Takes over the dataset and puts it into a local workbook that lives only until the save returns.
bool SaveAlone(std::unique_ptr<CDataset> dataset, const std::string& path,
               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CWorkbook workbook;
  {
    // The inner scope ends the changer before the saver reads the workbook.
    CWorkbookChanger changer(workbook, receiver);
    workbook.AddDataset(dataset);
  }
  SWorkbookSaver saver(receiver);
  return saver.SaveWorkbook(path, workbook, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo()));
}

// The settings' factors on the dataset's measured mean columns of the type,
// with the variation the user chose: one pair, or one for each month.
bool ScaleColumnsOfType(CDatasetChanger& changer, CDataset& dataset, std::int32_t type,
                        const CColumnTypeScaleSettings& settings,
                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // Works on a copy, because the settings are const while the mode, column IDs and dataset ID are
  // all set here. The copy carries the constant pair as well as the monthly ones, and the mode set
  // below decides which apply.
  CModSettingsApplyScaleAndOffset modification = settings.m_scaleAndOffset;
  if (settings.m_eScaleMode == EScaleMode::BY_MONTH) {
    // Eleven pairs are refused here with an error, before any column is touched. In the other mode
    // the number of monthly pairs is not looked at.
    if (!settings.HasTwelveMonthlyPairs()) {
      changer.ReportError("ERROR_FAILED_TO_MODIFY_DATASET", "The monthly scale factors are not twelve.", 3);
      return false;
    }
    modification.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_MONTH;
  } else {
    modification.m_iVariationMode = CModSettingsApplyScaleAndOffset::CONSTANT;
  }
  // Column IDs that came with the settings are dropped; the list is made anew from this dataset's
  // own columns.
  modification.m_asColumnIDs.clear();
  for (const CDataColumn* column : dataset.m_pDataFrame->GetColumns()) {
    if (column->GetMeasurementType() == static_cast<EMeasurementType>(type) &&
        column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN && !column->IsCalculated()) {
      modification.m_asColumnIDs.push_back(column->GetID());
    }
  }
  modification.m_idDataset = dataset.m_sDatasetID;
  // Having no matching column is not a failure: nothing is scaled and the result is still true.
  // False is kept for monthly pairs that are not twelve.
  if (!modification.m_asColumnIDs.empty()) {
    changer.ApplyModification(modification, receiver);
  }
  return true;
}

}  // namespace

bool SaveExtendedDatasetAsWorkbook(const CLongTermAdjustment& adjustment, const std::string& path,
                                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataset* extended = adjustment.m_outputs.m_pExtendedDataset.get();
  if (extended == nullptr) {
    return false;
  }
  auto copy = std::make_unique<CDataset>();
  // The changer is a temporary that is gone at the end of this statement, before the copy is moved
  // into its workbook.
  CDatasetChanger(*copy).CopyDatasetFrom(*extended);
  return SaveAlone(std::move(copy), path, receiver);
}

bool SaveScaledDatasetAsWorkbook(const CLongTermAdjustment& adjustment, const SDatasetScaleSettingsBase& settings,
                                 const std::string& path,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* target = adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME);
  if (target == nullptr) {
    return false;
  }
  auto scaled = std::make_unique<CDataset>();
  {
    // The scaling reports where the adjustment's other work does.
    CDatasetChanger changer(*scaled);
    changer.SetCallbackReceiver(adjustment.GetReceiver());
    scaled->m_sDatasetID = target->GetDataset() != nullptr ? target->GetDatasetID() + kScaledSuffix
                                                           : std::string(kScaledWithoutTarget);
    {
      // A dataset of its own: its flag set is completed here, not borrowed
      // from the target's workbook.
      CDataFrameChangerComplete frame(*scaled->m_pDataFrame);
      // Comes before the other steps on the frame, as they adjust what it brings over from the
      // target.
      frame.AssignDataFrame(*target);
      // The target's automatic nickname was made from the target's ID; the
      // scaled dataset is named from its own.
      scaled->m_pDataFrame->GetMetadataForWriting(frame.WriteKey()).DropAutomaticNickname();
      frame.FillEmptyDatasetIDsInColumnLinks();
      scaled->m_pDataFrame->GetFlagManagerForWriting(frame.WriteKey()).AssignDefaultSpecialPurposeFlags();
    }
    // Holds references to the caller's settings, which outlive the loop. Speed is handled before
    // temperature.
    const struct {
      std::int32_t m_iType;
      const CColumnTypeScaleSettings& m_settings;
    } quantities[] = {{ToCode(EMeasurementType::HWS), settings.m_speed},
                      {ToCode(EMeasurementType::TMP), settings.m_temperature}};
    for (const auto& q : quantities) {
      // Each quantity is scaled only where its relation is made from its
      // pairs.
      const bool related =
          q.m_iType == ToCode(EMeasurementType::HWS)
              ? adjustment.GetWhyNotAdjustable().empty()
              : adjustment.GetWhyNotFitted(adjustment.m_zkTemperatureAlgorithm, q.m_iType).empty();
      // A quantity that is switched off or has no relation is skipped without an error, and its
      // columns are saved unscaled. Only a false from ScaleColumnsOfType stops the work: if speed
      // is scaled but temperature has eleven monthly pairs, the whole copy is discarded and no
      // file is written.
      if (q.m_settings.m_bScale && related &&
          !ScaleColumnsOfType(changer, *scaled, q.m_iType, q.m_settings, adjustment.GetReceiver())) {
        return false;
      }
    }
  }
  // The changer's scope has closed by now, so nothing still works on the dataset when its
  // ownership moves on.
  return SaveAlone(std::move(scaled), path, receiver);
}

}  // namespace aeolyx_engine_lib
