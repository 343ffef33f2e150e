// Lines typed on a ward item screen for one patient, then another patient
// typed into Patient Name: every road that would replace the lines (another
// patient taken, the same one again, a patient refused) asks first, in both
// editions. No keeps the first patient, its lines and its Save; Yes starts
// afresh. With no line typed nothing is asked.
#include "wardfixture.h"

#include "core/forms/mainmenuscreens.h"
#include "receivables/forms/receivablescreens.h"
#include "requests/screenfixture.h"
#include "support/screendriving.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using screentest::child;
using screentest::onModal;
using screentest::text;

namespace {

const QString kDropLines = QStringLiteral("The lines typed for this patient are not saved. Are you sure you want to drop them?");

struct ChangeDesk : wardtest::WardDesk {
  receivables::forms::ReceivableScreens screens{app};
  core::MainMenuScreens menu;
  ChangeDesk() {
    screens.addTo(menu);
    // A second patient of each kind, and one of each the screens refuse
    // (an account under cash basis).
    sql::Connection& c = db.conn();
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H3', 'LIM', 'ROSA', 'T')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H4', 'CRUZ', 'PEDRO', 'M')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES ('2618002', 'H3', '301')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES ('2618003', 'H4', '301')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES ('1802B', 'H3')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES ('1803B', 'H4')"));
    for (const char* id : {"2618003", "1803B"})
      c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis) VALUES (?, 1)"), {QString::fromLatin1(id)});
  }
  void open(const receivables::WardEdition& edition) {
    if (edition.pharmacy())
      menu.frmPHEntry(app, nullptr);
    else
      menu.frmCSEntry(app, nullptr);
  }
  QStringList saved() { return rows(QStringLiteral("SELECT IdNum, ItemID FROM STATION..tbNurseLogBook ORDER BY LogID"), {"IdNum", "ItemID"}); }
};

void lookUpPatient(QWidget* w, const QString& typed) {
  auto* name = child<QLineEdit>(w, "txtPname");
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, typed);
  QTest::keyClick(name, Qt::Key_Return);
}


// What an edition's test patients are: the option, the first patient, the
// other one, the refused one, and the Enters of one line.
struct ChangeEdition {
  const receivables::WardEdition& edition;
  const char* option;
  const char *first, *other, *refused;
  QStringList line;
};

enum class ChangeRoad { AnotherPatient, SamePatientAgain, RefusedPatient };

}  // namespace

TEST(WardPatientChange, EveryRoadThatReplacesTypedLinesAsksAndNoKeepsThem) {
  const ChangeEdition editions[] = {
      {receivables::pharmacyEdition(), "optType_2", "2618001", "2618002", "2618003", {"10001", "TID", "3", ""}},
      {receivables::centralSupplyEdition(), "optType_1", "1801B", "1802B", "1803B", {"20001", "4", ""}},
  };
  const struct {
    const char* name;
    ChangeRoad road;
  } roads[] = {
      {"another patient", ChangeRoad::AnotherPatient},
      {"the same patient again", ChangeRoad::SamePatientAgain},
      {"a refused patient", ChangeRoad::RefusedPatient},
  };
  for (const ChangeEdition& e : editions) {
    for (const auto& r : roads) {
      for (const bool yes : {false, true}) {
        SCOPED_TRACE(e.edition.formName.toStdString() + ", " + r.name + (yes ? ", Yes" : ", No"));
        ChangeDesk d;
        const QString next = QString::fromLatin1(r.road == ChangeRoad::AnotherPatient    ? e.other
                                                 : r.road == ChangeRoad::SamePatientAgain ? e.first
                                                                                    : e.refused);
        bool ran = false;
        onModal(e.edition.formName, [&](QWidget* w) {
          ran = true;
          child<QRadioButton>(w, e.option)->setChecked(true);
          lookUpPatient(w, QString::fromLatin1(e.first));
          const QString firstName = text(w, "txtPname");
          ASSERT_EQ(text(w, "txtIdnum"), e.first);
          d.picker.answers.push_back(QStringLiteral("DR9"));
          QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
          auto* entry = child<QLineEdit>(w, "txtEntry");
          for (const QString& typed : e.line) ASSERT_NO_FATAL_FAILURE(testsupport::enterInBox(entry, typed));
          d.messages.clear();

          d.messages.answer(yes ? vb::vbYes : vb::vbNo);
          lookUpPatient(w, next);
          EXPECT_TRUE(d.messages.prompts().contains(kDropLines)) << d.messages.prompts().join(QLatin1Char('/')).toStdString();
          EXPECT_EQ(d.messages.prompts().count(kDropLines), 1);
          for (const auto& shown : d.messages.shown())
            if (shown.prompt == kDropLines) {
              EXPECT_TRUE(shown.style & vb::vbDefaultButton2) << "an Enter typed ahead answers No";
            }
          auto* grid = child<QTableView>(w, "mshflexEntry");
          if (!yes) {
            // The first patient and the line, as they were: its Save stores them.
            EXPECT_EQ(text(w, "txtPname"), firstName);
            EXPECT_EQ(text(w, "txtIdnum"), e.first);
            EXPECT_TRUE(child<QRadioButton>(w, e.option)->isChecked());
            EXPECT_EQ(testsupport::cellOf(grid, 0, 1), e.line[0]);
            QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
            return;
          }
          EXPECT_EQ(testsupport::cellOf(grid, 0, 1), "") << "the lines typed for the first patient are gone";
          EXPECT_EQ(text(w, "txtIdnum"), r.road == ChangeRoad::RefusedPatient ? "" : next);
          QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_1"), Qt::LeftButton);
        });
        d.open(e.edition);
        ASSERT_TRUE(ran);
        EXPECT_EQ(d.saved(), yes ? QStringList() : QStringList{QString::fromLatin1(e.first) + "|" + e.line[0]});
      }
    }
  }
}

// Nothing typed: another patient loads without a question.
TEST(WardPatientChange, WithoutTypedLinesAnotherPatientLoadsWithoutAsking) {
  ChangeDesk d;
  bool ran = false;
  onModal(QStringLiteral("frmCSEntry"), [&](QWidget* w) {
    ran = true;
    child<QRadioButton>(w, "optType_1")->setChecked(true);
    lookUpPatient(w, QStringLiteral("1801B"));
    lookUpPatient(w, QStringLiteral("1802B"));
    EXPECT_EQ(text(w, "txtIdnum"), "1802B");
    EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('/')).toStdString();
    QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_1"), Qt::LeftButton);
  });
  d.open(receivables::centralSupplyEdition());
  ASSERT_TRUE(ran);
}

// A number that finds no one, typed over a loaded confined patient and its
// lines, and the list it opens left with Esc, on both editions: the patient, the lines and the Save stay,
// and the box shows the loaded patient again, not the number.
TEST(WardPatientChange, ANumberThatFindsNoOneKeepsThePatientAndPutsTheBoxBack) {
  const ChangeEdition editions[] = {
      {receivables::pharmacyEdition(), "optType_2", "2618001", "9999999", "", {"10001", "TID", "3", ""}},
      {receivables::centralSupplyEdition(), "optType_2", "2618001", "9999999", "", {"20001", "4", ""}},
  };
  for (const ChangeEdition& e : editions) {
    SCOPED_TRACE(e.edition.formName.toStdString());
    ChangeDesk d;
    bool ran = false;
    onModal(e.edition.formName, [&](QWidget* w) {
      ran = true;
      child<QRadioButton>(w, e.option)->setChecked(true);
      lookUpPatient(w, QString::fromLatin1(e.first));
      const QString firstName = text(w, "txtPname");
      ASSERT_EQ(text(w, "txtIdnum"), e.first);
      d.picker.answers.push_back(QStringLiteral("DR9"));
      QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
      auto* entry = child<QLineEdit>(w, "txtEntry");
      for (const QString& typed : e.line) ASSERT_NO_FATAL_FAILURE(testsupport::enterInBox(entry, typed));
      d.messages.clear();
      // The empty list, if one opens, is left with Esc.
      d.picker.answers.push_back(std::nullopt);
      lookUpPatient(w, QString::fromLatin1(e.other));
      EXPECT_EQ(text(w, "txtPname"), firstName);
      EXPECT_EQ(text(w, "txtIdnum"), e.first);
      EXPECT_EQ(testsupport::cellOf(child<QTableView>(w, "mshflexEntry"), 0, 1), e.line[0]);
      d.picker.answers.clear();
      QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
    });
    d.open(e.edition);
    ASSERT_TRUE(ran);
    EXPECT_EQ(d.saved(), QStringList{QString::fromLatin1(e.first) + "|" + e.line[0]});
  }
}
