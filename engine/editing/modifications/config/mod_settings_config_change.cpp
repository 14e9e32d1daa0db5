/*
 * Holds the requested changes of a dataset's configuration as optional items plus a list of column
 * edits, and answers questions about them. An item that is set is a request and an unset one means
 * "leave as is", so the queries test presence and not value. What a column edit means (rename,
 * deletion, new definition, making static) follows from its two IDs, its definition and its flag,
 * partly together with the edit mode. The binary record keeps only the common part and the new
 * dataset ID; the XML reader fills the items from a settings file.
 */
#include "engine/editing/modifications/config/mod_settings_config_change.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <typeinfo>

#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/import/time_series_config_parameters.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kConfigChangeSchema = 10;
constexpr std::int32_t kXmlFailure = 3;

// A child's text, when the element has that child.
std::optional<std::string> LoadOptionalText(cereal::XMLInputArchive& ar, const char* name) {
  // Asking for the child first keeps a missing element (no value) apart from one that is present
  // but empty.
  if (!utilities::HasXmlChild(ar, name)) {
    return std::nullopt;
  }
  return utilities::LoadXmlText(ar, name);
}

template <typename TValue>
void LoadOptionalValue(cereal::XMLInputArchive& ar, const char* name, std::optional<TValue>& value) {
  // A missing element leaves the caller's value alone. The text is parsed into a local first, so a
  // value that cannot be read does not replace the earlier one.
  if (utilities::HasXmlChild(ar, name)) {
    TValue read{};
    ar(cereal::make_nvp(name, read));
    value = read;
  }
}

// A name of a settings table; an unknown name gives the table's first
// entry.
template <typename TTable>
void LoadOptionalName(cereal::XMLInputArchive& ar, const char* name, const TTable& table,
                      std::optional<std::int32_t>& value) {
  if (const std::optional<std::string> text = LoadOptionalText(ar, name)) {
    value = GetEnumFromName<std::int32_t>(table, *text);
  }
}

// Reads the child element of that name through the object's own reader.
template <typename TObject>
void LoadOptionalObject(cereal::XMLInputArchive& ar, const char* name, std::optional<TObject>& object) {
  // The name set before startNode makes the archive enter that child wherever it stands among its
  // siblings, and finishNode returns to the parent for the next lookup. The result is moved over
  // only after the object was read completely.
  if (!utilities::HasXmlChild(ar, name)) {
    return;
  }
  TObject read;
  ar.setNextName(name);
  ar.startNode();
  read.load(ar);
  ar.finishNode();
  object = std::move(read);
}

}  // namespace

SColumnEdit::SColumnEdit() = default;

// The definition is owned by the edit, so a copy gets a definition of its own, and changing one
// edit does not reach the other.
SColumnEdit::SColumnEdit(const SColumnEdit& other)
    : m_idOld(other.m_idOld),
      m_idNew(other.m_idNew),
      m_bMakeStatic(other.m_bMakeStatic),
      m_pDefinition(CopyCalculatedColumnDefinition(other.m_pDefinition.get())) {}

SColumnEdit& SColumnEdit::operator=(const SColumnEdit& other) {
  if (this != &other) {
    // The copy is made before anything is overwritten: if copying the definition throws, this edit
    // keeps its old contents. The move that follows cannot throw.
    SColumnEdit copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Being noexcept, the move lets a growing vector of edits move its elements; otherwise it would
// copy them, definitions included.
SColumnEdit::SColumnEdit(SColumnEdit&&) noexcept = default;
SColumnEdit& SColumnEdit::operator=(SColumnEdit&&) noexcept = default;
SColumnEdit::~SColumnEdit() = default;

bool SColumnEdit::operator==(const SColumnEdit& other) const {
  if (m_idOld != other.m_idOld || m_idNew != other.m_idNew || m_bMakeStatic != other.m_bMakeStatic) {
    return false;
  }
  // Two missing definitions are equal and one missing is a difference. Past this point both exist,
  // as the comparison below needs.
  if (!m_pDefinition || !other.m_pDefinition) {
    return !m_pDefinition && !other.m_pDefinition;
  }
  return m_pDefinition->IsEqual(*other.m_pDefinition, true);
}

// A new object goes through Reset as well, so it starts with a session tag of its own, at step 0
// and without a dataset.
CModSettingsConfigChange::CModSettingsConfigChange() : IModSettings(MOD_KIND_CONFIG_CHANGE) { Reset(nullptr, true); }

CModSettingsConfigChange::CModSettingsConfigChange(const CModSettingsConfigChange& other) = default;

CModSettingsConfigChange::~CModSettingsConfigChange() = default;

// Starts a new session: the tag is a new GUID and the step goes back to 0. The new dataset ID
// starts out equal to the current one, so ChangesDatasetID is false until somebody sets another.
void CModSettingsConfigChange::Reset(const CDataset* dataset, bool flag) {
  m_bQueryAnswer = false;
  m_bResetFlag = flag;
  m_sSessionTag = utilities::CreateGUIDText();
  m_iSessionStep = 0;
  m_idDataset = dataset != nullptr ? dataset->m_sDatasetID : std::string();
  m_idNewDatasetID = m_idDataset;
  ClearSettings();
}

// Turns the optional items back into "not requested". An item added to the class has to be added
// here too, and also to the queries below and to IsEqualTo; otherwise it would outlive a reset or
// go unnoticed.
void CModSettingsConfigChange::ClearSettings() {
  m_pDescription.reset();
  m_pDatasetType.reset();
  m_pNickname.reset();
  m_pColor.reset();
  m_pTimeZone.reset();
  m_pWindShearProfile.reset();
  m_pShearAggregationMethod.reset();
  m_pIECStdEdition.reset();
  m_pWeibullFitAlgorithm.reset();
  m_pColocationThreshold.reset();
  m_pCalmThreshold.reset();
  m_pCreateSpeedRatioColumns.reset();
  m_pReferenceDate.reset();
  m_pLocation.reset();
  m_pHeightUnits.reset();
  m_pLabel.reset();
  m_pLabelSwitch.reset();
  m_pColumnType.reset();
  m_pUnits.reset();
  m_pColumnColor.reset();
  m_pAutomaticColorSwitch.reset();
  m_pColumnHeight.reset();
  m_pVisibility.reset();
  m_pStdDevParentID.reset();
  m_pMaxParentID.reset();
  m_pMinParentID.reset();
  m_pAssociatedTIColumnID.reset();
  m_pAssociatedHWSExpression.reset();
  m_pAssociatedColumnIDs.reset();
  m_pColumns.reset();
  m_pSourceFilePath.reset();
  m_pPrimaryColumnSettings.reset();
  m_pDisplacementHeightSettings.reset();
  m_pColumnDisplaySettings.reset();
  m_pDuplicateColumnIDs.reset();
}

// Items that count as a change only while a single column is edited; HasChanges asks for that mode
// before calling this.
bool CModSettingsConfigChange::HasSingleEditItem() const {
  return m_pStdDevParentID || m_pMaxParentID || m_pMinParentID || m_pAssociatedTIColumnID ||
         m_pAssociatedHWSExpression || m_pAssociatedColumnIDs;
}

// Items that can apply to one or to several columns, so HasChanges counts them in every mode but
// NO_COLUMN_EDIT. Presence decides: a visibility set to false is a change just like one set to
// true.
bool CModSettingsConfigChange::HasPerColumnItem() const {
  return m_pLabel || m_pLabelSwitch || m_pColumnType || m_pUnits || m_pColumnColor || m_pAutomaticColorSwitch ||
         m_pColumnHeight || m_pVisibility;
}

// Goes from the dataset's items, which count in every mode, to those that depend on the edit mode.
// A different dataset ID alone does not count here; ChangesDatasetID answers that.
bool CModSettingsConfigChange::HasChanges() const {
  const bool datasetItem = m_pDescription || m_pWindShearProfile || m_pShearAggregationMethod || m_pIECStdEdition ||
                           m_pWeibullFitAlgorithm || m_pColocationThreshold || m_pCalmThreshold ||
                           m_pCreateSpeedRatioColumns || m_pDatasetType || m_pNickname || m_pColor || m_pTimeZone ||
                           m_pReferenceDate || m_pLocation || m_pHeightUnits || m_pColumns || m_pSourceFilePath;
  if (datasetItem || IsColumnRename()) {
    return true;
  }
  if (m_eEditMode == SINGLE_COLUMN_EDIT) {
    if (HasSingleEditItem()) {
      return true;
    }
    // A new ID together with a definition means that a calculated column is created or redefined.
    // IsColumnRename leaves out edits with a definition, so this case needs its own check.
    if (!m_aColumnEdits.empty() && !m_aColumnEdits.front().m_idNew.empty() && m_aColumnEdits.front().m_pDefinition) {
      return true;
    }
  }
  if (HasColumnDeletion() || (m_pDuplicateColumnIDs && !m_pDuplicateColumnIDs->empty()) || HasUnchangedColumnEdit()) {
    return true;
  }
  if (m_eEditMode != NO_COLUMN_EDIT && HasPerColumnItem()) {
    return true;
  }
  // These three groups of settings count whatever the edit mode is.
  return m_pPrimaryColumnSettings || m_pDisplacementHeightSettings || m_pColumnDisplaySettings;
}

// Turns the state of a frame into settings: description, station type, location and the list of
// columns. With calibration settings given, the columns' own calibration events are added to their
// new histories. Items not named here keep what they held.
void CModSettingsConfigChange::FillFromDataFrame(const CDataFrame& frame, CModSettingsCalibration* calibration) {
  const SDataFrameMetadata& metadata = frame.GetMetadata();
  // An empty description is not taken over, because a set item would read as a request to blank
  // the text.
  if (!metadata.m_sSiteDescription.empty()) {
    m_pDescription = metadata.m_sSiteDescription;
  }
  m_pDatasetType = metadata.m_eStationType;
  m_pLocation = metadata.m_location;
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  // For a frame without columns the item is not set at all. An empty list would still count as a
  // change in HasChanges.
  if (!columns.empty()) {
    std::vector<SColumnMetaDataForXML> roster;
    roster.reserve(columns.size());
    for (const CDataColumn* column : columns) {
      roster.emplace_back(*column);
      // A column without events adds no history: an empty one would read
      // as a request to clear that column's calibration.
      if (calibration != nullptr && !column->GetOwnCalibrationEvents().IsEmpty()) {
        // The subscript creates the history on first use, so it may run only for a column that has
        // events. If a history for this ID exists already, the events are added to it.
        CEventSequence<CCalibrationEvent>& history = calibration->m_mapNewHistories[column->GetID()];
        for (const auto& [ticks, event] : column->GetOwnCalibrationEvents().GetEvents()) {
          history.AddEvent(event, SDateTime::FromTicks(ticks, std::nullopt));
        }
      }
    }
    m_pColumns = std::move(roster);
  }
  // The result describes a state and not an edit, so pending edits and their mode are dropped
  // together.
  m_aColumnEdits.clear();
  m_eEditMode = NO_COLUMN_EDIT;
}

// A rename needs both IDs, different from each other, and no definition. From "Spd80" to "Spd80m"
// is a rename; the same pair with a definition is an edit of a calculated column, and an empty new
// ID is a deletion.
bool CModSettingsConfigChange::IsColumnRename() const {
  if (m_eEditMode != SINGLE_COLUMN_EDIT || m_aColumnEdits.empty()) {
    return false;
  }
  const SColumnEdit& edit = m_aColumnEdits.front();
  return !edit.m_idNew.empty() && !edit.m_idOld.empty() && !edit.m_pDefinition && edit.m_idOld != edit.m_idNew;
}

// An empty new ID marks a deletion. One such edit anywhere in the list is enough, so a list that
// renames one column and deletes another answers true.
bool CModSettingsConfigChange::HasColumnDeletion() const {
  return m_eEditMode != NO_COLUMN_EDIT &&
         std::any_of(m_aColumnEdits.begin(), m_aColumnEdits.end(),
                     [](const SColumnEdit& edit) { return edit.m_idNew.empty(); });
}

// Finds a column that is made static under its own ID, for example "TI80" to "TI80" with the flag
// set. Since the ID stays the same, IsColumnRename would not notice it. The edit mode is not
// asked.
bool CModSettingsConfigChange::HasUnchangedColumnEdit() const {
  return std::any_of(m_aColumnEdits.begin(), m_aColumnEdits.end(),
                     [](const SColumnEdit& edit) { return edit.m_bMakeStatic && edit.m_idOld == edit.m_idNew; });
}

// Works only on the first edit of a single-column edit and does nothing otherwise. Text of blanks
// alone is trimmed to an empty ID, which HasColumnDeletion reads as a deletion.
void CModSettingsConfigChange::SetNewColumnID(const std::string& id) {
  if (m_eEditMode == SINGLE_COLUMN_EDIT && !m_aColumnEdits.empty()) {
    m_aColumnEdits.front().m_idNew = utilities::Trim(id);
  }
}

// Takes over what the binary record stores, namely the common part and the new dataset ID. The
// optional items and column edits held here stay as they are. A step of another class contributes
// its common part only.
void CModSettingsConfigChange::KeepSessionRecordOf(const IModSettings& step) {
  IModSettings::operator=(step);
  if (const auto* change = dynamic_cast<const CModSettingsConfigChange*>(&step)) {
    m_idNewDatasetID = change->m_idNewDatasetID;
  }
}

// An empty new ID means that none was given, not that the ID should be blanked.
bool CModSettingsConfigChange::ChangesDatasetID() const {
  return !m_idNewDatasetID.empty() && m_idNewDatasetID != m_idDataset;
}

// True for deleting, duplicating or making static a column, and for adding one calculated column.
// The cases are tried in turn, and what is left at the end is the check for an addition.
bool CModSettingsConfigChange::NeedsNewerDatabaseInterface() const {
  if (HasColumnDeletion() && !m_aColumnEdits.empty()) {
    return true;
  }
  if (m_pDuplicateColumnIDs && !m_pDuplicateColumnIDs->empty()) {
    return true;
  }
  if (HasUnchangedColumnEdit()) {
    return true;
  }
  // An addition is recognised only when it is the sole edit. Testing the size also makes sure that
  // front below has an element.
  if (m_aColumnEdits.size() != 1) {
    return false;
  }
  const SColumnEdit& edit = m_aColumnEdits.front();
  // No old ID but a new one with a definition: the column does not exist yet. With "Rho" as both
  // old and new ID the same definition would be an edit of an existing column, and the answer is
  // false.
  return edit.m_idOld.empty() && !edit.m_idNew.empty() && edit.m_pDefinition;
}

// The optional items and the column edits are not part of the record, so settings read back tell
// which dataset ID was requested but not which properties. load has to read in the same order.
void CModSettingsConfigChange::save(cereal::BinaryOutputArchive& ar) const {
  ar(kConfigChangeSchema);
  SaveCommon(ar);
  ar(m_idNewDatasetID);
}

void CModSettingsConfigChange::load(cereal::BinaryInputArchive& ar) {
  // The schema is checked before anything else is read, so a record that is refused here has not
  // changed any member.
  utilities::LoadArchiveSchema(ar, kConfigChangeSchema, "mod settings config change");
  serialize(ar);
  utilities::LoadArchiveText(ar, m_idNewDatasetID);
}

std::unique_ptr<IModSettings> CModSettingsConfigChange::Clone() const {
  return std::make_unique<CModSettingsConfigChange>(*this);
}

bool CModSettingsConfigChange::IsEqualTo(const IModSettings& other) const {
  // The exact type is compared first, because the cast below is valid only for this class.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& o = static_cast<const CModSettingsConfigChange&>(other);
  // The session tag and the step are not in this list. For the units, presence is compared before
  // the contents, so neither side is dereferenced when unset. The definitions of calculated
  // columns are compared through SColumnEdit's own operator.
  return m_idNewDatasetID == o.m_idNewDatasetID && m_pDescription == o.m_pDescription &&
         m_pDatasetType == o.m_pDatasetType && m_pNickname == o.m_pNickname && m_pColor == o.m_pColor &&
         m_pTimeZone == o.m_pTimeZone && m_pWindShearProfile == o.m_pWindShearProfile &&
         m_pShearAggregationMethod == o.m_pShearAggregationMethod && m_pIECStdEdition == o.m_pIECStdEdition &&
         m_pWeibullFitAlgorithm == o.m_pWeibullFitAlgorithm && m_pColocationThreshold == o.m_pColocationThreshold &&
         m_pCalmThreshold == o.m_pCalmThreshold && m_pCreateSpeedRatioColumns == o.m_pCreateSpeedRatioColumns &&
         m_pReferenceDate == o.m_pReferenceDate && m_pLocation == o.m_pLocation && m_pHeightUnits == o.m_pHeightUnits &&
         m_pLabel == o.m_pLabel && m_pLabelSwitch == o.m_pLabelSwitch && m_pColumnType == o.m_pColumnType &&
         m_pUnits.has_value() == o.m_pUnits.has_value() &&
         (!m_pUnits || (m_pUnits->m_iUnits == o.m_pUnits->m_iUnits && m_pUnits->m_sUnits == o.m_pUnits->m_sUnits)) &&
         m_pColumnColor == o.m_pColumnColor && m_pAutomaticColorSwitch == o.m_pAutomaticColorSwitch &&
         m_pColumnHeight == o.m_pColumnHeight && m_pVisibility == o.m_pVisibility &&
         m_pStdDevParentID == o.m_pStdDevParentID && m_pMaxParentID == o.m_pMaxParentID &&
         m_pMinParentID == o.m_pMinParentID && m_pAssociatedTIColumnID == o.m_pAssociatedTIColumnID &&
         m_pAssociatedHWSExpression == o.m_pAssociatedHWSExpression &&
         m_pAssociatedColumnIDs == o.m_pAssociatedColumnIDs && m_pColumns == o.m_pColumns &&
         m_pSourceFilePath == o.m_pSourceFilePath && m_pPrimaryColumnSettings == o.m_pPrimaryColumnSettings &&
         m_pDisplacementHeightSettings == o.m_pDisplacementHeightSettings &&
         m_pColumnDisplaySettings == o.m_pColumnDisplaySettings &&
         m_pDuplicateColumnIDs == o.m_pDuplicateColumnIDs && m_aColumnEdits == o.m_aColumnEdits &&
         m_eEditMode == o.m_eEditMode && m_bQueryAnswer == o.m_bQueryAnswer && m_bResetFlag == o.m_bResetFlag;
}

void CModSettingsConfigChange::save(cereal::XMLOutputArchive& ar) const {
  // A missing list and an empty one are both written as nothing, so a "columns" element in the
  // file stands for at least one column.
  if (m_pColumns && !m_pColumns->empty()) {
    utilities::SaveXmlList(ar, "columns", *m_pColumns);
  }
}

void CModSettingsConfigChange::load(cereal::XMLInputArchive& ar) {
  // Program and standard exceptions reach the caller as they are; anything
  // else becomes the unknown read error.
  try {
    LoadXmlContent(ar);
  } catch (const std::exception&) {
    // The bare throw passes on the original object with its full type; throwing the caught
    // reference would cut it down to std::exception.
    throw;
  } catch (...) {
    const std::string detail = "Unknown error while loading configuration settings xml file";
    utilities::OutputDebugText(detail);
    throw callbacks::general_exception("ERROR_XML_FILE_UNKNOWN_READ_ERROR", detail, kXmlFailure);
  }
}

// The archive has to stand on the settings element itself. Each child is optional, and a missing
// one leaves its member as it was, so the caller decides what the defaults are by what the object
// holds beforehand.
void CModSettingsConfigChange::LoadXmlContent(cereal::XMLInputArchive& ar) {
  // The name is checked before any member is assigned, so a file of another kind is refused
  // without changing the settings.
  if (utilities::GetXmlElementName(ar) != GetElementName()) {
    throw callbacks::general_exception("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
                                       std::string("Details: did not find the `") + GetElementName() +
                                           "` tag in the configuration settings file.",
                                       kXmlFailure);
  }
  if (const std::optional<std::string> id = LoadOptionalText(ar, "dataset_id")) {
    m_idDataset = *id;
  }
  if (const std::optional<std::string> id = LoadOptionalText(ar, "new_dataset_id")) {
    m_idNewDatasetID = *id;
  }
  if (utilities::HasXmlChild(ar, "time_series_configuration")) {
    CTimeSeriesConfigParameters timeSeries;
    ar.setNextName("time_series_configuration");
    ar.startNode();
    // The whole time series configuration is read into a local object, but only its time zone is
    // used, and only when the file sets one.
    timeSeries.LoadSettingsFile(ar);
    ar.finishNode();
    if (timeSeries.m_timeZone.IsSet()) {
      m_pTimeZone = timeSeries.m_timeZone.value;
    }
  }
  if (utilities::HasXmlChild(ar, "basic_properties")) {
    // From here to the matching finishNode the lookups see the children of this element. The
    // elements read further down are its siblings and can be found only after the node is closed.
    ar.setNextName("basic_properties");
    ar.startNode();
    if (std::optional<std::string> nickname = LoadOptionalText(ar, "nickname")) {
      m_pNickname = std::move(nickname);
    }
    if (std::optional<std::string> description = LoadOptionalText(ar, "description")) {
      m_pDescription = std::move(description);
    }
    if (const std::optional<std::string> color = LoadOptionalText(ar, "color")) {
      // A color that cannot be parsed is passed over and the item stays as it was.
      if (const std::optional<std::uint32_t> parsed = utilities::ParseColor(*color)) {
        m_pColor = *parsed;
      }
    }
    if (const std::optional<std::string> type = LoadOptionalText(ar, "dataset_type")) {
      EDatasetType datasetType = EDatasetType::OTHER;
      // An unknown type code leaves the item unset, unlike the names read below, where an unknown
      // one falls back to the first entry of its table. The initial OTHER is not taken over when
      // the code is not found.
      if (FindDatasetTypeFromCode(*type, datasetType)) {
        m_pDatasetType = static_cast<std::int32_t>(datasetType);
      }
    }
    LoadOptionalObject(ar, "location", m_pLocation);
    LoadOptionalName(ar, "wind_shear_profile", ShearLawNames, m_pWindShearProfile);
    LoadOptionalName(ar, "IEC_std_edition", IECStandardEditionNames, m_pIECStdEdition);
    LoadOptionalName(ar, "shear_aggregation_method", ShearAggregationMethodNames, m_pShearAggregationMethod);
    LoadOptionalName(ar, "weibull_fit_algorithm", WeibullFitAlgorithmNames, m_pWeibullFitAlgorithm);
    LoadOptionalValue(ar, "colocation_threshold", m_pColocationThreshold);
    LoadOptionalValue(ar, "calm_threshold", m_pCalmThreshold);
    if (const std::optional<std::string> ratios = LoadOptionalText(ar, "create_speed_ratio_columns")) {
      m_pCreateSpeedRatioColumns = utilities::StringToBool(*ratios);
    }
    ar.finishNode();
  }
  if (utilities::HasXmlChild(ar, "columns")) {
    std::vector<SColumnMetaDataForXML> columns;
    utilities::LoadXmlList(ar, "columns", columns);
    // The item is set whenever the element exists, even if it lists no columns, and HasChanges
    // then reports a change.
    m_pColumns = std::move(columns);
  }
  LoadOptionalObject(ar, "primary_column_settings", m_pPrimaryColumnSettings);
  LoadOptionalObject(ar, "displacement_height_settings", m_pDisplacementHeightSettings);
  LoadOptionalObject(ar, "column_display_settings", m_pColumnDisplaySettings);
}

}  // namespace aeolyx_engine_lib
