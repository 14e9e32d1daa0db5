#include "engine/io/import/reading/placed_rows_room.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/vocabulary/columns/missing_value.h"
#include "platform/memory_advice.h"

namespace aeolyx_engine_lib {
namespace {

// Rows per step: 64 KiB of each column, a few chunks' rows, so that the
// first chunks wait little for their rows.
constexpr std::size_t kStepRows = std::size_t{1} << 14;

}  // namespace

CPlacedRowsRoom::CPlacedRowsRoom(std::vector<std::vector<float>*> columns)
    : m_apColumns(std::move(columns)), m_nRows(0), m_nMade(0) {
  if (m_apColumns.empty()) {
    return;
  }
  m_nRows = SIZE_MAX;
  m_nMade = SIZE_MAX;
  for (const std::vector<float>* values : m_apColumns) {
    m_nRows = std::min(m_nRows, values->capacity());
    m_nMade = std::min(m_nMade, values->size());
  }
}

void CPlacedRowsRoom::MakeRows(std::size_t rows) {
  rows = std::min(rows, m_nRows);
  std::unique_lock lock(m_mutex);
  while (m_nMade < rows && !m_bStopped) {
    if (m_bMaking) {
      m_cvMade.wait(lock);
      continue;
    }
    m_bMaking = true;
    const std::size_t from = m_nMade;
    const std::size_t to = std::min(m_nRows, from + kStepRows);
    lock.unlock();
    // Within the reserved room: no column moves, and nothing throws.
    for (std::vector<float>* values : m_apColumns) {
      if (values->size() < to) {
        platform::PrepareWrite(values->data() + values->size(), (to - values->size()) * sizeof(float));
        values->resize(to, MissingValue);
      }
    }
    lock.lock();
    m_nMade = to;
    m_bMaking = false;
    m_cvMade.notify_all();
  }
}

void CPlacedRowsRoom::Stop() {
  std::unique_lock lock(m_mutex);
  m_bStopped = true;
  m_cvMade.wait(lock, [this] { return !m_bMaking; });
}

}  // namespace aeolyx_engine_lib
