/*
 * Turns the table of reference turbines into turbine records and writes them as files into the
 * Installed folder. A file already there is left alone, and so is a turbine whose file name stands
 * in the list of deleted ones, a single string in the profile settings that installation reads and
 * a deletion extends. Before the new files are written, unchanged files with the earlier modelled
 * curves are removed. Installing and remembering a deletion both need the application's profile
 * and do nothing without it.
 */
#include "ui/turbines/shipped_turbines.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/vocabulary/turbines/turbine_file.h"
#include "ui/turbines/reference_turbines.h"
#include "ui/turbines/turbine_library.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

constexpr const char* kSettingsSection = "WindTurbines";
constexpr const char* kDeletedEntry = "DeletedInstalledTurbines";

// The turbines earlier versions shipped, with a cubic rise modelled from
// the published figures rather than the published tables, and the names
// their published curves go by now. Their files are the program's own and
// give way, unless the user changed them.
constexpr const char* kModelledSourceText = "Modelled from the published rated power, rotor diameter and speeds";
struct SEarlierTurbine {
  // Serves two lookups: the old file's name is derived from it, and GetShippedTurbineRenaming
  // compares against it, so it must stay exactly as it was once written.
  const char* szName;
  const char* szNameNow;
};
constexpr SEarlierTurbine kEarlierTurbines[] = {
    {"IEA 3.4 MW reference (IEA-3.4-130-RWT)", "IEA Wind 3.4 MW land-based reference (IEA-3.4-130-RWT)"},
    {"NREL 5 MW reference", "NREL 5 MW reference"},
    {"IEA 15 MW reference (IEA-15-240-RWT)", "IEA Wind 15 MW offshore reference (IEA-15-240-RWT)"},
};

// "|name|name|...|": names of files hold no '|'.
std::string ReadDeletedNames() {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::ReadProfileString(*pApplication, kSettingsSection, kDeletedEntry, "")
                                 : std::string();
}

// The bars on both sides make only whole names match: in "|Big 5.xml|" the name "5.xml" is not
// found, because a space and not a bar stands before it.
bool WasDeleted(const std::string& deletedNames, const std::string& fileName) {
  return deletedNames.find("|" + fileName + "|") != std::string::npos;
}

bool Exists(const std::string& path) {
  std::error_code error;
  // A path that cannot be examined counts as existing, so that installation does not write over
  // something it could not see.
  return std::filesystem::exists(path, error) || error;
}

// Removes a file only if it loads, still carries the modelled source text and has equal creation
// and modification times, which is taken to mean nobody has saved it since. A user's own turbine
// under the same name therefore stays.
void RemoveModelledCurves(const std::string& folder) {
  for (const SEarlierTurbine& earlier : kEarlierTurbines) {
    aeolyx_engine_lib::CTurbineProperties turbine;
    turbine.m_strDescription = earlier.szName;
    const std::string path = folder + "/" + turbine.GetFileName();
    if (Exists(path) && aeolyx_engine_lib::LoadTurbineFile(path, turbine, {}) &&
        turbine.m_strSourceText == kModelledSourceText && turbine.m_dtCreated == turbine.m_dtLastModified) {
      file_functions::RemoveFile(path);
    }
  }
}

void InstallLicence(const std::string& folder) {
  const std::string path = folder + "/" + kReferenceTurbineLicenceFile;
  if (!Exists(path)) {
    // Binary mode writes the text byte for byte, without translating line ends.
    std::ofstream(path, std::ios::binary) << kReferenceTurbineLicence;
  }
}

}  // namespace

// The creation and modification times are left for InstallShippedTurbines to set when it writes
// the files.
std::vector<aeolyx_engine_lib::CTurbineProperties> MakeShippedTurbines() {
  std::vector<aeolyx_engine_lib::CTurbineProperties> shipped;
  for (const SReferenceTurbine& t : GetReferenceTurbines()) {
    aeolyx_engine_lib::CTurbineProperties turbine;
    turbine.m_strDescription = t.szName;
    turbine.m_strManufacturer = t.szDesigner;
    turbine.m_strWebsite = t.szWebsite;
    turbine.m_strAuthor = "Aeolyte";
    turbine.m_eSourceType = aeolyx_engine_lib::CTurbineProperties::SOURCE_OTHER_TABLES;
    char figures[160];
    // Six significant digits hide the rounding of the float: 11.4 is stored as about 11.3999996
    // and still prints as "11.4". The fixed text takes 38 characters and a number at most 12, so
    // the longest result is 74 and fits the buffer.
    std::snprintf(figures, sizeof figures, "Cut-in %g m/s, rated %g m/s, cut-out %g m/s.",
                  static_cast<double>(t.cutIn), static_cast<double>(t.ratedSpeed), static_cast<double>(t.cutOut));
    turbine.m_strNotes = std::string("A public reference turbine, a research design and not a commercial model. "
                                     "Defined in: ") +
                         t.szSource + ". " + figures +
                         " Power curve and figures: the NREL turbine-models library "
                         "(https://github.com/NREL/turbine-models, commit 556c128f, file " + t.szKey +
                         "), the published table point for point at 1.225 kg/m3. Licence: BSD 3-Clause, Copyright "
                         "(c) 2020, Alliance for Sustainable Energy, LLC; the text is in " +
                         kReferenceTurbineLicenceFile + " beside this file.";
    turbine.m_fRatedPower = t.ratedPower;
    turbine.m_fRotorDiameter = t.rotorDiameter;
    turbine.m_ePowerRegulationType = t.bStall ? aeolyx_engine_lib::CTurbineProperties::STALL_CONTROL
                                              : aeolyx_engine_lib::CTurbineProperties::PITCH_CONTROL;
    turbine.m_afHubHeights = {t.hubHeight};
    aeolyx_engine_lib::CTurbinePowerCurve curve;
    // With this one curve the turbine list shows a single density, "1.225", and not a range.
    curve.SetAirDensity(1.225f);
    curve.SetPoints(t.windSpeeds, t.powers);
    turbine.m_aPowerCurves = {curve};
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
  // Has to come before the loop: an old file whose name is also that of a new turbine would count
  // as present there and keep the published curve out.
  RemoveModelledCurves(folder);
  InstallLicence(folder);
  const std::string deleted = ReadDeletedNames();
  std::size_t written = 0;
  for (aeolyx_engine_lib::CTurbineProperties& turbine : MakeShippedTurbines()) {
    const std::string fileName = turbine.GetFileName();
    const std::string path = folder + "/" + fileName;
    if (WasDeleted(deleted, fileName) || Exists(path)) {
      continue;
    }
    // The clock is read once and the value copied, since two readings could differ and equal times
    // are the sign of an untouched file that RemoveModelledCurves looks for.
    turbine.m_dtCreated = aeolyx_engine_lib::SDateTime::Now();
    turbine.m_dtLastModified = turbine.m_dtCreated;
    // A file that could not be saved is not counted, and the loop goes on with the next turbine.
    written += aeolyx_engine_lib::SaveToXMLFile(path, turbine, {}) ? 1 : 0;
  }
  return written;
}

std::string GetShippedTurbineRenaming(const std::string& earlierName) {
  for (const SEarlierTurbine& earlier : kEarlierTurbines) {
    // A turbine that kept its name, such as "NREL 5 MW reference", gives the empty result too, as
    // there is nothing to rename.
    if (earlierName == earlier.szName && earlierName != earlier.szNameNow) {
      return earlier.szNameNow;
    }
  }
  return {};
}

// The name must be the one GetFileName gives for the turbine, as InstallShippedTurbines searches
// for exactly that.
void RememberDeletedInstalledTurbine(const std::string& fileName) {
  utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return;
  }
  std::string deleted = ReadDeletedNames();
  if (!WasDeleted(deleted, fileName)) {
    // An empty list first gets its opening bar: "a.xml" makes "|a.xml|", and "b.xml" after it
    // "|a.xml|b.xml|". A name already listed is not added again.
    deleted = (deleted.empty() ? "|" : deleted) + fileName + "|";
    utilities::WriteProfileString(*pApplication, kSettingsSection, kDeletedEntry, deleted);
  }
}

}  // namespace ui
