#pragma once
// How much a scatter plot's least-squares line varies with the sample: the
// pairs resampled with replacement 100 times, each resample with its own
// line. The draws start from one fixed state, so the same input always
// gives the same resamples. The scatter-plot window holds one and clears it
// whenever its inputs change; nothing of it is saved.

#include <cstddef>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CVizadivaRegressionBootstrap : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kResamples = 100;

  class CBootstrapDataset {
   public:
    CBootstrapDataset();
    CBootstrapDataset(const CBootstrapDataset&) = default;
    CBootstrapDataset& operator=(const CBootstrapDataset&) = default;
    virtual ~CBootstrapDataset();

    // Both lists empty; the line invalid, count 0, slope 1, intercept 0,
    // R2 0.
    void Clear();
    // Cleared, then the lists and the least-squares line of y on x when
    // the lists are of equal length with at least 3 pairs.
    bool Fit(const std::vector<float>& x, const std::vector<float>& y);

    std::vector<float> m_afX;
    std::vector<float> m_afY;  // same length and order as x
    CRegressionResultsLLS m_lls;
  };

  ~CVizadivaRegressionBootstrap() override;

  void Clear();
  // The input with its line and 100 resamples of as many pairs. False, and
  // cleared, for lists of different lengths or fewer than 3 pairs.
  bool Generate(const std::vector<float>& x, const std::vector<float>& y);

  CBootstrapDataset m_InputDataset;
  std::vector<CBootstrapDataset> m_aBootstrapDatasets;  // in the order drawn; empty or 100
};

}  // namespace aeolyx_engine_lib
