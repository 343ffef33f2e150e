/*
 * Small builders that turn plain literals into the definition structs of a result form. The enums
 * stand in for true/false arguments and become booleans inside the builders. Defaults cover the
 * common case, so a form spells out only what differs.
 */
#pragma once
// Short ways to write a result form's description, one line per control.

#include "results/resultdescription.h"

namespace results::parts {

// Separate types rather than bools: passing OneLine where a Trim is expected doesn't compile.
enum Trim { Trimmed, AsTyped };
enum Lines { MultiLine, OneLine };
enum Shown { Visible, Hidden };

inline SectionDef section(const char* box, const char* caption, const char* column, int position, int page, Trim trim = Trimmed,
                          Lines lines = MultiLine, Shown shown = Visible) {
  // Values are given by position, so this order must follow the fields of SectionDef.
  return {QString::fromLatin1(box),
          QString::fromLatin1(caption),
          QString::fromLatin1(column),
          position,
          trim == Trimmed,
          page,
          lines == MultiLine,
          shown == Visible};
}

// A one-line box of the exam information frame.
inline SectionDef examBox(const char* box, const char* caption, const char* column, int position, Trim trim = Trimmed,
                          Shown shown = Visible) {
  // Page -1 marks a box that belongs to none of the form's numbered pages.
  return section(box, caption, column, position, -1, trim, OneLine, shown);
}

inline DoctorSlotDef doctor(int index, const char* caption, const char* button, const char* code, const char* name, int position,
                            Shown shown = Visible) {
  return {index,
          QString::fromLatin1(caption),
          QString::fromLatin1(button),
          QString::fromLatin1(code),
          QString::fromLatin1(name),
          position,
          shown == Visible};
}

inline PhotoSlotDef photo(int slot, int page, const char* besideColumn = "") {
  // The first slot's controls have no number: slot 0 gives txtpicture and imgPhoto, slot 2 gives
  // txtpicture2 and imgPhoto2.
  const QString suffix = slot == 0 ? QString() : QString::number(slot);
  return {slot, QStringLiteral("txtpicture") + suffix, QStringLiteral("imgPhoto") + suffix, QStringLiteral("cmdSearch") + suffix,
          page, QString::fromLatin1(besideColumn)};
}

// The newer patient block without the exam code box.
inline PatientBlockLayout withoutExamCode() {
  PatientBlockLayout l;
  // Copies the remaining boxes in their order into a new layout, so the full block stays as it is
  // for other forms.
  for (const PatientBox& b : newerPatientBlock())
    if (b.box != QLatin1String("txtProcedureID")) l.push_back(b);
  return l;
}

}  // namespace results::parts
