// The client editions without a window: each form's values in their
// positions, the three state tables, the save flows with scripted
// approvals, and the default endoscopist.
#include "editionscript.h"

#include "results/editions/editiondescriptions.h"
#include "results/editions/editionstate.h"
#include "results/resultformdispatch.h"

using namespace resulttest;
using namespace results::editions;
using results::ResultEntries;
using results::ResultFormDescription;

namespace {

// Every section holds its own name with an apostrophe and blanks around it,
// so each position shows where its value came from and what became of it.
QString typed(const QString& box) { return QStringLiteral(" %1's ").arg(box); }

// Fills in a whole form for saveValues: a text for each section the description defines, two
// doctors, the description's own nurses, both times and two answers. The blanks, apostrophes and
// odd date are there so that trimming, quote replacement and date handling show up in the values
// compared.
ResultEntries everyBox(const ResultFormDescription& d) {
  ResultEntries e;
  for (const results::SectionDef& s : d.sections) e.texts.insert(s.box, typed(s.box));
  // The blanks round D01 tell the editions apart: joral() and vbnx() expect them kept, kova()
  // expects a bare "D01".
  e.doctors.insert(0, {QStringLiteral(" D01 "), QStringLiteral("DR. JOSE PROTACIO RIZAL")});
  // The apostrophe in O'NEIL is expected unchanged in all three lists, even in kova(), where the
  // one in a typed box becomes a back-quote.
  e.doctors.insert(1, {QStringLiteral("D02"), QStringLiteral("DR. ANA O'NEIL")});
  // Codes count from one while slot indexes count from zero, so slot 0 gives "N1" and slot 3 gives
  // "N4".
  for (const results::NurseSlotDef& n : d.nurses)
    e.nurses.insert(n.index, {QStringLiteral("N%1").arg(n.index + 1), QStringLiteral("NURSE")});
  e.examDate = QDateTime(QDate(2012, 4, 5), QTime(9, 5, 0));
  e.examEnd = QDateTime(QDate(2012, 4, 6), QTime(9, 40, 0));  // only its time counts
  // Two options are answered Y and the rest stay out of the map, which is how the expected lists
  // come to hold an "N" beside a "Y".
  e.answers.insert(QStringLiteral("optBiopsy"), QStringLiteral("Y"));
  e.answers.insert(QStringLiteral("optSedation"), QStringLiteral("Y"));
  return e;
}

// "=box" the box as typed, "`box" with its apostrophe as a back-quote,
// "@" the start, "#" the end on the start's date, anything else itself.
QVariant expected(const QString& spec) {
  if (spec == QLatin1String("@")) return QDateTime(QDate(2012, 4, 5), QTime(9, 5, 0));
  // everyBox enters the end on 6 April, yet the value expected is 5 April at 09:40: the day comes
  // from the start, the time from the end.
  if (spec == QLatin1String("#")) return QDateTime(QDate(2012, 4, 5), QTime(9, 40, 0));
  // Dropping the marker leaves the box name, which goes through typed() just as in everyBox:
  // "=txtRVU" becomes " txtRVU's ", blanks included.
  if (spec.startsWith(QLatin1Char('='))) return typed(spec.mid(1));
  // Only the apostrophe differs from the "=" case: "`txtRVU" becomes " txtRVU`s ", with the outer
  // blanks still there.
  if (spec.startsWith(QLatin1Char('`'))) return typed(spec.mid(1)).replace(QLatin1Char('\''), QLatin1Char('`'));
  // Literal values and empty ones end here. So does " txtPage2_0's " in the Kova colonoscopy case:
  // it starts with a blank, not a marker, and so states that this one box keeps its apostrophe.
  return spec;
}

// Builds the specs for a run of numbered result boxes, both ends included: "=", 0, 11 gives the
// twelve specs "=txtResult_0" to "=txtResult_11". The first argument is the marker that expected()
// reads.
QStringList sectionsOf(const char* first, int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QStringLiteral("%1txtResult_%2").arg(QLatin1String(first)).arg(i);
  return out;
}

// Joral's list has 33 values: 10 before the sections, 12 sections and 11 after them. The caller
// must pass exactly 12 sections, padded with "" for a shorter form, or everything behind them
// shifts. Employee 1001 stands second and the approver U2 last.
QStringList joral(const QStringList& sections) {
  return QStringList{"R-A", "1001", "@", "=txtMedication", "=txtIndication", "=txtInstrument", "=txtAnesthesia", "Y", "N", "=txtRVU"} +
         sections + QStringList{"=txtRecommendation",
                                "=txtFinding",
                                " D01 ",
                                "DR. JOSE PROTACIO RIZAL",
                                "D02",
                                "DR. ANA O'NEIL",
                                "N1",
                                "N2",
                                "N3",
                                "N4",
                                "U2"};
}

// Vbnx's list has 34 values: 10, then 12 sections, then 12. Unlike Joral's, the approver stands
// second, position 33 is empty and the end time closes the list.
QStringList vbnx(const QStringList& sections) {
  return QStringList{"R-A", "U2", "@", "=txtMedication", "=txtIndication", "=txtInstrument", "=txtAnesthesia", "Y", "N", "=txtRVU"} +
         sections + QStringList{"=txtRecommendation",
                                "=txtFinding",
                                " D01 ",
                                "DR. JOSE PROTACIO RIZAL",
                                "D02",
                                "DR. ANA O'NEIL",
                                "N1",
                                "N2",
                                "N3",
                                "N4",
                                "",
                                "#"};
}

// Kova starts with the same 34 positions as Vbnx, but typed boxes carry back-quotes, the first
// doctor's code is trimmed and three of the four nurse positions read "NA". The tail begins at
// position 35 and has 7 values, or 8 for the colonoscopy form.
QStringList kova(const QStringList& tail) {
  return QStringList{"R-A", "U2", "@", "`txtMedication", "`txtIndication", "`txtInstrument", "`txtAnesthesia", "Y", "N", "`txtRVU"} +
         sectionsOf("`", 0, 11) + QStringList{"`txtRecommendation",
                                              "`txtFinding",
                                              "D01",
                                              "DR. JOSE PROTACIO RIZAL",
                                              "D02",
                                              "DR. ANA O'NEIL",
                                              "N1",
                                              "NA",
                                              "NA",
                                              "NA",
                                              "",
                                              "#"} +
         tail;
}

}  // namespace

// Builds the save values for a fully entered form and compares them one by one with the specs,
// which expected() turns into real values. A value that moves, or is trimmed or quoted
// differently, fails at its own position.
TEST(EditionValues, EachFormSendsItsValuesInItsPositions) {
  ResultDesk d;
  struct Case {
    const ResultFormDescription& d;
    QStringList expected;
  };
  // Forms with fewer boxes still fill 12 section positions. ERCP has boxes 0 to 9 and two empties;
  // the Vbnx endoscopy and PEG forms lack box 6, so position 17 (10 + 7) is empty.
  const Case cases[] = {
      {joralColonoscopy(), joral(sectionsOf("=", 0, 11))},
      {joralErcp(), joral(sectionsOf("=", 0, 9) + QStringList{"", ""})},
      {joralSigmoidoscopy(), joral(sectionsOf("=", 0, 8) + QStringList{"", "", ""})},
      {vbnxColonoscopy(), vbnx(sectionsOf("=", 0, 11))},
      {vbnxEndoscopy(), vbnx(sectionsOf("=", 0, 5) + QStringList{""} + sectionsOf("=", 7, 11))},
      {vbnxPeg(), vbnx(sectionsOf("=", 0, 5) + QStringList{""} + sectionsOf("=", 7, 11))},
      {kovaEsophagoGastro(), kova({"`txtResult_12", "`txtResult_13", "", "", "", "Y", "N"})},
      {kovaSigmoidoscopy(), kova({"`txtResult_12", "`txtResult_13", "", "", "", "Y", ""})},
      {kovaColonoscopy(),
       kova({"`txtResult_12", "`txtResult_13", "`txtResult_14", "`txtResult_15", "`txtResult_16", "Y", "N", " txtPage2_0's "})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString());
    // The request number goes in with blanks around it and is expected back as "R-A".
    const sql::Params v = results::ResultRecord(d.app, c.d).saveValues(QStringLiteral(" R-A "), everyBox(c.d), QStringLiteral("U2"));
    // The sizes must agree before the loop indexes both lists. A mismatch ends the whole test, so
    // the later forms are not compared in that run.
    ASSERT_EQ(v.size(), c.expected.size());
    for (int i = 0; i < v.size(); ++i) {
      // Traces the position counted from one, as the position numbers in the next test are.
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(v[i], expected(c.expected[i]));
    }
  }
}

// Saves empty entries without naming an approver. Unanswered options must still arrive as "N"
// rather than empty, and the approver's position must be an empty string.
TEST(EditionValues, NothingChosenSendsNoAndAPlainSaveNoApprover) {
  ResultDesk d;
  struct Case {
    const ResultFormDescription& d;
    std::vector<int> noPositions;
    int approverPosition;
  };
  // Positions count from one, hence the p - 1 below. Joral's approver is at 33, the other two have
  // it at 2; Kova has a second pair of options in its tail, at 40 and 41.
  const Case cases[] = {{joralColonoscopy(), {8, 9}, 33}, {vbnxPeg(), {8, 9}, 2}, {kovaEsophagoGastro(), {8, 9, 40, 41}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString());
    const sql::Params v = results::ResultRecord(d.app, c.d).saveValues(QStringLiteral("R-A"), ResultEntries{});
    for (int p : c.noPositions) EXPECT_EQ(v[p - 1].toString(), "N") << p;
    EXPECT_EQ(v[c.approverPosition - 1].toString(), "");
  }
}

// Checks two steps for each edition: openingState turns the saved and verified flags into a state,
// and viewOf turns that state into what the form offers. Joral and Vbnx share one table, while
// Kova shows and hides its buttons and has no status text.
TEST(EditionStates, EachEditionsTableFromTheLoadedRow) {
  struct Case {
    results::Edition edition;
    bool saved, verified;
    ResultState state;
    QString status;
    bool save, savePrint, print;
  };
  using E = results::Edition;
  const Case cases[] = {
      {E::Joral, false, false, ResultState::New, "", true, true, true},
      {E::Joral, true, false, ResultState::Draft, kDraftStatus, true, true, true},
      {E::Joral, true, true, ResultState::Verified, kVerifiedStatus, false, false, true},
      {E::Vbnx, false, false, ResultState::New, "", true, true, true},
      {E::Vbnx, true, false, ResultState::Draft, kDraftStatus, true, true, true},
      {E::Vbnx, true, true, ResultState::Verified, kVerifiedStatus, false, false, true},
  };
  for (const Case& c : cases) {
    // Edition times ten plus state, so that a failing row can be told from the others by one
    // number.
    SCOPED_TRACE(int(c.edition) * 10 + int(c.state));
    EXPECT_EQ(openingState(c.edition, c.saved, c.verified), c.state);
    const EditionView v = viewOf(c.edition, c.state);
    EXPECT_EQ(v.status, c.status);
    EXPECT_EQ(v.saveEnabled, c.save);
    EXPECT_EQ(v.savePrintEnabled, c.savePrint);
    EXPECT_EQ(v.printEnabled, c.print);
  }
  struct Kova {
    ResultState state;
    bool save, edit, rePrint, entries;
  };
  // Kova opens either New or Locked here. Editing does not come from a loaded row in this test;
  // the loop below hands it to viewOf directly.
  EXPECT_EQ(openingState(E::Kova, false, false), ResultState::New);
  EXPECT_EQ(openingState(E::Kova, true, true), ResultState::Locked);
  for (const Kova& k : {Kova{ResultState::New, true, false, false, true}, Kova{ResultState::Locked, false, true, true, false},
                        Kova{ResultState::Editing, true, false, true, true}}) {
    SCOPED_TRACE(int(k.state));
    const EditionView v = viewOf(E::Kova, k.state);
    EXPECT_EQ(v.saveShown, k.save);
    EXPECT_EQ(v.editShown, k.edit);
    EXPECT_EQ(v.rePrintShown, k.rePrint);
    EXPECT_EQ(v.entriesEnabled, k.entries);
    EXPECT_EQ(v.status, "");
  }
}

// Tries letters A, B and C for the form's own client and counts those that lead to it. Exactly one
// must: zero means the form cannot be opened by these letters, two that it stands in for another.
TEST(EditionDispatch, TheNineFormsOpenByHospitalAndLetter) {
  for (const ResultFormDescription* d : editionResultForms()) {
    const QString client = d->edition == results::Edition::Joral  ? QStringLiteral("JORAL")
                           : d->edition == results::Edition::Vbnx ? QStringLiteral("VBNX")
                                                                  : QStringLiteral("KOVA");
    QStringList letters;
    for (const char* l : {"A", "B", "C"})
      if (results::ResultFormFor(client, QString::fromLatin1(l)) == d->form) letters << QString::fromLatin1(l);
    EXPECT_EQ(letters.size(), 1) << d->form.toStdString();
  }
}

// Two empty approvals each bring the question whether to verify again; answering Yes asks once
// more, and the third approval, U2, lets the save through. The second half answers No and must
// leave the recorder as it was.
TEST(EditionFlows, JoralAsksAgainUntilAUserPassesThenSavesOnceWithTheVerifierLast) {
  ResultDesk d(QStringLiteral("JORAL"));
  grantRights(d, QStringLiteral("1001"), QStringLiteral("|20"));
  // Declared after the desk so that it is destroyed first: its destructor puts the server's
  // procedures back on the desk's connection, which must still exist then.
  SaveRecorder recorder(d.conn());
  ScriptedApproval approval;
  approval.answers = {"", "", "U2"};
  d.messages.answer(vb::vbYes);
  d.messages.answer(vb::vbYes);
  EditionFlow flow(d.app, joralColonoscopy(), approval);
  ResultEntries typed;
  typed.texts.insert(QStringLiteral("txtResult_0"), QStringLiteral("normal"));
  const FlowOutcome out = flow.savePrint(QStringLiteral("R-A"), typed);
  EXPECT_TRUE(out.saved);
  EXPECT_EQ(approval.asked, 3);
  ASSERT_EQ(recorder.saves.size(), 1u);
  EXPECT_EQ(recorder.saves[0].size(), 33);
  // Index 1 is position 2, the user who saves; index 32 is position 33, the one who verified.
  EXPECT_EQ(recorder.saves[0][1].toString(), "1001");
  EXPECT_EQ(recorder.saves[0][32].toString(), "U2");
  EXPECT_EQ(d.messages.prompts(), (QStringList{kVerifyAgain, kVerifyAgain, "Data Successfully Saved!"}));
  EXPECT_EQ(d.messages.shown()[0].title, "Confirmation");
  EXPECT_EQ(d.messages.shown()[0].style, vb::vbYesNo + vb::vbInformation);
  ASSERT_TRUE(out.report);
  EXPECT_EQ(out.report->file, "Colonoscopy.RPT");
  EXPECT_EQ(out.report->title, "Colonoscopy Report");

  // No ends the attempt: nothing saved, no report.
  d.messages.clear();
  // One scripted answer is enough, because No must stop the loop. Asking again would find the
  // script empty and throw.
  approval.answers = {""};
  d.messages.answer(vb::vbNo);
  const FlowOutcome no = flow.savePrint(QStringLiteral("R-A"), typed);
  EXPECT_FALSE(no.saved);
  EXPECT_FALSE(no.report);
  EXPECT_EQ(recorder.saves.size(), 1u);
  EXPECT_EQ(d.messages.prompts(), QStringList{kVerifyAgain});
}

// Each case grants the right that the action does not accept, so a refusal shows that the specific
// right is checked and not merely that some right exists.
TEST(EditionFlows, WithoutTheRightNothingIsAskedOrSaved) {
  struct Case {
    const ResultFormDescription& d;
    const char* client;
    bool rePrint;
  };
  const Case cases[] = {{joralErcp(), "JORAL", false},
                        {vbnxEndoscopy(), "VBNX", false},
                        {vbnxEndoscopy(), "VBNX", true},
                        {kovaColonoscopy(), "KOVA", false},
                        {kovaColonoscopy(), "KOVA", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString() + (c.rePrint ? " re-print" : ""));
    ResultDesk d(QString::fromLatin1(c.client));
    // Kova's save goes by "|19", while its re-print and the Vbnx and Joral actions go by "|20".
    // Each case therefore gets the opposite one.
    grantRights(d, QStringLiteral("1001"),
                c.d.edition == results::Edition::Kova && !c.rePrint ? QStringLiteral("|20") : QStringLiteral("|19"));
    SaveRecorder recorder(d.conn());
    ScriptedApproval approval;
    EditionFlow flow(d.app, c.d, approval);
    ResultEntries e;
    // With an endoscopist entered, Kova's check for a missing one cannot be what stops the save.
    e.doctors.insert(0, {QStringLiteral("D01"), QStringLiteral("DR. JOSE PROTACIO RIZAL")});
    const FlowOutcome out = c.rePrint                               ? flow.rePrint()
                            : c.d.edition == results::Edition::Kova ? flow.save(QStringLiteral("R-B"), e)
                                                                    : flow.savePrint(QStringLiteral("R-B"), e);
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.report);
    EXPECT_EQ(approval.asked, 0);
    EXPECT_TRUE(recorder.saves.empty());
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, kAccessDenied);
    EXPECT_EQ(d.messages.last().style, vb::vbCritical);
    EXPECT_EQ(d.messages.last().title, vb::kApplicationTitle);
  }
}

// Vbnx asks for approval once per attempt and does not offer another try. The order matters: an
// approved save comes first, so that a verifier left over from it would show after the cancelled
// attempt and in the plain save.
TEST(EditionFlows, VbnxValidatesOnceAndACancelledOneLeavesNoVerifier) {
  ResultDesk d(QStringLiteral("VBNX"));
  grantRights(d, QStringLiteral("1001"), QStringLiteral("|20"));
  SaveRecorder recorder(d.conn());
  ScriptedApproval approval;
  approval.answers = {"U2", ""};
  EditionFlow flow(d.app, vbnxColonoscopy(), approval);
  ResultEntries typed;
  typed.texts.insert(QStringLiteral("txtResult_0"), QStringLiteral("normal"));
  const FlowOutcome printed = flow.savePrint(QStringLiteral("R-A"), typed);
  ASSERT_TRUE(printed.report);
  EXPECT_EQ(printed.report->file, "Colonoscopy_VBNX.RPT");
  EXPECT_EQ(printed.report->title, "Endoscopy Report");
  EXPECT_EQ(recorder.saves.back()[1].toString(), "U2");

  d.messages.clear();
  const FlowOutcome refused = flow.savePrint(QStringLiteral("R-A"), typed);
  EXPECT_FALSE(refused.saved);
  EXPECT_EQ(approval.asked, 2);  // once each time, never again
  EXPECT_EQ(d.messages.prompts(), QStringList{kNotSaved});
  EXPECT_EQ(d.messages.last().title, "Message");
  // U2 approved the first save, so an empty user here shows that the cancelled attempt cleared it.
  EXPECT_EQ(flow.approvedUser(), "");
  // A plain Save that follows sends no verifier.
  flow.save(QStringLiteral("R-A"), typed);
  // One save from the approved attempt and one from the plain Save; the cancelled attempt added
  // none.
  EXPECT_EQ(recorder.saves.size(), 2u);
  EXPECT_EQ(recorder.saves.back()[1].toString(), "");

  struct Reprint {
    const ResultFormDescription& d;
    const char* file;
    const char* title;
  };
  // A re-print may title its report differently from a save: the Vbnx colonoscopy file came out as
  // "Endoscopy Report" above and is "Colonoscopy Report" here.
  for (const Reprint& r :
       {Reprint{vbnxColonoscopy(), "Colonoscopy_VBNX.RPT", "Colonoscopy Report"},
        Reprint{vbnxEndoscopy(), "Endoscopy_VBNX.RPT", "Endoscopy Report"}, Reprint{vbnxPeg(), "PEG_VBNX.RPT", "Endoscopy Report"},
        Reprint{kovaEsophagoGastro(), "Esophagogastro_KOVA.RPT", "Colonoscopy Report"},
        Reprint{kovaSigmoidoscopy(), "Flexi_KOVA.RPT", "Colonoscopy Report"},
        Reprint{kovaColonoscopy(), "Colonoscopy_KOVA.RPT", "Colonoscopy Report"}}) {
    // The approval script is used up by now, so a re-print that asked for approval would throw.
    const FlowOutcome out = EditionFlow(d.app, r.d, approval).rePrint();
    ASSERT_TRUE(out.report) << r.file;
    EXPECT_EQ(out.report->file, r.file);
    EXPECT_EQ(out.report->title, r.title);
  }
  EXPECT_EQ(recorder.saves.size(), 2u);
}

// Walks one set of entries through Kova's checks in order: endoscopist, times, approval. Each
// stage mends only what the previous one refused, so the message shown tells which check stopped
// the save.
TEST(EditionFlows, KovaRefusesInItsOrderThenSavesWithTheApproverAndAnAuditLine) {
  ResultDesk d(QStringLiteral("KOVA"));
  grantRights(d, QStringLiteral("1001"), QStringLiteral("|19"));
  SaveRecorder recorder(d.conn());
  ScriptedApproval approval;
  EditionFlow flow(d.app, kovaSigmoidoscopy(), approval);
  ResultEntries e;
  // A name alone is no endoscopist, nor is a code of blanks.
  for (const QString& code : {QString(), QStringLiteral("   ")}) {
    SCOPED_TRACE(code.size());
    d.messages.clear();
    e.doctors.insert(0, {code, QStringLiteral("DR. JOSE PROTACIO RIZAL")});
    const FlowOutcome noDoctor = flow.save(QStringLiteral("R-C"), e);
    EXPECT_TRUE(noDoctor.focusEndoscopist);
    EXPECT_EQ(approval.asked, 0);
    EXPECT_EQ(d.messages.prompts(), QStringList{kNoEndoscopist});
    EXPECT_EQ(d.messages.last().title, "Message");
  }

  e.doctors[0].code = QStringLiteral("D01");
  // An end before the start is refused before anyone is asked to approve.
  e.examDate = QDateTime(QDate(2026, 3, 2), QTime(10, 30));
  // 09:15 against 10:30 on the same day, so the end is earlier. The message must repeat both times
  // in 12-hour form.
  e.examEnd = QDateTime(QDate(2026, 3, 2), QTime(9, 15));
  d.messages.clear();
  EXPECT_FALSE(flow.save(QStringLiteral("R-C"), e).saved);
  EXPECT_EQ(approval.asked, 0);
  EXPECT_EQ(d.messages.prompts(),
            QStringList{"The end time (09:15 AM) is before the start time (10:30 AM). Result not successfully SAVED."});
  e.examEnd = QDateTime(QDate(2026, 3, 2), QTime(11, 0));

  // A cancelled approval ends the attempt at once with the not-saved message; there is no question
  // about trying again as in Joral.
  approval.answers = {""};
  d.messages.clear();
  EXPECT_FALSE(flow.save(QStringLiteral("R-C"), e).saved);
  EXPECT_TRUE(recorder.saves.empty());
  EXPECT_EQ(d.messages.prompts(), QStringList{kNotSaved});

  approval.answers = {"U2"};
  d.messages.clear();
  // The patient's last name, first name and request number go into the audit line. The apostrophe
  // in O'HARA must reach the log unchanged.
  const FlowOutcome out = flow.save(QStringLiteral("R-C"), e, {QStringLiteral("O'HARA"), QStringLiteral("LINDA"), QStringLiteral("R-C")});
  EXPECT_TRUE(out.saved);
  EXPECT_FALSE(out.report);
  ASSERT_EQ(recorder.saves.size(), 1u);
  EXPECT_EQ(recorder.saves[0][1].toString(), "U2");
  EXPECT_EQ(d.messages.prompts(), QStringList{"Data Successfully Saved!"});
  // The recorder only notes the result save here, but it passes the audit call on to the real
  // procedure, so the log row can be read back from the database.
  const auto log = d.row(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbUserLogs"));
  ASSERT_TRUE(log);
  // The audit line is logged under the approver, not under employee 1001, who holds the right.
  EXPECT_EQ(log->text(QStringLiteral("UserID")), "U2");
  EXPECT_EQ(log->text(QStringLiteral("Module")), "EY");
  EXPECT_EQ(log->text(QStringLiteral("LogText")), "Save Result for Patient: O'HARA,LINDA ( R-C); ");
}

TEST(EditionFlows, TheDefaultEndoscopistIsTheFirstActiveDefaultOne) {
  struct Case {
    std::vector<QVariantList> rows;  // DoctorID, Doctor, Active, isDefault
    std::optional<QString> code;
  };
  // The last case fixes what "first" means: D07 is inserted before D03 and its name also sorts
  // earlier, yet D03 wins, so the lowest code decides. D01 is lower still but inactive. In the
  // second case neither row is both active and default.
  const Case cases[] = {
      {{}, std::nullopt},
      {{{"D09", "DR. OLD", 0, 1}, {"D05", "DR. PLAIN", 1, 0}}, std::nullopt},
      {{{"D05", "DR. ONE", 1, 1}}, QStringLiteral("D05")},
      {{{"D07", "DR. SEVEN", 1, 1}, {"D03", "DR. THREE", 1, 1}, {"D01", "DR. INACTIVE", 0, 1}}, QStringLiteral("D03")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.size());
    // A new database for each case keeps the rows of one from deciding the next.
    testsupport::TestDb db;
    for (const QVariantList& r : c.rows)
      db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoscopist (DoctorID, Doctor, Active, isDefault) VALUES (?, ?, ?, ?)"), r);
    const auto doctor = DefaultEndoscopist(db.conn());
    EXPECT_EQ(doctor ? std::optional<QString>(doctor->code) : std::nullopt, c.code);
  }
}
