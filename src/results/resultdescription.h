#pragma once
// What a newer-design result form is: its patient block, its sections, its
// doctors, its yes/no answers, its photos, the values its save sends and its
// report. The form frame builds its screen from this, the result record
// loads and saves through it; a new form is a new description.

#include "platform/vb/messages.h"
#include "results/patientblock.h"

#include <QString>
#include <QStringList>
#include <utility>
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
  bool visible = true;      // a hidden box is still loaded and saved again unchanged
  bool backticked = false;  // a typed apostrophe goes to the server as a back-quote
};

// Where a section stands besides the tab pages.
inline constexpr int kExamInformation = -1;
inline constexpr int kNarrativePage = -2;  // the procedure narrative's fill-in

// A doctor row: txtDoctorID(index) and txtDoctor(index) with its picker.
struct DoctorSlotDef {
  int index = 0;
  QString caption;
  QString button;
  QString codeColumn;
  QString nameColumn;
  int savePosition = 0;
  bool visible = true;   // a hidden slot keeps what a saved result gave it
  int namePosition = 0;  // where the name as shown is sent too; 0: not sent
  // Shown: beside the name. Hidden: under the name, set by the picker only.
  // Typed: the one box the user types a code into (upper case, Enter picks,
  // and clearing it clears the name); the picker searches with the code.
  enum CodeBox { CodeShown, CodeHidden, CodeTyped } codeBox = CodeShown;
  bool trimmed = true;  // the code is sent without blanks around it
};

// A staff nurse: txtNurseID(index) and txtNurse(index), filled by the staff
// picker; only the code is sent, the name comes back from the result row.
struct NurseSlotDef {
  int index = 0;
  QString caption;
  QString button;
  QString codeColumn;
  QString nameColumn;
  int savePosition = 0;
};

// The client editions of the result forms; Generic is every other hospital's.
enum class Edition { Generic, Joral, Vbnx, Kova };

// An option group saved as the chosen option's code. A stored value that is
// exactly one of the codes selects its option; any other value, and no
// choice at all, count as the last option ("No", "Not Done").
struct ChoiceOption {
  QString caption;
  QString code;
};
struct ChoiceDef {
  QString group;  // the option array's name (optBiopsy, pylori)
  QString caption;
  QString column;
  int savePosition = 0;
  std::vector<ChoiceOption> options;
  QString frame;  // the frame it stands in, with the other choices of that frame
  int page = 0;

  // The code a stored or chosen value counts as.
  QString codeOf(const QString& value) const {
    for (const ChoiceOption& o : options)
      if (o.code == value) return o.code;
    return options.empty() ? QString() : options.back().code;
  }
};
// "Yes" first, saved as "Y" or "N".
ChoiceDef yesNoChoice(const QString& group, const QString& caption, const QString& column, int savePosition, const QString& frame,
                      int page);

// A photo: slot 0 to 2 of the result row, shown in imageBox, picked into pathBox.
struct PhotoSlotDef {
  int slot = 0;
  QString pathBox;
  QString imageBox;
  QString button;
  int page = 0;
  QString besideColumn;  // stands in that section's frame; empty: a frame of its own
};

struct ResultFormDescription {
  QString form;  // objectName and dispatch name ("frmColonoscopy")
  // The window title. Every form names itself: a window without a title
  // shows the program's name, which tells the clerk nothing.
  QString caption;
  PatientBlockLayout header;
  QStringList pages;  // captions of the tab pages; none: every section on one page
  int columns = 2;    // section frames side by side on a page
  std::vector<SectionDef> sections;
  std::vector<DoctorSlotDef> doctors;
  std::vector<ChoiceDef> answers;
  bool timeShown = true;             // the time of day is kept even where its picker is hidden
  bool doctorNamesEditable = false;  // a typed name is the picker's search text, never saved
  std::vector<PhotoSlotDef> photos;
  // Client editions.
  Edition edition = Edition::Generic;
  std::vector<NurseSlotDef> nurses;
  QStringList narrative;  // the second page's fixed lines; the fill-in ends the line ending with "up to "
  // The save: procedure, number of values, where the request number, the
  // exam date-time and the saving user go.
  QString saveProcedure;
  int valueCount = 0;
  int keyPosition = 1;
  int datePosition = 0;  // 0: none
  QString dateColumn;    // the column the date-time is read from
  int userPosition = 0;
  int endDatePosition = 0;  // the exam's end: the date of the start with the end's time
  QString endDateColumn;
  int approverPosition = 0;                        // the user who passed the approval (verifier or saving user)
  std::vector<std::pair<int, QString>> constants;  // positions that always send the same text
  // The report of Save/Print: file, title, and the order of its parameters.
  QString reportFile;
  QString reportTitle;
  QString rePrintTitle;  // the viewer's title after Re-Print, where the form has one
  // What a good save says.
  QString savedMessage = QStringLiteral("Data Successfully Saved!");
  int savedStyle = vb::vbInformation;
  QString savedTitle = QStringLiteral("Message");
};

// The forms of hospitals without a client edition, by form type.
const ResultFormDescription& colonoscopyDescription();    // "D"
const ResultFormDescription& ercpDescription();           // "E"
const ResultFormDescription& upperGastroDescription();    // "F"
const ResultFormDescription& sigmoidoscopyDescription();  // "G"
const ResultFormDescription& endoscopyDescription();      // "H"
// Every newer-design form, for the dispatch to open by name.
std::vector<const ResultFormDescription*> newerResultForms();

}  // namespace results
