/*
 * Holds which columns a vertical extrapolation starts from and takes its shear from, together with
 * the shear parameters: a constant, or tables by month, hour, sector or pairs of these. The tables
 * act as caches: a getter fills its own when it is absent or dirty by calling the settings object
 * behind m_pSettingsType, while the setters store ready values. GetShearParameterForTimeStep picks
 * the getter for a lookup type and reads one value from its table. The getters do not check the
 * sector count, so after a change of it the sector tables must be reset first;
 * AreShearParametersOutdated detects that case.
 */
#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"

#include "engine/editing/modifications/extrapolation/ve_settings_type_base.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Used for shear constants and for heights in metres alike, so a change affects both comparisons.
constexpr float kSourceTolerance = 1e-4f;

// A null pointer means that nothing has been computed or set yet. The copy keeps it null, so its
// own getter computes the table when it is needed.
template <class TTable>
std::unique_ptr<TTable> CopyTable(const std::unique_ptr<TTable>& table) {
  return table != nullptr ? std::make_unique<TTable>(*table) : nullptr;
}

// Both absent, or both present and equal.
template <class TTable>
bool SameTableOrBothAbsent(const std::unique_ptr<TTable>& a, const std::unique_ptr<TTable>& b) {
  if (a == nullptr || b == nullptr) {
    return a == nullptr && b == nullptr;
  }
  return *a == *b;
}

bool SameConstantOrBothAbsent(const std::unique_ptr<float>& a, const std::unique_ptr<float>& b) {
  if (a == nullptr || b == nullptr) {
    return a == nullptr && b == nullptr;
  }
  return utilities::AreAlmostEqualFloat(*a, *b, kSourceTolerance);
}

// Equal where both have the table: a user-specified table that one side
// lacks is not a difference.
template <class TTable>
bool SameTableWhereBoth(const std::unique_ptr<TTable>& a, const std::unique_ptr<TTable>& b) {
  return a == nullptr || b == nullptr || *a == *b;
}

// The table when present and current; otherwise a new one that the owner,
// when there is one, fills.
template <class TTable, class TCompute>
const TTable& GetOrComputeTable(std::unique_ptr<TTable>& table, IVESettingsTypeBase* owner, TCompute compute) {
  // A dirty table is replaced and not refilled, so no old value survives in it, and references
  // handed out earlier for it end here. Without an owner the caller gets a table as its
  // constructor leaves it.
  if (table == nullptr || table->IsDirty()) {
    table = std::make_unique<TTable>();
    if (owner != nullptr) {
      compute(*owner, *table);
    }
  }
  return *table;
}

// The first sub-table stands for all of them; a table without sub-tables counts as having zero
// sectors.
std::size_t SectorsOfFirstSubTable(const CVizadivaShearParameterBySectorAndTime& table) {
  return table.m_aTables.empty() ? 0 : table.m_aTables.front().m_afValues.size();
}

// The index is tested for being negative before the cast, which would turn -1 into a huge
// position. With 12 values, positions 0 to 11 are read and 12 gives NoValue.
template <class TValues>
float TableValueAt(const TValues& values, std::int64_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                               : CShearParameterSource::NoValue;
}

// The sector's value in sub-table `division`.
float TableValueAt(const CVizadivaShearParameterBySectorAndTime& table, std::int64_t division, float direction) {
  if (division < 0 || static_cast<std::size_t>(division) >= table.m_aTables.size()) {
    return CShearParameterSource::NoValue;
  }
  const std::vector<float>& values = table.m_aTables[static_cast<std::size_t>(division)].m_afValues;
  // The sector is worked out from the first sub-table's count but read from this division's
  // values, so a shorter sub-table gives NoValue and not a read past its end.
  const std::size_t sector = CShearParameterSource::SectorOfDirection(direction, SectorsOfFirstSubTable(table));
  return TableValueAt(values, static_cast<std::int64_t>(sector));
}

// An empty table ends in NoValue: SectorOfDirection answers 0 for zero sectors, and position 0
// then fails the range check.
float TableValueAt(const CVizadivaShearParameterBySector& table, float direction) {
  const std::vector<float>& values = table.m_afValues;
  return TableValueAt(values, static_cast<std::int64_t>(CShearParameterSource::SectorOfDirection(direction, values.size())));
}

}  // namespace

// Each table is duplicated, so changing one source leaves the other's tables alone, but both go on
// computing through the same settings object. The statistics are not taken over; the copy starts
// without any.
CShearParameterSource::CShearParameterSource(const CShearParameterSource& other)
    : m_pSettingsType(other.m_pSettingsType),
      column_from_which_to_extrapolate(other.column_from_which_to_extrapolate),
      columns_from_which_to_calculate(other.columns_from_which_to_calculate),
      m_bUserSpecified(other.m_bUserSpecified),
      shear_parameter_constant(CopyTable(other.shear_parameter_constant)),
      shear_parameter_by_month(CopyTable(other.shear_parameter_by_month)),
      shear_parameter_by_hour(CopyTable(other.shear_parameter_by_hour)),
      shear_parameter_by_sector(CopyTable(other.shear_parameter_by_sector)),
      shear_parameter_by_sector_ts(CopyTable(other.shear_parameter_by_sector_ts)),
      shear_parameter_by_month_and_hour(CopyTable(other.shear_parameter_by_month_and_hour)),
      shear_parameter_by_sector_and_month(CopyTable(other.shear_parameter_by_sector_and_month)),
      shear_parameter_by_sector_and_hour(CopyTable(other.shear_parameter_by_sector_and_hour)),
      shear_parameter_by_sector_and_hour_ts(CopyTable(other.shear_parameter_by_sector_and_hour_ts)) {}

// Follows the copy constructor, except that the target keeps whatever m_pStatistics it already
// had.
CShearParameterSource& CShearParameterSource::operator=(const CShearParameterSource& other) {
  // The copies are made before the old tables go, so that assigning an
  // object to itself keeps its tables.
  m_pSettingsType = other.m_pSettingsType;
  column_from_which_to_extrapolate = other.column_from_which_to_extrapolate;
  columns_from_which_to_calculate = other.columns_from_which_to_calculate;
  m_bUserSpecified = other.m_bUserSpecified;
  shear_parameter_constant = CopyTable(other.shear_parameter_constant);
  shear_parameter_by_month = CopyTable(other.shear_parameter_by_month);
  shear_parameter_by_hour = CopyTable(other.shear_parameter_by_hour);
  shear_parameter_by_sector = CopyTable(other.shear_parameter_by_sector);
  shear_parameter_by_sector_ts = CopyTable(other.shear_parameter_by_sector_ts);
  shear_parameter_by_month_and_hour = CopyTable(other.shear_parameter_by_month_and_hour);
  shear_parameter_by_sector_and_month = CopyTable(other.shear_parameter_by_sector_and_month);
  shear_parameter_by_sector_and_hour = CopyTable(other.shear_parameter_by_sector_and_hour);
  shear_parameter_by_sector_and_hour_ts = CopyTable(other.shear_parameter_by_sector_and_hour_ts);
  return *this;
}

CShearParameterSource::~CShearParameterSource() = default;

// Makes the next getter call compute its table anew, and discards values stored by the setters as
// well. The column choice, m_bUserSpecified and the statistics stay.
void CShearParameterSource::ResetShearParameters() {
  shear_parameter_constant.reset();
  shear_parameter_by_month.reset();
  shear_parameter_by_hour.reset();
  shear_parameter_by_month_and_hour.reset();
  ResetSectorShearParameters();
}

// The constant and the tables by month, by hour and by both do not depend on sectors, so they can
// be kept when only the sectors change.
void CShearParameterSource::ResetSectorShearParameters() {
  shear_parameter_by_sector.reset();
  shear_parameter_by_sector_ts.reset();
  shear_parameter_by_sector_and_month.reset();
  shear_parameter_by_sector_and_hour.reset();
  shear_parameter_by_sector_and_hour_ts.reset();
}

void CShearParameterSource::SetColumnsFromDataFrame(const CDataFrame& frame, const STypeSubtypeKey& key) {
  // The order counts in the comparison below: the same IDs in another order are a change.
  std::vector<std::string> ids = GetColumnIDs(frame.FindColumns(CColumnExpression(
      "", key, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::HEIGHT_DESCENDING)));
  if (ids != columns_from_which_to_calculate) {
    columns_from_which_to_calculate = std::move(ids);
    // Calculated parameters belong to the old columns and are dropped, while user-specified ones
    // survive a change of columns.
    if (!m_bUserSpecified) {
      ResetShearParameters();
    }
  }
  // Renewed on each call, even when the list is the same, and without touching the parameters. If
  // the frame has no primary column for the key, the ID becomes empty.
  const CDataColumn* primary = CDataFrameQuery(&frame).GetPrimaryColumnOfTypeKey(key);
  column_from_which_to_extrapolate = primary != nullptr ? primary->GetID() : std::string();
}

// Tests presence alone: a dirty table counts as there, and nothing is computed.
// AreShearParametersOutdated is the stricter test.
bool CShearParameterSource::HasShearParameters(ELookupTableType type) const {
  switch (type) {
    case ELookupTableType::CONSTANT: return shear_parameter_constant != nullptr;
    case ELookupTableType::BY_MONTH: return shear_parameter_by_month != nullptr;
    case ELookupTableType::BY_HOUR: return shear_parameter_by_hour != nullptr;
    case ELookupTableType::BY_SECTOR: return shear_parameter_by_sector != nullptr;
    case ELookupTableType::BY_MONTH_AND_HOUR: return shear_parameter_by_month_and_hour != nullptr;
    case ELookupTableType::BY_MONTH_AND_SECTOR: return shear_parameter_by_sector_and_month != nullptr;
    case ELookupTableType::BY_HOUR_AND_SECTOR: return shear_parameter_by_sector_and_hour != nullptr;
    case ELookupTableType::BY_SECTOR_TS: return shear_parameter_by_sector_ts != nullptr;
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS: return shear_parameter_by_sector_and_hour_ts != nullptr;
  }
  return false;
}

// A table with sectors is also outdated when its size no longer fits: with 12 values stored and 16
// sectors asked for, the answer is true although the table is not dirty. The count plays no part
// for the types without sectors.
bool CShearParameterSource::AreShearParametersOutdated(ELookupTableType type, std::size_t sectors) const {
  const auto outdated = [](const auto& table) { return table == nullptr || table->IsDirty(); };
  const auto bySector = [&](const std::unique_ptr<CVizadivaShearParameterBySector>& table) {
    // The null test inside outdated has to come first; it keeps the dereference after it from
    // meeting a null pointer.
    return outdated(table) || table->m_afValues.size() != sectors;
  };
  const auto bySectorAndTime = [&](const auto& table) { return outdated(table) || SectorsOfFirstSubTable(*table) != sectors; };
  switch (type) {
    // The constant is a plain float without a dirty mark, so only its absence can show.
    case ELookupTableType::CONSTANT: return shear_parameter_constant == nullptr;
    case ELookupTableType::BY_MONTH: return outdated(shear_parameter_by_month);
    case ELookupTableType::BY_HOUR: return outdated(shear_parameter_by_hour);
    case ELookupTableType::BY_MONTH_AND_HOUR: return outdated(shear_parameter_by_month_and_hour);
    case ELookupTableType::BY_SECTOR: return bySector(shear_parameter_by_sector);
    case ELookupTableType::BY_SECTOR_TS: return bySector(shear_parameter_by_sector_ts);
    case ELookupTableType::BY_MONTH_AND_SECTOR: return bySectorAndTime(shear_parameter_by_sector_and_month);
    case ELookupTableType::BY_HOUR_AND_SECTOR: return bySectorAndTime(shear_parameter_by_sector_and_hour);
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS: return bySectorAndTime(shear_parameter_by_sector_and_hour_ts);
  }
  return false;
}

// Computed once, then kept until a reset, the setter or an assignment replaces it. Without a
// settings object the answer is 0, and that 0 is stored too, so a settings object attached later
// is not asked until the constant is reset.
float CShearParameterSource::GetShearParameterConstant(const CDataFrame& frame, std::size_t index) {
  if (shear_parameter_constant == nullptr) {
    shear_parameter_constant = std::make_unique<float>(0.0f);
    if (m_pSettingsType != nullptr) {
      m_pSettingsType->ComputeShearParameterConstant(*shear_parameter_constant, frame, index);
    }
  }
  return *shear_parameter_constant;
}

// The frame and the index serve the computation only; a current table is returned without looking
// at them. The reference holds until this table is set, reset, assigned or recomputed, which
// applies to the table getters below as well.
const CVizadivaShearParameterByMonth& CShearParameterSource::GetShearParametersByMonth(const CDataFrame& frame,
                                                                                             std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_month, m_pSettingsType, [&](IVESettingsTypeBase& owner, auto& table) {
    owner.ComputeShearParametersByMonth(table, frame, index);
  });
}

const CVizadivaShearParameterByHour& CShearParameterSource::GetShearParametersByHour(const CDataFrame& frame,
                                                                                           std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_hour, m_pSettingsType, [&](IVESettingsTypeBase& owner, auto& table) {
    owner.ComputeShearParametersByHour(table, frame, index);
  });
}

const CVizadivaShearParameterBySector& CShearParameterSource::GetShearParametersBySector(const CDataFrame& frame,
                                                                                               std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_sector, m_pSettingsType, [&](IVESettingsTypeBase& owner, auto& table) {
    owner.ComputeShearParametersBySector(table, frame, index);
  });
}

// Runs the same computation as GetShearParametersBySector but keeps the result in a table of its
// own, so a source asked for both computes twice.
const CVizadivaShearParameterBySector& CShearParameterSource::GetShearParametersBySectorTS(
    const CDataFrame& frame, std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_sector_ts, m_pSettingsType, [&](IVESettingsTypeBase& owner, auto& table) {
    owner.ComputeShearParametersBySector(table, frame, index);
  });
}

// The table is nested: the month picks an hour table, and the hour picks the value in it.
const CVizadivaShearParameterByMonthAndHour& CShearParameterSource::GetShearParametersByMonthAndHour(
    const CDataFrame& frame, std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_month_and_hour, m_pSettingsType,
                      [&](IVESettingsTypeBase& owner, auto& table) {
                        owner.ComputeShearParametersByMonthAndHour(table, frame, index);
                      });
}

// The month picks the sub-table and the sector the value in it, the reverse of the order in the
// name. TableValueAt relies on this layout.
const CVizadivaShearParameterBySectorAndMonth& CShearParameterSource::GetShearParametersBySectorAndMonth(
    const CDataFrame& frame, std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_sector_and_month, m_pSettingsType,
                      [&](IVESettingsTypeBase& owner, auto& table) {
                        owner.ComputeShearParametersBySectorAndMonth(table, frame, index);
                      });
}

const CVizadivaShearParameterBySectorAndHour& CShearParameterSource::GetShearParametersBySectorAndHour(
    const CDataFrame& frame, std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_sector_and_hour, m_pSettingsType,
                      [&](IVESettingsTypeBase& owner, auto& table) {
                        owner.ComputeShearParametersBySectorAndHour(table, frame, index);
                      });
}

// Shares its computation with GetShearParametersBySectorAndHour but not its table, like the pair
// by sector alone.
const CVizadivaShearParameterBySectorAndHour& CShearParameterSource::GetShearParametersBySectorAndHourTS(
    const CDataFrame& frame, std::size_t index) {
  return GetOrComputeTable(shear_parameter_by_sector_and_hour_ts, m_pSettingsType,
                      [&](IVESettingsTypeBase& owner, auto& table) {
                        owner.ComputeShearParametersBySectorAndHour(table, frame, index);
                      });
}

// This setter and those below store a copy and replace what was there, computed or not. They leave
// m_bUserSpecified alone; while it is false, a change of columns in SetColumnsFromDataFrame
// discards the stored values.
void CShearParameterSource::SetShearParameterConstant(float constant) {
  shear_parameter_constant = std::make_unique<float>(constant);
}
void CShearParameterSource::SetShearParametersByMonth(const CVizadivaShearParameterByMonth& table) {
  shear_parameter_by_month = std::make_unique<CVizadivaShearParameterByMonth>(table);
}
void CShearParameterSource::SetShearParametersByHour(const CVizadivaShearParameterByHour& table) {
  shear_parameter_by_hour = std::make_unique<CVizadivaShearParameterByHour>(table);
}
// The table's size is not checked here; a sector count other than the one in use shows up in
// AreShearParametersOutdated.
void CShearParameterSource::SetShearParametersBySector(const CVizadivaShearParameterBySector& table) {
  shear_parameter_by_sector = std::make_unique<CVizadivaShearParameterBySector>(table);
}
void CShearParameterSource::SetShearParametersBySectorTS(const CVizadivaShearParameterBySector& table) {
  shear_parameter_by_sector_ts = std::make_unique<CVizadivaShearParameterBySector>(table);
}
void CShearParameterSource::SetShearParametersByMonthAndHour(const CVizadivaShearParameterByMonthAndHour& table) {
  shear_parameter_by_month_and_hour = std::make_unique<CVizadivaShearParameterByMonthAndHour>(table);
}
void CShearParameterSource::SetShearParametersBySectorAndMonth(
    const CVizadivaShearParameterBySectorAndMonth& table) {
  shear_parameter_by_sector_and_month = std::make_unique<CVizadivaShearParameterBySectorAndMonth>(table);
}
void CShearParameterSource::SetShearParametersBySectorAndHour(
    const CVizadivaShearParameterBySectorAndHour& table) {
  shear_parameter_by_sector_and_hour = std::make_unique<CVizadivaShearParameterBySectorAndHour>(table);
}
// Takes the same type as the setter without TS, so the compiler cannot catch a mix-up of the two.
// Only lookups by BY_HOUR_AND_SECTOR_TS read this table.
void CShearParameterSource::SetShearParametersBySectorAndHourTS(
    const CVizadivaShearParameterBySectorAndHour& table) {
  shear_parameter_by_sector_and_hour_ts = std::make_unique<CVizadivaShearParameterBySectorAndHour>(table);
}

// Sector 0 is centred on 0 degrees. With 12 sectors of 30 degrees, 350 is shifted by half a width
// to 365, wrapped to 5 and lands in sector 0, while 15 becomes 30 and lands in sector 1.
// Directions out of range also answer 0, so a caller cannot tell them from sector 0.
std::size_t CShearParameterSource::SectorOfDirection(float direction, std::size_t sectors) {
  if (!(direction >= 0.0f) || direction >= 360.001f) {  // NaN fails the first test
    return 0;
  }
  // Values from 360 up to the limit above count as 0 degrees.
  if (direction >= 360.0f) {
    direction = 0.0f;
  }
  if (sectors == 0) {
    return 0;
  }
  const float width = 360.0f / static_cast<float>(sectors);
  float x = direction + width / 2.0f;
  // Without the wrap, 350 degrees with 12 sectors would give position 12, one past the last
  // sector.
  if (x >= 360.0f) {
    x -= 360.0f;
  }
  return static_cast<std::size_t>(x / width);
}

// The first call for a type computes its table and later ones read it, so a loop over time steps
// computes once as long as the table stays current. Month and hour are positions counted from 0.
// The index is only passed on to the computation and selects nothing in the tables.
float CShearParameterSource::GetShearParameterForTimeStep(const CDataFrame& frame, std::size_t index,
                                                                 std::int32_t month, std::int32_t hour,
                                                                 float direction, ELookupTableType type) {
  switch (type) {
    case ELookupTableType::CONSTANT: return GetShearParameterConstant(frame, index);
    case ELookupTableType::BY_MONTH:
      // A month of 12 or more gives 0 without computing the table; a negative one gives NoValue
      // through TableValueAt.
      return month >= 12 ? 0.0f : TableValueAt(GetShearParametersByMonth(frame, index).m_afValues, month);
    case ELookupTableType::BY_HOUR: return TableValueAt(GetShearParametersByHour(frame, index).m_afValues, hour);
    case ELookupTableType::BY_MONTH_AND_HOUR: {
      const std::vector<CVizadivaShearParameterByHour>& months =
          GetShearParametersByMonthAndHour(frame, index).m_aTables;
      // The month needs its own range check because TableValueAt guards only the hour within the
      // chosen table.
      if (month < 0 || static_cast<std::size_t>(month) >= months.size()) {
        return NoValue;
      }
      return TableValueAt(months[static_cast<std::size_t>(month)].m_afValues, hour);
    }
    case ELookupTableType::BY_SECTOR: return TableValueAt(GetShearParametersBySector(frame, index), direction);
    case ELookupTableType::BY_SECTOR_TS: return TableValueAt(GetShearParametersBySectorTS(frame, index), direction);
    case ELookupTableType::BY_MONTH_AND_SECTOR:
      return TableValueAt(GetShearParametersBySectorAndMonth(frame, index), month, direction);
    case ELookupTableType::BY_HOUR_AND_SECTOR:
      return TableValueAt(GetShearParametersBySectorAndHour(frame, index), hour, direction);
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS:
      return TableValueAt(GetShearParametersBySectorAndHourTS(frame, index), hour, direction);
  }
  return 0.0f;
}

// Calculates nothing; the caller gets a changeable object. GetStatistics returns the same one, so
// whichever method runs first decides whether it starts with 20 or 200 distribution points.
CStatsWithDistribution& CShearParameterSource::GetCachedStatistics() {
  if (m_pStatistics == nullptr) {
    m_pStatistics = std::make_unique<CStatsWithDistribution>();
    m_pStatistics->m_nDistributionPoints = 20;
  }
  return *m_pStatistics;
}

// The column is read only when no statistics are stored yet. After that the stored ones come back
// whatever column is passed.
const CStatsWithDistribution& CShearParameterSource::GetStatistics(const CDataColumn& column) {
  if (m_pStatistics != nullptr) {
    return *m_pStatistics;
  }
  m_pStatistics = std::make_unique<CStatsWithDistribution>();
  m_pStatistics->m_nDistributionPoints = 200;
  // For a column outside a data frame the statistics stay uncalculated but are stored all the
  // same, so later calls return them as they are.
  if (const CDataFrame* frame = column.GetDataFrame()) {
    // Copied by value, since And narrows the chain in place and the cache has to keep its own.
    // What remains are the steps that the flag criterion selects and at which the column is valid.
    CSegmentChain steps = *column.GetCache().GetFlagSelectionChain(CFilterCriterionFlag(*frame));
    steps.And(*column.GetCache().GetSegmentChain(CDataColumnCache::VALID));
    m_pStatistics->Calculate(column.GetValues(steps, false), false);
  }
  return *m_pStatistics;
}

// Also false when the frame has no column with the stored ID, so the answer does not tell a
// missing column from one at another height.
bool CShearParameterSource::IsColumnFromWhichToExtrapolateAtHeight(const CDataFrame& frame,
                                                                          float heightInMetres) const {
  const CDataColumn* column = frame.FindColumnByID(column_from_which_to_extrapolate);
  return column != nullptr && utilities::AreAlmostEqualFloat(column->GetHeightInMetres(), heightInMetres, kSourceTolerance);
}

// A strict comparison: a table that only one side has makes the two unequal, so sources with the
// same choices differ once one of them has computed a table the other lacks. The settings object
// and the statistics are not compared.
bool CShearParameterSource::operator==(const CShearParameterSource& other) const {
  return column_from_which_to_extrapolate == other.column_from_which_to_extrapolate &&
         columns_from_which_to_calculate == other.columns_from_which_to_calculate &&
         m_bUserSpecified == other.m_bUserSpecified &&
         SameConstantOrBothAbsent(shear_parameter_constant, other.shear_parameter_constant) &&
         SameTableOrBothAbsent(shear_parameter_by_month, other.shear_parameter_by_month) &&
         SameTableOrBothAbsent(shear_parameter_by_hour, other.shear_parameter_by_hour) &&
         SameTableOrBothAbsent(shear_parameter_by_sector, other.shear_parameter_by_sector) &&
         SameTableOrBothAbsent(shear_parameter_by_sector_ts, other.shear_parameter_by_sector_ts) &&
         SameTableOrBothAbsent(shear_parameter_by_month_and_hour, other.shear_parameter_by_month_and_hour) &&
         SameTableOrBothAbsent(shear_parameter_by_sector_and_month, other.shear_parameter_by_sector_and_month) &&
         SameTableOrBothAbsent(shear_parameter_by_sector_and_hour, other.shear_parameter_by_sector_and_hour) &&
         SameTableOrBothAbsent(shear_parameter_by_sector_and_hour_ts, other.shear_parameter_by_sector_and_hour_ts);
}

// Looser than operator==: beyond the columns and the user flag, only the parameters of the given
// type count, and those only for user-specified sources.
bool CShearParameterSource::IsEquivalentForLookupTableType(const CShearParameterSource& other,
                                                                  ELookupTableType type) const {
  if (column_from_which_to_extrapolate != other.column_from_which_to_extrapolate ||
      columns_from_which_to_calculate != other.columns_from_which_to_calculate ||
      m_bUserSpecified != other.m_bUserSpecified) {
    return false;
  }
  // Calculated parameters follow from the columns, which were just found equal, so a table filled
  // on one side only is no difference.
  if (!m_bUserSpecified) {
    return true;
  }
  switch (type) {
    case ELookupTableType::CONSTANT:
      // A constant of 0.2 on one side and none on the other is equivalent here, although
      // operator== calls the two different.
      return shear_parameter_constant == nullptr || other.shear_parameter_constant == nullptr ||
             utilities::AreAlmostEqualFloat(*shear_parameter_constant, *other.shear_parameter_constant, kSourceTolerance);
    case ELookupTableType::BY_MONTH: return SameTableWhereBoth(shear_parameter_by_month, other.shear_parameter_by_month);
    case ELookupTableType::BY_HOUR: return SameTableWhereBoth(shear_parameter_by_hour, other.shear_parameter_by_hour);
    case ELookupTableType::BY_SECTOR: return SameTableWhereBoth(shear_parameter_by_sector, other.shear_parameter_by_sector);
    case ELookupTableType::BY_SECTOR_TS:
      return SameTableWhereBoth(shear_parameter_by_sector_ts, other.shear_parameter_by_sector_ts);
    case ELookupTableType::BY_MONTH_AND_HOUR:
      return SameTableWhereBoth(shear_parameter_by_month_and_hour, other.shear_parameter_by_month_and_hour);
    case ELookupTableType::BY_MONTH_AND_SECTOR:
      return SameTableWhereBoth(shear_parameter_by_sector_and_month, other.shear_parameter_by_sector_and_month);
    case ELookupTableType::BY_HOUR_AND_SECTOR:
      return SameTableWhereBoth(shear_parameter_by_sector_and_hour, other.shear_parameter_by_sector_and_hour);
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS:
      return SameTableWhereBoth(shear_parameter_by_sector_and_hour_ts, other.shear_parameter_by_sector_and_hour_ts);
  }
  // A type not listed above has no table to compare, so the equal columns and user flag decide.
  return true;
}

}  // namespace aeolyx_engine_lib
