/*
 * Holds the choices for filling gaps in measured columns, for one dataset and for a whole
 * workbook, and compares, saves and loads them. Both classes share a base with the fits, date
 * range, flags, MCP references and dataset metadata. A workbook object is filled from the
 * workbook's columns, then SetFromWorkbookSettings narrows it to one dataset's column IDs. The
 * dataset class has a versioned binary form whose fields are found by position, so load must read
 * in the order save writes. Both classes have a text form for XML and JSON, found by name.
 */
#include "engine/model/modifications/reconstruction_settings.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/text_archive_values.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Written first by save and passed to load as the highest number it knows. Load tells apart 0, 1
// and 2, so a change to the order or set of binary fields needs a new number and its own branch
// there.
constexpr std::uint16_t kReconstructionSchema = 2;
constexpr float kReconstructionTolerance = 1e-4f;

constexpr const char* kDatasetID = "dataset_id";
constexpr const char* kMechanism = "reconstruction_mechanisms";
constexpr const char* kReplaceFlagged = "replace_data_flagged_to_exclude";
constexpr const char* kDateRange = "date_range_to_reconstruct";
constexpr const char* kFlagData = "flag_reconstructed_data";
constexpr const char* kFlagAcross = "flag_for_reconstructed_across_datasets";
constexpr const char* kFlagWithin = "flag_for_reconstructed_within_dataset";
constexpr const char* kFlagMarkov = "flag_for_reconstructed_markov";
// Used for two shapes: the dataset settings store plain column IDs under this name and the pattern
// reference name below, the workbook settings store whole keys.
constexpr const char* kColumns = "columns_to_reconstruct";
constexpr const char* kPatternReferences = "reference_columns_pattern_based";
constexpr const char* kMCPReferences = "reference_columns_MCP_based";
constexpr const char* kSpeedAlgorithm = "algorithm_HWS";
constexpr const char* kCutoff = "cutoff_wind_speed";
constexpr const char* kSpeedSectors = "sectors_HWS";
constexpr const char* kTemperatureAlgorithm = "algorithm_TMP";
constexpr const char* kTemperatureSectors = "sectors_TMP";
constexpr const char* kMinimumRSquared = "minimum_R2";

// ---- Text archives: what differs between XML and JSON ----

bool Has(cereal::XMLInputArchive& ar, const char* name) { return utilities::HasXmlChild(ar, name); }
bool Has(cereal::JSONInputArchive& ar, const char* name) { return utilities::TrySearch(ar, name); }


void SaveKeys(cereal::XMLOutputArchive& ar, const char* name, const std::vector<TriKey>& keys) {
  SaveTriKeys(ar, name, keys);
}
void SaveKeys(cereal::JSONOutputArchive& ar, const char* name, const std::vector<TriKey>& keys) {
  ar(cereal::make_nvp(name, keys));
}
void LoadKeys(cereal::XMLInputArchive& ar, const char* name, std::vector<TriKey>& keys) {
  LoadTriKeys(ar, name, keys);
}
void LoadKeys(cereal::JSONInputArchive& ar, const char* name, std::vector<TriKey>& keys) {
  utilities::TrySearch(ar, name);
  // Read into a local list and swapped in at the end, so a read that throws leaves the caller's
  // keys as they were.
  std::vector<TriKey> read;
  ar(cereal::make_nvp(name, read));
  keys.swap(read);
}

template <class TArchive>
std::string LoadTextValue(TArchive& ar, const char* name) {
  // Has is called here without looking at its answer; a missing name is left to the nvp load,
  // where cereal throws. Callers with an optional value must therefore ask Has themselves first,
  // as LoadOptionalFlag does.
  std::string text;
  Has(ar, name);
  ar(cereal::make_nvp(name, text));
  return text;
}

template <class TArchive>
void LoadTexts(TArchive& ar, const char* name, std::vector<std::string>& texts) {
  std::vector<std::string> read;
  Has(ar, name);
  ar(cereal::make_nvp(name, read));
  texts.swap(read);
}

template <class TArchive>
void SaveDateRange(TArchive& ar, const COptionalDateRange& range) {
  // An unset range leaves no element at all, and LoadDateRange takes that absence as its sign for
  // unset. The dates of an unset range are therefore not stored.
  if (range.IsSet()) {
    ar.setNextName(kDateRange);
    ar.startNode();
    range.GetRange().save(ar);
    ar.finishNode();
  }
}

// Absent: not set. Present: set, read from the element itself or, in the
// older form, from its "DateRange" child (beside "UseDateRange").
template <class TArchive>
void LoadDateRange(TArchive& ar, COptionalDateRange& range, bool olderForm) {
  if (!Has(ar, kDateRange)) {
    range = COptionalDateRange(range.GetRange(), false);
    return;
  }
  // Starting from the present dates gives the older form a fallback: an element with neither
  // "start" nor "DateRange" inside still becomes set, with those dates.
  CDateRange read = range.GetRange();
  ar.setNextName(kDateRange);
  ar.startNode();
  // A caller that accepts the older form still tries the newer one first, by its "start" child.
  // Otherwise the dates sit one node deeper. startNode and finishNode must stay paired on each
  // path, or later names would be looked up in the wrong node.
  if (!olderForm || Has(ar, "start")) {
    read.load(ar);
  } else if (Has(ar, "DateRange")) {
    utilities::LoadTextArchiveBool(ar, "UseDateRange");
    ar.setNextName("DateRange");
    ar.startNode();
    read.load(ar);
    ar.finishNode();
  }
  ar.finishNode();
  range = COptionalDateRange(read, true);
}

template <class TArchive>
void LoadOptionalFlag(TArchive& ar, const char* name, std::string& flagID) {
  if (Has(ar, name)) {
    flagID = LoadTextValue(ar, name);
  }
}

bool SameRange(const COptionalDateRange& a, const COptionalDateRange& b) {
  // Start and end are compared even when neither range is set, so being unset on both sides isn't
  // enough for equality.
  return a.IsSet() == b.IsSet() && a.GetStart() == b.GetStart() && a.GetEnd() == b.GetEnd();
}

// The minimum R² as the settings compare it: relative, absolute next to 0.
bool SameRSquared(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, kReconstructionTolerance); }


// ---- Binary pieces ----

void SaveMetadata(cereal::BinaryOutputArchive& ar, const std::vector<CDatasetMetadata>& records) {
  ar(static_cast<std::uint64_t>(records.size()));
  for (const CDatasetMetadata& record : records) {
    ar(std::int32_t{0}, record.m_sDatasetID, record.m_sNickname, record.m_uColor);
  }
}

// A record: schema (4), two text lengths (16) and the colour (4).
constexpr std::uint64_t kMinimumMetadataBytes = 24;

std::vector<CDatasetMetadata> LoadMetadata(cereal::BinaryInputArchive& ar) {
  // The vector is sized before any record is read, so the count is loaded together with the
  // smallest size a record can have. For 10 records at least 240 bytes must follow; a damaged
  // count can thus be refused before memory is taken for it.
  std::vector<CDatasetMetadata> records(
      static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumMetadataBytes)));
  for (CDatasetMetadata& record : records) {
    const std::int32_t schema = utilities::LoadInt32(ar);
    // Tested before the cast to 16 bits, because the cast drops the upper half: 65536 would become
    // 0 and pass as a valid schema.
    if (schema < 0 || schema > 65535) {
      throw callbacks::general_exception("ERROR_OPEN_V5_SCHEMA_TOO_RECENT",
                                         "The 'CDatasetMetadata' class had an unexpected archive schema", 3);
    }
    utilities::ThrowIfArchiveSchemaTooRecent(static_cast<std::uint16_t>(schema), 0, "CDatasetMetadata");
    utilities::LoadArchiveText(ar, record.m_sDatasetID);
    utilities::LoadArchiveText(ar, record.m_sNickname);
    ar(record.m_uColor);
  }
  return records;
}

// A key: schema (2) and three text lengths (24).
constexpr std::uint64_t kMinimumKeyBytes = 26;

std::vector<TriKey> LoadKeyList(cereal::BinaryInputArchive& ar) {
  std::vector<TriKey> keys(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumKeyBytes)));
  for (TriKey& key : keys) {
    key.load(ar);
  }
  return keys;
}

void SaveKeyList(cereal::BinaryOutputArchive& ar, const std::vector<TriKey>& keys) {
  ar(static_cast<std::uint64_t>(keys.size()));
  for (const TriKey& key : keys) {
    key.save(ar);
  }
}

// The older per-dataset column selection of the first schema, read only to
// pass over it.
void SkipSchemaZeroColumnSelection(cereal::BinaryInputArchive& ar) {
  const std::int32_t schema = utilities::LoadInt32(ar);
  utilities::ThrowIfArchiveSchemaTooRecent(static_cast<std::uint16_t>(schema), 10, "CSchemaZeroDSS");
  std::string text;
  // Both texts go into the same string because their values aren't kept. Each field must still be
  // read: the binary archive has no names to search by, so a skipped one would shift what follows.
  utilities::LoadArchiveText(ar, text);
  utilities::LoadArchiveText(ar, text);
  utilities::LoadArchiveTextList(ar);
  // Entry: the two numbers of the key and a list's count.
  const std::uint64_t entries = utilities::LoadArchiveCount(ar, 16);
  for (std::uint64_t i = 0; i < entries; ++i) {
    utilities::LoadInt32(ar);
    utilities::LoadInt32(ar);
    utilities::LoadArchiveTextList(ar);
  }
}

void AddOnce(std::vector<TriKey>& keys, const TriKey& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    keys.push_back(key);
  }
}

}  // namespace

const std::vector<STypeSubtypeKey>& GetReconstructableKinds() {
  static const std::vector<STypeSubtypeKey> kinds{
      MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN), MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD),
      MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN), MakeTypeKey(EMeasurementType::TMP, EMeasurementSubtype::MEAN)};
  return kinds;
}

// ---- CDatasetMetadata ----

CDatasetMetadata::~CDatasetMetadata() = default;

// A dataset that isn't found or has no frame still gets a record, with its ID, an empty nickname
// and colour 0. RefreshMetadata can therefore list one record per dataset without treating that
// case apart.
CDatasetMetadata CDatasetMetadata::Of(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.FindDataset(datasetID);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return CDatasetMetadata(datasetID, "", 0);
  }
  const SDataFrameMetadata& metadata = dataset->m_pDataFrame->GetMetadata();
  return CDatasetMetadata(datasetID, metadata.m_sNickname, metadata.m_crColor);
}

// ---- SReconstructionCommonSettings ----

void SReconstructionCommonSettings::ResetFitsAndOptions() {
  // The shared defaults of both classes. The direction fit isn't touched; the workbook Reset sets
  // it itself after this call. The range, flags and column lists are left to the callers as well.
  m_eSpeedAlgorithm = EMCPAlgorithm::TOTAL_LEAST_SQUARES;
  m_cutoffWindSpeed = COptionalFloat(3.0f, false);
  m_nSpeedSectors = 12;
  m_eTemperatureAlgorithm = EMCPAlgorithm::TOTAL_LEAST_SQUARES;
  m_nTemperatureSectors = 1;
  m_fMinimumRSquared = 0.5f;
  m_bReplaceFlaggedData = true;
}

void SReconstructionCommonSettings::SetAllFlagIDs(const std::string& flagID) {
  m_idFlagAcrossDatasets = m_idFlagWithinDataset = m_idFlagWithinDataset2 = m_idFlagMarkov = flagID;
}

// Flag IDs are compared without regard to case, the minimum R² within the tolerance, the rest by
// ==. The lists compare in order, so the same references in another order count as a change. The
// direction fit isn't part of this comparison; IsEqualTo adds it.
bool SReconstructionCommonSettings::HasSameFitsOptionsAndMarks(const SReconstructionCommonSettings& o) const {
  const auto sameFlag = [](const std::string& a, const std::string& b) { return utilities::AreEqualIgnoringCase(a, b); };
  return m_eSpeedAlgorithm == o.m_eSpeedAlgorithm && m_cutoffWindSpeed == o.m_cutoffWindSpeed &&
         m_nSpeedSectors == o.m_nSpeedSectors && m_eTemperatureAlgorithm == o.m_eTemperatureAlgorithm &&
         m_nTemperatureSectors == o.m_nTemperatureSectors && SameRSquared(m_fMinimumRSquared, o.m_fMinimumRSquared) &&
         m_bReplaceFlaggedData == o.m_bReplaceFlaggedData && SameRange(m_dateRange, o.m_dateRange) &&
         m_bFlagReconstructedData == o.m_bFlagReconstructedData &&
         sameFlag(m_idFlagAcrossDatasets, o.m_idFlagAcrossDatasets) &&
         sameFlag(m_idFlagWithinDataset, o.m_idFlagWithinDataset) &&
         sameFlag(m_idFlagWithinDataset2, o.m_idFlagWithinDataset2) && sameFlag(m_idFlagMarkov, o.m_idFlagMarkov) &&
         m_akMCPReferenceColumns == o.m_akMCPReferenceColumns && m_aMetadata == o.m_aMetadata;
}

// ---- CModSettingsReconstruction ----

CModSettingsReconstruction::CModSettingsReconstruction() : IModSettings(MOD_KIND_RECONSTRUCTION) {}

// The bases are copied by the initializers, the class's own fields by the assignment below. A new
// field therefore needs a line in operator=, on which Clone depends too.
CModSettingsReconstruction::CModSettingsReconstruction(const CModSettingsReconstruction& other)
    : IModSettings(other), cereal::IAeolyxTextArchiveClass(other), SReconstructionCommonSettings(other) {
  *this = other;
}

CModSettingsReconstruction& CModSettingsReconstruction::operator=(const CModSettingsReconstruction& other) {
  if (this == &other) {
    return *this;
  }
  IModSettings::operator=(other);
  SReconstructionCommonSettings::operator=(other);
  m_eMechanism = other.m_eMechanism;
  m_asColumnsToReconstruct = other.m_asColumnsToReconstruct;
  m_asPatternReferenceColumns = other.m_asPatternReferenceColumns;
  return *this;
}

CModSettingsReconstruction::~CModSettingsReconstruction() = default;

const char* CModSettingsReconstruction::GetElementName() const { return "reconstruction_settings"; }

// Works with null and with a dataset that has no frame: the range is then a default one and the
// column lists are empty, and for null the ID is empty too. The flag IDs are set just when there
// is a frame; otherwise they keep what they held.
void CModSettingsReconstruction::ResetForDataset(const CDataset* dataset) {
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  m_idDataset = dataset != nullptr ? dataset->m_sDatasetID : std::string();
  m_iSessionStep = kSessionStepClose;
  m_eMechanism = EReconstructionMechanism::PATTERN_BASED;
  ResetFitsAndOptions();
  m_dateRange = COptionalDateRange(frame != nullptr ? frame->GetDateRange() : CDateRange(), false);
  m_bFlagReconstructedData = true;
  if (frame != nullptr) {
    SetAllFlagIDs(frame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData);
  }
  m_asColumnsToReconstruct.clear();
  m_asPatternReferenceColumns.clear();
  if (frame != nullptr) {
    // HWS is listed twice among the kinds, as mean and as SD, so four kinds give three types.
    // Without this step the mean HWS columns would be added twice as references.
    std::vector<std::int32_t> types;
    for (const STypeSubtypeKey& kind : GetReconstructableKinds()) {
      if (std::find(types.begin(), types.end(), kind.m_iType) == types.end()) {
        types.push_back(kind.m_iType);
      }
    }
    // The outer loop over types groups the references by type in the order of the kinds; within a
    // type they follow the frame's column order.
    for (const std::int32_t type : types) {
      for (const CDataColumn* column : frame->GetColumns()) {
        if (column->GetType() == type && column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)) {
          m_asPatternReferenceColumns.push_back(column->GetID());
        }
      }
    }
  }
  m_akMCPReferenceColumns.clear();
  m_aMetadata.clear();
}

void CModSettingsReconstruction::SetFromWorkbookSettings(const std::string& datasetID,
                                                         const CWorkbookSettingsReconstruction& workbookSettings) {
  const CWorkbookSettingsReconstruction& w = workbookSettings;
  m_idDataset = datasetID;
  m_iSessionStep = kSessionStepClose;
  m_eMechanism = EReconstructionMechanism::PATTERN_BASED;
  // Copies the whole shared part, so the MCP references and metadata may still cover several
  // datasets. The two column lists after it are cut down to this dataset's columns and turn from
  // keys into IDs.
  SReconstructionCommonSettings::operator=(w);
  m_asColumnsToReconstruct = GetColumnIDsOfDataset(w.m_akColumnsToReconstruct, datasetID);
  m_asPatternReferenceColumns = GetColumnIDsOfDataset(w.m_akPatternReferenceColumns, datasetID);
}

namespace {

// The listed columns of the frame of the kind's type with the mean
// statistic, for another statistic each replaced by its sibling of it.
std::vector<std::string> GetListedColumnsOfKind(const CDataFrame& frame, const std::vector<std::string>& listed,
                                                const STypeSubtypeKey& kind) {
  std::vector<std::string> ids;
  for (const std::string& id : listed) {
    const CDataColumn* column = frame.FindColumnByID(id);
    // The list is expected to name mean columns: an unknown ID, another type or another statistic
    // is passed over, so a listed SD column isn't returned even when SD is asked for.
    if (column == nullptr || column->GetType() != kind.m_iType || column->GetSubtype() != ToCode(EMeasurementSubtype::MEAN)) {
      continue;
    }
    if (kind.m_iSubtype == ToCode(EMeasurementSubtype::MEAN)) {
      ids.push_back(id);
      continue;
    }
    // For HWS with SD, a listed mean column is answered by its first SD child; the break keeps it
    // to one. A mean column without such a child adds nothing, so the result can be shorter than
    // the list and their positions needn't line up.
    for (const CDataColumn* sibling : CDataColumnQuery(column).GetChildColumns({kind.m_iSubtype})) {
      ids.push_back(sibling->GetID());
      break;
    }
  }
  return ids;
}

}  // namespace

std::vector<std::string> CModSettingsReconstruction::GetPatternReferenceColumns(const CDataFrame& frame,
                                                                                const STypeSubtypeKey& kind) const {
  return GetListedColumnsOfKind(frame, m_asPatternReferenceColumns, kind);
}

std::vector<std::string> CModSettingsReconstruction::GetColumnsToReconstructOfKind(const CDataFrame& frame,
                                                                                   const STypeSubtypeKey& kind) const {
  return GetListedColumnsOfKind(frame, m_asColumnsToReconstruct, kind);
}

std::vector<TriKey> CModSettingsReconstruction::GetMCPReferenceColumnsOfOtherDatasets() const {
  std::vector<TriKey> keys;
  std::copy_if(m_akMCPReferenceColumns.begin(), m_akMCPReferenceColumns.end(), std::back_inserter(keys),
               [this](const TriKey& key) { return key.m_sDatasetID != m_idDataset; });
  return keys;
}

std::vector<CDatasetMetadata> CModSettingsReconstruction::GetMetadataOfOtherDatasets() const {
  std::vector<CDatasetMetadata> records;
  std::copy_if(m_aMetadata.begin(), m_aMetadata.end(), std::back_inserter(records),
               [this](const CDatasetMetadata& record) { return record.m_sDatasetID != m_idDataset; });
  return records;
}

void CModSettingsReconstruction::save(cereal::BinaryOutputArchive& ar) const {
  // The fields follow one another without names, and load reads the same sequence. Enums are
  // written as 32-bit numbers whatever their own size. The counterpart of SaveCommon is the
  // serialize call in load.
  ar(kReconstructionSchema);
  SaveCommon(ar);
  ar(static_cast<std::int32_t>(m_eMechanism), static_cast<std::int32_t>(m_eSpeedAlgorithm));
  m_cutoffWindSpeed.save(ar);
  ar(m_nSpeedSectors, static_cast<std::int32_t>(m_eDirectionAlgorithm), m_nDirectionSectors,
     static_cast<std::int32_t>(m_eTemperatureAlgorithm), m_nTemperatureSectors, m_fMinimumRSquared,
     m_bReplaceFlaggedData);
  m_dateRange.save(ar);
  ar(m_bFlagReconstructedData, m_idFlagAcrossDatasets, m_idFlagWithinDataset, m_idFlagWithinDataset2, m_idFlagMarkov,
     m_asColumnsToReconstruct, m_asPatternReferenceColumns);
  SaveKeyList(ar, m_akMCPReferenceColumns);
  SaveMetadata(ar, m_aMetadata);
}

void CModSettingsReconstruction::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kReconstructionSchema, "CModSettingsReconstruction");
  serialize(ar);
  // The first schema has its own order: the two switches, four flag IDs, one number that is
  // dropped, the range, the mechanism and the old column selection. It has no fits or reference
  // lists, and this branch leaves those members as they were.
  if (schema == 0) {
    utilities::LoadBool(ar, m_bReplaceFlaggedData);
    utilities::LoadBool(ar, m_bFlagReconstructedData);
    for (std::string* flagID : {&m_idFlagAcrossDatasets, &m_idFlagWithinDataset, &m_idFlagWithinDataset2, &m_idFlagMarkov}) {
      utilities::LoadArchiveText(ar, *flagID);
    }
    utilities::LoadInt32(ar);
    m_dateRange.load(ar);
    utilities::LoadEnum(ar, m_eMechanism);
    SkipSchemaZeroColumnSelection(ar);
    return;
  }
  // Schemas 1 and 2 both start with the mechanism and are read alike from m_bReplaceFlaggedData
  // on. They differ in the fits between: schema 2 stores them, schema 1 goes straight on.
  utilities::LoadEnum(ar, m_eMechanism);
  if (schema == 2) {
    utilities::LoadEnum(ar, m_eSpeedAlgorithm);
    m_cutoffWindSpeed.load(ar);
    ar(m_nSpeedSectors);
    utilities::LoadEnum(ar, m_eDirectionAlgorithm);
    ar(m_nDirectionSectors);
    utilities::LoadEnum(ar, m_eTemperatureAlgorithm);
    ar(m_nTemperatureSectors, m_fMinimumRSquared);
  } else {
    // The first form with a mechanism kept no fits.
    m_eSpeedAlgorithm = m_eDirectionAlgorithm = m_eTemperatureAlgorithm = EMCPAlgorithm::UNKNOWN;
    // Zero sectors and a minimum of -1 differ from the defaults of 12, 1 and 0.5, so settings read
    // from schema 1 compare unequal to freshly reset ones.
    m_nSpeedSectors = m_nDirectionSectors = m_nTemperatureSectors = 0;
    m_fMinimumRSquared = -1.0f;
  }
  utilities::LoadBool(ar, m_bReplaceFlaggedData);
  m_dateRange.load(ar);
  utilities::LoadBool(ar, m_bFlagReconstructedData);
  for (std::string* flagID : {&m_idFlagAcrossDatasets, &m_idFlagWithinDataset, &m_idFlagWithinDataset2, &m_idFlagMarkov}) {
    utilities::LoadArchiveText(ar, *flagID);
  }
  m_asColumnsToReconstruct = utilities::LoadArchiveTextList(ar);
  m_asPatternReferenceColumns = utilities::LoadArchiveTextList(ar);
  m_akMCPReferenceColumns = LoadKeyList(ar);
  m_aMetadata = LoadMetadata(ar);
}

std::unique_ptr<IModSettings> CModSettingsReconstruction::Clone() const {
  return std::make_unique<CModSettingsReconstruction>(*this);
}

bool CModSettingsReconstruction::IsEqualTo(const IModSettings& other) const {
  // The exact type is checked first, which makes the cast below valid and keeps an object of a
  // derived class from equalling one of this class.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& o = static_cast<const CModSettingsReconstruction&>(other);
  return HasSameFitsOptionsAndMarks(o) && m_eMechanism == o.m_eMechanism &&
         m_eDirectionAlgorithm == o.m_eDirectionAlgorithm && m_nDirectionSectors == o.m_nDirectionSectors &&
         m_asColumnsToReconstruct == o.m_asColumnsToReconstruct &&
         m_asPatternReferenceColumns == o.m_asPatternReferenceColumns;
}

template <class TArchive>
void CModSettingsReconstruction::SaveText(TArchive& ar) const {
  // The text form of one dataset holds no fits, minimum R² or metadata; after a load these members
  // keep the values they had before.
  ar(cereal::make_nvp(kDatasetID, m_idDataset), cereal::make_nvp(kMechanism, GetReconstructionMechanismName(m_eMechanism)),
     cereal::make_nvp(kReplaceFlagged, m_bReplaceFlaggedData));
  SaveDateRange(ar, m_dateRange);
  ar(cereal::make_nvp(kFlagData, m_bFlagReconstructedData));
  // Empty flag IDs are left out, and LoadText keeps the present ID for a missing element.
  if (!m_idFlagAcrossDatasets.empty()) {
    ar(cereal::make_nvp(kFlagAcross, m_idFlagAcrossDatasets));
  }
  // Two members share one element: the first non-empty ID is written, and LoadText gives it to
  // both. With "" and "F2" the text holds F2, and both come back as F2.
  if (!m_idFlagWithinDataset.empty() || !m_idFlagWithinDataset2.empty()) {
    ar(cereal::make_nvp(kFlagWithin, !m_idFlagWithinDataset.empty() ? m_idFlagWithinDataset : m_idFlagWithinDataset2));
  }
  if (!m_idFlagMarkov.empty()) {
    ar(cereal::make_nvp(kFlagMarkov, m_idFlagMarkov));
  }
  ar(cereal::make_nvp(kColumns, m_asColumnsToReconstruct), cereal::make_nvp(kPatternReferences, m_asPatternReferenceColumns));
  SaveKeys(ar, kMCPReferences, m_akMCPReferenceColumns);
}

template <class TArchive>
void CModSettingsReconstruction::LoadText(TArchive& ar) {
  if (Has(ar, kDatasetID)) {
    const std::string datasetID = LoadTextValue(ar, kDatasetID);
    if (datasetID != m_idDataset) {
      m_idDataset = datasetID;
    }
  }
  m_eMechanism = GetReconstructionMechanismFromName(LoadTextValue(ar, kMechanism));
  m_bReplaceFlaggedData = utilities::LoadTextArchiveBool(ar, kReplaceFlagged);
  LoadDateRange(ar, m_dateRange, true);
  m_bFlagReconstructedData = utilities::LoadTextArchiveBool(ar, kFlagData);
  LoadOptionalFlag(ar, kFlagAcross, m_idFlagAcrossDatasets);
  if (Has(ar, kFlagWithin)) {
    m_idFlagWithinDataset = m_idFlagWithinDataset2 = LoadTextValue(ar, kFlagWithin);
  }
  LoadOptionalFlag(ar, kFlagMarkov, m_idFlagMarkov);
  LoadTexts(ar, kColumns, m_asColumnsToReconstruct);
  LoadTexts(ar, kPatternReferences, m_asPatternReferenceColumns);
  LoadKeys(ar, kMCPReferences, m_akMCPReferenceColumns);
}

// The templates are defined in this source file, so these four overloads are what other code can
// call; they also fix the two formats the templates are built for.
void CModSettingsReconstruction::save(cereal::XMLOutputArchive& ar) const { SaveText(ar); }
void CModSettingsReconstruction::load(cereal::XMLInputArchive& ar) { LoadText(ar); }
void CModSettingsReconstruction::save(cereal::JSONOutputArchive& ar) const { SaveText(ar); }
void CModSettingsReconstruction::load(cereal::JSONInputArchive& ar) { LoadText(ar); }

// ---- CWorkbookSettingsReconstruction ----

CWorkbookSettingsReconstruction::CWorkbookSettingsReconstruction() { Reset(); }

CWorkbookSettingsReconstruction::~CWorkbookSettingsReconstruction() = default;

const char* CWorkbookSettingsReconstruction::GetElementName() const { return "workbook_reconstruction_settings"; }

bool CWorkbookSettingsReconstruction::operator==(const CWorkbookSettingsReconstruction& o) const {
  return HasSameFitsOptionsAndMarks(o) && m_akColumnsToReconstruct == o.m_akColumnsToReconstruct &&
         m_akPatternReferenceColumns == o.m_akPatternReferenceColumns;
}

void CWorkbookSettingsReconstruction::Reset() {
  // The workbook defaults differ from a dataset's reset: no flag IDs, marking off and no pattern
  // references until FillFromWorkbook looks at the workbook. The constructor calls Reset, so a new
  // object starts in that state.
  ResetFitsAndOptions();
  m_eDirectionAlgorithm = EMCPAlgorithm::CONSTANT_OFFSET;
  m_nDirectionSectors = 1;
  m_dateRange = COptionalDateRange(CDateRange(), false);
  SetAllFlagIDs(std::string());
  m_bFlagReconstructedData = false;
  m_akColumnsToReconstruct.clear();
  m_akMCPReferenceColumns.clear();
  m_akPatternReferenceColumns.clear();
  m_aMetadata.clear();
}

// The order matters: Reset first, then the columns to fill, then the references, since both
// reference queries take the chosen columns as input.
void CWorkbookSettingsReconstruction::FillFromWorkbook(const CWorkbook& workbook) {
  Reset();
  const CWorkbookQuery query(&workbook);
  const std::string synthesized = query.GetPreferredSynthesizedDataFlagID();
  m_bFlagReconstructedData = !synthesized.empty();
  if (!synthesized.empty()) {
    SetAllFlagIDs(synthesized);
  }
  std::vector<TriKey> toFill;
  for (const TriKey& key : query.GetReconstructableColumnKeys()) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    if (column != nullptr && CDataColumnQuery(column).HasMissingOrExcludedTimeSteps()) {
      toFill.push_back(key);
    }
  }
  SetColumnsToReconstruct(workbook, toFill);
  const std::vector<TriKey> mcp = query.GetMeanColumnKeysOfTypesInActiveDatasets(m_akColumnsToReconstruct);
  // After Reset the list is empty, so this is true when some reference was found; the metadata
  // must then be rebuilt to include its dataset.
  if (mcp != m_akMCPReferenceColumns) {
    m_akMCPReferenceColumns = mcp;
    RefreshMetadata(workbook);
  }
  const std::vector<TriKey> pattern = query.GetMeanColumnKeysOfTypesPerDataset(m_akColumnsToReconstruct);
  if (pattern != m_akPatternReferenceColumns) {
    m_akPatternReferenceColumns = pattern;
    RefreshMetadata(workbook);
  }
}

// Returns whether the list changed, order included. When given the list it already holds, it
// leaves the metadata and the range alone.
bool CWorkbookSettingsReconstruction::SetColumnsToReconstruct(const CWorkbook& workbook,
                                                              const std::vector<TriKey>& keys) {
  if (keys == m_akColumnsToReconstruct) {
    return false;
  }
  m_akColumnsToReconstruct = keys;
  RefreshMetadata(workbook);
  // A range that is set is kept. An unset one follows the columns: it takes the overall dates of
  // their datasets and stays unset. With no columns a default range is used and the workbook isn't
  // asked.
  if (!m_dateRange.IsSet()) {
    const std::vector<std::string> datasetIDs = GetDatasetIDsOfKeys(keys);
    m_dateRange = COptionalDateRange(
        datasetIDs.empty() ? CDateRange() : CWorkbookQuery(&workbook).GetOverallDateRange(datasetIDs), false);
  }
  return true;
}

void CWorkbookSettingsReconstruction::RefreshMetadata(const CWorkbook& workbook) {
  std::vector<TriKey> involved = m_akColumnsToReconstruct;
  for (const std::vector<TriKey>* references : {&m_akMCPReferenceColumns, &m_akPatternReferenceColumns}) {
    for (const TriKey& key : *references) {
      AddOnce(involved, key);
    }
  }
  // Built anew, so datasets that are no longer involved drop out. Records come in order of first
  // use, columns to fill before references: keys of A, B and A again give the records A, B.
  std::vector<CDatasetMetadata> records;
  for (const TriKey& key : involved) {
    const bool listed = std::any_of(records.begin(), records.end(), [&key](const CDatasetMetadata& record) {
      return record.m_sDatasetID == key.m_sDatasetID;
    });
    if (!listed) {
      records.push_back(CDatasetMetadata::Of(workbook, key.m_sDatasetID));
    }
  }
  m_aMetadata.swap(records);
}

std::vector<TriKey> CWorkbookSettingsReconstruction::GetColumnsToReconstructOfKind(const CWorkbook& workbook,
                                                                                   const STypeSubtypeKey& kind) const {
  const CWorkbookQuery query(&workbook);
  const std::vector<TriKey> ofType = query.FilterKeysByType(m_akColumnsToReconstruct, kind.m_iType);
  // The filter is given just the type, so for the mean kind the stored list is expected to hold
  // mean columns. For another statistic those keys are exchanged for their associated columns.
  return kind.m_iSubtype == ToCode(EMeasurementSubtype::MEAN) ? ofType : query.GetAssociatedColumnKeys(ofType, kind.m_iSubtype);
}

std::vector<TriKey> CWorkbookSettingsReconstruction::GetMCPReferenceColumnsFor(const CWorkbook& workbook,
                                                                               const TriKey& key) const {
  const CDataColumn* column = workbook.GetDataColumn(key);
  if (column == nullptr) {
    return {};
  }
  std::vector<TriKey> keys;
  for (const TriKey& reference : CWorkbookQuery(&workbook).FilterKeysByType(m_akMCPReferenceColumns, column->GetType())) {
    // For a column of dataset A, references of the same type in A and B give just those of B.
    if (reference.m_sDatasetID != key.m_sDatasetID) {
      keys.push_back(reference);
    }
  }
  return keys;
}

std::vector<TriKey> CWorkbookSettingsReconstruction::GetInvolvedColumns(const CWorkbook& workbook) const {
  std::vector<TriKey> involved = m_akColumnsToReconstruct;
  for (const std::vector<TriKey>* references : {&m_akMCPReferenceColumns, &m_akPatternReferenceColumns}) {
    for (const TriKey& key : *references) {
      AddOnce(involved, key);
    }
  }
  std::vector<TriKey> resolved;
  // Keys that find no column in the workbook are removed before sorting. AddOnce above keeps a
  // reference that is also a column to fill from being listed again.
  std::copy_if(involved.begin(), involved.end(), std::back_inserter(resolved),
               [&workbook](const TriKey& key) { return workbook.GetDataColumn(key) != nullptr; });
  CWorkbookQuery(&workbook).SortKeysByWorkbookOrder(resolved);
  return resolved;
}

template <class TArchive>
void CWorkbookSettingsReconstruction::SaveText(TArchive& ar) const {
  ar(cereal::make_nvp(kSpeedAlgorithm, GetMCPAlgorithmName(m_eSpeedAlgorithm)));
  // The cutoff is stored just when set; a missing element makes LoadText clear the mark and keep
  // the number.
  if (m_cutoffWindSpeed.m_bIsSet) {
    ar(cereal::make_nvp(kCutoff, m_cutoffWindSpeed.m_fValue));
  }
  ar(cereal::make_nvp(kSpeedSectors, m_nSpeedSectors),
     cereal::make_nvp(kTemperatureAlgorithm, GetMCPAlgorithmName(m_eTemperatureAlgorithm)),
     cereal::make_nvp(kTemperatureSectors, m_nTemperatureSectors));
  SaveDateRange(ar, m_dateRange);
  // Flag IDs are written even when empty, unlike in the dataset form, and LoadText relies on it by
  // reading them without asking first.
  ar(cereal::make_nvp(kMinimumRSquared, m_fMinimumRSquared), cereal::make_nvp(kReplaceFlagged, m_bReplaceFlaggedData),
     cereal::make_nvp(kFlagData, m_bFlagReconstructedData), cereal::make_nvp(kFlagAcross, m_idFlagAcrossDatasets),
     cereal::make_nvp(kFlagWithin, m_idFlagWithinDataset), cereal::make_nvp(kFlagMarkov, m_idFlagMarkov));
  SaveKeys(ar, kColumns, m_akColumnsToReconstruct);
  SaveKeys(ar, kMCPReferences, m_akMCPReferenceColumns);
  SaveKeys(ar, kPatternReferences, m_akPatternReferenceColumns);
}

template <class TArchive>
void CWorkbookSettingsReconstruction::LoadText(TArchive& ar) {
  m_eSpeedAlgorithm = GetMCPAlgorithmFromName(LoadTextValue(ar, kSpeedAlgorithm));
  if (Has(ar, kCutoff)) {
    m_cutoffWindSpeed = COptionalFloat(utilities::LoadTextArchiveFloat(ar, kCutoff), true);
  } else {
    m_cutoffWindSpeed.m_bIsSet = false;
  }
  // The answer isn't used: unlike the cutoff, the sector count must be present, and cereal throws
  // when it isn't.
  Has(ar, kSpeedSectors);
  ar(cereal::make_nvp(kSpeedSectors, m_nSpeedSectors));
  m_eTemperatureAlgorithm = GetMCPAlgorithmFromName(LoadTextValue(ar, kTemperatureAlgorithm));
  Has(ar, kTemperatureSectors);
  ar(cereal::make_nvp(kTemperatureSectors, m_nTemperatureSectors));
  LoadDateRange(ar, m_dateRange, false);
  m_fMinimumRSquared = utilities::LoadTextArchiveFloat(ar, kMinimumRSquared);
  m_bReplaceFlaggedData = utilities::LoadTextArchiveBool(ar, kReplaceFlagged);
  m_bFlagReconstructedData = utilities::LoadTextArchiveBool(ar, kFlagData);
  m_idFlagAcrossDatasets = LoadTextValue(ar, kFlagAcross);
  m_idFlagWithinDataset = LoadTextValue(ar, kFlagWithin);
  m_idFlagMarkov = LoadTextValue(ar, kFlagMarkov);
  LoadKeys(ar, kColumns, m_akColumnsToReconstruct);
  LoadKeys(ar, kMCPReferences, m_akMCPReferenceColumns);
  LoadKeys(ar, kPatternReferences, m_akPatternReferenceColumns);
}

void CWorkbookSettingsReconstruction::save(cereal::XMLOutputArchive& ar) const { SaveText(ar); }
void CWorkbookSettingsReconstruction::load(cereal::XMLInputArchive& ar) { LoadText(ar); }
void CWorkbookSettingsReconstruction::save(cereal::JSONOutputArchive& ar) const { SaveText(ar); }
void CWorkbookSettingsReconstruction::load(cereal::JSONInputArchive& ar) { LoadText(ar); }

}  // namespace aeolyx_engine_lib
