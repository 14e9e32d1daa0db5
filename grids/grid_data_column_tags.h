#pragma once
// The short tags with which column names are built, one per measurement
// type or statistic subtype, in an editable one-column grid each, filled
// from the naming settings' lists; the naming page reads the edited tags
// back from column 0.

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/display/column_display_settings.h"
#include "grids/ultimate_grid.h"

namespace ui {

class CGridDataColumnTagsBase : public CUltimateGrid {
 protected:
  CGridDataColumnTagsBase(QWidget* pParent, const char* corner, int rowHeadingWidth, int dataWidth);
  void SetUpTable(int rows, bool bPaintRows);
  // Copies the tags (unless they are the grid's own list) and shows them
  // with their codes' long default names; nothing without a window.
  template <typename TTag, typename FLongName>
  void ShowTags(std::vector<TTag>& own, const std::vector<TTag>& tags, FLongName longName);
  // One row per (long default name, tag).
  void ShowRows(const std::vector<std::pair<QString, std::string>>& rows);

 private:
  const char* m_szCorner;
  int m_iRowHeadingWidth;
  int m_iDataWidth;
};

class CGridDataColumnTypeTags : public CGridDataColumnTagsBase {
 public:
  using STag = aeolyx_engine_lib::CColumnDisplaySettings::STypeTag;

  explicit CGridDataColumnTypeTags(QWidget* pParent = nullptr);
  void OnSetup() override;
  // Shows the entries; nothing while the grid has no window.
  void SetTags(const std::vector<STag>& tags);

  std::vector<STag> m_vTags;
};

class CGridDataColumnSubtypeTags : public CGridDataColumnTagsBase {
 public:
  using STag = aeolyx_engine_lib::CColumnDisplaySettings::SSubtypeTag;

  explicit CGridDataColumnSubtypeTags(QWidget* pParent = nullptr);
  void OnSetup() override;
  void SetTags(const std::vector<STag>& tags);

  std::vector<STag> m_vTags;
};

}  // namespace ui
