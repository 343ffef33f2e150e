// The four newer-design forms over the one frame: what each sends in which
// position, a save reopened box for box (the hidden ones too), the photo
// slots each on its own, what each shows and hides, and a failed save.
#include "resultfixture.h"

#include "results/forms/frmresultframe.h"
#include "results/forms/resultscreens.h"
#include "results/resultformdispatch.h"
#include "results/resultrecord.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

using namespace resulttest;
using results::ResultFormDescription;
using results::forms::frmResultFrame;

namespace {

// The check is EXPECT, not ASSERT, so a missing name is reported and null still goes back to the
// caller. textOf and setTextOf tolerate that null, because qobject_cast of null is null; a caller
// that dereferences the result needs the box to exist.
QWidget* box(QWidget* form, const QString& name) {
  QWidget* w = form->findChild<QWidget*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

// The two box types have no common text accessor, so each is tried in turn. Anything else gives a
// marker text instead of an empty string, so a comparison with "" cannot pass on a missing or
// wrong widget.
QString textOf(QWidget* form, const QString& name) {
  QWidget* w = box(form, name);
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText();
  return QStringLiteral("(no text box)");
}

// Goes through the widget's own setter, so no key events or focus changes take place. A widget
// that is neither box type is left as it is.
void setTextOf(QWidget* form, const QString& name, const QString& text) {
  QWidget* w = box(form, name);
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) edit->setPlainText(text);
}

// Every section box holds its own name between blanks, every doctor code
// box likewise, so each position shows where its value came from.
void fillEveryBox(frmResultFrame& form, const ResultFormDescription& d) {
  // Two blanks in front and one behind make trimming visible: txtMedication is expected back bare,
  // while txtTech is expected as "  txtTech ".
  for (const results::SectionDef& s : d.sections) setTextOf(&form, s.box, QStringLiteral("  %1 ").arg(s.box));
  // These are not codes of real doctors. They serve where only the value list is looked at; a test
  // that really saves must put known codes in their place first.
  for (const results::DoctorSlotDef& doc : d.doctors)
    setTextOf(&form, QStringLiteral("txtDoctorID_%1").arg(doc.index), QStringLiteral(" txtDoctorID_%1 ").arg(doc.index));
}

// One row is one form with one choice of options, so a form appears again for each answer worth
// checking.
struct FormCase {
  const ResultFormDescription& d;
  const char* request;
  QStringList checked;   // option buttons chosen before the save
  QStringList expected;  // values 1.. ; "@" the exam date-time
};

}  // namespace

// Compares the whole value list built from a filled form, position by position. The list is taken
// from the record directly and btnSave_Click is not called, so the made-up doctor codes are not
// refused.
TEST(NewerForms, EachFormSendsItsValuesInItsPositions) {
  ResultDesk d;
  // Only the two answers vary between the sigmoidoscopy rows. Doctor slots go out in the order 2,
  // 3, 0, 1, not by index, and are followed by the code of the user who is signed in, 1001.
  auto sigmoidoscopy = [](const char* biopsy, const char* rectal) {
    return QStringList{"R-G",
                       "@",
                       "txtMedication",
                       "txtIndication",
                       "txtInstrument",
                       "txtBowel",
                       "txtPreDiagnosis",
                       "txtPostDiagnosis",
                       "txtResult_0",
                       "txtResult_1",
                       "txtResult_2",
                       "txtResult_3",
                       "txtResult_4",
                       "txtResult_5",
                       "txtResult_6",
                       "txtResult_7",
                       "txtResult_8",
                       "txtResult_9",
                       "txtFinding",
                       "txtRecommendation",
                       "txtDoctorID_2",
                       "txtDoctorID_3",
                       "txtDoctorID_0",
                       "txtDoctorID_1",
                       "1001",
                       "  txtTech ",
                       biopsy,
                       rectal,
                       "txtORNumber"};
  };
  // Twenty values against the sigmoidoscopy's 29: there is no bowel or OR number box, only four
  // result boxes, and one answer at the end instead of two.
  auto upperGastro = [](const char* pylori) {
    return QStringList{"R-F",
                       "@",
                       "txtMedication",
                       "txtIndication",
                       "txtInstrument",
                       "txtPreDiagnosis",
                       "txtPostDiagnosis",
                       "txtResult_0",
                       "txtResult_1",
                       "txtResult_2",
                       "txtResult_3",
                       "txtFinding",
                       "txtRecommendation",
                       "txtDoctorID_2",
                       "txtDoctorID_3",
                       "txtDoctorID_0",
                       "txtDoctorID_1",
                       "1001",
                       "  txtTech ",
                       pylori};
  };
  // An answer left open is still sent, as the group's last option: with only optBiopsy_0 chosen
  // the rectal answer goes as "N", and with no pylori button chosen "X" goes. The empty strings in
  // the endoscopy and ERCP lists hold positions for which the form has no value; dropping one
  // would shift every value after it.
  const FormCase cases[] = {
      {results::endoscopyDescription(),
       "R-H",
       {},
       {"R-H",
        "@",
        "txtMedication",
        "txtIndication",
        "txtInstrument",
        "txtAnesthesia",
        "txtPreDiagnosis",
        "txtPostDiagnosis",
        "txtResult_0",
        "txtResult_1",
        "txtResult_2",
        "txtResult_3",
        "txtResult_4",
        "txtResult_5",
        "txtResult_6",
        "txtResult_7",
        "txtResult_8",
        "txtResult_9",
        "txtFinding",
        "txtRecommendation",
        "txtDoctorID_2",
        "txtDoctorID_3",
        "txtDoctorID_0",
        "txtDoctorID_1",
        "1001",
        "  txtTech ",
        "",
        ""}},
      {results::sigmoidoscopyDescription(), "R-G", {"optBiopsy_0"}, sigmoidoscopy("Y", "N")},
      {results::sigmoidoscopyDescription(), "R-G", {"optBiopsy_1", "optRectal_0"}, sigmoidoscopy("N", "Y")},
      {results::upperGastroDescription(), "R-F", {"pylori_1"}, upperGastro("N")},
      {results::upperGastroDescription(), "R-F", {}, upperGastro("X")},
      {results::upperGastroDescription(), "R-F", {"pylori_0"}, upperGastro("P")},
      {results::ercpDescription(),
       "R-E",
       {},
       {"R-E",
        "@",
        "txtMedication",
        "txtIndication",
        "txtInstrument",
        "",
        "",
        "txtResult_0",
        "txtResult_1",
        "txtResult_2",
        "txtResult_3",
        "txtResult_4",
        "txtResult_5",
        "txtResult_6",
        "txtResult_7",
        "",
        "",
        "txtFinding",
        "txtRecommendation",
        "txtDoctorID_2",
        "txtDoctorID_0",
        "txtDoctorID_1",
        "1001",
        "",
        ""}},
  };
  // The desk is shared by all rows, which works because no row saves a result: the rows that use
  // R-G or R-F again still open a request without one.
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString() + " " + c.checked.join(QLatin1Char(',')).toStdString());
    frmResultFrame form(d.app, c.d);
    form.setRequestNum(QString::fromLatin1(c.request));
    form.Form_Load();
    // Filling comes after Form_Load, so that what the load puts into the boxes cannot overwrite
    // the markers.
    fillEveryBox(form, c.d);
    for (const QString& option : c.checked) child<QRadioButton>(&form, option)->setChecked(true);
    // The odd 9 seconds show that the time is carried to the second. dtTime is set even on the
    // three forms that hide it, since its value is part of the exam date-time there too.
    const QDateTime when(QDate(2026, 3, 2), QTime(14, 5, 9));
    child<QDateEdit>(&form, QStringLiteral("dtDate"))->setDate(when.date());
    child<QTimeEdit>(&form, QStringLiteral("dtTime"))->setTime(when.time());
    const sql::Params v = results::ResultRecord(d.app, c.d).saveValues(form.RequestNum(), form.entries());
    // Fatal on purpose: the loop below indexes the expected list by the position in the sent one,
    // so the lengths must agree first.
    ASSERT_EQ(v.size(), c.expected.size());
    for (int i = 0; i < v.size(); ++i) {
      // Counts from 1, so a failure names the position as the expected lists number it.
      SCOPED_TRACE(i + 1);
      // Every value but the date-time is compared as text, so a null and an empty string count as
      // the same here.
      if (c.expected[i] == QLatin1String("@"))
        EXPECT_EQ(v[i].toDateTime(), when);
      else
        EXPECT_EQ(v[i].toString(), c.expected[i]);
    }
  }
}

// Saves through one form and reads back through a second one, so whatever the second shows has
// been through the database. Boxes that a form hides are compared as well, because saving a
// reopened result sends them again.
TEST(NewerForms, ASavedResultReopensWithEveryBoxTheHiddenOnesToo) {
  ResultDesk d;
  struct Case {
    const ResultFormDescription& d;
    const char* request;
    const char* option;        // chosen before the save, or ""
    // For the sigmoidoscopy only optRectal_0 is chosen. The open biopsy answer is stored as "N",
    // so optBiopsy_1 comes back checked beside it.
    QStringList checkedAfter;  // an answer left open comes back as its last option
    QString savedMessage;
    int savedStyle;
    QString savedTitle;
  };
  // The ERCP differs from the other three in its wording, its message style and its title, which
  // is why these are part of each row.
  const Case cases[] = {
      {results::endoscopyDescription(),
       "R-H",
       "",
       {},
       QStringLiteral("Data Successfully Saved!"),
       vb::vbInformation,
       QStringLiteral("Message")},
      {results::sigmoidoscopyDescription(),
       "R-G",
       "optRectal_0",
       {"optBiopsy_1", "optRectal_0"},
       QStringLiteral("Data Successfully Saved!"),
       vb::vbInformation,
       QStringLiteral("Message")},
      {results::upperGastroDescription(),
       "R-F",
       "pylori_0",
       {"pylori_0"},
       QStringLiteral("Data Successfully Saved!"),
       vb::vbInformation,
       QStringLiteral("Message")},
      {results::ercpDescription(), "R-E", "", {}, QStringLiteral("Schedule Data Successfully Saved!"), vb::vbOKOnly, vb::kApplicationTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString());
    const QString request = QString::fromLatin1(c.request);
    const QDateTime when(QDate(2026, 2, 27), QTime(16, 45, 30));
    {
      // This form lives only in the inner block. It is gone before the second one opens, so no
      // value can pass between them except through the saved row.
      frmResultFrame form(d.app, c.d);
      form.setRequestNum(request);
      form.Form_Load();
      fillEveryBox(form, c.d);
      // Replaces the marker codes with codes on file, since a save refuses a code no doctor has.
      // Slots 0 and 2 get D01, slots 1 and 3 get D02.
      for (const results::DoctorSlotDef& doc : c.d.doctors)
        setTextOf(&form, QStringLiteral("txtDoctorID_%1").arg(doc.index), doc.index % 2 ? QStringLiteral("D02") : QStringLiteral("D01"));
      // Tests the first character, so the empty string means that no button is chosen.
      if (*c.option) child<QRadioButton>(&form, QString::fromLatin1(c.option))->setChecked(true);
      child<QDateEdit>(&form, QStringLiteral("dtDate"))->setDate(when.date());
      child<QTimeEdit>(&form, QStringLiteral("dtTime"))->setTime(when.time());
      // Drops anything said while the form was opened and filled, so that the count of one below
      // covers the save alone.
      d.messages.clear();
      EXPECT_TRUE(form.btnSave_Click());
      ASSERT_EQ(d.messages.shown().size(), 1u);
      EXPECT_EQ(d.messages.last().prompt, c.savedMessage);
      EXPECT_EQ(d.messages.last().style, c.savedStyle);
      EXPECT_EQ(d.messages.last().title, c.savedTitle);
      // A good save also ends the dialog as accepted, which is what tells the caller that
      // something was stored.
      EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    frmResultFrame again(d.app, c.d);
    again.setRequestNum(request);
    again.Form_Load();
    // The expected text follows the section's own trimmed flag: a trimmed box comes back as its
    // bare name, any other with its two leading blanks and one trailing blank intact.
    for (const results::SectionDef& s : c.d.sections)
      EXPECT_EQ(textOf(&again, s.box), s.trimmed ? s.box : QStringLiteral("  %1 ").arg(s.box)) << s.box.toStdString();
    for (const results::DoctorSlotDef& doc : c.d.doctors) {
      // Only codes were entered, so a right name shows that the doctor was found by the code in
      // that slot.
      const bool odd = doc.index % 2;
      EXPECT_EQ(textOf(&again, QStringLiteral("txtDoctorID_%1").arg(doc.index)), odd ? "D02" : "D01");
      EXPECT_EQ(textOf(&again, QStringLiteral("txtDoctor_%1").arg(doc.index)), odd ? "DR. ANA SANTOS" : "DR. JOSE PROTACIO RIZAL");
    }
    // Goes over every option button on the form, so one that is checked without being listed fails
    // too. For the forms with an empty list, no button may be checked.
    for (QRadioButton* option : again.findChildren<QRadioButton*>())
      EXPECT_EQ(option->isChecked(), c.checkedAfter.contains(option->objectName())) << option->objectName().toStdString();
    EXPECT_EQ(again.entries().examDate, when);
  }
}

// Puts answers straight into the table, including ones no form would send, and looks at what the
// record makes of them on loading.
TEST(NewerForms, StoredAnswersReadAsTheirExactCodeElseTheLastOption) {
  ResultDesk d;
  // The rows must exist beforehand, because the cases only update them and an update without a
  // matching row changes nothing.
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum) VALUES ('R-F'), ('R-G')"));
  struct Case {
    const ResultFormDescription& d;
    const char* request;
    const char* column;
    QVariant stored;
    const char* group;
    const char* shown;
  };
  // Matching is exact in case and in blanks: "P" stays "P", but "p" and "P " both read as "X". "Y"
  // is a code for the biopsy and not for pylori, so there it reads as "X" as well. Null and empty
  // take the same way out.
  const Case cases[] = {
      {results::upperGastroDescription(), "R-F", "pylori", QStringLiteral("P"), "pylori", "P"},
      {results::upperGastroDescription(), "R-F", "pylori", QStringLiteral("N"), "pylori", "N"},
      {results::upperGastroDescription(), "R-F", "pylori", QStringLiteral("p"), "pylori", "X"},
      {results::upperGastroDescription(), "R-F", "pylori", QStringLiteral("Y"), "pylori", "X"},
      {results::upperGastroDescription(), "R-F", "pylori", QStringLiteral("P "), "pylori", "X"},
      {results::upperGastroDescription(), "R-F", "pylori", QString(), "pylori", "X"},
      {results::upperGastroDescription(), "R-F", "pylori", QVariant(), "pylori", "X"},
      {results::sigmoidoscopyDescription(), "R-G", "Biopsy", QStringLiteral("Y"), "optBiopsy", "Y"},
      {results::sigmoidoscopyDescription(), "R-G", "Biopsy", QStringLiteral("y"), "optBiopsy", "N"},
      {results::sigmoidoscopyDescription(), "R-G", "Biopsy", QVariant(), "optBiopsy", "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.isNull() ? std::string("NULL") : "[" + c.stored.toString().toStdString() + "]");
    // Column names are the test's own constants.
    d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET %1 = ? WHERE RequestNum = ?").arg(QString::fromLatin1(c.column)),
              {c.stored, QString::fromLatin1(c.request)});
    // Loads through the record without a form, so the fallback is shown to belong to the loading
    // and not to the option buttons.
    const auto e = results::ResultRecord(d.app, c.d).load(QString::fromLatin1(c.request));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->answers.value(QString::fromLatin1(c.group)), QString::fromLatin1(c.shown));
  }
}

// Opens the same request three times: slot 1 is picked first, then slots 0 and 2, then none. A
// slot without a pick must keep what is stored, otherwise the second save would wipe the photo of
// the first.
TEST(NewerForms, EachPhotoSlotIsStoredOnlyWhenPickedInThisOpening) {
  ResultDesk d;
  QByteArray first, second, third;
  // The last argument receives the picture's bytes, which the stored columns are compared with
  // later. Three different formats and contents would show up a mix-up of slots.
  const QString a = d.picture(QStringLiteral("a.png"), "PNG", &first);
  const QString b = d.picture(QStringLiteral("b.jpg"), "JPEG", &second);
  const QString c = d.picture(QStringLiteral("c.bmp"), "BMP", &third);
  // Each call builds a new form, so a pick from one opening cannot linger into the next. The step
  // runs between the load and the save.
  auto open = [&](auto&& step) {
    frmResultFrame form(d.app, results::endoscopyDescription());
    form.setRequestNum(QStringLiteral("R-H"));
    form.Form_Load();
    // A photo alone is no result.
    setTextOf(&form, QStringLiteral("txtFinding"), QStringLiteral("see the photos"));
    step(form);
    EXPECT_TRUE(form.btnSave_Click());
  };
  // The first opening goes through a real click, which also proves that the button is wired to its
  // own slot. The file answer must be queued before the click that asks for it.
  open([&](frmResultFrame& form) {
    d.messages.answerFile(b);
    QTest::mouseClick(child<QPushButton>(&form, QStringLiteral("cmdSearch1")), Qt::LeftButton);
    EXPECT_EQ(textOf(&form, QStringLiteral("txtpicture1")), b);
    EXPECT_EQ(textOf(&form, QStringLiteral("txtpicture")), "");
  });
  // Slot 0 has no digit in its names: Photo and txtpicture belong to it, Photo1 and txtpicture1 to
  // slot 1. A stored photo sets its slot's status to "X", while slots never picked stay null
  // instead of empty.
  auto r = d.result(QStringLiteral("R-H"));
  EXPECT_TRUE(r->isNull(QStringLiteral("Photo")));
  EXPECT_EQ(r->value(QStringLiteral("Photo1")).toByteArray(), second);
  EXPECT_TRUE(r->isNull(QStringLiteral("Photo2")));
  EXPECT_EQ(r->text(QStringLiteral("PhotoStat1")), "X");
  EXPECT_TRUE(r->isNull(QStringLiteral("PhotoStat2")));

  // The stored photo is shown again and the other box is empty, so the load also keeps the slots
  // apart. Slot 1 is deliberately not picked here.
  open([&](frmResultFrame& form) {
    EXPECT_FALSE(child<results::forms::PhotoBox>(&form, QStringLiteral("imgPhoto1"))->image().isNull());
    EXPECT_TRUE(child<results::forms::PhotoBox>(&form, QStringLiteral("imgPhoto"))->image().isNull());
    d.messages.answerFile(a);
    form.cmdSearch_Click(0);
    d.messages.answerFile(c);
    form.cmdSearch_Click(2);
  });
  // Saved again without a pick: all three stay.
  open([&](frmResultFrame& form) {
    for (const char* image : {"imgPhoto", "imgPhoto1", "imgPhoto2"})
      EXPECT_FALSE(child<results::forms::PhotoBox>(&form, QString::fromLatin1(image))->image().isNull()) << image;
    // The path boxes hold only what was picked in this opening. They stay empty beside a loaded
    // photo, and that is how a shown photo differs from one to be stored.
    for (const char* path : {"txtpicture", "txtpicture1", "txtpicture2"}) EXPECT_EQ(textOf(&form, QString::fromLatin1(path)), "");
  });
  // Read again, because the earlier record was fetched after the first save and knows nothing of
  // the two that followed.
  r = d.result(QStringLiteral("R-H"));
  EXPECT_EQ(r->value(QStringLiteral("Photo")).toByteArray(), first);
  EXPECT_EQ(r->value(QStringLiteral("Photo1")).toByteArray(), second);
  EXPECT_EQ(r->value(QStringLiteral("Photo2")).toByteArray(), third);
  EXPECT_EQ(r->text(QStringLiteral("PhotoStat2")), "X");
}

// Hidden boxes have to exist all the same: box() reports a missing one, and the value lists above
// still send what they hold.
TEST(NewerForms, EachFormShowsWhatItsDesignShowsAndOpensNewResultsNow) {
  ResultDesk d;
  struct Case {
    const ResultFormDescription& d;
    const char* request;
    QStringList hidden;
    QStringList shown;
    // Decides two things at once: whether there is a tab widget and whether the form has a
    // txtProcedureID box at all.
    bool tabs;
    // True where the doctor's name may be typed by hand, which is read off txtDoctor_0 not being
    // read-only.
    bool namesTyped;
  };
  const Case cases[] = {
      {results::endoscopyDescription(),
       "R-H",
       {"dtTime", "txtAnesthesia", "txtDoctor_1", "cmdAssistant", "txtDoctorID_2", "cmdColonoscopist", "txtDoctor_3", "txtpicture"},
       {"dtDate", "txtDoctor_0", "cmdEndoscopist", "txtTech", "cmdSearch", "cmdSearch1", "cmdSearch2", "txtProcedureID"},
       true,
       false},
      {results::sigmoidoscopyDescription(),
       "R-G",
       {"dtTime", "txtDoctor_0", "cmdEndoscopist", "txtDoctorID_1", "cmdAssistant"},
       {"txtDoctor_2", "cmdColonoscopist", "cmdAnesthesiologist", "txtBowel", "txtORNumber", "optBiopsy_0", "optRectal_1"},
       true,
       false},
      {results::upperGastroDescription(),
       "R-F",
       {"dtTime", "txtDoctor_1", "cmdAssistant", "txtDoctor_2", "cmdColonoscopist"},
       {"cmdEndoscopist", "cmdAnesthesiologist", "pylori_0", "pylori_1", "pylori_2", "txtTech"},
       false,
       true},
      {results::ercpDescription(),
       "R-E",
       {"txtpicture"},
       {"dtDate", "dtTime", "cmdEndoscopist", "cmdAssistant", "cmdColonoscopist"},
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d.form.toStdString());
    frmResultFrame form(d.app, c.d);
    form.setRequestNum(QString::fromLatin1(c.request));
    // The second of slack on either side keeps a date-time cut to whole seconds from falling
    // outside the range.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    form.Form_Load();
    // The form itself is not shown in this test, so isVisible() would be false for all its boxes.
    // isHidden() tells a box that was itself hidden from one merely waiting for its parent.
    for (const QString& name : c.hidden) EXPECT_TRUE(box(&form, name)->isHidden()) << name.toStdString();
    for (const QString& name : c.shown) EXPECT_FALSE(box(&form, name)->isHidden()) << name.toStdString();
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("SSTab1")) != nullptr, c.tabs);
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("txtProcedureID")) != nullptr, c.tabs);
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("txtDoctor_0"))->isReadOnly(), !c.namesTyped);
    // The third character of the request is its exam letter: "R-H" gives 'H', so the expected text
    // is "EXAM H".
    EXPECT_EQ(textOf(&form, QStringLiteral("txtProcedure")), QStringLiteral("EXAM ") + QLatin1Char(c.request[2]));
    // A new result starts at the time of opening, the ERCP's included.
    const QDateTime opened = form.entries().examDate;
    EXPECT_GE(opened, before);
    EXPECT_LE(opened, QDateTime::currentDateTime().addSecs(1));
    // A new result has no option checked. The last option appears only after a save, when the open
    // answer has been stored as that option.
    for (QRadioButton* option : form.findChildren<QRadioButton*>()) EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
  }
}

// Checks that two separate tables agree: the form name chosen for a letter must be one that
// addResultForms has registered. A name on one side only would leave that request without a form.
TEST(NewerForms, TheDispatchOpensEachFormForItsLetter) {
  results::ResultFormRegistry forms;
  results::forms::addResultForms(forms);
  for (const char* letter : {"D", "E", "F", "G", "H"}) {
    const QString form = results::ResultFormFor(QStringLiteral("SIMC"), QString::fromLatin1(letter));
    EXPECT_NE(forms.find(form), nullptr) << letter << " " << form.toStdString();
  }
}

// Covers two refusals, one from the database during the save and one for an unknown request. Both
// must leave the result table empty.
TEST(NewerForms, AFailedSaveStoresNothingSaysWhyAndKeepsTheForm) {
  ResultDesk d;
  // Without this column the photo of slot 2 cannot be stored, while the text and the other two
  // photos have their columns. That makes it a save that fails in part and has to be undone as a
  // whole.
  d.db.exec(QStringLiteral("ALTER TABLE CLINICAL_AREA..tbEndoResult DROP COLUMN Photo2"));
  frmResultFrame form(d.app, results::endoscopyDescription());
  form.setRequestNum(QStringLiteral("R-H"));
  form.Form_Load();
  setTextOf(&form, QStringLiteral("txtFinding"), QStringLiteral("kept"));
  // All three slots are picked, so that the save has a photo for the missing column as well as for
  // the present ones.
  for (int slot : {0, 1, 2}) {
    d.messages.answerFile(d.picture(QStringLiteral("p%1.png").arg(slot), "PNG"));
    form.cmdSearch_Click(slot);
  }
  d.messages.clear();
  EXPECT_FALSE(form.btnSave_Click());
  ASSERT_EQ(d.messages.shown().size(), 1u);
  EXPECT_EQ(d.messages.last().style, vb::vbCritical);
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(textOf(&form, QStringLiteral("txtFinding")), "kept");
  // Neither the row nor an open transaction may be left behind. A depth above 0 would pull later
  // work on this connection into the failed save.
  EXPECT_FALSE(d.result(QStringLiteral("R-H")));
  EXPECT_EQ(d.conn().transactionDepth(), 0);
  // The request's own status is read from the master table, since marking it as done without a
  // result would be the other half of a partly kept save.
  EXPECT_EQ(d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = 'R-H'"))
                ->text(QStringLiteral("RequestStatus")),
            "");

  // A request the patient information does not know: said, nothing saved.
  frmResultFrame unknown(d.app, results::ercpDescription());
  unknown.setRequestNum(QStringLiteral("R-NONE"));
  unknown.Form_Load();
  // Cleared after the load, so that the prompt checked below is the one the save gives.
  d.messages.clear();
  EXPECT_FALSE(unknown.btnSave_Click());
  EXPECT_TRUE(d.messages.last().prompt.contains(QStringLiteral("\"R-NONE\" is not on file")));
  // Asks for any row at all, with no request named, so it covers both failed saves of this test.
  EXPECT_FALSE(d.row(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbEndoResult")));
}
