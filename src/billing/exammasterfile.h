#pragma once
// The exam master file of the cancer institute's sections: its sections, the
// list and details of a section's items, the search, the rate keys, and the
// saving of a new or changed item.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace core {
struct AppState;
}

namespace sql {
class Save;
}

namespace billing {

struct BuildFileSection {
  QString caption;    // the option's caption
  QString code;       // the section (revenue) code
  QString title;      // the status after Refresh, Save or Cancel
  QString loadTitle;  // the status when the section is the department's own at load
  bool loadDefault;   // whether the department's code selects it at load
};

// The five sections, in the order of the options.
const std::array<BuildFileSection, 5>& buildFileSections();
// The option the department's revenue code selects at load; nothing for any
// other code (this department's "EY" among them).
std::optional<int> defaultSectionIndex(const QString& deptRevenueId);

struct ExamItem {
  QString code;
  QString description;
  std::array<QString, 8> rates;  // A to H
  bool common = false;
  bool active = false;
  bool fixedRate = false;
};

// What Save sends, as the boxes hold it.
struct ExamItemEntry {
  QString section;
  QString code;  // the code box (changes only)
  QString description;
  std::array<QString, 8> rateTexts;
  bool fixedRate = false;
  bool active = false;
  bool common = false;
};

// A rate Save refuses: which box (0 is A) and why, in the user's words.
struct ExamRateRefusal {
  int rate = 0;
  QString text;
};

// Thrown by the saves for an entry they refuse, in the user's words; nothing
// is written and no number is drawn.
class ExamItemRefused : public std::runtime_error {
public:
  explicit ExamItemRefused(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// A rate refused, naming its box.
class ExamRateRefused : public ExamItemRefused {
public:
  explicit ExamRateRefused(const ExamRateRefusal& refusal);
  const ExamRateRefusal& refusal() const { return m_refusal; }

private:
  ExamRateRefusal m_refusal;
};

class ExamMasterFile {
public:
  explicit ExamMasterFile(core::AppState& app);

  // The section's items, each as the list's eleven cells.
  std::vector<QStringList> Load_Exams(const QString& section);
  // An item with its rates as plain numbers ("1500"); nothing when not found.
  std::optional<ExamItem> Show_ItemDetails(const QString& section, const QString& code);
  // The same item for editing: each rate's stored text ("1500.0000").
  std::optional<ExamItem> editDetails(const QString& section, const QString& code);
  // The code of the first item of the section whose description begins with
  // the text (its % and _ are letters); empty when none.
  QString searchByDescription(const QString& section, const QString& text);

  // The next free number of the section, drawn in the save's run, which it
  // keeps other adders of the section waiting on.
  qint64 Get_NewItemNumber(sql::Save& s, const QString& section);
  // Draws the number and inserts the item in one transaction; answers the
  // number. Nothing is stored when it throws (ExamItemRefused for an entry
  // without a section, ExamRateRefused for a rate rateRefusal refuses; so
  // does updateItem).
  qint64 insertItem(const ExamItemEntry& entry);
  void updateItem(const ExamItemEntry& entry);

  // Why the boxes' rates cannot be saved: a rate below zero, or one beyond
  // what an amount holds, names its box. Nothing when every rate may be saved.
  static std::optional<ExamRateRefusal> rateRefusal(const ExamItemEntry& entry);
  // Why an entry without a section (no department chosen) cannot be saved.
  static QString noSectionText();
  // The caption beside rate box i (0 is A).
  static QString rateCaption(int i);

  // The sixteen arguments of the saving statements.
  static QVariantList insertArguments(const ExamItemEntry& entry, qint64 number);
  static QVariantList updateArguments(const ExamItemEntry& entry);
  // The number a rate box's text starts with, as plain decimal text.
  static QString rateArgument(const QString& boxText);
  // A key typed into rates A to E: taken, or Backspace (8) in its place.
  static int rateKey(int keyAscii);

private:
  static void refuseUnsaveable(const ExamItemEntry& entry);

  core::AppState& m_app;
};

}  // namespace billing
