#pragma once
// Cross-validation of gap filling: which steps of a column are withheld in
// which fold, and the flagging that withholds them. Withheld data is
// flagged invalid, not deleted, so that every later filter treats it as
// missing while its values stay for the comparison.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataset;
class CSegmentChain;
class CWorkbook;
class IWorkbookChanger;
struct SFoldSplit;

// One fold of one dataset: in its training copy the fold's steps of the
// tested columns are hidden, in its testing copy only those stay visible.
struct SFold {
  std::int64_t m_iIndex = 0;
  std::string m_idTestingDataset;   // dataset ID + "-Testing" + index
  std::string m_idTrainingDataset;  // dataset ID + "-Training" + index
};

// Withheld pieces run from half a day (at least 3 steps) up to the larger
// of a day and five times that minimum, counted from the exact step so
// that steps under a minute work too.
struct SFoldPieceLengths {
  std::int64_t m_nMinimum = 0;
  std::int64_t m_nMaximum = 0;
};
// {0, 0} for a step that is not above 0.
SFoldPieceLengths GetFoldPieceLengths(std::int64_t stepMicroseconds);

// The chain operations the fold preparation draws with; every draw
// advances the run's generator state.
class CWorkhorseCrossValidation {
 public:
  virtual ~CWorkhorseCrossValidation();

  // A random part of `fraction` of the source's steps in pieces of the
  // given lengths (up to 100 attempts); false and an empty part when none
  // succeeded.
  bool SelectRandomGaps(const CSegmentChain& source, float fraction, std::int64_t minimum, std::int64_t maximum,
                        CSegmentChain& gaps, std::int32_t& state) const;
  // The source's steps in `folds` folds of random pieces of nearly equal
  // size.
  bool SplitIntoFolds(const CSegmentChain& source, std::int64_t folds, std::int64_t minimum, std::int64_t maximum,
                      std::int32_t& state, SFoldSplit& split) const;
};

// A copy of the dataset's properties and current frame under the ID (made
// unique in the workbook), added to the workbook; null when the workbook
// refuses it.
CDataset* AddDatasetCopy(CWorkbook& workbook, const CDataset& source, const std::string& datasetID);

// Flags the column and its statistic children with the dataset's flag for
// invalid data over the chain; nothing for a dataset the changer's
// workbook lacks.
void FlagColumnInvalid(IWorkbookChanger& changer, const std::string& datasetID, const std::string& columnID,
                       const CSegmentChain& chain);

}  // namespace aeolyx_engine_lib
