#pragma once
// The kinds of measurement station a dataset can come from, in the order
// the dataset lists and the dataset configuration offer them, each with its
// short code, its names and the number of its icon among the program's
// pictures.

#include <cstdint>
#include <list>
#include <string>

namespace ui {

struct SDatasetTypeEntry {
  std::int32_t m_iTypeIndex;  // the dataset type code of a frame
  std::string m_strCode;
  std::string m_strName;  // shown in combo boxes
  std::string m_strLongName;
  int m_nIconID;
};

class CDatasetTypeCollection {
 public:
  // The eight types: tubular and lattice masts, met station, LiDAR, SoDAR,
  // SCADA, modelled and other.
  CDatasetTypeCollection();
  virtual ~CDatasetTypeCollection();

  std::list<SDatasetTypeEntry>::const_iterator begin() const { return m_entries.begin(); }
  std::list<SDatasetTypeEntry>::const_iterator end() const { return m_entries.end(); }
  std::size_t size() const { return m_entries.size(); }
  // Null for an index no entry has.
  const SDatasetTypeEntry* Find(std::int32_t typeIndex) const;

 private:
  // Throws std::length_error "list too long" when the list cannot grow.
  void Append(SDatasetTypeEntry entry);

  std::list<SDatasetTypeEntry> m_entries;
};

}  // namespace ui
