#pragma once
// Three small grids of property pages: the column abbreviations of the WRA
// export (editable), the 40 numbered extrapolation heights of the
// long-term adjustment (editable), and the named segment chains of the
// power-curve validity analysis with their numbers of time steps.

#include <QString>
#include <string>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/ultimate_grid.h"

namespace ui {

class CGridColumnAbbreviations : public CUltimateGrid {
 public:
  explicit CGridColumnAbbreviations(QWidget* pParent = nullptr);

  void OnSetup() override;
  void LayOut();
  // One row per abbreviation, its label as the row heading; labels missing
  // from a shorter label list leave their headings empty.
  void Fill();

  // The owner's; not owned.
  const std::vector<QString>* m_pastrLabels = nullptr;
  const std::vector<QString>* m_pastrAbbreviations = nullptr;
};

class CGridExtrapolationHeightsAndShearParameters : public CUltimateGrid {
 public:
  static constexpr int kRows = 40;

  explicit CGridExtrapolationHeightsAndShearParameters(QWidget* pParent = nullptr);

  void OnSetup() override;
  void LayOut();
  // Shows the heights (rows beyond them empty), or reads back every
  // non-empty cell whose number is greater than 0.
  void ExchangeHeights(bool bRead);

  std::vector<float> m_afHeights;
  QString m_strUnits;
  int m_iDecimals = 1;
};

struct SNamedSegmentChain {
  std::string m_strName;
  aeolyx_engine_lib::CSegmentChain m_chain;
};

class CGridSegmentChains : public CUltimateGrid {
 public:
  explicit CGridSegmentChains(QWidget* pParent = nullptr);

  void OnSetup() override;
  void LayOut();
  void Fill(const std::vector<SNamedSegmentChain>& chains);

  std::string m_strCornerHeading;
  std::string m_strColumnHeading;
};

}  // namespace ui
