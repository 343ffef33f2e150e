#pragma once
// The clinical summary of one stay or visit as a list of formatted runs:
// the hospital's heading, the patient, the stay, the medicines given and
// the x-ray, ultrasound and CT results. The stay is read through look-up
// objects of its own, so the screen's patient stays current wherever else
// it is held. The clinical summary tab draws the runs.

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace core {
struct AppState;
}

namespace chart {

struct SummaryRun {
  QString text;
  int size;
  QString font;
  long color;  // 0x00BBGGRR
  bool emphasis;
  bool operator==(const SummaryRun&) const = default;
};

// A stay or visit of the confinement list: its key as read (untrimmed), when
// it was admitted and discharged (invalid when not), its room.
struct ConfinementRow {
  QString key;
  QDateTime admitted, discharged;
  QString room;
};

class ClinicalSummary {
public:
  static constexpr long kBlue = 0xFF0000, kBlack = 0;

  explicit ClinicalSummary(core::AppState& app) : m_app(app) {}

  // Told how far each section's rows have come, in per cent.
  std::function<void(int)> progress;

  // The runs of the summary of the row's stay; hospNum is the screen's
  // patient, whose visits the row may name.
  std::vector<SummaryRun> build(const ConfinementRow& row, const QString& hospNum);

  // Blanks that centre a text of that length on column 40: half-way values
  // go to the even count, and a text too long for it gets none.
  static int centringBlanks(int length);
  // A visit's key ends in a capital "B" (blanks around it ignored).
  static bool isVisit(const QString& key);
  // A stay's date as the summary prints it ("mm/dd/yyyy"; "" for none).
  static QString dateOnly(const QDateTime& when);

private:
  core::AppState& m_app;
};

}  // namespace chart
