#pragma once
// One difference found when two descriptions of the same thing are compared
// (a master dataset and appended data, two frames' metadata, two flags, two
// primary-column settings): where it lies, the two values as display texts
// (the left-hand side is the object the comparison was called on), and the
// state that resolving an append moves it to.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CDiscrepancy {
 public:
  // Where the difference lies.
  enum EKind : std::int32_t {
    DATASET_PROPERTIES = 1,
    COLUMN_ROSTER = 2,
    COLUMN_PROPERTIES = 3,
    FLAG_ROSTER = 4,
    FLAG_PROPERTIES = 5,
  };
  enum EState : std::int32_t {
    NO_STATE = 0,
    DISCREPANCY = 10,  // needs no decision
    DISCREPANCY_KEPT_LHS = 11,
    DISCREPANCY_TOOK_RHS = 12,
    CONFLICT = 100,  // needs a decision
    RESOLVED_LHS = 110,
    RESOLVED_RHS = 111,
    RESOLVED_OTHER = 112,
    UNRESOLVED = 140,
    UNRESOLVABLE = 150,
    DB_REVISION_8 = 500,
  };

  CDiscrepancy() = default;
  CDiscrepancy(std::int32_t kind, std::string object, std::string property, std::string lhs, std::string rhs,
               std::int32_t state)
      : m_eKind(kind),
        m_sObject(std::move(object)),
        m_sProperty(std::move(property)),
        m_sLHS(std::move(lhs)),
        m_sRHS(std::move(rhs)),
        m_eState(state) {}
  CDiscrepancy(const CDiscrepancy&) = default;
  CDiscrepancy& operator=(const CDiscrepancy&) = default;
  virtual ~CDiscrepancy();

  // Binary: u16 schema 0 ("CDiscrepancy"), kind (i32), object, property,
  // LHS and RHS (texts), state (i32), the marked switch (u8). The note is
  // not stored and reads back empty.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_eKind = 0;
  std::string m_sObject;    // "Dataset", a column ID or a flag ID
  std::string m_sProperty;  // the property that differs, or the roster problem
  std::string m_sLHS;
  std::string m_sRHS;
  std::string m_sNote;
  std::int32_t m_eState = NO_STATE;
  bool m_bMarked = false;  // set by the resolution of an append
};

// "Discrepancy", "Conflict", "Resolved-LHS" ...; empty for a state without
// a name (11, 12 and unknown states).
std::string_view GetDiscrepancyStateText(std::int32_t state);

// A state that needs no decision or holds one: a discrepancy or a resolved
// conflict.
bool IsSettledDiscrepancy(std::int32_t state);

}  // namespace aeolyx_engine_lib
