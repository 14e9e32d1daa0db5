#pragma once
// The differences found by one comparison (an append, a comparison of two
// frames' metadata), in the order found. Values are turned into the texts
// the user sees elsewhere by the user-preferences interface.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/discrepancies/discrepancy.h"
#include "engine/vocabulary/settings/modification_enums.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDisplacementHeightSettings;
class CPrimaryColumnSetting;
struct SAppendConflictResolutionSettings;
struct SDataColumnLink;

// The problems an append's column-roster check records, as their texts.
inline constexpr const char* kRosterColumnLink = "Column link";
inline constexpr const char* kRosterAppendIDNotFound = "Append column ID not found";
inline constexpr const char* kRosterSurplusColumn = "Surplus data column";
inline constexpr const char* kRosterColumnRoster = "Column roster";

class CDiscrepancyList {
 public:
  CDiscrepancyList() = default;
  CDiscrepancyList(const CDiscrepancyList&) = default;
  CDiscrepancyList& operator=(const CDiscrepancyList&) = default;
  virtual ~CDiscrepancyList();

  // Appends a discrepancy with an empty note, not marked. A value type
  // whose display text the preferences leave empty (an enumeration they do
  // not name) shows its number.
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property, const std::string& lhs,
                      const std::string& rhs, std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property, const char* lhs,
                      const char* rhs, std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property, float lhs, float rhs,
                      std::int32_t state);
  // Colours (red in the lowest byte), by their names.
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property, std::uint32_t lhs,
                      std::uint32_t rhs, std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property, bool lhs, bool rhs,
                      std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                      EWeibullFitAlgorithm lhs, EWeibullFitAlgorithm rhs, std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property, EShearLaw lhs,
                      EShearLaw rhs, std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                      EShearAggregationMethod lhs, EShearAggregationMethod rhs, std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                      EIECStandardEdition lhs, EIECStandardEdition rhs, std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                      const CDisplacementHeightSettings& lhs, const CDisplacementHeightSettings& rhs,
                      std::int32_t state);
  void AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                      const CPrimaryColumnSetting& lhs, const CPrimaryColumnSetting& rhs, std::int32_t state);

  // A flag of the appended data that the master lacks: kind 5 (flag
  // properties), both values the text of true, state 10 (no decision
  // needed).
  void AddNewFlag(const std::string& object, const std::string& property);
  // Kind 3 (column properties), state 100, the preferences' names of the
  // two visibility modes (their numbers where the preferences name none).
  void AddVisibilityDiscrepancy(const std::string& columnID, const std::string& property, std::int32_t lhs,
                                std::int32_t rhs);

  // The roster check of an append's links (kind 2): links with an empty,
  // repeated appended ID or a repeated master ID (state 150); only when
  // there are none, appended IDs that the appended frame lacks and its
  // static columns that no link names (state 100); only when there are none
  // of those either, master IDs that `master` lacks (state 100).
  void CheckColumnLinks(const CDataFrame& appended, const CDataFrame* master,
                        const std::vector<SDataColumnLink>& links);

  // Settles the states by the option of each entry's kind: a difference
  // (10) is kept by the master (11) or taken from the appended side (12); a
  // conflict (100) is resolved (110 master, 111 appended, 112 otherwise;
  // roster conflicts always 112) or, under STOP_AND_REPORT_ERROR and for
  // unknown kinds, left unresolved (140). A resolved conflict gets the warn
  // flag when its kind's warn switch is on.
  void ApplyResolutions(const SAppendConflictResolutionSettings& settings);

  // New lists: the entries in state 150; those not settled (any state but
  // 10 to 12 and 110 to 112).
  CDiscrepancyList GetUnresolvable() const;
  CDiscrepancyList GetUnresolved() const;
  // Roster entries in list order: appended columns no link names (RHS of
  // "Column roster"/"Surplus data column"), appended IDs of links that name
  // no appended column (RHS of "Column link"/"Append column ID not found"),
  // and the IDs only the master side (LHS) or only the other side (RHS)
  // names.
  std::vector<std::string> GetSurplusColumnIDs() const;
  std::vector<std::string> GetUnlinkedAppendColumnIDs() const;
  std::vector<std::string> GetDeletedColumnIDs() const;
  std::vector<std::string> GetAddedColumnIDs() const;
  // Whether every entry has the first entry's text; true for fewer than two
  // entries.
  bool HasSameObjects() const;
  bool HasSameProperties() const;
  bool HasSameLHS() const;
  bool HasSameRHS() const;
  // Distinct texts in first-seen order.
  std::vector<std::string> GetObjects() const;
  std::vector<std::string> GetProperties() const;
  // The entries of each kind, in list order.
  std::map<std::int32_t, CDiscrepancyList> GroupByKind() const;

  // "Column roster problem: <property>" and the ID that matters for a
  // roster entry; "State: <state name>" with the object (or column ID) and
  // property, and both sides when either is not empty, for the others.
  // Each field is its label and the value between grave accents.
  static std::string DescribeEntry(const CDiscrepancy& entry);
  // Each entry as "\n{", its description and "}".
  static std::string DescribeEntries(const CDiscrepancyList& list);
  // The sections "Unresolvable conflicts:", "Unresolved conflicts:",
  // "Column roster problems:", "Resolved conflicts:" and "Discrepancies:",
  // each with its entries, separated by line breaks; empty sections are
  // left out.
  static std::string GetReport(const CDiscrepancyList& list);

  const std::vector<CDiscrepancy>& GetDiscrepancies() const { return m_aDiscrepancies; }
  std::vector<CDiscrepancy>& GetDiscrepancies() { return m_aDiscrepancies; }
  std::size_t GetCount() const { return m_aDiscrepancies.size(); }
  bool IsEmpty() const { return m_aDiscrepancies.empty(); }

  // Binary: u16 schema 0 ("CDiscrepancyList"), u64 count, each discrepancy,
  // then the list's switch (u8).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool m_bSwitch = false;  // kept and stored with the list for its users

 private:
  std::vector<CDiscrepancy> m_aDiscrepancies;
};

}  // namespace aeolyx_engine_lib
