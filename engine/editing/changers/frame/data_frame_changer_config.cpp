// Applying a configuration change to the changer's frame: dataset-level
// properties, column edits and column rosters.
#include <algorithm>
#include <memory>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Aggregation methods above this one work on aggregated profiles, which
// take no displacement height that varies.
constexpr std::int32_t kLastTimeSeriesAggregation = 1;

// Compares before it writes, so the result tells whether the stored value really differed: 5 over
// 5 gives false, 5 over 3 gives true.
template <typename TValue>
bool Assign(TValue& target, const TValue& value) {
  if (target == value) {
    return false;
  }
  target = value;
  return true;
}

// Units count as given when they carry a code or a text. A value that is set but holds code 0 and
// an empty text counts as none, and the unit step is then skipped.
bool HasUnits(const CModSettingsConfigChange& settings) {
  return settings.m_pUnits && (settings.m_pUnits->m_iUnits != 0 || !settings.m_pUnits->m_sUnits.empty());
}

}  // namespace

// Column edits run first, then the dataset properties that the settings carry; an absent one
// leaves its stored value alone. The two flags are kept apart because only a dataset change can
// ask for a database disconnect, while both feed the result.
bool IDataFrameChangerBase::ApplyConfigChange(const CModSettingsConfigChange& settings,
                                              CModResultsConfigChange& results) {
  bool columnsChanged = false;
  ApplyColumnConfigChanges(settings, columnsChanged);

  SDataFrameMetadata& metadata = m_pDataFrame->GetMetadataForWriting(WriteKey());
  bool datasetChanged = false;
  // The argument is evaluated before the lambda runs, so each setter below does its work even
  // after an earlier one has reported a change.
  const auto note = [&datasetChanged](bool changed) { datasetChanged = changed || datasetChanged; };
  if (settings.m_pDescription) {
    note(Assign(metadata.m_sSiteDescription, *settings.m_pDescription));
  }
  if (settings.m_pTimeZone) {
    note(SetTimeZone(*settings.m_pTimeZone));
  }
  if (settings.m_pWindShearProfile) {
    note(Assign(metadata.m_eShearLaw, *settings.m_pWindShearProfile));
  }
  if (settings.m_pShearAggregationMethod) {
    note(Assign(metadata.m_eSAMSpeed, *settings.m_pShearAggregationMethod));
    // With the limit at 1, method codes 0 and 1 keep the stored variation, and 2 or more forces it
    // to CONSTANT, even when that method was stored already.
    if (*settings.m_pShearAggregationMethod > kLastTimeSeriesAggregation) {
      metadata.m_displacementHeightSettings.m_eVariation = EDisplacementHeightVariation::CONSTANT;
    }
  }
  if (settings.m_pIECStdEdition) {
    note(Assign(metadata.m_eIECStandardEdition, *settings.m_pIECStdEdition));
  }
  if (settings.m_pWeibullFitAlgorithm) {
    note(Assign(metadata.m_eWeibullFitAlgorithm, *settings.m_pWeibullFitAlgorithm));
  }
  if (settings.m_pCreateSpeedRatioColumns) {
    note(Assign(metadata.m_bAddColocatedSpeedRatioColumns, *settings.m_pCreateSpeedRatioColumns));
  }
  if (settings.m_pColocationThreshold) {
    note(SetColocationThreshold(*settings.m_pColocationThreshold));
  }
  if (settings.m_pCalmThreshold) {
    note(SetCalmThreshold(*settings.m_pCalmThreshold));
  }
  if (settings.m_pDatasetType) {
    note(Assign(metadata.m_eStationType, *settings.m_pDatasetType));
  }
  // A nickname or colour the user gives always replaces the stored one and
  // counts as a change, even when it is the same.
  if (settings.m_pNickname) {
    metadata.SetNickname(*settings.m_pNickname, SDataFrameMetadata::SET_EXPLICITLY);
    note(true);
  }
  if (settings.m_pColor) {
    metadata.SetColor(*settings.m_pColor, SDataFrameMetadata::SET_EXPLICITLY);
    note(true);
  }
  if (settings.m_pReferenceDate) {
    note(SetReferenceDate(*settings.m_pReferenceDate));
  }
  if (settings.m_pLocation) {
    note(Assign(metadata.m_location, *settings.m_pLocation));
  }
  if (settings.m_pHeightUnits) {
    note(Assign(metadata.m_iHeightUnits, *settings.m_pHeightUnits));
  }

  // These three groups count as column changes, so on their own they do not ask for a disconnect.
  // Assign stands left of the || so that it runs even when the flag is already true.
  if (settings.m_pPrimaryColumnSettings) {
    columnsChanged = Assign(metadata.m_primaryColumnSettings, *settings.m_pPrimaryColumnSettings) || columnsChanged;
  }
  if (settings.m_pDisplacementHeightSettings) {
    columnsChanged =
        Assign(metadata.m_displacementHeightSettings, *settings.m_pDisplacementHeightSettings) || columnsChanged;
  }
  if (settings.m_pColumnDisplaySettings) {
    columnsChanged = Assign(metadata.m_columnDisplaySettings, *settings.m_pColumnDisplaySettings) || columnsChanged;
  }

  if (datasetChanged && !settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATASET_PROPERTIES]) {
    results.m_bDatabaseDisconnect = true;
  }
  results.m_bChanged = datasetChanged || columnsChanged;
  return results.m_bChanged;
}

// Works through the column items in a fixed order: roster, single-edit items, units, removals,
// duplicates, frozen columns, then per-column properties. Several stages return once they apply,
// so whatever comes later in a mixed request is ignored. A rename or a link item falls through to
// the later stages instead.
void IDataFrameChangerBase::ApplyColumnConfigChanges(const CModSettingsConfigChange& settings, bool& changed) {
  // A roster that is present ends the column work even when it is empty: edits sent along with it
  // are not looked at.
  if (settings.m_pColumns) {
    if (!settings.m_pColumns->empty()) {
      changed = ApplyTemplate(*settings.m_pColumns, settings.m_pSourceFilePath.value_or(std::string()));
    }
    return;
  }
  const std::vector<SColumnEdit>& edits = settings.m_aColumnEdits;
  // These items describe one column and its partners, so they need exactly one edit. The first
  // match in the chain wins: a link item sent together with a rename is left out.
  if (edits.size() == 1) {
    const SColumnEdit& edit = edits.front();
    const std::string& editedID = edit.m_idOld;
    if (!edit.m_idOld.empty() && !edit.m_idNew.empty() && !edit.m_pDefinition && edit.m_idOld != edit.m_idNew) {
      changed = RenameColumn(edit.m_idOld, edit.m_idNew, true) || changed;
    } else if (!edit.m_idNew.empty() && edit.m_pDefinition) {
      // A definition without an old ID creates a column; with one it redefines that column. The
      // return below keeps the units, meant for this one column, out of the general unit step,
      // which could change every column of the type.
      if (edit.m_idOld.empty()) {
        changed = AddCalculatedColumnFromConfigChange(settings) || changed;
      } else {
        changed = EditCalculatedColumnFromConfigChange(settings) || changed;
      }
      return;
    } else if (settings.m_pStdDevParentID) {
      // The value is the ID of the column holding the standard deviation, while the edit names the
      // column it belongs to. An ID that no column has changes nothing.
      const std::string& statisticID = *settings.m_pStdDevParentID;
      if (statisticID.empty()) {
        changed = SetStatisticColumn(editedID, statisticID, ToCode(EMeasurementSubtype::SD)) || changed;
      } else if (const CDataColumn* statistic = GetColumn(statisticID)) {
        if (statistic->IsCalculated()) {
          changed = SetStatisticColumn(editedID, statisticID, ToCode(EMeasurementSubtype::SD)) || changed;
        } else if (SetStatisticColumn(editedID, statisticID, ToCode(EMeasurementSubtype::SD))) {
          // A measured standard deviation replaces the speed's measured
          // turbulence-intensity column.
          changed = true;
          RemoveAssociatedTIColumn(editedID);
        }
      }
    } else if (settings.m_pMaxParentID) {
      changed = SetStatisticColumn(editedID, *settings.m_pMaxParentID, ToCode(EMeasurementSubtype::MAX)) || changed;
    } else if (settings.m_pMinParentID) {
      changed = SetStatisticColumn(editedID, *settings.m_pMinParentID, ToCode(EMeasurementSubtype::MIN)) || changed;
    } else if (settings.m_pAssociatedTIColumnID) {
      const std::string& intensityID = *settings.m_pAssociatedTIColumnID;
      if (intensityID.empty()) {
        changed = RemoveAssociatedTIColumn(editedID) || changed;
      } else {
        CDataColumn* edited = GetColumn(editedID);
        // Both columns must exist before a link is touched; otherwise an unknown new ID would cost
        // the column its present link and put nothing in its place.
        if (edited != nullptr && GetColumn(intensityID) != nullptr) {
          bool linksChanged = false;
          // The link is held at both ends, so each side drops its own. The old column stays in the
          // frame as a plain OTHER mean with unit code 0.
          if (CDataColumn* previous = edited->GetLinkedColumn(LINK_TO_TI)) {
            previous->RemoveLinks(LINK_TO_SPEED);
            previous->GetTypeForWriting(WriteKey()) = ToCode(EMeasurementType::OTHER);
            previous->GetSubtypeForWriting(WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
            previous->GetUnitsForWriting(WriteKey()).m_iUnits = 0;
            edited->RemoveLinks(LINK_TO_TI);
            linksChanged = true;
          }
          if (edited->HasLinkOfKind(LINK_TO_CALCULATED_TI)) {
            edited->RemoveLinks(LINK_TO_CALCULATED_TI);
            linksChanged = true;
          }
          linksChanged = AddColumnLink(editedID, intensityID, LINK_TO_TI) || linksChanged;
          // The counterpart of the rule above: there a measured standard deviation removes the
          // intensity column, here a new intensity link clears the standard deviation.
          if (linksChanged) {
            changed = true;
            SetStatisticColumn(editedID, std::string(), ToCode(EMeasurementSubtype::SD));
          }
        }
      }
    } else if (settings.m_pAssociatedHWSExpression) {
      // A default-constructed expression stands for none and clears the stored one.
      if (*settings.m_pAssociatedHWSExpression == CColumnExpression()) {
        if (CDataColumn* edited = GetColumn(editedID); edited != nullptr && !edited->GetColumnExpressions().empty()) {
          edited->RemoveColumnExpression(ASSOCIATED_HWS_COLUMN);
        }
        m_bPruneLinksOnFinish = true;
        changed = true;
      } else {
        changed = SetColumnExpression(editedID, ASSOCIATED_HWS_COLUMN, *settings.m_pAssociatedHWSExpression) || changed;
      }
    } else if (settings.m_pAssociatedColumnIDs) {
      if (CDataColumn* edited = GetColumn(editedID)) {
        // The old partners are copied out first, because after RemoveLinks the edited column can
        // no longer name them, and each still has to drop its own end. Going from {WS80, WS60} to
        // {WS60} unlinks both and links WS60 again.
        const std::vector<CDataColumn*> previous = edited->GetLinkedColumns(LINK_TO_QUALIFIED);
        edited->RemoveLinks(LINK_TO_QUALIFIED);
        for (CDataColumn* qualified : previous) {
          qualified->RemoveLinks(LINK_TO_QUALITY);
        }
        for (const std::string& id : *settings.m_pAssociatedColumnIDs) {
          AddColumnLink(editedID, id, LINK_TO_QUALIFIED);
        }
        changed = changed || !previous.empty() || !settings.m_pAssociatedColumnIDs->empty();
      }
    }
  }
  if (edits.empty()) {
    return;
  }

  // The column an edit names now: under its new ID once renamed.
  const auto currentID = [this](const SColumnEdit& edit) {
    // With several edits no rename has been tried, so the new ID is used only when a column has
    // it. A removal has an empty new ID and resolves to the old one.
    return !edit.m_idNew.empty() && GetColumn(edit.m_idNew) != nullptr ? edit.m_idNew : edit.m_idOld;
  };
  std::vector<std::string> editedIDs;
  for (const SColumnEdit& edit : edits) {
    editedIDs.push_back(currentID(edit));
  }

  // Units apply when the edited columns share one type. With quantity 0 each edited column takes
  // them, text included; otherwise the code goes to the whole type, so editing one speed column
  // changes the other speeds too. Mixed or unitless types change nothing, and the function returns
  // either way.
  if (HasUnits(settings)) {
    const std::vector<std::int32_t> types = m_pDataFrame->GetSpy().GetColumnTypesOf(editedIDs);
    if (types.size() == 1) {
      const std::int32_t quantity = GetQuantityOfColumnType(types.front());
      if (quantity == 0) {
        for (const std::string& id : editedIDs) {
          changed = SetColumnUnits(id, *settings.m_pUnits) || changed;
        }
      } else if (quantity != ToCode(EUnitQuantity::UNITLESS)) {
        changed = SetUnitsOfColumnType(types.front(), settings.m_pUnits->m_iUnits) || changed;
      }
    }
    return;
  }
  // One empty new ID makes the whole request a removal: with Amp to nothing and Volt to Volt, Amp
  // goes and nothing further happens to Volt.
  std::vector<std::string> removed;
  for (const SColumnEdit& edit : edits) {
    if (edit.m_idNew.empty()) {
      removed.push_back(edit.m_idOld);
    }
  }
  if (!removed.empty()) {
    changed = RemoveColumns(removed) || changed;
    return;
  }
  if (settings.m_pDuplicateColumnIDs && !settings.m_pDuplicateColumnIDs->empty()) {
    changed = DuplicateColumns(*settings.m_pDuplicateColumnIDs) || changed;
    return;
  }
  // Only the edits that ask for it freeze their columns: an edit that
  // keeps its ID for another item must not lose its calculation.
  if (settings.HasUnchangedColumnEdit()) {
    // Values are brought up to date first, because a detached column has no calculator left to
    // refresh them.
    RecalculateStaleCalculatedColumns();
    for (const SColumnEdit& edit : edits) {
      CDataColumn* column = edit.m_bMakeStatic && edit.m_idOld == edit.m_idNew ? GetColumn(edit.m_idOld) : nullptr;
      if (column != nullptr && column->IsCalculated()) {
        column->DetachCalculator();
        changed = true;
      }
    }
    return;
  }

  bool columnChanged = false;
  // Each column gets the first item present in this chain: a label sent with a colour sets the
  // label and leaves the colour alone. The setters stand left of the || so that a change on one
  // column does not stop the next.
  for (const std::string& id : editedIDs) {
    CDataColumn* column = GetColumn(id);
    if (column == nullptr) {
      continue;
    }
    if (settings.m_pLabel) {
      columnChanged = column->SetTextProperty(CDataColumn::CUSTOM_LABEL, *settings.m_pLabel) || columnChanged;
    } else if (settings.m_pLabelSwitch) {
      columnChanged = CDataColumnChangerForConfigChanges(*column).SetUseAutomaticLabel(*settings.m_pLabelSwitch) ||
                      columnChanged;
    } else if (settings.m_pColumnColor) {
      columnChanged = column->SetCustomColor(*settings.m_pColumnColor) || columnChanged;
    } else if (settings.m_pAutomaticColorSwitch) {
      columnChanged =
          CDataColumnChangerForConfigChanges(*column).SetUseAutomaticColour(*settings.m_pAutomaticColorSwitch) ||
          columnChanged;
    } else if (settings.m_pVisibility) {
      columnChanged = SetVisibilityMode(id, *settings.m_pVisibility) || columnChanged;
    } else if (settings.m_pColumnHeight) {
      columnChanged = SetColumnHeight(id, *settings.m_pColumnHeight) || columnChanged;
    } else if (settings.m_pColumnType) {
      columnChanged = SetColumnType(id, *settings.m_pColumnType) || columnChanged;
    }
  }
  changed = columnChanged || changed;
}

// Builds the column outside the frame and hands it to AddColumn last, so a refused definition
// leaves the frame untouched.
bool IDataFrameChangerBase::AddCalculatedColumnFromConfigChange(const CModSettingsConfigChange& settings) {
  if (settings.m_aColumnEdits.size() != 1) {
    return false;
  }
  const SColumnEdit& edit = settings.m_aColumnEdits.front();
  if (edit.m_idNew.empty() || !edit.m_idOld.empty() || !edit.m_pDefinition) {
    return false;
  }
  const CDataFrame& frame = *m_pDataFrame;
  CDataColumn orphan;
  {
    CDataColumnChangerForOrphans changer(orphan);
    if (!changer.SetCalculatedColumnDefinition(edit.m_pDefinition.get())) {
      return false;
    }
    orphan.GetIDForWriting(WriteKey()) = edit.m_idNew;
    std::int32_t type = ToCode(EMeasurementType::OTHER);
    std::int32_t subtype = ToCode(EMeasurementSubtype::MEAN);
    // Both values are set again on failure, so nothing a failed query may have written gets
    // through.
    if (!edit.m_pDefinition->GetOutputType(frame, type, subtype)) {
      type = ToCode(EMeasurementType::OTHER);
      subtype = ToCode(EMeasurementSubtype::MEAN);
    }
    changer.SetType(type);
    changer.SetSubtype(subtype);
    if (HasUnits(settings)) {
      changer.SetUnits(GetUnitsForCalculatedColumn(settings, type));
    }
    float height = 0.0f;
    if (!edit.m_pDefinition->GetOutputHeight(frame, height)) {
      height = 0.0f;
    }
    changer.SetHeight(height);
  }
  // A type without colour settings takes the palette's next colour where
  // the column is added.
  return AddColumn(orphan, true) != nullptr;
}

// All checks come before the rename, so a refused edit leaves the ID as it was. After the rename
// the column is looked up again under its new ID.
bool IDataFrameChangerBase::EditCalculatedColumnFromConfigChange(const CModSettingsConfigChange& settings) {
  if (settings.m_aColumnEdits.size() != 1) {
    return false;
  }
  const SColumnEdit& edit = settings.m_aColumnEdits.front();
  const CDataColumn* column = GetColumn(edit.m_idOld);
  if (edit.m_idOld.empty() || edit.m_idNew.empty() || !edit.m_pDefinition || column == nullptr ||
      !column->IsCalculated()) {
    return false;
  }
  if (edit.m_idOld != edit.m_idNew) {
    RenameColumn(edit.m_idOld, edit.m_idNew, true);
  }
  CDataColumn* edited = GetColumn(edit.m_idNew);
  if (edited == nullptr) {
    return true;
  }
  // The kind is compared before the new definition goes in, since afterwards the calculator would
  // no longer show the old one. A column without a definition counts as a new kind.
  const CCalculatedColumnDefinition* previous =
      edited->GetCalculator() != nullptr ? edited->GetCalculator()->GetDefinition() : nullptr;
  const bool newKind = previous == nullptr || previous->m_iTypeCode != edit.m_pDefinition->m_iTypeCode;
  CDataColumnChangerForConfigChanges changer(*edited);
  changer.SetCalculatedColumnDefinition(edit.m_pDefinition.get());
  if (!newKind) {
    if (HasUnits(settings)) {
      changer.SetUnits(GetUnitsForCalculatedColumn(settings, edited->GetType()));
    }
    return true;
  }
  // Another kind computes another quantity: the column takes the type and
  // units a new column of that kind gets (an average of speeds made a
  // ratio is no speed in m/s).
  std::int32_t type = ToCode(EMeasurementType::OTHER);
  std::int32_t subtype = ToCode(EMeasurementSubtype::MEAN);
  if (!edit.m_pDefinition->GetOutputType(*m_pDataFrame, type, subtype)) {
    type = ToCode(EMeasurementType::OTHER);
    subtype = ToCode(EMeasurementSubtype::MEAN);
  }
  changer.SetType(type);
  changer.SetSubtype(subtype);
  // Without given units the old ones give way to the default, so a former speed does not keep its
  // m/s.
  changer.SetUnits(HasUnits(settings) ? GetUnitsForCalculatedColumn(settings, type) : SUnits());
  return true;
}

// The definition's own units come first; failing those, the given text is read as a unit for the
// type. For a type with a quantity the frame then has the last word.
SUnits IDataFrameChangerBase::GetUnitsForCalculatedColumn(const CModSettingsConfigChange& settings,
                                                         std::int32_t type) const {
  if (settings.m_aColumnEdits.empty() || !HasUnits(settings)) {
    return SUnits();
  }
  const CCalculatedColumnDefinition* definition = settings.m_aColumnEdits.front().m_pDefinition.get();
  const std::int32_t quantity = GetQuantityOfColumnType(type);
  SUnits units;
  if (definition == nullptr || !definition->GetOutputUnits(*m_pDataFrame, units)) {
    units = MakeUnitsForColumnType(settings.m_pUnits->m_sUnits, type);
  } else if (quantity == 0) {
    // A type without a quantity keeps its unit as text.
    const std::string text =
        units.m_iUnits != 0 ? GetDomainPreferences().GetUnitsText(units.m_iUnits) : settings.m_pUnits->m_sUnits;
    units = SUnits{0, text};
  }
  // The first column of the same quantity decides, and the search ends there whatever its units. A
  // differing non-zero code replaces the whole value: km/hr asked for in a frame with speeds in
  // m/s gives m/s.
  if (quantity != 0) {
    for (const CDataColumn* column : GetColumns()) {
      if (GetQuantityOfColumnType(column->GetType()) == quantity) {
        if (column->GetUnits().m_iUnits != 0 && column->GetUnits().m_iUnits != units.m_iUnits) {
          units = column->GetUnits();
        }
        break;
      }
    }
  }
  return units;
}

}  // namespace aeolyx_engine_lib
