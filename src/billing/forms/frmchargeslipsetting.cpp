/*
 * Shows the stored counter in a text box of a modal dialog and stores what the user leaves there.
 * Enter in the box and a click on the picture label both end in Label2_Click, which hands the text
 * to the counter and closes the dialog only when the step succeeds without a refusal. openScreen
 * therefore answers true only after a number was stored.
 */
#include "billing/forms/frmchargeslipsetting.h"

#include "billing/forms/picturelabel.h"
#include "core/appstate.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/messages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace billing::forms {

namespace {
using vb::kMessage;
}

frmChargeslipsetting::frmChargeslipsetting(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_counter(app) {
  setObjectName(QStringLiteral("frmChargeslipsetting"));
  setWindowTitle(QStringLiteral("Charge Slip Settings"));
  resize(440, 190);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Charge Slip"), this);
  label->setObjectName(QStringLiteral("Label1"));
  txtChargeslip = new QLineEdit(this);
  txtChargeslip->setObjectName(QStringLiteral("txtChargeslip"));
  txtChargeslip->installEventFilter(this);
  row->addWidget(label);
  row->addWidget(txtChargeslip, 1);
  layout->addLayout(row);
  auto* note = new QLabel(QStringLiteral("Please Check Charge Slip Number Sequence before you click PROCEED button."), this);
  note->setObjectName(QStringLiteral("Label3"));
  note->setWordWrap(true);
  layout->addWidget(note);
  Label2 = new PictureLabel(QStringLiteral("Label2"), QStringLiteral("Proceed"), this);
  layout->addWidget(Label2, 0, Qt::AlignRight);
  connect(Label2, &PictureLabel::clicked, this, [this] { Label2_Click(); });
}

bool frmChargeslipsetting::openScreen() {
  // Cleared before the load, so that a load without a result leaves the box empty instead of
  // showing the number of an earlier opening.
  txtChargeslip->clear();
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (const auto stored = m_counter.load()) txtChargeslip->setText(*stored);
  });
  txtChargeslip->selectAll();
  txtChargeslip->setFocus();
  return exec() == QDialog::Accepted;
}

void frmChargeslipsetting::Label2_Click() {
  QString refusal;
  {
    // The block ends the wait object's life before a refusal is shown. A failed step returns from
    // inside it, with the dialog still open and the typed text kept.
    ui::WaitCursor wait;
    if (!ui::runStep(*m_app.ui, kMessage, [&] { refusal = m_counter.store(txtChargeslip->text()); })) return;
  }
  if (!refusal.isEmpty()) {
    m_app.ui->msgBox(refusal, vb::vbInformation, kMessage);
    txtChargeslip->selectAll();
    txtChargeslip->setFocus();
    return;
  }
  accept();
}

bool frmChargeslipsetting::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtChargeslip && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Label2_Click();
      // The key is used up here, so QDialog does not act on the same Enter as well.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace billing::forms
