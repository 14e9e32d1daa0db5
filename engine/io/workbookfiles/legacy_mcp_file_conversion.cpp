// An older MCP file, read whole with the workbooks it names, becomes
// datasets of the import's workbook (its on-site workbooks first, then its
// long-term ones) and the long-term adjustments between them.
#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_file_properties.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {
namespace legacy_mcp_file {

using LegacyFileOpen::SLegacyLongTermAdjustment;

// Dataset nicknames are this short wherever the workbook makes them.
constexpr std::size_t kLegacyNicknameLength = 8;

using TTranslations = std::map<std::size_t, SLegacyTranslation>;

// The dataset the workbook gave the family at the position; the position
// is one the file's reader checked, so a missing entry is a lookup error.
const SLegacyTranslation& FamilyAt(const TTranslations& families, std::int32_t index) {
  if (index < 0) {
    throw std::out_of_range("No dataset at the older position " + std::to_string(index));
  }
  return families.at(static_cast<std::size_t>(index));
}

// What a failed conversion added goes again, so that the workbook is as it
// was.
class CAddedSinceGuard {
 public:
  CAddedSinceGuard(CWorkbook& workbook, CModResultsFileImport& results)
      : m_workbook(workbook),
        m_results(results),
        m_nDatasets(workbook.m_apDatasets.size()),
        m_nAdjustments(workbook.m_apAdjustments.size()) {}
  CAddedSinceGuard(const CAddedSinceGuard&) = delete;
  CAddedSinceGuard& operator=(const CAddedSinceGuard&) = delete;
  ~CAddedSinceGuard() {
    if (m_bDone) {
      return;
    }
    m_workbook.m_apAdjustments.resize(std::min(m_nAdjustments, m_workbook.m_apAdjustments.size()));
    for (std::size_t i = m_nDatasets; i < m_workbook.m_apDatasets.size(); ++i) {
      m_results.m_mapDatasetOrigins.erase(m_workbook.m_apDatasets[i]->m_sDatasetID);
    }
    if (m_workbook.m_apDatasets.size() > m_nDatasets) {
      m_workbook.m_apDatasets.resize(m_nDatasets);
      m_workbook.ReactToChangeInListOfDatasets();
    }
  }
  void Done() { m_bDone = true; }

 private:
  CWorkbook& m_workbook;
  CModResultsFileImport& m_results;
  std::size_t m_nDatasets;
  std::size_t m_nAdjustments;
  bool m_bDone = false;
};

// The older pathway inputs into a fresh set made for the adjustment: the
// spare text, both target overrides (stored as raw 4-byte words), the
// freshly-reset mark, the temperature gradient, the months and the two
// relations' settings.
std::unique_ptr<CZKPathwayInputs> MakePathwayInputs(const LegacyFileOpen::SLegacyBKROTabInputs& legacy,
                                                    const CLongTermAdjustment& adjustment) {
  auto inputs = std::make_unique<CZKPathwayInputs>();
  inputs->CreateDefaultVerticalExtrapolationSettings();
  inputs->ApplyDefaultVerticalExtrapolation(adjustment.m_pWorkbook, adjustment.m_sTargetDatasetID);
  inputs->m_sSpare = legacy.m_sText;
  inputs->m_speedTargetOverride = COptionalFloat(std::bit_cast<float>(legacy.m_fValue1), legacy.m_bSwitch1 != 0);
  inputs->m_temperatureTargetOverride = COptionalFloat(std::bit_cast<float>(legacy.m_fValue2), legacy.m_bSwitch2 != 0);
  inputs->m_bFreshlyReset = legacy.m_bFlag != 0;
  // The older inputs kept two lists of gradients by height, as the first
  // schemas of the current inputs did: the temperature gradient is the first
  // of the second.
  if (!legacy.m_anByHeight2.empty()) {
    inputs->m_fTemperatureGradient = std::bit_cast<float>(legacy.m_anByHeight2.front());
  }
  for (const auto& [year, month] : legacy.m_aYearMonths) {
    inputs->m_selectedMonths.m_aMonths.emplace_back(year, month);
  }
  const auto copy = [](const LegacyFileOpen::SMCPAlgorithmSettingsLinear* older,
                       CMCPAlgorithmSettingsLinear& settings) {
    if (older == nullptr) {
      return;
    }
    LegacyFileOpen::SMCPAlgorithmLinearLeastSquares algorithm;
    algorithm.m_pSettings = std::make_shared<LegacyFileOpen::SMCPAlgorithmSettingsLinear>(*older);
    const auto converted = CWorkbookImporter::ConvertLegacyLinearLeastSquaresAlgorithm(algorithm);
    const auto& linear = static_cast<const CMCPAlgorithmSettingsLinear&>(converted->GetSettings());
    // The relation's label and colour are the inputs' own.
    settings.m_nDirectionSectors = linear.m_nDirectionSectors;
    settings.m_nYearDivisions = linear.m_nYearDivisions;
    settings.m_fCutoffSpeed = linear.m_fCutoffSpeed;
    settings.m_bUseCutoff = linear.m_bUseCutoff;
    settings.m_sAbbreviation = linear.m_sAbbreviation;
    settings.m_bForceZeroIntercept = linear.m_bForceZeroIntercept;
  };
  copy(legacy.m_pSpeedSettings.get(), inputs->m_speedSettings);
  copy(legacy.m_pTemperatureSettings.get(), inputs->m_temperatureSettings);
  return inputs;
}

SLTAColumnSummary ConvertRow(const LegacyFileOpen::SLegacyLTARow& legacy) {
  // The older row named its column and the speed column of a turbulence
  // row by positions in a dataset the scaling made and that was not kept:
  // both stay empty. Its switches and the unit code and colour follow in
  // the current row's order.
  SLTAColumnSummary row{std::string()};
  row.m_bIsSpeedMean = legacy.m_bSwitch1 != 0;
  row.m_bIsSpeedOrTemperatureMean = legacy.m_bSwitch2 != 0;
  row.m_bAt15 = legacy.m_bSwitch3 != 0;
  row.m_iPreferredUnits = legacy.m_nValue4;
  row.m_uColor = static_cast<std::uint32_t>(legacy.m_nValue5);
  row.m_sLabel = legacy.m_sText1;
  row.m_sUnits = legacy.m_sText2;
  row.m_stats = ConvertLegacyColumnStatistics(legacy.m_stats1);
  row.m_secondStats = ConvertLegacyColumnStatistics(legacy.m_stats2);
  return row;
}

}  // namespace legacy_mcp_file
}  // namespace

void CWorkbookImporter::ConvertLegacyMCPFile(const LegacyFileOpen::SLegacyAeolyxMCPFile& legacy, CWorkbook& workbook,
                                             CModResultsFileImport& results) {
  namespace lm = legacy_mcp_file;
  lm::CAddedSinceGuard guard(workbook, results);
  lm::TTranslations onsite;
  lm::TTranslations longTerm;
  for (const auto& [families, translations] :
       {std::pair{&legacy.m_inputs.m_onsite, &onsite}, std::pair{&legacy.m_inputs.m_longTerm, &longTerm}}) {
    for (std::size_t k = 0; k < families->m_aFiles.size(); ++k) {
      SLegacyTranslation& translation = (*translations)[k];
      translation.m_sDatasetID = AddLegacyDatasetFamily(families->m_aFiles[k], workbook, results, translation);
    }
  }
  for (const LegacyFileOpen::SLegacyLongTermAdjustment& adjustment : legacy.m_inputs.m_adjustments) {
    ConvertLegacyLongTermAdjustment(adjustment, onsite, longTerm, workbook);
  }
  guard.Done();
}

std::string CWorkbookImporter::AddLegacyDatasetFamily(const LegacyFileOpen::SAeolyxFileProperties& family,
                                                      CWorkbook& workbook, CModResultsFileImport& results,
                                                      SLegacyTranslation& translation) {
  const LegacyFileOpen::SLegacyWindDataSequence& content = *family.m_pContent;
  const std::string& path = family.m_sResolvedPath;
  const std::string name = content.m_sText1.empty() ? file_functions::GetFileTitleFromPath(path) : content.m_sText1;
  ReportStatus("Adding " + name + " to workbook");
  auto dataset = std::make_unique<CDataset>();
  dataset->m_sDatasetID = name;
  FillDatasetFromLegacyData(content, workbook, *dataset, translation, results, path);
  ApplyLegacyDatasetFamilyProperties(family, translation, *dataset);
  // The changer refuses while a test reads the workbook and stops its
  // background readers before the list changes.
  const CWorkbookChangerImport changer(workbook, GetReceiver());
  const CDataset* added = workbook.AddDataset(dataset);
  if (added == nullptr) {
    // The refused dataset goes with its columns.
    for (auto& [index, column] : translation.m_mapColumns) {
      column = nullptr;
    }
    return {};
  }
  results.SetDatasetOrigin(added->m_sDatasetID, false);
  return added->m_sDatasetID;
}

// The reference record keeps, after its path, a text, a switch, the colour
// with the switch that says it was chosen, and the older positions of the
// primary speed, direction and temperature columns (-1 for none). Its text
// is the dataset's description; it names no nickname. Its first switch has
// no counterpart that can be told, so the dataset stays active.
void CWorkbookImporter::ApplyLegacyDatasetFamilyProperties(const LegacyFileOpen::SAeolyxFileProperties& family,
                                                           const SLegacyTranslation& translation, CDataset& dataset) {
  if (!family.m_sText.empty()) {
    dataset.m_sText = family.m_sText;
  }
  CDataFrameChangerComplete changer(*dataset.m_pDataFrame);
  changer.SetCallbackReceiver(GetReceiver());
  CDataFrame& frame = changer.GetDataFrame();
  SDataFrameMetadata metadata = frame.GetMetadata();
  metadata.SetNickname(
      utilities::ShortenNames({dataset.m_sDatasetID}, legacy_mcp_file::kLegacyNicknameLength, "DS").front(),
      SDataFrameMetadata::LEVEL_1);
  metadata.SetColor(static_cast<std::uint32_t>(family.m_nValue1),
                    family.m_bValue2 != 0 ? SDataFrameMetadata::SET_EXPLICITLY : SDataFrameMetadata::LEVEL_1);
  // References of the first schemas store fewer of the positions.
  const struct {
    std::int32_t m_iIndex;
    std::int32_t m_iFromSchema;
    EMeasurementType m_eType;
  } primaries[] = {{family.m_nValue2, 1, EMeasurementType::HWS},
                   {family.m_nValue3, 2, EMeasurementType::WD},
                   {family.m_nValue4, 3, EMeasurementType::TMP}};
  for (const auto& [index, fromSchema, type] : primaries) {
    if (index < 0 || family.m_nSchema < fromSchema) {
      continue;
    }
    const auto found = translation.m_mapColumns.find(static_cast<std::uint64_t>(index));
    if (found != translation.m_mapColumns.end() && found->second != nullptr) {
      metadata.m_primaryColumnSettings.SetSpecificColumn(ToCode(type), found->second->GetID());
    }
  }
  if (!(metadata == frame.GetMetadata())) {
    frame.GetMetadataForWriting(changer.WriteKey()) = metadata;
  }
}

// The older adjustment's fields in their stored order against the current
// adjustment's members in declared order: the name is its description, the
// two switches are its check box and the switch of the concurrent-data
// restriction whose period follows, the first number is the comparison
// step, the number after the algorithms the speed algorithm for synthesis,
// the byte after it the switch that overwrites measured data and the second
// period the requested extended period. The older file stores no method.
void CWorkbookImporter::ConvertLegacyLongTermAdjustment(const LegacyFileOpen::SLegacyLongTermAdjustment& legacy,
                                                        const std::map<std::size_t, SLegacyTranslation>& onsite,
                                                        const std::map<std::size_t, SLegacyTranslation>& longTerm,
                                                        CWorkbook& workbook) {
  namespace lm = legacy_mcp_file;
  CWorkbookChangerLTA changer(workbook, GetReceiver());
  if (changer.FindAdjustment(legacy.m_nID) != nullptr) {
    // Adjustments name each other by these numbers: one used twice is damage.
    throw callbacks::general_exception(LegacyFileOpen::kLegacyDamagedKey);
  }
  auto made = std::make_unique<CLongTermAdjustment>(&workbook);
  CLongTermAdjustment& adjustment = *made;
  changer.PutImportedAdjustment(std::move(made), adjustment.GetID());

  adjustment.m_nID = legacy.m_nID;
  adjustment.m_sDescription = legacy.m_sName;
  adjustment.m_bSelected = legacy.m_bSwitch1 != 0;
  adjustment.m_concurrentDataRestriction =
      COptionalDateRange(ConvertLegacyDateRange(legacy.m_period1), legacy.m_bSwitch2 != 0);
  if (legacy.m_nValue1 > 0) {
    adjustment.m_nTimeStepOfComparisonMinutes = legacy.m_nValue1;
  }
  if (legacy.m_nValue2 >= 0) {
    adjustment.m_nSynthesisAlgorithmIndex = static_cast<std::uint64_t>(legacy.m_nValue2);
  }
  adjustment.m_bOverwriteMeasuredData = legacy.m_bSwitch3 != 0;
  adjustment.m_requestedExtendedDateRange = ConvertLegacyDateRange(legacy.m_period2);

  const auto target = legacy.m_nOnsiteDataset >= 0 ? onsite.find(static_cast<std::size_t>(legacy.m_nOnsiteDataset))
                                                   : onsite.end();
  adjustment.m_sTargetDatasetID = target != onsite.end() ? target->second.m_sDatasetID : std::string();
  switch (legacy.m_nReferenceKind) {
    case LegacyFileOpen::kLegacyReferenceNone:
      adjustment.m_referenceOption = CReferenceOption(EReferenceOption::NONE, "", kNoReferenceAdjustmentID);
      break;
    case LegacyFileOpen::kLegacyReferenceAdjustment:
      adjustment.m_referenceOption =
          CReferenceOption(EReferenceOption::ADJUSTMENT, "", static_cast<std::uint64_t>(legacy.m_nReference));
      break;
    case LegacyFileOpen::kLegacyReferenceOnsite:
      adjustment.m_referenceOption = CReferenceOption(
          EReferenceOption::DATASET, lm::FamilyAt(onsite, legacy.m_nReference).m_sDatasetID, kNoReferenceAdjustmentID);
      break;
    case LegacyFileOpen::kLegacyReferenceLongTerm: {
      adjustment.m_referenceOption = CReferenceOption(EReferenceOption::DATASET,
                                                      lm::FamilyAt(longTerm, legacy.m_nReference).m_sDatasetID,
                                                      kNoReferenceAdjustmentID);
      if (legacy.m_pOwner == nullptr) {
        throw std::out_of_range("An older adjustment without its file");
      }
      const auto& family = legacy.m_pOwner->m_longTerm.m_aFiles.at(static_cast<std::size_t>(legacy.m_nReference));
      adjustment.m_referenceDataRestriction =
          COptionalDateRange(ConvertLegacyDateRange(family.m_period), family.m_bHasPeriod != 0);
      break;
    }
    default:
      throw std::out_of_range("No current reference for the older kind " + std::to_string(legacy.m_nReferenceKind));
  }
  ReportStatus("Adding LTA " + adjustment.GetDisplayName() + " to workbook");

  adjustment.m_apSpeedAlgorithms.clear();
  for (const auto& algorithm : legacy.m_aAlgorithms) {
    if (algorithm == nullptr) {
      throw callbacks::general_exception(LegacyFileOpen::kLegacyDamagedKey);
    }
    adjustment.m_apSpeedAlgorithms.push_back(ConvertLegacyMCPAlgorithm(*algorithm));
  }
  adjustment.AssignSpeedAlgorithmColours();
  adjustment.m_pDirectionAlgorithm = ConvertLegacyConstantOffsetAlgorithm(legacy.m_offsetAlgorithm);
  adjustment.m_pTemperatureAlgorithm = ConvertLegacyLinearLeastSquaresAlgorithm(legacy.m_linearAlgorithm);

  std::unique_ptr<CZKPathwayInputs> inputs = lm::MakePathwayInputs(legacy.m_pathway, adjustment);
  inputs->m_pVerticalExtrapolation.reset();
  if (legacy.m_pathway.m_pExtrapolation != nullptr) {
    const SLegacyTranslation noDataset;
    inputs->m_pVerticalExtrapolation = ConvertLegacyVerticalExtrapolation(
        *legacy.m_pathway.m_pExtrapolation, adjustment.m_sTargetDatasetID,
        target != onsite.end() ? target->second : noDataset);
  }
  adjustment.SetPathwayInputs(std::move(inputs));

  // The result block: the schema number, the selected row, the step count
  // and the rows.
  CVizadivaZKExtrapolationResults& results = adjustment.m_extrapolationResults;
  results.m_iSelectedRow = legacy.m_nValue4;
  results.m_nTimeSteps = static_cast<std::uint64_t>(std::max(legacy.m_nValue5, 0));
  results.m_aRows.clear();
  for (const LegacyFileOpen::SLegacyLTARow& row : legacy.m_aRows) {
    results.m_aRows.push_back(lm::ConvertRow(row));
  }
  adjustment.m_outputs.Invalidate();
}

}  // namespace aeolyx_engine_lib
