#pragma once
// Columns that no data frame holds but that can be computed for every step
// of a frame's columns: the power-law shear exponent and surface roughness
// of the speed profile, the exponent alone, and the veer rate of the
// direction profile. The container keeps each generated column under the
// settings it was made for, so that a later request with equal settings
// finds it; a frame's query view owns one and drops it with its caches.
// Entries are never removed while the container lives, so an index into a
// list stays valid.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/statistics/optional_float.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/filter_criterion_flag.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CGingerbreadColumnContainer {
 public:
  // What identifies a generated shear column.
  struct SShearColumnKey {
    bool m_bVeerFilter = false;  // the settings enforce a maximum veer
    std::vector<std::string> m_asColumnIDs;  // the frame's speed columns, in order
    std::int32_t m_iMeasurementType = 0;
    CFilterCriterionFlag m_flagCriterion;
    COptionalFloat m_ofDisplacementHeightOverride;
  };
  // The shear columns of the columns of two height levels.
  struct SHeightPairEntry {
    float m_fHighestHeight = 0.0f;  // metres
    float m_fLowestHeight = 0.0f;
    CDataColumn m_exponentColumn;
    CDataColumn m_roughnessColumn;
  };
  struct SShearColumnEntry {
    float m_fHighestHeight = 0.0f;  // metres, among the key's columns
    float m_fLowestHeight = 0.0f;
    CDataColumn m_exponentColumn;   // "Power Law Exponent"
    CDataColumn m_roughnessColumn;  // "Surface Roughness", metres
    std::vector<SHeightPairEntry> m_aHeightPairs;
    CDataColumn m_veerColumn;  // between the highest and lowest directions, with the veer filter
    SShearColumnKey m_key;
  };
  struct SPowerLawColumnEntry {
    CDataColumn m_exponentColumn;
    SShearColumnKey m_key;
  };
  struct SVeerColumnEntry {
    CDataColumn m_column;
    bool m_bAbsolute = false;
    std::vector<std::string> m_asColumnIDs;  // the frame's direction columns
    CFilterCriterionFlag m_flagCriterion;
  };

  // Empty lists over the frame's columns.
  explicit CGingerbreadColumnContainer(const CDataFrame* frame) : m_pDataFrame(frame) {}
  CGingerbreadColumnContainer(const CGingerbreadColumnContainer&) = delete;
  CGingerbreadColumnContainer& operator=(const CGingerbreadColumnContainer&) = delete;
  // The veer entries go first, then the exponent-only ones, then the shear
  // entries.
  virtual ~CGingerbreadColumnContainer();

  const CDataFrame* GetDataFrame() const { return m_pDataFrame; }
  const std::vector<std::unique_ptr<SShearColumnEntry>>& GetShearEntries() const { return m_aShearEntries; }
  const std::vector<std::unique_ptr<SPowerLawColumnEntry>>& GetPowerLawEntries() const { return m_aPowerLawEntries; }
  const std::vector<std::unique_ptr<SVeerColumnEntry>>& GetVeerEntries() const { return m_aVeerEntries; }

 private:
  const CDataFrame* m_pDataFrame;  // never owned
  std::vector<std::unique_ptr<SShearColumnEntry>> m_aShearEntries;
  std::vector<std::unique_ptr<SPowerLawColumnEntry>> m_aPowerLawEntries;
  std::vector<std::unique_ptr<SVeerColumnEntry>> m_aVeerEntries;
};

}  // namespace aeolyx_engine_lib
