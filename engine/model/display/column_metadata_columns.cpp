// The settings-file record of a column made from a data column, and its
// display fields applied to one: the parts of SColumnMetaDataForXML that
// need the model.
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

// Fills the record from the column. Optional fields are set only where the column has something to
// say, and ApplyToColumn skips the ones left empty.
SColumnMetaDataForXML::SColumnMetaDataForXML(const CDataColumn& column)
    : m_osColumnId(column.GetID()), m_oiType(column.GetType()), m_oiSubtype(column.GetSubtype()) {
  // Only a column that is not a mean gets a parent, taken from its first LINK_TO_MEAN link; later
  // links of that kind are ignored.
  if (column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    for (const SColumnLink& link : column.GetLinks()) {
      if (link.m_eKind == LINK_TO_MEAN) {
        m_osParentColumn = link.m_idColumn;
        break;
      }
    }
  } else if (const auto found = column.GetColumnExpressions().find(ASSOCIATED_HWS_COLUMN);
             found != column.GetColumnExpressions().end()) {
    // The optional must hold an object before its CColumnExpression part can be assigned through
    // the reference.
    m_oAssociatedHWSColumn.emplace();
    static_cast<CColumnExpression&>(*m_oAssociatedHWSColumn) = found->second;
  } else if (column.GetMeasurementType() == EMeasurementType::QUALITY) {
    // Reached only by a mean quality column with no stored expression: its first LINK_TO_QUALIFIED
    // link then supplies the column ID.
    for (const SColumnLink& link : column.GetLinks()) {
      if (link.m_eKind == LINK_TO_QUALIFIED) {
        m_oAssociatedHWSColumn.emplace();
        m_oAssociatedHWSColumn->SetLimitingColumn(TriKey("", "", link.m_idColumn));
        break;
      }
    }
  }
  m_oUnits = SUnitValue{column.GetUnits().m_iUnits, column.GetUnits().m_sUnits};
  // No element for a column of no measurement height.
  m_ofHeight = column.GetKnownHeightInMetres();
  m_osLabel = column.GetLabel(false);
  // An automatic colour stays out of the record, because ApplyToColumn switches AUTOMATIC_COLOR
  // off whenever a colour is present.
  if (!column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR)) {
    m_ouColor = column.GetCustomColor();
  }
  // Three states in one optional: empty means the display settings decide, true is visible and
  // false is hidden.
  if (column.GetVisibility() != EColumnVisibility::BY_DISPLAY_SETTINGS) {
    m_obVisible = column.GetVisibility() == EColumnVisibility::VISIBLE;
  }
  if (column.IsCalculated()) {
    m_obCalculated = true;
  }
}

// Applies visibility, label and colour only, and returns whether any of them differed from what
// the column had.
bool SColumnMetaDataForXML::ApplyToColumn(CDataColumn& column, const CModelWriteKey& key) const {
  bool changed = false;
  if (m_obVisible) {
    const EColumnVisibility visibility = *m_obVisible ? EColumnVisibility::VISIBLE : EColumnVisibility::HIDDEN;
    // Compared before the write below, which goes through a reference and reports nothing itself.
    changed = column.GetVisibility() != visibility;
    column.GetVisibilityForWriting(key) = visibility;
  }
  if (m_osLabel) {
    // The |= operator runs both setters even when a change is already known; a short-circuiting ||
    // would skip them.
    changed |= column.SetTextProperty(CDataColumn::CUSTOM_LABEL, *m_osLabel);
    changed |= column.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
  }
  if (m_ouColor) {
    changed |= column.SetCustomColor(*m_ouColor);
    changed |= column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
  }
  return changed;
}

}  // namespace aeolyx_engine_lib
