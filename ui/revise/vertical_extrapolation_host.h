#pragma once
// What a window that hosts the vertical-extrapolation quantity tabs gives
// them: the dataset and frame they read, and the two calls by which a tab
// tells its host that the settings changed or that the status line should
// be checked again. The tabs never write to the workbook.

#include <string>

namespace aeolyx_engine_lib {
class CDataFrame;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class ICallbackVerticalExtrapolation {
 public:
  virtual ~ICallbackVerticalExtrapolation() = default;

  // A tab changed the settings: the host refreshes (and updates each tab's
  // controls).
  virtual void OnSettingsChanged() = 0;
  // The settings are validated again and the status shown.
  virtual void UpdateStatus() = 0;
  virtual aeolyx_engine_lib::CWorkbook* GetWorkbook() const = 0;
  // The current frame of the host's dataset; null without one.
  virtual aeolyx_engine_lib::CDataFrame* GetDataFrame() const = 0;
  virtual std::string GetHostDatasetID() const = 0;

 protected:
  ICallbackVerticalExtrapolation() = default;
  ICallbackVerticalExtrapolation(const ICallbackVerticalExtrapolation&) = default;
  ICallbackVerticalExtrapolation& operator=(const ICallbackVerticalExtrapolation&) = default;
};

}  // namespace ui
