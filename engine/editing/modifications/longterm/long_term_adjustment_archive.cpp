// The long-term adjustment's record in the workbook file, with the gates
// of its older schemas.

#include <algorithm>
#include <array>
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <string_view>
#include <utility>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/kinds/mcp_methods.h"

namespace aeolyx_engine_lib {

namespace {

constexpr char kDamaged[] = "ERROR_LFO_AEOLYX_DAMAGED";
// cereal marks the first use of a class name in an archive by this bit of
// its id.
constexpr std::uint32_t kNewClassName = 0x80000000;

// The registered names under which the direction and temperature
// algorithms are stored; literals, so that each lives as long as the program
// and ends in a NUL.
constexpr std::array<std::pair<EMCPAlgorithm, std::string_view>, 9> kAlgorithmClasses{{
    {EMCPAlgorithm::LINEAR_LEAST_SQUARES, "aeolyx_engine_lib::CMCPAlgorithmLinearLeastSquares"},
    {EMCPAlgorithm::TOTAL_LEAST_SQUARES, "aeolyx_engine_lib::CMCPAlgorithmLinearOrthogonal"},
    {EMCPAlgorithm::VARIANCE_RATIO, "aeolyx_engine_lib::CMCPAlgorithmVarianceRatio"},
    {EMCPAlgorithm::WEIBULL_FIT, "aeolyx_engine_lib::CMCPAlgorithmWeibullFit"},
    {EMCPAlgorithm::SPEEDSORT, "aeolyx_engine_lib::CMCPAlgorithmSpeedSort"},
    {EMCPAlgorithm::VERTICAL_SLICE, "aeolyx_engine_lib::CMCPAlgorithmVerticalSlice"},
    {EMCPAlgorithm::BULK_SPEED_RATIO, "aeolyx_engine_lib::CMCPAlgorithmBulkSpeedRatio"},
    {EMCPAlgorithm::MATRIX_TIME_SERIES, "aeolyx_engine_lib::CMCPAlgorithmMatrixTimeSeries"},
    {EMCPAlgorithm::CONSTANT_OFFSET, "aeolyx_engine_lib::CMCPAlgorithmConstantOffset"},
}};

// A new algorithm of a stored type: the damaged-file error for a type the
// program does not know, the error of a method that is not built for one
// it knows but lacks.
std::unique_ptr<CMCPAlgorithm> MakeStoredAlgorithm(EMCPAlgorithm type) {
  if (FindMCPMethod(type) == nullptr) {
    throw callbacks::general_exception(kDamaged);
  }
  std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(type);
  if (algorithm == nullptr) {
    throw callbacks::general_exception(kMCPAlgorithmNotAvailableKey, GetMCPAlgorithmDisplayName(type), 3);
  }
  return algorithm;
}

// cereal's record of a polymorphic pointer: the id of the class name (the
// name itself on its first use), the valid flag, the object.
void SaveNamedAlgorithm(cereal::BinaryOutputArchive& ar, const CMCPAlgorithm* algorithm) {
  if (algorithm == nullptr) {
    utilities::SaveOwnClassPointerStart(ar, false);
    return;
  }
  const auto entry = std::find_if(kAlgorithmClasses.begin(), kAlgorithmClasses.end(), [algorithm](const auto& known) {
    return known.first == algorithm->GetAlgorithmType();
  });
  // cereal keys its table of names by the pointer, not the text: the name
  // must outlive the archive, or a later name allocated at the same address
  // is taken for the first and written as its id.
  const std::uint32_t id = ar.registerPolymorphicType(entry->second.data());
  ar(id);
  if ((id & kNewClassName) != 0) {
    ar(std::string(entry->second));
  }
  ar(std::uint8_t{1});
  algorithm->save(ar);
}

// The stored algorithm; the member's own when none is stored.
void LoadNamedAlgorithm(cereal::BinaryInputArchive& ar, std::unique_ptr<CMCPAlgorithm>& algorithm) {
  const std::string name = utilities::LoadPolymorphicPointerStart(ar);
  if (name.empty()) {
    return;
  }
  const auto entry = std::find_if(kAlgorithmClasses.begin(), kAlgorithmClasses.end(),
                                  [&name](const auto& known) { return known.second == name; });
  if (entry == kAlgorithmClasses.end()) {
    throw callbacks::general_exception(kDamaged);
  }
  std::unique_ptr<CMCPAlgorithm> stored = MakeStoredAlgorithm(entry->first);
  stored->load(ar);
  algorithm = std::move(stored);
}

void LoadColumnIDs(cereal::BinaryInputArchive& ar, std::string& speed, std::string& direction,
                   std::string& temperature) {
  utilities::LoadArchiveText(ar, speed);
  utilities::LoadArchiveText(ar, direction);
  utilities::LoadArchiveText(ar, temperature);
}

// Type id and record, as few bytes as one can take.
constexpr std::uint64_t kLeastAlgorithmBytes = 4 + 2 + 4;

}  // namespace

void CLongTermAdjustment::save(cereal::BinaryOutputArchive& ar) const {
  ar(m_nSchema, m_nID, m_sTargetDatasetID, m_sTargetSpeedColumnID, m_sTargetDirectionColumnID,
     m_sTargetTemperatureColumnID);
  ar(m_referenceOption.m_nVersion, static_cast<std::int32_t>(m_referenceOption.m_eKind), m_referenceOption.m_sDatasetID,
     m_referenceOption.m_nAdjustmentID);
  ar(m_sReferenceSpeedColumnID, m_sReferenceDirectionColumnID, m_sReferenceTemperatureColumnID);
  m_referenceDataRestriction.save(ar);
  ar(m_sDescription, m_bSelected, m_nTimeStepOfComparisonMinutes);
  m_concurrentDataRestriction.save(ar);
  ar(m_eMethod, static_cast<std::uint64_t>(m_apSpeedAlgorithms.size()));
  for (const auto& algorithm : m_apSpeedAlgorithms) {
    SaveMCPAlgorithmWithType(ar, *algorithm);
  }
  SaveNamedAlgorithm(ar, m_pDirectionAlgorithm.get());
  SaveNamedAlgorithm(ar, m_pTemperatureAlgorithm.get());
  ar(m_nSynthesisAlgorithmIndex, m_bOverwriteMeasuredData);
  m_requestedExtendedDateRange.save(ar);
  // The inputs are of one class: cereal's own-class pointer form.
  utilities::SaveOwnClassPointerStart(ar, m_pPathwayInputs != nullptr);
  if (m_pPathwayInputs != nullptr) {
    m_pPathwayInputs->save(ar);
  }
  m_extrapolationResults.save(ar);
  ar(m_bTimeStepOfComparisonChosen);
}

void CLongTermAdjustment::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, "CLongTermAdjustment");
  ar(m_nID);
  utilities::LoadArchiveText(ar, m_sTargetDatasetID);
  if (schema > 3) {
    LoadColumnIDs(ar, m_sTargetSpeedColumnID, m_sTargetDirectionColumnID, m_sTargetTemperatureColumnID);
  }
  if (schema >= 1) {
    utilities::LoadArchiveSchema(ar, 0, "CReferenceOption");
    utilities::LoadEnum(ar, m_referenceOption.m_eKind);
    utilities::LoadArchiveText(ar, m_referenceOption.m_sDatasetID);
    ar(m_referenceOption.m_nAdjustmentID);
  }
  if (schema > 3) {
    LoadColumnIDs(ar, m_sReferenceSpeedColumnID, m_sReferenceDirectionColumnID, m_sReferenceTemperatureColumnID);
  }
  m_referenceDataRestriction.load(ar);
  utilities::LoadArchiveText(ar, m_sDescription);
  utilities::LoadBool(ar, m_bSelected);
  ar(m_nTimeStepOfComparisonMinutes);
  m_concurrentDataRestriction.load(ar);
  if (schema > 1) {
    ar(m_eMethod);
  }
  if (schema >= 1) {
    const std::uint64_t count = utilities::LoadArchiveCount(ar, kLeastAlgorithmBytes);
    m_apSpeedAlgorithms.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
      std::unique_ptr<CMCPAlgorithm> algorithm = MakeStoredAlgorithm(static_cast<EMCPAlgorithm>(utilities::LoadInt32(ar)));
      algorithm->load(ar);
      m_apSpeedAlgorithms.push_back(std::move(algorithm));
    }
    LoadNamedAlgorithm(ar, m_pDirectionAlgorithm);
    LoadNamedAlgorithm(ar, m_pTemperatureAlgorithm);
  }
  ar(m_nSynthesisAlgorithmIndex);
  utilities::LoadBool(ar, m_bOverwriteMeasuredData);
  m_requestedExtendedDateRange.load(ar);
  if (schema >= 1) {
    if (utilities::LoadOwnClassPointerStart(ar, "CLongTermAdjustment")) {
      auto inputs = std::make_unique<CZKPathwayInputs>();
      inputs->load(ar);
      m_pPathwayInputs = std::move(inputs);
    }
    m_extrapolationResults.load(ar);
  }
  m_bTimeStepOfComparisonChosen = false;
  if (schema >= 5) {
    utilities::LoadBool(ar, m_bTimeStepOfComparisonChosen);
  }
  CopyZKSettingsFromInputs();
  AssignSpeedAlgorithmColours();
}

}  // namespace aeolyx_engine_lib
