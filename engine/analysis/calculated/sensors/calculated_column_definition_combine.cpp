/*
 * Combines several columns into one, with the type code choosing the formula, such as average,
 * median, ratio or product. Calculate wraps the inputs in cursors that know the steps they may be
 * read at, CombineByKind picks the formula, and CombineSteps gathers the usable values of a step
 * and applies it. Inputs are either columns listed by ID or one type expression that may match
 * many; m_bSpecificColumns records which. CheckInputs guards the number of inputs and has to pass
 * before the pair formulas can be relied on, since Calculate does not repeat it.
 */
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/analysis/calculated/calculation_functions.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/segments/segment_cursor.h"
#include "engine/vocabulary/statistics/distribution_functions.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionCombineColumns)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kStatusTooFewInputs = 6;
constexpr std::int32_t kCombineStatusInvalidDefinition = 2;

// The kinds that may combine any number of columns, found by a type
// expression; the others take an explicit list.
bool TakesManyInputs(std::int32_t typeCode) {
  // Primary-backup is absent, so CheckInputs refuses a type expression for it, although it may
  // list as many columns as the average.
  return typeCode == kCalculatedTypeCombineAverage || typeCode == kCalculatedTypeCombineMedian || typeCode == kCalculatedTypeCombineMaximum || typeCode == kCalculatedTypeCombineMinimum ||
         typeCode == kCalculatedTypeCombineSum;
}

// Depends on the numeric order of the codes: difference and everything numbered above it is
// limited to two inputs. A new kind with a higher code would fall under that limit too.
std::size_t GetMaximumInputs(std::int32_t typeCode) { return typeCode >= kCalculatedTypeCombineDifference ? 2 : 1000; }

// One input as the steps are visited in ascending order: its values and
// the steps it may be read at.
class CInputCursor {
 public:
  // Takes the chain by value and moves it to the heap, so the caller may pass a temporary.
  CInputCursor(const CDataColumn& input, CSegmentChain steps)
      : m_afValues(input.GetValues().data()),
        m_iCount(input.GetValues().size()),
        m_pSteps(std::make_unique<CSegmentChain>(std::move(steps))),
        m_cursor(m_pSteps->GetSegments()) {}

  // The value at the step when the input may be read there and has one;
  // missing otherwise.
  float ValueAt(std::size_t step) {
    // The second test covers an input whose values end before the step; such steps read as
    // missing.
    return m_cursor.Contains(static_cast<std::int64_t>(step)) && step < m_iCount ? m_afValues[step] : MissingValue;
  }

 private:
  // Points into the input column's own buffer, so that column must neither be destroyed nor
  // resized while the cursor is in use.
  const float* m_afValues;
  std::size_t m_iCount;
  std::unique_ptr<CSegmentChain> m_pSteps;  // held apart, so the cursor's segments never move
  // Declared after m_pSteps because members are built in declaration order and this one is built
  // from that chain.
  CSegmentCursor m_cursor;
};

// out[i] = combine(values, n) over the usable values of step i in input
// order; missing where no input is usable. The values' buffer is reused.
template <typename FCombine>
void CombineSteps(std::vector<CInputCursor>& inputs, std::vector<float>& out, FCombine combine) {
  // Sized for all inputs at once, so the writes below cannot overrun it. It is refilled at each
  // step, so a formula is free to reorder the values it is given.
  std::vector<float> buffer(inputs.size());
  float* const values = buffer.data();
  // Steps must be visited upwards, as the cursors expect. The outer loop is over steps so that the
  // values of one step come together.
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::size_t n = 0;
    for (CInputCursor& input : inputs) {
      const float value = input.ValueAt(i);
      if (value != MissingValue) {
        // Usable values are packed to the front: if the first input is missing and the second
        // holds 5, values[0] is 5 and n is 1. Formulas therefore see the order of the inputs but
        // not which ones dropped out.
        values[n++] = value;
      }
    }
    // Catching n == 0 here lets the formulas read v[0], divide by n or dereference a maximum
    // without a check of their own.
    out[i] = n == 0 ? MissingValue : combine(values, n);
  }
}

// The combination of the step's values by the kind; only called with at
// least one value.
void CombineByKind(std::int32_t typeCode, bool directions, std::vector<CInputCursor>& inputs,
                   std::vector<float>& out) {
  // Wraps a two-value formula so that a step with one usable value is missing. The packed values
  // do not tell which input is absent, so the count is the only test, and it relies on CheckInputs
  // having limited these kinds to two inputs.
  const auto pair = [](auto formula) {
    return [formula](float* v, std::size_t n) { return n == 2 ? formula(v[0], v[1]) : MissingValue; };
  };
  // The signed shorter way round, from -180 up to but not including 180. For 10 and 350: 10 - 350
  // + 180 = -160, normalised 200, less 180 is 20.
  const auto directionDifference = [](float a, float b) {
    return utilities::NormalizeDirection(a - b + 180.0f) - 180.0f;
  };
  switch (typeCode) {
    case kCalculatedTypeCombineAverage:
      // Plain averaging fails across north: 350 and 10 would give 180 instead of 0.
      if (directions) {
        CombineSteps(inputs, out, [](float* v, std::size_t n) { return MeanDirection({v, n}); });
      } else {
        CombineSteps(inputs, out, [](float* v, std::size_t n) {
          float sum = 0.0f;
          for (std::size_t k = 0; k < n; ++k) {
            sum += v[k];
          }
          // Divides by the usable values, not by the number of inputs, so a missing input does not
          // pull the average down.
          return sum / static_cast<float>(n);
        });
      }
      return;
    case kCalculatedTypeCombineMedian:
      // The upper of the two middle values for an even count.
      CombineSteps(inputs, out, [](float* v, std::size_t n) { return GetMedian({v, n}); });
      return;
    case kCalculatedTypeCombinePrimaryBackup:
      // Because the values are packed in input order, the front one comes from the first input
      // that is usable at the step, which makes the listed order the order of preference.
      CombineSteps(inputs, out, [](float* v, std::size_t) { return v[0]; });
      return;
    case kCalculatedTypeCombineMaximum:
      CombineSteps(inputs, out, [](float* v, std::size_t n) { return *std::max_element(v, v + n); });
      return;
    case kCalculatedTypeCombineMinimum:
      CombineSteps(inputs, out, [](float* v, std::size_t n) { return *std::min_element(v, v + n); });
      return;
    case kCalculatedTypeCombineSum:
      // Missing inputs are skipped, so the step still gets a sum, of fewer terms: 2, 5 and 9
      // beside a missing value give 16.
      CombineSteps(inputs, out, [](float* v, std::size_t n) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < n; ++k) {
          sum += v[k];
        }
        return sum;
      });
      return;
    case kCalculatedTypeCombineDifference:
      if (directions) {
        CombineSteps(inputs, out, pair(directionDifference));
      } else {
        CombineSteps(inputs, out, pair([](float a, float b) { return a - b; }));
      }
      return;
    case kCalculatedTypeCombineAbsoluteDifference:
      if (directions) {
        // Captures directionDifference by reference, which holds because CombineSteps finishes
        // before this function returns. The result lies between 0 and 180.
        CombineSteps(inputs, out, pair([&](float a, float b) { return std::abs(directionDifference(a, b)); }));
      } else {
        CombineSteps(inputs, out, pair([](float a, float b) { return std::abs(a - b); }));
      }
      return;
    case kCalculatedTypeCombineRatio:
      // A zero divisor gives missing, which keeps infinities and NaN from zero over zero out of
      // the column.
      CombineSteps(inputs, out, pair([](float a, float b) { return b != 0.0f ? a / b : MissingValue; }));
      return;
    case kCalculatedTypeCombineProduct:
      CombineSteps(inputs, out, pair([](float a, float b) { return a * b; }));
      return;
    // Any other code leaves out as it was.
    default:
      return;
  }
}

TriKey KeyOfID(const std::string& columnID) { return TriKey("", "", columnID); }

}  // namespace

// Delegates, so the class check of the other constructor runs here too.
CCalculatedColumnDefinitionCombineColumns::CCalculatedColumnDefinitionCombineColumns()
    : CCalculatedColumnDefinitionCombineColumns(kCalculatedTypeCombineAverage) {}

CCalculatedColumnDefinitionCombineColumns::CCalculatedColumnDefinitionCombineColumns(std::int32_t typeCode)
    : CCalculatedColumnDefinition(typeCode) {
  // Has to follow the base constructor, which receives the type code this test is about.
  if (!BelongsToClass(CALCULATED_CLASS_COMBINE_COLUMNS)) {
    throw std::runtime_error("Attempted to create combination column with wrong type");
  }
}

void CCalculatedColumnDefinitionCombineColumns::SetTypeCode(std::int32_t typeCode) {
  CCalculatedColumnDefinition::SetTypeCode(typeCode);
  // Keeps the rule that these kinds work from an explicit list. Changing back to a kind that takes
  // many inputs does not restore a switch that was cleared before.
  if (!TakesManyInputs(typeCode)) {
    m_bSpecificColumns = true;
  }
}

void CCalculatedColumnDefinitionCombineColumns::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // The cast is valid only after this test; a definition of another class leaves the switch here
  // unchanged.
  if (other.BelongsToClass(CALCULATED_CLASS_COMBINE_COLUMNS)) {
    m_bSpecificColumns = static_cast<const CCalculatedColumnDefinitionCombineColumns&>(other).m_bSpecificColumns;
  }
}

bool CCalculatedColumnDefinitionCombineColumns::IsEqual(const CCalculatedColumnDefinition& other,
                                                        bool compareBase) const {
  // The order matters: the class test has to succeed before the cast in the last term is
  // evaluated.
  return CCalculatedColumnDefinition::IsEqual(other, compareBase) &&
         other.BelongsToClass(CALCULATED_CLASS_COMBINE_COLUMNS) &&
         m_bSpecificColumns == static_cast<const CCalculatedColumnDefinitionCombineColumns&>(other).m_bSpecificColumns;
}

bool CCalculatedColumnDefinitionCombineColumns::GetDefaultName(const CDataFrame& frame, std::string& name) const {
  // Of all kinds just the average has a default name, and only for two inputs. On false the
  // caller's name is left untouched.
  if (m_iTypeCode != kCalculatedTypeCombineAverage) {
    return false;
  }
  const std::vector<CDataColumn*> inputs = GetInputColumns(frame);
  if (inputs.size() != 2) {
    return false;
  }
  name = "Avg of " + inputs[0]->GetID() + " and " + inputs[1]->GetID();
  return true;
}

bool CCalculatedColumnDefinitionCombineColumns::GetOutputType(const CDataFrame& frame, std::int32_t& type,
                                                              std::int32_t& subtype) const {
  // These kinds return the same quantity as their inputs, so the type can be passed on; the others
  // report none.
  if (m_iTypeCode != kCalculatedTypeCombineAverage && m_iTypeCode != kCalculatedTypeCombineMedian && m_iTypeCode != kCalculatedTypeCombinePrimaryBackup) {
    return false;
  }
  const std::vector<CDataColumn*> inputs = GetInputColumns(frame);
  // One input that differs in type or subtype is enough to refuse: two speeds and a battery
  // voltage have no common type. The empty test protects the reads of inputs[0] below.
  if (inputs.empty() || std::any_of(inputs.begin(), inputs.end(), [&](const CDataColumn* input) {
        return input->GetType() != inputs[0]->GetType() || input->GetSubtype() != inputs[0]->GetSubtype();
      })) {
    return false;
  }
  type = inputs[0]->GetType();
  subtype = inputs[0]->GetSubtype();
  return true;
}

bool CCalculatedColumnDefinitionCombineColumns::GetOutputUnits(const CDataFrame& frame, SUnits& units) const {
  const std::vector<CDataColumn*> inputs = GetInputColumns(frame);
  // Here units is read before it is written: it brings in the units the caller expects of the
  // inputs.
  if (m_iTypeCode == kCalculatedTypeCombineRatio) {
    // Inputs in the units the caller expects divide into a pure number.
    const bool same = std::all_of(inputs.begin(), inputs.end(), [&units](const CDataColumn* input) {
      // Code 0 does not identify the units by itself, so in that case the unit texts have to match
      // as well.
      return input->GetUnits().m_iUnits == units.m_iUnits &&
             (units.m_iUnits != 0 || input->GetUnits().m_sUnits == units.m_sUnits);
    });
    // The code is overwritten on failure too, so a caller that asks again must set the expected
    // units anew.
    units.m_iUnits = same ? ToCode(EUnit::UNITLESS) : 0;
    return same;
  }
  if (m_iTypeCode == kCalculatedTypeCombineProduct) {
    units.m_iUnits = 0;
    return false;
  }
  if (inputs.empty()) {
    return false;
  }
  // Taken from the first input without comparing the others, so the order of the inputs decides
  // when units differ.
  units = inputs[0]->GetUnits();
  return true;
}

bool CCalculatedColumnDefinitionCombineColumns::GetOutputHeight(const CDataFrame& frame, float& height) const {
  using T = EMeasurementType;
  // The quantities whose height counts. Inputs of other types are skipped, so speeds at 80 and 60
  // with a battery column at 2 average to 70.
  static constexpr T kPhysical[] = {T::HWS, T::VWS, T::WD, T::TMP, T::PRES, T::RH, T::TI, T::AIR_DENSITY, T::WPD,
                                    T::EWAD};
  float sum = 0.0f;
  int count = 0;
  for (const CDataColumn* input : GetInputColumns(frame)) {
    if (std::find(std::begin(kPhysical), std::end(kPhysical), input->GetMeasurementType()) != std::end(kPhysical)) {
      sum += input->GetHeight();
      ++count;
    }
  }
  // With no such input the height is set to 0 and the result is false, which avoids a division by
  // zero.
  height = count > 0 ? sum / static_cast<float>(count) : 0.0f;
  return count > 0;
}

bool CCalculatedColumnDefinitionCombineColumns::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  // Counts the columns found in the frame, not the input entries, since a single type expression
  // can match several.
  const std::size_t count = GetInputColumns(frame).size();
  if (count < 2) {
    status = kStatusTooFewInputs;
    return false;
  }
  // Two separate reasons share this status: too many columns, such as three for a difference, or a
  // type expression on a kind that needs a list. The base check follows only when both are ruled
  // out.
  if (count > GetMaximumInputs(m_iTypeCode) || (!m_bSpecificColumns && !TakesManyInputs(m_iTypeCode))) {
    status = kCombineStatusInvalidDefinition;
    return false;
  }
  return CCalculatedColumnDefinition::CheckInputs(frame, status);
}

bool CCalculatedColumnDefinitionCombineColumns::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  // An empty result is not an error here: with no inputs each step of the output becomes missing
  // and the call still returns true.
  const std::vector<CDataColumn*> inputs = GetInputColumns(*frame);
  // One input that is not a direction is enough for plain arithmetic on all of them. The empty
  // test is needed because all_of is true for an empty range.
  const bool directions = !inputs.empty() && std::all_of(inputs.begin(), inputs.end(), [](const CDataColumn* input) {
    return input->GetMeasurementType() == EMeasurementType::WD;
  });
  // Each input is read where it passes the frame's filter; unfiltered
  // inputs wherever they have a value.
  const CFilterCriteria filter(*frame);
  std::vector<CInputCursor> cursors;
  cursors.reserve(inputs.size());
  for (const CDataColumn* input : inputs) {
    // The segment's ends are inclusive, hence the minus 1. Even without a filter, missing values
    // are still dropped in CombineSteps.
    cursors.emplace_back(*input, m_bUnfilteredInputs
                                    ? CSegmentChain(*frame, CSegment(0, frame->GetNumberOfTimeSteps() - 1))
                                    : GetFilteredSegmentChainForColumn(*input, filter, receiver));
  }
  CDataColumnChangerForSettingDataPoints changer(column);
  CombineByKind(m_iTypeCode, directions, cursors, changer.GetValues());
  return true;
}

// Resets the switch alone; the inputs stay.
void CCalculatedColumnDefinitionCombineColumns::ResetToDefaults() { m_bSpecificColumns = true; }

void CCalculatedColumnDefinitionCombineColumns::InitialiseForDataFrame(const CDataFrame& frame) {
  ResetToDefaults();
  const STypeSubtypeKey meanSpeed{ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN)};
  std::vector<CDataColumn*> found =
      frame.FindColumns(CColumnExpression("", meanSpeed, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                                          EColumnSortOrder::HEIGHT_DESCENDING));
  // The second search replaces the first result entirely, so a lone mean speed is not kept ahead
  // of other columns.
  if (found.size() < 2) {
    found = frame.FindColumns(CColumnExpression("", STypeSubtypeKey{}, EColumnVisibilityFilter::VISIBLE,
                                                EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
  }
  // Goes through AddCombinedColumn, which appends, so the definition should have no inputs
  // beforehand. If fewer than two columns are found, CheckInputs will answer with status 6.
  for (std::size_t k = 0; k < found.size() && k < 2; ++k) {
    AddCombinedColumn(frame, found[k]->GetID());
  }
}

void CCalculatedColumnDefinitionCombineColumns::AddCombinedColumn(const CDataFrame& frame,
                                                                  const std::string& columnID) {
  m_bSpecificColumns = true;
  // The first two columns get roles of their own. The third turns all of them into list entries,
  // so A, B and then V end up as a list in that order.
  if (m_aInputs.empty()) {
    AddInputColumn(INPUT_FIRST_SOURCE, KeyOfID(columnID));
  } else if (m_aInputs.size() == 1) {
    AddInputColumn(INPUT_SECOND_SOURCE, KeyOfID(columnID));
  } else if (m_aInputs.size() == 2) {
    // A column the frame lacks keeps its place by the ID it was given.
    const auto idOfRole = [&](std::int32_t role) {
      if (const CDataColumn* column = FindInputColumn(frame, role)) {
        return column->GetID();
      }
      for (const SCalculatedColumnInput& input : m_aInputs) {
        // An entry qualifies only if it names exactly one column, since otherwise there is no
        // single ID to carry over.
        if (input.m_iRole == role && input.m_expression.m_akLimitingColumns.size() == 1) {
          return input.m_expression.m_akLimitingColumns.front().m_sColumnID;
        }
      }
      return std::string();
    };
    // The IDs must be collected before ClearInputs, because idOfRole reads the inputs that call
    // removes.
    const std::vector<std::string> ids = {idOfRole(INPUT_FIRST_SOURCE), idOfRole(INPUT_SECOND_SOURCE), columnID};
    ClearInputs();
    SetCombinedColumns(ids);
  } else {
    AddInputColumn(INPUT_LIST_COLUMN, KeyOfID(columnID));
  }
}

void CCalculatedColumnDefinitionCombineColumns::SetCombinedColumns(const std::vector<std::string>& columnIDs) {
  m_bSpecificColumns = true;
  // Appends to whatever inputs exist. To replace a list, call ClearInputs first, as
  // AddCombinedColumn does.
  for (const std::string& columnID : columnIDs) {
    AddInputColumn(INPUT_LIST_COLUMN, KeyOfID(columnID));
  }
}

void CCalculatedColumnDefinitionCombineColumns::SetPrimaryAndBackupColumns(const std::string& firstColumnID,
                                                                           const std::string& secondColumnID) {
  m_bSpecificColumns = true;
  // Clearing first lets the pair be set again on the same definition without piling up inputs.
  ClearInputs();
  AddInputColumn(INPUT_FIRST_SOURCE, KeyOfID(firstColumnID));
  AddInputColumn(INPUT_SECOND_SOURCE, KeyOfID(secondColumnID));
}

CColumnExpression CCalculatedColumnDefinitionCombineColumns::GetCombinedTypeExpression() const {
  const SCalculatedColumnInput* listed = nullptr;
  for (const SCalculatedColumnInput& input : m_aInputs) {
    if (input.m_iRole == INPUT_LIST_COLUMN) {
      // A second list entry means the columns are listed one by one, so no single expression
      // describes them and a default one is returned.
      if (listed != nullptr) {
        return CColumnExpression();
      }
      listed = &input;
    }
  }
  return listed != nullptr ? listed->m_expression : CColumnExpression();
}

void CCalculatedColumnDefinitionCombineColumns::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  // Stored as one byte after the record start. Load reads it back in the same position, so a
  // change in either function needs the matching change in the other.
  ar(static_cast<std::uint8_t>(m_bSpecificColumns));
}

void CCalculatedColumnDefinitionCombineColumns::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionCombineColumns");
  utilities::LoadBool(ar, m_bSpecificColumns);
}

void RegisterCombineColumnsDefinition() {
  // One registration serves all the kinds told apart in CombineByKind, as they share this class
  // and differ in type code.
  RegisterCalculatedColumnClass(CALCULATED_CLASS_COMBINE_COLUMNS, "CCalculatedColumnDefinitionCombineColumns",
                                &MakeCalculatedColumnDefinitionOfKind<CCalculatedColumnDefinitionCombineColumns>);
}

}  // namespace aeolyx_engine_lib
