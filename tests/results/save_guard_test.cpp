// What a result save refuses before it writes anything: an empty result, a
// doctor's code no doctor has, and a result another workstation saved after
// this one loaded it. The rules without a window; the screens' part is in
// guard_screens_test.cpp.
#include "editionscript.h"

#include "results/doctorpick.h"
#include "results/editions/editiondescriptions.h"
#include "results/olderresult.h"
#include "server/procedures/result_layouts.h"

using namespace resulttest;
using results::ResultEntries;
using results::ResultRecord;
using results::ResultRefused;

namespace {

// What the database holds of the request: its status, then the findings of
// its result row, "-" when there is none.
QString stateOf(ResultDesk& d, const QString& request, const QString& column = QStringLiteral("Findings")) {
  // An open request's status reads as empty text, so an untouched request gives "|-" and a
  // colonoscopy saved with "normal" gives "W|normal". One comparison thus covers both the request
  // and its result row.
  const auto r = d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"), {request});
  const auto result = d.result(request);
  return r->text(QStringLiteral("RequestStatus")) + QLatin1Char('|') + (result ? result->text(column) : QStringLiteral("-"));
}

// What a step was told: "" when it went through.
QString toldBy(const std::function<void()>& step) {
  // A refusal comes back in its own words and any other error behind "failed: ", so a test that
  // expects a refusal's text can't pass on a database error or a broken step.
  try {
    step();
    return QString();
  } catch (const ResultRefused& e) {
    return e.text();
  } catch (const std::exception& e) {
    return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
  }
}

// Another workstation on the same database, its own user logged in on its
// own connection.
struct Workstation {
  // Declared before app, which keeps a pointer to it: members go in reverse order, so the messages
  // are still there while app is torn down.
  vb::ScriptedMessages messages;
  core::AppState app;
  Workstation(ResultDesk& d, const QString& userId) {
    app.ui = &messages;
    // The same client as the first desk, so both workstations work under one edition.
    app.ClientName = d.app.ClientName;
    logIn(app, d.db.info(), userId, QStringLiteral("pw"));
  }
};

// The smallest colonoscopy entries that count as a result: one section's text. The exam date is
// set too, but does not count as content by itself, as the blanks case below shows.
ResultEntries findings(const QString& text) {
  ResultEntries e;
  e.examDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  e.texts.insert(QStringLiteral("txtFinding"), text);
  return e;
}

// The older form's counterpart of findings(): one filled box is enough for its save to be
// accepted.
results::OlderEntries gastroCase(const QString& caseNum) {
  results::OlderEntries e;
  e.boxes.insert(QStringLiteral("txtCaseNum"), caseNum);
  return e;
}

}  // namespace

// Each case is a save packed as a function, run against R-D on a desk of its own, then judged by
// what the save said and by what the database holds.
TEST(ResultSaveGuard, AnEmptyResultIsRefusedSayingWhatIsMissingAndLeavesTheRequestOpen) {
  // An empty result would mark the request as done ("W"), so no revocation
  // could take it back, with nothing to print.
  struct Case {
    const char* name;
    std::function<void(core::AppState&)> save;
    bool refused;
  };
  // The entries are captured by value, because the save runs later, in the loop, when the caller's
  // temporary is gone.
  auto colonoscopy = [](ResultEntries e) {
    return [e](core::AppState& app) { ResultRecord(app, results::colonoscopyDescription()).save(QStringLiteral("R-D"), e); };
  };
  // The form is captured by reference and the entries by value: the form has to outlive the table
  // of cases, the entries need not.
  auto older = [](const results::OlderResultForm& form, results::OlderEntries e) {
    return [&form, e](core::AppState& app) { results::OlderResult(app, form).save(QStringLiteral("R-D"), e); };
  };
  // Filled in, yet empty as a result: white space in two sections, an answer without any text, and
  // a doctor's name whose code is blank. The exam date from findings() does not save it either.
  ResultEntries blanks = findings(QStringLiteral("  \t\r\n "));
  blanks.texts.insert(QStringLiteral("txtTech"), QStringLiteral("   "));
  blanks.answers.insert(QStringLiteral("optBiopsy"), QStringLiteral("Y"));
  blanks.doctors.insert(1, {QStringLiteral("  "), QStringLiteral("DR. ANA SANTOS")});
  // The reverse of the blanks: a doctor's code without a name is enough to make a result.
  ResultEntries doctorOnly;
  doctorOnly.doctors.insert(2, {QStringLiteral("D02"), QString()});
  // These two boxes hold the exam's name and a patient's name, which say nothing about the
  // findings, so a form with only them filled is still empty.
  results::OlderEntries examNameOnly;
  examNameOnly.boxes.insert(QStringLiteral("txtProcedure"), QStringLiteral("EXAM D"));
  examNameOnly.boxes.insert(QStringLiteral("txtLname"), QStringLiteral("O'HARA"));
  // One tick anywhere in a group counts, here the second box with the first left clear.
  results::OlderEntries oneTick;
  oneTick.groups.insert(QStringLiteral("chkCarina"), {false, true});
  const Case cases[] = {
      {"colonoscopy, nothing", colonoscopy(ResultEntries{}), true},
      {"colonoscopy, blanks, a name without its code and an answer", colonoscopy(blanks), true},
      {"colonoscopy, one section", colonoscopy(findings(QStringLiteral("normal"))), false},
      {"colonoscopy, a doctor only", colonoscopy(doctorOnly), false},
      {"gastro, the exam's name and the patient block only", older(results::gastroForm(), examNameOnly), true},
      {"gastro, a case number", older(results::gastroForm(), gastroCase(QStringLiteral("GC-1"))), false},
      {"bronchoscopy, nothing", older(results::bronchoForm(), {}), true},
      {"bronchoscopy, one box ticked", older(results::bronchoForm(), oneTick), false},
      {"upper GI, nothing", older(results::upperGiForm(), {}), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh desk for each case: an accepted save leaves R-D at "W", which would spoil the "|-"
    // expected of a later refusal.
    ResultDesk d;
    const QString told = toldBy([&] { k.save(d.app); });
    if (k.refused) {
      EXPECT_EQ(told, results::emptyResultText());
      EXPECT_EQ(stateOf(d, QStringLiteral("R-D")), "|-");
    } else {
      EXPECT_EQ(told, QString());
      // Only the status is compared, since the accepted cases fill different columns and stateOf
      // reads Findings here.
      EXPECT_TRUE(stateOf(d, QStringLiteral("R-D")).startsWith(QStringLiteral("W|")));
    }
    // Holds for both outcomes: neither a refusal nor a save may leave a transaction open on the
    // connection.
    EXPECT_EQ(d.conn().transactionDepth(), 0);
  }
}

// First the refusal, box by box, on one desk: as nothing is written, R-D is still open for the
// next box and for the accepted save at the end.
TEST(ResultSaveGuard, ADoctorCodeNoDoctorHasIsRefusedNamingItsBoxAndAKnownOneIsStoredAsOnFile) {
  ResultDesk d;
  // Each doctor box of the colonoscopy, the others left empty.
  for (const results::DoctorSlotDef& slot : results::colonoscopyDescription().doctors) {
    SCOPED_TRACE(slot.caption.toStdString());
    ResultEntries e = findings(QStringLiteral("typed"));
    // The name is that of a real doctor, D01, so the refusal shows that the code decides and a
    // good name does not rescue it. The spaces around the code are gone in the message, which
    // quotes "zz9" as typed otherwise.
    e.doctors.insert(slot.index, {QStringLiteral(" zz9 "), QStringLiteral("DR. JOSE PROTACIO RIZAL")});
    EXPECT_EQ(toldBy([&] { ResultRecord(d.app, results::colonoscopyDescription()).save(QStringLiteral("R-D"), e); }),
              results::unknownDoctorText(slot.caption, QStringLiteral("zz9")) + QStringLiteral(" Nothing was saved."));
    EXPECT_EQ(stateOf(d, QStringLiteral("R-D")), "|-");
  }
  // The loop compares the message with the function that builds it, so its wording is checked here
  // once against a literal.
  EXPECT_TRUE(results::unknownDoctorText(QStringLiteral("Endoscopost"), QStringLiteral("zz9"))
                  .contains(QStringLiteral("\"zz9\" typed in Endoscopost")));

  // Typed in lower case, a doctor's code is the doctor's: stored as the
  // doctors' file spells it, with the name the file gives.
  ResultEntries e = findings(QStringLiteral("typed"));
  e.doctors.insert(0, {QStringLiteral("d02"), QString()});
  ResultRecord(d.app, results::colonoscopyDescription()).save(QStringLiteral("R-D"), e);
  EXPECT_EQ(d.result(QStringLiteral("R-D"))->text(QStringLiteral("EndoscopistID")), "D02");
  EXPECT_EQ(d.result(QStringLiteral("R-D"))->text(QStringLiteral("Endoscopist")), "DR. ANA SANTOS");
  // The lookup ignores case and surrounding spaces: " d01 " finds D01. A code not on file gives an
  // empty optional, not a blank doctor.
  const std::optional<results::PickedDoctor> typed = results::DoctorOfCode(d.app, QStringLiteral(" d01 "));
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->code, "D01");
  EXPECT_EQ(typed->name, "DR. JOSE PROTACIO RIZAL");
  EXPECT_FALSE(results::DoctorOfCode(d.app, QStringLiteral("ZZ9")));
}

TEST(ResultSaveGuard, TheSaveProceduresRefuseADoctorCodeNoDoctorHasWhateverSendsIt) {
  // Every layout that carries a doctor's code, the code in each of its doctor
  // places in turn: nothing is written, the request stays open, and the
  // error names the place.
  struct Layout {
    const char* procedure;
    const server::ResultLayout& layout;
  };
  // The first six layouts go to one procedure and differ in the values they send, so each is tried
  // separately.
  const Layout layouts[] = {{"Clinical_Area..sp_Save_Endo_Result", server::colonoscopyLayout()},
                            {"Clinical_Area..sp_Save_Endo_Result", server::ercpLayout()},
                            {"Clinical_Area..sp_Save_Endo_Result", server::joralLayout()},
                            {"Clinical_Area..sp_Save_Endo_Result", server::vbnxLayout()},
                            {"Clinical_Area..sp_Save_Endo_Result", server::kovaLayout()},
                            {"Clinical_Area..sp_Save_Endo_Result", server::kovaColonoscopyLayout()},
                            {"Clinical_Area..sp_Save_Endo_Result_UpperGastro", server::upperGastroLayout()},
                            {"Clinical_Area..sp_Save_Endo_Result_Sigmoidoscopy", server::sigmoidoscopyLayout()}};
  // One desk serves all the calls, because each must leave R-A as it was; a call that wrote
  // something would show in the next stateOf.
  ResultDesk d;
  auto isDoctor = [](const server::ResultSlot& s) { return s.kind == server::SlotKind::Doctor || s.kind == server::SlotKind::DoctorCode; };
  int places = 0;
  for (const Layout& l : layouts) {
    for (int wrong = 0; wrong < int(l.layout.size()); ++wrong) {
      if (!isDoctor(l.layout[wrong])) continue;
      SCOPED_TRACE(QStringLiteral("%1 values, value %2").arg(l.layout.size()).arg(wrong + 1).toStdString());
      ++places;
      sql::Params values;
      for (int i = 0; i < int(l.layout.size()); ++i) {
        const server::ResultSlot& s = l.layout[i];
        // The order of the choices matters. The request number comes first, then the wrong code,
        // and only then D01 for the remaining doctor places; with the last two swapped the wrong
        // place would get a good code. The other values suit their kind, so the one thing to
        // refuse is ZZ9.
        values << (i == 0                                 ? QVariant(QStringLiteral("R-A"))
                   : i == wrong                           ? QVariant(QStringLiteral("ZZ9"))
                   : isDoctor(s)                          ? QVariant(QStringLiteral("D01"))
                   : s.kind == server::SlotKind::DateTime ? QVariant(QStringLiteral("3/2/2026 2:05:09 PM"))
                   : s.kind == server::SlotKind::Verifier ? QVariant(QString())
                                                          : QVariant(QStringLiteral("value %1").arg(i + 1)));
      }
      try {
        // The procedure is called directly, past the checks ResultRecord makes, so the refusal has
        // to come from the procedure. Returning without an error is the failure.
        d.conn().call(QString::fromLatin1(l.procedure), values);
        ADD_FAILURE() << "saved";
      } catch (const sql::SqlError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ZZ9"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(l.layout[wrong].column)) << e.message().toStdString();
      }
      EXPECT_EQ(stateOf(d, QStringLiteral("R-A")), "|-");
      EXPECT_EQ(d.conn().transactionDepth(), 0);
    }
  }
  // A layout without doctor places would be skipped without a word, so the number tried is fixed:
  // 4 + 3 + 8 + 4 + 4 = 23.
  EXPECT_EQ(places, 4 + 3 + 4 * 2 + 4 + 4);
}

// The approval has an answer ready, so a flow that asked too early would get one and go on; the
// count of askings shows that the refusal came first.
TEST(ResultSaveGuard, TheEditionsRefuseAnEmptyResultOrAnUnknownCodeBeforeAnyoneIsAskedToApprove) {
  struct Case {
    const char* name;
    const results::ResultFormDescription& d;
    bool verify;  // Print/Verify, else Save
    QString endoscopist;
    QString said;
  };
  const Case cases[] = {
      {"Joral Print/Verify, empty", results::editions::joralColonoscopy(), true, QString(), results::emptyResultText()},
      {"VBNX Save/Print, empty", results::editions::vbnxColonoscopy(), true, QString(), results::emptyResultText()},
      {"Joral Save, empty", results::editions::joralColonoscopy(), false, QString(), results::emptyResultText()},
      {"KOVA Save, a typed code no doctor has", results::editions::kovaSigmoidoscopy(), false, QStringLiteral("ZZ9"),
       results::unknownDoctorText(QStringLiteral("Endoscopist"), QStringLiteral("ZZ9")) + QStringLiteral(" Nothing was saved.")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The desk's client is KOVA for the Kova form and JORAL for the others, the VBNX one included.
    ResultDesk d(k.d.edition == results::Edition::Kova ? QStringLiteral("KOVA") : QStringLiteral("JORAL"));
    grantRights(d, QStringLiteral("1001"), QStringLiteral("|19|20"));
    ScriptedApproval approval;
    approval.answers = {QStringLiteral("U2")};
    results::editions::EditionFlow flow(d.app, k.d, approval);
    ResultEntries e;
    // Without an endoscopist the entries stay wholly empty and meet the empty-result refusal. With
    // one, text is added so that only the code is left to refuse.
    if (!k.endoscopist.isEmpty()) {
      e = findings(QStringLiteral("typed"));
      e.doctors.insert(0, {k.endoscopist, QStringLiteral("DR. JOSE PROTACIO RIZAL")});
    }
    EXPECT_EQ(toldBy([&] {
                if (k.verify)
                  flow.savePrint(QStringLiteral("R-A"), e);
                else
                  flow.save(QStringLiteral("R-A"), e);
              }),
              k.said);
    EXPECT_EQ(approval.asked, 0);
    EXPECT_EQ(stateOf(d, QStringLiteral("R-A")), "|-");
  }
}

// The order of the steps is the test: both desks load, the first saves, the second is refused
// twice, the first saves again, the second reloads and saves, and then the first is the one out of
// date.
TEST(ResultSaveGuard, OfTwoWorkstationsThatLoadedOneResultTheSecondToSaveIsToldWhoSavedItAndWhen) {
  // One workstation saves over a result another has open: that one's save
  // would undo the first without anybody knowing. Each kind of save, over a
  // result saved before both opened it and over a new one.
  enum class Kind { Colonoscopy, Gastro, Joral };
  struct Case {
    const char* name;
    Kind kind;
    bool savedBefore;
  };
  const Case cases[] = {{"colonoscopy, saved before", Kind::Colonoscopy, true}, {"colonoscopy, new", Kind::Colonoscopy, false},
                        {"gastro, saved before", Kind::Gastro, true},           {"gastro, new", Kind::Gastro, false},
                        {"Joral draft, saved before", Kind::Joral, true},       {"Joral draft, new", Kind::Joral, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResultDesk d(k.kind == Kind::Joral ? QStringLiteral("JORAL") : QStringLiteral("SIMC"));
    d.db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("CRUZ, LINA"), QStringLiteral("pw"));
    const QString request = k.kind == Kind::Joral    ? QStringLiteral("R-A")
                            : k.kind == Kind::Gastro ? QStringLiteral("R-C")
                                                     : QStringLiteral("R-D");
    // Where each kind of save puts its text: txtCaseNum goes to Casenum, txtResult_0 to Result1
    // and txtFinding to Findings.
    const QString column = k.kind == Kind::Gastro  ? QStringLiteral("Casenum")
                           : k.kind == Kind::Joral ? QStringLiteral("Result1")
                                                   : QStringLiteral("Findings");
    const results::ResultFormDescription& description =
        k.kind == Kind::Joral ? results::editions::joralColonoscopy() : results::colonoscopyDescription();
    // A workstation's save of the text, through a result it loaded before.
    struct Desk {
      // The flow works on this record and this approval, so it is declared last and destroyed
      // first.
      std::unique_ptr<ResultRecord> record;
      std::unique_ptr<results::OlderResult> older;
      ScriptedApproval approval;
      std::unique_ptr<results::editions::EditionFlow> flow;
    };
    // Loading is what ties a desk to the state of the result it saw; its later saves are measured
    // against that, also when there was no result yet.
    auto open = [&](core::AppState& app) {
      auto desk = std::make_unique<Desk>();
      if (k.kind == Kind::Gastro) {
        desk->older = std::make_unique<results::OlderResult>(app, results::gastroForm());
        desk->older->load(request);
      } else {
        desk->record = std::make_unique<ResultRecord>(app, description);
        desk->record->load(request);
        desk->flow = std::make_unique<results::editions::EditionFlow>(app, *desk->record, desk->approval);
      }
      return desk;
    };
    auto save = [&](Desk& desk, const QString& text) {
      return toldBy([&] {
        if (desk.older) return desk.older->save(request, gastroCase(text));
        ResultEntries e = findings(text);
        if (k.kind == Kind::Joral) {
          // Replaces the whole map, so the txtFinding text that findings() put in is not sent with
          // the Joral form.
          e.texts = {{QStringLiteral("txtResult_0"), text}};
          // The flow can come back unsaved without throwing. Thrown here, that reads "failed: not
          // saved" instead of passing for success.
          if (!desk.flow->save(request, e).saved) throw std::runtime_error("not saved");
        } else {
          desk.record->save(request, e);
        }
      });
    };
    // This desk is gone at the end of the block, so the two desks below both load the result it
    // left.
    if (k.savedBefore) {
      auto before = open(d.app);
      ASSERT_EQ(save(*before, QStringLiteral("before")), QString());
    }
    Workstation other(d, QStringLiteral("NURSE"));
    auto mine = open(d.app);
    auto theirs = open(other.app);

    EXPECT_EQ(save(*mine, QStringLiteral("mine")), QString());
    // The refusal names the moment of the save, so the expected words are built from the stored
    // SaveDate, not from a clock.
    const auto saved = d.result(request);
    ASSERT_TRUE(saved);
    const QString told =
        results::changedMeanwhileText(request, QStringLiteral("SANTOS, MARIA (1001)"), saved->dateTime(QStringLiteral("SaveDate")));
    EXPECT_TRUE(told.contains(QStringLiteral("saved by SANTOS, MARIA (1001) on "))) << told.toStdString();
    // Told whose save it would undo, as often as it tries; nothing is written.
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(attempt);
      EXPECT_EQ(save(*theirs, QStringLiteral("theirs")), told);
      EXPECT_EQ(stateOf(d, request, column), "W|mine");
      EXPECT_EQ(other.app.db().transactionDepth(), 0);
    }
    // The first workstation's own save leaves its form up to date; the
    // second saves once it has loaded the result again.
    EXPECT_EQ(save(*mine, QStringLiteral("mine again")), QString());
    theirs = open(other.app);
    EXPECT_EQ(save(*theirs, QStringLiteral("theirs")), QString());
    EXPECT_EQ(stateOf(d, request, column), "W|theirs");
    EXPECT_EQ(d.result(request)->text(QStringLiteral("ChangedBy")), "1002");
    // The roles are now reversed, and the words name the second user. The refused save writes
    // nothing, so SaveDate reads the same whichever argument is worked out first.
    EXPECT_EQ(save(*mine, QStringLiteral("mine")), results::changedMeanwhileText(request, QStringLiteral("CRUZ, LINA (1002)"),
                                                                                 d.result(request)->dateTime(QStringLiteral("SaveDate"))));
  }
}
