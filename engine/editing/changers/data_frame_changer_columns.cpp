// Adding, copying, removing and reconfiguring the columns of the changer's
// frame.
#include <algorithm>
#include <memory>

#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/domain_preferences.h"
#include "engine/foundation/colors.h"
#include "engine/foundation/numeric_helpers.h"
#include "engine/model/column_calculator.h"
#include "engine/model/data_frame.h"
#include "engine/vocabulary/column_lookup_tables.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/column_vocabulary.h"
#include "engine/model/data_column_changer.h"
#include "engine/editing/changers/data_frame_changer.h"

namespace aeolyx_engine_lib {
namespace {

// Held as std::int32_t because columns store their subtype as a plain integer and every comparison
// here is made on that.
constexpr std::int32_t kMean = static_cast<std::int32_t>(EMeasurementSubtype::MEAN);
constexpr std::int32_t kQualityType = 1;
constexpr std::int32_t kOtherType = 2;
constexpr float kHeightTolerance = 1e-4f;

// True for columns that hold their own values and carry the mean subtype. AddColumn refuses such a
// column while it has no calibration event.
bool IsMeasuredMean(const CDataColumn& column) { return !column.IsCalculated() && column.m_iSubtype == kMean; }

bool HasColourSettings(const CDataFrame& frame, const CDataColumn& column) {
  return frame.m_metadata.m_columnDisplaySettings.m_ColorSettings.HasColorsFor({column.m_iType, column.m_iSubtype});
}

}  // namespace

// Moves the content of orphan into a new column owned by the frame. Returns a pointer the frame
// keeps owning, or null when refused, and nothing is inserted before the last refusal. On success
// a measured orphan is left without its values, so callers must not read them afterwards.
CDataColumn* IDataFrameChangerBase::AddColumn(CDataColumn& orphan, bool makeUnique) {
  CDataFrame& frame = *m_pDataFrame;
  // Has to run before the check further down that refuses a measured mean without calibration
  // events. The event goes into the orphan itself, so it stays there even if the column is then
  // refused.
  if (IsMeasuredMean(orphan) && orphan.m_calibrationEvents.IsEmpty()) {
    CDataColumnChangerForOrphans(orphan).AddCalibrationEvent(CCalibrationEvent(), frame.GetReferenceDate());
  }
  if (orphan.m_iType == 0) {
    return nullptr;
  }
  const std::vector<CDataColumn*> columns = GetColumns();
  // Taken before the insertion, because the step count is decided below by whether the frame held
  // measured columns beforehand. Once one exists, a further measured column must match the frame's
  // length: with 100 steps, 99 values are refused.
  const bool frameHasMeasured =
      std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) { return !column->IsCalculated(); });
  if (!orphan.IsCalculated() && frameHasMeasured && orphan.m_afValues.size() != frame.m_nTimeSteps) {
    return nullptr;
  }
  if (!frame.AreColumnUnitsConsistent(orphan) ||
      (IsMeasuredMean(orphan) && orphan.m_calibrationEvents.IsEmpty())) {
    return nullptr;
  }
  auto added = std::make_unique<CDataColumn>();
  added->CopyDefinitionFrom(orphan);
  // A definition this program cannot copy would leave a column without
  // values.
  if (added->IsCalculated() != orphan.IsCalculated()) {
    return nullptr;
  }
  // The unique ID is written back to the orphan too, so the caller can see the name finally used.
  // Without makeUnique a duplicate ID may enter the frame, and the check is put off until the
  // changer finishes.
  if (makeUnique) {
    orphan.m_idColumn = frame.MakeUniqueColumnID(orphan.m_idColumn);
    added->m_idColumn = orphan.m_idColumn;
  } else {
    m_bCheckColumnIDsOnFinish = true;
  }
  // Swapping hands over the value buffer without copying it. Calculated columns are left out
  // because their values can be rebuilt; they get placeholders below.
  if (!orphan.IsCalculated() && !orphan.m_afValues.empty()) {
    added->m_afValues.swap(orphan.m_afValues);
  }
  added->m_pDataFrame = &frame;
  CDataColumn& column = *added;
  auto& slots = frame.m_apColumns;
  // Keeps measured columns ahead of calculated ones: a measured column goes in before the first
  // calculated slot, a calculated one at the end. For slots M M C, a new M lands at index 2 and a
  // new C at index 3.
  const auto position = column.IsCalculated() ? slots.end()
                                              : std::find_if(slots.begin(), slots.end(), [](const auto& slot) {
                                                  return slot != nullptr && slot->IsCalculated();
                                                });
  slots.insert(position, std::move(added));
  if (IsMeasuredMean(column) && column.m_calibrationEvents.IsEmpty()) {
    column.m_calibrationEvents.AddEvent(CCalibrationEvent(), frame.GetReferenceDate());
  }
  if (column.IsCalculated()) {
    // A calculated column must be as long as the frame even before its first calculation, so a
    // wrong length is replaced by missing values throughout.
    if (frame.m_nTimeSteps > 0 && column.m_afValues.size() != frame.m_nTimeSteps) {
      column.m_afValues.assign(frame.m_nTimeSteps, MissingValue);
    }
  } else if (!frameHasMeasured && frame.m_nTimeSteps == 0) {
    // The first measured column gives an empty frame its length.
    frame.m_nTimeSteps = column.m_afValues.size();
  }
  if (!HasColourSettings(frame, column)) {
    column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    column.SetCustomColor(TakeNextPaletteColour());
  }
  return &column;
}

// Advances the cursor first and then reads, so the cursor rests on the colour last handed out.
// With three colours, cursor 0 gives 1, cursor 2 wraps to 0, and a negative cursor starts at 0.
// The cursor lives in the spy, so successive calls continue the sequence.
std::uint32_t IDataFrameChangerBase::TakeNextPaletteColour() {
  CDataFrameSpy& spy = m_pDataFrame->GetSpy();
  const auto size = static_cast<std::int64_t>(spy.m_aPalette.size());
  spy.m_iPaletteCursor = spy.m_iPaletteCursor + 1 >= size || spy.m_iPaletteCursor < 0 ? 0 : spy.m_iPaletteCursor + 1;
  return spy.m_aPalette[static_cast<std::size_t>(spy.m_iPaletteCursor)];
}

CDataColumn* IDataFrameChangerBase::AddNewColumn(const std::string& id, std::int32_t type, float height,
                                                 const SUnits& units, std::uint32_t colour) {
  CDataColumn orphan;
  {
    // The inner scope ends the changer's life before AddColumn takes the values out of the orphan.
    CDataColumnChangerForOrphans changer(orphan);
    PrepareNewColumn(changer, id, type, units, GetNumberOfTimeSteps());
    changer.SetHeight(height);
    changer.SetUseAutomaticLabel(false);
    orphan.SetTextProperty(CDataColumn::CUSTOM_LABEL, id);
    changer.SetUseAutomaticColour(false);
    orphan.SetCustomColor(colour);
  }
  return AddColumn(orphan, true);
}

// Returns the ID the column really received, which can differ from the one asked for because it is
// made unique, or an empty string when AddColumn refused it.
std::string IDataFrameChangerBase::AddNewColumnWithID(const std::string& id, const SUnits& units, std::int32_t type,
                                                      std::uint64_t count) {
  CDataColumn orphan;
  {
    CDataColumnChangerForOrphans changer(orphan);
    SUnits wanted = units;
    // These two types carry their unit as text with unit number 0, so the numbered unit is
    // translated into its text first.
    if (type == kQualityType || type == kOtherType) {
      wanted = SUnits{0, GetDomainPreferences().GetUnitsText(units.m_iUnits)};
    }
    PrepareNewColumn(changer, id, type, wanted, static_cast<std::int64_t>(count));
  }
  const CDataColumn* added = AddColumn(orphan, true);
  return added != nullptr ? added->m_idColumn : std::string();
}

void IDataFrameChangerBase::PrepareNewColumn(IDataColumnChangerBase& changer, const std::string& id,
                                             std::int32_t type, const SUnits& units, std::int64_t count) {
  changer.SetColumnID(id);
  changer.SetType(type);
  changer.SetSubtype(kMean);
  changer.SetUnits(units);
  changer.AddCalibrationEvent(CCalibrationEvent(), m_pDataFrame->GetReferenceDate());
  // A negative count is treated as 0, since the cast to unsigned would otherwise turn it into a
  // huge length.
  changer.FillValues(static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0)), MissingValue);
}

// The frame is cleared before source is read, so source must be a different frame. Columns are
// copied with their values and each copy is pointed at its new owner.
void IDataFrameChangerBase::AssignDataFrame(const CDataFrame& source) {
  CDataFrame& frame = *m_pDataFrame;
  frame.Clear();
  frame.CopyPropertiesFrom(source);
  for (const CDataColumn* column : source.GetColumns()) {
    auto copy = std::make_unique<CDataColumn>(*column);
    copy->m_pDataFrame = &frame;
    frame.m_apColumns.push_back(std::move(copy));
  }
  m_bValuesChangedOnFinish = true;
}

void IDataFrameChangerBase::AssignDataFrameStructure(const CDataFrame& source) {
  CDataFrame& frame = *m_pDataFrame;
  frame.Clear();
  frame.CopyPropertiesFrom(source);
  for (const CDataColumn* column : source.GetColumns()) {
    auto copy = std::make_unique<CDataColumn>();
    // Only the definition is copied here, whereas AssignDataFrame copies the whole column.
    copy->CopyDefinitionFrom(*column);
    copy->m_pDataFrame = &frame;
    frame.m_apColumns.push_back(std::move(copy));
  }
  m_bValuesChangedOnFinish = true;
  FillEmptyDatasetIDsInColumnLinks();
  frame.m_flagManager.AssignDefaultSpecialPurposeFlags();
}

bool IDataFrameChangerBase::DuplicateColumns(const std::vector<std::string>& ids) {
  const std::vector<CDataColumn*> columns = m_pDataFrame->FindColumnsByIDs(ids);
  // The copies take over the present values and lose their calculator, so stale calculated columns
  // must be brought up to date first.
  if (std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) { return column->IsCalculated(); })) {
    RecalculateStaleCalculatedColumns();
  }
  bool added = false;
  for (const CDataColumn* original : columns) {
    CDataColumn copy(*original);
    // The copy becomes an independent measured mean: unit kept as text, with no calculator, links
    // or expressions. Original "A" yields "A - Copy", which AddColumn alters if that name is
    // taken.
    copy.m_iType = kOtherType;
    copy.m_iSubtype = kMean;
    copy.m_units = SUnits{0, original->GetUnitsText()};
    copy.m_pCalculator.reset();
    copy.m_aLinks.clear();
    copy.m_mapColumnExpressions.clear();
    copy.m_calibrationEvents.AddEvent(CCalibrationEvent(), m_pDataFrame->GetReferenceDate());
    copy.m_idColumn = original->m_idColumn + " - Copy";
    // AddColumn stands left of the || so that it runs for every column even after an earlier
    // success.
    added = AddColumn(copy, true) != nullptr || added;
  }
  return added;
}

// An unknown ID counts as success because the column is absent either way. Pointers to the removed
// column are invalid afterwards.
bool IDataFrameChangerBase::RemoveColumn(const std::string& id) {
  CDataColumn* column = GetColumn(id);
  if (column == nullptr) {
    return true;
  }
  RemoveChildLinks(id);
  auto& slots = m_pDataFrame->m_apColumns;
  slots.erase(std::find_if(slots.begin(), slots.end(), [column](const auto& slot) { return slot.get() == column; }));
  // Links and expressions of other columns may name the removed one.
  m_bPruneLinksOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::RemoveColumns(const std::vector<std::string>& ids) {
  bool removed = false;
  for (const std::string& id : ids) {
    // RemoveColumn also returns true for unknown IDs, so existence is tested here to report only
    // real removals.
    if (GetColumn(id) != nullptr) {
      removed = RemoveColumn(id);
    }
  }
  PrepareCalculatedColumns();
  if (GetColumns().empty()) {
    // With no columns left the length is reset, which lets the next measured column set a new one
    // in AddColumn.
    m_pDataFrame->m_nTimeSteps = 0;
  }
  m_bPruneLinksOnFinish = m_bPruneLinksOnFinish || removed;
  return removed;
}

bool IDataFrameChangerBase::RenameColumn(const std::string& oldID, const std::string& newID, bool renameChildren) {
  CDataFrame& frame = *m_pDataFrame;
  CDataColumn* column = GetColumn(oldID);
  if (!frame.CanRenameColumn(oldID, newID) || column == nullptr || !frame.RenameColumn(oldID, newID)) {
    return false;
  }
  if (renameChildren) {
    // The column pointer was fetched under the old ID and still serves after the rename.
    // Statistics whose ID begins with the old name follow it: renaming "A" to "B" turns "A SD"
    // into "B SD". A child that cannot be renamed does not make the call fail.
    for (CDataColumn* child : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
      const std::string childID = child->m_idColumn;
      if (!childID.starts_with(oldID)) {
        continue;
      }
      const std::string childNewID = newID + childID.substr(oldID.size());
      // A name another column holds stays with it.
      if (frame.CanRenameColumn(childID, childNewID)) {
        frame.RenameColumn(childID, childNewID);
      }
    }
  }
  return true;
}

bool IDataFrameChangerBase::SetColumnType(const std::string& id, std::int32_t type) {
  CDataColumn* column = GetColumn(id);
  if (column == nullptr || column->m_iType == type) {
    return false;
  }
  m_bPruneLinksOnFinish = true;
  CDataColumnChangerForConfigChanges(*column).SetType(type);
  if (column->m_iSubtype == kMean) {
    // The children are collected before the links are removed, since they are found through those
    // links.
    const std::vector<CDataColumn*> children = column->GetLinkedColumns(LINK_TO_STATISTIC);
    column->RemoveLinks(LINK_NONE);
    column->RemoveColumnExpression(0);
    // For the quality type the links stay removed and the former children keep their type and
    // units.
    if (type == kQualityType) {
      return true;
    }
    // Each child takes the mean's type and units, drops its old link to a mean and is linked anew,
    // so both sides agree again.
    for (CDataColumn* child : children) {
      child->m_iType = type;
      child->m_units = column->m_units;
      std::erase_if(child->m_aLinks, [](const SColumnLink& link) { return link.m_eKind == LINK_TO_MEAN; });
      AddColumnLink(column->m_idColumn, child->m_idColumn, LINK_TO_STATISTIC);
    }
  } else {
    // A statistic whose type changes no longer matches its mean, so the pair is separated.
    UnlinkParentAndChild(column->GetLinkedColumn(LINK_TO_MEAN), column);
  }
  return true;
}

bool IDataFrameChangerBase::SetColumnHeight(const std::string& id, float height) {
  CDataColumn* column = GetColumn(id);
  // Only the column's own height is compared. When it already matches, the linked statistics are
  // not touched either.
  if (column == nullptr || utilities::AreAlmostEqualFloat(height, column->GetHeight(), kHeightTolerance)) {
    return false;
  }
  std::vector<CDataColumn*> columns = column->GetLinkedColumns(LINK_TO_STATISTIC);
  columns.push_back(column);
  for (CDataColumn* target : columns) {
    target->SetNumericProperty(CDataColumn::HEIGHT, height);
  }
  return true;
}

bool IDataFrameChangerBase::SetColumnUnits(const std::string& id, const SUnits& units) {
  CDataColumn* column = GetColumn(id);
  // Free units are accepted only for types without a quantity. The linked statistics receive the
  // same units as the column.
  if (column == nullptr || GetQuantityOfColumnType(column->m_iType) != 0) {
    return false;
  }
  std::vector<CDataColumn*> columns = column->GetLinkedColumns(LINK_TO_STATISTIC);
  columns.push_back(column);
  for (CDataColumn* target : columns) {
    target->m_units = units;
  }
  m_bPruneLinksOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::SetUnitsOfColumnType(std::int32_t type, std::int32_t unit) {
  if (!IsUnitOfColumnType(SUnits{unit, {}}, type)) {
    return false;
  }
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    const SUnits& units = column->m_units;
    // Unit 0 with a leftover text also counts as different. When unit 0 is requested, a column
    // with 0 and a text is rewritten to 0 without text, while one with 0 and no text is left
    // alone.
    if (column->m_iType == type &&
        (units.m_iUnits != unit || (units.m_iUnits == 0 && !units.m_sUnits.empty()))) {
      column->m_units = SUnits{unit, {}};
      changed = true;
    }
  }
  m_bPruneLinksOnFinish = m_bPruneLinksOnFinish || changed;
  return changed;
}

bool IDataFrameChangerBase::AssignPaletteColours() {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    // Statistics linked to a mean are skipped because they get their colour from it below. Thus a
    // mean and its statistics use up one palette entry, the statistics sharing one paler shade.
    if (HasColourSettings(*m_pDataFrame, *column) || column->HasLinkOfKind(LINK_TO_MEAN)) {
      continue;
    }
    const std::uint32_t colour = TakeNextPaletteColour();
    changed = column->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false) || changed;
    changed = column->SetCustomColor(colour) || changed;
    const std::uint32_t shade = utilities::MakePalerColor(colour);
    for (CDataColumn* child : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
      changed = child->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false) || changed;
      changed = child->SetCustomColor(shade) || changed;
    }
  }
  return changed;
}

bool IDataFrameChangerBase::ReplaceDatasetIDInColumnReferences(const std::string& oldID, const std::string& newID) {
  if (oldID == newID) {
    return false;
  }
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    changed = CDataColumnChangerForConfigChanges(*column).ReplaceDatasetIDInReferences(oldID, newID) || changed;
  }
  return changed;
}

bool IDataFrameChangerBase::FillEmptyDatasetIDsInColumnLinks() {
  // A frame outside a dataset has no ID to fill in.
  if (m_pDataFrame->m_pDataset == nullptr) {
    return false;
  }
  return ReplaceDatasetIDInColumnReferences(std::string(), m_pDataFrame->GetDatasetID());
}

bool IDataFrameChangerBase::FreezeCalculatedColumns() {
  // Must come before the calculators are detached, as the values present at that moment are the
  // ones that remain.
  RecalculateStaleCalculatedColumns();
  for (CDataColumn* column : m_pDataFrame->GetColumns()) {
    if (column != nullptr && column->IsCalculated()) {
      column->DetachCalculator();
    }
  }
  RepairTIAssociations();
  m_pDataFrame->m_bNoAutomaticColumns = true;
  if (!m_pDataFrame->IsConsistent()) {
    RepairDataFrame();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
