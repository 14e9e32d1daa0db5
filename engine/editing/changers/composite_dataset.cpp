#include "engine/editing/changers/composite_dataset.h"

#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

// Every column of the frame takes the dataset's ID in front of its own;
// the references to it follow.
void PrefixColumnIDs(IDataFrameChangerBase& changer, const std::string& datasetID) {
  for (const std::string& id : changer.GetDataFrame().GetColumnIDs()) {
    changer.RenameColumn(id, MakeCompositeColumnID(datasetID, id), false);
  }
}

// A copy of the dataset under the composite's ID, so that the references
// its columns hold to their own dataset (role expressions and calculated
// columns' inputs) name the composite.
std::unique_ptr<CDataset> CopyUnderCompositeID(const CDataset& source,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  auto copy = std::make_unique<CDataset>();
  {
    CDatasetChanger changer(*copy);
    changer.SetCallbackReceiver(receiver);
    changer.CopyDatasetFrom(source);
    changer.SetDatasetID(kCompositeDatasetID);
  }
  CDataFrameChangerBasic changer(*copy->m_pDataFrame);
  changer.SetCallbackReceiver(receiver);
  changer.ReplaceDatasetIDInColumnReferences(source.m_sDatasetID, kCompositeDatasetID);
  return copy;
}

// The columns of the other dataset, resampled onto the composite's grid,
// join the composite's frame, which grows to cover them.
void AddColumnsOf(const CDataset& other, const CTimeContext& grid, CDataFrame& composite,
                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const std::unique_ptr<CDataset> temporary = CopyUnderCompositeID(other, receiver);
  CDataFrame* resampled = temporary->GetResampledDataFrame(grid, receiver);
  if (resampled == nullptr) {
    return;
  }
  CDataFrame fresh(temporary.get());
  {
    CDataFrameChangerComplete changer(fresh);
    changer.SetCallbackReceiver(receiver);
    fresh.TakeContentsFrom(*resampled);
    changer.FillEmptyDatasetIDsInColumnLinks();
    fresh.GetFlagManagerForWriting(changer.WriteKey()).AssignDefaultSpecialPurposeFlags();
    // Calculated columns keep their own dataset's values: an expression
    // that finds its inputs in its frame (the temperature of an air
    // density) would read another dataset's column in the composite.
    changer.FreezeCalculatedColumns();
    PrefixColumnIDs(changer, other.m_sDatasetID);
    changer.ExtendToStartDate(composite.GetStart());
    changer.ExtendToEndDate(composite.GetEnd());
  }
  CDataFrameChangerComplete changer(composite);
  changer.SetCallbackReceiver(receiver);
  changer.ExtendToStartDate(fresh.GetStart());
  changer.ExtendToEndDate(fresh.GetEnd());
  // The columns leave the fresh frame first: only a column of no frame may
  // be given the calibration a measured mean without one needs.
  std::vector<std::unique_ptr<CDataColumn>> columns;
  {
    CDataFrameChangerDoNothingOnDestruction emptying(fresh);
    columns.swap(fresh.GetColumnSlotsForWriting(emptying.WriteKey()));
    fresh.Clear();
  }
  for (const std::unique_ptr<CDataColumn>& column : columns) {
    if (column != nullptr) {
      column->GetDataFrameForWriting(changer.WriteKey()) = nullptr;
      changer.AddColumn(*column, true);
    }
  }
  composite.SortColumns();
}

}  // namespace

std::string MakeCompositeColumnID(const std::string& datasetID, const std::string& columnID) {
  return datasetID + "|" + columnID;
}

std::unique_ptr<CDataset> MakeCompositeDataset(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::vector<CDataset*> datasets = workbook.GetDatasets(datasetIDs);
  if (datasets.size() < 2) {
    return nullptr;
  }
  const CDataset& base = *datasets.front();
  datasets.erase(std::remove(datasets.begin() + 1, datasets.end(), &base), datasets.end());
  const CTimeContext grid(base.m_pDataFrame->GetReferenceDate(), base.m_pDataFrame->GetTimeStep());

  std::unique_ptr<CDataset> composite = CopyUnderCompositeID(base, receiver);
  CDataFrame& frame = *composite->m_pDataFrame;
  {
    CDataFrameChangerComplete changer(frame);
    changer.SetCallbackReceiver(receiver);
    changer.FreezeCalculatedColumns();  // as the other datasets' are
    PrefixColumnIDs(changer, base.m_sDatasetID);
    changer.m_bCheckColumnIDsOnFinish = true;
  }
  for (auto other = datasets.begin() + 1; other != datasets.end(); ++other) {
    AddColumnsOf(**other, grid, frame, receiver);
  }
  return composite;
}

}  // namespace aeolyx_engine_lib
