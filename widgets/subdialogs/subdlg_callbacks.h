#pragma once
// What the settings panels of an analysis window tell their host. Each
// panel has its own interface, so that a host implements exactly those of
// the panels it embeds; one override of each operation serves them all.

namespace ui {

// The bin settings panel.
class ICallbackSubdlgBinSettings {
 public:
  // The settings changed: the host reads them back and recomputes.
  virtual void OnSettingsChanged() = 0;
  // A switch changed: the host refreshes its own controls.
  virtual void OnOptionsToggled() = 0;

 protected:
  ~ICallbackSubdlgBinSettings() = default;
};

// The extreme-wind mode panel.
class ICallbackSubDlgExtremeWindSettings {
 public:
  virtual void OnSettingsChanged() = 0;
  virtual void OnOptionsToggled() = 0;

 protected:
  ~ICallbackSubDlgExtremeWindSettings() = default;
};

// The turbulence speed filter panel.
class ICallbackSubDlgTurbulenceSettings {
 public:
  virtual void OnSettingsChanged() = 0;
  virtual void OnOptionsToggled() = 0;

 protected:
  ~ICallbackSubDlgTurbulenceSettings() = default;
};

// The turbine-spacing criteria panel.
class ICallbackSubDlgTurbineSpacingSettings {
 public:
  virtual void OnSettingsChanged() = 0;
  virtual void OnOptionsToggled() = 0;

 protected:
  ~ICallbackSubDlgTurbineSpacingSettings() = default;
};

}  // namespace ui
