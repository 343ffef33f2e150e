#pragma once
// What a newer-design result form is: its patient block, its sections, its
// doctors, its yes/no answers, its photos, the values its save sends and its
// report. The form frame builds its screen from this, the result record
// loads and saves through it; a new form is a new description.

#include "results/patientblock.h"

#include <QString>
#include <vector>

namespace results {

// A free-text section: its box, the caption of its frame, the column it is
// read from, its place in the save's values, and its trim rule.
struct SectionDef {
  QString box;
  QString caption;
  QString column;
  int savePosition = 0;
  bool trimmed = true;  // blanks at both ends removed (line breaks and tabs kept)
  int page = 0;         // the tab page it stands on; -1: the exam information frame
  bool multiLine = true;
};

// A doctor row: txtDoctorID(index) and txtDoctor(index) with its picker.
struct DoctorSlotDef {
  int index = 0;
  QString caption;
  QString button;
  QString codeColumn;
  QString nameColumn;
  int savePosition = 0;
};

// An option pair "Yes"/"No" saved as "Y" or "N" ("N" when neither is chosen).
struct YesNoDef {
  QString group;  // the option array's name (optBiopsy)
  QString caption;
  QString column;
  int savePosition = 0;
};

// A photo: slot 0 to 2 of the result row, shown in imageBox, picked into pathBox.
struct PhotoSlotDef {
  int slot = 0;
  QString pathBox;
  QString imageBox;
  QString button;
  int page = 0;
};

struct ResultFormDescription {
  QString form;     // objectName and dispatch name ("frmColonoscopy")
  QString caption;  // the window title
  PatientBlockLayout header;
  QStringList pages;  // captions of the tab pages
  std::vector<SectionDef> sections;
  std::vector<DoctorSlotDef> doctors;
  std::vector<YesNoDef> answers;
  std::vector<PhotoSlotDef> photos;
  // The save: procedure, number of values, where the request number, the
  // exam date-time and the saving user go.
  QString saveProcedure;
  int valueCount = 0;
  int keyPosition = 1;
  int datePosition = 0;  // 0: none
  QString dateColumn;    // the column the date-time is read from
  int userPosition = 0;
  // The report of Save/Print: file, title, and the order of its parameters.
  QString reportFile;
  QString reportTitle;
};

// Form type D of hospitals without a client edition.
const ResultFormDescription& colonoscopyDescription();

}  // namespace results
