#pragma once
// Two co-located anemometers combined into one column. Reconstruct and
// average (kind 1500) averages the two mean speeds; where one sensor has no
// usable value and is not tower-shaded, its value is rebuilt from the other
// with the orthogonal line of the wind-direction sector of the step. The
// SD/maximum variant (kind 1510) averages the two SD or maximum columns
// without regression, combining two SDs as the user's preference says.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CVizadivaRegressionBySector;

class CCalculatedColumnDefinitionReconstructAndAverage final : public CCalculatedColumnDefinition {
 public:
  // Kind 1500; the first, second and direction inputs with empty column IDs.
  CCalculatedColumnDefinitionReconstructAndAverage();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  // Mean horizontal wind speed.
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  bool GetOutputHeight(const CDataFrame& frame, float& height) const override;
  // Status 5 for an input not found, 33 for a direction input that is not
  // a mean direction, 2 for fewer than one sector or a least R2 that is no
  // number.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // 72 sectors, 20 occurrences, R2 0.9 and the three inputs emptied; other
  // inputs and both switches stay.
  void ResetToDefaults() override;
  // The first two mean speeds (highest first) and the direction column
  // nearest in height to the first.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // Checks the inputs and fits the sectors into `unit` (over the workbook
  // when the frame belongs to one); false when the check fails.
  bool RunRegressionBySector(const CDataFrame& frame, CVizadivaRegressionBySector& unit) const;

  // u16 version 0 ("CCalculatedColumnDefinitionReconstructAndAverage"), the
  // base part, sectors (i32), occurrences (i32), least R2 (f32).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_iNumSectors = 72;
  std::int32_t m_iMinOccurrences = 20;  // concurrent pairs a sector needs before it reconstructs
  float m_fMinR2 = 0.9f;                // least R2 a sector needs
};

class CCalculatedColumnDefinitionReconstructAndAverageSDMax final : public CCalculatedColumnDefinition {
 public:
  // Kind 1510; the first and second inputs with empty column IDs.
  CCalculatedColumnDefinitionReconstructAndAverageSDMax();

  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  bool GetOutputHeight(const CDataFrame& frame, float& height) const override;
  // Status 5 unless both inputs are found.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Both switches off, only the two inputs, emptied.
  void ResetToDefaults() override;
  // The first two speed SD columns (highest first), else the first two
  // columns of any kind.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionReconstructAndAverageSDMax"),
  // the base part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// The combination of two SDs at one step by the user's preference
// "SDDownsampleMethod": 0 their mean, 1 their root mean square, 2 the pooled
// SD of the two samples with means meanA and meanB (missing when the
// expression under the root is negative).
float CombineStandardDeviations(std::int32_t mode, float sdA, float sdB, float meanA, float meanB);

void RegisterReconstructDefinitions();

}  // namespace aeolyx_engine_lib
