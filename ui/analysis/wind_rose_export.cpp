// The wind rose window's export of the frequency and energy roses of all
// selected datasets: one PNG file per dataset in a folder the user picks,
// named after the dataset so that no ID leads out of that folder.

#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "plotting/export_settings.h"
#include "plotting/plot_polar_rose.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "widgets/application_services.h"
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"

namespace ui {
namespace {

constexpr int kImageSize = 300;

plotting::MPlotExportSettings MakeExportSettings(const plotting::MPlot& rose) {
  plotting::MPlotExportSettings settings;
  settings.m_nImageWidth = kImageSize;
  settings.m_nImageHeight = kImageSize;
  settings.m_bLabelRadialAxis = true;
  settings.m_bLabelAngularAxis = true;
  settings.m_bShowPlotTitle = true;
  settings.m_bShowPlotLegend = true;
  settings.m_settings = rose.GetSettings();
  return settings;
}

}  // namespace

void CDlgAnalyzeWindRose::OnExportGraphs() {
  const auto& roses = m_pFrequencyAndEnergyRoses->GetRoses();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (roses.empty() || pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> folder = pPrompts->ChooseFolder(this, "Export Graphs", "");
  if (!folder) {
    return;
  }
  plotting::MPlotSettings::MPlotLegendSetting& legend = roses.front()->GetSettings().m_legend;
  legend.m_bShown = true;
  legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
  const plotting::MPlotExportSettings settings = MakeExportSettings(*roses.front());
  // The roses drawn, one per dataset of a point.
  const auto entries = GetDatasetsWithFrequencyAndEnergy();
  std::vector<std::string> unwritten;
  bool bAnyWritten = false;
  for (std::size_t i = 0; i < roses.size() && i < entries.size(); ++i) {
    const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(entries[i]->m_idDataset);
    if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
      // Removed since the roses were made.
      continue;
    }
    const std::string& name = entries[i]->m_idDataset.empty() ? entries[i]->m_sLabel : entries[i]->m_idDataset;
    const std::string fileName = file_functions::MakeValidFileName(name) + "_FE_Rose.png";
    if (roses[i]->WritePng(*folder + "/" + fileName, &settings)) {
      bAnyWritten = true;
    } else {
      unwritten.push_back(fileName);
    }
  }
  if (!unwritten.empty()) {
    std::string text = "These graphs could not be written to the folder " + *folder + ":";
    for (const std::string& fileName : unwritten) {
      text += "\n" + fileName;
    }
    pPrompts->ShowMessageBox(
        {this, text, "", platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
  if (bAnyWritten) {
    pPrompts->OpenFolder(*folder);
  }
}

}  // namespace ui
