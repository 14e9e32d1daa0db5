/*
 * Sums the steps filled from other datasets into flows from source to destination, then lays them
 * out as square matrices. Calculate empties the old state, lists the datasets, adds the count of
 * each MCP result through FindOrAddDestination and AddFlow, and last calls FillMatrices, which
 * needs both the dataset lists and the flows complete. Datasets are matched by ID throughout, and
 * one common order of datasets indexes the rows and columns of every matrix.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_reconstruction_flows.h"

#include <algorithm>
#include <limits>

namespace aeolyx_engine_lib {
namespace {

// Nicknames are ignored, so entries that differ only in nickname count as one dataset, and AddOnce
// keeps the nickname it saw first.
bool SameDataset(const SDatasetIDAndNickname& a, const SDatasetIDAndNickname& b) {
  return a.m_sDatasetID == b.m_sDatasetID;
}

void AddOnce(std::vector<SDatasetIDAndNickname>& datasets, const SDatasetIDAndNickname& dataset) {
  if (std::none_of(datasets.begin(), datasets.end(),
                   [&dataset](const SDatasetIDAndNickname& other) { return SameDataset(other, dataset); })) {
    datasets.push_back(dataset);
  }
}

// Gives the size of the list when the dataset is absent, which is no valid row or column, so the
// list must hold each dataset looked up.
std::size_t IndexOf(const std::vector<SDatasetIDAndNickname>& datasets, const SDatasetIDAndNickname& dataset) {
  return static_cast<std::size_t>(std::find_if(datasets.begin(), datasets.end(),
                                               [&dataset](const SDatasetIDAndNickname& other) {
                                                 return SameDataset(other, dataset);
                                               }) -
                                  datasets.begin());
}

// The matrices hold 32-bit counts; a sum beyond them stays at the largest.
void AddTo(CIntMatrix& matrix, std::size_t row, std::size_t column, std::uint64_t count) {
  // Summed in 64 bits so that the limit is applied before the count is narrowed: 2147483000 + 1000
  // is stored as 2147483647 and does not wrap to a negative number.
  const std::uint64_t sum = static_cast<std::uint64_t>(matrix(row, column)) + count;
  matrix(row, column) = static_cast<std::int32_t>(
      std::min<std::uint64_t>(sum, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

CVizadivaReconstructionFlows::CVizadivaReconstructionFlows() {
  m_mMatricesByType.max_load_factor(1.0f);
  m_mMatricesByType.rehash(8);
}

CVizadivaReconstructionFlows::~CVizadivaReconstructionFlows() = default;

bool CVizadivaReconstructionFlows::Calculate(const CWorkbookResultsReconstruction* results) {
  // Emptied first because AddFlow adds to the counts it finds; a second call would otherwise count
  // the same steps twice.
  m_lDestinations.clear();
  m_mMatricesByType.clear();
  m_aDestinationDatasets.clear();
  m_aSourceDatasets.clear();
  if (results == nullptr) {
    return false;
  }
  for (const CModResultsReconstruction& dataset : results->m_aDatasetResults) {
    // Listed even if nothing was filled from another dataset, so that such a destination still
    // gets its row in the matrices.
    m_aDestinationDatasets.push_back(dataset.m_dataset);
    for (const SDatasetIDAndNickname& source : dataset.GetMCPSourceDatasets()) {
      AddOnce(m_aSourceDatasets, source);
    }
  }
  for (const CModResultsReconstruction& dataset : results->m_aDatasetResults) {
    for (const CReconstructionResultsForOneDestinationColumn& column : dataset.m_aDestinationColumns) {
      for (const SReconstructionResultsMCPBased& listed : column.m_aMCPBasedResults) {
        const auto first = std::find_if(column.m_aMCPBasedResults.begin(), column.m_aMCPBasedResults.end(),
                                        [&listed](const SReconstructionResultsMCPBased& mcp) {
                                          return SameDataset(mcp.m_sourceDataset, listed.m_sourceDataset);
                                        });
        AddFlow(FindOrAddDestination(dataset.m_dataset), listed.m_sourceDataset, column.m_kind,
                static_cast<std::uint64_t>(first->m_filledSteps.GetNumberOfTimeSteps()));
      }
    }
  }
  FillMatrices();
  return true;
}

// Calculate asks for a destination only when a column has an MCP result, so datasets without any
// stay out of the list. The returned reference survives later additions, because a std::list does
// not move its elements.
CVizadivaReconstructionFlows::CDestinationDataset& CVizadivaReconstructionFlows::FindOrAddDestination(
    const SDatasetIDAndNickname& dataset) {
  const auto found = std::find_if(m_lDestinations.begin(), m_lDestinations.end(),
                                  [&dataset](const CDestinationDataset& d) { return SameDataset(d.m_Dataset, dataset); });
  if (found != m_lDestinations.end()) {
    return *found;
  }
  CDestinationDataset& added = m_lDestinations.emplace_back();
  added.m_Dataset = dataset;
  return added;
}

void CVizadivaReconstructionFlows::AddFlow(CDestinationDataset& destination, const SDatasetIDAndNickname& source,
                                           const STypeSubtypeKey& kind, std::uint64_t count) {
  auto found = std::find_if(destination.m_aSources.begin(), destination.m_aSources.end(),
                            [&source](const CSourceDataset& s) { return SameDataset(s.m_Dataset, source); });
  if (found == destination.m_aSources.end()) {
    destination.m_aSources.emplace_back().m_Dataset = source;
    // Adding to the vector may move its elements and invalidate the iterator, so it is set again
    // to the new last entry.
    found = destination.m_aSources.end() - 1;
  }
  // A kind not seen before starts at 0. Columns of the same kind add up: 10 steps in one and 5 in
  // another give 15.
  found->m_mFilledSteps[kind] += count;
}

void CVizadivaReconstructionFlows::FillMatrices() {
  m_aMatrixDatasets.clear();
  for (const SDatasetIDAndNickname& destination : m_aDestinationDatasets) {
    AddOnce(m_aMatrixDatasets, destination);
  }
  // A source that is also a destination keeps the index it got above. Destinations Mast, Lidar
  // with sources Ref1, Ref2, Mast give Mast, Lidar, Ref1, Ref2.
  for (const SDatasetIDAndNickname& source : m_aSourceDatasets) {
    AddOnce(m_aMatrixDatasets, source);
  }
  const std::size_t n = m_aMatrixDatasets.size();
  m_TotalMatrix.Resize(n, n);
  for (const CDestinationDataset& destination : m_lDestinations) {
    const std::size_t row = IndexOf(m_aMatrixDatasets, destination.m_Dataset);
    for (const CSourceDataset& source : destination.m_aSources) {
      const std::size_t column = IndexOf(m_aMatrixDatasets, source.m_Dataset);
      for (const auto& [kind, count] : source.m_mFilledSteps) {
        // Keyed by type alone, so the subtypes of one type, such as mean speed and its standard
        // deviation, share a matrix.
        CIntMatrix& byType = m_mMatricesByType[kind.m_iType];
        // Sized when the type first appears; later flows of that type must find their earlier
        // counts in place.
        if (byType.GetRowCount() != n) {
          byType.Resize(n, n);
        }
        AddTo(byType, row, column, count);
        AddTo(m_TotalMatrix, row, column, count);
      }
    }
  }
}

}  // namespace aeolyx_engine_lib
