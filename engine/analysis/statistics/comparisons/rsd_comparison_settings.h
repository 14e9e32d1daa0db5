#pragma once
// The settings of a remote-sensing device's test against a reference mast:
// the two datasets with the columns compared, the column groups of their
// shear profiles and the thresholds every result is judged by, with the
// thresholds' JSON text that the user's profile keeps.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CTimeContext;
class CWorkbook;

// The thresholds of one range of reference speeds.
struct SThresholdSet {
  float m_fMinimumDRRInPercent = 80.0f;  // availability of the device's data
  float m_fMinimumSlope = 0.98f;
  float m_fMaximumSlope = 1.01f;
  float m_fMinimumOffset = -0.3f;  // m/s
  float m_fMaximumOffset = 0.3f;
  float m_fMinimumRSquaredOverall = 0.98f;
  float m_fMinimumRSquaredDominantSectors = 0.99f;  // count-weighted
  float m_fMinimumMeanDeviation = -0.5f;            // device - reference, m/s
  float m_fMaximumMeanDeviation = 0.5f;
  float m_fMaximumStdDevOfDeviation = 1.0f;

  // Every pair within a relative 1e-4 (an absolute 1e-4 next to 0).
  bool operator==(const SThresholdSet& other) const;
};

struct SRSDComparisonTestThresholds {
  virtual ~SRSDComparisonTestThresholds();

  // The JSON text of the profile: "virarurar" holding both sets by name,
  // each value widened to double in its shortest exact form, indented by
  // four spaces.
  std::string ToJsonText() const;
  // Starts from the defaults and reads the sets and their values by name,
  // stopping at the first that is missing. A text that does not parse
  // leaves the defaults; a value that is not a finite number keeps its
  // default, since a threshold that is no number would let its test pass.
  void FromJsonText(const std::string& text);

  SThresholdSet m_Above2MPS;  // reference speed at least 2 m/s
  SThresholdSet m_4to16MPS;   // reference speed 4 to 16 m/s
};

// One dataset of the comparison.
class CRSDComparisonDatasetSettings {
 public:
  CRSDComparisonDatasetSettings() = default;
  CRSDComparisonDatasetSettings(const CRSDComparisonDatasetSettings&) = default;
  CRSDComparisonDatasetSettings& operator=(const CRSDComparisonDatasetSettings&) = default;
  virtual ~CRSDComparisonDatasetSettings();

  // False for the dataset already chosen; otherwise keys of another
  // dataset become the new dataset's primary speed (direction) column.
  bool SetDataset(const CWorkbook& workbook, const std::string& datasetID);
  // The given keys, each replaced by the primary column when it names
  // another dataset; true when the ID or a key changed.
  bool SetDatasetAndColumns(const CWorkbook& workbook, const std::string& datasetID, const TriKey& speed,
                            const TriKey& direction);

  std::string m_idDataset;
  TriKey m_kSpeedColumn;
  TriKey m_kDirectionColumn;
  std::vector<std::vector<std::string>> m_aasShearColumnIDs;  // one group per shear profile
};

struct SRSDComparisonSettings {
  SRSDComparisonSettings() = default;
  // The datasets and thresholds; the column list starts empty.
  SRSDComparisonSettings(const SRSDComparisonSettings& other);
  SRSDComparisonSettings& operator=(const SRSDComparisonSettings&) = default;
  virtual ~SRSDComparisonSettings();

  // The first active LiDAR or SoDAR dataset as the device, the first
  // active mast or station as the reference; true.
  bool SetDefaultDatasets(const CWorkbook& workbook);
  // The device's ID, then the reference's when it differs.
  std::vector<std::string> GetDatasetIDs() const;
  // The keys of each shear group in its dataset's current frame, the
  // device's groups first; IDs that name no column are skipped.
  std::vector<std::vector<TriKey>> GetShearColumnKeyGroups(const CWorkbook& workbook) const;
  // The datasets, in workbook order, whose chosen columns stand at more
  // than `maximum` height levels.
  std::vector<std::string> GetDatasetIDsWithTooManyHeights(const CWorkbook& workbook, std::size_t maximum) const;
  // The grid on which the device's steps pair with the reference's: the
  // reference speed column's, the device's values resampled onto it, so
  // that two records whose steps lie off each other (another step, or
  // stamps minutes apart) still pair. Unset without that column's frame.
  CTimeContext GetPairingGrid(const CWorkbook& workbook) const;
  // The filter on the pairing grid: what compares the two datasets pairs
  // there always.
  CFilterCriteria OnPairingGrid(const CWorkbook& workbook, const CFilterCriteria& filter) const;
  // The filter of the pairs the test compares: on the pairing grid, the
  // flag criterion taking in the columns of conditions read on another grid
  // too (their steps, taken onto the pairing grid, name no column).
  CFilterCriteria ForPairs(const CWorkbook& workbook, const CFilterCriteria& filter) const;
  // The same for a figure of each dataset of its own: on the pairing grid
  // when the filter asks concurrency across datasets (the steps common to
  // both are then the pairs), else the filter as it is.
  CFilterCriteria ForConcurrentSteps(const CWorkbook& workbook, const CFilterCriteria& filter) const;

  std::vector<TriKey> m_akColumns;  // chosen in the window's column list
  CRSDComparisonDatasetSettings m_RSDDataset;
  CRSDComparisonDatasetSettings m_ReferenceDataset;
  SRSDComparisonTestThresholds m_Thresholds;
};

}  // namespace aeolyx_engine_lib
