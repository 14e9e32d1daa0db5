// Frame repair: the steps that bring an inconsistent frame (one read from an
// older or damaged file, or left so by a template) back to a consistent
// one, cheapest first.

#include <algorithm>
#include <memory>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Accepts null, so the result of a link lookup can be passed in directly; a speed that is missing
// then counts as no mean speed.
bool IsSpeedMean(const CDataColumn* column) {
  return column != nullptr && column->GetMeasurementType() == EMeasurementType::HWS &&
         column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

// Types without a quantity keep their units as text under code 0.
bool MoveUnitCodeToText(CDataColumn& column, const CModelWriteKey& key) {
  if ((column.GetMeasurementType() != EMeasurementType::QUALITY &&
       column.GetMeasurementType() != EMeasurementType::OTHER) ||
      column.GetUnits().m_iUnits == 0) {
    return false;
  }
  // A text the column already has wins over the one derived from the code. With the code for
  // metres per second, an empty text becomes "m/s", while "metres a second" stays as it is.
  if (column.GetUnits().m_sUnits.empty()) {
    column.GetUnitsForWriting(key).m_sUnits = GetDomainPreferences().GetUnitsText(column.GetUnits().m_iUnits);
  }
  // The code may be cleared only after the lookup above has read it. With code 0 a second call
  // returns false, which lets a repeated repair report no change.
  column.GetUnitsForWriting(key).m_iUnits = 0;
  return true;
}

bool MakePlainOther(CDataColumn& column, const CModelWriteKey& key) {
  // Must be worked out before the two assignments below overwrite what it compares.
  const bool changed = column.GetMeasurementType() != EMeasurementType::OTHER ||
                       column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN;
  column.GetTypeForWriting(key) = ToCode(EMeasurementType::OTHER);
  column.GetSubtypeForWriting(key) = ToCode(EMeasurementSubtype::MEAN);
  // The type has to be OTHER by now, since the unit is left alone for types with a quantity. The
  // call stands left of || so that it runs even when the type has already changed.
  return MoveUnitCodeToText(column, key) || changed;
}

// Takes every flag but the invalid-data flag off the column's missing
// steps. That flag marks the readings a file gave as error or missing
// codes, which are missing values by nature.
bool RemoveFlagsFromMissingSteps(CDataColumn& column, const std::string& invalidDataFlagID, const CModelWriteKey& key) {
  // A calculated column waiting for recalculation holds only missing
  // values; its flags stay until it has real ones.
  if (column.GetFlaggedSegments().IsEmpty() || (column.IsCalculated() && !column.GetCalculator()->IsUpToDate())) {
    return false;
  }
  // Holding the shared pointer keeps the chain alive during the loop, even if the column's cache
  // lets go of it while flags are edited.
  const std::shared_ptr<const CSegmentChain> missing = column.GetCache().GetSegmentChain(CDataColumnCache::MISSING);
  bool changed = false;
  for (const std::string& flagID : column.GetFlaggedSegments().GetFlagIDs()) {
    // When the frame has no invalid-data flag, no flag is exempt.
    if (invalidDataFlagID.empty() || !utilities::AreEqualIgnoringCase(flagID, invalidDataFlagID)) {
      // The removal stands left of || so that it is carried out for later flags too, after one of
      // them has reported a change.
      changed = column.GetFlaggedSegmentsForWriting(key).RemoveSegments(flagID, *missing) || changed;
    }
  }
  return changed;
}

}  // namespace

// Replaces invalid IDs first, then repeated ones, so that the replacements also take part in the
// search for repeats. Renaming goes through the frame, which lets links that name the column by ID
// follow it.
bool IDataFrameChangerBase::RepairColumnIDs() {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    if (!IsValidColumnID(column->GetID())) {
      changed |= m_pDataFrame->RenameColumn(column->GetID(), m_pDataFrame->MakeUniqueColumnID(column->GetID()));
    }
  }
  const std::vector<CDataColumn*> columns = GetColumns();
  for (auto it = columns.begin(); it != columns.end(); ++it) {
    const std::string& id = (*it)->GetID();
    // Each ID is compared with the later columns alone, ignoring case, so the last of a group
    // keeps its ID. From "WS" and "ws" the first becomes "WS (1)" and the second stays.
    const bool repeated = std::any_of(std::next(it), columns.end(), [&id](const CDataColumn* later) {
      return utilities::AreEqualIgnoringCase(later->GetID(), id);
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
    // Stands before the test for calculated columns, so these get a type as well, although their
    // units are left alone.
    if (column->GetType() == 0) {
      column->GetTypeForWriting(WriteKey()) = ToCode(EMeasurementType::OTHER);
      changed = true;
    }
    if (column->IsCalculated()) {
      continue;
    }
    if (column->GetMeasurementType() == EMeasurementType::QUALITY ||
        column->GetMeasurementType() == EMeasurementType::OTHER) {
      changed |= MoveUnitCodeToText(*column, WriteKey());
      continue;
    }
    if (column->GetUnits().m_iUnits != 0) {
      continue;
    }
    // The frame's own usage comes before the general default: if its first speed column is in
    // kilometres per hour, a speed without a unit gets that too. A result of 0 falls through to
    // the type's default.
    const std::int32_t first =
        m_pDataFrame->GetSpy().GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(column->GetType())).m_iUnits;
    const std::int32_t unit = first != 0 ? first : GetDefaultUnitOfColumnType(column->GetType());
    if (unit != 0) {
      column->GetUnitsForWriting(WriteKey()).m_iUnits = unit;
    } else {
      // A type that needs a unit but has none to take cannot keep its type.
      MakePlainOther(*column, WriteKey());
    }
    // True for both branches: either a unit replaced code 0, or the type was given up.
    changed = true;
  }
  return changed;
}

// Works in two passes whose order matters. The first turns a speed's calculated-TI link to a
// measured column into a measured association; the second makes OTHER columns of measured TI
// columns that still have no mean speed. Run the other way round, a column the first pass could
// have linked would lose its type.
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
    std::erase_if(speed->GetLinksForWriting(WriteKey()), [](const SColumnLink& link) { return link.m_eKind == LINK_TO_CALCULATED_TI; });
    changed = true;
    // A pair of other types loses the wrong link without getting a new one.
    if (IsSpeedMean(speed) && ti->GetMeasurementType() == EMeasurementType::TI) {
      AddColumnLink(speed->GetID(), ti->GetID(), LINK_TO_TI);
    }
  }
  for (CDataColumn* ti : GetColumns()) {
    if (ti->IsCalculated() || ti->GetMeasurementType() != EMeasurementType::TI ||
        IsSpeedMean(ti->GetLinkedColumn(LINK_TO_SPEED))) {
      continue;
    }
    ti->GetTypeForWriting(WriteKey()) = ToCode(EMeasurementType::OTHER);
    ti->GetSubtypeForWriting(WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    ti->GetUnitsForWriting(WriteKey()).m_iUnits = 0;
    std::erase_if(ti->GetLinksForWriting(WriteKey()), [](const SColumnLink& link) { return link.m_eKind == LINK_TO_SPEED; });
    changed = true;
  }
  return changed;
}

// Steps up to the first consistency check run on every frame; the later ones give up types, links
// or flags and run only while the frame is inconsistent. The result tells whether something
// changed, not whether the frame is now consistent.
bool IDataFrameChangerBase::RepairDataFrame() {
  std::vector<std::unique_ptr<CDataColumn>>& slots = m_pDataFrame->GetColumnSlotsForWriting(WriteKey());
  bool changed = std::erase(slots, nullptr) > 0;
  // Links name their columns by ID, so IDs must be valid and unique before the steps below follow
  // links. The operator |= does not short-circuit, so each step runs whatever the earlier ones
  // returned.
  changed |= RepairColumnIDs();
  changed |= RepairColumnTypesAndUnits();
  for (CDataColumn* column : GetColumns()) {
    changed |= column->RepairColumnExpressions();
  }
  for (CDataColumn* column : GetColumns()) {
    if (const CDataColumn* parent = column->GetLinkedColumn(LINK_TO_MEAN)) {
      // A statistic takes over its mean column's settings: one in kilometres per hour at 10 m,
      // below a mean in metres per second at 80 m, ends up with the latter unit and height.
      changed |= CopyParentConfiguration(parent, column);
    }
  }
  if (m_pDataFrame->IsConsistent()) {
    return changed;
  }
  for (CDataColumn* column : GetColumns()) {
    // A standard deviation or other statistic means nothing without its mean column, so it becomes
    // OTHER with its unit kept as text.
    if (column->GetMeasurementSubtype() != EMeasurementSubtype::MEAN && !column->HasLinkOfKind(LINK_TO_MEAN)) {
      changed |= MakePlainOther(*column, WriteKey());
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
  const std::string& invalidDataFlagID = m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  for (CDataColumn* column : GetColumns()) {
    changed |= RemoveFlagsFromMissingSteps(*column, invalidDataFlagID, WriteKey());
  }
  if (!m_pDataFrame->IsConsistent()) {
    m_pDataFrame->UpdateAutomaticColumnNames();
    if (!m_pDataFrame->IsConsistent()) {
      utilities::OutputDebugText("RepairDataFrame: `" + m_pDataFrame->GetDatasetID() + "` is still inconsistent\n");
    }
  }
  return changed;
}

}  // namespace aeolyx_engine_lib
