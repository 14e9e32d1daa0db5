/*
 * Carries one adjustment's setup over to an orphan, then runs the orphan's extension. Plain fields
 * are assigned directly, algorithms are rebuilt from their settings and figure sets are copied
 * whole, so the orphan owns its own objects. A copy can change the source too, because its
 * direction and temperature algorithms may be run on the way. Datasets and columns travel as IDs
 * and the workbook pointer is not copied, so the orphan must already belong to the workbook it is
 * to run in.
 */
#include "engine/editing/modifications/longterm/orphan_lta_changer.h"

#include <memory>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// A new unfitted algorithm of the type with a copy of the settings.
std::unique_ptr<CMCPAlgorithm> MakeWithSettings(EMCPAlgorithm type, const CMCPAlgorithmSettings& settings) {
  std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(type);
  algorithm->SetSettings(settings, true);
  return algorithm;
}

}  // namespace

void COrphanLTAChanger::CopyFrom(CLongTermAdjustment& source) {
  CLongTermAdjustment& orphan = *m_pOrphan;
  // A listed adjustment is left as it is without any signal, so a caller that needs to know must
  // ask IsOrphan itself.
  if (!orphan.IsOrphan()) {
    return;
  }
  orphan.m_sTargetDatasetID = source.m_sTargetDatasetID;
  // The columns the user chose on both sides: an orphan that resolved its
  // own from the primary columns would test other columns.
  orphan.m_sTargetSpeedColumnID = source.m_sTargetSpeedColumnID;
  orphan.m_sTargetDirectionColumnID = source.m_sTargetDirectionColumnID;
  orphan.m_sTargetTemperatureColumnID = source.m_sTargetTemperatureColumnID;
  orphan.m_referenceOption.m_eKind = source.m_referenceOption.m_eKind;
  orphan.m_referenceOption.m_sDatasetID = source.m_referenceOption.m_sDatasetID;
  orphan.m_referenceOption.m_nAdjustmentID = source.m_referenceOption.m_nAdjustmentID;
  orphan.m_sReferenceSpeedColumnID = source.m_sReferenceSpeedColumnID;
  orphan.m_sReferenceDirectionColumnID = source.m_sReferenceDirectionColumnID;
  orphan.m_sReferenceTemperatureColumnID = source.m_sReferenceTemperatureColumnID;
  orphan.m_referenceDataRestriction = source.m_referenceDataRestriction;
  orphan.m_sDescription = source.m_sDescription;
  orphan.m_bSelected = source.m_bSelected;
  orphan.m_nTimeStepOfComparisonMinutes = source.m_nTimeStepOfComparisonMinutes;
  orphan.m_bTimeStepOfComparisonChosen = source.m_bTimeStepOfComparisonChosen;
  orphan.m_concurrentDataRestriction = source.m_concurrentDataRestriction;
  // Clearing first makes a repeated copy replace the list instead of lengthening it. It also means
  // the source must be a different adjustment, or the loop would find nothing to read.
  orphan.m_apSpeedAlgorithms.clear();
  for (const auto& algorithm : source.m_apSpeedAlgorithms) {
    orphan.m_apSpeedAlgorithms.push_back(MakeWithSettings(algorithm->GetAlgorithmType(), algorithm->GetSettings()));
  }
  // Run before the pointers are read below, so that the settings copied are those the run leaves.
  // Without concurrent data the run is skipped, but an algorithm the source already holds is still
  // copied.
  if (source.HasConcurrentData(ToCode(EMeasurementType::WD))) {
    source.RunDirectionAlgorithm();
  }
  if (source.HasConcurrentData(ToCode(EMeasurementType::TMP))) {
    source.RunTMPAlgorithm();
  }
  if (source.m_pDirectionAlgorithm != nullptr) {
    orphan.m_pDirectionAlgorithm =
        MakeWithSettings(EMCPAlgorithm::CONSTANT_OFFSET, source.m_pDirectionAlgorithm->GetSettings());
  }
  if (source.m_pTemperatureAlgorithm != nullptr) {
    orphan.m_pTemperatureAlgorithm =
        MakeWithSettings(EMCPAlgorithm::LINEAR_LEAST_SQUARES, source.m_pTemperatureAlgorithm->GetSettings());
  }
  orphan.m_nSynthesisAlgorithmIndex = source.m_nSynthesisAlgorithmIndex;
  orphan.m_bOverwriteMeasuredData = source.m_bOverwriteMeasuredData;
  orphan.m_requestedExtendedDateRange = source.m_requestedExtendedDateRange;
  orphan.m_pWholeFigures = std::make_unique<CFascinatingDataAS>(source.GetFigures(false));
  orphan.m_pRestrictedFigures = std::make_unique<CFascinatingDataAS>(source.GetFigures(true));
  // Outputs from a run before this copy would belong to the former settings.
  orphan.m_outputs.Invalidate();
}

bool COrphanLTAChanger::SynthesizeData() {
  // False can also come from the run itself; only the debug line tells the two apart.
  if (m_pOrphan->m_pWorkbook == nullptr) {
    utilities::OutputDebugText("Synthesis running with invalid orphan LTA - terminating\n");
    return false;
  }
  return m_pOrphan->SynthesizeData();
}

}  // namespace aeolyx_engine_lib
