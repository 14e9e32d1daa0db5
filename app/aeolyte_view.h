#pragma once
// The program's one view, the workbook explorer in the middle of the main
// window. So far it is the place the main frame relays the two refresh
// messages to; the explorer's dataset list, its toolbar and the commands of
// the view come with the explorer itself.

#include <QWidget>

class CAeolyteDoc;

class CAeolyteView final : public QWidget {
 public:
  CAeolyteView(CAeolyteDoc& document, QWidget* pParent);

  CAeolyteDoc& GetDocument() const { return m_document; }

 protected:
  // WMU_REFRESH and WMU_DATASET_LIST_CHANGED, both answered 0.
  bool event(QEvent* pEvent) override;

 private:
  CAeolyteDoc& m_document;
};
