#pragma once
// The four pages of the turbine properties editor and viewer, each a child
// of the dialog's tab widget working on the dialog's turbine: the power
// curves (one per air density) and the derating curves (one per site
// elevation), each with a vertical tab per curve, its key value, a table of
// the curve and a plot of all curves; the temperature shutdown limits; and
// the high-wind hysteresis cut-out and restart conditions. Read-only, as
// the viewer shows them, a page has no editing controls and never writes.
// The tables are read row by row: a row with one of its two cells empty is
// left out, and the page's line says how many.

#include <functional>
#include <vector>

#include <QWidget>

#include "platform/gridkit/ug_ctrl.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace aeolyx_engine_lib {
class CTurbineProperties;
}

namespace ui {

class CArrayGrid;
class cdxCRotBevelLine;
class CPlotDeratingCurve;
class CPlotPowerCurve;

class CTurbinePage : public QWidget, public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  CTurbinePage(aeolyx_engine_lib::CTurbineProperties& turbine, bool bReadOnly, QWidget* pParent);

  // Controls from the turbine.
  virtual void RefreshFromTurbine() = 0;
  // Controls into the turbine; nothing when read-only.
  virtual void SaveToTurbine() = 0;
  // Told after the page changed the turbine.
  std::function<void()> m_onChanged;

  void OnGridCellChanged(int row, int col) override;
  void OnGridPasteStarting() override { m_bPasting = true; }
  void OnGridPasteFinished() override;

 protected:
  // A grid of two columns read row by row, of 200 rows.
  CArrayGrid* MakePairGrid(const char* szFirst, const char* szFirstUnit, int nFirstDecimals, const char* szSecond,
                           const char* szSecondUnit, int nSecondDecimals, std::vector<float>& first,
                           std::vector<float>& second);
  void Changed();
  // "1 row with an empty cell is left out." for the grids' left-out rows.
  void ShowLeftOutRows(QLabel& line, const std::vector<CArrayGrid*>& grids) const;

  aeolyx_engine_lib::CTurbineProperties& m_turbine;
  bool m_bReadOnly;
  bool m_bPasting = false;
  bool m_bUpdating = false;
};

class CTurbineCurvesPage : public CTurbinePage {
 public:
  enum ECurves { POWER, DERATING };
  static constexpr int kPowerTemplateID = 650;
  static constexpr int kDeratingTemplateID = 648;
  static constexpr int kAddID = 1200;
  static constexpr int kDeleteID = 1422;
  static constexpr int kDeratingSwitchID = 1920;
  static constexpr int kLeftOutID = 1201;

  CTurbineCurvesPage(ECurves eCurves, aeolyx_engine_lib::CTurbineProperties& turbine, bool bReadOnly,
                     QWidget* pParent);
  ~CTurbineCurvesPage() override;

  void RefreshFromTurbine() override;
  void SaveToTurbine() override;

  // The tab labels, in curve order.
  std::vector<QString> GetTabLabels() const;
  int GetSelectedCurve() const { return m_nSelected; }
  void SelectCurve(int nCurve);
  void AddCurve();
  void DeleteCurve();
  CArrayGrid& GetGrid() const { return *m_pGrid; }
  QLineEdit* GetKeyEdit() const { return m_pKey; }
  QPushButton* GetAddButton() const { return m_pAdd; }
  QPushButton* GetDeleteButton() const { return m_pDelete; }
  QLabel& GetLeftOutLine() const { return *m_pLeftOut; }

 private:
  std::size_t CurveCount() const;
  QString CurveLabel(std::size_t nCurve) const;
  void FillTabs();
  void LoadCurve();
  void UpdatePlot();
  void ApplyEnableRules();
  void OnKeyEdited();

  ECurves m_eCurves;
  int m_nSelected = 0;
  std::vector<float> m_afFirst;
  std::vector<float> m_afSecond;
  QTabBar* m_pTabs;
  QLineEdit* m_pKey = nullptr;
  QLabel* m_pKeyLabel;
  CArrayGrid* m_pGrid;
  QPushButton* m_pAdd = nullptr;
  QPushButton* m_pDelete = nullptr;
  QCheckBox* m_pDerate = nullptr;
  QLabel* m_pDerateState = nullptr;
  QLabel* m_pLeftOut;
  CPlotPowerCurve* m_pPowerPlot = nullptr;
  CPlotDeratingCurve* m_pDeratingPlot = nullptr;
};

class CTurbineTemperaturePage : public CTurbinePage {
 public:
  static constexpr int kTemplateID = 651;
  static constexpr int kSwitchID = 1926;
  // High shutdown, high restart, low shutdown, low restart.
  static constexpr int kEditIDs[4] = {4818, 4816, 5398, 5396};

  CTurbineTemperaturePage(aeolyx_engine_lib::CTurbineProperties& turbine, bool bReadOnly, QWidget* pParent);

  void RefreshFromTurbine() override;
  void SaveToTurbine() override;

 private:
  void ApplyEnableRules();

  QCheckBox* m_pSwitch = nullptr;
  QLabel* m_pState = nullptr;
  std::vector<QWidget*> m_apLimitControls;
  QLineEdit* m_apEdits[4] = {};
};

class CTurbineHysteresisPage : public CTurbinePage {
 public:
  static constexpr int kTemplateID = 649;
  static constexpr int kSwitchID = 1922;
  static constexpr int kCutOutGridID = 4424;
  static constexpr int kRestartGridID = 4422;
  static constexpr int kLeftOutID = 4425;

  CTurbineHysteresisPage(aeolyx_engine_lib::CTurbineProperties& turbine, bool bReadOnly, QWidget* pParent);

  void RefreshFromTurbine() override;
  void SaveToTurbine() override;
  CArrayGrid& GetCutOutGrid() const { return *m_pCutOut; }
  CArrayGrid& GetRestartGrid() const { return *m_pRestart; }
  QCheckBox* GetSwitch() const { return m_pSwitch; }
  QLabel& GetLeftOutLine() const { return *m_pLeftOut; }

 private:
  void ApplyEnableRules();

  std::vector<float> m_afCutOutSpeeds;
  std::vector<float> m_afCutOutPeriods;
  std::vector<float> m_afRestartSpeeds;
  std::vector<float> m_afRestartPeriods;
  QCheckBox* m_pSwitch = nullptr;
  QLabel* m_pState = nullptr;
  CArrayGrid* m_pCutOut;
  CArrayGrid* m_pRestart;
  QLabel* m_pLeftOut;
  std::vector<QWidget*> m_apHalves;
};

// A titled separator line of the turbine dialogs.
cdxCRotBevelLine* MakeTurbineHeading(QWidget* pParent, int nID, const char* szText);
// The dialog's least size: the twips given, or what its layout needs when
// that is more, so that no caption is squeezed.
void SetTurbineDialogMinimumSize(QWidget& dialog, int nWidthTwips, int nHeightTwips);
// The six significant digits an edit or label shows a float with.
QString FloatForEdit(float value);
// The float shown so in the edit, kept whole until the user edits it
// (kept_numbers.h).
void ShowEditFloat(QLineEdit& edit, float value);
// The number shown and kept, else the typed number, or the old value when
// the text holds none.
float ReadEditedFloat(const QLineEdit& edit, float oldValue);

}  // namespace ui
