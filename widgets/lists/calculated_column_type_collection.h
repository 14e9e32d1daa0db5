#pragma once
// The classes of calculated columns as the user interface offers them (the
// definition dialog's Class list, in display order) and the kinds inside
// each class with a long and a short name. The texts are the interface's
// own; the engine's kind table keeps its own spellings.

#include <cstdint>
#include <list>
#include <string>

namespace ui {

class CCalculatedColumnTypeCollection {
 public:
  class CCalculatedColumnClass {
   public:
    virtual ~CCalculatedColumnClass() = default;
    std::int32_t m_iClass = 0;
    std::string m_strName;
    // An existing column of the class may have its definition edited.
    bool m_bEditable = false;
    // Offered for new columns; otherwise shown only for a column of the
    // class being edited.
    bool m_bOfferedForNew = false;
  };

  class CCalculatedColumnType {
   public:
    virtual ~CCalculatedColumnType() = default;
    std::int32_t m_iClass = 0;
    std::int32_t m_iKind = 0;
    std::string m_strLongName;
    std::string m_strShortName;
  };

  CCalculatedColumnTypeCollection();
  virtual ~CCalculatedColumnTypeCollection();

  const std::list<CCalculatedColumnClass>& GetClasses() const { return m_classes; }
  const std::list<CCalculatedColumnType>& GetTypes() const { return m_types; }
  // Copies of the kinds of the class, in order; empty for a class without.
  std::list<CCalculatedColumnType> GetTypesOfClass(std::int32_t classCode) const;
  // The first entry of the kind or class; null when there is none.
  const CCalculatedColumnType* FindKind(std::int32_t kind) const;
  const CCalculatedColumnClass* FindClass(std::int32_t classCode) const;
  // The class entry of the kind's class; null for a kind without an entry
  // or of class 0.
  const CCalculatedColumnClass* FindClassOfKind(std::int32_t kind) const;

 private:
  std::list<CCalculatedColumnClass> m_classes;
  std::list<CCalculatedColumnType> m_types;
};

}  // namespace ui
