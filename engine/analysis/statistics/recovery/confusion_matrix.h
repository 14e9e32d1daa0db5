#pragma once
// A two-by-two confusion matrix of two yes/no classifications of one
// period (hours of icing on an observed and a reference dataset, say) with
// the names of the classes, and its Peirce skill score. The owner writes
// the cells.

#include <string>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CVizadivaConfusionMatrix : public CVizadiva {
 public:
  CVizadivaConfusionMatrix() = default;
  CVizadivaConfusionMatrix(const CVizadivaConfusionMatrix&) = default;
  CVizadivaConfusionMatrix& operator=(const CVizadivaConfusionMatrix&) = default;
  ~CVizadivaConfusionMatrix() override;

  // (both x neither - first only x second only) over the first
  // classification's positives times its negatives; 0 when that is not
  // above 0.
  float GetPeirceSkillScore() const;

  std::wstring m_sPositiveClass;
  std::wstring m_sNegativeClass;
  float m_fBoth = 0.0f;
  float m_fSecondOnly = 0.0f;
  float m_fFirstOnly = 0.0f;
  float m_fNeither = 0.0f;
};

}  // namespace aeolyx_engine_lib
