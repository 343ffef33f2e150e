/*
 * Builds the parts the result forms share: a patient block whose boxes are found by name, a photo
 * label, text boxes that turn a typed apostrophe into a back-quote, and titles. makePatientFrame
 * creates the boxes and keeps them under their layout names, and PatientFrame::show later fills
 * them by the same names. PhotoBox keeps the full image and derives each displayed pixmap from it.
 * mayOpenOn asks ResultRefusal whether the request can take a result and shows the reason when it
 * cannot.
 */
#include "results/forms/resultwidgets.h"

#include "core/appstate.h"
#include "platform/ui/limitedtextedit.h"
#include "platform/ui/screenstep.h"
#include "results/resultrecord.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace results::forms {

namespace {

class BackquoteFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("'")) {
      if (auto* edit = qobject_cast<QPlainTextEdit*>(watched)) {
        // Inserting replaces a selection just as typing would. Returning true then keeps the
        // original key from the box, which would otherwise add the apostrophe as well.
        edit->insertPlainText(QStringLiteral("`"));
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// Names without a box are skipped, and boxes not named in texts keep what they show. The cursor
// goes to the start so that a long text shows its beginning.
void PatientFrame::show(const QMap<QString, QString>& texts) {
  for (auto it = texts.cbegin(); it != texts.cend(); ++it)
    if (QLineEdit* b = boxes.value(it.key())) {
      b->setText(it.value());
      b->setCursorPosition(0);
    }
}

PatientFrame makePatientFrame(QWidget* parent, const QString& caption, const PatientBlockLayout& layout, const QStringList& editable) {
  PatientFrame f;
  f.frame = new QGroupBox(caption, parent);
  f.frame->setObjectName(QStringLiteral("fraPatient"));
  auto* grid = new QGridLayout(f.frame);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  int i = 0;
  for (const PatientBox& b : layout) {
    auto* box = new QLineEdit(f.frame);
    box->setObjectName(b.box);
    box->setReadOnly(!editable.contains(b.box));
    f.boxes.insert(b.box, box);
    // Three label-and-box pairs fill a row of six grid columns: box 4 gets row 1, with its label
    // in column 2 and its edit in column 3.
    const int row = i / 3, col = (i % 3) * 2;
    auto* label = new QLabel(b.caption.trimmed(), f.frame);
    label->setBuddy(box);
    grid->addWidget(label, row, col);
    grid->addWidget(box, row, col + 1);
    ++i;
  }
  return f;
}

PhotoBox::PhotoBox(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setMinimumSize(160, 100);
  setFrameShape(QFrame::Box);
  // Ignoring the size hint keeps a large pixmap from stretching the layout, which would resize the
  // label and scale the picture again.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PhotoBox::setImage(const QImage& image) {
  m_image = image;
  // Must come before rescale, because setting a QLabel's text discards its pixmap.
  setText(QString());
  rescale();
}

void PhotoBox::showUndecodable() {
  // With the image null, rescale returns early, so a later resize cannot replace the words with
  // the old picture.
  m_image = QImage();
  setPixmap(QPixmap());
  setText(QStringLiteral("Photo cannot be shown"));
}

void PhotoBox::clearPhoto() {
  m_image = QImage();
  setPixmap(QPixmap());
  setText(QString());
}

void PhotoBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  rescale();
}

void PhotoBox::rescale() {
  if (m_image.isNull()) return;
  // Scaled from the kept original, so repeated resizing does not add up losses.
  setPixmap(QPixmap::fromImage(m_image.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void keepApostropheAsBackquote(QLineEdit* box) {
  // textEdited is not emitted by setText, so the replacement does not call this again. The text
  // keeps its length, so the saved cursor position still fits.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    if (!text.contains(QLatin1Char('\''))) return;
    const int cursor = box->cursorPosition();
    box->setText(QString(text).replace(QLatin1Char('\''), QLatin1Char('`')));
    box->setCursorPosition(cursor);
  });
}

void keepApostropheAsBackquote(QPlainTextEdit* box) { box->installEventFilter(new BackquoteFilter(box)); }

QLabel* addTitle(QWidget* parent, QBoxLayout* layout, const QString& text) {
  auto* title = new QLabel(text, parent);
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  layout->addWidget(title);
  return title;
}

QPlainTextEdit* makeTextBox(QWidget* parent, const QString& name, bool fixedPitch, int maxLength) {
  auto* box = maxLength > 0 ? new ui::LimitedTextEdit(maxLength, parent) : new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setTabChangesFocus(true);
  if (fixedPitch) box->setFont(QFont(QStringLiteral("Courier New"), 9));
  return box;
}

QLineEdit* makeLineBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

bool mayOpenOn(core::AppState& app, const QString& RequestNum) {
  QString refused;
  if (!ui::runStep(*app.ui, QStringLiteral("Message"), [&] { refused = ResultRefusal(app, RequestNum); })) return false;
  if (refused.isEmpty()) return true;
  app.ui->msgBox(refused, vb::vbInformation, QStringLiteral("Message"));
  return false;
}

}  // namespace results::forms
