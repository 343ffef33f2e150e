#pragma once
// The nursing profile tab without its window: the coded boxes (allergies,
// past, family, personal and social history), how many of each may be
// ticked, what a load ticks, and the save of the allergies and the profile
// together.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <vector>

namespace core {
struct AppState;
}

namespace chart {

// One array of coded boxes: box i stands for codes[i].
struct CodeTable {
  QStringList captions;
  QStringList codes;
  int limit;        // the most boxes ticked at once; 0: no limit
  QString refusal;  // said when a box would go beyond it
  // The box of a code; -1 for a code not in the table (an empty one too).
  int indexOf(const QString& code) const;
};

const CodeTable& allergyTable();
const CodeTable& pastHistoryTable();
const CodeTable& familyHistoryTable();
const CodeTable& socialHistoryTable();

// The ticked boxes of one array, held to the array's limit.
class CheckGroup {
public:
  explicit CheckGroup(const CodeTable& table) : m_table(&table), m_ticked(size_t(table.codes.size()), false) {}
  // Ticks or unticks box i; a tick beyond the limit is refused: the box stays
  // unticked and the refusal comes back (empty when accepted).
  QString set(int i, bool ticked);
  void clear() { std::fill(m_ticked.begin(), m_ticked.end(), false); }
  bool ticked(int i) const { return m_ticked.at(size_t(i)); }
  int count() const;
  // The codes of the ticked boxes in box order, padded with "" to n.
  QStringList codes(int n) const;
  const CodeTable& table() const { return *m_table; }

private:
  const CodeTable* m_table;
  std::vector<bool> m_ticked;
};

// The free texts of the tab, in the order the profile statement takes them.
struct ProfileTexts {
  QString briefHistory, skin, headNeck, thorax, abdomen, extremeties, lympNodes, genitalia, rectal, neurological;
  QString allergyOthers, fmOthers, otherPE;
};

struct ProfileState {
  CheckGroup allergies{allergyTable()}, pastHistory{pastHistoryTable()}, familyHistory{familyHistoryTable()},
      socialHistory{socialHistoryTable()};
  ProfileTexts texts;
  // Allergies 6 to 12 of the allergy row, carried to the save as the load
  // found them: the tab has no boxes of its own for them.
  std::array<QString, 7> moreAllergies;
  // Each refusal a load met, in the order it met them.
  QStringList refusals;
};

class NursingProfile {
public:
  static inline const QString kSaved = QStringLiteral("Patient Profile successfully save..");

  explicit NursingProfile(core::AppState& app) : m_app(app) {}

  // What the patient master, the stay's profile and the patient's allergy
  // row hold (the allergies of both sources together), ticked within each
  // array's limit. A fresh state each time: what a patient has no row for is
  // empty, never an earlier load's.
  ProfileState load(const QString& hospNum, const QString& idNum);

  // The statements' arguments, in their order.
  static QVariantList allergyArgs(const QString& hospNum, const ProfileState& s);
  static QVariantList profileArgs(const QString& hospNum, const QString& idNum, const ProfileState& s, const QDateTime& when,
                                  const QString& user);

  // Saves the allergies and the profile in one transaction by the logged-in
  // user; a text too long for its column is refused naming its box, and
  // nothing is kept when either statement fails.
  void save(const ProfileState& s, const QString& hospNum, const QString& idNum);

private:
  core::AppState& m_app;
};

}  // namespace chart
