#pragma once
// How well gap filling reproduces data that is really there: copies of the
// datasets in a temporary workbook, cut into folds whose steps are hidden
// in training copies and kept alone in testing copies.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/cross_validation.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class IWorkbookChanger;
class TriKey;

class CWorkhorseReconstructionUncertainty : public callbacks::CCallbackTransmitter {
 public:
  ~CWorkhorseReconstructionUncertainty() override;

  // ---- Folds (reconstruction_uncertainty_folds.cpp) ----
  // A training and a testing copy of the dataset per fold, added to the
  // changer's (temporary) workbook; the list is empty when the dataset is
  // missing or the run was cancelled.
  void CreateFoldDatasets(std::int64_t folds, const std::string& datasetID, IWorkbookChanger& changer,
                          std::vector<SFold>& foldList) const;
  // Hides each fold's steps of the tested columns in its training copy and
  // every other valid step in its testing copy. Per measurement type of a
  // tested column, half the steps at which all its mean columns are valid
  // are first split into folds common to them all; the rest of each
  // column's valid steps into folds of its own. Draws from `state`.
  void PrepareFolds(const std::vector<SFold>& foldList, const std::string& datasetID,
                    const std::vector<TriKey>& columnsToReconstruct, std::int32_t& state,
                    IWorkbookChanger& changer) const;
};

}  // namespace aeolyx_engine_lib
