// The clinical screen's command bar and function keys: which screen each
// opens, or which refusal a nurse reads, by the stay's kind, its billing
// date, its charge flags and the nurse's rights; and the screen itself,
// driven by its buttons and keys in an offscreen window.
#include "chartfixture.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/chart/commandbar.h"
#include "clinical/screen/frmfinal.h"
#include "platform/ui/mnemonics.h"
#include "support/leaving.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace charttest;
using chart::BarStep;

namespace {

const QString kCashBasis = chart::kCashBasisMessage;
const QString kClosed = chart::kClosedAccountMessage;

// A flag column's value: no row, or the row's value (NULL, 0, 1).
enum class Flag { NoRow, Null, Off, On };

// One press and what must come of it. The stay's kind, billing, flags and rights go to the
// database first; then button decides the way in: 0 or more goes to cmdNextPatient_Click and key
// is not used, -1 goes to Form_KeyDown with key. A row that expects no refusal has an empty
// message, so a stray text fails it too.
struct BarCase {
  const char* what;
  bool inPatient;
  bool closed;
  Flag pharmacy;
  Flag supply;
  const char* rights;
  int button;  // -1: a key
  int key;
  BarStep step;
  QString message;
};

// NoRow and Null both come out as an invalid QVariant, which is bound as NULL. The caller has to
// tell them apart by leaving the insert out for NoRow: with no row the pharmacy opens, with a NULL
// flag it is refused as cash basis.
QVariant valueOf(Flag f) { return f == Flag::On ? QVariant(1) : f == Flag::Off ? QVariant(0) : QVariant(); }

}  // namespace

TEST(CommandBar, EachButtonAndKeyByKindClosedAccountFlagAndRight) {
  using namespace chart::bar;
  using namespace chart::key;
  // A row that tests one obstacle clears the others: the closed admission's pharmacy has its flag
  // on and right 5, which leaves the billing date to refuse it. Rows with two obstacles fix the
  // order of the checks: an order for an admission by a nurse with no rights at all reads the
  // in-patient message, not the one about right 21.
  const BarCase cases[] = {
      {"pharmacy, no row of flags: no restriction",
       true,
       false,
       Flag::NoRow,
       Flag::NoRow,
       "|5|21",
       Pharmacy,
       0,
       BarStep::PharmacyEntry,
       {}},
      {"pharmacy allowed", true, false, Flag::On, Flag::Off, "|5", Pharmacy, 0, BarStep::PharmacyEntry, {}},
      {"pharmacy under cash basis", true, false, Flag::Off, Flag::On, "|5", Pharmacy, 0, BarStep::Refused, kCashBasis},
      {"pharmacy, a NULL flag is cash basis", true, false, Flag::Null, Flag::On, "|5", Pharmacy, 0, BarStep::Refused, kCashBasis},
      {"pharmacy for a visit ignores the flag", false, false, Flag::Off, Flag::Off, "|5", Pharmacy, 0, BarStep::PharmacyEntry, {}},
      {"pharmacy, account closed", true, true, Flag::On, Flag::On, "|5", Pharmacy, 0, BarStep::Refused, kClosed},
      {"pharmacy, a visit's account closed", false, true, Flag::On, Flag::On, "|5", Pharmacy, 0, BarStep::Refused, kClosed},
      {"pharmacy without its right", true, false, Flag::On, Flag::On, "|21", Pharmacy, 0, BarStep::Refused, chart::kAccessDenied},
      {"central supply needs no right", true, false, Flag::Off, Flag::On, "", CentralSupply, 0, BarStep::CentralSupplyEntry, {}},
      {"central supply under cash basis", true, false, Flag::On, Flag::Off, "|5", CentralSupply, 0, BarStep::Refused, kCashBasis},
      {"central supply, account closed", false, true, Flag::On, Flag::On, "", CentralSupply, 0, BarStep::Refused, kClosed},
      {"order for an admission: refused before the right", true, false, Flag::On, Flag::On, "", ProcessingSheet, 0, BarStep::Refused,
       chart::kInPatientOrderMessage},
      {"order without right 21", false, false, Flag::On, Flag::On, "|5", ProcessingSheet, 0, BarStep::Refused, chart::kOrderRightMessage},
      {"order, visit closed", false, true, Flag::On, Flag::On, "|21", ProcessingSheet, 0, BarStep::Refused, kClosed},
      {"order for an open visit", false, false, Flag::NoRow, Flag::NoRow, "|21", ProcessingSheet, 0, BarStep::DischargeOrder, {}},
      {"the old processing sheet button", false, false, Flag::On, Flag::On, "|5|21", ProcessingSheetOld, 0, BarStep::Nothing, {}},
      {"assessment", false, false, Flag::On, Flag::On, "|5|21", Assessment, 0, BarStep::Nothing, {}},
      {"post charges", false, false, Flag::On, Flag::On, "|5|21", PostCharges, 0, BarStep::Nothing, {}},
      {"F5 reloads the header", true, true, Flag::Off, Flag::Off, "", -1, F5, BarStep::ReloadHeader, {}},
      {"F6 skips the account checks", true, true, Flag::Off, Flag::Off, "|5", -1, F6, BarStep::PharmacyEntry, {}},
      {"F6 still needs the pharmacy's right", false, false, Flag::On, Flag::On, "|21", -1, F6, BarStep::Refused, chart::kAccessDenied},
      {"F7 skips the account checks", true, true, Flag::Off, Flag::Off, "", -1, F7, BarStep::CentralSupplyEntry, {}},
      {"F8 does nothing", true, false, Flag::On, Flag::On, "|5|21", -1, F8, BarStep::Nothing, {}},
      {"F9 opens an admission's closed order with right 21", true, true, Flag::On, Flag::On, "|21", -1, F9, BarStep::DischargeOrder, {}},
      {"F9 needs right 21", false, false, Flag::On, Flag::On, "|5", -1, F9, BarStep::Refused, chart::kOrderRightMessage},
      {"F10 does nothing", true, false, Flag::On, Flag::On, "|5|21", -1, F10, BarStep::Nothing, {}},
      {"F11 the statement, whatever the account", true, true, Flag::Off, Flag::Off, "", -1, F11, BarStep::StatementOfAccount, {}},
  };
  ChartDb d;
  Nurse n(d.db.info());
  sql::Connection& c = n.conn();
  // The bar is made once, before the rows change the rights, dates and flags under it, so it must
  // read them at the press; a value kept from an earlier row would give a wrong answer in a later
  // one.
  chart::CommandBar bar(n.app);
  for (const BarCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Rights are one text of numbers, a bar before each: "|5|21" holds 5 and 21, "" holds none.
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoUserRights SET EmployeeRights = ? WHERE EmployeeID = '1002'"),
              {QString::fromLatin1(k.rights)});
    const chart::Stay stay = k.inPatient ? chart::Stay{QStringLiteral("2600001"), QStringLiteral("H1"), true}
                                         : chart::Stay{QStringLiteral("2600101B"), QStringLiteral("H2"), false};
    // A billing date closes the account and NULL opens it. The two updates have no WHERE, so both
    // tables agree and nothing of the last row's state is left for the next.
    const QVariant billed = k.closed ? QVariant(QDateTime(QDate(2026, 3, 8), QTime(10, 0))) : QVariant();
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ?"), {billed});
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = ?"), {billed});
    // Removed first, or the flags of an earlier row would stand in for a NoRow case. A visit gets
    // its flags under its own number as well, which is how the row with both flags off shows that
    // its pharmacy does not heed them.
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"), {stay.idNum});
    if (k.pharmacy != Flag::NoRow)
      c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, OkeyPH, okeycs) VALUES (?, ?, ?)"),
                {stay.idNum, valueOf(k.pharmacy), valueOf(k.supply)});
    const chart::BarDecision got = k.button >= 0 ? bar.cmdNextPatient_Click(k.button, stay) : bar.Form_KeyDown(k.key, stay);
    EXPECT_EQ(int(got.step), int(k.step));
    EXPECT_EQ(got.message, k.message);
    if (got.step == BarStep::Refused && got.message != chart::kAccessDenied) {
      EXPECT_EQ(got.title, QStringLiteral("Message"));
    }
  }
}

// The first two calls differ in inPatient alone, with the number and the hospital number the same,
// so their answers can differ only if that flag picks the table.
TEST(AccountChecks, TheStaysOwnTableAndRowDecide) {
  ChartDb d;
  sql::Connection& c = d.db.conn();
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, BillingDate) VALUES ('2600001', 'H1', ?)"),
            {QDateTime(QDate(2026, 3, 8), QTime(10, 0))});
  // A visit numbered like the admission is billed; the admission is not.
  EXPECT_FALSE(chart::Check_AccountClosed(c, {QStringLiteral("2600001"), QStringLiteral("H1"), true}));
  EXPECT_TRUE(chart::Check_AccountClosed(c, {QStringLiteral("2600001"), QStringLiteral("H1"), false}));
  EXPECT_FALSE(chart::Check_AccountClosed(c, {QStringLiteral("2699999"), QStringLiteral("H1"), true})) << "a stay not on file is open";
}

namespace {

// The screen with its openers recorded.
struct Screen {
  // Built in this order and destroyed in reverse: the nurse's session takes the database's info
  // and the form takes the nurse's app, so the database and the nurse must outlive the form.
  ChartDb d;
  Nurse n{d.db.info()};
  clinicalscreen::frmFinal form{n.app};
  QStringList opened;
  // What would open another screen adds a line to opened instead, so a test compares the openings
  // and their order as one list. The openers and the hook are in place before a Form_Load, as the
  // opening itself loads the tracking grids and that must be recorded. They capture this, so a
  // Screen has to stay where it was made.
  Screen() {
    clinicalscreen::frmFinal::Openers o;
    o.pharmacyEntry = [this] { opened << QStringLiteral("pharmacy"); };
    o.centralSupplyEntry = [this] { opened << QStringLiteral("supply"); };
    o.dischargeOrder = [this](const chart::Stay& s, const QString& name) {
      opened << QStringLiteral("order %1 %2 %3").arg(s.idNum, name, s.inPatient ? QStringLiteral("I") : QStringLiteral("O"));
    };
    o.unloadExamLists = [this] { opened << QStringLiteral("exam lists unloaded"); };
    form.setOpeners(std::move(o));
    form.frame().hooks().Load_ProcessedRequests = [this] { opened << QStringLiteral("tracking grids"); };
  }
  QString box(const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }
  // An ASSERT needs a void function and leaves just this one: the calling test goes on after a
  // failure here.
  void showActive() {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Returns with the header filled, so a test begins on a loaded stay. QTRY_VERIFY runs the event
  // loop while it waits, and without that the timer could not fire.
  void openAndTick(const char* hosp, const char* id, const char* type) {
    form.Form_Load({QString::fromLatin1(hosp), QString::fromLatin1(id), QString::fromLatin1(type)});
    showActive();
    // The header follows at the timer's first tick.
    QTRY_VERIFY(!box("txtPatient").isEmpty());
  }
  // A pulse rate typed and not saved: leaving would lose it.
  void typeReading() { QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("txtPulserate")), QStringLiteral("88")); }
};

}  // namespace

TEST(ClinicalScreen, TheHeaderFollowsTheOpeningAndF5ReloadsIt) {
  Screen s;
  s.form.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
  EXPECT_EQ(s.box("txtId"), "2600001");
  EXPECT_EQ(s.box("txtPxAccount"), "MEDICARD") << "the account comes with the opening";
  EXPECT_EQ(s.box("txtPatient"), QString()) << "the header comes at the first tick";
  s.showActive();
  QTRY_COMPARE(s.box("txtPatient"), QStringLiteral("DELA CRUZ ,JUAN SANTOS"));
  EXPECT_EQ(s.box("txtAdiet"), "SOFT DIET");
  EXPECT_EQ(s.opened, QStringList({"tracking grids"}));
  // Changed behind the screen's back: the box can become empty only by a new read of the database,
  // not by a repaint of what was loaded.
  s.n.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = NULL"));
  QTest::keyClick(&s.form, Qt::Key_F5);
  QTRY_COMPARE(s.box("txtAdiet"), QString());
  // Hidden, not closed: close() would ask the leaving question, and no answer to it has been
  // scripted.
  s.form.hide();
}

TEST(ClinicalScreen, ButtonsAndKeysOpenTheirScreensAndReloadTheTrackingGridsAfterAWardEntry) {
  Screen s;
  s.openAndTick("H2", "2600101B", "O");
  s.opened.clear();
  s.form.findChild<QPushButton*>(QStringLiteral("cmdNextPatient_1"))->click();
  s.form.findChild<QPushButton*>(QStringLiteral("cmdNextPatient_2"))->click();
  s.form.findChild<QPushButton*>(QStringLiteral("cmdNextPatient_3"))->click();
  QTest::keyClick(&s.form, Qt::Key_F9);
  // A pharmacy or supply entry is followed by a reload of the grids, a discharge order is not. The
  // third button and F9 give the same line, so they hand over the same stay, name and kind.
  EXPECT_EQ(s.opened, QStringList({"pharmacy", "tracking grids", "supply", "tracking grids", "order 2600101B GARCIA ,JOSE RAMOS O",
                                   "order 2600101B GARCIA ,JOSE RAMOS O"}));
  EXPECT_FALSE(s.form.findChild<QPushButton*>(QStringLiteral("cmdNextPatient_5"))->isEnabled()) << "a button that leads nowhere";
  // A refusal is shown, and nothing opens.
  s.opened.clear();
  // Billed with the screen open: the account is looked up at the press, not remembered from the
  // opening.
  s.n.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = ?"), {kVisited.addDays(1)});
  s.form.findChild<QPushButton*>(QStringLiteral("cmdNextPatient_1"))->click();
  EXPECT_TRUE(s.opened.isEmpty());
  EXPECT_EQ(s.n.messages.last().prompt, chart::kClosedAccountMessage);
  s.form.hide();
}

TEST(ClinicalScreen, ExitTheCloseBoxAndEscAskFirst) {
  Screen s;
  s.openAndTick("H1", "2600001", "I");
  for (const char* way : {"Exit", "Esc", "close box"}) {
    SCOPED_TRACE(way);
    s.typeReading();
    s.opened.clear();
    const auto leave = [&] {
      if (QString::fromLatin1(way) == QLatin1String("Exit"))
        s.form.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
      else if (QString::fromLatin1(way) == QLatin1String("Esc"))
        QTest::keyClick(&s.form, Qt::Key_Escape);
      else
        s.form.close();
    };
    s.n.messages.answer(vb::vbNo);
    leave();
    EXPECT_TRUE(s.form.isVisible()) << "No keeps the screen and its data";
    EXPECT_EQ(s.box("txtPatient"), QStringLiteral("DELA CRUZ ,JUAN SANTOS"));
    EXPECT_EQ(s.n.messages.last().prompt, QStringLiteral("Do you want to cancel?"));
    s.n.messages.answer(vb::vbYes);
    leave();
    EXPECT_FALSE(s.form.isVisible());
    // The log was cleared before the No, so a single line proves two things: No unloaded nothing
    // and Yes unloaded once.
    EXPECT_EQ(s.opened, QStringList({"exam lists unloaded"}));
    s.openAndTick("H1", "2600001", "I");
  }
  s.form.hide();
}

// Over a reading typed and not saved, Exit, Esc and the close box ask the
// screen's one question once, in its own words; No keeps the stay on screen,
// Yes unloads the exam lists and closes.
TEST(ClinicalScreen, EachWayOutAsksOnceAndTheAnswerKeepsOrCloses) {
  Screen s;
  for (const testsupport::LeavingCase& c : testsupport::leavingCases()) {
    SCOPED_TRACE(c.name);
    // A case answered No leaves the screen and the typed reading in place for the next, so the
    // stay is opened and typed in again only when the screen has closed.
    if (!s.form.isVisible()) {
      s.openAndTick("H1", "2600001", "I");
      s.typeReading();
    }
    s.opened.clear();
    testsupport::expectLeaving(&s.form, "cmdExit", c, s.n.messages,
                               {QStringLiteral("Do you want to cancel?"), vb::vbYesNo | vb::vbQuestion, QStringLiteral("Message")});
    if (c.answer == vb::vbNo) {
      EXPECT_TRUE(s.opened.isEmpty());
      EXPECT_EQ(s.box("txtPatient"), QStringLiteral("DELA CRUZ ,JUAN SANTOS"));
    } else {
      EXPECT_EQ(s.opened, QStringList({"exam lists unloaded"}));
    }
  }
  s.form.hide();
}

TEST(ClinicalScreen, EachLetterOfTheScreenRunsOneThing) {
  Screen s;
  s.openAndTick("H1", "2600001", "I");
  EXPECT_EQ(ui::duplicateMnemonics(&s.form), QStringList());
  // A tab's letter is live too: the check counts it, so none may take a button's.
  QStringList letters;
  for (const ui::Mnemonic& m : ui::mnemonics(&s.form)) letters << m.key;
  const auto* tabs = s.form.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"));
  for (int i = 0; i < tabs->count(); ++i) {
    // QKeySequence::mnemonic turns "&X" into Alt+X and gives an empty sequence for a label without
    // a letter, which is passed over.
    const QString key = QKeySequence::mnemonic(tabs->tabText(i)).toString(QKeySequence::PortableText);
    if (key.isEmpty()) continue;
    // Exactly one: 2 would mean a button or another tab shares the letter, 0 that the tabs were
    // not gathered, and then the empty list of duplicates above would say nothing about them.
    EXPECT_EQ(letters.count(key), 1) << tabs->tabText(i).toStdString();
  }
  s.form.hide();
}
