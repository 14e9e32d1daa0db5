/*
 * Fills a polar surface with one shear parameter per direction sector and bin. SetData works out
 * the whole matrix first, then applies the saved settings, and writes texts, ring limits and
 * values last so that they are those of the new unit.
 */
#include "ui/plots/plot_wind_shear_by_bin_and_sector.h"

#include <string>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

CPlotWindShearByBinAndSector::CPlotWindShearByBinAndSector() { SetAnalysisStyle(); }

CPlotWindShearByBinAndSector::~CPlotWindShearByBinAndSector() = default;

void CPlotWindShearByBinAndSector::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector& unit,
                                           int kind) {
  const std::size_t sectors = static_cast<std::size_t>(unit.m_iSectors);
  // Edges number one more than bins: 13 edges make 12 bins. The empty case is tested because 0 - 1
  // would wrap to a huge unsigned count.
  const std::size_t bins = unit.m_afBinEdges.empty() ? 0 : unit.m_afBinEdges.size() - 1;
  aeolyx_engine_lib::CFloatMatrix values;
  values.Resize(sectors, bins);
  const plotting::CSettingsGroupMPlotPolarSurface group = GetSettingsGroup();
  for (std::size_t bin = 0; bin < bins; ++bin) {
    for (std::size_t sector = 0; sector < sectors; ++sector) {
      // The profiles lie bin after bin with the sectors inside each: with 16 sectors, bin 2 and
      // sector 3 is cell 35.
      const std::size_t cell = bin * sectors + sector;
      // A cell beyond the end of the profile list counts as missing, just like one without a valid
      // fit.
      values(sector, bin) =
          cell >= unit.m_aCellProfiles.size() ? kShearMissing
          : kind == kShearKindLogLaw
              ? aeolyx_engine_lib::GetRoughnessLengthOr(unit.m_aCellProfiles[cell], kShearMissing)
              : aeolyx_engine_lib::GetPowerLawExponentOr(unit.m_aCellProfiles[cell], kShearMissing);
    }
  }
  ApplySettingsGroup(group);
  const SShearParameterStyle& style = GetShearParameterStyle(kind);
  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall = unit.m_Profile;
  m_polarSettings.m_strTitle = JoinTitle(style.m_szName + overall.GetProfileNameSuffix(), overall.m_sName);
  m_polarSettings.m_strRadialUnits = unit.m_sBinColumnUnits;
  m_polarSettings.m_strCornerHeading = unit.m_sBinColumnLabel;
  // The ring limits are the same edges that sized the matrix, so rings and columns agree in
  // number.
  m_aClassLimits = unit.m_afBinEdges;
  m_surfaceSettings.m_strLegendTitle = style.m_szUnits;
  m_values = std::move(values);
}

}  // namespace ui
