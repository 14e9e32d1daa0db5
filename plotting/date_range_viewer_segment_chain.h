#pragma once
// The date-range viewer whose rows are segment chains: each row shows, over
// its own date range, the time steps its chain holds as solid blocks in the
// row's colour and the rest of the range in a light tint or a hatch of that
// colour. A row can be drawn by its segments or by its gaps; both give the
// same picture, and drawing visits only the representation chosen.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"
#include "plotting/date_range_viewer.h"

namespace plotting {

class CDateRangeViewerSegmentChain : public CDateRangeViewer {
 public:
  // How the parts of a row's range outside its chain look.
  enum EFillStyle : std::int32_t { FILL_TINT = 0, FILL_HATCH = 1 };

  class CDateRangeViewerSegmentChainObject {
   public:
    virtual ~CDateRangeViewerSegmentChainObject() = default;

    aeolyx_engine_lib::CSegmentChain m_Chain;
    aeolyx_engine_lib::CDateRange m_drRowRange;
    std::string m_sName;
    platform::ColorRef m_crColor = 0;
    bool m_bDrawByGaps = false;
    // FILL_TINT, FILL_HATCH; any other value paints nothing outside the
    // chain.
    std::int32_t m_iFillStyle = FILL_TINT;
  };

  explicit CDateRangeViewerSegmentChain(QWidget* pParent = nullptr);
  ~CDateRangeViewerSegmentChain() override;

  void AddRow(const aeolyx_engine_lib::CSegmentChain& chain, const aeolyx_engine_lib::CDateRange& rowRange,
              const std::string& name, platform::ColorRef color, bool drawByGaps);
  // Drawn by its gaps.
  void AddRowWithFillStyle(const aeolyx_engine_lib::CSegmentChain& chain,
                           const aeolyx_engine_lib::CDateRange& rowRange, const std::string& name,
                           platform::ColorRef color, std::int32_t fillStyle);
  // A row solid over the whole range: one time step as long as the range.
  void AddRangeRow(const aeolyx_engine_lib::CDateRange& range, const std::string& name, platform::ColorRef color);
  // 0 for a row that is not there.
  platform::ColorRef GetRowColor(int row) const;
  void RemoveAllRows();
  const std::vector<std::unique_ptr<CDateRangeViewerSegmentChainObject>>& GetRows() const { return m_aRows; }

  // The lightness moved 66 % (tint A, the plain fill) or 50 % (tint B,
  // under the hatch) of the way to white.
  static platform::ColorRef GetTintA(platform::ColorRef color);
  static platform::ColorRef GetTintB(platform::ColorRef color);

  void DrawRows(platform::CDrawContext& dc) override;
  // The earliest row start to the latest row end, unless the range is
  // fixed.
  void UpdateRange() override;
  int GetRowCount() const override { return static_cast<int>(m_aRows.size()); }
  std::string GetRowName(int row) const override;
  // Export Data writes what the rows draw solid: each row's runs of the
  // steps its chain holds within its range, from the first step's start
  // to the last one's end with their number of steps; a row of none, its
  // name and 0.
  bool ExportDataToTextFile(const std::string& path) override;
  bool CanExportData() const override { return true; }
  void WriteDataText(std::ostream& out) const;

 private:
  void PaintOutsideChain(platform::CDrawContext& dc, const platform::SPixelRect& rect,
                         const CDateRangeViewerSegmentChainObject& object) const;
  void DrawRow(platform::CDrawContext& dc, int row, const CDateRangeViewerSegmentChainObject& object) const;

  std::vector<std::unique_ptr<CDateRangeViewerSegmentChainObject>> m_aRows;
};

}  // namespace plotting
