// The patient browser ("Send Request Entry") by keyboard alone: Enter in a
// search box searches by it, the arrow and page keys typed in a box move the
// highlight in the list and the focus into it, and Enter on a row opens the
// highlighted stay, as on the other lists, after a sort as before it.
#include "lookup/forms/frmpatients.h"
#include "lookupfixture.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "support/screendriving.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace lookuptest;

namespace browserkeys {

// The surroundings the browser needs. app holds pointers to the two members declared before it, so
// they outlive it on destruction, and a copied Desk would still point into the first one.
struct Desk {
  testsupport::TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  Desk() {
    app.ui = &messages;
    app.conEndo = &db.conn();
  }
};

}  // namespace browserkeys

// The steps run in table order in one open browser, and each starts from the list, focus and
// highlight the one before it left. Moving or removing a step changes what the later ones should
// expect.
TEST(PatientBrowserKeys, EnterSearchesTheKeysMoveTheHighlightAndEnterOpensTheHighlightedStay) {
  browserkeys::Desk d;
  const struct {
    const char *hosp, *last, *first, *id;
  } patients[] = {{"H1", "REYES", "ANA", "2600001"},
                  {"H2", "ABAD", "BEN", "2600002"},
                  {"H3", "REYES", "CARLO", "2600003"},
                  {"H4", "SANTOS", "DINA", "2600004"}};
  // H1 and H3 share the name REYES, so one search lists two rows to move between. Each patient has
  // one stay, whose number ends in the same digit as the hospital number.
  for (const auto& p : patients) {
    addMaster(d.db, QString::fromLatin1(p.hosp), QString::fromLatin1(p.last), QString::fromLatin1(p.first));
    addAdmission(d.db, QString::fromLatin1(p.id), QString::fromLatin1(p.hosp));
  }
  lookup::forms::frmPatients browser(d.app);
  QStringList opened;
  // Joins both numbers, as in "H3/2600003", so a stay opened under the wrong patient shows up too.
  browser.setClinicalScreenOpener([&](const lookup::ClinicalScreenOpening& o) { opened << o.HospNum + QLatin1Char('/') + o.IdNum; });

  testsupport::onModal(QStringLiteral("frmPatients"), [&](QWidget* w) {
    auto* list = testsupport::child<ui::ListGrid>(w, "ListView1");
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) boxes[i] = testsupport::child<QLineEdit>(w, QStringLiteral("txtSearch_%1").arg(i));
    // Asked again for each key, so keys go wherever the focus has moved, as they do for a user.
    // After Down in a box, the next key lands in the list.
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto press = [&](Qt::Key key) { QTest::keyClick(focused(), key); };
    const auto listed = [&] {
      QStringList hosps;
      for (int r = 0; r < list->rowCount(); ++r) hosps << ui::cellText(list, r, 0);
      return hosps;
    };
    // A current row that is not selected counts as no highlight, because the two are separate
    // states in a Qt view. The steps that only search expect the empty text.
    const auto highlighted = [&]() -> QString {
      const int row = list->currentRow();
      return row >= 0 && list->selectionModel()->isRowSelected(row, {}) ? ui::cellText(list, row, 0) : QString();
    };
    // Into one box, the others emptied; the text is not searched until Enter.
    const auto typeInto = [&](int box, const char* text) {
      for (QLineEdit* b : boxes) b->clear();
      boxes[box]->setFocus();
      QTest::keyClicks(boxes[box], QString::fromLatin1(text));
    };

    const struct Step {
      const char* what;
      std::function<void()> act;
      QStringList listed;
      const char* focus;  // the control with the focus
      const char* highlighted;
      QStringList opened;
    } steps[] = {
        {"a last name, Enter",
         [&] {
           // "RE" is enough to list both patients named REYES, so the beginning of a name will do.
           typeInto(0, "RE");
           press(Qt::Key_Return);
         },
         {"H1", "H3"},
         "txtSearch_0",
         "",
         {}},
        {"Down in the box", [&] { press(Qt::Key_Down); }, {"H1", "H3"}, "ListView1", "H1", {}},
        {"Down in the list", [&] { press(Qt::Key_Down); }, {"H1", "H3"}, "ListView1", "H3", {}},
        {"Enter on the row", [&] { press(Qt::Key_Return); }, {"H1", "H3"}, "ListView1", "H3", {"H3/2600003"}},
        {"Up, then the keypad's Enter",
         [&] {
           press(Qt::Key_Up);
           // The keypad sends Key_Enter, while the main key sends Key_Return. Qt treats them as
           // different keys, so each needs its own check.
           QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
         },
         {"H1", "H3"},
         "ListView1",
         "H1",
         {"H1/2600001"}},
        // Home and End go to the first and the last patient, as in a list of lines.
        {"End, Enter",
         [&] {
           press(Qt::Key_End);
           press(Qt::Key_Return);
         },
         {"H1", "H3"},
         "ListView1",
         "H3",
         {"H3/2600003"}},
        {"Home, Enter",
         [&] {
           press(Qt::Key_Home);
           press(Qt::Key_Return);
         },
         {"H1", "H3"},
         "ListView1",
         "H1",
         {"H1/2600001"}},
        // A sort moves the highlight with its patient: Enter opens the same stay.
        {"a click on the first header, Enter",
         [&] {
           QHeaderView* header = list->horizontalHeader();
           // The click goes to the viewport because that is the part of a header view that
           // receives the mouse. The point lies just inside the left edge of the first section, at
           // half height.
           QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 4, header->height() / 2));
           press(Qt::Key_Return);
         },
         {"H3", "H1"},
         "ListView1",
         "H1",
         {"H1/2600001"}},
        {"Up after the sort, Enter",
         [&] {
           // H1 now stands in the second row, so Up reaches H3: the keys follow the order on
           // screen, not the order before the sort.
           press(Qt::Key_Up);
           press(Qt::Key_Return);
         },
         {"H3", "H1"},
         "ListView1",
         "H3",
         {"H3/2600003"}},
        {"a hospital number, Enter",
         [&] {
           // Typed in lower case on purpose: "h2" must find H2.
           typeInto(1, "h2");
           press(Qt::Key_Return);
         },
         {"H2"},
         "txtSearch_1",
         "",
         {}},
        {"Page Down in the box, Enter",
         [&] {
           press(Qt::Key_PageDown);
           press(Qt::Key_Return);
         },
         {"H2"},
         "ListView1",
         "H2",
         {"H2/2600002"}},
        {"an admission number, Enter",
         [&] {
           typeInto(2, "2600004");
           press(Qt::Key_Return);
         },
         {"H4"},
         "txtSearch_2",
         "",
         {}},
        {"Up in the box, Enter",
         [&] {
           // Up also leads from the box into the list, although no row lies above; with one row
           // listed it highlights that one.
           press(Qt::Key_Up);
           press(Qt::Key_Return);
         },
         {"H4"},
         "ListView1",
         "H4",
         {"H4/2600004"}},
        {"nobody found: Down stays in the box and Enter searches again",
         [&] {
           // An empty list has no row to highlight, so Down must leave the focus where it is. The
           // second Return then goes to the box and repeats the search instead of reaching the
           // list.
           typeInto(0, "ZZ");
           press(Qt::Key_Return);
           press(Qt::Key_Down);
           press(Qt::Key_Return);
         },
         {},
         "txtSearch_0",
         "",
         {}},
        // The list taking the focus shows the row Enter opens.
        {"a last name, then Tab from Search into the list and Enter",
         [&] {
           typeInto(0, "RE");
           press(Qt::Key_Return);
           // Focus is put on the button directly, so that a single Tab leads into the list. No
           // arrow key is pressed, yet H1 must be highlighted by the time Enter arrives.
           testsupport::child<QPushButton>(w, "cmdSearch")->setFocus();
           press(Qt::Key_Tab);
           press(Qt::Key_Return);
         },
         {"H1", "H3"},
         "ListView1",
         "H1",
         {"H1/2600001"}},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      // Emptied before each step, so the comparison covers only what this step opened and also
      // catches a stay opened twice.
      opened.clear();
      s.act();
      EXPECT_EQ(listed(), s.listed);
      EXPECT_EQ(focused() ? focused()->objectName() : QStringLiteral("(no focus)"), QString::fromLatin1(s.focus));
      EXPECT_EQ(highlighted(), QString::fromLatin1(s.highlighted));
      EXPECT_EQ(opened, s.opened);
    }
    EXPECT_TRUE(d.messages.shown().empty());
    // Ends the modal run so that showModal() below can return.
    w->close();
  });
  browser.showModal();
}

// Each opening starts unfiltered, on in-patients, with the focus in the first
// box: a name searched at the last opening no longer narrows a search by
// admission number to nobody. A search that finds nobody says so, and Enter
// in its empty list opens nothing.
TEST(PatientBrowserKeys, EachOpeningStartsUnfilteredAndASearchThatFindsNobodySaysSo) {
  browserkeys::Desk d;
  addMaster(d.db, QStringLiteral("H1"), QStringLiteral("REYES"), QStringLiteral("ANA"));
  addAdmission(d.db, QStringLiteral("2600001"), QStringLiteral("H1"));
  addMaster(d.db, QStringLiteral("H2"), QStringLiteral("ABAD"), QStringLiteral("BEN"));
  addAdmission(d.db, QStringLiteral("2600002"), QStringLiteral("H2"));
  // The same object is shown twice. A new browser for the second opening would have no earlier
  // search to carry over, and the test would prove nothing.
  lookup::forms::frmPatients browser(d.app);
  QStringList opened;
  // Only the stay number is kept, so the result can be compared directly with the numbers listed()
  // returns.
  browser.setClinicalScreenOpener([&](const lookup::ClinicalScreenOpening& o) { opened << o.IdNum; });
  const auto listed = [](ui::ListGrid* list) {
    QStringList ids;
    for (int r = 0; r < list->rowCount(); ++r) ids << ui::cellText(list, r, 1);
    return ids;
  };

  // The first opening: a last name searched, then Out Patient chosen.
  testsupport::onModal(QStringLiteral("frmPatients"), [&](QWidget* w) {
    auto* last = testsupport::child<QLineEdit>(w, "txtSearch_0");
    last->setFocus();
    QTest::keyClicks(last, QStringLiteral("REYES"));
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(listed(testsupport::child<ui::ListGrid>(w, "ListView1")), QStringList{"2600001"});
    // The browser closes with REYES still typed and Out Patient chosen, the two settings the
    // second opening must not keep.
    testsupport::child<QRadioButton>(w, "optPatientType_1")->click();
    w->close();
  });
  browser.showModal();

  testsupport::onModal(QStringLiteral("frmPatients"), [&](QWidget* w) {
    auto* list = testsupport::child<ui::ListGrid>(w, "ListView1");
    auto* noneFound = testsupport::child<QLabel>(w, "lblNoneFound");
    // Checked before anything else touches the window, since the searches below move the focus
    // themselves.
    EXPECT_EQ(QApplication::focusWidget(), testsupport::child<QLineEdit>(w, "txtSearch_0"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(testsupport::child<QLineEdit>(w, QStringLiteral("txtSearch_%1").arg(i))->text(), QString()) << i;
    EXPECT_TRUE(testsupport::child<QRadioButton>(w, "optPatientType_0")->isChecked());
    QStringList everyone = listed(list);
    // Both stays are listed before any search is made. They are sorted here because their order on
    // screen is not part of this check.
    everyone.sort();
    EXPECT_EQ(everyone, QStringList({"2600001", "2600002"}));
    EXPECT_FALSE(noneFound->isVisible());

    // The empty result stands between two that find someone, so the label has to appear and then
    // disappear again.
    const struct Search {
      const char* what;
      int box;
      const char* text;
      QStringList listed;
    } searches[] = {
        {"an admission number", 2, "2600002", {"2600002"}},
        {"nobody by that name", 0, "ZZ", {}},
        {"a hospital number again", 1, "H1", {"2600001"}},
    };
    for (const Search& s : searches) {
      SCOPED_TRACE(s.what);
      // Text left in another box would narrow the next search too: with "ZZ" still in the first
      // box, H1 would not be found.
      for (int i = 0; i < 3; ++i) testsupport::child<QLineEdit>(w, QStringLiteral("txtSearch_%1").arg(i))->clear();
      auto* box = testsupport::child<QLineEdit>(w, QStringLiteral("txtSearch_%1").arg(s.box));
      box->setFocus();
      QTest::keyClicks(box, QString::fromLatin1(s.text));
      QTest::keyClick(box, Qt::Key_Return);
      EXPECT_EQ(listed(list), s.listed);
      EXPECT_EQ(noneFound->isVisible(), s.listed.isEmpty());
      if (s.listed.isEmpty()) {
        EXPECT_EQ(noneFound->text(), "No Patient Found.");
      }
      // Into the list by keys alone; Enter opens only what shows.
      opened.clear();
      // The reason given is the one a real Tab key would pass, so the list can react as it does to
      // keyboard entry.
      list->setFocus(Qt::TabFocusReason);
      QTest::keyClick(list, Qt::Key_Return);
      // Each search lists one stay or none, so what Enter opens must equal what is listed:
      // 2600002, then nothing, then 2600001.
      EXPECT_EQ(opened, s.listed);
    }
    EXPECT_TRUE(d.messages.shown().empty());
    w->close();
  });
  browser.showModal();
}
