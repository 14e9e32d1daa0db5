/*
 * Runs a report in two stages: it walks the definition's sections and has the output of their
 * elements stored in the definition, then passes the result to the Word document writer or to the
 * bulk file writer. Generating must come first in both cases, because the writing stage reads the
 * stored outputs and the loaded logo text. The flag m_bNewFormat picks one of two section lists,
 * and generating, bulk writing and the check for items all have to agree on it. Larger results sit
 * in slots that are computed on first request under the report's filter and then reused for the
 * rest of the run. Free functions at the end cover file writing, default file names and the test
 * whether a definition holds something to write.
 */
#include "reports/generator/report_generator.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/streams/base64.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/debug_output.h"
#include "reports/generator/report_selection.h"
#include "platform/file_replacement.h"

namespace ui {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::EReportEntityType;

// Stores the addresses of workbook, filter and definition rather than copies, while the column key
// is copied. The GUID in the MIME boundary gives each generator its own separator, one that the
// content between the parts will not contain by chance.
CReportGenerator::CReportGenerator(aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                                   const aeolyx_engine_lib::TriKey& columnKey,
                                   const aeolyx_engine_lib::CFilterCriteria& filter, Def& definition)
    : m_pWorkbook(&workbook),
      m_pFilterCriteria(&filter),
      m_columnKey(columnKey),
      m_pReportDefinition(&definition),
      m_strMimeBoundary("----=_NextPart_" + utilities::CreateGUIDText()) {
  // The order of the IDs matters, since the first dataset found becomes the main one. An ID listed
  // twice is added twice. The pointers are not owned.
  for (const std::string& id : datasetIDs) {
    if (CDataset* pDataset = workbook.GetDataset(id)) {
      m_apDatasets.push_back(pDataset);
    }
  }
}

// Defaulted here and not in the header, because the header only forward-declares the unit classes
// and unique_ptr needs the complete types to delete them.
CReportGenerator::~CReportGenerator() = default;

CDataset* CReportGenerator::GetMainDataset() const { return m_apDatasets.empty() ? nullptr : m_apDatasets.front(); }

namespace {

// The frame's steps the report's filter selects: its possible steps at
// which its flag part takes in some column. The flags decide which steps
// are valid, never which are possible, so a selection of no flag leaves
// every step possible, but none that a graph could draw or a fit take.
aeolyx_engine_lib::CSegmentChain StepsTheReportSelects(const CDataFrame& frame,
                                                       const aeolyx_engine_lib::CFilterCriteria& filter) {
  aeolyx_engine_lib::CSegmentChain steps = aeolyx_engine_lib::GetPossibleStepsChain(frame, filter);
  // Without a flag criterion the possible steps are the answer. An empty chain can return early
  // too, as the intersection below could not add a step to it.
  if (!filter.m_flagCriterion.m_bApply || steps.IsEmpty()) {
    return steps;
  }
  // Builds the union over the columns first and intersects once afterwards. With steps 0 to 99
  // possible, one column taken in at 10 to 20 and another at 15 to 30, the union is 10 to 30 and
  // 21 steps remain. Intersecting column by column would instead keep only 15 to 20, the steps all
  // columns share.
  aeolyx_engine_lib::CSegmentChain takenIn(frame);
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    takenIn.Or(*pColumn->GetCache().GetFlagSelectionChain(filter.m_flagCriterion));
  }
  steps.And(takenIn);
  return steps;
}

}  // namespace

CDataFrame* CReportGenerator::GetMainFrame() const {
  CDataset* pDataset = GetMainDataset();
  return pDataset != nullptr ? pDataset->GetDataFrame(std::string()) : nullptr;
}

// Any negative value of m_nSelectedSteps means not counted, so a count of 0 is kept like any other
// and not computed again. A filter or frame changed after the first call does not alter the number
// returned.
std::int64_t CReportGenerator::GetSelectedStepCount() {
  if (m_nSelectedSteps < 0) {
    const CDataFrame* pFrame = GetMainFrame();
    m_nSelectedSteps =
        pFrame != nullptr
            ? StepsTheReportSelects(*pFrame, *m_pFilterCriteria).GetNumberOfTimeSteps()
            : 0;
  }
  return m_nSelectedSteps;
}

std::string MakeReportSectionHeading(const std::string& title, bool bPageBreak) {
  return std::string("<h1 ") + (bPageBreak ? "class = 'pagebreak'" : "") + ">" + title + "</h1>\r\n";
}

// Outputs are written into the definition's own elements, so they outlive this generator and a
// later run on the same definition meets them again. The bool results of the element writers are
// not looked at, so an element that returns false does not stop the ones after it.
void CReportGenerator::GenerateReportSections() {
  for (Def::CReportSection& section : m_pReportDefinition->m_lstSections) {
    if (section.m_bExcluded) {
      continue;
    }
    section.m_strHeadingOutput = MakeReportSectionHeading(section.m_Title.m_strText, section.m_bPageBreak);
    for (const std::unique_ptr<Def::CReportEntity>& pEntity : section.m_apEntities) {
      switch (pEntity->m_eType) {
        case EReportEntityType::IMAGE: {
          auto& image = static_cast<Def::CReportImage&>(*pEntity);
          // One element type serves two purposes: an image with a file name is a logo, one without
          // is a graph to draw. WriteBulkFiles applies the same test and must stay in step with
          // it.
          if (!image.m_strFileName.empty()) {
            GenerateReportLogo(image);
          } else {
            GenerateReportImage(image);
          }
          break;
        }
        case EReportEntityType::LABEL:
          pEntity->m_strOutput = static_cast<Def::CReportLabel&>(*pEntity).m_strText;
          break;
        case EReportEntityType::VALUE:
          GenerateReportValue(static_cast<Def::CReportValue&>(*pEntity));
          break;
        case EReportEntityType::NEW_LINE: {
          // A count of 2 gives two "<br>" lines; zero or a negative count skips the loop and
          // leaves the output empty.
          const std::int32_t nLines = static_cast<Def::CReportNewLine&>(*pEntity).m_nLines;
          std::string text;
          for (std::int32_t i = 0; i < nLines; ++i) {
            text += "<br>\n";
          }
          pEntity->m_strOutput = text;
          break;
        }
        case EReportEntityType::TABLE:
          GenerateReportTable(static_cast<Def::CReportTable&>(*pEntity));
          break;
        case EReportEntityType::BOX:
          // Boxes have no text of their own; clearing removes whatever an earlier run may have
          // left in the definition.
          pEntity->m_strOutput.clear();
          break;
        default:
          break;
      }
    }
  }
}

void CReportGenerator::GenerateNewReportSections() {
  for (Def::CNewReportSection& section : m_pReportDefinition->m_lstNewSections) {
    section.m_strHeadingOutput = MakeReportSectionHeading(section.m_Title.m_strText, section.m_bPageBreak);
    for (const std::unique_ptr<Def::CNewReportEntity>& pEntity : section.m_apEntities) {
      switch (pEntity->m_eType) {
        case EReportEntityType::IMAGE:
          GenerateNewReportImage(static_cast<Def::CNewReportImage&>(*pEntity));
          break;
        case EReportEntityType::TABLE:
          GenerateNewReportTable(static_cast<Def::CNewReportTable&>(*pEntity));
          break;
        case EReportEntityType::REPORT_SETTINGS:
          GenerateNewReportSettings(static_cast<Def::CNewReportSettings&>(*pEntity));
          break;
        // Element types without a case here keep the output they already had.
        default:
          break;
      }
    }
  }
}

void CReportGenerator::GenerateSections() {
  if (m_pReportDefinition->m_bNewFormat) {
    GenerateNewReportSections();
  } else {
    GenerateReportSections();
  }
}

bool CReportGenerator::CreateWordReport() {
  // Cleared before anything can fail, so after a false result GetWordDocument returns an empty
  // text and not the document of an earlier call.
  m_strWordDocument.clear();
  if (m_apDatasets.empty()) {
    return false;
  }
  try {
    GenerateSections();
    std::ostringstream os;
    WriteWordDocument(os);
    // Assigned only once the whole document is written. Moving the stream lets str() hand over its
    // buffer instead of copying a text that may hold many inline pictures.
    m_strWordDocument = std::move(os).str();
    return true;
  } catch (const std::exception& e) {
    platform::WriteDebugOutput(std::string("\nException while trying to create an MS Word report: ") + e.what());
  }
  return false;
}

// All counts are zero both without a dataset and after an exception, so the caller can tell the
// two apart only by the debug output.
CReportGenerator::SBulkCounts CReportGenerator::CreateBulkReport(const std::string& folder) {
  if (m_apDatasets.empty()) {
    return {};
  }
  try {
    GenerateSections();
    return WriteBulkFiles(folder);
  } catch (const std::exception& e) {
    platform::WriteDebugOutput(std::string("\nException while trying to create a Bulk Report: ") + e.what());
  }
  // Reached only after an exception; files written before it stay in the folder although the
  // counts do not mention them.
  return {};
}

namespace {

// One bulk file to write: its name without extension, its extension and
// its bytes; pictures without data are kept so that they count as failed.
// A graph or table the selection could not make is its reason, as text.
struct SBulkFile {
  std::string strName;
  const char* szExtension;
  std::string strBytes;
  bool bReason = false;
};

// A template because the two formats have unrelated element types that share only member names.
template <class TEntity>
void AddBulkFile(const TEntity& entity, std::vector<SBulkFile>& files) {
  // Tested before the type, so a graph or table with a reason becomes a text file and not an empty
  // picture or page. An element that has output ignores its reason.
  if (entity.m_strOutput.empty() && !entity.m_strNoOutputReason.empty()) {
    files.push_back({entity.m_strOutputName, ".txt", entity.m_strNoOutputReason + kReportLineEnd, true});
  } else if (entity.m_eType == EReportEntityType::IMAGE) {
    // The stored output is base64 text for embedding in a document, so it is decoded to get the
    // bytes of a real PNG file. A table's output is already the file's content.
    files.push_back({entity.m_strOutputName, ".png", utilities::DecodeBase64(entity.m_strOutput)});
  } else if (entity.m_eType == EReportEntityType::TABLE) {
    files.push_back({entity.m_strOutputName, ".htm", entity.m_strOutput});
  }
}

}  // namespace

// Collects first and writes afterwards, so both formats go through one loop with the same rules
// for names and counting. For example, one drawn graph, one graph without data and one with a
// reason give nWritten 1, nFailed 1 and nNotMade 1.
CReportGenerator::SBulkCounts CReportGenerator::WriteBulkFiles(const std::string& folder) const {
  std::vector<SBulkFile> files;
  if (m_pReportDefinition->m_bNewFormat) {
    for (const Def::CNewReportSection& section : m_pReportDefinition->m_lstNewSections) {
      if (!section.m_bExcluded) {
        for (const auto& pEntity : section.m_apEntities) {
          AddBulkFile(*pEntity, files);
        }
      }
    }
  } else {
    for (const Def::CReportSection& section : m_pReportDefinition->m_lstSections) {
      if (section.m_bExcluded) {
        continue;
      }
      for (const auto& pEntity : section.m_apEntities) {
        const bool bLogo = pEntity->m_eType == EReportEntityType::IMAGE && !pEntity->m_strFileName.empty();
        // A logo's picture comes from m_pLogoBase64, which generating fills, and not from the
        // element's own output. If none was loaded, the element is treated like any other and ends
        // up as a reason file or as failed.
        if (bLogo && m_pLogoBase64 != nullptr) {
          files.push_back({pEntity->m_strOutputName.empty() ? std::string("Logo") : pEntity->m_strOutputName, ".png",
                           utilities::DecodeBase64(*m_pLogoBase64)});
        } else {
          AddBulkFile(*pEntity, files);
        }
      }
    }
  }
  SBulkCounts counts;
  for (const SBulkFile& file : files) {
    // A picture that could not be drawn is no file: it counts as failed.
    if (file.strBytes.empty() || file.strName.empty()) {
      // Skipped before a path is requested, so an element without bytes or name leaves no file
      // behind.
      ++counts.nFailed;
      continue;
    }
    // A name an earlier element of the run wrote takes a copy counter, so
    // every graph and table is kept.
    const std::string path =
        file_functions::GetUniqueFilePath(folder, file_functions::MakeValidFileName(file.strName) + file.szExtension);
    // The file must be on disk before the next path is requested, since GetUniqueFilePath is given
    // only folder and name and learns of earlier elements from the folder. A failed write is
    // tested first, so a reason file that could not be written counts as failed and not as not
    // made.
    if (!WriteTextToFile(path, file.strBytes)) {
      ++counts.nFailed;
    } else if (file.bReason) {
      ++counts.nNotMade;
    } else {
      ++counts.nWritten;
    }
  }
  return counts;
}

// ---- the unit slots ----

void CReportGenerator::SetTurbulenceBySpeedCaboodle(
    std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle> pUnit) {
  // Replaces and destroys a unit already in the slot, so references from an earlier getter call
  // become invalid. Setting null makes the getter build the unit again. The same holds for the
  // three setters below.
  m_pTurbulenceBySpeedCaboodle = std::move(pUnit);
}
void CReportGenerator::SetTurbulenceBySectorCaboodle(
    std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle> pUnit) {
  m_pTurbulenceBySectorCaboodle = std::move(pUnit);
}
void CReportGenerator::SetTurbineSpacing(std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbineSpacing> pUnit) {
  m_pTurbineSpacing = std::move(pUnit);
}
void CReportGenerator::SetExtremeWind(std::unique_ptr<aeolyx_engine_lib::CVizadivaExtremeWind> pUnit) {
  m_pExtremeWind = std::move(pUnit);
}

namespace {

// The filter in words for the turbulence units' titles: time, sectors,
// data criteria and concurrency.
std::string TurbulenceFilterText(const aeolyx_engine_lib::CFilterCriteria& filter,
                                 const aeolyx_engine_lib::CWorkbook& workbook) {
  return aeolyx_engine_lib::DescribeFilterCriteriaForWorkbook(filter, workbook, true);
}

}  // namespace

// The slot is filled even when there is no main frame, so the returned reference is always valid
// and callers may receive a unit that holds no results. The other unit getters follow the same
// pattern.
aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& CReportGenerator::GetTurbulenceBySpeedCaboodle() {
  if (m_pTurbulenceBySpeedCaboodle == nullptr) {
    m_pTurbulenceBySpeedCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle>();
    if (const CDataFrame* pFrame = GetMainFrame()) {
      const aeolyx_engine_lib::CVizadivaSettingsTurbulence settings = MakeReportTurbulenceSettings(*this, *pFrame);
      m_pTurbulenceBySpeedCaboodle->GenerateVizadivas(*m_pWorkbook, settings,
                                                      TurbulenceFilterText(*m_pFilterCriteria, *m_pWorkbook));
    }
  }
  return *m_pTurbulenceBySpeedCaboodle;
}

aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& CReportGenerator::GetTurbulenceBySectorCaboodle() {
  if (m_pTurbulenceBySectorCaboodle == nullptr) {
    m_pTurbulenceBySectorCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle>();
    if (const CDataFrame* pFrame = GetMainFrame()) {
      const aeolyx_engine_lib::CVizadivaSettingsTurbulence settings = MakeReportTurbulenceSettings(*this, *pFrame);
      m_pTurbulenceBySectorCaboodle->GenerateVizadivas(*m_pWorkbook, settings,
                                                       TurbulenceFilterText(*m_pFilterCriteria, *m_pWorkbook));
    }
  }
  return *m_pTurbulenceBySectorCaboodle;
}

aeolyx_engine_lib::CVizadivaTurbineSpacing& CReportGenerator::GetTurbineSpacing() {
  if (m_pTurbineSpacing == nullptr) {
    m_pTurbineSpacing = std::make_unique<aeolyx_engine_lib::CVizadivaTurbineSpacing>();
    if (const CDataFrame* pFrame = GetMainFrame()) {
      aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing settings(*pFrame);
      // Replaces the filter the settings were constructed with, so that the unit covers the same
      // selection as the rest of the report. It has to happen before generating.
      settings.m_filterCriteria = *m_pFilterCriteria;
      m_pTurbineSpacing->GenerateTurbineSpacing(*pFrame, settings);
    }
  }
  return *m_pTurbineSpacing;
}

aeolyx_engine_lib::CVizadivaExtremeWind& CReportGenerator::GetExtremeWind() {
  if (m_pExtremeWind == nullptr) {
    m_pExtremeWind = std::make_unique<aeolyx_engine_lib::CVizadivaExtremeWind>();
    // The frame is only tested here; the settings are built from the workbook, and the column
    // chosen below tells the unit which data to use.
    if (GetMainFrame() != nullptr) {
      aeolyx_engine_lib::CVizadivaSettingsExtremeWind settings(*m_pWorkbook);
      // A speed column, as the extreme winds window offers only speeds.
      settings.m_kSpeedColumn =
          GetReportColumnOfType(*this, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
      settings.m_filterCriteria = *m_pFilterCriteria;
      m_pExtremeWind->Generate(*m_pWorkbook, settings);
    }
  }
  return *m_pExtremeWind;
}

aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& CReportGenerator::GetAnnualMeansCaboodle() {
  if (m_pAnnualMeansCaboodle == nullptr) {
    m_pAnnualMeansCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle>();
    // Needs a main dataset but not its frame. The IDs are requested from the workbook, so the
    // report's own dataset list does not narrow this unit.
    if (GetMainDataset() != nullptr) {
      m_pAnnualMeansCaboodle->GenerateVizadivas(*m_pWorkbook, m_pWorkbook->GetDatasetIDs(true), *m_pFilterCriteria,
                                                aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
                                                true);
    }
  }
  return *m_pAnnualMeansCaboodle;
}

aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle& CReportGenerator::GetShearProfileCompositeCaboodle() {
  if (m_pShearProfileCompositeCaboodle == nullptr) {
    m_pShearProfileCompositeCaboodle =
        std::make_unique<aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle>();
    // The report's datasets with a current frame, each with a copy of its
    // shear model on the steps of its own filter that pass the report's
    // (none where its flag selection takes in no step).
    std::vector<aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle::ModelOfDataset> models;
    for (CDataset* pDataset : m_apDatasets) {
      // Datasets without a frame are passed over, so the list of models can be shorter than
      // m_apDatasets and the two must not be matched by index.
      if (CDataFrame* pFrame = pDataset->GetDataFrame(std::string())) {
        aeolyx_engine_lib::CShearModel model = pFrame->GetShearModel();
        // Starts from the model's own filter where it has one, otherwise from a new filter on the
        // frame. It is a copy, so narrowing it below leaves the filter held by the workbook's
        // model as it was.
        aeolyx_engine_lib::CFilterCriteria restricted = model.GetFilterCriteria() != nullptr
                                                            ? *model.GetFilterCriteria()
                                                            : aeolyx_engine_lib::CFilterCriteria(*pFrame);
        // Intersects, so the report can only take steps away from the model's filter and never add
        // any.
        restricted.AndSegmentChainReanchored(StepsTheReportSelects(*pFrame, *m_pFilterCriteria));
        model.SetFilterCriteria(&restricted);
        // The dataset ID travels with the model because the position in the list does not identify
        // the dataset.
        models.emplace_back(pDataset->m_sDatasetID, std::move(model));
      }
    }
    // The flags run parallel to the models, one false for each. With three datasets of which one
    // has no frame, both lists have two entries.
    m_pShearProfileCompositeCaboodle->GenerateVizadivas(*m_pWorkbook, models,
                                                        std::vector<bool>(models.size(), false));
  }
  return *m_pShearProfileCompositeCaboodle;
}

// ---- items ----

namespace {

// Stops at the first match. Excluded sections do not count, so a definition whose only graph lies
// in an excluded section holds no item.
template <class TSection>
bool SectionsHoldItemOf(const std::vector<TSection>& sections, std::initializer_list<EReportEntityType> kinds) {
  for (const TSection& section : sections) {
    if (section.m_bExcluded) {
      continue;
    }
    for (const auto& pEntity : section.m_apEntities) {
      if (std::find(kinds.begin(), kinds.end(), pEntity->m_eType) != kinds.end()) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool HasReportItems(const aeolyx_engine_lib::CReportDefinition& definition, bool bulk) {
  using K = EReportEntityType;
  // The kinds mirror what AddBulkFile turns into files of their own, graphs and tables. A logo is
  // of type IMAGE and therefore counts as well.
  if (bulk) {
    return definition.m_bNewFormat ? SectionsHoldItemOf(definition.m_lstNewSections, {K::IMAGE, K::TABLE})
                                   : SectionsHoldItemOf(definition.m_lstSections, {K::IMAGE, K::TABLE});
  }
  // Newer-format labels and line breaks write nothing.
  return definition.m_bNewFormat
             ? SectionsHoldItemOf(definition.m_lstNewSections, {K::IMAGE, K::TABLE, K::REPORT_SETTINGS})
             : SectionsHoldItemOf(definition.m_lstSections, {K::IMAGE, K::TABLE, K::LABEL, K::VALUE});
}

// ---- files ----

bool WriteTextToFile(const std::string& path, const std::string& bytes, std::string* pWhyNot) {
  platform::CFileReplacement file(path);
  // A failure to open and a failure to commit both end at the error text below. Success is
  // reported only after Commit, the step that puts the new content in place of the target.
  if (file.IsOpen()) {
    file.GetStream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.Commit()) {
      return true;
    }
  }
  if (pWhyNot != nullptr) {
    *pWhyNot = file.GetErrorText();
  }
  return false;
}

// Blanks are removed after joining, so those inside the parts go as well: "Wind Rose", "Mast 1",
// an empty part and "80 m" become "WindRose_Mast1_80m". An empty part adds no underscore, but a
// part made only of blanks is not empty and leaves its underscore behind.
std::string MakeReportFileName(const std::string& base, const std::string& first, const std::string& second,
                               const std::string& third) {
  std::string name = base;
  for (const std::string* pPart : {&first, &second, &third}) {
    if (!pPart->empty()) {
      name += "_" + *pPart;
    }
  }
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return file_functions::MakeValidFileName(name);
}

}  // namespace ui
