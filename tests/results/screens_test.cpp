// The result screens offscreen: the search on Enter, the request list and
// its dispatch, the colonoscopy form end to end, and the older forms.
#include "resultfixture.h"

#include "platform/reports/report.h"
#include "results/editions/editiondescriptions.h"
#include "results/forms/frmbronchospy.h"
#include "results/forms/frmgastro.h"
#include "results/forms/frmresult.h"
#include "results/forms/frmresultframe.h"
#include "results/forms/frmresultmaster.h"
#include "results/forms/frmuppergas.h"
#include "results/forms/resultscreens.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace resulttest;
using namespace results::forms;

namespace {

// Runs the step on the modal window named once it is the active one.
void onModal(const QString& name, std::function<void(QWidget*)> step, int tries = 400) {
  // The timer fires inside the event loop that the modal window itself runs, so this must be
  // called before the window is opened. Each try waits 5 ms, which gives 400 retries roughly two
  // seconds. The step is copied, but the locals it captures by reference have to live until it has
  // run.
  QTimer::singleShot(5, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == name) {
      // Focus and key presses reach only the active window.
      EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << name.toStdString();
      // The step runs even when the wait above failed, because EXPECT does not stop here; the
      // steps close the window, and the caller stays blocked until that happens.
      step(w);
    } else if (tries > 0)
      onModal(name, step, tries - 1);
    else {
      // Giving up also closes whatever modal window is active, since the test would otherwise hang
      // in that window's event loop.
      ADD_FAILURE() << "no modal window " << name.toStdString();
      if (w) w->close();
    }
  });
}

QString lineText(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
QString plainText(QWidget* w, const char* name) { return child<QPlainTextEdit>(w, name)->toPlainText(); }

}  // namespace

TEST(ResultScreens, MasterSearchesOnEnterInUpperCaseAndSelectsThePatient) {
  ResultDesk d;
  QString number, name, mode;
  size_t requests = 0;
  // The callback only notes what it receives, so an empty number later means that no patient was
  // taken. The locals it writes to are declared first and therefore outlive the list.
  frmResultMaster master(d.app, [&](QWidget*, const QString& n, const QString& nm, const QString& m, const sql::Rows& rows) {
    number = n;
    name = nm;
    mode = m;
    requests = rows.size();
  });
  master.setFormMode(QStringLiteral("R"));
  master.Form_Load();
  master.show();
  auto* search = child<QLineEdit>(&master, "txtSearch");
  auto* grid = child<ui::ListGrid>(&master, "grdTable");
  // Keys are sent one by one in lower case, so the check that follows covers the conversion as it
  // happens in the box, before any search.
  QTest::keyClicks(search, "o'har");
  EXPECT_EQ(search->text(), "O'HAR");
  EXPECT_EQ(ui::cellText(grid, 0, 1), QString());  // nothing searched before Enter
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_FALSE(ui::cellText(grid, 0, 1).isEmpty());
  EXPECT_EQ(ui::cellText(grid, 0, 1), "H300");
  // A search without rows keeps the list, but none of its rows is taken
  // while the box holds that search.
  search->setText(QStringLiteral("ZZZ"));
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(ui::cellText(grid, 0, 1), "H300");
  // The centre of the first row's cell is worked out once and serves both attempts, which holds
  // because the list keeps its rows in between.
  const QPoint cell = grid->visualRect(grid->model().index(0, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
  // Both a click and a double click were tried on a visible row, and the callback still has not
  // run.
  EXPECT_EQ(number, QString());
  // Enter is not pressed again: putting the earlier search text back in the box is enough for the
  // row to be taken.
  search->setText(QStringLiteral("O'HAR"));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_EQ(number, "H300");
  EXPECT_EQ(name, "O'HARA, LINDA M");
  // The mode given to setFormMode comes back through the callback unchanged, together with the
  // patient's request rows.
  EXPECT_EQ(mode, "R");
  EXPECT_EQ(requests, 8u);
}

// The main window that opens the list is deleted when it closes, before the
// screens that own the list: the list must not go with it, nor twice.
TEST(ResultScreens, TheMasterListOutlivesTheWindowThatOpenedIt) {
  ResultDesk d;
  core::MainMenuScreens screens;
  // Held by pointer so that the test can choose the moment of destruction, after the window is
  // gone.
  auto owner = std::make_unique<ResultScreens>(d.app);
  owner->addTo(screens);
  ASSERT_TRUE(screens.frmResultMaster);
  auto* window = new QWidget;
  // Round 0 opens the list from a real window and then deletes that window. Round 1 passes a null
  // window, and deleting null does nothing, so it shows that the list still opens without its
  // first parent.
  for (int round = 0; round < 2; ++round) {
    bool shown = false;
    // Queued before the call below, which returns only after the list is closed; that is why the
    // flag can be checked straight after it.
    onModal(QStringLiteral("frmResultMaster"), [&](QWidget* w) {
      shown = true;
      w->close();
    });
    screens.frmResultMaster(d.app, window, QStringLiteral("R"));
    EXPECT_TRUE(shown);
    delete window;  // the list is opened again after its window went
    window = nullptr;
  }
  // If the window had taken the list with it, this would delete the list a second time.
  owner.reset();
}

TEST(ResultScreens, RequestListOpensTheDispatchedFormOrSaysThereIsNone) {
  ResultDesk d;
  results::ResultFormRegistry forms;
  QStringList opened;
  // Only one form is registered, and its opener notes the request number instead of showing a
  // window, so the dispatch is seen without another modal loop.
  forms.add(QStringLiteral("frmColonoscopy"), [&](core::AppState&, QWidget*, const QString& r) { opened << r; });
  const sql::Rows rows = d.conn().call(QStringLiteral("sp_endo_GetResult"), {QStringLiteral("H300")});
  // Finds a row by the request number in column 1, so the test does not depend on the order in
  // which the procedure returns the rows. The result is -1 when the request is absent.
  auto rowOf = [&](ui::ListGrid* grid, const QString& request) {
    for (int r = 0; r < grid->rowCount(); ++r)
      if (ui::cellText(grid, r, 1) == request) return r;
    return -1;
  };
  {
    frmResult list(d.app, forms);
    list.bindRequests(rows);
    auto* grid = child<ui::ListGrid>(&list, "grdTable");
    grid->setCurrentCell(rowOf(grid, QStringLiteral("R-D")), 1);
    list.cmdSelect_Click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("R-D")});
    EXPECT_EQ(list.result(), QDialog::Accepted);
  }
  // Two ways to have nothing to open: R-E is a listed request for which the registry offers no
  // form, and the empty string stands for a list that was never given rows, so no row is current.
  for (const char* request : {"R-E", ""}) {
    SCOPED_TRACE(request);
    // One desk serves both passes, and the check below wants exactly one message, so the previous
    // pass's message has to go first.
    d.messages.clear();
    frmResult list(d.app, forms);
    if (*request) {
      list.bindRequests(rows);
      auto* grid = child<ui::ListGrid>(&list, "grdTable");
      grid->setCurrentCell(rowOf(grid, QString::fromLatin1(request)), 1);
    }
    list.cmdSelect_Click();
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, "No available result for the exam.");
    EXPECT_EQ(d.messages.last().title, "MESSAGE");
    // Still the single R-D entry from the first block, so neither pass reached an opener.
    EXPECT_EQ(opened.size(), 1);
  }
}

TEST(ResultScreens, ColonoscopyIsSavedWithDoctorsSectionsAndPhotoAndReopensAsSaved) {
  ResultDesk d;
  QByteArray photo;
  // Besides writing the file, this hands back its bytes, which are later compared with the stored
  // column.
  const QString path = d.picture(QStringLiteral("polyp.jpg"), "JPEG", &photo);
  {
    frmResultFrame form(d.app, results::colonoscopyDescription());
    // The blanks around the number are deliberate: the form has to show and save R-D without them.
    form.setRequestNum(QStringLiteral(" R-D "));
    form.Form_Load();
    EXPECT_EQ(lineText(&form, "txtLname"), "O'HARA");
    EXPECT_EQ(lineText(&form, "txtRequestnum"), "R-D");
    EXPECT_EQ(lineText(&form, "txtAttendingDr"), "DR. JOSE PROTACIO RIZAL");
    EXPECT_EQ(lineText(&form, "txtNationality"), "FILIPINO");
    child<QLineEdit>(&form, "txtDoctor_2")->setText(QStringLiteral("SAN"));
    // The answer is queued before the click, because the picker consumes it while the click is
    // being handled. The text already typed, SAN, is what the picker is asked for.
    d.picker.answers.push_back(QStringLiteral("D02"));
    QTest::mouseClick(child<QPushButton>(&form, "cmdColonoscopist"), Qt::LeftButton);
    EXPECT_EQ(d.picker.requests.back().text, "SAN");
    EXPECT_EQ(lineText(&form, "txtDoctor_2"), "DR. ANA SANTOS");
    EXPECT_EQ(lineText(&form, "txtDoctorID_2"), "D02");
    // The apostrophe has to come back unchanged on this form, unlike on the gastro form, which
    // stores a backquote in its place.
    child<QPlainTextEdit>(&form, "txtResult_3")->setPlainText(QStringLiteral("6 mm polyp, it's removed"));
    child<QPlainTextEdit>(&form, "txtFinding")->setPlainText(QStringLiteral("  polyp  "));
    // Trimming differs by field: the padded finding is stored as "polyp", while this name keeps
    // its outer blanks through save and reload.
    child<QLineEdit>(&form, "txtTech")->setText(QStringLiteral(" R. CRUZ "));
    // The rectal pair is left alone on purpose; it is saved as N and comes back with its second
    // button checked.
    child<QRadioButton>(&form, "optBiopsy_0")->setChecked(true);
    d.messages.answerFile(path);
    QTest::mouseClick(child<QPushButton>(&form, "cmdSearch"), Qt::LeftButton);
    EXPECT_EQ(lineText(&form, "txtpicture"), path);
    EXPECT_FALSE(child<PhotoBox>(&form, "imgPhoto")->image().isNull());
    EXPECT_TRUE(form.btnSave_Click());
    EXPECT_EQ(d.messages.last().prompt, "Data Successfully Saved!");
    EXPECT_EQ(d.messages.last().title, "Message");
  }
  // The form has gone out of scope by now, so what follows is checked against the database row and
  // not against anything the form still holds.
  const auto saved = d.result(QStringLiteral("R-D"));
  ASSERT_TRUE(saved);
  // The stored photo equals the file byte for byte, so the picture must not be encoded again on
  // its way to the column.
  EXPECT_EQ(saved->value(QStringLiteral("Photo")).toByteArray(), photo);
  EXPECT_EQ(saved->text(QStringLiteral("colonoscopist")), "DR. ANA SANTOS");
  EXPECT_EQ(saved->text(QStringLiteral("Findings")), "polyp");
  EXPECT_EQ(saved->text(QStringLiteral("rectal")), "N");

  frmResultFrame again(d.app, results::colonoscopyDescription());
  again.setRequestNum(QStringLiteral("R-D"));
  again.Form_Load();
  EXPECT_EQ(plainText(&again, "txtResult_3"), "6 mm polyp, it's removed");
  EXPECT_EQ(lineText(&again, "txtTech"), " R. CRUZ ");
  EXPECT_EQ(lineText(&again, "txtDoctorID_2"), "D02");
  EXPECT_TRUE(child<QRadioButton>(&again, "optBiopsy_0")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(&again, "optRectal_1")->isChecked());
  // The path box stays empty on reopening although the picture is shown: the image comes from the
  // saved bytes, not from the file that was picked.
  EXPECT_EQ(lineText(&again, "txtpicture"), "");
  EXPECT_FALSE(child<PhotoBox>(&again, "imgPhoto")->image().isNull());
  // A reopened form carries the date of the saved result rather than the time of reopening.
  EXPECT_EQ(again.entries().examDate, saved->dateTime(QStringLiteral("ResultDate")));

  // Save/Print: the save and its message first, then the report's preview.
  d.messages.clear();
  bool previewed = false;
  // The message list is checked inside the step, while the preview is open; checking it afterwards
  // would not prove that the save came first.
  onModal(QStringLiteral("frmReportViewer"), [&](QWidget* viewer) {
    previewed = true;
    EXPECT_EQ(d.messages.prompts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    viewer->close();
  });
  again.btnSavePrint_Click();
  EXPECT_TRUE(previewed);
}

TEST(ResultScreens, ARequestNoResultMayBeEnteredForIsSaidAtOpeningAndNoFormIsShown) {
  // Through the openers the request list calls: the generic, an older and
  // two client editions' forms, on a request not on file, revoked, or whose
  // result was cancelled; a live request opens as a check of the watch.
  struct Case {
    const char* request;
    const char* status;  // set on the request first, when given
    QString said;        // "" when the form opens
  };
  // In order: a number not on file, status R for revoked, status X for cancelled, and a live
  // request with blanks around it that has to open. An empty text marks the case where a form is
  // expected.
  const Case cases[] = {{"R-ZZ", nullptr, results::unknownRequestText(QStringLiteral("R-ZZ"))},
                        {"R-D", "R", results::revokedRequestText(QStringLiteral("R-D"))},
                        {"R-D", "X", results::cancelledResultText(QStringLiteral("R-D"))},
                        {" R-D ", nullptr, QString()}};
  results::ResultFormRegistry forms;
  addResultForms(forms);
  for (const QString& name : {results::colonoscopyDescription().form, QStringLiteral("frmGastro"),
                              results::editions::joralColonoscopy().form, results::editions::kovaSigmoidoscopy().form}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(name.toStdString() + " " + k.request);
      // Each of the 16 passes, four forms by four cases, gets its own desk, so a status set for
      // one case cannot leak into the next.
      ResultDesk d;
      if (k.status)
        d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = ? WHERE RequestNum = 'R-D'"),
                  {QString::fromLatin1(k.status)});
      // A form shown for typing is noted and closed.
      QStringList shown;
      // A repeating timer is used in place of onModal, which would report a failure in the cases
      // where no window may appear. It is declared after the list it writes to, so it is destroyed
      // first.
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
          shown << w->objectName();
          w->close();
        }
      });
      watch.start(10);
      const results::ResultFormOpener* opener = forms.find(name);
      // ASSERT rather than EXPECT, since the pointer is dereferenced next.
      ASSERT_NE(opener, nullptr);
      (*opener)(d.app, nullptr, QString::fromLatin1(k.request));
      if (k.said.isEmpty()) {
        // Comparing whole lists proves that the form opened exactly once and under its own name.
        EXPECT_EQ(shown, QStringList{name});
        EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
        continue;
      }
      EXPECT_TRUE(shown.isEmpty());
      ASSERT_EQ(d.messages.shown().size(), 1u);
      EXPECT_EQ(d.messages.last().prompt, k.said);
      EXPECT_EQ(d.messages.last().title, "Message");
      EXPECT_EQ(d.messages.last().style, vb::vbInformation);
      // A refusal must not leave a result row behind for any request.
      EXPECT_FALSE(d.row(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoResult")));
    }
  }
}

TEST(ResultScreens, NonPicturePickIsRefusedAndTheFormKeepsItsEntries) {
  ResultDesk d;
  frmResultFrame form(d.app, results::colonoscopyDescription());
  form.setRequestNum(QStringLiteral("R-D"));
  form.Form_Load();
  child<QPlainTextEdit>(&form, "txtFinding")->setPlainText(QStringLiteral("kept"));
  d.messages.answerFile(d.file(QStringLiteral("scan.pdf"), "%PDF-1.4 not a picture"));
  form.cmdSearch_Click(0);
  // The message names the refused file; the path box below stays empty, so the pick leaves no
  // trace on the form.
  EXPECT_TRUE(d.messages.last().prompt.contains(QStringLiteral("scan.pdf")));
  EXPECT_EQ(lineText(&form, "txtpicture"), "");
  EXPECT_EQ(plainText(&form, "txtFinding"), "kept");
}

TEST(ResultScreens, GastroStoresBackquotesKeepsItsEndoscopistAndExportsRtf) {
  ResultDesk d;
  {
    frmGastro form(d.app);
    form.setRequestNum(QStringLiteral("R-C"));
    form.Form_Load();
    EXPECT_EQ(lineText(&form, "txtProcedure"), "EXAM C");
    QTest::keyClicks(child<QLineEdit>(&form, "txtResult_0"), "5'4");
    QTest::keyClicks(child<QPlainTextEdit>(&form, "txtRemarks"), "pt's");
    // Code and name are set directly, with no picker answer queued, so the save has to take both
    // from the boxes as they stand.
    child<QLineEdit>(&form, "txtEndoscopistID")->setText(QStringLiteral("D01"));
    child<QLineEdit>(&form, "txtEndoscopist")->setText(QStringLiteral("DR. JOSE PROTACIO RIZAL"));
    EXPECT_TRUE(form.SaveResult());
    EXPECT_EQ(d.messages.last().prompt, "Result Successfully Saved");
  }
  // Typed as 5'4 and stored as 5`4; the remarks get the same replacement.
  EXPECT_EQ(d.result(QStringLiteral("R-C"))->text(QStringLiteral("Result1")), "5`4");
  EXPECT_EQ(d.result(QStringLiteral("R-C"))->text(QStringLiteral("Remarks")), "pt`s");
  frmGastro again(d.app);
  again.setRequestNum(QStringLiteral("R-C"));
  again.Form_Load();
  EXPECT_EQ(lineText(&again, "txtEndoscopist"), "DR. JOSE PROTACIO RIZAL");
  // Saved again with nothing edited: had loading failed to restore the endoscopist's code, this
  // save would overwrite it with a blank.
  EXPECT_TRUE(again.SaveResult());
  EXPECT_EQ(d.result(QStringLiteral("R-C"))->text(QStringLiteral("EndoscopistID")), "D01");

  // Save to Disk: a cancelled dialog writes nothing; ".rtf" only when missing.
  const QDir dir(d.files.path());
  d.messages.answerFile(QString());
  again.SaveDisk();
  EXPECT_TRUE(dir.entryList({QStringLiteral("*.rtf")}).isEmpty());
  // The first name gains the extension and the second keeps the one it has, so "second.rtf" must
  // not turn into "second.rtf.rtf".
  for (const char* chosen : {"gastro", "second.rtf"}) {
    d.messages.answerFile(dir.filePath(QString::fromLatin1(chosen)));
    again.SaveDisk();
  }
  // QDir lists by name unless told otherwise, so the expected order is alphabetical and not the
  // order of saving.
  EXPECT_EQ(dir.entryList({QStringLiteral("*.rtf")}), (QStringList{QStringLiteral("gastro.rtf"), QStringLiteral("second.rtf")}));
  QProcess unrtf;
  // Needs the unrtf program on the machine's path; without it the wait fails and the test stops
  // here.
  unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), dir.filePath(QStringLiteral("gastro.rtf"))});
  ASSERT_TRUE(unrtf.waitForFinished(20000));
  const QString text = QString::fromUtf8(unrtf.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("GASTRO/COLON/RECTUM ENDOSCOPY RESULT"))) << text.toStdString();
  // The patient's name keeps its real apostrophe in the export, while the remark shows the
  // backquote it was stored with.
  EXPECT_TRUE(text.contains(QStringLiteral("O'HARA"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("pt`s"))) << text.toStdString();
  // A folder that cannot be written says so.
  d.messages.clear();
  d.messages.answerFile(dir.filePath(QStringLiteral("no/such/folder/x")));
  again.SaveDisk();
  ASSERT_FALSE(d.messages.shown().empty());
  EXPECT_TRUE(d.messages.last().prompt.startsWith(QStringLiteral("The result was not written to disk")));
}

TEST(ResultScreens, UpperGiRunsTheEndoscopistPickerOnLoadAndShowsTheSavedName) {
  ResultDesk d;
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, Casenum, EndoscopistID, Endoscopist)"
                     " VALUES ('R-A', 'U-1', 'D01', 'DR. RIZAL (AS SAVED)')"));
  // The stored name differs from the doctor's usual one, and no picker answer is queued during
  // loading, so the check below can only pass if the saved name wins.
  frmUpperGas form(d.app);
  form.setRequestNum(QStringLiteral("R-A"));
  form.Form_Load();
  EXPECT_EQ(lineText(&form, "txtEndoscopist"), "DR. RIZAL (AS SAVED)");
  EXPECT_EQ(lineText(&form, "txtCaseNum"), "U-1");
  // A code picked from the list runs the picker once more with that code, no loop.
  d.picker.answers.push_back(QStringLiteral("D02"));
  // Changing the text is enough to start the picker; no button is pressed. The picked code then
  // replaces SA in the same box, which is a text change of its own.
  child<QLineEdit>(&form, "txtEndoscopistID")->setText(QStringLiteral("SA"));
  EXPECT_EQ(lineText(&form, "txtEndoscopistID"), "D02");
  EXPECT_EQ(lineText(&form, "txtEndoscopist"), "DR. ANA SANTOS");
  EXPECT_TRUE(d.picker.answers.empty());
  EXPECT_TRUE(form.SaveResult());
  EXPECT_EQ(d.result(QStringLiteral("R-A"))->text(QStringLiteral("Endoscopist")), "DR. ANA SANTOS");
}

TEST(ResultScreens, BronchoscopyStoresItsGroupsAndReopensThem) {
  ResultDesk d;
  {
    frmBronchospy form(d.app);
    form.setRequestNum(QStringLiteral("R-B"));
    form.Form_Load();
    // A new form starts with neither button chosen, so the test saves it that way.
    EXPECT_FALSE(child<QRadioButton>(&form, "optAnesthesia_0")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&form, "optAnesthesia_1")->isChecked());
    child<QCheckBox>(&form, "chkBronx_1")->setChecked(true);
    child<QCheckBox>(&form, "chkOthers_5")->setChecked(true);
    QTest::keyClicks(child<QPlainTextEdit>(&form, "txtFindings"), "twenty characters!!!");
    // The 20 characters typed are cut to the first 15, which is the limit for typing in this box.
    EXPECT_EQ(plainText(&form, "txtFindings"), "twenty characte");
    EXPECT_TRUE(form.SaveResult());
  }
  const auto r = d.result(QStringLiteral("R-B"));
  // Check boxes of a group are stored as flags joined by bars, counted from zero: chkBronx_1 sets
  // the second of three, and chkOthers_5 the sixth of twelve.
  EXPECT_EQ(r->text(QStringLiteral("result6")), "0|1|0");
  EXPECT_EQ(r->text(QStringLiteral("result12")), "0|0|0|0|0|1|0|0|0|0|0|0");
  EXPECT_EQ(r->text(QStringLiteral("Result2")), "1");
  frmBronchospy again(d.app);
  again.setRequestNum(QStringLiteral("R-B"));
  again.Form_Load();
  EXPECT_TRUE(child<QCheckBox>(&again, "chkBronx_1")->isChecked());
  // No button was chosen before the save, yet the reopened form has the second one checked: an
  // unanswered choice does not come back as unanswered.
  EXPECT_TRUE(child<QRadioButton>(&again, "optAnesthesia_1")->isChecked());

  // Findings saved longer than the box takes are shown and saved again whole.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET Findings = 'ENDOBRONCHIAL LESION' WHERE RequestNum = 'R-B'"));
  // The text put in the row has 20 characters, five more than can be typed, so the limit must not
  // apply to text that is loaded or saved.
  frmBronchospy third(d.app);
  third.setRequestNum(QStringLiteral("R-B"));
  third.Form_Load();
  EXPECT_EQ(plainText(&third, "txtFindings"), "ENDOBRONCHIAL LESION");
  EXPECT_TRUE(third.SaveResult());
  EXPECT_EQ(d.result(QStringLiteral("R-B"))->text(QStringLiteral("Findings")), "ENDOBRONCHIAL LESION");
}

// Laid out for 760 pixels, the older forms open no taller than the screen
// they are on (here the test platform's 800 x 600): the whole form is
// within reach, its pages scrolling and its buttons in sight below them.
TEST(ResultScreens, TheOlderFormsFitTheScreenWithTheirButtonsInSight) {
  ResultDesk d;
  frmGastro gastro(d.app);
  frmUpperGas upperGi(d.app);
  frmBronchospy broncho(d.app);
  struct Case {
    // A reference, so each case works on one of the forms declared above, and those must outlive
    // the table.
    frmOlderResult& form;
    const char* request;
    const char* save;
    const char* lastField;
  };
  const Case cases[] = {
      {gastro, "R-C", "cmdSave", "rtfHistopath"}, {upperGi, "R-A", "btnSave", "txtFindings"}, {broncho, "R-B", "cmdSave", "txtFindings"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form.objectName().toStdString());
    c.form.setRequestNum(QString::fromLatin1(c.request));
    ASSERT_TRUE(c.form.Form_Load());
    c.form.show();
    // The frame's size is dependable only once the window system has shown the window, so the
    // measuring waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.form));
    // Available geometry leaves out space taken by panels, and the frame geometry compared with it
    // includes the title bar.
    const QRect free = c.form.screen()->availableGeometry();
    EXPECT_LE(c.form.frameGeometry().height(), free.height());
    EXPECT_LE(c.form.frameGeometry().width(), free.width());
    auto* save = child<QPushButton>(&c.form, c.save);
    EXPECT_TRUE(save->isVisible());
    // isVisible stays true for a widget that lies beyond the window's edge, so the button's
    // rectangle is mapped to form coordinates and checked against the form's own area.
    const QRect shown(save->mapTo(&c.form, QPoint(0, 0)), save->size());
    EXPECT_TRUE(c.form.rect().contains(shown)) << "the save button lies outside the window";
    // A field further down is reached by scrolling, not cut off.
    auto* pages = child<QScrollArea>(&c.form, "scrPages");
    QWidget* field = child<QWidget>(&c.form, c.lastField);
    // Being inside the scroll area's content is what makes the field reachable, even when it is
    // out of view at first.
    EXPECT_TRUE(pages->widget()->isAncestorOf(field));
    c.form.close();
  }
}

// Each form names itself in its title bar; a form without a title showed
// the program's name, "Endoscopy", whatever it was.
TEST(ResultScreens, EveryResultFormHasATitleOfItsOwn) {
  ResultDesk d;
  struct Case {
    const results::ResultFormDescription& description;
    const char* title;
  };
  for (const Case& c :
       {Case{results::endoscopyDescription(), "Endoscopy Result Entry"},
        Case{results::sigmoidoscopyDescription(), "Sigmoidoscopy Result Entry"},
        Case{results::upperGastroDescription(), "Upper Gastrointestinal Result Entry"},
        Case{results::ercpDescription(), "ERCP Result Entry"}, Case{results::colonoscopyDescription(), "Colonoscopy Result Entry"}}) {
    SCOPED_TRACE(c.description.form.toStdString());
    // Form_Load is not called, so the title has to be set by construction alone.
    frmResultFrame form(d.app, c.description);
    EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.title));
  }
  EXPECT_EQ(frmUpperGas(d.app).windowTitle(), "Upper GI Endoscopy Result Entry");
  EXPECT_EQ(frmGastro(d.app).windowTitle(), "Gastro/Colon/Rectum Endoscopy Result Entry");
  EXPECT_EQ(frmBronchospy(d.app).windowTitle(), "Bronchospy Result Entry");
}
