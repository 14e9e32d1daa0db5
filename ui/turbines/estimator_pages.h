#pragma once
// The three input pages of the turbine output estimator, shown one at a
// time: an annual mean speed with a Weibull k; twelve monthly means, each
// with its Weibull k and air density; a frequency histogram over bins of a
// chosen size, with its plot. Each also holds the anemometer height and the
// power-law exponent that carry the resource to hub height, and tells the
// tool of every change.

#include <array>
#include <functional>
#include <vector>

#include <QWidget>

#include "platform/gridkit/ug_ctrl.h"

class QLineEdit;

namespace plotting {
class MPlotCurvilinear;
}

namespace ui {

class CFixedArrayGrid;
class CUltimateGrid;

class CEstimatorInputPage : public QWidget, public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  static constexpr int kAnemometerHeightID = 1072;
  static constexpr int kExponentID = 5716;

  explicit CEstimatorInputPage(QWidget* pParent);
  // The typed height (no number when blank) and exponent.
  float GetAnemometerHeight() const;
  float GetExponent() const;
  std::function<void()> m_onChanged;
  // Why the page's inputs describe no wind resource, beyond its fields'
  // own rules; empty when they do.
  virtual QString DescribeInputProblem() const { return {}; }

  void OnGridCellChanged(int row, int col) override;

 protected:
  QLineEdit* MakeField(int nID, const char* szName, double least, double most, float value, const char* szToolTip,
                       bool bBlankAllowed = false);
  virtual void OnEdited();
  void Changed();

  QLineEdit* m_pAnemometerHeight = nullptr;
  QLineEdit* m_pExponent = nullptr;
};

class CDlgTOTAnnualMean : public CEstimatorInputPage {
 public:
  static constexpr int kTemplateID = 641;
  explicit CDlgTOTAnnualMean(QWidget* pParent);
  float GetMeanSpeed() const;
  float GetShapeK() const;
  float GetAirDensity() const;
  void SetMeanSpeed(float speed);

 private:
  QLineEdit* m_pSpeed;
  QLineEdit* m_pShapeK;
  QLineEdit* m_pDensity;
};

class CDlgTOTMonthlyMeans : public CEstimatorInputPage {
 public:
  static constexpr int kTemplateID = 643;
  explicit CDlgTOTMonthlyMeans(QWidget* pParent);
  ~CDlgTOTMonthlyMeans() override;
  // The grid's cells read back.
  void ReadBack();
  std::array<float, 12> m_afSpeeds;
  std::array<float, 12> m_afShapeKs;
  std::array<float, 12> m_afDensities;
  CFixedArrayGrid& GetGrid() const { return *m_pGrid; }

 private:
  CFixedArrayGrid* m_pGrid;
};

class CDlgTOTFrequencyHistogram : public CEstimatorInputPage {
 public:
  static constexpr int kTemplateID = 642;
  static constexpr int kBinSizeID = 1152;
  explicit CDlgTOTFrequencyHistogram(QWidget* pParent);
  ~CDlgTOTFrequencyHistogram() override;
  float GetAirDensity() const;
  void SetBinSize(float size);
  // The grid's cells read back.
  void ReadBack();
  const std::vector<float>& GetBinEdges() const { return m_afEdges; }
  std::vector<float> m_afFrequencies;
  CUltimateGrid& GetGrid() const { return *m_pGrid; }
  plotting::MPlotCurvilinear& GetPlot() const { return *m_pPlot; }
  // A histogram without time in any bin, or with a negative frequency.
  QString DescribeInputProblem() const override;

 protected:
  void OnEdited() override;

 private:
  void ResizeBins();
  void UpdatePlot();

  std::vector<float> m_afEdges;
  QLineEdit* m_pBinSize;
  QLineEdit* m_pDensity;
  CUltimateGrid* m_pGrid;
  plotting::MPlotCurvilinear* m_pPlot;
  float m_fBinSize = 1.0f;
};

}  // namespace ui
