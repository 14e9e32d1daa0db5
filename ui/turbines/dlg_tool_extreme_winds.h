#pragma once
// Tools > Extreme Wind: a Gumbel distribution fitted to peak speeds that
// the user types or pastes (annual maxima, or the maxima of a stated
// number of years), after an optional power of the values, by one of three
// methods; five plots of the fit, the 50-year extreme with the two Gumbel
// parameters, and a sentence on how the fit was obtained or why it failed.
// Every change refits at once; a paste refits once, when it is done.

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "platform/gridkit/ug_ctrl.h"
#include "widgets/dialogs/html_help_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedLayout;

namespace ui {

class CArrayGrid;
class CUltimateGrid;
class CPlotExtremeValueCDF;
class CPlotExtremeValueLinearizedCDF;
class CPlotExtremeValuePDF;
class CPlotExtremeValuePOE;
class CPlotExtremeValueReturnPeriod;

class CDlgToolExtremeWinds : public CHTMLHelpDialog, public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  static constexpr int kTemplateID = 635;
  static constexpr const char* kPlacementSection = "WindowPlacement-ToolsExtremeWind";
  static constexpr int kAnnualID = 5790;
  static constexpr int kCoveringID = 6044;
  static constexpr int kPeriodLengthID = 4050;
  static constexpr int kUnitsID = 4052;
  static constexpr int kNoneID = 6162;
  static constexpr int kSquareID = 6164;
  static constexpr int kCustomID = 6160;
  static constexpr int kExponentID = 4016;
  static constexpr int kSimpleID = 5834;
  static constexpr int kHarris1996ID = 5830;
  static constexpr int kHarris1999ID = 5832;
  static constexpr int kInputGridID = 4514;
  static constexpr int kDisplayID = 3090;
  static constexpr int kStatusIconID = 6996;
  static constexpr int kStatusTextID = 6998;
  static constexpr int kOutputGridID = 4550;
  static constexpr int kInputRows = 1000;

  explicit CDlgToolExtremeWinds(QWidget* pParent);
  ~CDlgToolExtremeWinds() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // The inputs, as the controls set them.
  void SetValues(const std::vector<float>& values);
  void SetPeriodKind(int nKind);
  void SetPeriodLength(float years);
  void SetUnits(const std::string& units);
  void SetPreconditioning(int nKind, float exponent = 1.0f);
  void SetMethod(int nMethod);

  // Reads the controls and refits.
  void Recompute();
  const aeolyx_engine_lib::CVizadivaGumbelFit& GetFit() const { return m_fit; }
  const aeolyx_engine_lib::CVizadivaSettingsGumbelFit& GetFitSettings() const { return m_settings; }
  float GetDuration() const { return m_fDuration; }
  const std::string& GetUnitLabel() const { return m_strUnitLabel; }
  const std::string& GetStatus() const { return m_strStatus; }
  int GetStatusLevel() const { return m_nStatusLevel; }
  int GetRecomputeCount() const { return m_nRecomputes; }
  CArrayGrid& GetInputGrid() const { return *m_pInput; }
  CUltimateGrid& GetOutputGrid() const { return *m_pOutput; }
  // The plot shown: 0 PDF, 1 CDF, 2 linearized CDF, 3 POE, 4 return period.
  int GetDisplayedPlot() const;

  void OnGridCellChanged(int row, int col) override;
  void OnGridPasteStarting() override { m_bGridBusy = true; }
  void OnGridPasteFinished() override;

 protected:
  bool OnInitDialog() override;

 private:
  void ReadControls();
  void UpdateControls();
  void FillOutput();
  std::string DescribeFit() const;

  std::vector<float> m_afValues;
  int m_nPeriodKind = 0;
  float m_fPeriodLength = 1.0f;
  std::string m_strUnits = "m/s";
  std::string m_strUnitLabel = "m/s";
  int m_nPreconditioning = 0;
  float m_fCustomExponent = 1.0f;
  int m_nMethod = 0;
  float m_fDuration = 0.0f;
  aeolyx_engine_lib::CVizadivaGumbelFit m_fit;
  aeolyx_engine_lib::CVizadivaSettingsGumbelFit m_settings;
  int m_nStatusLevel = 0;
  std::string m_strStatus;
  int m_nSpeedDecimals = 3;
  bool m_bGridBusy = false;
  bool m_bUpdating = false;
  int m_nRecomputes = 0;

  std::array<QRadioButton*, 2> m_apPeriodKinds{};
  std::array<QRadioButton*, 3> m_apPreconditionings{};
  std::array<QRadioButton*, 3> m_apMethods{};
  QLineEdit* m_pPeriodLength;
  QLineEdit* m_pUnits;
  QLineEdit* m_pExponent;
  CArrayGrid* m_pInput;
  CUltimateGrid* m_pOutput;
  QComboBox* m_pDisplay;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
  QStackedLayout* m_pPlots;
  CPlotExtremeValuePDF* m_pPDF;
  CPlotExtremeValueCDF* m_pCDF;
  CPlotExtremeValueLinearizedCDF* m_pLinearized;
  CPlotExtremeValuePOE* m_pPOE;
  CPlotExtremeValueReturnPeriod* m_pReturnPeriod;
};

}  // namespace ui
