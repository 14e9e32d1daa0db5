/*
 * Refits a regression line to random redraws of the input pairs. Generate empties the old results,
 * fits the input itself and goes on only if that fit accepts the lists. It then draws row indices
 * from one running generator state and passes each redraw to the same Fit.
 */
#include "engine/analysis/statistics/comparisons/vizadiva_regression_bootstrap.h"

#include "engine/foundation/numbers/random_numbers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kInitialState = -394;
constexpr std::size_t kMinimumPairs = 3;

}  // namespace

CVizadivaRegressionBootstrap::CBootstrapDataset::CBootstrapDataset() { Clear(); }

CVizadivaRegressionBootstrap::CBootstrapDataset::~CBootstrapDataset() = default;

void CVizadivaRegressionBootstrap::CBootstrapDataset::Clear() {
  m_afX.clear();
  m_afY.clear();
  m_lls = CRegressionResultsLLS();
  // Set after the reset above, which replaces the whole result and would undo it.
  m_lls.m_fSlope = 1.0f;
}

bool CVizadivaRegressionBootstrap::CBootstrapDataset::Fit(const std::vector<float>& x, const std::vector<float>& y) {
  Clear();
  if (x.size() != y.size() || x.size() < kMinimumPairs) {
    return false;
  }
  m_afX = x;
  m_afY = y;
  m_lls = CRegressionResultsLLS(x, y);
  return true;
}

CVizadivaRegressionBootstrap::~CVizadivaRegressionBootstrap() = default;

void CVizadivaRegressionBootstrap::Clear() {
  m_InputDataset.Clear();
  m_aBootstrapDatasets.clear();
}

bool CVizadivaRegressionBootstrap::Generate(const std::vector<float>& x, const std::vector<float>& y) {
  Clear();
  if (x.size() != y.size() || !m_InputDataset.Fit(x, y)) {
    return false;
  }
  // The upper bound is inclusive, so 7 pairs draw indices 0 to 6. The accepted fit guarantees at
  // least 3 pairs, so the subtraction cannot wrap.
  const auto last = static_cast<std::int32_t>(x.size() - 1);
  std::int32_t state = kInitialState;
  m_aBootstrapDatasets.reserve(kResamples);
  std::vector<float> drawnX;
  std::vector<float> drawnY;
  for (std::size_t r = 0; r < kResamples; ++r) {
    drawnX.clear();
    drawnY.clear();
    for (std::size_t i = 0; i < x.size(); ++i) {
      // One index serves both lists, which keeps each x with its own y.
      const auto index = static_cast<std::size_t>(utilities::GetRandomInteger(0, last, state));
      drawnX.push_back(x[index]);
      drawnY.push_back(y[index]);
    }
    m_aBootstrapDatasets.emplace_back().Fit(drawnX, drawnY);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
