#pragma once
// The differences found by one comparison (an append, a comparison of two
// frames' metadata), in the order found. Values are turned into the texts
// the user sees elsewhere by the user-preferences interface.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/shear_enums.h"
#include "engine/foundation/archive_fwd.h"
#include "engine/vocabulary/modification_enums.h"
#include "engine/vocabulary/discrepancy.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDisplacementHeightSettings;
class CPrimaryColumnSetting;
struct SDataColumnLink;

// Whether the discrepancy keeps an append from going on: its state lies
// outside 10 to 12 and outside 110 to 112.
bool IsBlockingDiscrepancy(const CDiscrepancy& discrepancy);
// "kind 3, `object`, property: `lhs` | `rhs` (state text)".
std::string GetDiscrepancyText(const CDiscrepancy& discrepancy);
// The list text of a few discrepancies, as CDiscrepancyList::GetListText.
std::string GetDiscrepancyListText(const std::vector<CDiscrepancy>& discrepancies);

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

  // Readings of an append's comparison once its states are resolved.
  // The unresolvable ones (state 150), and those that block an append
  // (outside 10 to 12 and 110 to 112).
  std::vector<CDiscrepancy> GetUnresolvable() const;
  std::vector<CDiscrepancy> GetUnresolved() const;
  std::vector<CDiscrepancy> GetOfKind(std::int32_t kind) const;
  // Appended columns that no link names ("Surplus data column"), and
  // appended IDs of links that name no appended column ("Append column ID
  // not found"), in list order.
  std::vector<std::string> GetMissingLinkColumnIDs() const;
  std::vector<std::string> GetExtraLinkColumnIDs() const;
  // Each discrepancy as a line feed, "{", its text and "}".
  std::string GetListText() const;
  // The list grouped under "Unresolvable conflicts:", "Unresolved
  // conflicts:", "Discrepancies:", "Column roster problems:" and "Resolved
  // conflicts:"; empty groups are left out.
  std::string GetSummaryText() const;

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
