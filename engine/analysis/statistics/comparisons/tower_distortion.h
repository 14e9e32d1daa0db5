#pragma once
// The tower-distortion unit: every pair of mean wind-speed sensors of a
// data frame mounted at one height, with the vane nearest the first one's
// height, compared by direction as the ratio and the difference of the two
// speeds (72 sectors) and as the raw series behind them, over the whole
// filtered period, per calendar year and per calendar month. Each period
// kind is computed when first asked for and kept until the pair's results
// are emptied.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;
class CFilterCriterionTime;

class CVizadivaTowerDistortion : public CVizadiva {
 public:
  // The sectors of the comparisons.
  static constexpr std::uint64_t kSectors = 72;
  // The period kinds of GetPeriodResults; any other kind is the whole
  // period.
  static constexpr std::int32_t kByYear = 4;
  static constexpr std::int32_t kByYearAndMonth = 2;

  // One period's comparison of a pair.
  struct SPeriodResults {
    SPeriodResults() = default;
    // A copied comparison starts without labels; a stored period keeps
    // them, as the plots name the pair by them.
    SPeriodResults(const SPeriodResults& other);
    SPeriodResults& operator=(const SPeriodResults& other);
    ~SPeriodResults();

    std::string m_sLabel;  // "2019", "Mar", "2019 Mar"; empty for the whole record
    CVizadivaRatioBySector m_RatioBySector;            // A / B
    CVizadivaDifferenceBySector m_DifferenceBySector;  // A - B
    std::vector<float> m_afRatios;           // A / B at the steps with B > 0
    std::vector<float> m_afDifferences;      // A - B at every step with B not 0
    std::vector<float> m_afRatioDirections;  // the direction of each ratio
    std::vector<float> m_afDirections;       // the direction of each difference
  };

  class CSensorPairData {
   public:
    CSensorPairData() = default;
    CSensorPairData(TriKey speedA, TriKey speedB, TriKey direction)
        : m_kSpeedA(std::move(speedA)), m_kSpeedB(std::move(speedB)), m_kDirection(std::move(direction)) {}
    CSensorPairData(const CSensorPairData&) = default;
    CSensorPairData& operator=(const CSensorPairData&) = default;
    virtual ~CSensorPairData();

    const TriKey& GetSpeedA() const { return m_kSpeedA; }
    const TriKey& GetSpeedB() const { return m_kSpeedB; }
    const TriKey& GetDirection() const { return m_kDirection; }
    // A key other than the stored one empties the results.
    void SetSpeedA(const TriKey& key);
    void SetSpeedB(const TriKey& key);
    void SetDirection(const TriKey& key);
    void ResetResults();

    // Each computed on first use under the filter and kept; asking again
    // returns the kept list. The per-period lists stay empty when A's data
    // frame cannot be found. Null for the whole period only when there is
    // no result.
    const SPeriodResults* GetWholePeriodResult(const CWorkbook& workbook, const CFilterCriteria& filter,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
    const std::vector<SPeriodResults>& GetYearlyResults(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
    const std::vector<SPeriodResults>& GetMonthlyResults(
        const CWorkbook& workbook, const CFilterCriteria& filter,
        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
    // Kind 4 by year, 2 by year and month, any other the whole period.
    const std::vector<SPeriodResults>& GetPeriodResults(const CWorkbook& workbook, std::int32_t kind,
                                                        const CFilterCriteria& filter,
                                                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

    std::int32_t m_iColor = 0;  // RGB; 0 until assigned
    std::vector<SPeriodResults> m_aWholePeriod;     // empty until computed, then one entry
    std::vector<SPeriodResults> m_aByYear;          // one per calendar year
    std::vector<SPeriodResults> m_aByYearAndMonth;  // one per calendar month

   private:
    SPeriodResults Compute(const CWorkbook& workbook, const CFilterCriteria& period,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const;
    // Compute of each period, in their order.
    std::vector<SPeriodResults> ComputePeriods(const CWorkbook& workbook, const std::vector<CFilterCriteria>& periods,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const;
    // The data frame of A's key; null when its dataset or revision is missing.
    const CDataFrame* FindFrameOfA(const CWorkbook& workbook) const;

    TriKey m_kSpeedA;
    TriKey m_kSpeedB;
    TriKey m_kDirection;
  };

  CVizadivaTowerDistortion() = default;
  CVizadivaTowerDistortion(const CVizadivaTowerDistortion& other);
  CVizadivaTowerDistortion& operator=(const CVizadivaTowerDistortion& other);
  ~CVizadivaTowerDistortion() override;

  // Rebuilds the pairs: every two visible mean speeds of the frame whose
  // heights in metres agree within the tolerance (the frame's own while it
  // is not set), in the frame's column order, each with the mean direction column nearest the first one's
  // height (a pair without one is dropped), coloured from the default
  // palette, results empty. A tolerance that is not a number forms none.
  void FindSensorPairs(const CDataFrame& frame);
  // The pair's list of the kind, computed on first use under the unit's
  // filter (the workbook's default without one); null for an index beyond
  // the pairs.
  const std::vector<SPeriodResults>* GetPeriodResults(const CWorkbook& workbook, std::size_t pairIndex,
                                                      std::int32_t kind);
  // Null also when the whole period has no result.
  const SPeriodResults* GetWholePeriodResult(const CWorkbook& workbook, std::size_t pairIndex);

  // The label of a time criterion that selects one year, one month of
  // every year or one month of one year; empty otherwise.
  static std::string GetPeriodLabel(const CFilterCriterionTime& criterion);

  std::string m_idDataset;
  // Set by the window for the plots: joined to their headings, and the
  // units of the differences; either may be empty.
  std::string m_sHeadingQualifier;
  std::string m_sDifferenceUnits;
  float m_fHeightToleranceInMetres = -1.0f;  // negative: not set
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;
  std::vector<CSensorPairData> m_aSensorPairs;

 private:
  CFilterCriteria GetFilter(const CWorkbook& workbook) const;
};

}  // namespace aeolyx_engine_lib
