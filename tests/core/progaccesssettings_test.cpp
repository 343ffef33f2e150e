// The program access entries: what a save sends, what the server keeps, and
// the screen's browsing and editing states.
#include "core/forms/frmprogsettings.h"
#include "core/programaccesssettings.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include "support/screendriving.h"

using core::ProgramAccessSettings;
using testsupport::TestDb;

namespace {

using testsupport::child;

// Starts with two entries, coded 1 and 2 in insert order, one active and one inactive. db is
// declared before app because app keeps a pointer to its connection; members are destroyed in
// reverse order, so app is gone before the connection.
struct Entries {
  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  Entries() {
    for (const auto& [description, status] : {std::pair{"CHARGE ENTRY", "A"}, std::pair{"RESULT ENTRY", "I"}})
      db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbProgramAccess (Description, Status) VALUES (?, ?)"),
              {QString::fromLatin1(description), QString::fromLatin1(status)});
    app.ui = &messages;
    app.conEndo = &db.conn();
  }
  // Reads through the store's own search with no text, which lists every entry, and joins each as
  // code:description:status, for example 1:CHARGES:I.
  QStringList rows() {
    QStringList out;
    for (const auto& e : ProgramAccessSettings(db.conn()).search(QString()))
      out << e.code + QLatin1Char(':') + e.description + QLatin1Char(':') + e.status;
    return out;
  }
};

}  // namespace

TEST(ProgramAccessSettings, ANumericCodeUpdatesAndAnythingElseAdds) {
  const struct {
    const char* code;
    bool active;
    const char* mode;
    const char* sent;
    const char* status;
  } cases[] = {
      {"(NEW)", true, "A", "0", "A"},    {"", false, "A", "0", "I"},   {"12", true, "B", "12", "A"},
      {" 12 ", false, "B", " 12 ", "I"}, {"abc", true, "A", "0", "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto call = ProgramAccessSettings::planSave(QString::fromLatin1(c.code), c.active);
    EXPECT_EQ(call.mode, QString::fromLatin1(c.mode));
    EXPECT_EQ(call.code, QString::fromLatin1(c.sent));
    EXPECT_EQ(call.status, QString::fromLatin1(c.status));
  }
}

TEST(ProgramAccessSettings, AddsUpdatesAndRefusesCleanly) {
  Entries f;
  ProgramAccessSettings s(f.db.conn());
  s.save(QStringLiteral("(NEW)"), QStringLiteral("DOCTOR'S ORDERS"), true);
  s.save(QStringLiteral("1"), QStringLiteral("CHARGES"), false);
  EXPECT_EQ(f.rows(), (QStringList{"1:CHARGES:I", "2:RESULT ENTRY:I", "3:DOCTOR'S ORDERS:A"}));
  // Lower-case text finds DOCTOR'S ORDERS by a part of its description, so the search neither
  // minds case nor needs the whole text.
  EXPECT_EQ(s.search(QStringLiteral("order")).size(), 1u);
  EXPECT_TRUE(s.search(QStringLiteral("NOTHING")).empty());

  const QString tooLong(101, QLatin1Char('X'));
  EXPECT_THROW(s.save(QStringLiteral("(NEW)"), tooLong, true), sql::SqlError);
  // An update that finds no row has to be an error; without one the user would be told of a save
  // that changed nothing.
  EXPECT_THROW(s.save(QStringLiteral("99"), QStringLiteral("GONE"), true), sql::SqlError);
  EXPECT_EQ(f.rows().size(), 3);
}

// An entry added or changed is written in a save of its own, so that a
// commit whose answer is lost is settled as every save's is.
TEST(ProgramAccessSettings, EachEntryIsWrittenInASaveOfItsOwn) {
  Entries f;
  // One element per write to the entry table: true when a save was open as the statement ran.
  // Other statements and tables are passed over by the filter below.
  std::vector<bool> writesInASave;
  f.db.conn().setStatementObserver([&](const QString& text, const sql::Params&) {
    const bool writes =
        text.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) || text.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive);
    if (writes && text.contains(QLatin1String("tbProgramAccess"), Qt::CaseInsensitive))
      writesInASave.push_back(f.db.conn().openSave() != nullptr);
  });
  ProgramAccessSettings s(f.db.conn());
  s.save(QStringLiteral("(NEW)"), QStringLiteral("DOCTOR'S ORDERS"), true);
  s.save(QStringLiteral("1"), QStringLiteral("CHARGES"), false);
  // Taken off before the list is checked, as the observer holds references to locals of this test.
  f.db.conn().setStatementObserver({});
  EXPECT_EQ(writesInASave, (std::vector<bool>{true, true}));
  EXPECT_EQ(f.rows(), (QStringList{"1:CHARGES:I", "2:RESULT ENTRY:I", "3:DOCTOR'S ORDERS:A"}));
}

TEST(ProgramSettingsScreen, AddThenEditFromTheGridWithTheButtonStates) {
  Entries f;
  core::frmProgSettings form(f.app);
  form.show();
  auto* grid = child<ui::ListGrid>(&form, "grdAccess");
  auto* save = child<QPushButton>(&form, "cmdSave");
  auto* fields = child<QGroupBox>(&form, "fmeProperties");
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(fields->isEnabled());

  child<QPushButton>(&form, "cmdAdd")->click();
  EXPECT_EQ(child<QLineEdit>(&form, "txtCode")->text(), QStringLiteral("(NEW)"));
  EXPECT_TRUE(child<QCheckBox>(&form, "chkStatus")->isChecked());
  EXPECT_FALSE(child<QPushButton>(&form, "cmdAdd")->isEnabled());
  QTest::keyClicks(child<QLineEdit>(&form, "txtDescription"), QStringLiteral("REPORTS"));
  save->click();
  EXPECT_EQ(f.messages.last().prompt, QStringLiteral("Record Successfully Added"));
  EXPECT_EQ(f.messages.last().style, vb::vbInformation);
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(child<QPushButton>(&form, "cmdEdit")->isEnabled());
  EXPECT_TRUE(fields->isEnabled());  // stays open after a save

  // Pick "RESULT ENTRY", make it active under a new name.
  grid->setCurrentCell(1, 2);
  // The handler is called directly after the current cell is moved. Row 1 is the second data row,
  // so the fields fill with code 2 and its inactive status.
  form.grdAccess_Click();
  EXPECT_EQ(child<QLineEdit>(&form, "txtCode")->text(), QStringLiteral("2"));
  EXPECT_FALSE(child<QCheckBox>(&form, "chkStatus")->isChecked());
  child<QPushButton>(&form, "cmdEdit")->click();
  child<QLineEdit>(&form, "txtDescription")->setText(QStringLiteral("RESULTS"));
  child<QCheckBox>(&form, "chkStatus")->setChecked(true);
  save->click();
  // A change gives the same text as an add, so the message alone does not tell which of the two
  // ran; the row list below does.
  EXPECT_EQ(f.messages.last().prompt, QStringLiteral("Record Successfully Added"));
  EXPECT_EQ(f.rows(), (QStringList{"1:CHARGE ENTRY:A", "2:RESULTS:A", "3:REPORTS:A"}));
}

TEST(ProgramSettingsScreen, StatusCellsAndSearchesWithoutRows) {
  Entries f;
  f.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbProgramAccess SET Status = 'a' WHERE AccessID = 2"));
  core::frmProgSettings form(f.app);
  auto* grid = child<ui::ListGrid>(&form, "grdAccess");
  auto* active = child<QCheckBox>(&form, "chkStatus");
  const struct {
    const char* cell;
    bool ticked;
  } cases[] = {{"A", true}, {" A ", true}, {"I", false}, {"a", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // Writes the cell straight into the grid behind the list, with gridRow turning data row 0 into
    // that grid's own row. The tick therefore comes from the cell text: blanks around A are
    // dropped, but a lower-case a does not count as active.
    grid->grid().setTextMatrix(grid->gridRow(0), 3, QString::fromLatin1(c.cell));
    grid->setCurrentCell(0, 1);
    form.grdAccess_Click();
    EXPECT_EQ(active->isChecked(), c.ticked);
  }
  child<QLineEdit>(&form, "txtSearchText")->setText(QStringLiteral("NO SUCH ENTRY"));
  child<QPushButton>(&form, "cmdSearch")->click();
  // A search with no hits leaves the two rows of the earlier list standing and gives no message.
  EXPECT_EQ(grid->rowCount(), 2);
  child<QLineEdit>(&form, "txtSearchText")->setText(QStringLiteral("charge"));
  child<QPushButton>(&form, "cmdSearch")->click();
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_TRUE(f.messages.shown().empty());
}

// Edit opens the fields even with nothing picked. No numeric code is on the screen then, so the
// save becomes an add, and the untouched tick box makes the entry inactive.
TEST(ProgramSettingsScreen, EditWithoutAPickAddsANewEntry) {
  Entries f;
  core::frmProgSettings form(f.app);
  child<QPushButton>(&form, "cmdEdit")->click();
  child<QLineEdit>(&form, "txtDescription")->setText(QStringLiteral("NURSE REQUESTS"));
  child<QPushButton>(&form, "cmdSave")->click();
  EXPECT_EQ(f.rows().last(), QStringLiteral("3:NURSE REQUESTS:I"));
}
