#include "engine/io/database/stored_procedure_catalogue.h"

#include "engine/foundation/texts/string_utilities.h"

#include <algorithm>

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kOpen = kOpenRevision;

SStoredProcedureEntry Read(const char* name, std::int64_t parameters, std::uint64_t first,
                                   std::uint64_t last) {
  return {name, parameters, first, last, true, false, true};
}

SStoredProcedureEntry Write(const char* name, std::int64_t parameters, std::uint64_t first,
                                    std::uint64_t last, bool prepareOnce) {
  return {name, parameters, first, last, false, prepareOnce, false};
}

std::vector<SStoredProcedureEntry> MakeCatalogue() {
  return {
      Read(kReadInterfaceDescriptionProcedure, 1, 0, kOpen),
      Read("aeolyx_ReadListOfDataSets", 1, 1, 4),
      Read("aeolyx_ReadListOfDataSetsR2", 2, 5, 6),
      Read("aeolyx_ReadListOfDataSetsR3", 2, 7, kOpen),
      Read("aeolyx_ReadDataColumnProperties", 2, 1, 3),
      Read("aeolyx_ReadDataColumnPropertiesR2", 2, 4, kOpen),
      Read("aeolyx_ReadAllDataColumns", 4, 1, kOpen),
      Read("aeolyx_ReadDataColumn", 5, 1, kOpen),
      Read("aeolyx_ReadDataColumnWithStepNumber", 5, 1, kOpen),
      Read("aeolyx_ReadFlagProperties", 2, 1, kOpen),
      Read("aeolyx_ReadFlaggedSegments", 2, 1, kOpen),
      Read("aeolyx_ReadDocumentHistory", 2, 1, 3),
      Read("aeolyx_ReadDocumentHistoryR2", 2, 4, kOpen),
      Read("aeolyx_ReadCalibrationEvents", 4, 4, kOpen),
      Read("aeolyx_ReadReviewerInfo", 4, 5, kOpen),
      Read("aeolyx_ReadWebBasedDatasetInfo", 2, 5, kOpen),
      Write("aeolyx_WriteDataPoint", 5, 1, kOpen, true),
      Write("aeolyx_DeleteFlaggedSegments", 4, 1, kOpen, false),
      Write("aeolyx_WriteFlaggedSegment", 6, 1, 1, true),
      Write("aeolyx_WriteFlaggedSegmentR2", 6, 2, kOpen, true),
      Write("aeolyx_AddFlag", 8, 1, 1, true),
      Write("aeolyx_UpdateFlag", 8, 1, 1, true),
      Write("aeolyx_DeleteFlag", 3, 1, 1, true),
      Write("aeolyx_DeleteFlagR2", 3, 2, kOpen, true),
      Write("aeolyx_AddOrUpdateFlag", 9, 2, 2, true),
      Write("aeolyx_AddOrUpdateFlagR2", 12, 3, kOpen, true),
      Write("aeolyx_WriteDataColumnProperties", 10, 1, 1, true),
      Write("aeolyx_AddOrUpdateColumn", 12, 2, 3, true),
      Write("aeolyx_AddOrUpdateColumnR2", 13, 4, kOpen, true),
      Write("aeolyx_WriteDocumentHistoryEvent", 13, 1, 3, true),
      Write("aeolyx_WriteDocumentHistoryEventR2", 14, 4, 5, true),
      Write("aeolyx_WriteDocumentHistoryEventR3", 15, 6, kOpen, true),
      Write("aeolyx_AddOrUpdateDataset", 23, 2, 4, true),
      Write("aeolyx_AddOrUpdateDatasetR2", 25, 5, 5, true),
      Write("aeolyx_AddOrUpdateDatasetR3", 26, 6, 6, true),
      Write("aeolyx_AddOrUpdateDatasetR4", 28, 7, kOpen, true),
      Write("aeolyx_DeleteCalibrationEvents", 5, 4, kOpen, false),
      Write("aeolyx_WriteCalibrationEvent", 8, 4, 5, true),
      Write("aeolyx_WriteCalibrationEventR2", 9, 6, kOpen, true),
      Write("aeolyx_WriteDataFollowUp", 1, 4, kOpen, false),
      Write("aeolyx_DeleteReviewerInfo", 5, 5, kOpen, false),
      Write("aeolyx_WriteReviewerInfo", 5, 5, kOpen, true),
      Write("aeolyx_WriteDocumentHistoryNotes", 3, 5, kOpen, false),
      Write("aeolyx_WriteConcluded", 3, 5, kOpen, false),
      Write("aeolyx_WriteDataColumn", 4, 6, kOpen, false),
      Write("aeolyx_WriteNewDataStructure", 0, 0, 0, false),
  };
}

bool Holds(const SStoredProcedureEntry& entry, std::uint64_t revision) {
  return entry.m_nFirstRevision <= revision && revision <= entry.m_nLastRevision;
}

}  // namespace

std::int16_t SStoredProcedureEntry::GetExtraParameterCount(EDatabaseServerType type) const {
  if (m_bHasReturnValue) return 0;
  return type == EDatabaseServerType::MYSQL && m_strName == "aeolyx_WriteDataFollowUp" ? 2 : 1;
}

const std::vector<SStoredProcedureEntry>& StoredProcedureCatalogue() {
  static const std::vector<SStoredProcedureEntry> catalogue = MakeCatalogue();
  return catalogue;
}

std::optional<SStoredProcedureEntry> FindStoredProcedure(std::uint64_t revision, std::string_view name) {
  const auto& catalogue = StoredProcedureCatalogue();
  const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                  [&](const SStoredProcedureEntry& entry) { return entry.m_strName == name; });
  if (found == catalogue.end() || !Holds(*found, revision)) return std::nullopt;
  return *found;
}

std::vector<SStoredProcedureEntry> GetStoredProceduresForRevision(std::uint64_t revision) {
  std::vector<SStoredProcedureEntry> entries;
  for (const auto& entry : StoredProcedureCatalogue()) {
    if (Holds(entry, revision)) entries.push_back(entry);
  }
  return entries;
}

std::string DatabaseNameOfProcedure(std::string_view name, EDatabaseServerType type) {
  std::string text(name);
  if (type == EDatabaseServerType::ORACLE) {
    std::replace(text.begin(), text.end(), '_', '.');
    utilities::ToUpperCaseAscii(text);
  } else if (type == EDatabaseServerType::POSTGRESQL) {
    utilities::ToLowerCase(text);
  }
  return text;
}

}  // namespace aeolyx_engine_lib
