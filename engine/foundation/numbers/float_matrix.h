#pragma once
// A rows x columns table of floats, as the surface and polar-surface plots,
// the banded wind rose and some statistics units fill it.

#include <cstddef>
#include <vector>

namespace aeolyx_engine_lib {

class CFloatMatrix {
 public:
  CFloatMatrix() = default;
  CFloatMatrix(const CFloatMatrix&) = default;
  CFloatMatrix(CFloatMatrix&&) noexcept = default;
  CFloatMatrix& operator=(const CFloatMatrix&) = default;
  CFloatMatrix& operator=(CFloatMatrix&&) noexcept = default;
  virtual ~CFloatMatrix();

  // Discards all content: rows x columns zeros.
  void Resize(std::size_t rows, std::size_t columns);
  // Sets the first GetColumnCount() elements of every row.
  void Fill(float value);
  void SetToZero();

  std::size_t GetRowCount() const { return m_aRows.size(); }
  // The length of the first row; 0 without rows.
  std::size_t GetColumnCount() const { return m_aRows.empty() ? 0 : m_aRows.front().size(); }
  float& operator()(std::size_t row, std::size_t column) { return m_aRows.at(row).at(column); }
  float operator()(std::size_t row, std::size_t column) const { return m_aRows.at(row).at(column); }

  float GetRowSum(std::size_t row) const;
  // Row after row: element (r, c) goes to r x columns + c.
  void ToVector(std::vector<float>& out) const;

 private:
  std::vector<std::vector<float>> m_aRows;
};

}  // namespace aeolyx_engine_lib
