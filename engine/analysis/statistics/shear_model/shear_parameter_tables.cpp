/*
 * Fills, transposes and compares the shear-parameter tables in memory. A simple table owns its
 * floats, while a combined table owns a vector of simple tables, one per month or hour. Every
 * table carries a state of its own, so a combined table has one for itself and one in each inner
 * table. The setters write the values first and then mark the table current, and the comparisons
 * test the state as well as the values. Two tables with the same numbers but different states are
 * therefore unequal.
 */
#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"

#include <algorithm>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kTableTolerance = 1e-4f;

// The counts are compared first because the loop indexes both arrays with countA alone. Two empty
// arrays are equal.
bool AreValuesEqual(const float* a, std::size_t countA, const float* b, std::size_t countB) {
  if (countA != countB) {
    return false;
  }
  for (std::size_t i = 0; i < countA; ++i) {
    if (!utilities::AreAlmostEqual(a[i], b[i], kTableTolerance)) {
      return false;
    }
  }
  return true;
}

// A template because the month and sector tables keep a std::vector and the hourly table a
// std::array; only data() and size() are needed. The two table arguments serve just for their
// states.
template <typename TValues>
bool AreTablesEqual(const CVizadivaShearParameter& a, const TValues& valuesA, const CVizadivaShearParameter& b,
                    const TValues& valuesB) {
  return a.GetState() == b.GetState() &&
         AreValuesEqual(valuesA.data(), valuesA.size(), valuesB.data(), valuesB.size());
}

}  // namespace

CVizadivaShearParameter::~CVizadivaShearParameter() = default;

// ---- By sector ----

CVizadivaShearParameterBySector::~CVizadivaShearParameterBySector() = default;

void CVizadivaShearParameterBySector::SetAllValues(float value) {
  std::fill(m_afValues.begin(), m_afValues.end(), value);
  // An empty sector table has no value that could have been set, so its state stays as it was.
  if (!m_afValues.empty()) {
    SetState(0);
  }
}

bool CVizadivaShearParameterBySector::operator==(const CVizadivaShearParameterBySector& other) const {
  return AreTablesEqual(*this, m_afValues, other, other.m_afValues);
}

// ---- By month ----

CVizadivaShearParameterByMonth::CVizadivaShearParameterByMonth() : m_afValues(kMonths, 0.0f) {}
CVizadivaShearParameterByMonth::~CVizadivaShearParameterByMonth() = default;

void CVizadivaShearParameterByMonth::SetAllValues(float value) {
  // assign also restores the length: a table loaded with 5 values has 12 again afterwards.
  m_afValues.assign(kMonths, value);
  SetState(0);
}

bool CVizadivaShearParameterByMonth::operator==(const CVizadivaShearParameterByMonth& other) const {
  return AreTablesEqual(*this, m_afValues, other, other.m_afValues);
}

// ---- By hour ----

CVizadivaShearParameterByHour::CVizadivaShearParameterByHour() = default;
CVizadivaShearParameterByHour::~CVizadivaShearParameterByHour() = default;

void CVizadivaShearParameterByHour::SetAllValues(float value) {
  m_afValues.fill(value);
  SetState(0);
}

bool CVizadivaShearParameterByHour::operator==(const CVizadivaShearParameterByHour& other) const {
  return AreTablesEqual(*this, m_afValues, other, other.m_afValues);
}

// ---- By month and hour ----

CVizadivaShearParameterByMonthAndHour::CVizadivaShearParameterByMonthAndHour()
    : m_aTables(CVizadivaShearParameterByMonth::kMonths) {}
CVizadivaShearParameterByMonthAndHour::~CVizadivaShearParameterByMonthAndHour() = default;

void CVizadivaShearParameterByMonthAndHour::SetAllValues(float value) {
  for (CVizadivaShearParameterByHour& table : m_aTables) {
    table.SetAllValues(value);
  }
  SetState(0);
}

bool CVizadivaShearParameterByMonthAndHour::SetValues(const Rows& rows) {
  m_aTables.resize(rows.size());
  for (std::size_t m = 0; m < rows.size(); ++m) {
    m_aTables[m].m_afValues = rows[m];
    m_aTables[m].SetState(0);
  }
  SetState(0);
  return true;
}

// Comparing the vectors checks their lengths and then calls the hourly operator==, so the inner
// states and the tolerance count here too.
bool CVizadivaShearParameterByMonthAndHour::operator==(const CVizadivaShearParameterByMonthAndHour& other) const {
  return GetState() == other.GetState() && m_aTables == other.m_aTables;
}

// ---- By sector and month, by sector and hour ----

CVizadivaShearParameterBySectorAndTime::CVizadivaShearParameterBySectorAndTime(std::size_t divisions)
    : m_aTables(divisions), m_nDivisions(divisions) {}
CVizadivaShearParameterBySectorAndTime::~CVizadivaShearParameterBySectorAndTime() = default;

void CVizadivaShearParameterBySectorAndTime::SetAllValues(float value) {
  // Inner tables without sectors stay empty and keep their state, while the combined table itself
  // becomes current.
  for (CVizadivaShearParameterBySector& table : m_aTables) {
    table.SetAllValues(value);
  }
  SetState(0);
}

// Turns lists per sector into tables per division. With 3 sectors and 12 months, 3 lists of 12
// become 12 tables of 3, and sectorLists[2][0] ends up as m_aTables[0].m_afValues[2].
bool CVizadivaShearParameterBySectorAndTime::SetValues(const std::vector<std::vector<float>>& sectorLists) {
  // All lists are checked before the first write, so a refusal leaves the table untouched. The
  // test for empty is separate because any_of is false for an empty range.
  if (sectorLists.empty() || std::any_of(sectorLists.begin(), sectorLists.end(), [this](const auto& list) {
        return list.size() != m_nDivisions;
      })) {
    return false;
  }
  // Every division of the construction is filled, whatever a load left.
  m_aTables.resize(m_nDivisions);
  for (std::size_t k = 0; k < m_nDivisions; ++k) {
    std::vector<float>& values = m_aTables[k].m_afValues;
    values.clear();
    for (const std::vector<float>& list : sectorLists) {
      values.push_back(list[k]);
    }
    m_aTables[k].SetState(0);
  }
  SetState(0);
  return true;
}

bool CVizadivaShearParameterBySectorAndTime::IsEqualTo(const CVizadivaShearParameterBySectorAndTime& other) const {
  return GetState() == other.GetState() && m_aTables == other.m_aTables;
}

CVizadivaShearParameterBySectorAndMonth::CVizadivaShearParameterBySectorAndMonth()
    : CVizadivaShearParameterBySectorAndTime(CVizadivaShearParameterByMonth::kMonths) {}
CVizadivaShearParameterBySectorAndMonth::~CVizadivaShearParameterBySectorAndMonth() = default;

CVizadivaShearParameterBySectorAndHour::CVizadivaShearParameterBySectorAndHour()
    : CVizadivaShearParameterBySectorAndTime(CVizadivaShearParameterByHour::kHours) {}
CVizadivaShearParameterBySectorAndHour::~CVizadivaShearParameterBySectorAndHour() = default;

}  // namespace aeolyx_engine_lib
