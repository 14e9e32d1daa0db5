#pragma once
// A rows x columns table of 32-bit counts, as statistics units fill it
// (one row per column or period, one entry per flag).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CIntMatrix {
 public:
  CIntMatrix() = default;
  CIntMatrix(const CIntMatrix&) = default;
  CIntMatrix& operator=(const CIntMatrix&) = default;
  virtual ~CIntMatrix();

  // Discards all content: rows x columns zeros.
  void Resize(std::size_t rows, std::size_t columns) { m_aRows.assign(rows, std::vector<std::int32_t>(columns, 0)); }
  void Clear() { m_aRows.clear(); }

  std::size_t GetRowCount() const { return m_aRows.size(); }
  // The length of the first row; 0 without rows.
  std::size_t GetColumnCount() const { return m_aRows.empty() ? 0 : m_aRows.front().size(); }
  std::int32_t& operator()(std::size_t row, std::size_t column) { return m_aRows.at(row).at(column); }
  std::int32_t operator()(std::size_t row, std::size_t column) const { return m_aRows.at(row).at(column); }

 private:
  std::vector<std::vector<std::int32_t>> m_aRows;
};

}  // namespace aeolyx_engine_lib
