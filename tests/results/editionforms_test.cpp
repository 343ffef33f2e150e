// The client editions' forms on screen: what each opens with, the nurse
// and doctor boxes, the KOVA lock and code box, and every box back after
// a save and a reopening.
#include "editionscript.h"

#include "results/editions/editiondescriptions.h"
#include "results/forms/frmresultframe.h"
#include "results/resultformdispatch.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

using namespace resulttest;
using namespace results::editions;
using results::ResultFormDescription;
using results::forms::frmResultFrame;

namespace {

// The tests address a form's boxes by object name, since the same name may be a one-line or a
// many-line box. A missing name or another widget class makes both casts null. The test is then
// marked failed but runs on with an empty string, because a fatal assertion cannot be used in a
// function that returns a value.
QString textOf(QWidget* form, const QString& name) {
  QWidget* w = form->findChild<QWidget*>(name);
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText();
  ADD_FAILURE() << "no text box " << name.toStdString();
  return QString();
}

// Sets the text directly, without key events and even in a disabled box. Behaviour that hangs on
// typing has to be driven with QTest key clicks, as the code box test does.
void setTextOf(QWidget* form, const QString& name, const QString& text) {
  QWidget* w = form->findChild<QWidget*>(name);
  if (auto* line = qobject_cast<QLineEdit*>(w))
    line->setText(text);
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
    edit->setPlainText(text);
  else
    ADD_FAILURE() << "no text box " << name.toStdString();
}

// A form of an edition, opened on a request with scripted dialogs.
struct OpenForm {
  ScriptedApproval approval;
  ScriptedStaff staff;
  std::vector<ReportRequest> reports;
  // Declared last so that the scripted services and the report list exist before the form and
  // outlive it. The form works on these very objects: tests queue answers in approval and staff
  // after it has opened. The report opener also captures this, so an OpenForm has to stay where it
  // was built.
  frmResultFrame form;
  OpenForm(ResultDesk& d, const ResultFormDescription& description, const QString& request) : form(d.app, description) {
    form.setEditionServices(approval, staff);
    form.setReportOpener([this](const ReportRequest& r) { reports.push_back(r); });
    form.setRequestNum(request);
    // Loading comes last because it already needs the rest: it looks up the request, fills the
    // boxes from a saved row and reports an unknown request at once.
    form.Form_Load();
  }
  QPushButton* button(const char* name) { return child<QPushButton>(&form, QString::fromLatin1(name)); }
};

const char* clientOf(const ResultFormDescription& d) {
  // An edition that is neither Joral nor VBNX counts as KOVA, so a fourth one would need its own
  // branch here.
  return d.edition == results::Edition::Joral ? "JORAL" : d.edition == results::Edition::Vbnx ? "VBNX" : "KOVA";
}

// The request of the form's letter in the desk ("R-A" to "R-C").
QString requestOf(const ResultFormDescription& d) {
  // Asks the program's own dispatch which form each letter opens for this client, and takes the
  // first letter that leads to the given form. If "B" does, the request is "R-B". A form that no
  // letter opens gives an empty request.
  for (const char* l : {"A", "B", "C"})
    if (results::ResultFormFor(QString::fromLatin1(clientOf(d)), QString::fromLatin1(l)) == d.form) return QStringLiteral("R-") + l;
  return QString();
}

}  // namespace

TEST(EditionForms, JoralAndVbnxShowTheStatusOfTheSavedRow) {
  struct Case {
    const ResultFormDescription& d;
    QVariant verifyDate;  // invalid: no saved row
    QString status;
    bool saveEnabled;
  };
  const QVariant none;
  // A QVariant holding a null string is still valid, unlike the default one above. That separates
  // a row saved without a verify date from no row at all.
  const QVariant draft = QVariant(QString());
  const QVariant verified = QDateTime(QDate(2026, 3, 3), QTime(10, 0));
  const Case cases[] = {{joralColonoscopy(), none, "", true},
                        {joralColonoscopy(), draft, kDraftStatus, true},
                        {joralSigmoidoscopy(), verified, kVerifiedStatus, false},
                        {vbnxEndoscopy(), none, "", true},
                        {vbnxPeg(), draft, kDraftStatus, true},
                        {vbnxColonoscopy(), verified, kVerifiedStatus, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString() + " " + c.status.toStdString());
    ResultDesk d(QString::fromLatin1(clientOf(c.d)));
    const QString request = requestOf(c.d);
    // Only a valid variant inserts a row. The draft's text is empty and is turned into NULL, while
    // a verified case binds its date and time.
    if (c.verifyDate.isValid())
      d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, VerifyDate) VALUES (?, ?)"),
                {request, c.verifyDate.toString().isEmpty() ? QVariant() : c.verifyDate});
    OpenForm f(d, c.d, request);
    EXPECT_EQ(f.form.objectName(), c.d.form);
    EXPECT_EQ(child<QLabel>(&f.form, QStringLiteral("lblVerified"))->text(), c.status);
    EXPECT_EQ(f.button("btnSave")->isEnabled(), c.saveEnabled);
    EXPECT_EQ(f.button("btnSavePrint")->isEnabled(), c.saveEnabled);
    if (c.d.edition == results::Edition::Vbnx) {
      EXPECT_TRUE(f.button("btnPrint")->isEnabled());
      if (!c.verifyDate.isValid()) {
        // Nothing saved: Re-Print says so instead of printing an empty report.
        f.button("btnPrint")->click();
        EXPECT_TRUE(f.reports.empty());
        EXPECT_EQ(d.messages.prompts(), QStringList{results::editions::kNothingToReprint});
      }
    } else {
      // Joral has no such button at all, so here a null from findChild is the expected answer.
      EXPECT_EQ(f.form.findChild<QPushButton*>(QStringLiteral("btnPrint")), nullptr);
    }
    // Titled by the request's exam.
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("EXAM ") + request.right(1));
  }
}

TEST(EditionForms, NewResultsStartNowAndSavedOnesShowTheirExamTimes) {
  struct Case {
    const ResultFormDescription& d;
    bool saved;
    bool endStored;
  };
  const Case cases[] = {{joralErcp(), false, false},        {joralErcp(), true, false},       {vbnxColonoscopy(), false, false},
                        {vbnxColonoscopy(), true, true},    {vbnxColonoscopy(), true, false}, {kovaSigmoidoscopy(), true, false},
                        {kovaSigmoidoscopy(), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString() + (c.saved ? " saved" : " new") + (c.endStored ? " with end" : ""));
    ResultDesk d(QString::fromLatin1(clientOf(c.d)));
    const QString request = requestOf(c.d);
    const QDateTime start(QDate(2025, 11, 12), QTime(14, 30, 0));
    if (c.saved)
      d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, Examdate, Examdate_Ended) VALUES (?, ?, ?)"),
                {request, start, c.endStored ? QVariant(start.addSecs(2700)) : QVariant()});
    // The margin of two seconds on either side keeps the check true when the boxes show the
    // opening time without its fraction of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    OpenForm f(d, c.d, request);
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    const QDate date = child<QDateEdit>(&f.form, QStringLiteral("dtDate"))->date();
    // Forms that send an end time have the boxes StartTime and EndTime. The others have a single
    // dtTime.
    const QString startName = c.d.endDatePosition ? QStringLiteral("StartTime") : QStringLiteral("dtTime");
    const QDateTime shown(date, child<QTimeEdit>(&f.form, startName)->time());
    if (c.saved) {
      EXPECT_EQ(shown, start);
    } else {
      EXPECT_TRUE(shown >= before && shown <= after) << shown.toString().toStdString();
    }
    if (c.d.endDatePosition) {
      const QTime end = child<QTimeEdit>(&f.form, QStringLiteral("EndTime"))->time();
      // Without a stored end the box repeats the start, on old rows as on new results. The
      // comparison is exact, so a new form has to fill both boxes from one and the same moment.
      EXPECT_EQ(end, c.endStored ? start.addSecs(2700).time() : shown.time());
    }
  }
}

TEST(EditionForms, NurseSlotsTakeThePickAndACancelledPickEmptiesThem) {
  ResultDesk d(QStringLiteral("JORAL"));
  OpenForm f(d, joralColonoscopy(), QStringLiteral("R-A"));
  // The answers are used in order: a nurse first, then an empty pick, which stands for a cancelled
  // dialog. The buttons count from 1 and the boxes from 0, so cmdNurse3 fills txtNurse_2 and
  // txtNurseID_2.
  f.staff.answers = {{QStringLiteral("2003"), QStringLiteral("DEL ROSARIO, JOY SY")}, {}};
  f.button("cmdNurse3")->click();
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtNurse_2")), "DEL ROSARIO, JOY SY");
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtNurseID_2")), "2003");
  // The form is never shown here, so isVisible would be false for every box. isVisibleTo tells
  // whether the box would appear once the form does.
  EXPECT_FALSE(child<QLineEdit>(&f.form, QStringLiteral("txtNurseID_2"))->isVisibleTo(&f.form));
  f.button("cmdNurse3")->click();
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtNurse_2")), "");
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtNurseID_2")), "");
}

TEST(EditionForms, KovaOpensNewWithTheDefaultEndoscopistAndSavedOnesLocked) {
  ResultDesk d(QStringLiteral("KOVA"));
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoscopist (DoctorID, Doctor, Active, isDefault) VALUES"
                     " ('D01', 'DR. JOSE PROTACIO RIZAL', 1, 1)"));
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, EndoscopistID, Endoscopist, Result1) VALUES"
                     " ('R-B', 'D02', 'DR. ANA SANTOS', 'STORED')"));
  {
    // This request has no saved row, so the default endoscopist is filled in. The stored row of
    // R-B names D02 instead, which shows further down that the default does not replace a saved
    // doctor.
    OpenForm f(d, kovaEsophagoGastro(), QStringLiteral("R-A"));
    EXPECT_EQ(f.form.state(), ResultState::New);
    EXPECT_EQ(textOf(&f.form, QStringLiteral("txtDoctorID_0")), "D01");
    EXPECT_EQ(textOf(&f.form, QStringLiteral("txtDoctor_0")), "DR. JOSE PROTACIO RIZAL");
    // isHidden looks at the button's own state and so works on a form that was never shown.
    EXPECT_FALSE(f.button("cmdSave")->isHidden());
    EXPECT_TRUE(f.button("cmdEdit")->isHidden());
    EXPECT_TRUE(f.button("cmdRePrint")->isHidden());
    EXPECT_TRUE(child<QWidget>(&f.form, QStringLiteral("txtResult_0"))->isEnabled());
    EXPECT_TRUE(child<QWidget>(&f.form, QStringLiteral("optRapid_0"))->isEnabled());
    // A new result opens with neither side of a question chosen, so an answer nobody gave cannot
    // pass for a given one.
    for (const char* option : {"optBiopsy_0", "optBiopsy_1", "optSedation_0", "optSedation_1", "optRapid_0", "optRapid_1"})
      EXPECT_FALSE(child<QRadioButton>(&f.form, QString::fromLatin1(option))->isChecked()) << option;
  }
  OpenForm f(d, kovaColonoscopy(), QStringLiteral("R-B"));
  EXPECT_EQ(f.form.state(), ResultState::Locked);
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtDoctorID_0")), "D02");
  EXPECT_TRUE(f.button("cmdSave")->isHidden());
  EXPECT_FALSE(f.button("cmdEdit")->isHidden());
  EXPECT_FALSE(f.button("cmdRePrint")->isHidden());
  // The list samples each kind of control, including the last result box, the second page, the
  // pick buttons, the dates and the choices, so a lock that misses one kind is noticed.
  for (const char* locked : {"txtResult_0", "txtResult_16", "txtPage2_0", "txtDoctorID_0", "cmdEndoscopist", "cmdNurse1", "dtDate",
                             "StartTime", "EndTime", "optBiopsy_0", "optSedation_1"})
    EXPECT_FALSE(child<QWidget>(&f.form, QString::fromLatin1(locked))->isEnabled()) << locked;
  // Re-Print prints what is stored, asking right "20".
  grantRights(d, QStringLiteral("1001"), QStringLiteral("|20"));
  f.button("cmdRePrint")->click();
  // Fatal, because the next line reads the first report and would run past an empty list.
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].file, "Colonoscopy_KOVA.RPT");
  f.button("cmdEdit")->click();
  EXPECT_EQ(f.form.state(), ResultState::Editing);
  EXPECT_FALSE(f.button("cmdSave")->isHidden());
  EXPECT_TRUE(f.button("cmdEdit")->isHidden());
  EXPECT_FALSE(f.button("cmdRePrint")->isHidden());
  EXPECT_TRUE(child<QWidget>(&f.form, QStringLiteral("txtResult_16"))->isEnabled());
  // The second page and back.
  f.button("cmdForm2")->click();
  // The two pages replace each other: showing the frame has to hide the tabs, and going back
  // reverses it.
  EXPECT_FALSE(child<QWidget>(&f.form, QStringLiteral("Frame22"))->isHidden());
  EXPECT_TRUE(child<QWidget>(&f.form, QStringLiteral("SSTab1"))->isHidden());
  f.button("cmdBack")->click();
  EXPECT_FALSE(child<QWidget>(&f.form, QStringLiteral("SSTab1"))->isHidden());
}

// A locked result is there to be read: its boxes keep the text colour, where
// the style's pale grey on a grey ground could not be read on a real screen.
TEST(EditionForms, KovaLockedTextIsDrawnInTheTextColour) {
  ResultDesk d(QStringLiteral("KOVA"));
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, EndoscopistID, Endoscopist, Result1) VALUES"
                     " ('R-B', 'D02', 'DR. ANA SANTOS', 'STORED')"));
  OpenForm f(d, kovaColonoscopy(), QStringLiteral("R-B"));
  ASSERT_EQ(f.form.state(), ResultState::Locked);
  f.form.show();
  // The form has to be really on screen before its boxes are grabbed, so that the picture shows
  // them as the style paints them.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
  for (const char* name : {"txtResult_0", "txtDoctorID_0"}) {
    SCOPED_TRACE(name);
    QWidget* box = child<QWidget>(&f.form, QString::fromLatin1(name));
    ASSERT_FALSE(box->isEnabled());
    const QImage shot = box->grab().toImage();
    // Starts at white and keeps the darkest pixel, because smoothed letters have many lighter edge
    // pixels that would blur an average. Text in plain grey 120 gives 120 and fails the limit of
    // 100, while black text comes close to 0.
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    EXPECT_LT(darkest, 100) << "the locked text is too pale to read";
  }
}

TEST(EditionForms, KovaCodeBoxTypesUpperCaseEnterPicksAndClearingClearsTheName) {
  ResultDesk d(QStringLiteral("KOVA"));
  OpenForm f(d, kovaSigmoidoscopy(), QStringLiteral("R-C"));
  auto* code = child<QLineEdit>(&f.form, QStringLiteral("txtDoctorID_0"));
  // Typed key by key, so the change to upper case is seen on the way a user's input takes.
  QTest::keyClicks(code, QStringLiteral("d0"));
  EXPECT_EQ(code->text(), "D0");
  d.picker.answers = {QStringLiteral("D01")};
  // Return hands what was typed so far to the picker as its search text, here "D0". The code
  // picked replaces it and brings the doctor's name along.
  QTest::keyClick(code, Qt::Key_Return);
  ASSERT_EQ(d.picker.requests.size(), 1u);
  EXPECT_EQ(d.picker.requests[0].text, "D0");
  EXPECT_EQ(code->text(), "D01");
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtDoctor_0")), "DR. JOSE PROTACIO RIZAL");
  code->selectAll();
  // Once the code is gone the name must go too, or the result would show a doctor without an ID.
  QTest::keyClick(code, Qt::Key_Delete);
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtDoctor_0")), "");
  // A cancelled pick keeps the slot.
  setTextOf(&f.form, QStringLiteral("txtDoctorID_0"), QStringLiteral("D02"));
  setTextOf(&f.form, QStringLiteral("txtDoctor_0"), QStringLiteral("DR. ANA SANTOS"));
  // An empty optional is a cancelled pick. Unlike Joral's nurse slots, which a cancel empties, the
  // doctor's slot keeps both its code and its name.
  d.picker.answers = {std::nullopt};
  f.button("cmdEndoscopist")->click();
  EXPECT_EQ(code->text(), "D02");
  EXPECT_EQ(textOf(&f.form, QStringLiteral("txtDoctor_0")), "DR. ANA SANTOS");
}

TEST(EditionForms, ARequestNotOnFileIsRefusedInEveryEdition) {
  for (const ResultFormDescription* desc : {&joralColonoscopy(), &vbnxPeg(), &kovaColonoscopy()}) {
    SCOPED_TRACE(desc->form.toStdString());
    ResultDesk d(QString::fromLatin1(clientOf(*desc)));
    // Both rights are granted, so a refusal below cannot come from a missing right.
    grantRights(d, QStringLiteral("1001"), QStringLiteral("|19|20"));
    SaveRecorder recorder(d.conn());
    OpenForm f(d, *desc, QStringLiteral("R-ZZ"));
    // Said when the form opens, before anything is typed.
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, results::unknownRequestText(QStringLiteral("R-ZZ")));
    // Pressed anyway: refused again before any user is asked to approve.
    setTextOf(&f.form, QStringLiteral("txtDoctorID_0"), QStringLiteral("D01"));
    // An approval stands ready but must not be used: the count of zero below shows that the
    // request is checked before anyone is asked.
    f.approval.answers = {QStringLiteral("U2")};
    // Drops the message from the opening, so those checked below come from the buttons alone.
    d.messages.clear();
    EXPECT_FALSE(f.form.btnSave_Click());
    // Joral's Print/Verify and VBNX's Save/Print ask for a verifier first.
    if (desc->edition != results::Edition::Kova) f.form.btnSavePrint_Click();
    EXPECT_EQ(f.approval.asked, 0);
    EXPECT_TRUE(recorder.saves.empty());
    ASSERT_GE(d.messages.shown().size(), 1u);
    // The number of messages depends on the edition, since KOVA has only one button pressed here.
    // Each of them must still give the same reason.
    for (const QString& prompt : d.messages.prompts()) EXPECT_EQ(prompt, results::unknownRequestText(QStringLiteral("R-ZZ")));
    EXPECT_NE(f.form.result(), QDialog::Accepted);
  }
}

TEST(EditionForms, EverySavedBoxComesBackOnReopening) {
  for (const ResultFormDescription* desc : editionResultForms()) {
    SCOPED_TRACE(desc->form.toStdString());
    // A new desk for each form, so no saved row or message carries over from the one before.
    ResultDesk d(QString::fromLatin1(clientOf(*desc)));
    grantRights(d, QStringLiteral("1001"), QStringLiteral("|19|20"));
    const QString request = requestOf(*desc);
    const QDate date(2026, 2, 27);
    const QTime start(16, 45, 30), end(17, 10, 0);
    {
      OpenForm f(d, *desc, request);
      // Each box gets its own name as text, with blanks around it and an apostrophe inside. A box
      // stored under another's column, a trimmed text or a badly quoted one all fail the
      // comparison.
      for (const results::SectionDef& s : desc->sections) setTextOf(&f.form, s.box, QStringLiteral("  %1's ").arg(s.box));
      setTextOf(&f.form, QStringLiteral("txtDoctorID_0"), QStringLiteral("D01"));
      setTextOf(&f.form, QStringLiteral("txtDoctor_0"), QStringLiteral("DR. JOSE PROTACIO RIZAL"));
      setTextOf(&f.form, QStringLiteral("txtDoctorID_1"), QStringLiteral("D02"));
      setTextOf(&f.form, QStringLiteral("txtDoctor_1"), QStringLiteral("DR. ANA SANTOS"));
      // Slot 0 gets "2001", slot 1 "2002" and so on, so swapped slots are noticed.
      for (const results::NurseSlotDef& n : desc->nurses)
        setTextOf(&f.form, QStringLiteral("txtNurseID_%1").arg(n.index), QStringLiteral("200%1").arg(n.index + 1));
      for (const results::ChoiceDef& a : desc->answers) child<QRadioButton>(&f.form, a.group + QStringLiteral("_0"))->setChecked(true);
      child<QDateEdit>(&f.form, QStringLiteral("dtDate"))->setDate(date);
      child<QTimeEdit>(&f.form, desc->endDatePosition ? QStringLiteral("StartTime") : QStringLiteral("dtTime"))->setTime(start);
      if (desc->endDatePosition) child<QTimeEdit>(&f.form, QStringLiteral("EndTime"))->setTime(end);
      f.approval.answers = {QStringLiteral("U2")};
      d.messages.clear();
      ASSERT_TRUE(f.form.btnSave_Click());
      EXPECT_EQ(d.messages.prompts(), QStringList{"Data Successfully Saved!"});
    }
    // The first form was destroyed at the end of its block, so whatever this one shows has been
    // read back from the database.
    OpenForm again(d, *desc, request);
    for (const results::SectionDef& s : desc->sections) {
      QString sent = QStringLiteral("  %1's ").arg(s.box);
      // Sections marked this way are saved with each apostrophe turned into a backtick, and that
      // is how they come back: "  txtResult_0's " would read "  txtResult_0`s ".
      if (s.backticked) sent.replace(QLatin1Char('\''), QLatin1Char('`'));
      EXPECT_EQ(textOf(&again.form, s.box), sent) << s.box.toStdString();
    }
    EXPECT_EQ(textOf(&again.form, QStringLiteral("txtDoctorID_0")), "D01");
    EXPECT_EQ(textOf(&again.form, QStringLiteral("txtDoctor_0")), "DR. JOSE PROTACIO RIZAL");
    EXPECT_EQ(textOf(&again.form, QStringLiteral("txtDoctorID_1")), "D02");
    EXPECT_EQ(textOf(&again.form, QStringLiteral("txtDoctor_1")), "DR. ANA SANTOS");
    for (const results::NurseSlotDef& n : desc->nurses)
      EXPECT_EQ(textOf(&again.form, QStringLiteral("txtNurseID_%1").arg(n.index)), QStringLiteral("200%1").arg(n.index + 1));
    for (const results::ChoiceDef& a : desc->answers)
      EXPECT_TRUE(child<QRadioButton>(&again.form, a.group + QStringLiteral("_0"))->isChecked()) << a.group.toStdString();
    // The start carries 30 seconds, so a save or a reload that cuts the time to minutes fails
    // here.
    EXPECT_EQ(again.form.entries().examDate, QDateTime(date, start));
    if (desc->endDatePosition) {
      // There is one date box for both times, so the end is expected on the day of the start.
      EXPECT_EQ(again.form.entries().examEnd, QDateTime(date, end));
    }
  }
}

TEST(EditionForms, JoralVerifiesWithAnotherUserClosesAndPrintsAndTheResultStaysVerified) {
  ResultDesk d(QStringLiteral("JORAL"));
  grantRights(d, QStringLiteral("1001"), QStringLiteral("|20"));
  {
    OpenForm f(d, joralSigmoidoscopy(), QStringLiteral("R-C"));
    setTextOf(&f.form, QStringLiteral("txtResult_0"), QStringLiteral("normal"));
    // Two approvals are queued, the first empty and the second naming user 1002, with a Yes for
    // the question asked on the way. An empty approval therefore does not have to end the
    // verification.
    f.approval.answers = {QString(), QStringLiteral("1002")};
    d.messages.answer(vb::vbYes);
    f.button("btnSavePrint")->click();
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].file, "FlexibleSigmoidoscopy.RPT");
    EXPECT_EQ(f.reports[0].title, "Colonoscopy Report");
  }
  // A second form on the same request has to find the verified state in the stored row, as nothing
  // is carried over from the first.
  OpenForm again(d, joralSigmoidoscopy(), QStringLiteral("R-C"));
  EXPECT_EQ(again.form.state(), ResultState::Verified);
  EXPECT_FALSE(again.button("btnSave")->isEnabled());
}

TEST(EditionForms, KovaSavesReloadsAndLocksAndAFailedAuditLeavesTheResultAsItWas) {
  ResultDesk d(QStringLiteral("KOVA"));
  grantRights(d, QStringLiteral("1001"), QStringLiteral("|19"));
  OpenForm f(d, kovaColonoscopy(), QStringLiteral("R-B"));
  setTextOf(&f.form, QStringLiteral("txtDoctorID_0"), QStringLiteral("D01"));
  setTextOf(&f.form, QStringLiteral("txtResult_2"), QStringLiteral("FIRST"));
  f.approval.answers = {QStringLiteral("U2")};
  ASSERT_TRUE(f.form.btnSave_Click());
  // Where Joral's form closes as accepted, KOVA's stays open and reloads what it saved, which
  // locks it again.
  EXPECT_EQ(f.form.result(), 0);  // still open
  EXPECT_EQ(f.form.state(), ResultState::Locked);
  EXPECT_TRUE(f.button("cmdSave")->isHidden());
  EXPECT_FALSE(child<QWidget>(&f.form, QStringLiteral("txtResult_2"))->isEnabled());
  // The boxes count from 0 and the columns from 1, so txtResult_2 is stored in result3.
  EXPECT_EQ(d.result(QStringLiteral("R-B"))->text(QStringLiteral("result3")), "FIRST");

  // The audit line fails: the second save is undone with it.
  f.button("cmdEdit")->click();
  setTextOf(&f.form, QStringLiteral("txtResult_2"), QStringLiteral("SECOND"));
  // Attached only after the first save, so the count of one below belongs to the second.
  SaveRecorder recorder(d.conn());
  // The save has to reach the server for this test to mean anything. If it were only recorded,
  // "FIRST" would remain without any rollback.
  recorder.forward = true;
  // Throws after the result is saved and before its audit line is written, the point where a
  // result could be left without its log entry.
  recorder.beforeAudit = [] { throw sql::SqlError(QStringLiteral("log full")); };
  f.approval.answers = {QStringLiteral("U2")};
  d.messages.clear();
  EXPECT_FALSE(f.form.btnSave_Click());
  EXPECT_EQ(recorder.saves.size(), 1u);
  EXPECT_EQ(d.result(QStringLiteral("R-B"))->text(QStringLiteral("result3")), "FIRST");
  // The form stays in editing after the failure and does not lock, so the user can try the save
  // again.
  EXPECT_EQ(f.form.state(), ResultState::Editing);
  EXPECT_FALSE(d.messages.prompts().contains("Data Successfully Saved!"));
}
