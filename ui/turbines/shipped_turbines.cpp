#include "ui/turbines/shipped_turbines.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "ui/turbines/turbine_library.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

// The published defining figures of a reference turbine.
struct SReferenceTurbine {
  const char* szName;
  const char* szDesigner;
  const char* szWebsite;
  float ratedPower;  // kW
  float rotorDiameter;  // m
  float cutIn;  // m/s
  float ratedSpeed;
  float cutOut;
  std::vector<float> hubHeights;
  const char* szSource;
  const char* szLicence;
};

const std::vector<SReferenceTurbine>& ReferenceTurbines() {
  static const std::vector<SReferenceTurbine> turbines = {
      {"IEA 3.4 MW reference (IEA-3.4-130-RWT)", "IEA Wind TCP Task 37", "https://github.com/IEAWindTask37/IEA-3.4-130-RWT",
       3370.0f, 130.0f, 4.0f, 9.8f, 25.0f, {110.0f},
       "P. Bortolotti et al., IEA Wind TCP Task 37: Systems Engineering in Wind Energy - WP2.1 Reference Wind "
       "Turbines, NREL/TP-5000-73492, 2019",
       "The reference turbine's data are published by IEA Wind Task 37 under the Apache License 2.0."},
      {"NREL 5 MW reference", "National Renewable Energy Laboratory", "https://www.nrel.gov/wind/",
       5000.0f, 126.0f, 3.0f, 11.4f, 25.0f, {90.0f},
       "J. Jonkman, S. Butterfield, W. Musial, G. Scott, Definition of a 5-MW Reference Wind Turbine for Offshore "
       "System Development, NREL/TP-500-38060, 2009",
       "A public report of the U.S. National Renewable Energy Laboratory, free to use with its source named."},
      {"IEA 15 MW reference (IEA-15-240-RWT)", "IEA Wind TCP Task 37", "https://github.com/IEAWindTask37/IEA-15-240-RWT",
       15000.0f, 240.0f, 3.0f, 10.59f, 25.0f, {150.0f},
       "E. Gaertner et al., Definition of the IEA 15-Megawatt Offshore Reference Wind Turbine, NREL/TP-5000-75698, "
       "2020",
       "The reference turbine's data are published by IEA Wind Task 37 under the Apache License 2.0."},
  };
  return turbines;
}

// The curve is modelled from the defining figures, not copied from the
// published tables: power rises with the cube of the speed from cut-in to
// rated speed, stays at rated power up to cut-out and is zero elsewhere;
// every 0.5 m/s at sea-level density.
aeolyx_engine_lib::CTurbinePowerCurve MakeModelledCurve(const SReferenceTurbine& t) {
  std::vector<float> speeds;
  std::vector<float> powers;
  const double span = std::pow(t.ratedSpeed, 3.0) - std::pow(t.cutIn, 3.0);
  for (int half = 0; half <= static_cast<int>(t.cutOut * 2.0f); ++half) {
    const float speed = static_cast<float>(half) * 0.5f;
    double power = 0.0;
    if (speed >= t.cutIn && speed <= t.cutOut) {
      power = speed >= t.ratedSpeed ? t.ratedPower
                                    : t.ratedPower * (std::pow(speed, 3.0) - std::pow(t.cutIn, 3.0)) / span;
    }
    speeds.push_back(speed);
    powers.push_back(static_cast<float>(std::round(power * 10.0) / 10.0));
  }
  // The rated speed itself, where the published figures place it.
  const auto at = std::lower_bound(speeds.begin(), speeds.end(), t.ratedSpeed);
  if (at == speeds.end() || *at != t.ratedSpeed) {
    const auto index = at - speeds.begin();
    speeds.insert(at, t.ratedSpeed);
    powers.insert(powers.begin() + index, t.ratedPower);
  }
  aeolyx_engine_lib::CTurbinePowerCurve curve;
  curve.SetAirDensity(1.225f);
  curve.SetPoints(std::move(speeds), std::move(powers));
  return curve;
}

}  // namespace

std::vector<aeolyx_engine_lib::CTurbineProperties> MakeShippedTurbines() {
  std::vector<aeolyx_engine_lib::CTurbineProperties> shipped;
  for (const SReferenceTurbine& t : ReferenceTurbines()) {
    aeolyx_engine_lib::CTurbineProperties turbine;
    turbine.m_strDescription = t.szName;
    turbine.m_strManufacturer = t.szDesigner;
    turbine.m_strWebsite = t.szWebsite;
    turbine.m_strAuthor = "Aeolyte";
    turbine.m_eSourceType = aeolyx_engine_lib::CTurbineProperties::SOURCE_OTHER;
    turbine.m_strSourceText = "Modelled from the published rated power, rotor diameter and speeds";
    turbine.m_strNotes = std::string("A public reference turbine, not a commercial model. Source: ") + t.szSource +
                         ". Licence: " + t.szLicence +
                         " The power curve is modelled from the published rated power, rotor diameter, cut-in, "
                         "rated and cut-out speeds (power rising with the cube of the speed up to rated); it is not "
                         "the published power table.";
    turbine.m_fRatedPower = t.ratedPower;
    turbine.m_fRotorDiameter = t.rotorDiameter;
    turbine.m_ePowerRegulationType = 0;
    turbine.m_afHubHeights = t.hubHeights;
    turbine.m_aPowerCurves = {MakeModelledCurve(t)};
    shipped.push_back(std::move(turbine));
  }
  return shipped;
}

std::size_t InstallShippedTurbines() {
  // Without the profile there is no data folder, and the path would begin
  // at the file system's root.
  if (utilities::GetProfileApplication() == nullptr) {
    return 0;
  }
  const std::string folder = CTurbineLibrary::GetTurbineFolder(CTurbineLibrary::kInstalledFolderKey);
  if (!file_functions::CreateDirectoryPath(folder)) {
    return 0;
  }
  std::size_t written = 0;
  for (aeolyx_engine_lib::CTurbineProperties& turbine : MakeShippedTurbines()) {
    const std::string path = folder + "/" + turbine.GetFileName();
    std::error_code error;
    if (std::filesystem::exists(path, error) || error) {
      continue;
    }
    turbine.m_dtCreated = aeolyx_engine_lib::SDateTime::Now();
    turbine.m_dtLastModified = turbine.m_dtCreated;
    written += aeolyx_engine_lib::SaveToXMLFile(path, turbine, {}) ? 1 : 0;
  }
  return written;
}

}  // namespace ui
