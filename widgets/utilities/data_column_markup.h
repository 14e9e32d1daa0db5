#pragma once
// The marked stretches of one data column that a time-series plot draws
// over the column's curve and lists in its legend: one entry per flag that
// occurs in the column (label the flag ID, colours the flag's), or entries
// of an analysis window's own, such as storm maxima.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"
#include "platform/draw_context.h"

namespace ui {

class CDataColumnMarkup {
 public:
  class CDataColumnMarkupObject {
   public:
    CDataColumnMarkupObject() = default;
    CDataColumnMarkupObject(const std::string& label, platform::ColorRef primary, platform::ColorRef secondary,
                            const aeolyx_engine_lib::CSegmentChain& chain)
        : m_strLabel(label), m_crPrimary(primary), m_crSecondary(secondary), m_chain(chain) {}
    CDataColumnMarkupObject(const CDataColumnMarkupObject&) = default;
    CDataColumnMarkupObject(CDataColumnMarkupObject&&) noexcept = default;
    CDataColumnMarkupObject& operator=(const CDataColumnMarkupObject&) = default;
    CDataColumnMarkupObject& operator=(CDataColumnMarkupObject&&) noexcept = default;
    virtual ~CDataColumnMarkupObject() = default;

    // The legend entry's text; entries of several columns with one label
    // share one legend entry.
    std::string m_strLabel;
    // The legend colour.
    platform::ColorRef m_crPrimary = 0;
    // The fill of the pins that mark the time steps.
    platform::ColorRef m_crSecondary = 0;
    // The marked time steps on the column's own time grid.
    aeolyx_engine_lib::CSegmentChain m_chain;
    bool m_bShown = true;
  };

  CDataColumnMarkup() = default;
  // Moves that cannot throw, so that a list of series holding mark-up
  // moves its values when it grows instead of copying them.
  CDataColumnMarkup(const CDataColumnMarkup&) = default;
  CDataColumnMarkup(CDataColumnMarkup&&) noexcept = default;
  CDataColumnMarkup& operator=(const CDataColumnMarkup&) = default;
  CDataColumnMarkup& operator=(CDataColumnMarkup&&) noexcept = default;
  virtual ~CDataColumnMarkup() = default;

  // Drops every entry and makes room for `capacity` new ones.
  void Clear(std::size_t capacity);
  // A shown entry with copies of the label and the chain.
  void Add(const std::string& label, platform::ColorRef primary, platform::ColorRef secondary,
           const aeolyx_engine_lib::CSegmentChain& chain);

  std::vector<CDataColumnMarkupObject>& GetObjects() { return m_aObjects; }
  const std::vector<CDataColumnMarkupObject>& GetObjects() const { return m_aObjects; }

 private:
  std::vector<CDataColumnMarkupObject> m_aObjects;
};

}  // namespace ui
