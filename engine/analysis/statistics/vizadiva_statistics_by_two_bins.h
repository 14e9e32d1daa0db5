#pragma once
// Statistics binned in two dimensions: the bin edges of both dimensions,
// and per bin of the first dimension the count of every bin of the second
// and the row's total, with the table's total. The matrix MCP method keeps
// one per division; it fills and reads them with its fit.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CVizadivaStatisticsByTwoBins {
 public:
  CVizadivaStatisticsByTwoBins() = default;
  CVizadivaStatisticsByTwoBins(const CVizadivaStatisticsByTwoBins&) = default;
  CVizadivaStatisticsByTwoBins& operator=(const CVizadivaStatisticsByTwoBins&) = default;
  virtual ~CVizadivaStatisticsByTwoBins();

  // Both bin definitions and every count emptied.
  void Reset();
  bool IsEmpty() const { return m_afFirstEdges.empty() && m_afSecondEdges.empty() && m_aanCounts.empty(); }

  std::vector<float> m_afFirstEdges;
  std::vector<float> m_afSecondEdges;
  std::vector<std::vector<std::uint64_t>> m_aanCounts;  // [first bin][second bin]
  std::vector<std::uint64_t> m_anRowTotals;             // per first bin
  std::uint64_t m_nTotal = 0;
};

}  // namespace aeolyx_engine_lib
