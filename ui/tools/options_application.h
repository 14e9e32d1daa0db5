#pragma once
// What the options sheet asks of the application object beyond the
// profile and the engine's preferences: a switch that only the
// application reads, the colocation threshold that it keeps after its
// first reading, which the sheet replaces when the user stores a new one,
// and the logging switch, which lives in memory only.
// The application installs itself at start-up; without it the sheet reads
// the profile's values and replaces nothing.

namespace ui {

class IOptionsApplication {
 public:
  virtual ~IOptionsApplication() = default;
  virtual bool GetLimitCalibrationsToDirection() const = 0;
  virtual void SetColocationThresholdInMetres(float fMetres) = 0;
  virtual void SetLoggingEnabled(bool bEnabled) = 0;
};

// Null to remove it; never owned here.
void SetOptionsApplication(IOptionsApplication* pApplication);
IOptionsApplication* GetOptionsApplication();

}  // namespace ui
