#pragma once
// The published reference turbines the program ships: for each, its
// defining figures and its power curve as the NREL turbine-models library
// publishes them (folder turbine_models/data and specs, commit 556c128f),
// point for point, at sea-level air density (1.225 kg/m³); and the licence
// whose notice travels with them.

#include <vector>

namespace ui {

struct SReferenceTurbine {
  const char* szKey;  // the library's file name, without extension
  const char* szName;  // as the designers name it
  const char* szDesigner;
  const char* szWebsite;
  float ratedPower;     // kW
  float rotorDiameter;  // m
  float hubHeight;      // m
  float cutIn;          // m/s
  float ratedSpeed;     // m/s
  float cutOut;         // m/s
  bool bStall;          // the control; pitch otherwise
  const char* szSource;  // the publication defining the turbine
  std::vector<float> windSpeeds;  // m/s
  std::vector<float> powers;      // kW
};

const std::vector<SReferenceTurbine>& GetReferenceTurbines();

// The file the licence text is installed as, beside the turbine files.
inline constexpr const char* kReferenceTurbineLicenceFile = "LICENSE-NREL-turbine-models.txt";
// The BSD 3-Clause licence of the turbine-models library, word for word.
extern const char* const kReferenceTurbineLicence;

}  // namespace ui
