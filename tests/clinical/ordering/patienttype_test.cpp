// The patient's rate letter: the patient-type mark decides "F" and "A", the
// room's class decides the rest; the patient class counts as "O" only when
// written exactly so, while the look-up finds the mark of the trimmed class.
#include "clinical/ordering/patienttype.h"

#include "server/registry.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using ordering::GetPatientType;
using ordering::GetRoomClassification;

namespace {

struct RateLetterDb : ::testing::Test {
  testsupport::TestDb db;
  void SetUp() override {
    db.conn().setProcedures(&server::procedures());
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES ('301', 'C', 'PRIVATE 301')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES ('WARD9', NULL, 'NO CLASS YET')"));
  }
  void mark(const char* idNum, const char* patientClass, const QVariant& isSpecial) {
    db.exec(QStringLiteral("INSERT INTO STATION..tbNursePatientType (IdNum, PatientClass, isSpecial) VALUES (?, ?, ?)"),
            {QLatin1String(idNum), QLatin1String(patientClass), isSpecial});
  }
};

}  // namespace

TEST_F(RateLetterDb, MarkClassAndRoomGiveTheLetter) {
  const QVariant none;  // no mark on file for the stay
  const struct {
    const char* what;
    QVariant isSpecial;  // invalid: no row
    const char* markClass;
    const char* patientClass;
    const char* room;
    const char* letter;
  } cases[] = {
      {"ordinary out-patient pays A whatever the room", 0, "O", "O", "301", "A"},
      {"ordinary in-patient pays the room's class", 0, "I", "I", "301", "C"},
      {"special in-patient", 1, "I", "I", "301", "F"},
      {"special out-patient", 1, "O", "O", "301", "F"},
      {"special (9) in-patient", 9, "I", "I", "301", "F"},
      {"special (9) out-patient", 9, "O", "O", "301", "F"},
      {"another mark falls back to the room", 2, "I", "I", "301", "C"},
      {"another mark, out-patient, falls back to the room", 2, "O", "O", "301", "C"},
      {"a NULL mark falls back to the room", QVariant(QMetaType(QMetaType::Int)), "I", "I", "301", "C"},
      {"no mark at all: the room", none, "I", "I", "301", "C"},
      {"no mark and a room not on file: no letter", none, "I", "I", "999", ""},
      {"room without a class: no letter", 0, "I", "I", "WARD9", ""},
      // The look-up finds the "O" mark, but only an exact "O" pays A.
      {"blank before the O", 0, "O", " O", "301", "C"},
      {"lower-case o", 0, "O", "o", "301", "C"},
      {"blanks around, special", 1, "O", " O ", "301", "F"},
      // The class picks the mark: an in-patient's mark is not a visit's.
      {"the mark of the other class does not count", 1, "O", "I", "301", "C"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString idNum = QStringLiteral("26%1").arg(++n, 5, 10, QLatin1Char('0'));
    if (c.isSpecial.isValid()) mark(qPrintable(idNum), c.markClass, c.isSpecial);
    EXPECT_EQ(
        GetPatientType(db.conn(), QStringLiteral(" ") + idNum + QStringLiteral(" "), QLatin1String(c.patientClass), QLatin1String(c.room)),
        QLatin1String(c.letter));
  }
}

TEST_F(RateLetterDb, RoomClassification) {
  const struct {
    const char* room;
    const char* roomClass;
  } cases[] = {{"301", "C"}, {" 301 ", "C"}, {"WARD9", ""}, {"ward9", ""}, {"999", ""}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    EXPECT_EQ(GetRoomClassification(db.conn(), QLatin1String(c.room)), QLatin1String(c.roomClass));
  }
}

TEST(RateLetterDecision, TheRoomIsAskedOnlyWhenItDecides) {
  int asked = 0;
  const auto room = [&] {
    ++asked;
    return QStringLiteral("D");
  };
  EXPECT_EQ(ordering::patientRateLetter(QVariant(1), QStringLiteral("I"), room), QStringLiteral("F"));
  EXPECT_EQ(ordering::patientRateLetter(QVariant(0), QStringLiteral("O"), room), QStringLiteral("A"));
  // Some servers hand the mark back as text.
  EXPECT_EQ(ordering::patientRateLetter(QVariant(QStringLiteral("9")), QStringLiteral("I"), room), QStringLiteral("F"));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(ordering::patientRateLetter(std::nullopt, QStringLiteral("O"), room), QStringLiteral("D"));
  EXPECT_EQ(asked, 1);
}

TEST(RateLetterDecision, ClassComesFromTheNumber) {
  const struct {
    const char* idNum;
    const char* patientClass;
  } cases[] = {{"2600001", "I"}, {"2600101B", "O"}, {" 2600101b ", "O"}, {"", "I"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idNum);
    EXPECT_EQ(ordering::patientClassOf(QLatin1String(c.idNum)), QLatin1String(c.patientClass));
  }
}
