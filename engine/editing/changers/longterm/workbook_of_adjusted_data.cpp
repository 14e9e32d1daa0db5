/*
 * Turns the selected long-term adjustments of a workbook into a separate workbook of plain
 * datasets. CWorkbookQuery supplies the adjustments, the method of each decides where its frame
 * comes from, and that frame is assigned to a new dataset, which is then renamed, reflagged and
 * handed to the new workbook. The source workbook is read through const access throughout.
 */
#include "engine/editing/changers/longterm/workbook_of_adjusted_data.h"

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"

namespace aeolyx_engine_lib {

std::unique_ptr<CWorkbook> CreateWorkbookOfAdjustedData(const CWorkbook& workbook) {
  const std::vector<const IWorkbookAdjustment*> selected = CWorkbookQuery(&workbook).GetSelectedAdjustments();
  if (selected.empty()) {
    return nullptr;
  }
  auto adjusted = std::make_unique<CWorkbook>();
  for (const IWorkbookAdjustment* entry : selected) {
    // The query returns interface pointers, so an adjustment of another kind gives null here and
    // is passed over.
    const auto* adjustment = dynamic_cast<const CLongTermAdjustment*>(entry);
    if (adjustment == nullptr) {
      continue;
    }
    // A scaling-target adjustment holds a scaled frame, an extending one an
    // extended dataset.
    const CDataset* extended = adjustment->m_outputs.m_pExtendedDataset.get();
    const CDataFrame* pSource = adjustment->m_eMethod == CLongTermAdjustment::SCALING
                                    ? adjustment->m_pScaledFrame.get()
                                    : (extended != nullptr ? extended->m_pDataFrame.get() : nullptr);
    // The method alone picks the source: a scaling adjustment without a scaled frame is skipped
    // even if it holds an extended dataset.
    if (pSource == nullptr) {
      continue;
    }
    const CDataFrame& source = *pSource;
    auto dataset = std::make_unique<CDataset>();
    {
      // Both changers live in this inner block, so they are destroyed before the dataset is handed
      // to AddDataset.
      CDatasetChanger datasetChanger(*dataset);
      datasetChanger.SetDatasetID(adjustment->GetTargetDatasetID() + "_MM");
      CDataFrameChangerComplete frameChanger(*dataset->m_pDataFrame);
      frameChanger.AssignDataFrame(source);
      frameChanger.FillEmptyDatasetIDsInColumnLinks();
      CDataFrame& frame = frameChanger.GetDataFrame();
      // Flags and nickname are set after AssignDataFrame, so they apply to the frame as assigned.
      frame.GetFlagManagerForWriting(frameChanger.WriteKey()).AssignDefaultSpecialPurposeFlags();
      // The nickname is built from the source's, so "Mast" becomes "Mast MM".
      frame.GetMetadataForWriting(frameChanger.WriteKey())
          .SetNickname(source.GetMetadata().m_sNickname + " MM", SDataFrameMetadata::SET_EXPLICITLY);
    }
    CWorkbookChanger changer(*adjusted);
    adjusted->AddDataset(dataset);  // a refused dataset goes with the pointer
  }
  return adjusted;
}

}  // namespace aeolyx_engine_lib
