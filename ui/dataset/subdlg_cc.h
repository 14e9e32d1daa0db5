#pragma once
// The contract between the calculated-column definition dialog (the host)
// and the panes it shows below its Class list, one per class of
// calculated column. Every pane owns a definition of its class; the host
// reads it through GetDefinition, validates it after every change the pane
// reports, and after OK hands the chosen pane's definition to the caller.

#include <QWidget>

class QRect;

namespace aeolyx_engine_lib {
class CCalculatedColumnDefinition;
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace ui {

class ICallbackSubdlgCC {
 public:
  virtual ~ICallbackSubdlgCC() = default;
  // A pane stored a change of its controls into its definition.
  virtual void OnSubdlgChanged() = 0;
};

class CSubdlgCC : public QWidget {
 public:
  ~CSubdlgCC() override;

  // Builds the pane's lists and places it on the rectangle of the host's
  // client area; hidden until the host shows it.
  virtual bool CreateInPlace(const QRect& rect);
  virtual int GetTemplateID() const = 0;
  // On the first call only: the pane's own preparation, the definition
  // into the controls, the control states; the pane is initialised then.
  virtual void InitializeControls();
  virtual aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() = 0;
  // Enables, shows and words the controls after the definition.
  virtual void UpdateControlStates() {}
  // The two directions of the data exchange.
  virtual void StoreControls() = 0;
  virtual void LoadControls() = 0;

  bool IsInitialised() const { return m_bInitialised; }

 protected:
  CSubdlgCC(aeolyx_engine_lib::CDataFrame* pDataFrame,
            const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
            QWidget* pParent);

  // Once, from CreateInPlace: fills the pane's lists.
  virtual void OnInitDialog() {}
  // Done by InitializeControls before its first load.
  virtual void PrepareControls() {}
  // The pane's own definition starts from the edited one when that is of
  // the same class, else from its defaults for the frame. Subclasses call
  // it once their definition exists.
  void PrepareDefinition();
  // The handler of every editable control: store, states, tell the host.
  void OnControlChanged();
  void NotifyHost();

  aeolyx_engine_lib::CDataFrame* m_pDataFrame;
  const aeolyx_engine_lib::CCalculatedColumnDefinition* m_pEditedDefinition;
  ICallbackSubdlgCC* m_pHost;
  bool m_bInitialised = false;

 private:
  bool m_bCreated = false;
};

}  // namespace ui
