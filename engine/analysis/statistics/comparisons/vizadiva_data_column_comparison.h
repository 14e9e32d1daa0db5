#pragma once
// Two columns compared direction sector by direction sector of a third (two
// anemometers at one height and a vane): the settings that name them, and
// the base of the ratio and difference units, which keeps its own copy of
// the settings of the last computation and the two columns' labels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CWorkbook;

// The keyed columns' values at the steps of the filter's chain over the
// workbook at which all of them hold a value, read on that chain's grid:
// one list per key. False, with empty lists, when a key finds no column
// there (none at all, or a resampled frame that cannot be made).
bool ReadConcurrentValuesForKeys(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                 const CFilterCriteria& filter,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                                 std::vector<std::vector<float>>& values);

class CVizadivaSettingsDataColumnComparison {
 public:
  CVizadivaSettingsDataColumnComparison() = default;
  CVizadivaSettingsDataColumnComparison(const CVizadivaSettingsDataColumnComparison&) = default;
  CVizadivaSettingsDataColumnComparison& operator=(const CVizadivaSettingsDataColumnComparison&) = default;
  virtual ~CVizadivaSettingsDataColumnComparison();

  // Empty keys and 72 sectors; the filter stays.
  void Reset();

  TriKey m_kFirstColumn;      // numerator of a ratio, minuend of a difference
  TriKey m_kSecondColumn;     // the column compared against
  TriKey m_kDirectionColumn;  // whose sectors divide the data
  std::uint64_t m_iSectors = 72;
  CFilterCriteria m_Criteria;
};

class CVizadivaDataColumnComparison : public callbacks::CCallbackTransmitter {
 public:
  // The sector counts a comparison accepts. The count comes from settings
  // stored in workbook files; the per-sector lists are made only for a
  // count in this range.
  static constexpr std::uint64_t kFewestSectors = 4;
  static constexpr std::uint64_t kMostSectors = 360;
  static bool IsSectorCountAccepted(std::uint64_t sectors);
  enum class EComparison { RATIO, DIFFERENCE };

  CVizadivaDataColumnComparison() = default;
  ~CVizadivaDataColumnComparison() override;

  // "WS1 to WS2", and the title of the medians.
  virtual std::string GetComparisonText() const = 0;
  virtual std::string GetTitleText() const = 0;

  // A new copy of the settings, and the labels (without the frame's name)
  // of its first and second column as the workbook finds them; empty for a
  // key that finds nothing.
  void SetSettings(const CWorkbook& workbook, const CVizadivaSettingsDataColumnComparison& settings);
  // The same, the labels as the frame finds the keys.
  void SetSettings(const CDataFrame& frame, const CVizadivaSettingsDataColumnComparison& settings);

  std::string m_sFirstLabel;
  std::string m_sSecondLabel;
  std::unique_ptr<CVizadivaSettingsDataColumnComparison> m_pSettings;  // of the last computation

 protected:
  // A copy of a unit is a fresh comparison: no receiver, labels or
  // settings of its own.
  CVizadivaDataColumnComparison(const CVizadivaDataColumnComparison&) : CCallbackTransmitter() {}
  CVizadivaDataColumnComparison& operator=(const CVizadivaDataColumnComparison&) { return *this; }

  // Per sector of the accepted count, the ratio A / B (steps with B = 0
  // left out) or the difference A - B of the triples whose direction lies
  // in a sector (0 to 360, 360.001 excluded, counts as north) and whose A
  // and B are not missing. Each list is sized by a counting pass, so the
  // lists hold at most as many values as the triples, whatever the count.
  static std::vector<std::vector<float>> SplitBySector(const std::vector<float>& a, const std::vector<float>& b,
                                                       const std::vector<float>& directions, std::uint64_t sectors,
                                                       EComparison comparison);
  // The first point of each curve again at 360 when the midpoints start
  // at north (within 0.0001 of 0), which closes a rose curve.
  static void CloseAtNorth(std::vector<float>& midpoints, const std::vector<std::vector<float>*>& curves);
  // The copied settings' filter without direction-sector criteria: the
  // units sort by direction themselves.
  CFilterCriteria GetFilterWithoutSectors() const;
  // A, B and the direction at the steps of the settings' filter (with the
  // extra criterion when given) at which all three hold a value, read on one
  // chain. False when a key finds no column, or one cannot be read on the
  // chain's grid (a resampled frame that cannot be made).
  bool ReadValues(const CWorkbook& workbook, const CFilterCriteria& filter, std::vector<float>& a,
                  std::vector<float>& b, std::vector<float>& directions) const;
  // The same for columns of the frame named by the keys' column IDs.
  bool ReadValues(const CDataFrame& frame, const CFilterCriteria& filter, std::vector<float>& a,
                  std::vector<float>& b, std::vector<float>& directions) const;
};

}  // namespace aeolyx_engine_lib
