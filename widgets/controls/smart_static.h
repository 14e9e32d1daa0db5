#pragma once
// The program's static text. It keeps the full text and shows as much of
// it as fits the control, again after each resize: a plain text is cut at
// its end and marked with "...", a file path (m_bPathText) loses folders
// from its middle, so that the start of the path and the file name stay
// readable.

#include <QLabel>
#include <string>

class CSmartStatic : public QLabel {
 public:
  explicit CSmartStatic(QWidget* pParent = nullptr);

  // Stores the full text and shows its fitted form.
  virtual void SetFittedText(const std::string& utf8Text);
  // The text as it was given, before any shortening.
  const std::string& GetFullText() const { return m_strFullText; }

  bool m_bPathText = false;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void ShowFittedText();
  // As wide as the control less 5 pixels, or narrower.
  bool Fits(const QString& candidate) const;
  QString FitPlainText(const QString& text) const;
  QString FitPath(const QString& text) const;

  std::string m_strFullText;
  // What the control last showed of it; a text set otherwise is left alone.
  QString m_strShown;
};
