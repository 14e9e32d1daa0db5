/*
 * Keeps each row as a vector of its own and takes the first row's length as the column count,
 * which Fill, GetRowSum and ToVector cut to the length of a shorter row.
 */
#include "engine/foundation/numbers/float_matrix.h"

#include <algorithm>

namespace aeolyx_engine_lib {

CFloatMatrix::~CFloatMatrix() = default;

void CFloatMatrix::Resize(std::size_t rows, std::size_t columns) {
  // Without rows the column count is not kept: Resize(0, 5) leaves 0 columns.
  m_aRows.assign(rows, std::vector<float>(columns, 0.0f));
}

void CFloatMatrix::Fill(float value) {
  const std::size_t columns = GetColumnCount();
  for (std::vector<float>& row : m_aRows) {
    std::fill_n(row.begin(), std::min(columns, row.size()), value);
  }
}

void CFloatMatrix::SetToZero() {
  for (std::vector<float>& row : m_aRows) {
    std::fill(row.begin(), row.end(), 0.0f);
  }
}

float CFloatMatrix::GetRowSum(std::size_t row) const {
  // Throws std::out_of_range for a row that does not exist.
  const std::vector<float>& values = m_aRows.at(row);
  const std::size_t columns = std::min(GetColumnCount(), values.size());
  float sum = 0.0f;
  for (std::size_t c = 0; c < columns; ++c) {
    sum += values[c];
  }
  return sum;
}

void CFloatMatrix::ToVector(std::vector<float>& out) const {
  const std::size_t columns = GetColumnCount();
  out.assign(m_aRows.size() * columns, 0.0f);
  for (std::size_t r = 0; r < m_aRows.size(); ++r) {
    const std::size_t n = std::min(columns, m_aRows[r].size());
    // With 3 columns row 1 starts at 3; a shorter row leaves zeros behind it.
    std::copy_n(m_aRows[r].begin(), n, out.begin() + static_cast<std::ptrdiff_t>(r * columns));
  }
}

}  // namespace aeolyx_engine_lib
