/*
 * Joins a polar plot to a colour scale: drawing and layout run the circle's step first and the
 * scale's after it. Settings travel through a group object: the plot fills it, the dialog's copies
 * overwrite parts of it, and taking it back rebuilds the pens and brushes. The table is written as
 * text turned round, with classes as lines and sectors as columns.
 */
#include "plotting/plot_polar_class_table.h"

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/sector_labels.h"

namespace plotting {

MPlotPolarClassTable::MPlotPolarClassTable(QWidget* pParent) : MPlotPolar(pParent) { m_bUseAxisRange = false; }

MPlotPolarClassTable::~MPlotPolarClassTable() = default;

void MPlotPolarClassTable::Draw(platform::CDrawContext& dc) {
  MPlotPolar::Draw(dc);
  DrawColorSchemeLegend(dc);
}

void MPlotPolarClassTable::UpdateLayout() {
  RecalcLayout();
  // RecalcLayout has already placed the scale, but with its former levels, so it is placed again
  // once they are renewed.
  UpdateColorSchemeLegend();
  LayoutColorSchemeLegend();
}

void MPlotPolarClassTable::RecalcLayout() {
  MPlotPolar::RecalcLayout();
  LayoutColorSchemeLegend();
}

void MPlotPolarClassTable::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotPolar::GetSettingsCopies(copies);
  copies.surface = m_surfaceSettings;
  GetColorSchemeNames(copies.colorSchemeNames);
}

void MPlotPolarClassTable::FillSettingsGroup(CSettingsGroupMPlotPolarClassTable& group) const {
  group.m_Plot.CopyValues(m_settings);
  group.m_Polar = m_polarSettings;
  group.m_Surface = m_surfaceSettings;
}

void MPlotPolarClassTable::TakeSettingsGroup(const CSettingsGroupMPlotPolarClassTable& group) {
  m_settings.CopyValues(group.m_Plot);
  m_polarSettings = group.m_Polar;
  m_surfaceSettings = group.m_Surface;
  CreateDrawingObjects();
}

void MPlotPolarClassTable::TakeSettingsCopies(const SPlotSettingsCopies& copies,
                                              CSettingsGroupMPlotPolarClassTable& group) const {
  // Starts from the plot's own settings, so a part the copies leave out keeps its present value.
  FillSettingsGroup(group);
  group.m_Plot.CopyValues(copies.general);
  if (copies.polar) {
    group.m_Polar = *copies.polar;
  }
  if (copies.surface) {
    group.m_Surface = *copies.surface;
  }
}

void MPlotPolarClassTable::WriteClassTable(std::ofstream& file, const std::string& corner,
                                           const std::string& classUnits, int valueDigits) const {
  const std::size_t sectors = GetSectorCount();
  file << corner;
  for (const std::string& label : aeolyx_engine_lib::GetSectorLabels(
           static_cast<std::int32_t>(sectors), aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings())) {
    file << '\t' << label;
  }
  file << '\n';
  const int limitDigits = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(m_aClassLimits, 7));
  // A class needs both its limits: a column without an upper one gets no line.
  for (std::size_t i = 0; i < GetClassCount() && i + 1 < m_aClassLimits.size(); ++i) {
    file << FormatPolarNumber(m_aClassLimits[i], limitDigits) << " - "
         << FormatPolarNumber(m_aClassLimits[i + 1], limitDigits);
    if (!classUnits.empty()) {
      file << (classUnits == "%" ? "" : " ") << classUnits;
    }
    for (std::size_t j = 0; j < sectors; ++j) {
      file << '\t';
      // The tab is already written, so a missing value leaves an empty cell and later sectors stay
      // in their columns.
      if (m_values(j, i) != kMissing) {
        file << FormatPolarNumber(m_values(j, i), valueDigits);
      }
    }
    file << '\n';
  }
}

}  // namespace plotting
