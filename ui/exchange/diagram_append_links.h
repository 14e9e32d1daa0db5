#pragma once
// The picture of an append's column links: the appended columns as boxes
// on the left, the master columns and the new columns the links add on the
// right, and one arrow per link. Drawn into a buffer and copied to the
// screen in one piece; it scrolls vertically and takes no other input.

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/append/append_settings.h"

class QScrollBar;

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

inline constexpr int IDC_DIAGRAM_APPEND_LINKS = 502;
inline constexpr int IDC_DIAGRAM_SCROLLBAR = 11050;

class CDiagramAppendLinks : public QWidget {
 public:
  static constexpr int kBoxHeight = 19;
  static constexpr int kRowPitch = 20;
  static constexpr int kMargin = 2;
  static constexpr int kFirstRowOffset = 15;  // below the headings
  static constexpr int kScrollBarWidth = 16;
  static constexpr std::uint32_t kNeutralColor = 0xEAEAEA;  // RGB(234,234,234)
  static constexpr std::uint32_t kNewColumnColor = 0xE5F9FF;  // RGB(255,249,229)
  static constexpr std::uint32_t kNewArrowColor = 0xA4A4A4;  // RGB(164,164,164)

  explicit CDiagramAppendLinks(QWidget* pParent = nullptr);
  ~CDiagramAppendLinks() override;

  // What the dialog hands over after every change of links or settings;
  // the picture is rebuilt and repainted.
  void Update(std::vector<std::string> appendedIDs, std::vector<std::string> masterIDs,
              const aeolyx_engine_lib::SAeolyxAppendSettings& settings,
              std::vector<std::pair<std::string, std::uint32_t>> masterColors);
  // The master frame's colours as the diagram shows them: each column's
  // automatic colour unless its automatic-colour property is off.
  static std::vector<std::pair<std::string, std::uint32_t>> GetMasterColors(
      const aeolyx_engine_lib::CDataFrame& master);

  // Geometry, as painted.
  int GetColumnWidth() const { return width() * 3 / 8; }
  int GetContentHeight() const;
  bool IsScrollBarNeeded() const { return height() < GetContentHeight(); }
  int GetScrollPosition() const { return m_nScrollPos; }
  QScrollBar* GetScrollBar() const { return m_pScrollBar; }
  // The right-hand rows: master columns, then the new columns ("*" and the
  // ID in their boxes).
  std::vector<std::string> GetRightHandRows() const;
  std::vector<std::string> GetNewColumns() const;
  QRect GetAppendedBox(int nRow) const;
  QRect GetRightHandBox(int nRow) const;
  // The fill of an appended column's box (colours as RGB values with red
  // lowest).
  std::uint32_t GetAppendedBoxColor(int nRow) const;
  std::uint32_t GetRightHandBoxColor(int nRow) const;
  bool IsLinkedToNewColumn(const std::string& appendedID) const;
  // The arrows: (appended row, right-hand row) per drawn link.
  std::vector<std::pair<int, int>> GetArrows() const;

  // The whole picture as it is painted (for tests and the buffer).
  QPixmap RenderContent() const;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;

 private:
  void Rebuild();
  void ApplyScrollBar();
  void ScrollTo(int nPosition);
  std::uint32_t MasterColor(const std::string& masterID) const;
  int FindRightHandRow(const std::string& text) const;
  const aeolyx_engine_lib::SDataColumnLink* FirstLinkOf(const std::string& appendedID) const;

  std::vector<std::string> m_asAppendedIDs;
  std::vector<std::string> m_asMasterIDs;
  aeolyx_engine_lib::SAeolyxAppendSettings m_settings;
  std::vector<std::pair<std::string, std::uint32_t>> m_masterColors;
  int m_nScrollPos = 0;
  QScrollBar* m_pScrollBar;
  QPixmap m_buffer;
};

}  // namespace ui
