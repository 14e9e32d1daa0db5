#pragma once
// The IEC turbulence categories a site's turbulence is judged against: the
// stored code, the label the settings pages list and the reference
// turbulence intensity (Iref) of the normal turbulence model.

#include <array>
#include <cstdint>
#include <string_view>

namespace aeolyx_engine_lib {

enum class EIECTurbulenceCategory : std::int32_t { A_PLUS = 0, A = 1, B = 2, C = 3 };

constexpr std::int32_t ToCode(EIECTurbulenceCategory category) { return static_cast<std::int32_t>(category); }

struct SIECTurbulenceCategory {
  EIECTurbulenceCategory m_eCategory;
  std::string_view m_sLabel;       // such as "A+ (very high turbulence)"
  std::string_view m_sShortLabel;  // such as "A+"
  float m_fReferenceTI;            // Iref
};

// Most turbulent first, in code order.
extern const std::array<SIECTurbulenceCategory, 4> IECTurbulenceCategoryTable;

// Iref of the category; a code outside the table takes the most turbulent
// category's, so that nothing is judged against a laxer limit by mistake.
float GetIECReferenceTurbulenceIntensity(EIECTurbulenceCategory category);
// The representative turbulence intensity of the category's normal
// turbulence model at a speed in m/s, Iref (0.75 + 5.6 / V); 0 at or below
// 0 m/s.
float GetIECRepresentativeTurbulenceIntensity(EIECTurbulenceCategory category, float speed);
// Empty for a code outside the table.
std::string_view GetIECTurbulenceCategoryLabel(EIECTurbulenceCategory category);
// The short name, such as "A+"; empty for a code outside the table.
std::string_view GetIECTurbulenceCategoryShortLabel(EIECTurbulenceCategory category);

}  // namespace aeolyx_engine_lib
