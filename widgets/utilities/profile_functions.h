#pragma once
// The user's profile and the program's data folder for code that works in
// UTF-8 texts, and the machine-wide registry's texts.

#include <cstdint>
#include <string>

namespace utilities {

// What the application object offers these functions: its profile and the
// program's data folder. The application installs itself with
// SetProfileApplication when it starts.
class IProfileApplication {
 public:
  virtual ~IProfileApplication() = default;
  virtual std::int32_t GetProfileInt(const std::string& section, const std::string& entry,
                                     std::int32_t defaultValue) const = 0;
  virtual std::string GetProfileString(const std::string& section, const std::string& entry,
                                       const std::string& defaultValue) const = 0;
  // True when the value was stored.
  virtual bool WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value) = 0;
  virtual bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) = 0;
  // The program's data folder, without a trailing separator.
  virtual std::string GetDataFolder() const = 0;
};

// The process-wide application; null (the start) when none is installed.
void SetProfileApplication(IProfileApplication* pApplication);
IProfileApplication* GetProfileApplication();

// Texts that are not valid UTF-8 reach the profile as empty texts.
std::int32_t ReadProfileInt(const IProfileApplication& application, const std::string& section,
                            const std::string& entry, std::int32_t defaultValue);
bool WriteProfileInt(IProfileApplication& application, const std::string& section, const std::string& entry,
                     std::int32_t value);
// Stored as text in the form "%6.4e" (0.5 as "5.0000e-01").
bool WriteProfileDouble(IProfileApplication& application, const std::string& section, const std::string& entry,
                        float value);
std::string ReadProfileString(const IProfileApplication& application, const std::string& section,
                              const std::string& entry, const std::string& defaultValue);
bool WriteProfileString(IProfileApplication& application, const std::string& section, const std::string& entry,
                        const std::string& value);

// The machine-wide registry is kept as a registry export file
// (local_machine.reg in the program's folder of the first system
// configuration folder, XDG_CONFIG_DIRS, else /etc/xdg). Answers the text of
// a string value under HKEY_LOCAL_MACHINE\keyPath; the default for a
// missing key or value, a value of another type, or one longer than 511
// UTF-16 units.
std::string ReadLocalMachineString(const std::string& keyPath, const std::string& valueName,
                                   const std::string& defaultValue);
// The file ReadLocalMachineString reads.
std::string GetLocalMachineRegistryFile();

std::string GetCommonAppDataFolder(const IProfileApplication& application);
// Whether the database dialogs take the user's name from the chosen
// connection: "UseDatabaseUserName" of "Settings", true only when it is 1
// (or missing).
bool GetUseDatabaseUserName(const IProfileApplication& application);
// Whether cancelling a flagging window with changes asks first:
// "ConfirmCancelInFlagWindows" of "Settings", true only when it is 1 (or
// missing).
bool ReadConfirmCancelInFlagWindows(const IProfileApplication& application);
void WriteConfirmCancelInFlagWindows(IProfileApplication& application, bool confirm);
// The saved database connections' folder; neither made nor looked at.
std::string GetDBConnectionsFolder(const IProfileApplication& application);

}  // namespace utilities
