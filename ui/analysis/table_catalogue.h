#pragma once
// The tables window's catalogue: each table type pairs a statistics unit
// with the grid formatter that shows its result, under the title of the
// window's table list. The entries live as long as the window; each unit
// keeps its last result until its table is generated again.

#include <memory>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {
class CVizadivaDiscerning;
}

namespace ui {

class CGridFormatter;

struct SFormatterWithVizadivaBase {
  SFormatterWithVizadivaBase(std::string title, bool bForDataset, bool bForAllDatasets);
  virtual ~SFormatterWithVizadivaBase();

  // Null when the table's unit or formatter is not available in this build.
  virtual std::shared_ptr<aeolyx_engine_lib::CVizadivaDiscerning> GetVizadiva() const = 0;
  virtual std::shared_ptr<CGridFormatter> GetFormatter() const = 0;

  // Whether the table list offers the entry for one dataset (bAllDatasets
  // false) or for all selected datasets.
  bool IsOfferedFor(bool bAllDatasets) const { return bAllDatasets ? m_bForAllDatasets : m_bForDataset; }

  std::string m_strTitle;
  bool m_bForDataset;
  bool m_bForAllDatasets;
};

// The table types in the order of the table list.
std::vector<std::shared_ptr<SFormatterWithVizadivaBase>> MakeTableCatalogue();

}  // namespace ui
