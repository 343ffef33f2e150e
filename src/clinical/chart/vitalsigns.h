#pragma once
// The vital-signs tab without its window: when a reading is complete, what
// the rate boxes take, the reading's save and the stay's history.

#include "platform/sql/record.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <stdexcept>

namespace core {
struct AppState;
}

namespace chart {

// Why a reading cannot be saved, as the nurse is told: the box's text, its
// buttons and icon, and its title (empty: the program's own).
struct VitalSignsRefusal {
  QString message;
  int style = 0;
  QString title;
};

struct VitalSignEntry {
  // As the masked boxes hold them: "120/ 80", "37.5 " (blanks where nothing
  // was typed).
  QString bloodPressure, temperature;
  QString pulseRate, respiratoryRate;

  // Whether any box holds something typed: the masks' blanks and
  // separators alone are nothing.
  bool typed() const;
};

// A reading as the stay's history lists it.
struct VitalSignReading {
  QDateTime taken;
  QString bloodPressure, temperature, respiratoryRate, pulseRate, encoder;
};

class VitalSigns {
public:
  static inline const QString kBloodPressureMask = QStringLiteral("999/999; ");
  static inline const QString kTemperatureMask = QStringLiteral("99.99; ");
  static inline const QString kIncomplete = QStringLiteral("Can't Save Incomplete Vital Signs");
  static inline const QString kTable = QStringLiteral("STATION..tbNurseVitalSigns");

  explicit VitalSigns(core::AppState& app) : m_app(app) {}

  // The value of a masked box with a digit in each part ("120/80",
  // "37.5"); empty while a part has none, as a half-typed reading.
  static QString maskedValue(const QString& text, QChar separator);
  // What the pulse and respiratory rate boxes take: digits, a point, a blank.
  static bool rateAccepts(QChar c);
  // Pasted text with what the rate boxes do not take left out.
  static QString rateFiltered(const QString& text);

  // The arguments of the reading's statement, in its order.
  static QVariantList saveArgs(const QString& idNum, const QDateTime& when, const QString& bloodPressure, const QString& temperature,
                               const VitalSignEntry& e, const QString& encoder);

  // The most characters each rate box takes: its column's (0: no bound).
  struct RateLengths {
    int pulseRate = 0, respiratoryRate = 0;
  };
  RateLengths rateLengths();

  // Why the reading cannot be saved: incomplete (a plain box with the
  // program's title), or a rate longer than its column, named by its box;
  // nothing when it can be.
  std::optional<VitalSignsRefusal> refusal(const VitalSignEntry& e);
  // Saves one reading of the stay at the server's time, by the logged-in
  // user, in one transaction. Throws VitalSignsRefused when refusal() has a
  // reason (nothing written) and sql::SqlError when the statement fails
  // (nothing kept).
  void save(const QString& idNum, const VitalSignEntry& e);
  // The stay's readings as the nurse-activity component lists them.
  sql::Rows history(const QString& idNum);
  // A record of that history as a value, and the texts its row shows from
  // the date's column on: each reading's values as saved.
  static VitalSignReading reading(const sql::Record& r);
  static QStringList shownTexts(const VitalSignReading& r);

private:
  core::AppState& m_app;
};

struct VitalSignsRefused : std::runtime_error {
  explicit VitalSignsRefused(const VitalSignsRefusal& r) : std::runtime_error(r.message.toStdString()), message(r.message), refusal(r) {}
  QString message;
  VitalSignsRefusal refusal;
};

}  // namespace chart
