#pragma once
// The joint frequency table of one mean speed column and one mean direction
// column that the frequency-table exports write: speed bins by direction
// sectors (sector 0 centred on north), per-mille frequencies within each
// sector and the percent frequency of each sector. The speeds can be scaled
// so that the finished table's mean is a requested one, the directions
// rotated by an offset, and seasonal bias removed by combining twelve
// monthly tables as a day-weighted mean of monthly values. The unit also
// keeps the series' own means for the export pages to compare with the
// table. One unit serves one export on one thread; separate units may run
// at once (the scaling search reaches its unit through a closure).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;

// The mean of a column's values at the steps the filter passes for it; 0
// when there is none.
float GetFilteredColumnMean(const CDataColumn& column, const CFilterCriteria& filter,
                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

class TriKey;

// The values a table is built from, element i of each list of one step.
struct SSpeedDirectionValues {
  std::vector<float> m_vSpeeds;         // m/s
  std::vector<float> m_vDirections;     // degrees
  std::vector<std::int32_t> m_vMonths;  // 1 to 12, of the step's centre
  float m_fTimeStepsPerDay = 0.0f;
};

// The speeds (m/s; a speed without a unit counts as m/s) and directions at
// the steps the filter passes for both keys where both hold a value. False
// when a column or the filter's grid is missing or the speed's unit does
// not convert.
bool ReadSpeedsAndDirections(const CWorkbook& workbook, const TriKey& speedKey, const TriKey& directionKey,
                             const CFilterCriteria& filter,
                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                             SSpeedDirectionValues& values);

class CVizadivaTabFile : public CVizadiva {
 public:
  // One table: counts and frequencies by bin (rows) and sector (columns).
  class CVizadivaTabFileData {
   public:
    virtual ~CVizadivaTabFileData() = default;

    // Zero tables of the sizes.
    void Init(std::uint64_t sectors, std::uint64_t bins);
    // Adds one value to a cell of an initialised table.
    void Count(std::size_t bin, std::size_t sector);
    // Per mille of each sector from the counts, percent of each sector of
    // the table's count (0 for empty sectors and tables).
    void ComputeFrequencies();
    // This table (its counts left at 0) as the mean of the twelve monthly
    // tables' frequencies, each month weighted by its mean length and its
    // completeness (its count over a month's worth of steps, at most 1; 0
    // or 1 unless `fractional`). A month without values in a sector takes
    // no part in that sector's bins, which are rescaled to sum to 1000.
    void RemoveSeasonalBias(const std::array<CVizadivaTabFileData, 12>& months, float timeStepsPerDay,
                            bool fractional);

    std::uint64_t GetBins() const { return m_nBins; }
    std::uint64_t GetSectors() const { return m_nSectors; }
    std::uint64_t GetCount() const { return m_nCount; }
    // Out-of-range cells read as 0.
    std::int32_t GetCellCount(std::size_t bin, std::size_t sector) const;
    float GetFrequency(std::size_t bin, std::size_t sector) const;  // per mille of the sector
    std::uint64_t GetSectorCount(std::size_t sector) const;
    float GetSectorFrequency(std::size_t sector) const;  // percent
    // Sum of the sector's per-mille frequencies (normally 1000).
    float GetSectorTotal(std::size_t sector) const;
    // The fraction of all values in the bin, over sectors with a total.
    float GetBinFrequency(std::size_t bin) const;
    // Sum of the bins' midpoints (the owner's edges) times their fractions.
    float GetMeanSpeed(const std::vector<float>& edges) const;

   private:
    std::uint64_t m_nBins = 0;
    std::uint64_t m_nSectors = 0;
    std::uint64_t m_nCount = 0;
    std::vector<std::int32_t> m_vCounts;  // bin-major
    std::vector<float> m_vFrequencies;
    std::vector<std::uint64_t> m_vSectorCounts;
    std::vector<float> m_vSectorFrequencies;
  };

  using SValues = SSpeedDirectionValues;

  CVizadivaTabFile() = default;
  ~CVizadivaTabFile() override;

  // Reads the settings' first speed key (a mean horizontal speed, in m/s
  // whatever its unit) and direction key (a mean direction) at the steps
  // the settings' filter passes for both, builds the table (scaled to
  // `targetMean` when it is 0 or more) and the series' means. False, with
  // no sectors and no bins, when a column is missing or of another kind or
  // no step holds both values; false with the sectors set and no bins when
  // the mean speed is not above 0.
  bool Calculate(const CWorkbook& workbook, const CVizadivaSettings& settings, float targetMean);
  // The same from values already read, without the series' means.
  bool CalculateFromValues(SValues values, std::uint64_t sectors, const CBinSettings& bins, float targetMean);
  // Rebuilds the edges and tables from the stored values with every speed
  // times `mean` over the stored mean speed.
  void BuildTable(float mean);
  std::size_t GetSectorIndex(float direction) const;

  // The cells of the files: fixed notation, "." as decimal point, never
  // grouped. Out-of-range indices read as 0; the edge of a bin past the
  // last reads "All".
  std::string GetSectorFrequencyText(std::size_t sector) const;  // percent, 4 decimals
  std::string GetBinUpperEdgeText(std::size_t bin) const;        // the decimals the edges need
  std::string GetFrequencyText(std::size_t bin, std::size_t sector) const;  // per mille, 3 decimals

  const CVizadivaTabFileData& GetData() const { return m_data; }
  float GetTableMeanSpeed() const { return m_data.GetMeanSpeed(m_vBinEdges); }
  const std::vector<float>& GetBinEdges() const { return m_vBinEdges; }
  std::uint64_t GetSectors() const { return m_nSectors; }
  std::uint64_t GetBins() const { return m_nBins; }
  std::uint64_t GetValueCount() const { return m_nValues; }
  float GetMeanSpeed() const { return m_fMeanSpeed; }
  float GetMoMMSpeed() const { return m_fMoMMSpeed; }
  // W/m2; -1 for a speed without a power density column.
  float GetMeanWPD() const { return m_fMeanWPD; }
  float GetMoMMWPD() const { return m_fMoMMWPD; }
  const std::vector<float>& GetSpeeds() const { return m_values.m_vSpeeds; }

  bool m_bRemoveSeasonalBias = false;
  bool m_bOffsetDirections = false;
  float m_fDirectionOffset = 0.0f;  // degrees

 private:
  // Builds the table whose mean comes closest to the target: Brent's method
  // between the target and the first 1 m/s step that changes the sign of
  // the error, else the plain ratio of target to mean.
  void ScaleToMean(float target);
  void CountInto(CVizadivaTabFileData& table, const std::vector<float>& speeds, std::int32_t month) const;
  void GatherSeriesMeans(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::uint64_t m_nSectors = 16;
  std::uint64_t m_nBins = 0;
  SValues m_values;
  std::uint64_t m_nValues = 0;
  float m_fMeanSpeed = 0.0f;
  float m_fMoMMSpeed = 0.0f;
  float m_fMeanWPD = 0.0f;
  float m_fMoMMWPD = 0.0f;
  bool m_bFractionalFactors = true;  // the user's choice for means of monthly values
  CBinSettings m_binSettings;
  std::vector<float> m_vBinEdges;
  CVizadivaTabFileData m_data;
  std::array<CVizadivaTabFileData, 12> m_monthlyData;
  std::int32_t m_nFrequencyDecimals = 0;
  std::int32_t m_nBinEdgeDecimals = 0;
};

}  // namespace aeolyx_engine_lib
