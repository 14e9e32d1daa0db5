#pragma once
// The measurement types of data columns as the user interface shows them,
// in display order: three names each, the icons of a visible and of a
// hidden column of the type, and whether the user may pick the type; and
// the statistic subtypes with their three names. These texts are the
// interface's own, not the engine's measurement-type names.

#include <cstdint>
#include <list>
#include <string>

namespace ui {

struct SColumnTypeEntry {
  std::int32_t m_iType;  // the measurement type code
  std::string m_strAbbreviation;
  std::string m_strShortName;
  std::string m_strLongName;
  int m_nIconID;        // a visible column
  int m_nHiddenIconID;  // a hidden column
  bool m_bListed;       // offered where the user picks a type
  bool m_bSecondFlag;
};

struct SColumnSubtypeEntry {
  std::int32_t m_iSubtype;  // the statistic subtype code
  std::string m_strAbbreviation;
  std::string m_strShortName;
  std::string m_strLongName;
};

// Abbreviation, short name, long name.
struct SColumnTypeNames {
  std::string m_strAbbreviation;
  std::string m_strShortName;
  std::string m_strLongName;
};

class CColumnTypeCollection {
 public:
  CColumnTypeCollection();
  virtual ~CColumnTypeCollection();

  std::list<SColumnTypeEntry>::const_iterator begin() const { return m_types.begin(); }
  std::list<SColumnTypeEntry>::const_iterator end() const { return m_types.end(); }
  std::size_t size() const { return m_types.size(); }
  // Null for a type no entry has.
  const SColumnTypeEntry* FindType(std::int32_t type) const;
  // The names of the first entry with the code; "<unknown>" three times
  // for a code no entry has.
  SColumnTypeNames GetTypeNames(std::int32_t type) const;
  SColumnTypeNames GetSubtypeNames(std::int32_t subtype) const;
  const std::list<SColumnSubtypeEntry>& GetSubtypes() const { return m_subtypes; }

 private:
  std::list<SColumnTypeEntry> m_types;
  std::list<SColumnSubtypeEntry> m_subtypes;
};

}  // namespace ui
