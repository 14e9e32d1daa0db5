#pragma once
// The turbulence units: the turbulence intensities of a speed column (read
// from its measured, else its calculated TI column) grouped into bins and
// reduced to a CVizadivaTurbulenceBin each. The units only read the
// workbook.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/turbulence/turbulence_bin.h"
#include "engine/model/column/data_column_query.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CSegmentChain;
class CVizadivaSettingsTurbulence;
class TriKey;

// The kinds of turbulence unit; the turbulence window uses them as modes.
enum class ETurbulenceType : std::int32_t { BY_HEIGHT = 0, BY_SPEED = 1, BY_SECTOR = 2, BY_MONTH = 3, BY_HOUR = 4 };

class CVizadivaTurbulence : public CVizadiva {
 public:
  CVizadivaTurbulence() = default;
  CVizadivaTurbulence(const CVizadivaTurbulence&) = default;
  CVizadivaTurbulence& operator=(const CVizadivaTurbulence&) = default;
  ~CVizadivaTurbulence() override;

  virtual ETurbulenceType GetTurbulenceType() const = 0;
  // Fills the bins; false when an input is missing. Bins the run fills
  // start new, so nothing of an earlier run survives in them.
  virtual bool Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                        const std::string& filterDescription) = 0;
  virtual std::size_t GetNumberOfBins() const = 0;
  virtual const CVizadivaTurbulenceBin& GetBin(std::size_t index) const = 0;
  // Where each bin is drawn: index + 0.5 unless a unit knows better.
  virtual std::vector<float> GetBinPositions() const;
  virtual std::string GetTitle() const = 0;

  // Reset, then a private copy of the settings and the description.
  void Prepare(const CVizadivaSettingsTurbulence& settings, const std::string& filterDescription);
  // The settings copy, counters and description; the bins stay.
  void Reset();

  std::vector<float> GetMeanTIs() const;
  std::vector<float> GetRepresentativeTIs() const;  // the normal 90th percentiles
  std::vector<float> GetMaxTIs() const;

  std::shared_ptr<const CVizadivaSettingsTurbulence> m_pSettings;
  std::uint64_t m_nValuesUsed = 0;
  std::int32_t m_iTIDecimals = 3;
  std::string m_sFilterDescription;

 protected:
  // The TI column's values at the chain's steps, on the chain's grid.
  static std::vector<float> GetTIValues(const CWorkbook& workbook, const CDataColumn& ti, const CSegmentChain& chain);

 private:
  std::vector<float> Collect(float CVizadivaTurbulenceBin::*figure) const;
};

// The units that describe a single speed column.
class CVizadivaTurbulenceSingle : public CVizadivaTurbulence {
 public:
  ~CVizadivaTurbulenceSingle() override;

  std::string m_sLabel;
  std::int32_t m_iColor = 0xFFFFFF;

 protected:
  struct SColumns {
    CDataFrame* m_pFrame = nullptr;
    const CDataColumn* m_pSpeed = nullptr;
    const CDataColumn* m_pTI = nullptr;
    const CDataColumn* m_pDirection = nullptr;
  };
  // Prepares and finds the settings' dataset's current frame, the
  // direction column when asked, the first speed column and its TI column;
  // false when one is missing. Takes the speed column's label and colour
  // and the TI column's decimals; then false when the TI column is not on
  // the filter's grid (no resampled frame can be made).
  bool Begin(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
             const std::string& filterDescription, bool withDirection, SColumns& columns);
  // Takes the label and colour of the speed column.
  void TakeLook(const CDataColumn& speed);
};

class CVizadivaTurbulenceBySector : public CVizadivaTurbulenceSingle {
 public:
  ETurbulenceType GetTurbulenceType() const override { return ETurbulenceType::BY_SECTOR; }
  // False also when the direction column cannot be split into the sectors
  // (none, more than 360, or the work cancelled).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                const std::string& filterDescription) override;
  std::size_t GetNumberOfBins() const override { return m_aBins.size(); }
  const CVizadivaTurbulenceBin& GetBin(std::size_t index) const override { return m_aBins.at(index).m_Bin; }
  std::string GetTitle() const override { return "TI by sector: " + m_sLabel; }

  std::vector<STurbulenceBinWithRange> m_aBins;  // sector 0 (centred on north) first
};

class CVizadivaTurbulenceByHour : public CVizadivaTurbulenceSingle {
 public:
  ETurbulenceType GetTurbulenceType() const override { return ETurbulenceType::BY_HOUR; }
  // A grid without a step at every full hour is read on an hourly grid:
  // false when the dataset holds no frame on it.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                const std::string& filterDescription) override;
  std::size_t GetNumberOfBins() const override { return m_aBins.size(); }
  const CVizadivaTurbulenceBin& GetBin(std::size_t index) const override { return m_aBins.at(index); }
  std::string GetTitle() const override { return "TI by hour: " + m_sLabel; }

  std::array<CVizadivaTurbulenceBin, 24> m_aBins;  // by hour of day
};

class CVizadivaTurbulenceByMonth : public CVizadivaTurbulenceSingle {
 public:
  ETurbulenceType GetTurbulenceType() const override { return ETurbulenceType::BY_MONTH; }
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                const std::string& filterDescription) override;
  std::size_t GetNumberOfBins() const override { return m_aBins.size(); }
  const CVizadivaTurbulenceBin& GetBin(std::size_t index) const override { return m_aBins.at(index); }
  std::string GetTitle() const override { return "TI by month: " + m_sLabel; }

  std::array<CVizadivaTurbulenceBin, 12> m_aBins;  // January first
};

class CVizadivaTurbulenceBySpeed : public CVizadivaTurbulenceSingle {
 public:
  ETurbulenceType GetTurbulenceType() const override { return ETurbulenceType::BY_SPEED; }
  // The settings must name exactly one speed column. No minimum speed
  // applies. Bins are laid out in m/s and the speeds compared in their own
  // units; false when those do not convert to m/s.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                const std::string& filterDescription) override;
  std::size_t GetNumberOfBins() const override { return m_aBins.size(); }
  const CVizadivaTurbulenceBin& GetBin(std::size_t index) const override { return m_aBins.at(index).m_Bin; }
  std::vector<float> GetBinPositions() const override;  // the bin centres
  std::string GetTitle() const override { return "TI by speed: " + m_sLabel; }

  std::vector<STurbulenceBinWithRange> m_aBins;
  float m_fMaxSpeedMPS = -1.0f;  // top of the bins; not above 0: the data's largest speed
};

}  // namespace aeolyx_engine_lib
