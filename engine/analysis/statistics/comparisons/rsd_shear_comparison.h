#pragma once
// The wind shear a remote-sensing device measures beside that of its
// reference mast: one profile per column group chosen for each dataset,
// then the profiles of the two paired by their two heights, with the time
// steps, the shear exponents and their relative difference.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CRSDComparisonDatasetSettings;
class CWorkbook;
struct SRSDComparisonSettings;

struct SShearComparisonRow {
  std::string m_sRSDHeights;  // "80m & 60m"
  std::string m_sReferenceHeights;
  std::int32_t m_iRSDTimeSteps = 0;  // shared by the levels; -1 when they differ
  std::int32_t m_iReferenceTimeSteps = 0;
  // The missing value where the side has no valid fit (no step, or none
  // that fits): an exponent of no data is none, not 0.
  float m_fRSDShearExponent = MissingValue;
  float m_fReferenceShearExponent = MissingValue;
  float m_fDifference = 0.0f;  // (device - reference) / device; 0 without both exponents
};

class CVizadivaWindShearProfileKitAndCaboodle : public callbacks::CCallbackTransmitter {
 public:
  ~CVizadivaWindShearProfileKitAndCaboodle() override;

  // Both datasets' profiles and the rows; false, the previous results
  // kept, when a dataset has no frame. Across datasets the profiles take
  // the steps at which all chosen columns pass the filter.
  bool Generate(const CWorkbook& workbook, const SRSDComparisonSettings& settings, const CFilterCriteria& filter);
  // The rows from the two sets of profiles: each device profile with the
  // first reference profile of the same two heights (within the first
  // device profile's height tolerance), then the unmatched reference
  // profiles; true when there is a row.
  bool BuildComparisonRows();
  // The dataset's shear settings: its chosen groups' columns, the
  // time-series mean and the groups as the two-height combinations.
  static CVizadivaSettingsWindShear MakeWindShearSettingsForDataset(const CWorkbook& workbook,
                                                                    const CFilterCriteria& filter, bool enforce,
                                                                    const CRSDComparisonDatasetSettings& dataset);

  CVizadivaWindShearProfileCaboodle m_RSDCaboodle;
  CVizadivaWindShearProfileCaboodle m_ReferenceCaboodle;
  std::vector<SShearComparisonRow> m_aRows;
  std::string m_sRSDName;
  std::string m_sReferenceName;
};

}  // namespace aeolyx_engine_lib
