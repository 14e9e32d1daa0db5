#pragma once
// The read-only query view of one data frame: readers ask it about the
// frame's columns (units of a quantity, automatic colours, boom
// orientations) instead of walking the frame themselves. Every frame holds
// exactly one; a copy of a frame gets a fresh one.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/modifications/append_settings.h"
#include "engine/timeseries/column_units.h"
#include "engine/timeseries/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CTimeSeriesHelper;
class IDataFrameChangerBase;
struct SDateTime;

// The types whose columns stand at a height of a mast: speeds, direction,
// temperature, pressure, humidity, turbulence intensity, air density, wind
// power density and energy-weighted air density.
bool IsHeightLevelType(std::int32_t type);

// Columns whose heights agree within a tolerance, and their mean height.
template <typename TColumnPointer>
struct SHeightLevel {
  std::vector<TColumnPointer> m_apColumns;  // in the order they joined
  float m_fMeanHeightInMetres = 0.0f;
};

// Each column, in list order, joins the first level whose mean height (in
// metres, summed in single precision) it matches within the tolerance, or
// opens a new one; with `heightLevelTypesOnly` other types are skipped. A
// height that cannot be converted to metres opens a level of its own.
template <typename TColumnPointer>
std::vector<SHeightLevel<TColumnPointer>> GroupColumnsByHeight(const std::vector<TColumnPointer>& columns,
                                                               float tolerance, bool heightLevelTypesOnly);
extern template std::vector<SHeightLevel<CDataColumn*>> GroupColumnsByHeight(const std::vector<CDataColumn*>&, float,
                                                                             bool);
extern template std::vector<SHeightLevel<const CDataColumn*>> GroupColumnsByHeight(
    const std::vector<const CDataColumn*>&, float, bool);

class CDataFrameSpy {
 public:
  // The colours handed out one after the other to new columns.
  static constexpr std::array<std::uint32_t, 26> DefaultPalette = {
      0xFFA3F0, 0xDC7500, 0x003F99, 0x5C004C, 0x191919, 0x315C00, 0x48CE2B, 0x99CCFF, 0x808080,
      0xB5FF94, 0x007C8F, 0x00CC9D, 0x8800C2, 0x803300, 0x05A4FF, 0xBBA8FF, 0x006642, 0x1000FF,
      0xF2F15E, 0x8F9900, 0x66FFE0, 0xFF0A74, 0x000099, 0x80FFFF, 0x00FFFF, 0x0550FF};

  explicit CDataFrameSpy(const CDataFrame* frame) : m_pDataFrame(frame) {}
  CDataFrameSpy(const CDataFrameSpy&) = delete;
  CDataFrameSpy& operator=(const CDataFrameSpy&) = delete;
  virtual ~CDataFrameSpy();

  // The unit of the first column, in frame order, whose unit measures the
  // quantity (for quantity 2 also of type 3); code 0 and no text when
  // there is none or the quantity is 0.
  SUnits GetUnitsOfFirstColumnOfQuantity(std::int32_t quantity) const;
  // The speeds converted from the unit of the frame's first speed column to
  // m/s; unchanged when there is no such column.
  void ConvertSpeedsToMetresPerSecond(std::vector<float>& speeds) const;
  // The colours of the display settings' gradient for the type key spread
  // over the IDs, the first ID getting the upper colour.
  std::map<std::string, std::uint32_t> AssignAutomaticColors(const STypeSubtypeKey& key,
                                                             const std::vector<std::string>& columnIDs) const;
  // Whether a measured column with its own calibration history has more
  // than one boom-orientation period, or one between 0.5 and 359.5 degrees.
  bool HasBoomOrientations() const;

  // The frame's prefabricated calendar chains, read on the wall clock of the
  // zone of the workbook's first dataset (the frame's own zone outside a
  // workbook). Made on first request, and made anew when that zone or the
  // frame's grid or length has changed since; callers keep the pointer
  // while they use references into it.
  std::shared_ptr<CTimeSeriesHelper> GetTimeSeriesHelper() const;
  // Drops the calendar chains once no kind is being built; changers call it
  // when they finish.
  void ClearCaches();
  // Ready-made links of this (appended) frame's static columns, in column
  // order, to a master frame: each to a new master column that keeps its
  // ID where it is free; each ignored; the i-th to the master's i-th static
  // column (the rest ignored); each to the master's static column of the
  // same ID, else ignored.
  std::vector<SDataColumnLink> MakeLinksToNewColumns(const CDataFrame& master) const;
  std::vector<SDataColumnLink> MakeIgnoreLinks() const;
  std::vector<SDataColumnLink> MakeStraightAcrossLinks(const CDataFrame& master) const;
  std::vector<SDataColumnLink> MakeLinksByColumnID(const CDataFrame& master) const;

  std::array<std::uint32_t, 26> m_aPalette = DefaultPalette;
  std::int64_t m_iPaletteCursor = -1;  // the colour handed out last; -1 none yet
  // The changer working on the frame now; it resets the pointer when it ends.
  IDataFrameChangerBase* m_pActiveChanger = nullptr;
  bool m_bLinksChecked = false;  // the turbulence-intensity links were checked
  // Set once the frame's calculated columns were frozen: no automatic
  // calculated columns are wanted, and a speed column's link to its
  // turbulence-intensity column stays valid without a calculator.
  bool m_bNoAutomaticColumns = false;

 private:
  // The zone whose wall clock the calendar chains follow.
  SDateTime GetCalendarZone() const;

  const CDataFrame* m_pDataFrame;  // the owner; never owned
  // Analyses on worker threads ask for the chains at once.
  mutable std::mutex m_helperMutex;
  mutable std::shared_ptr<CTimeSeriesHelper> m_pTimeSeriesHelper;
};

}  // namespace aeolyx_engine_lib
