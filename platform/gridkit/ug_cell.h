#pragma once
// One cell of the grid kit: its text and the properties a grid may set on
// it (alignment, colours, font, read-only, decimals with a display format).
// A property that was never set reads as unset, so the grid's own defaults
// apply to it.

#include <QString>
#include <cstdint>
#include <utility>

#include "platform/draw_context.h"

namespace platform::gridkit {

// Alignment bits, added together. Without a horizontal bit a cell is left
// aligned; without a vertical bit its text sits at the top.
enum EUGAlignment : int {
  UG_ALIGNLEFT = 1,
  UG_ALIGNRIGHT = 2,
  UG_ALIGNCENTER = 4,
  UG_ALIGNTOP = 8,
  UG_ALIGNBOTTOM = 16,
  UG_ALIGNVCENTER = 32,
};

// A block of cells, both ends included, in grid coordinates (heading rows
// and row-heading columns negative).
struct SUGRange {
  int m_iStartCol = 0;
  int m_iStartRow = 0;
  int m_iEndCol = 0;
  int m_iEndRow = 0;

  bool Contains(int col, int row) const {
    return col >= m_iStartCol && col <= m_iEndCol && row >= m_iStartRow && row <= m_iEndRow;
  }
  bool operator==(const SUGRange&) const = default;
};

class CUGCell;

// Turns a cell's stored text into the text shown, for cells that point to
// it and carry a number of decimals.
class CUGDisplayFormat {
 public:
  virtual ~CUGDisplayFormat() = default;
  virtual QString GetDisplayText(const CUGCell& cell) const = 0;
};

class CUGCell {
 public:
  enum EProperty : std::uint16_t {
    ALIGNMENT = 1,
    BACK_COLOR = 2,
    TEXT_COLOR = 4,
    FONT = 8,
    READ_ONLY = 16,
    DECIMALS = 32,
    FORMAT = 64,
  };

  const QString& GetText() const { return m_strText; }
  void SetText(const QString& text) { m_strText = text; }
  // A text made for the cell is taken over, not shared: a fill of many
  // cells then touches no reference counts.
  void SetText(QString&& text) { m_strText = std::move(text); }
  // For a writer that fills the text in place, keeping its storage.
  QString& GetTextForWriting() { return m_strText; }

  bool IsPropertySet(EProperty eProperty) const { return (m_nProperties & eProperty) != 0; }
  void ClearProperty(EProperty eProperty) { m_nProperties = static_cast<std::uint16_t>(m_nProperties & ~eProperty); }

  int GetAlignment() const { return m_nAlignment; }
  void SetAlignment(int alignment) { Set(ALIGNMENT), m_nAlignment = static_cast<std::int16_t>(alignment); }
  ColorRef GetBackColor() const { return m_crBack; }
  void SetBackColor(ColorRef color) { Set(BACK_COLOR), m_crBack = color; }
  ColorRef GetTextColor() const { return m_crText; }
  void SetTextColor(ColorRef color) { Set(TEXT_COLOR), m_crText = color; }
  // An index into the grid's font list.
  int GetFont() const { return m_nFont; }
  void SetFont(int index) { Set(FONT), m_nFont = static_cast<std::int16_t>(index); }
  bool IsReadOnly() const { return IsPropertySet(READ_ONLY); }
  void SetReadOnly(bool bReadOnly) { bReadOnly ? Set(READ_ONLY) : ClearProperty(READ_ONLY); }
  int GetNumberDecimals() const { return m_nDecimals; }
  void SetNumberDecimals(int decimals) { Set(DECIMALS), m_nDecimals = static_cast<std::int16_t>(decimals); }
  const CUGDisplayFormat* GetFormat() const { return m_pFormat; }
  void SetFormat(const CUGDisplayFormat* pFormat) { Set(FORMAT), m_pFormat = pFormat; }

  // The text as the grid shows it: through the display format when the
  // cell has decimals and points to one.
  QString GetDisplayText() const {
    return IsPropertySet(DECIMALS) && m_pFormat != nullptr ? m_pFormat->GetDisplayText(*this) : m_strText;
  }

 private:
  void Set(EProperty eProperty) { m_nProperties = static_cast<std::uint16_t>(m_nProperties | eProperty); }

  QString m_strText;
  const CUGDisplayFormat* m_pFormat = nullptr;
  ColorRef m_crBack = 0;
  ColorRef m_crText = 0;
  std::int16_t m_nAlignment = 0;
  std::int16_t m_nFont = -1;
  std::int16_t m_nDecimals = 0;
  std::uint16_t m_nProperties = 0;
};

}  // namespace platform::gridkit
