/*
 * Builds the department dialog from the departments() table and turns a click into one run of the
 * result inquiry. The table index ties everything together: it names the button, selects its
 * caption and is what the click hands to cmdOptions_Click. That method writes the department's
 * code into the shared app state and calls the opener passed to the constructor. The dialog closes
 * itself only after the opener returns.
 */
#include "clinical/results/forms/frmoptions.h"

#include "clinical/results/resultinquiry.h"
#include "core/appstate.h"
#include "platform/ui/buttons.h"
#include "platform/ui/twips.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace resultinquiry::forms {

frmOptions::frmOptions(core::AppState& app, OpenInquiry openInquiry, QWidget* parent)
    : QDialog(parent), m_app(app), m_openInquiry(std::move(openInquiry)) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Department Options"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  QFont gothic(QStringLiteral("Century Gothic"));
  gothic.setBold(true);
  gothic.setPointSize(gothic.pointSize() + 4);
  heading->setFont(gothic);
  layout->addWidget(heading);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* buttons = new QVBoxLayout(frame);
  QFont verdana(QStringLiteral("Verdana"));
  verdana.setBold(true);
  // The index serves departments() and cmdOptions alike; cmdOptions has four slots, so
  // kDepartments must not exceed four.
  for (int i = 0; i < kDepartments; ++i) {
    QPushButton* b = ui::makeButton(frame, QStringLiteral("cmdOptions_%1").arg(i), departments()[size_t(i)].button);
    b->setFont(verdana);
    b->setFixedSize(ui::twipsToPixels(5835), ui::twipsToPixels(795));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    cmdOptions[size_t(i)] = b;
  }
  // Buttons are created in table order but stacked in the order of buttonsFromTop(); an index
  // missing there would leave its button outside the layout.
  for (int i : buttonsFromTop()) buttons->addWidget(cmdOptions[size_t(i)]);
  layout->addWidget(frame);

  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* close = ui::makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
  close->setFont(verdana);
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &frmOptions::cmdClose_Click);
  row->addWidget(close);
  layout->addLayout(row);

  // "&Close" first, then the departments in index order.
  QWidget::setTabOrder(close, cmdOptions[0]);
  for (int i = 1; i < kDepartments; ++i) QWidget::setTabOrder(cmdOptions[size_t(i - 1)], cmdOptions[size_t(i)]);
  close->setFocus();
  // Ties the dialog to its layout's size, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmOptions::cmdOptions_Click(int Index) {
  if (Index < 0 || Index >= kDepartments) return;
  const Department& d = departments()[size_t(Index)];
  // Set before the opener runs, so the app state already names the department while the inquiry is
  // open.
  m_app.ResultType = d.code;
  m_openInquiry(this, m_app.ResultType, d.caption);
  accept();
}

// Leaves ResultType as it was.
void frmOptions::cmdClose_Click() { reject(); }

}  // namespace resultinquiry::forms
