#include "core/forms/frmmainmenu.h"

#include "core/dbhelpers.h"

#include <QDate>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace core {

frmMainMenu::frmMainMenu(AppState& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
  setObjectName(QStringLiteral("frmMainMenu"));
  setWindowTitle(QStringLiteral("ENDOSCOPY - ") + app.HospitalName);
  resize(1024, 700);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* title = new QLabel(app.HospitalName, central);
  title->setObjectName(QStringLiteral("lblHospitalName"));
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  title->setFont(f);
  layout->addWidget(title);
  m_lblChargeslip = new QLabel(central);
  m_lblChargeslip->setObjectName(QStringLiteral("lblChargeslip"));
  layout->addWidget(m_lblChargeslip);
  layout->addStretch();
  setCentralWidget(central);

  auto* user = new QLabel(app.CurrentUser ? app.CurrentUser->employeename() : QString(), this);
  user->setObjectName(QStringLiteral("lblUser"));
  auto* server = new QLabel(app.CurrentUser ? app.CurrentUser->ServerName() : QString(), this);
  server->setObjectName(QStringLiteral("lblServer"));
  statusBar()->addWidget(user, 1);
  statusBar()->addWidget(server, 1);
  statusBar()->addPermanentWidget(new QLabel(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")), this));
  refreshChargeSlip();
}

void frmMainMenu::refreshChargeSlip() {
  if (const auto next = LoadNextChargeSlip(m_app)) m_lblChargeslip->setText(*next);
}

}  // namespace core
