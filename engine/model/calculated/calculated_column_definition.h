#pragma once
// What a calculated column computes: the base of the definition classes,
// one class per kind of calculated column (combination of columns, air
// density, turbulence intensity, shear, ...). A definition holds its type
// code (the key of the kind table, which selects the class and, within a
// class, the variant), two switches and its input entries: each a role
// shared by all classes and a column expression that finds the input in the
// data frame. The column owns its definition through its CColumnCalculator
// and never shares it: attaching or copying always clones, through the
// factory of the type code and CopyFrom.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
struct SUnits;

// Input roles, stored in files; each class reads its own.
enum ECalculatedColumnInputRole : std::int32_t {
  INPUT_LIST_COLUMN = 1,    // one of a list (repeatable), or a type expression for many
  INPUT_FIRST_SOURCE = 2,   // first (or only) source column
  INPUT_SECOND_SOURCE = 3,  // second source column
  INPUT_SPEED = 4,          // horizontal wind speed
  INPUT_SPEED_SD = 5,       // wind speed standard deviation
  INPUT_VERTICAL_SPEED = 6,
  INPUT_DIRECTION = 7,
  INPUT_AIR_DENSITY = 8,
  INPUT_TEMPERATURE = 9,
  INPUT_PRESSURE = 12,
  INPUT_RELATIVE_HUMIDITY = 13,
  INPUT_SOURCE_COLUMN_ID = 14,  // the source of an SD column, named by column ID alone
};

// The input check's codes: 1 success, 5 an input column not found; the
// others belong to the classes and the calculated-column dialog.
inline constexpr std::int32_t kInputStatusOK = 1;
inline constexpr std::int32_t kInputStatusInvalidColumn = 5;
// The message the dialog shows for a failed check; empty for 0, 1 and codes
// without one.
std::string GetInputStatusMessage(std::int32_t status);

struct SCalculatedColumnInput {
  std::int32_t m_iRole = 0;
  CColumnExpression m_expression;
};

class CCalculatedColumnDefinition {
 public:
  CCalculatedColumnDefinition(const CCalculatedColumnDefinition&) = delete;
  CCalculatedColumnDefinition& operator=(const CCalculatedColumnDefinition&) = delete;
  virtual ~CCalculatedColumnDefinition();

  virtual void SetTypeCode(std::int32_t typeCode);
  // Type code, both switches and (unless it is this object) the inputs; a
  // class then copies its own members when the other belongs to its class.
  virtual void CopyFrom(const CCalculatedColumnDefinition& other);
  // Without `compareBase` always equal; with it, type codes, switches and
  // the inputs in order (role and expression). A class adds: the other
  // belongs to its class and its own members are equal.
  virtual bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const;
  // The answers a class may give for the column it defines in the frame;
  // false when it gives none (the base gives none).
  virtual bool GetDefaultName(const CDataFrame& frame, std::string& name) const;
  virtual bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const;
  virtual bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const;
  virtual bool GetOutputHeight(const CDataFrame& frame, float& height) const;
  // Every input that names one column by key must find it (status 5 at the
  // first that does not); inputs given as type expressions are skipped.
  virtual bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const;
  // Every input expression, by key or by type, finds a column in the frame:
  // true with status 1; otherwise false with status 5.
  bool AreInputsAvailable(const CDataFrame& frame, std::int32_t& status) const;
  // Whether the column (of this frame) is among the input columns.
  virtual bool UsesColumn(const CDataFrame& frame, const CDataColumn* column) const;
  // The columns every input finds, in input order, each once.
  virtual std::vector<CDataColumn*> GetInputColumns(const CDataFrame& frame) const;
  // Computes the values of the calculated column, whose values the
  // recalculation has set missing and whose inputs it has checked; false,
  // writing nothing, when a required input is missing.
  virtual bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) = 0;
  // Both switches off, no inputs.
  virtual void ResetToDefaults();
  // Called when the user chooses the kind: resets and, in the classes that
  // do, fills the inputs from the frame.
  virtual void InitialiseForDataFrame(const CDataFrame& frame) = 0;

  // The type code's kind belongs to the class (by the kind table); a code
  // the table lacks belongs to none.
  bool BelongsToClass(std::int32_t classCode) const;

  // Inputs.
  // The first entry of the role gets the expression, or a new one is added.
  void SetInputExpression(std::int32_t role, const CColumnExpression& expression);
  // The same with an expression that names the one column of the key.
  void SetInputColumn(std::int32_t role, const TriKey& key);
  // Role 1 always adds an entry (a list); other roles as SetInputColumn.
  void AddInputColumn(std::int32_t role, const TriKey& key);
  // Roles set from a column ID alone (no dataset, no revision).
  void SetSourceColumnID(const std::string& columnID);  // role 14
  void SetFirstSourceColumnID(const std::string& columnID);
  void SetSecondColumnID(const std::string& columnID);
  void SetSpeedColumnID(const std::string& columnID);
  void SetSpeedSDColumnID(const std::string& columnID);
  void SetVerticalSpeedColumnID(const std::string& columnID);
  void SetDirectionColumnID(const std::string& columnID);
  void SetAirDensityColumnID(const std::string& columnID);
  void SetTemperatureColumnID(const std::string& columnID);
  // The single column of the role: null when no entry or several entries
  // have it, or when its expression finds no column or several.
  CDataColumn* FindInputColumn(const CDataFrame& frame, std::int32_t role) const;
  // The first input column, or null.
  CDataColumn* GetFirstSourceColumn(const CDataFrame& frame) const;
  void ClearInputs() { m_aInputs.clear(); }

  // The base part of every class's record: u16 version 0 ("calculated
  // column definition"), i32 type code, u8 auto-generated, u8 unfiltered
  // inputs, u64 entry count, per entry u16 version 0 (not checked), i32 role
  // and the expression's record. Reading replaces the type code and the
  // whole input list.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_iTypeCode;
  // Set on the companion columns the system makes by itself (turbulence
  // intensity, SD, wind power density, ...).
  bool m_bAutoGenerated = false;
  // The inputs count also where the frame's flags exclude them (read by the
  // combination of columns), and the column then carries its inputs' flags
  // instead (CColumnSegmentChainCollection::InheritFromSourceColumns).
  bool m_bUnfilteredInputs = false;
  std::vector<SCalculatedColumnInput> m_aInputs;

 protected:
  // Both switches off, no inputs.
  explicit CCalculatedColumnDefinition(std::int32_t typeCode);

  // The reset that several classes share: the base reset, then inputs are
  // taken unfiltered.
  void ResetToDefaultsWithUnfilteredInputs();
  // Every class's record starts with its own version and the base part;
  // reading checks the version against the supported one under the class's
  // text and answers the stored version.
  void SaveRecordStart(cereal::BinaryOutputArchive& ar, std::uint16_t classVersion) const;
  std::uint16_t LoadRecordStart(cereal::BinaryInputArchive& ar, std::uint16_t supportedVersion,
                                const std::string& classText);
};

}  // namespace aeolyx_engine_lib
