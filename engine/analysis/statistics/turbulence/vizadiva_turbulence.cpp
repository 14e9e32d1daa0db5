/*
 * Holds what turbulence results have in common: the settings and filter text of a run, and lists
 * of one figure per bin for plots and tables. The lists are built through GetNumberOfBins and
 * GetBin. A run for a single speed column starts with Begin, which clears the old state, finds the
 * columns and reports whether there is anything to calculate.
 */
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

CVizadivaTurbulence::~CVizadivaTurbulence() = default;

// Places each bin at the middle of its slot in index units, so bins 0, 1 and 2 lie at 0.5, 1.5 and
// 2.5 whatever speed or direction they cover.
std::vector<float> CVizadivaTurbulence::GetBinPositions() const {
  std::vector<float> positions(GetNumberOfBins());
  for (std::size_t k = 0; k < positions.size(); ++k) {
    positions[k] = static_cast<float>(k) + 0.5f;
  }
  return positions;
}

// Reset runs before the arguments are copied, so neither may refer to this object's own settings
// or filter text.
void CVizadivaTurbulence::Prepare(const CVizadivaSettingsTurbulence& settings, const std::string& filterDescription) {
  Reset();
  m_pSettings = std::make_shared<const CVizadivaSettingsTurbulence>(settings);
  m_sFilterDescription = filterDescription;
}

void CVizadivaTurbulence::Reset() {
  m_pSettings.reset();
  m_iTIDecimals = 3;
  m_nValuesUsed = 0;
  m_sFilterDescription.clear();
}

// The caller names the figure by a pointer to member, so one loop serves every float held directly
// in a bin.
std::vector<float> CVizadivaTurbulence::Collect(float CVizadivaTurbulenceBin::*figure) const {
  std::vector<float> values(GetNumberOfBins());
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k] = GetBin(k).*figure;
  }
  return values;
}

std::vector<float> CVizadivaTurbulence::GetMeanTIs() const { return Collect(&CVizadivaTurbulenceBin::m_fMean); }
std::vector<float> CVizadivaTurbulence::GetMaxTIs() const { return Collect(&CVizadivaTurbulenceBin::m_fMax); }

// Has its own loop because the P90 sits in a nested struct, out of reach of the member pointer
// that Collect takes.
std::vector<float> CVizadivaTurbulence::GetRepresentativeTIs() const {
  std::vector<float> values(GetNumberOfBins());
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k] = GetBin(k).m_NormalKeyTIs.m_fP90;
  }
  return values;
}

CVizadivaTurbulenceSingle::~CVizadivaTurbulenceSingle() = default;

void CVizadivaTurbulenceSingle::TakeLook(const CDataColumn& speed) {
  m_sLabel = speed.GetLabel(false);
  m_iColor = GetDisplayColor(speed);
}

// On false the settings and filter text are already stored, but columns may be only partly filled
// and must not be used.
bool CVizadivaTurbulenceSingle::Begin(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                                      const std::string& filterDescription, bool withDirection, SColumns& columns) {
  Prepare(settings, filterDescription);
  CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  columns.m_pFrame = dataset != nullptr ? dataset->GetDataFrame("") : nullptr;
  if (columns.m_pFrame == nullptr) {
    return false;
  }
  if (withDirection) {
    columns.m_pDirection = columns.m_pFrame->FindColumnByTriKey(settings.m_kWDColumn);
    if (columns.m_pDirection == nullptr) {
      return false;
    }
  }
  if (settings.m_akSpeedColumns.empty()) {
    return false;
  }
  // Only the first of the chosen speed columns is used; its TI column is found from it.
  columns.m_pSpeed = columns.m_pFrame->FindColumnByTriKey(settings.m_akSpeedColumns.front());
  columns.m_pTI = columns.m_pSpeed != nullptr ? FindTIColumn(*columns.m_pSpeed) : nullptr;
  if (columns.m_pTI == nullptr) {
    return false;
  }
  TakeLook(*columns.m_pSpeed);
  m_iTIDecimals = columns.m_pTI->GetPreferredUnits();
  // Off the filter's grid the TI is read from the frame resampled onto it
  // (made on a miss); without one every bin would come out empty.
  return workbook.GetResampledDataColumn(columns.m_pTI->GetTriKey(), settings.m_FilterCriteria.GetTimeContext()) !=
         nullptr;
}

// Reads the TI on the chain's own grid. An empty result can also mean that no such column was
// available.
std::vector<float> CVizadivaTurbulence::GetTIValues(const CWorkbook& workbook, const CDataColumn& ti,
                                                    const CSegmentChain& chain) {
  const CDataColumn* column = workbook.GetResampledDataColumn(ti.GetTriKey(), chain);
  return column != nullptr ? column->GetValues(chain, false) : std::vector<float>();
}

}  // namespace aeolyx_engine_lib
