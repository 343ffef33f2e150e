// The doctors' rows of every result form: Enter in a doctor's box acts for
// that row alone, as the row's own "..." does, never for the row whose
// button happens to be the form's default; and the keys typed on through the
// doctors' list reach it, then the box after the row.
#include "everyresultform.h"

#include "core/forms/pickers.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace resulttest;
using results::ResultFormDescription;
using results::forms::frmResultFrame;
using testsupport::Typed;
using testsupport::typeAhead;

namespace {

QLineEdit* box(QWidget* form, const QString& name) { return testsupport::child<QLineEdit>(form, name); }

using Shown = std::vector<std::pair<QString, QString>>;
Shown rowsShown(QWidget* form, const std::vector<RowNames>& rows) {
  Shown shown;
  for (const RowNames& r : rows) shown.emplace_back(box(form, r.code)->text(), box(form, r.name)->text());
  return shown;
}

void showActive(QWidget* form) {
  form->show();
  form->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form));
}

// Runs `check` for each doctor row of the form, each on a fresh opening shown
// and active, so the rows before it stand as loaded.
void forEachRow(const resulttest::FormCase& c, const std::function<void(ResultDesk&, OpenDoctorsForm&, size_t row)>& check) {
  for (size_t row = 0;; ++row) {
    ResultDesk d(c.client);
    OpenDoctorsForm f;
    c.open(d, f);
    if (row >= f.rows.size()) return;
    SCOPED_TRACE(f.rows[row].button.toStdString());
    showActive(f.form.get());
    check(d, f, row);
  }
}

}  // namespace

TEST(ResultDoctorRows, EnterInADoctorsBoxActsForThatRowAlone) {
  for (const resulttest::FormCase& c : everyResultForm()) {
    SCOPED_TRACE(c.name.toStdString());
    struct Road {
      const char* what;
      bool inCode;
    };
    for (const Road road : {Road{"the name box", false}, Road{"the code box", true}}) {
      SCOPED_TRACE(road.what);
      forEachRow(c, [&](ResultDesk& d, OpenDoctorsForm& f, size_t row) {
        const RowNames& r = f.rows[row];
        if (road.inCode && !r.codeLookedUp && !r.codeListed) return;  // a code box no one types in
        QLineEdit* typedIn = box(f.form.get(), road.inCode ? r.code : r.name);
        const Shown before = rowsShown(f.form.get(), f.rows);
        typedIn->setFocus();
        QString typed;
        if (road.inCode) {
          typedIn->clear();
          typed = r.codeLookedUp ? QStringLiteral("D02") : QStringLiteral("D0");
        } else if (r.nameTyped) {
          box(f.form.get(), r.code)->clear();
          typedIn->clear();
          typed = QStringLiteral("SAN");
        }
        QTest::keyClicks(typedIn, typed);
        const bool listed = !(road.inCode && r.codeLookedUp);
        if (listed) d.picker.answers.push_back(QStringLiteral("D02"));
        QTest::keyClick(typedIn, Qt::Key_Return);

        EXPECT_EQ(d.picker.requests.size(), listed ? 1u : 0u) << "the row's own list, once";
        if (listed && r.searchesTyped && !d.picker.requests.empty() && !typed.isEmpty()) {
          EXPECT_EQ(d.picker.requests.front().text, typed);
        }
        EXPECT_EQ(box(f.form.get(), r.code)->text(), "D02");
        EXPECT_EQ(box(f.form.get(), r.name)->text(), "DR. ANA SANTOS");
        const Shown after = rowsShown(f.form.get(), f.rows);
        for (size_t other = 0; other < f.rows.size(); ++other) {
          if (other == row) continue;
          EXPECT_EQ(after[other], before[other]) << "row " << f.rows[other].button.toStdString() << " changed";
        }
        EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
      });
    }
  }
}

// Enter in a box that is no doctor's (the exam's boxes, the sections) picks
// no doctor for any row.
TEST(ResultDoctorRows, EnterInAnotherBoxPicksNoDoctor) {
  for (const resulttest::FormCase& c : everyResultForm()) {
    SCOPED_TRACE(c.name.toStdString());
    ResultDesk d(c.client);
    OpenDoctorsForm f;
    c.open(d, f);
    showActive(f.form.get());
    QStringList doctorBoxes;
    for (const RowNames& r : f.rows) doctorBoxes << r.code << r.name;
    const Shown before = rowsShown(f.form.get(), f.rows);
    int tried = 0;
    for (QLineEdit* other : f.form->findChildren<QLineEdit*>()) {
      if (doctorBoxes.contains(other->objectName()) || other->objectName().isEmpty() || other->objectName().startsWith(QLatin1String("qt_")) ||
          !other->isVisible() || !other->isEnabled())
        continue;
      other->setFocus();
      QTest::keyClick(other, Qt::Key_Return);
      ++tried;
    }
    EXPECT_GT(tried, 0);
    EXPECT_TRUE(d.picker.requests.empty()) << "a doctors' list opened for " << d.picker.requests.size() << " Enter(s)";
    EXPECT_EQ(rowsShown(f.form.get(), f.rows), before);
  }
}

// At machine speed, through the doctors' list itself: the name or the button,
// the list's search typed on, Enter to pick, then text for the box after
// the row. The pick runs on before the next key is read, so that text lands
// there and nowhere else.
TEST(ResultDoctorRows, KeysTypedOnThroughTheDoctorsListReachTheBoxAfterTheRow) {
  struct Road {
    const char* what;
    const ResultFormDescription& d;
    const char* request;
    int row;
    bool byButton;
  };
  const Road roads[] = {
      {"colonoscopy, the endoscopist's name", results::colonoscopyDescription(), "R-D", 0, false},
      {"colonoscopy, the assistant's name", results::colonoscopyDescription(), "R-D", 1, false},
      {"colonoscopy, the assistant's button", results::colonoscopyDescription(), "R-D", 1, true},
      {"ERCP, the endoscopist's button", results::ercpDescription(), "R-E", 0, true},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    ResultDesk d;
    core::DialogPickList dialogs;
    d.app.CodeSearch->setPicker(&dialogs);
    frmResultFrame form(d.app, r.d);
    form.setRequestNum(QString::fromLatin1(r.request));
    ASSERT_TRUE(form.Form_Load());
    showActive(&form);
    const results::DoctorSlotDef& slot = r.d.doctors.at(size_t(r.row));
    auto* name = box(&form, QStringLiteral("txtDoctor_%1").arg(slot.index));
    auto* button = testsupport::child<QPushButton>(&form, slot.button);
    // The box after the row, as Tab from its button reaches it.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Tab);
    auto* after = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(after, nullptr);
    const QString afterName = after->objectName();
    after->clear();
    if (r.byButton) {
      button->setFocus();
      typeAhead(form, {Typed(Qt::Key_Space), "SAN\r", "XYZ"});
    } else {
      name->setFocus();
      typeAhead(form, {"SAN\r", "\r", "XYZ"});
    }
    EXPECT_TRUE(testsupport::settleTyped(form, [&] { return after->text() == QLatin1String("XYZ"); }))
        << "the keys after the pick: " << after->text().toStdString();
    EXPECT_EQ(box(&form, QStringLiteral("txtDoctorID_%1").arg(slot.index))->text(), "D02");
    EXPECT_EQ(name->text(), "DR. ANA SANTOS");
    EXPECT_EQ(after->text(), "XYZ") << afterName.toStdString();
    EXPECT_TRUE(d.messages.shown().empty()) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
  }
}

// A doctor picked from the list leaves the cursor where Tab from the row's
// last box or button reaches, whatever order the form lays the row out in
// (the older forms put the button between the code and the name): the keys
// typed on after the pick land in the box after the row, not on the row's
// own button.
TEST(ResultDoctorRows, APickFromTheListLeavesTheCursorPastTheRow) {
  for (const resulttest::FormCase& c : everyResultForm()) {
    SCOPED_TRACE(c.name.toStdString());
    forEachRow(c, [&](ResultDesk& d, OpenDoctorsForm& f, size_t row) {
      const RowNames& r = f.rows[row];
      QWidget* const parts[] = {box(f.form.get(), r.code), box(f.form.get(), r.name),
                                testsupport::child<QPushButton>(f.form.get(), r.button)};
      // Past the row: where Tab from one of its parts leaves the row.
      QWidget* past = nullptr;
      for (QWidget* part : parts) {
        if (!part->isEnabled() || !(part->focusPolicy() & Qt::TabFocus)) continue;
        part->setFocus();
        QTest::keyClick(part, Qt::Key_Tab);
        QWidget* reached = QApplication::focusWidget();
        if (std::find(std::begin(parts), std::end(parts), reached) == std::end(parts)) past = reached;
      }
      ASSERT_NE(past, nullptr);
      QLineEdit* name = box(f.form.get(), r.name);
      name->setFocus();
      if (r.nameTyped) {
        // A name typed in part, as the list is opened on it.
        box(f.form.get(), r.code)->clear();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("SAN"));
      }
      d.picker.answers.push_back(QStringLiteral("D02"));
      QTest::keyClick(name, Qt::Key_Return);
      ASSERT_EQ(d.picker.requests.size(), 1u);
      EXPECT_EQ(box(f.form.get(), r.code)->text(), "D02");
      EXPECT_EQ(QApplication::focusWidget(), past) << "the cursor stands on "
                                                   << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing")
                                                   << ", not on " << past->objectName().toStdString();
    });
  }
}
