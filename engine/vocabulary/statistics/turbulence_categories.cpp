/*
 * Looks up the labels and reference intensity of a turbulence category in one constant table and
 * derives the representative intensity at a given speed from it.
 */
#include "engine/vocabulary/statistics/turbulence_categories.h"

namespace aeolyx_engine_lib {

// The first entry doubles as the fallback for unknown codes, so the most turbulent category has to
// stay in front.
const std::array<SIECTurbulenceCategory, 4> IECTurbulenceCategoryTable = {{
    {EIECTurbulenceCategory::A_PLUS, "A+ (very high turbulence)", "A+", 0.18f},
    {EIECTurbulenceCategory::A, "A (high turbulence)", "A", 0.16f},
    {EIECTurbulenceCategory::B, "B (moderate turbulence)", "B", 0.14f},
    {EIECTurbulenceCategory::C, "C (low turbulence)", "C", 0.12f},
}};

namespace {

const SIECTurbulenceCategory* Find(EIECTurbulenceCategory category) {
  for (const SIECTurbulenceCategory& entry : IECTurbulenceCategoryTable) {
    if (entry.m_eCategory == category) {
      // The pointer leads into the constant table and stays valid for the whole run once that is
      // initialised.
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

float GetIECReferenceTurbulenceIntensity(EIECTurbulenceCategory category) {
  const SIECTurbulenceCategory* entry = Find(category);
  return entry != nullptr ? entry->m_fReferenceTI : IECTurbulenceCategoryTable.front().m_fReferenceTI;
}

float GetIECRepresentativeTurbulenceIntensity(EIECTurbulenceCategory category, float speed) {
  // Category A at 10 m/s gives 0.16 x (0.75 + 0.56) = 0.2096. The test comes before the division
  // and also turns a NaN speed into 0.
  return speed > 0.0f ? GetIECReferenceTurbulenceIntensity(category) * (0.75f + 5.6f / speed) : 0.0f;
}

std::string_view GetIECTurbulenceCategoryLabel(EIECTurbulenceCategory category) {
  const SIECTurbulenceCategory* entry = Find(category);
  return entry != nullptr ? entry->m_sLabel : std::string_view();
}

std::string_view GetIECTurbulenceCategoryShortLabel(EIECTurbulenceCategory category) {
  const SIECTurbulenceCategory* entry = Find(category);
  return entry != nullptr ? entry->m_sShortLabel : std::string_view();
}

}  // namespace aeolyx_engine_lib
