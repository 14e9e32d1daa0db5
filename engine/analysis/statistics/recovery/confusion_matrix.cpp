/*
 * Works the score out from the four cells on each call, so it follows whatever the owner last
 * wrote there.
 */
#include "engine/analysis/statistics/recovery/confusion_matrix.h"

namespace aeolyx_engine_lib {

CVizadivaConfusionMatrix::~CVizadivaConfusionMatrix() = default;

float CVizadivaConfusionMatrix::GetPeirceSkillScore() const {
  const float d = (m_fBoth + m_fFirstOnly) * (m_fSecondOnly + m_fNeither);
  return d > 0.0f ? (m_fBoth * m_fNeither - m_fFirstOnly * m_fSecondOnly) / d : 0.0f;
}

}  // namespace aeolyx_engine_lib
