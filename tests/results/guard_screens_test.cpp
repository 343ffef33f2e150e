// The result forms' part in what a save refuses and in what Close drops:
// Esc and Close ask before typing is lost, a refused save leaves the typing
// on the form, and a typed doctor's code is looked up where it is typed.
#include "editionscript.h"

#include "results/doctorpick.h"
#include "results/editions/editiondescriptions.h"
#include "results/forms/frmgastro.h"
#include "results/forms/frmresultframe.h"
#include "support/leaving.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace resulttest;
using results::forms::frmGastro;
using results::forms::frmResultFrame;

namespace {

const QString kExitQuestion = QStringLiteral("Are you Sure you want to Exit ?");

// One of the result forms, opened on its request as the request list opens it.
struct OpenResult {
  ScriptedApproval approval;
  ScriptedStaff staff;
  std::unique_ptr<QDialog> form;
  std::function<bool()> save;
  QString box;  // a box the user types the result into

  enum Kind { Colonoscopy, Kova, Gastro };
  OpenResult(core::AppState& app, Kind kind, const QString& request) {
    if (kind == Gastro) {
      auto* gastro = new frmGastro(app);
      form.reset(gastro);
      gastro->setRequestNum(request);
      EXPECT_TRUE(gastro->Form_Load());
      save = [gastro] { return gastro->SaveResult(); };
      box = QStringLiteral("txtCaseNum");
    } else {
      auto* frame = new frmResultFrame(app, kind == Kova ? results::editions::kovaSigmoidoscopy() : results::colonoscopyDescription());
      form.reset(frame);
      if (kind == Kova) frame->setEditionServices(approval, staff);
      frame->setRequestNum(request);
      EXPECT_TRUE(frame->Form_Load());
      save = [frame] { return frame->btnSave_Click(); };
      box = kind == Kova ? QStringLiteral("txtResult_0") : QStringLiteral("txtFinding");
    }
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  QWidget* typing() { return child<QWidget>(form.get(), box); }
  void type(const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(typing()))
      line->setText(text);
    else
      child<QPlainTextEdit>(form.get(), box)->setPlainText(text);
  }
  QString typed() {
    if (auto* line = qobject_cast<QLineEdit*>(typing())) return line->text();
    return child<QPlainTextEdit>(form.get(), box)->toPlainText();
  }
  void escape() { QTest::keyClick(form.get(), Qt::Key_Escape); }
  void close(const char* button) { QTest::mouseClick(child<QPushButton>(form.get(), button), Qt::LeftButton); }
};

// A form of each kind, the request it opens on and its close button.
struct GuardedForm {
  const char* name;
  OpenResult::Kind kind;
  const char* request;
  const char* closeButton;
  bool staysOpenAfterSave;
};
const GuardedForm kGuardedForms[] = {{"colonoscopy", OpenResult::Colonoscopy, "R-D", "btnClose", false},
                                     {"KOVA sigmoidoscopy", OpenResult::Kova, "R-C", "cmdExit", true},
                                     {"gastro", OpenResult::Gastro, "R-C", "cmdClose", true}};

}  // namespace

TEST(ResultGuardScreens, EscOrCloseAsksBeforeDroppingWhatWasTypedSinceTheLoadOrTheSave) {
  for (const GuardedForm& k : kGuardedForms) {
    SCOPED_TRACE(k.name);
    ResultDesk d(k.kind == OpenResult::Kova ? QStringLiteral("KOVA") : QStringLiteral("SIMC"));
    grantRights(d, QStringLiteral("1001"), QStringLiteral("|19|20"));
    const QString request = QString::fromLatin1(k.request);
    {
      // Nothing typed: Esc closes at once.
      OpenResult f(d.app, k.kind, request);
      f.escape();
      EXPECT_FALSE(f.form->isVisible());
      EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
    }
    OpenResult f(d.app, k.kind, request);
    f.type(QStringLiteral("typed, unsaved"));
    // Esc, then Close: No keeps the form and the typing, Yes drops them.
    d.messages.answer(vb::vbNo);
    f.escape();
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, kExitQuestion);
    EXPECT_EQ(d.messages.last().style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(d.messages.last().title, "Message");
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_EQ(f.typed(), "typed, unsaved");
    d.messages.answer(vb::vbNo);
    f.close(k.closeButton);
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_EQ(d.messages.prompts(), (QStringList{kExitQuestion, kExitQuestion}));
    if (k.staysOpenAfterSave) {
      // Saved: nothing is left to lose.
      if (k.kind == OpenResult::Kova) {
        child<QLineEdit>(f.form.get(), "txtDoctorID_0")->setText(QStringLiteral("D01"));
        f.approval.answers = {QStringLiteral("U2")};
      }
      ASSERT_TRUE(f.save());
      d.messages.clear();
      f.escape();
      EXPECT_FALSE(f.form->isVisible());
      EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
      EXPECT_FALSE(d.result(request)->text(k.kind == OpenResult::Gastro ? QStringLiteral("Casenum") : QStringLiteral("Result1")).isEmpty());
    } else {
      d.messages.clear();
      d.messages.answer(vb::vbYes);
      f.close(k.closeButton);
      EXPECT_FALSE(f.form->isVisible());
      EXPECT_EQ(f.form->result(), QDialog::Rejected);
      EXPECT_EQ(d.messages.prompts(), QStringList{kExitQuestion});
      EXPECT_FALSE(d.result(request));
    }
    EXPECT_TRUE(d.messages.allAnswersUsed());
  }
}

// Each form's exit button, Esc and the close box over typing: one question
// in the forms' words, No keeps the form and the typing, Yes drops them.
TEST(ResultGuardScreens, EachWayOutAsksOnceAndTheAnswerKeepsOrDropsTheTyping) {
  for (const GuardedForm& k : kGuardedForms) {
    ResultDesk d(k.kind == OpenResult::Kova ? QStringLiteral("KOVA") : QStringLiteral("SIMC"));
    grantRights(d, QStringLiteral("1001"), QStringLiteral("|19|20"));
    const QString request = QString::fromLatin1(k.request);
    for (const testsupport::LeavingCase& c : testsupport::leavingCases()) {
      SCOPED_TRACE(std::string(k.name) + ", " + c.name);
      OpenResult f(d.app, k.kind, request);
      f.type(QStringLiteral("typed, unsaved"));
      testsupport::expectLeaving(f.form.get(), k.closeButton, c, d.messages,
                                 {kExitQuestion, vb::vbYesNo | vb::vbQuestion, QStringLiteral("Message")});
      if (c.answer == vb::vbNo) {
        EXPECT_EQ(f.typed(), "typed, unsaved");
      }
      EXPECT_FALSE(d.result(request)) << "leaving saves nothing";
    }
  }
}

TEST(ResultGuardScreens, ASaveRefusedBecauseAnotherWorkstationSavedFirstKeepsTheTypingOnTheForm) {
  for (const OpenResult::Kind kind : {OpenResult::Colonoscopy, OpenResult::Gastro}) {
    SCOPED_TRACE(kind == OpenResult::Gastro ? "gastro" : "colonoscopy");
    ResultDesk d;
    d.db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("CRUZ, LINA"), QStringLiteral("pw"));
    vb::ScriptedMessages otherMessages;
    core::AppState other;
    other.ui = &otherMessages;
    logIn(other, d.db.info(), QStringLiteral("NURSE"), QStringLiteral("pw"));
    const QString request = kind == OpenResult::Gastro ? QStringLiteral("R-C") : QStringLiteral("R-D");

    OpenResult mine(d.app, kind, request);
    OpenResult theirs(other, kind, request);
    mine.type(QStringLiteral("saved first"));
    ASSERT_TRUE(mine.save());
    theirs.type(QStringLiteral("typed meanwhile"));
    EXPECT_FALSE(theirs.save());
    const auto saved = d.result(request);
    ASSERT_TRUE(saved);
    EXPECT_EQ(otherMessages.prompts(), QStringList{results::changedMeanwhileText(request, QStringLiteral("SANTOS, MARIA (1001)"),
                                                                                 saved->dateTime(QStringLiteral("SaveDate")))});
    EXPECT_EQ(saved->text(kind == OpenResult::Gastro ? QStringLiteral("Casenum") : QStringLiteral("Findings")), "saved first");
    // The form stays, with what was typed on it, and still counts it as unsaved.
    EXPECT_TRUE(theirs.form->isVisible());
    EXPECT_NE(theirs.form->result(), QDialog::Accepted);
    EXPECT_EQ(theirs.typed(), "typed meanwhile");
    otherMessages.clear();
    otherMessages.answer(vb::vbNo);
    theirs.escape();
    EXPECT_EQ(otherMessages.prompts(), QStringList{kExitQuestion});
    EXPECT_TRUE(theirs.form->isVisible());
  }
}

TEST(ResultGuardScreens, ATypedDoctorCodeIsLookedUpOnEnterAndOnLeavingItsBox) {
  ResultDesk d;
  // The result names its endoscopist already.
  results::ResultEntries saved;
  saved.doctors.insert(0, {QStringLiteral("D01"), QString()});
  results::ResultRecord(d.app, results::colonoscopyDescription()).save(QStringLiteral("R-D"), saved);
  OpenResult f(d.app, OpenResult::Colonoscopy, QStringLiteral("R-D"));
  auto* code = child<QLineEdit>(f.form.get(), "txtDoctorID_0");
  auto* name = child<QLineEdit>(f.form.get(), "txtDoctor_0");
  ASSERT_EQ(name->text(), "DR. JOSE PROTACIO RIZAL");
  auto typeCode = [&](const QString& text) {
    code->setFocus();
    code->selectAll();
    if (text.isEmpty())
      QTest::keyClick(code, Qt::Key_Delete);
    else
      QTest::keyClicks(code, text);
  };

  // Enter on a code no doctor has: said, naming the box; the name of the
  // doctor before goes, and the user stays in the box to put it right.
  typeCode(QStringLiteral("zz9"));
  QTest::keyClick(code, Qt::Key_Return);
  EXPECT_EQ(d.messages.prompts(), QStringList{results::unknownDoctorText(QStringLiteral("Endoscopost"), QStringLiteral("zz9"))});
  EXPECT_EQ(d.messages.last().title, "Message");
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(code->text(), "zz9");
  EXPECT_EQ(QApplication::focusWidget(), code);

  // Leaving with a doctor's code, in any case: his name beside it. The
  // look-up runs once the focus has settled; the name is its end.
  d.messages.clear();
  typeCode(QStringLiteral("d02"));
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return name->text() == QLatin1String("DR. ANA SANTOS"); })) << "the look-up on leaving ran";
  EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(code->text(), "D02");
  EXPECT_EQ(name->text(), "DR. ANA SANTOS");
  EXPECT_NE(QApplication::focusWidget(), code);

  // Leaving with a code no doctor has brings the user back.
  typeCode(QStringLiteral("ZZ9"));
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !d.messages.shown().empty(); })) << "the look-up on leaving ran";
  EXPECT_EQ(d.messages.prompts(), QStringList{results::unknownDoctorText(QStringLiteral("Endoscopost"), QStringLiteral("ZZ9"))});
  EXPECT_EQ(QApplication::focusWidget(), code);
  EXPECT_EQ(name->text(), "");
  // Saved anyway: refused, naming the box, and the result stays as it was.
  d.messages.clear();
  EXPECT_FALSE(static_cast<frmResultFrame*>(f.form.get())->btnSave_Click());
  EXPECT_EQ(d.messages.prompts(), QStringList{results::unknownDoctorText(QStringLiteral("Endoscopost"), QStringLiteral("ZZ9")) +
                                              QStringLiteral(" Nothing was saved.")});
  EXPECT_EQ(d.result(QStringLiteral("R-D"))->text(QStringLiteral("EndoscopistID")), "D01");

  // A code cleared names nobody.
  d.messages.clear();
  typeCode(QStringLiteral("D02"));
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !name->text().isEmpty(); })) << "the look-up on leaving ran";
  typeCode(QString());
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return name->text().isEmpty(); })) << "the look-up on leaving ran";
  EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(name->text(), "");
  d.messages.answer(vb::vbYes);
  f.escape();
}

TEST(ResultGuardScreens, KovaLooksUpATypedEndoscopistCodeWhenItsBoxIsLeft) {
  ResultDesk d(QStringLiteral("KOVA"));
  OpenResult f(d.app, OpenResult::Kova, QStringLiteral("R-C"));
  auto* code = child<QLineEdit>(f.form.get(), "txtDoctorID_0");
  auto* name = child<QLineEdit>(f.form.get(), "txtDoctor_0");
  code->setFocus();
  QTest::keyClicks(code, QStringLiteral("zz9"));
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !d.messages.shown().empty(); })) << "the look-up on leaving ran";
  EXPECT_EQ(d.messages.prompts(), QStringList{results::unknownDoctorText(QStringLiteral("Endoscopist"), QStringLiteral("ZZ9"))});
  EXPECT_EQ(QApplication::focusWidget(), code);
  d.messages.clear();
  code->selectAll();
  QTest::keyClicks(code, QStringLiteral("d01"));
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return name->text() == QLatin1String("DR. JOSE PROTACIO RIZAL"); })) << "the look-up on leaving ran";
  EXPECT_TRUE(d.messages.shown().empty());
  EXPECT_EQ(code->text(), "D01");
  EXPECT_EQ(name->text(), "DR. JOSE PROTACIO RIZAL");
  d.messages.answer(vb::vbYes);
  f.escape();
}
