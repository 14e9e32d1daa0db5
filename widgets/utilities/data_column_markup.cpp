/*
 * Fills a column's mark-up list: clearing first and reserving the room lets the additions that
 * follow build their entries without reallocating.
 */
#include "widgets/utilities/data_column_markup.h"

namespace ui {

void CDataColumnMarkup::Clear(std::size_t capacity) {
  m_aObjects.clear();
  m_aObjects.reserve(capacity);
}

void CDataColumnMarkup::Add(const std::string& label, platform::ColorRef primary, platform::ColorRef secondary,
                            const aeolyx_engine_lib::CSegmentChain& chain) {
  m_aObjects.emplace_back(label, primary, secondary, chain);
}

}  // namespace ui
