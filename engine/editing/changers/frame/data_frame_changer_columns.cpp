// Adding, copying, removing and reconfiguring the columns of the changer's
// frame.
#include <algorithm>
#include <memory>
#include <utility>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kHeightTolerance = 1e-4f;

// Calculated columns with the mean subtype are left out, so the rule that a column must have its
// own calibration event binds measured means only.
bool IsMeasuredMean(const CDataColumn& column) {
  return !column.IsCalculated() && column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

// Settings are looked up by type and subtype together, so a mean and its standard deviation can
// get different answers.
bool HasColourSettings(const CDataFrame& frame, const CDataColumn& column) {
  return frame.GetMetadata().m_columnDisplaySettings.m_ColorSettings.HasColorsFor({column.GetType(), column.GetSubtype()});
}

}  // namespace

// Builds a new column from the orphan's definition and hands it to the frame; returns null if the
// orphan is refused. The orphan is changed on the way: it may gain a calibration event even when
// it is then refused, and on success its values move out and, with makeUnique, its ID changes too.
// The returned pointer is owned by the frame.
CDataColumn* IDataFrameChangerBase::AddColumn(CDataColumn& orphan, bool makeUnique) {
  CDataFrame& frame = *m_pDataFrame;
  // A measured mean must have a calibration event of its own, so one that comes without gets a
  // default event from the reference date, before the check further down that would refuse it.
  if (IsMeasuredMean(orphan) && orphan.GetOwnCalibrationEvents().IsEmpty()) {
    CDataColumnChangerForOrphans(orphan).AddCalibrationEvent(CCalibrationEvent(), frame.GetReferenceDate());
  }
  if (orphan.GetType() == 0) {
    return nullptr;
  }
  const std::vector<CDataColumn*> columns = GetColumns();
  const bool frameHasMeasured =
      std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) { return !column->IsCalculated(); });
  // Measured columns must all have the frame's length, so 100 values are refused by a frame of 144
  // steps. A calculated column is exempt, because its values are filled to the right length after
  // insertion.
  if (!orphan.IsCalculated() && frameHasMeasured && std::cmp_not_equal(orphan.GetValues().size(), frame.GetNumberOfTimeSteps())) {
    return nullptr;
  }
  if (!frame.AreColumnUnitsConsistent(orphan) ||
      (IsMeasuredMean(orphan) && orphan.GetOwnCalibrationEvents().IsEmpty())) {
    return nullptr;
  }
  auto added = std::make_unique<CDataColumn>();
  added->CopyDefinitionFrom(orphan);
  // A definition this program cannot copy would leave a column without
  // values.
  if (added->IsCalculated() != orphan.IsCalculated()) {
    return nullptr;
  }
  // The ID has to be settled before the column enters the frame, where it would clash with itself.
  // Orphan and copy end with the same ID.
  if (makeUnique) {
    orphan.GetIDForWriting(WriteKey()) = frame.MakeUniqueColumnID(orphan.GetID());
    added->GetIDForWriting(WriteKey()) = orphan.GetID();
  } else {
    // A duplicate ID may stand in the frame until the changer finishes; this flag asks for the
    // check then.
    m_bCheckColumnIDsOnFinish = true;
  }
  if (!orphan.IsCalculated() && !orphan.GetValues().empty()) {
    // Swapping hands the array over without copying it, which is why the orphan is left empty.
    added->GetValuesForWriting(WriteKey()).swap(orphan.GetValuesForWriting(WriteKey()));
  }
  added->GetDataFrameForWriting(WriteKey()) = &frame;
  // Only the owning pointer moves into the slots, not the column, so this reference stays valid
  // after the insert.
  CDataColumn& column = *added;
  auto& slots = frame.GetColumnSlotsForWriting(WriteKey());
  // Keeps measured columns ahead of calculated ones. With slots WS80, WS80 SD, Calc, a measured
  // column goes in at index 2; if nothing is calculated, the search ends at the end and the column
  // is appended.
  const auto position = column.IsCalculated() ? slots.end()
                                              : std::find_if(slots.begin(), slots.end(), [](const auto& slot) {
                                                  return slot != nullptr && slot->IsCalculated();
                                                });
  slots.insert(position, std::move(added));
  if (IsMeasuredMean(column) && column.GetOwnCalibrationEvents().IsEmpty()) {
    column.GetOwnCalibrationEventsForWriting(WriteKey()).AddEvent(CCalibrationEvent(), frame.GetReferenceDate());
  }
  if (column.IsCalculated()) {
    const auto steps = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
    if (steps > 0 && column.GetValues().size() != steps) {
      // One array of missing values serves every calculated column added at this length, and is
      // rebuilt only when the number of steps changes. Sharing works because a column copies a
      // shared array before writing to it.
      if (m_pMissingSteps == nullptr || m_pMissingSteps->size() != steps) {
        m_pMissingSteps = std::make_shared<std::vector<float>>(steps, MissingValue);
      }
      column.TakeSharedValues(m_pMissingSteps, WriteKey());
    }
  } else if (!frameHasMeasured && frame.GetNumberOfTimeSteps() == 0) {
    // The first measured column gives an empty frame its length.
    frame.GetNumberOfTimeStepsForWriting(WriteKey()) = column.GetValues().size();
  }
  // Only a column without colour settings for its type and subtype draws from the palette, so
  // adding other columns does not use up palette colours.
  if (!HasColourSettings(frame, column)) {
    column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    column.SetCustomColor(TakeNextPaletteColour());
  }
  return &column;
}

// The cursor lives in the frame's spy, so the sequence carries on from call to call. The palette
// must hold at least one colour, as an element is read whatever its size.
std::uint32_t IDataFrameChangerBase::TakeNextPaletteColour() {
  CDataFrameSpy& spy = m_pDataFrame->GetSpy();
  const auto size = static_cast<std::int64_t>(spy.m_aPalette.size());
  // Steps first and reads afterwards, so the cursor rests on the colour last given out. With three
  // colours, -1 goes to 0, 0 to 1, and 2 wraps to 0.
  spy.m_iPaletteCursor = spy.m_iPaletteCursor + 1 >= size || spy.m_iPaletteCursor < 0 ? 0 : spy.m_iPaletteCursor + 1;
  return spy.m_aPalette[static_cast<std::size_t>(spy.m_iPaletteCursor)];
}

// Fills the new column with as many missing values as the frame has steps, so it passes the length
// check in AddColumn.
CDataColumn* IDataFrameChangerBase::AddNewColumn(const std::string& id, std::int32_t type, float height,
                                                 const SUnits& units, std::uint32_t colour) {
  CDataColumn orphan;
  {
    // The inner block ends this changer before AddColumn takes the orphan apart.
    CDataColumnChangerForOrphans changer(orphan);
    PrepareNewColumn(changer, id, type, units, GetNumberOfTimeSteps());
    changer.SetHeight(height);
    changer.SetUseAutomaticLabel(false);
    // The label keeps the requested name even if the ID is made unique: asking for a taken WS80
    // gives the ID "WS80 (1)" with the label "WS80".
    orphan.SetTextProperty(CDataColumn::CUSTOM_LABEL, id);
    changer.SetUseAutomaticColour(false);
    orphan.SetCustomColor(colour);
  }
  return AddColumn(orphan, true);
}

// Returns the ID the column really got, which may differ from the requested one, or an empty
// string if it was refused. The count is the caller's, so it must match the frame's length once
// that holds a measured column.
std::string IDataFrameChangerBase::AddNewColumnWithID(const std::string& id, const SUnits& units, std::int32_t type,
                                                      std::uint64_t count) {
  CDataColumn orphan;
  {
    CDataColumnChangerForOrphans changer(orphan);
    SUnits wanted = units;
    // These types have no physical quantity, so the unit is kept as text: the code for degrees
    // Celsius becomes code 0 with the text "°C".
    if (type == ToCode(EMeasurementType::QUALITY) || type == ToCode(EMeasurementType::OTHER)) {
      wanted = SUnits{0, GetDomainPreferences().GetUnitsText(units.m_iUnits)};
    }
    PrepareNewColumn(changer, id, type, wanted, static_cast<std::int64_t>(count));
  }
  const CDataColumn* added = AddColumn(orphan, true);
  return added != nullptr ? added->GetID() : std::string();
}

void IDataFrameChangerBase::PrepareNewColumn(IDataColumnChangerBase& changer, const std::string& id,
                                             std::int32_t type, const SUnits& units, std::int64_t count) {
  changer.SetColumnID(id);
  changer.SetType(type);
  changer.SetSubtype(ToCode(EMeasurementSubtype::MEAN));
  changer.SetUnits(units);
  changer.AddCalibrationEvent(CCalibrationEvent(), m_pDataFrame->GetReferenceDate());
  // A negative count is raised to 0 first, because the cast would turn -1 into
  // 18446744073709551615 values.
  changer.FillValues(static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0)), MissingValue);
}

// Replaces the whole content of the frame. The source must be a different frame, since this one is
// cleared before the source is read. Columns go straight into the slots instead of through
// AddColumn, so their order, IDs and colours are taken as they are.
void IDataFrameChangerBase::AssignDataFrame(const CDataFrame& source) {
  CDataFrame& frame = *m_pDataFrame;
  frame.Clear();
  frame.CopyPropertiesFrom(source);
  for (const CDataColumn* column : source.GetColumns()) {
    // The values are shared, not copied, until either column writes them
    // (every write copies a shared array first).
    auto copy = std::make_unique<CDataColumn>();
    copy->CopyDefinitionFrom(*column);
    copy->ShareValuesOf(*column, WriteKey());
    copy->GetDataFrameForWriting(WriteKey()) = &frame;
    frame.GetColumnSlotsForWriting(WriteKey()).push_back(std::move(copy));
  }
  m_bValuesChangedOnFinish = true;
}

// Like AssignDataFrame, but the columns come without values while the frame still takes over the
// source's number of steps.
void IDataFrameChangerBase::AssignDataFrameStructure(const CDataFrame& source) {
  CDataFrame& frame = *m_pDataFrame;
  frame.Clear();
  frame.CopyPropertiesFrom(source);
  for (const CDataColumn* column : source.GetColumns()) {
    auto copy = std::make_unique<CDataColumn>();
    copy->CopyDefinitionFrom(*column);
    copy->GetDataFrameForWriting(WriteKey()) = &frame;
    frame.GetColumnSlotsForWriting(WriteKey()).push_back(std::move(copy));
  }
  m_bValuesChangedOnFinish = true;
  // Runs after the columns are in place, because it walks the frame's columns to fill in their
  // references.
  FillEmptyDatasetIDsInColumnLinks();
  frame.GetFlagManagerForWriting(WriteKey()).AssignDefaultSpecialPurposeFlags();
}

// Makes static copies: each one is a measured column of type OTHER that keeps the current values
// but no calculator, links or expressions.
bool IDataFrameChangerBase::DuplicateColumns(const std::vector<std::string>& ids) {
  const std::vector<CDataColumn*> columns = m_pDataFrame->FindColumnsByIDs(ids);
  // The copies can never be recalculated, so stale values have to be brought up to date before
  // they are taken.
  if (std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) { return column->IsCalculated(); })) {
    RecalculateStaleCalculatedColumns();
  }
  bool added = false;
  for (const CDataColumn* original : columns) {
    CDataColumn copy(*original);
    copy.GetTypeForWriting(WriteKey()) = ToCode(EMeasurementType::OTHER);
    copy.GetSubtypeForWriting(WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    // The unit survives as text only, for example "m/s" with code 0, in keeping with the type
    // OTHER.
    copy.GetUnitsForWriting(WriteKey()) = SUnits{0, original->GetUnitsText()};
    // Without a calculator the copy counts as measured, so AddColumn moves its values and places
    // it before the calculated columns.
    copy.GetCalculatorForWriting(WriteKey()).reset();
    copy.GetLinksForWriting(WriteKey()).clear();
    copy.GetColumnExpressionsForWriting(WriteKey()).clear();
    copy.GetOwnCalibrationEventsForWriting(WriteKey()).AddEvent(CCalibrationEvent(), m_pDataFrame->GetReferenceDate());
    copy.GetIDForWriting(WriteKey()) = original->GetID() + " - Copy";
    // The call stands left of the || so that it still runs once an earlier copy has succeeded.
    added = AddColumn(copy, true) != nullptr || added;
  }
  return added;
}

// An unknown ID also returns true, as the column is absent either way; RemoveColumns tests for
// existence itself to tell the two cases apart.
bool IDataFrameChangerBase::RemoveColumn(const std::string& id) {
  CDataColumn* column = GetColumn(id);
  if (column == nullptr) {
    return true;
  }
  // Must come before the erase, while the column and its links still exist.
  RemoveChildLinks(id);
  auto& slots = m_pDataFrame->GetColumnSlotsForWriting(WriteKey());
  // Matches by address, not by ID. The erase destroys the column, so the pointer must not be used
  // afterwards.
  slots.erase(std::find_if(slots.begin(), slots.end(), [column](const auto& slot) { return slot.get() == column; }));
  // Links and expressions of other columns may name the removed one.
  m_bPruneLinksOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::RemoveColumns(const std::vector<std::string>& ids) {
  bool removed = false;
  for (const std::string& id : ids) {
    if (GetColumn(id) != nullptr) {
      removed = RemoveColumn(id);
    }
  }
  PrepareCalculatedColumns();
  // Length 0 lets AddColumn take the length of the next first measured column.
  if (GetColumns().empty()) {
    m_pDataFrame->GetNumberOfTimeStepsForWriting(WriteKey()) = 0;
  }
  m_bPruneLinksOnFinish = m_bPruneLinksOnFinish || removed;
  return removed;
}

bool IDataFrameChangerBase::RenameColumn(const std::string& oldID, const std::string& newID, bool renameChildren) {
  CDataFrame& frame = *m_pDataFrame;
  CDataColumn* column = GetColumn(oldID);
  // The pointer is looked up before the rename, as the old ID no longer finds the column
  // afterwards.
  if (!frame.CanRenameColumn(oldID, newID) || column == nullptr || !frame.RenameColumn(oldID, newID)) {
    return false;
  }
  if (renameChildren) {
    for (CDataColumn* child : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
      const std::string childID = child->GetID();
      if (!childID.starts_with(oldID)) {
        continue;
      }
      // Swaps only the leading part: renaming WS80 to Speed turns "WS80 SD" into "Speed" + " SD".
      // A child whose name merely contains the old ID elsewhere was skipped above.
      const std::string childNewID = newID + childID.substr(oldID.size());
      // A name another column holds stays with it.
      if (frame.CanRenameColumn(childID, childNewID)) {
        frame.RenameColumn(childID, childNewID);
      }
    }
  }
  return true;
}

// Changes the type and keeps the column's family consistent: a mean takes its statistics along, a
// statistic leaves its mean. Returns false for an unknown ID or an unchanged type.
bool IDataFrameChangerBase::SetColumnType(const std::string& id, std::int32_t type) {
  CDataColumn* column = GetColumn(id);
  if (column == nullptr || column->GetType() == type) {
    return false;
  }
  m_bPruneLinksOnFinish = true;
  CDataColumnChangerForConfigChanges(*column).SetType(type);
  if (column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
    // Collected before the links are removed, since afterwards the children could not be found.
    const std::vector<CDataColumn*> children = column->GetLinkedColumns(LINK_TO_STATISTIC);
    column->RemoveLinks(LINK_NONE);
    column->RemoveColumnExpression(0);
    // A quality column has no statistics, so its former children keep their old type and units.
    if (type == ToCode(EMeasurementType::QUALITY)) {
      return true;
    }
    for (CDataColumn* child : children) {
      child->GetTypeForWriting(WriteKey()) = type;
      child->GetUnitsForWriting(WriteKey()) = column->GetUnits();
      // The old link to the mean goes first, so that relinking does not leave two of them.
      std::erase_if(child->GetLinksForWriting(WriteKey()), [](const SColumnLink& link) { return link.m_eKind == LINK_TO_MEAN; });
      AddColumnLink(column->GetID(), child->GetID(), LINK_TO_STATISTIC);
    }
  } else {
    UnlinkParentAndChild(column->GetLinkedColumn(LINK_TO_MEAN), column);
  }
  return true;
}

// Applies the height to the column and the statistics linked to it. Setting the height of a
// statistic does not reach its mean.
bool IDataFrameChangerBase::SetColumnHeight(const std::string& id, float height) {
  CDataColumn* column = GetColumn(id);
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
  // Types with a quantity are refused here, because their columns must agree on one unit;
  // SetUnitsOfColumnType changes those together.
  if (column == nullptr || GetQuantityOfColumnType(column->GetType()) != 0) {
    return false;
  }
  std::vector<CDataColumn*> columns = column->GetLinkedColumns(LINK_TO_STATISTIC);
  columns.push_back(column);
  for (CDataColumn* target : columns) {
    target->GetUnitsForWriting(WriteKey()) = units;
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
    const SUnits& units = column->GetUnits();
    if (column->GetType() == type &&
        (units.m_iUnits != unit || (units.m_iUnits == 0 && !units.m_sUnits.empty()))) {
      column->GetUnitsForWriting(WriteKey()) = SUnits{unit, {}};
      changed = true;
    }
  }
  m_bPruneLinksOnFinish = m_bPruneLinksOnFinish || changed;
  return changed;
}

bool IDataFrameChangerBase::AssignPaletteColours() {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    // A linked statistic is passed over because it gets a paler shade of its mean's colour below,
    // so a family uses one palette colour.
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

// An empty dataset ID in a reference is replaced by the ID of the frame's own dataset; a frame
// without a dataset has none to offer.
bool IDataFrameChangerBase::FillEmptyDatasetIDsInColumnLinks() {
  if (m_pDataFrame->GetDataset() == nullptr) {
    return false;
  }
  return ReplaceDatasetIDInColumnReferences(std::string(), m_pDataFrame->GetDatasetID());
}

bool IDataFrameChangerBase::FreezeCalculatedColumns() {
  // Has to come first: once the calculators are detached, stale values can no longer be refreshed.
  RecalculateStaleCalculatedColumns();
  for (CDataColumn* column : m_pDataFrame->GetColumns()) {
    if (column != nullptr && column->IsCalculated()) {
      column->DetachCalculator();
    }
  }
  RepairTIAssociations();
  m_pDataFrame->GetNoAutomaticColumnsForWriting(WriteKey()) = true;
  if (!m_pDataFrame->IsConsistent()) {
    RepairDataFrame();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
