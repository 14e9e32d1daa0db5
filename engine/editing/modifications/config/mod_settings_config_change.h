#pragma once
// The settings of a dataset configuration change (kind 200001): every
// dataset-level property and column edit that the configuration dialogs, a
// column configuration file or an imported data-model file ask for. Each
// item is optional: an unset item leaves its property as it is. The
// data-frame changer applies them (ApplyConfigChange); the revision keeps
// only the common part and the new dataset ID.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_class.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinition;
class CDataFrame;
class CDataset;
class CModSettingsCalibration;

// One column being edited.
struct SColumnEdit {
  SColumnEdit();
  // The definition is copied through the factory of its type code.
  SColumnEdit(const SColumnEdit& other);
  SColumnEdit& operator=(const SColumnEdit& other);
  SColumnEdit(SColumnEdit&&) noexcept;
  SColumnEdit& operator=(SColumnEdit&&) noexcept;
  ~SColumnEdit();

  // IDs and switch equal; definitions both absent or equal in full.
  bool operator==(const SColumnEdit& other) const;

  std::string m_idOld;  // the column's current ID; empty for a new column
  std::string m_idNew;  // its new ID; empty asks for the column's removal
  // A calculated column becomes a static one when the ID stays.
  bool m_bMakeStatic = false;
  // The definition of a calculated column to add or edit.
  std::unique_ptr<CCalculatedColumnDefinition> m_pDefinition;
};

class CModSettingsConfigChange final : public IModSettings,
                                       public callbacks::CCallbackTransmitter,
                                       public cereal::IAeolyxXMLclass {
 public:
  // Which settings of `m_aColumnEdits` apply.
  enum EEditMode : std::int32_t { NO_COLUMN_EDIT = 0, SINGLE_COLUMN_EDIT = 1, MULTIPLE_COLUMN_EDIT = 2 };

  // Every item unset, then Reset without a dataset and with the flag on.
  CModSettingsConfigChange();
  CModSettingsConfigChange(const CModSettingsConfigChange& other);
  ~CModSettingsConfigChange() override;

  // Starts the settings of a new change of the dataset (none: no IDs): the
  // query answer off, the flag stored, a fresh session tag, session step 0,
  // the dataset ID and the new dataset ID both the dataset's, every item
  // unset.
  void Reset(const CDataset* dataset, bool flag);
  // Unsets every optional item.
  void ClearSettings();
  // Whether anything is asked for.
  bool HasChanges() const;
  // The frame's description, dataset type, location and column roster
  // (one entry per column, in column order); no column edit. With the
  // calibration settings, every event of every column's own calibration
  // history is added (at its stored time, without a zone) to that column's
  // new history there.
  void FillFromDataFrame(const CDataFrame& frame, CModSettingsCalibration* calibration);

  // Single edit only: both IDs given and different, no definition.
  bool IsColumnRename() const;
  // Some column edit (with an edit mode) asks for a removal.
  bool HasColumnDeletion() const;
  // Some column edit that makes its column static keeps its ID.
  bool HasUnchangedColumnEdit() const;
  // Single edit only: the edit's new ID, trimmed of blanks.
  void SetNewColumnID(const std::string& id);
  // The new dataset ID is given and differs byte for byte from the
  // dataset ID.
  bool ChangesDatasetID() const;
  // The same question as the revision stack and undo ask it.
  bool RenamesDataset() const { return ChangesDatasetID(); }
  // A database interface before revision 8 cannot store the change:
  // removed, duplicated or frozen columns, or a new calculated column.
  bool NeedsNewerDatabaseInterface() const;

  // Revisions keep the frame's values; whether the change rewrites them is
  // the caller's answer.
  bool ChangesDataValues() const override { return m_bQueryAnswer; }
  // A cancelled session marks the dataset as saved again when the flag
  // given to Reset says it was saved when the session began.
  bool RestoresSavedStateOnCancel() const override { return !m_bResetFlag; }

  // u16 schema 10 ("mod settings config change"), the common part, the new
  // dataset ID. Nothing else is stored.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  // The new dataset ID when the change renames its dataset.
  std::string GetNewDatasetID() const override { return ChangesDatasetID() ? m_idNewDatasetID : std::string(); }
  // The common part and the step's new dataset ID, the only parts the
  // record stores.
  void KeepSessionRecordOf(const IModSettings& step) override;
  bool IsEqualTo(const IModSettings& other) const override;

  const char* GetElementName() const override { return "configuration"; }
  // Only the column roster ("columns"), when it holds entries.
  void save(cereal::XMLOutputArchive& ar) const override;
  // Reads a "configuration" element (on which the archive stands); another
  // element throws "ERROR_XML_FILE_FAILED_TO_PARSE_FILE" naming the tag.
  // Unknown names of the method tables give their first entry; an unknown
  // or "OTHER" dataset type leaves the type unset.
  void load(cereal::XMLInputArchive& ar) override;

  std::string m_idNewDatasetID;  // empty: keep the ID
  std::optional<std::string> m_pDescription;
  std::optional<std::int32_t> m_pDatasetType;
  std::optional<std::string> m_pNickname;
  std::optional<std::uint32_t> m_pColor;  // becomes a custom colour
  // The zone itself may be "no zone".
  std::optional<std::optional<std::int32_t>> m_pTimeZone;
  std::optional<std::int32_t> m_pWindShearProfile;
  std::optional<std::int32_t> m_pShearAggregationMethod;
  std::optional<std::int32_t> m_pIECStdEdition;
  std::optional<std::int32_t> m_pWeibullFitAlgorithm;
  std::optional<float> m_pColocationThreshold;  // metres
  std::optional<float> m_pCalmThreshold;
  std::optional<bool> m_pCreateSpeedRatioColumns;
  std::optional<SDateTime> m_pReferenceDate;
  std::optional<CLocation> m_pLocation;
  std::optional<std::int32_t> m_pHeightUnits;
  // Per-column items: every edited column.
  std::optional<std::string> m_pLabel;
  std::optional<bool> m_pLabelSwitch;
  std::optional<std::int32_t> m_pColumnType;
  std::optional<SUnits> m_pUnits;
  std::optional<std::uint32_t> m_pColumnColor;
  std::optional<bool> m_pAutomaticColorSwitch;
  std::optional<float> m_pColumnHeight;
  // 0 visible, 1 hidden, 2 as the column display settings say; the column
  // and its child columns.
  std::optional<std::int32_t> m_pVisibility;
  // Single-edit items: the one edited column. An empty parent ID undoes
  // the tie.
  std::optional<std::string> m_pStdDevParentID;
  std::optional<std::string> m_pMaxParentID;
  std::optional<std::string> m_pMinParentID;
  std::optional<std::string> m_pAssociatedTIColumnID;  // empty: dissolve
  // A default expression removes the associated expression.
  std::optional<CColumnExpression> m_pAssociatedHWSExpression;
  std::optional<std::vector<std::string>> m_pAssociatedColumnIDs;
  // A column roster (template) and the file it came from.
  std::optional<std::vector<SColumnMetaDataForXML>> m_pColumns;
  std::optional<std::string> m_pSourceFilePath;
  std::optional<CPrimaryColumnSettings> m_pPrimaryColumnSettings;
  std::optional<CDisplacementHeightSettings> m_pDisplacementHeightSettings;
  std::optional<CColumnDisplaySettings> m_pColumnDisplaySettings;
  std::optional<std::vector<std::string>> m_pDuplicateColumnIDs;

  std::vector<SColumnEdit> m_aColumnEdits;  // one entry per edited column
  std::int32_t m_eEditMode = NO_COLUMN_EDIT;
  bool m_bQueryAnswer = false;
  bool m_bResetFlag = true;

 private:
  // Any single-edit item is set.
  bool HasSingleEditItem() const;
  // Any per-column item is set.
  bool HasPerColumnItem() const;
  void LoadXmlContent(cereal::XMLInputArchive& ar);
};

}  // namespace aeolyx_engine_lib
