#pragma once
// After gap filling across datasets: how many steps of each destination
// dataset were filled from each source dataset, per type and subtype of the
// filled column, and the same as matrices for the flows table. Only MCP
// fits count: steps filled from a dataset's own columns flow from nowhere.

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/foundation/numbers/int_matrix.h"
#include "engine/model/modifications/reconstruction_results.h"

namespace aeolyx_engine_lib {

struct STypeSubtypeKeyHash {
  std::size_t operator()(const STypeSubtypeKey& key) const {
    return std::hash<std::uint64_t>()(key.ToUInt64());
  }
};

class CVizadivaReconstructionFlows {
 public:
  class CSourceDataset {
   public:
    CSourceDataset() { m_mFilledSteps.max_load_factor(1.0f); }
    virtual ~CSourceDataset() = default;
    SDatasetIDAndNickname m_Dataset;
    std::unordered_map<STypeSubtypeKey, std::uint64_t, STypeSubtypeKeyHash> m_mFilledSteps;
  };
  class CDestinationDataset {
   public:
    virtual ~CDestinationDataset() = default;
    SDatasetIDAndNickname m_Dataset;
    std::vector<CSourceDataset> m_aSources;
  };

  CVizadivaReconstructionFlows();
  virtual ~CVizadivaReconstructionFlows();

  // Rebuilds the flows and the matrices; false, with nothing, without
  // results. Matrix rows and columns: the destination datasets, then the
  // sources that are no destination, each in first-seen order; a cell holds
  // the steps the row's destination took from the column's source.
  bool Calculate(const CWorkbookResultsReconstruction* results);
  CDestinationDataset& FindOrAddDestination(const SDatasetIDAndNickname& dataset);
  void AddFlow(CDestinationDataset& destination, const SDatasetIDAndNickname& source, const STypeSubtypeKey& kind,
               std::uint64_t count);
  // The datasets that index the matrices' rows and columns, in order.
  const std::vector<SDatasetIDAndNickname>& GetMatrixDatasets() const { return m_aMatrixDatasets; }

  std::list<CDestinationDataset> m_lDestinations;
  CIntMatrix m_TotalMatrix;
  std::unordered_map<std::int32_t, CIntMatrix> m_mMatricesByType;
  std::vector<SDatasetIDAndNickname> m_aDestinationDatasets;
  std::vector<SDatasetIDAndNickname> m_aSourceDatasets;

 private:
  void FillMatrices();

  std::vector<SDatasetIDAndNickname> m_aMatrixDatasets;
};

}  // namespace aeolyx_engine_lib
