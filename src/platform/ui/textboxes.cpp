/*
 * Builds the headings, text boxes and buttons that screens share, and corrects names as they are
 * typed. The makers give the controls their object names and a parent, which owns them.
 * makeNameFrame builds its boxes through makeBox, and neither converts typing: a box does that
 * only once it is passed to attachNameBox.
 */
#include "platform/ui/textboxes.h"

#include "platform/ui/keypress.h"

#include <QFormLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

void attachNameBox(QLineEdit* box) {
  // textEdited comes from the user's edits and not from setText, so the setText below does not run
  // this again.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    const KeyPress keys;
    QString out = text;
    for (QChar& c : out) {
      if (c == QLatin1Char('\''))
        c = QLatin1Char('`');
      else
        c = QChar(char16_t(keys.AllUppers(c.unicode())));
    }
    if (out == text) return;
    // setText moves the cursor to the end and clears the modified flag, so both are put back. Each
    // character is replaced by exactly one, so the old position still fits.
    const int cursor = box->cursorPosition();
    box->setText(out);
    box->setCursorPosition(cursor);
    box->setModified(true);
  });
}

QLabel* makeHeading(QWidget* parent, const QString& text, int pointSize) {
  auto* heading = new QLabel(text, parent);
  heading->setObjectName(QStringLiteral("lblHeading"));
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(pointSize > 0 ? pointSize : f.pointSize() + 4);
  heading->setFont(f);
  return heading;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  return e;
}

QLineEdit* makeAgeBox(QWidget* parent) {
  // As long as the file's column, so an age on file shows whole; typing is
  // held to three digits.
  QLineEdit* e = makeBox(parent, "txtAge", 10);
  // The pattern also matches empty text, so the box can be cleared.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
  return e;
}

NameBoxes makeNameFrame(QWidget* parent, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  auto* names = new QFormLayout(frame);
  NameBoxes b{frame, makeBox(frame, "txtLastName", 60), makeBox(frame, "txtFirstName", 60), makeBox(frame, "txtMiddleName", 60)};
  names->addRow(QStringLiteral("Last Name"), b.lastName);
  names->addRow(QStringLiteral("First Name"), b.firstName);
  names->addRow(QStringLiteral("Middle Name"), b.middleName);
  return b;
}

SelectCancel addSelectCancel(QWidget* parent, QBoxLayout* row) {
  SelectCancel b{new QPushButton(QStringLiteral("&Select"), parent), new QPushButton(QStringLiteral("&Cancel"), parent)};
  b.select->setObjectName(QStringLiteral("cmdSelect"));
  b.cancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* button : {b.select, b.cancel}) {
    // In a dialog a push button is auto-default unless told otherwise, and Enter in a box would
    // then click it.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  return b;
}

}  // namespace ui
