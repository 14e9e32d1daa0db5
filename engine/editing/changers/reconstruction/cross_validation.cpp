/*
 * Supplies the parts of a cross-validation: the lengths of the pieces to cut, the choice of random
 * gaps or folds, a renamed copy of a dataset and the flagging of chosen steps as invalid. The
 * random choices are passed on to the source chain.
 */
#include "engine/editing/changers/reconstruction/cross_validation.h"

#include <algorithm>
#include <memory>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/segments/fold_split.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

namespace {
constexpr std::int64_t kFewestPieceSteps = 3;
constexpr std::int64_t kLongestToShortest = 5;
}  // namespace

// Lengths are in time steps and start from half a day. Ten-minute steps give 72 and max(144, 5 *
// 72) = 360. Daily steps would give a minimum of 0, so the floor of 3 applies and the maximum is
// 15. A step of zero or less returns before the divisions.
SFoldPieceLengths GetFoldPieceLengths(std::int64_t stepMicroseconds) {
  if (stepMicroseconds <= 0) {
    return {};
  }
  const std::int64_t minimum = std::max((kMicrosecondsPerDay / 2) / stepMicroseconds, kFewestPieceSteps);
  const std::int64_t maximum = std::max(kMicrosecondsPerDay / stepMicroseconds, kLongestToShortest * minimum);
  return {minimum, maximum};
}

CWorkhorseCrossValidation::~CWorkhorseCrossValidation() = default;

bool CWorkhorseCrossValidation::SelectRandomGaps(const CSegmentChain& source, float fraction, std::int64_t minimum,
                                                 std::int64_t maximum, CSegmentChain& gaps,
                                                 std::int32_t& state) const {
  return source.DrawRandomSubchainWithRetries(fraction, minimum, maximum, gaps, state);
}

bool CWorkhorseCrossValidation::SplitIntoFolds(const CSegmentChain& source, std::int64_t folds, std::int64_t minimum,
                                               std::int64_t maximum, std::int32_t& state, SFoldSplit& split) const {
  return source.SplitIntoFolds(folds, minimum, maximum, state, split);
}

CDataset* AddDatasetCopy(CWorkbook& workbook, const CDataset& source, const std::string& datasetID) {
  auto copy = std::make_unique<CDataset>();
  {
    CDatasetChanger copier(*copy);
    copier.CopyDatasetFrom(source);
    // The ID is set after the copying, so the requested one stands whatever the copying brings
    // along.
    copier.SetDatasetID(datasetID);
  }
  return workbook.AddDataset(copy);
}

// Does nothing when the workbook has no such dataset.
void FlagColumnInvalid(IWorkbookChanger& changer, const std::string& datasetID, const std::string& columnID,
                       const CSegmentChain& chain) {
  CDataset* dataset = changer.GetWorkbook().FindDataset(datasetID);
  if (dataset == nullptr) {
    return;
  }
  CDataFrame& frame = *dataset->m_pDataFrame;
  // Background work on the frame is stopped before the frame is changed below.
  frame.GetSpy().StopBackgroundWork();
  // The flag is looked up in this frame's own flag manager, and its ID is held as a copy while the
  // frame changes.
  const std::string flagID = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  CDatasetChanger datasetChanger(*dataset);
  CDataFrameChangerComplete frameChanger(frame);
  frameChanger.FlagColumn(columnID, flagID, chain, true);
}

}  // namespace aeolyx_engine_lib
