// Frame repair: the steps that bring an inconsistent frame (one read from an
// older or damaged file, or left so by a template) back to a consistent
// one, cheapest first.

#include <algorithm>
#include <memory>

#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/domain_preferences.h"
#include "engine/foundation/string_utilities.h"
#include "engine/model/column_calculator.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_column_cache.h"
#include "engine/vocabulary/column_lookup_tables.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/vocabulary/segment_chain.h"
#include "engine/editing/changers/data_frame_changer.h"

namespace aeolyx_engine_lib {
namespace {

// m_iType and m_iSubtype are compared as plain 32-bit integers below, so the enumerators are
// converted once here.
constexpr std::int32_t kQuality = static_cast<std::int32_t>(EMeasurementType::QUALITY);
constexpr std::int32_t kOther = static_cast<std::int32_t>(EMeasurementType::OTHER);
constexpr std::int32_t kSpeed = static_cast<std::int32_t>(EMeasurementType::HWS);
constexpr std::int32_t kTurbulenceIntensity = static_cast<std::int32_t>(EMeasurementType::TI);
constexpr std::int32_t kMean = static_cast<std::int32_t>(EMeasurementSubtype::MEAN);

// Null counts as "no speed mean", so RepairTIAssociations can pass the result of GetLinkedColumn
// without a check of its own.
bool IsSpeedMean(const CDataColumn* column) {
  return column != nullptr && column->m_iType == kSpeed && column->m_iSubtype == kMean;
}

// Types without a quantity keep their units as text under code 0.
bool MoveUnitCodeToText(CDataColumn& column) {
  if ((column.m_iType != kQuality && column.m_iType != kOther) || column.m_units.m_iUnits == 0) {
    return false;
  }
  // Units text that is already there wins over the name of the code. The lookup needs the code, so
  // it must come before the code is cleared.
  if (column.m_units.m_sUnits.empty()) {
    column.m_units.m_sUnits = GetDomainPreferences().GetUnitsText(column.m_units.m_iUnits);
  }
  column.m_units.m_iUnits = 0;
  return true;
}

// The old type and subtype are compared before they are overwritten. In the return,
// MoveUnitCodeToText must stay on the left of the ||: on the right it would be skipped whenever
// the type had changed, and the new OTHER column would keep its unit code.
bool MakePlainOther(CDataColumn& column) {
  const bool changed = column.m_iType != kOther || column.m_iSubtype != kMean;
  column.m_iType = kOther;
  column.m_iSubtype = kMean;
  return MoveUnitCodeToText(column) || changed;
}

// Takes every flag but the invalid-data flag off the column's missing
// steps. That flag marks the readings a file gave as error or missing
// codes, which are missing values by nature.
bool RemoveFlagsFromMissingSteps(CDataColumn& column, const std::string& invalidDataFlagID) {
  // A calculated column waiting for recalculation holds only missing
  // values; its flags stay until it has real ones.
  if (column.m_flaggedSegments.IsEmpty() || (column.IsCalculated() && !column.m_pCalculator->IsUpToDate())) {
    return false;
  }
  std::shared_ptr<const CSegmentChain> missing;
  {
    // The lock covers only the fetch. The shared pointer keeps the chain alive after the lock is
    // released, so the flags are edited without holding it.
    const auto lock = column.GetCache().LockSegmentChains();
    missing = column.GetCache().GetSegmentChain(CDataColumnCache::MISSING);
  }
  bool changed = false;
  for (const std::string& flagID : column.m_flaggedSegments.GetFlagIDs()) {
    // With no invalid-data flag defined the ID is empty, and then no flag is spared.
    if (invalidDataFlagID.empty() || !utilities::AreEqualIgnoringCase(flagID, invalidDataFlagID)) {
      changed = column.m_flaggedSegments.RemoveSegments(flagID, *missing) || changed;
    }
  }
  return changed;
}

}  // namespace

// Works in two passes: IDs that are not valid are replaced first, then repeated ones, so the
// second pass also sees the IDs that the first one made.
bool IDataFrameChangerBase::RepairColumnIDs() {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    if (!IsValidColumnID(column->m_idColumn)) {
      changed |= m_pDataFrame->RenameColumn(column->m_idColumn, m_pDataFrame->MakeUniqueColumnID(column->m_idColumn));
    }
  }
  const std::vector<CDataColumn*> columns = GetColumns();
  for (auto it = columns.begin(); it != columns.end(); ++it) {
    const std::string& id = (*it)->m_idColumn;
    // Each ID is compared, ignoring case, with the columns after it only. For Ab, X, ab the test
    // is true at the first column and false at the third, so one of the two IDs stays.
    const bool repeated = std::any_of(std::next(it), columns.end(), [&id](const CDataColumn* later) {
      return utilities::AreEqualIgnoringCase(later->m_idColumn, id);
    });
    if (repeated) {
      changed |= m_pDataFrame->RenameColumn(id, m_pDataFrame->MakeUniqueColumnID(id));
    }
  }
  return changed;
}

bool IDataFrameChangerBase::RepairColumnTypesAndUnits() {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    // This stands before the test for calculated columns, so they too get a type in place of 0;
    // only their units are left alone.
    if (column->m_iType == 0) {
      column->m_iType = kOther;
      changed = true;
    }
    if (column->IsCalculated()) {
      continue;
    }
    if (column->m_iType == kQuality || column->m_iType == kOther) {
      changed |= MoveUnitCodeToText(*column);
      continue;
    }
    if (column->m_units.m_iUnits != 0) {
      continue;
    }
    const std::int32_t first =
        m_pDataFrame->GetSpy().GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(column->m_iType)).m_iUnits;
    // The unit in use for the same quantity elsewhere in the frame goes before the default of the
    // type. If the first lookup gives 0 and the default is 5, the column gets 5; if both are 0, it
    // loses its type below.
    const std::int32_t unit = first != 0 ? first : GetDefaultUnitOfColumnType(column->m_iType);
    if (unit != 0) {
      column->m_units.m_iUnits = unit;
    } else {
      // A type that needs a unit but has none to take cannot keep its type.
      MakePlainOther(*column);
    }
    // Both branches changed the column: it got a unit, or it lost a type that was not OTHER, since
    // OTHER columns left the loop above.
    changed = true;
  }
  return changed;
}

// The first pass handles links for calculated turbulence intensity that lead to a measured column.
// The second then judges the measured columns by the links as the first pass left them.
bool IDataFrameChangerBase::RepairTIAssociations() {
  bool changed = false;
  for (CDataColumn* speed : GetColumns()) {
    const std::vector<CDataColumn*> linked = speed->GetLinkedColumns(LINK_TO_CALCULATED_TI);
    const auto measured =
        std::find_if(linked.begin(), linked.end(), [](const CDataColumn* ti) { return !ti->IsCalculated(); });
    if (measured == linked.end()) {
      continue;
    }
    CDataColumn* ti = *measured;
    // All links of this kind go, also those to calculated columns. The pointer ti was taken
    // beforehand and points to the column, not to the link, so it stays usable.
    std::erase_if(speed->m_aLinks, [](const SColumnLink& link) { return link.m_eKind == LINK_TO_CALCULATED_TI; });
    changed = true;
    if (IsSpeedMean(speed) && ti->m_iType == kTurbulenceIntensity) {
      AddColumnLink(speed->m_idColumn, ti->m_idColumn, LINK_TO_TI);
    }
  }
  for (CDataColumn* ti : GetColumns()) {
    if (ti->IsCalculated() || ti->m_iType != kTurbulenceIntensity || IsSpeedMean(ti->GetLinkedColumn(LINK_TO_SPEED))) {
      continue;
    }
    ti->m_iType = kOther;
    ti->m_iSubtype = kMean;
    ti->m_units.m_iUnits = 0;
    std::erase_if(ti->m_aLinks, [](const SColumnLink& link) { return link.m_eKind == LINK_TO_SPEED; });
    changed = true;
  }
  return changed;
}

bool IDataFrameChangerBase::RepairDataFrame() {
  std::vector<std::unique_ptr<CDataColumn>>& slots = m_pDataFrame->m_apColumns;
  // Empty slots go first, because the steps below use the columns without testing for null.
  bool changed = std::erase(slots, nullptr) > 0;
  changed |= RepairColumnIDs();
  changed |= RepairColumnTypesAndUnits();
  for (CDataColumn* column : GetColumns()) {
    changed |= column->RepairColumnExpressions();
  }
  // Runs after the parents' own types and units are repaired, so that the linked columns copy from
  // a repaired parent.
  for (CDataColumn* column : GetColumns()) {
    if (const CDataColumn* parent = column->GetLinkedColumn(LINK_TO_MEAN)) {
      changed |= CopyParentConfiguration(parent, column);
    }
  }
  // From here on the steps take types, links or flags away, so each runs only while the frame is
  // still inconsistent.
  if (m_pDataFrame->IsConsistent()) {
    return changed;
  }
  for (CDataColumn* column : GetColumns()) {
    if (column->m_iSubtype != kMean && !column->HasLinkOfKind(LINK_TO_MEAN)) {
      changed |= MakePlainOther(*column);
    }
  }
  if (m_pDataFrame->IsConsistent()) {
    return changed;
  }
  changed |= RepairTIAssociations();
  if (m_pDataFrame->IsConsistent()) {
    return changed;
  }
  changed |= PruneColumnLinks();
  if (m_pDataFrame->IsConsistent()) {
    return changed;
  }
  const std::string& invalidDataFlagID = m_pDataFrame->m_flagManager.GetSpecialPurposeFlagIDs().m_idInvalidData;
  for (CDataColumn* column : GetColumns()) {
    changed |= RemoveFlagsFromMissingSteps(*column, invalidDataFlagID);
  }
  if (!m_pDataFrame->IsConsistent()) {
    m_pDataFrame->UpdateAutomaticColumnNames();
    if (!m_pDataFrame->IsConsistent()) {
      utilities::OutputDebugText("RepairDataFrame: `" + m_pDataFrame->GetDatasetID() + "` is still inconsistent\n");
    }
  }
  // The result tells whether a counted step changed something, not whether the frame ended
  // consistent; that failure shows only in the debug text.
  return changed;
}

}  // namespace aeolyx_engine_lib
