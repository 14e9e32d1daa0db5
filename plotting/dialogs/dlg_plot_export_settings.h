#pragma once
// The Export Image dialog: the size, fonts, line width, labels and elements
// of one plot's image, with a live preview at the chosen size. Its default
// button runs the chosen export (a PNG or a metafile saved, a bitmap or a
// metafile copied) and closes; the choices are kept in the profile from
// one export to the next, whichever way the dialog closes.

#include <QImage>

#include <array>
#include <memory>
#include <string>

#include "plotting/export_settings.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace platform {
class CImageDC;
}

namespace ui {
class cdxCRotBevelLine;
}

namespace plotting {

class MPlot;

class CDlgMPlotExportSettings : public ui::CHTMLHelpDialog {
 public:
  enum EExportType : int {
    EXPORT_PNG = 0,
    EXPORT_METAFILE = 1,
    EXPORT_COPY_BITMAP = 2,
    EXPORT_COPY_METAFILE = 3,
  };
  static constexpr int kMaximumSize = 4000;
  // The smallest image a plot lays out: a smaller size is taken as this.
  static constexpr int kMinimumSize = 10;

  // No parent: the dialog stands on its own over the plot's window.
  CDlgMPlotExportSettings(MPlot& plot, const MPlotExportSettings& settings);
  ~CDlgMPlotExportSettings() override;

  int GetHelpContextID() const override { return 584; }
  const MPlotExportSettings& GetSettings() const { return m_settings; }
  // The picture last rendered, at the full export size.
  const QImage& GetPreviewImage() const;
  float GetPreviewScale() const { return m_fScale; }

  // How much of an image fits into an area: at most 1, with 5 pixels of
  // room on every side.
  static float PreviewScale(int nAreaWidth, int nAreaHeight, int nImageWidth, int nImageHeight);
  // "Image shown at 50% scale", or empty at full size.
  static std::string ScaleLabelText(float fScale);

  // Runs the export type's action; stays open when the user cancelled the
  // file dialog or the file could not be written.
  void accept() override;
  void reject() override;

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void ReadProfile();
  void WriteProfile() const;
  void SaveControls();
  void LoadControls();
  // After any change: save, preview, options shown, layout, load again.
  void Refresh();
  void RenderPreview();
  void UpdateShownOptions();
  void LayOut();
  int SelectedData(const QComboBox& combo) const;

  MPlot& m_plot;
  MPlotExportSettings m_settings;
  bool m_bUseActualSize = false;
  float m_fScale = 1.0f;
  // The picture is drawn into its own image, which the preview shows
  // scaled without a copy.
  std::unique_ptr<platform::CImageDC> m_pPreview;
  // Loading the controls fires their change signals; these do not refresh.
  bool m_bLoading = false;
  // The size edit being typed in keeps its text until it is left.
  QLineEdit* m_pTyping = nullptr;

  QLineEdit* m_pWidthEdit = nullptr;
  QSpinBox* m_pWidthSpin = nullptr;
  QLineEdit* m_pHeightEdit = nullptr;
  QSpinBox* m_pHeightSpin = nullptr;
  QCheckBox* m_pActualSize = nullptr;
  QLabel* m_pFontLabel = nullptr;
  QComboBox* m_pFontCombo = nullptr;
  QLabel* m_pLineLabel = nullptr;
  QComboBox* m_pLineCombo = nullptr;
  QLabel* m_pAxisLabelsLabel = nullptr;
  // x, y, radial, angular.
  std::array<QCheckBox*, 4> m_apAxisBoxes{};
  QLabel* m_pDisplayLabel = nullptr;
  QCheckBox* m_pTitleBox = nullptr;
  QCheckBox* m_pLegendBox = nullptr;
  QCheckBox* m_pTransparentBox = nullptr;
  ui::cdxCRotBevelLine* m_pSeparator = nullptr;
  QWidget* m_pPreviewArea = nullptr;
  QWidget* m_pPreviewImage = nullptr;
  QLabel* m_pScaleLabel = nullptr;
  QLabel* m_pTypeLabel = nullptr;
  QComboBox* m_pTypeCombo = nullptr;
  QPushButton* m_pExportButton = nullptr;
  QPushButton* m_pHelpButton = nullptr;
  QPushButton* m_pCancelButton = nullptr;
};

}  // namespace plotting
