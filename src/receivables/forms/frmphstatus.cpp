#include "receivables/forms/frmphstatus.h"

#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "core/reporthelpers.h"
#include "lookup/forms/textboxes.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace receivables::forms {

namespace {

const QString kMessage = QStringLiteral("Message");
// The request date, the quantity caption and a visit number are shown whole.
const int kWidths[13] = {2600, 1900, 800, 2100, 1300, 900, 1000, 1200, 1000, 0, 0, 1300, 900};
const char* const kCaptions[13] = {"Name",     "RequestDate", "Code",      "ItemName",     "ItemDesc", "Quantity", "Amount",
                                   "Remarks",  "RequestNum",  "RefNum",    "RecordStatus", "IdNum",    "HospNum"};

QPushButton* flatButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFlat(true);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

frmPHStatus::frmPHStatus(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_list(app) {
  setObjectName(QStringLiteral("frmPHStatus"));
  setWindowTitle(QStringLiteral("Pharmacy Requests"));
  setModal(true);
  resize(ui::twipsToPixels(15500), ui::twipsToPixels(7000));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lookup::forms::makeHeading(this, QStringLiteral("Pharmacy Request Status")));

  auto* frame = new QGroupBox(this);
  auto* search = new QHBoxLayout(frame);
  search->addWidget(new QLabel(QStringLiteral("Search"), frame));
  cmbSearch = new QComboBox(frame);
  cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
  cmbSearch->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name")});
  search->addWidget(cmbSearch);
  txtSearch = new QLineEdit(frame);
  txtSearch->setObjectName(QStringLiteral("txtSearch"));
  txtSearch->installEventFilter(this);
  search->addWidget(txtSearch, 1);
  search->addWidget(new QLabel(QStringLiteral("To Search, type the admission Number or Lastname on the box provided for it."), frame));
  layout->addWidget(frame);

  lvwListAssessment = new QTreeWidget(this);
  lvwListAssessment->setObjectName(QStringLiteral("lvwListAssessment"));
  lvwListAssessment->setRootIsDecorated(false);
  lvwListAssessment->setColumnCount(13);
  QStringList captions;
  for (const char* c : kCaptions) captions << QString::fromLatin1(c);
  lvwListAssessment->setHeaderLabels(captions);
  for (int c = 0; c < 13; ++c) {
    if (kWidths[c] == 0)
      lvwListAssessment->setColumnHidden(c, true);
    else
      lvwListAssessment->setColumnWidth(c, ui::twipsToPixels(kWidths[c]));
  }
  layout->addWidget(lvwListAssessment, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnCancel = flatButton(this, QStringLiteral("btnCancel"), QStringLiteral(" &Revoke"));
  btnPrint = flatButton(this, QStringLiteral("btnPrint"), QStringLiteral(" &Print by Patient"));
  btnClose = flatButton(this, QStringLiteral("btnClose"), QStringLiteral(" &Close"));
  for (QPushButton* b : {btnCancel, btnPrint, btnClose}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(lvwListAssessment, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
}

void frmPHStatus::showModal() {
  Form_Load();
  exec();
}

void frmPHStatus::Form_Load() {
  cmbSearch->setCurrentIndex(1);
  txtSearch->clear();
  Load_PHStatusList(QString());
}

void frmPHStatus::Load_PHStatusList(const QString& Search) {
  ui::runStep(*m_app.ui, kMessage, [&] {
    ui::WaitCursor wait;
    std::vector<PHStatusLine> lines = m_list.Load_PHStatusList(Search);
    lvwListAssessment->clear();
    m_lines = std::move(lines);
    QStyle* st = style();
    int n = 0;
    for (const PHStatusLine& l : m_lines) {
      auto* item = new QTreeWidgetItem(lvwListAssessment);
      const QString cells[13] = {l.PatientName, l.RequestDate, l.ItemID,      l.ItemName,     l.ItemDesc, l.Quantity, l.Amount,
                                 l.Remarks,     l.RequestNum,  l.referencenum, l.RecordStatus, l.IDNum,   l.HospNum};
      for (int c = 0; c < 13; ++c) item->setText(c, cells[c]);
      item->setData(0, Qt::UserRole, QStringLiteral("K%1").arg(++n));
      item->setData(0, Qt::UserRole + 1, l.statusWord);
      item->setIcon(0, st->standardIcon(l.statusWord == QLatin1String("paid")     ? QStyle::SP_DialogApplyButton
                                        : l.statusWord == QLatin1String("revoke") ? QStyle::SP_DialogCancelButton
                                                                                  : QStyle::SP_MessageBoxInformation));
    }
    if (lvwListAssessment->topLevelItemCount() > 0) lvwListAssessment->setCurrentItem(lvwListAssessment->topLevelItem(0));
  });
  updateButtons();
}

void frmPHStatus::updateButtons() {
  // Revoke while lines show; Print needs the line whose patient it prints.
  btnCancel->setEnabled(!m_lines.empty());
  btnPrint->setEnabled(selectedLine() != nullptr);
}

const PHStatusLine* frmPHStatus::selectedLine() const {
  const int i = lvwListAssessment->indexOfTopLevelItem(lvwListAssessment->currentItem());
  return i >= 0 && i < int(m_lines.size()) ? &m_lines[size_t(i)] : nullptr;
}

void frmPHStatus::txtSearch_Enter() { Load_PHStatusList(txtSearch->text().trimmed()); }

void frmPHStatus::btnCancel_Click() {
  const PHStatusLine* line = selectedLine();
  if (!line) return;
  PHStatusList::RevokeOutcome outcome = PHStatusList::RevokeOutcome::NotRevoked;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { outcome = m_list.revoke(*line); })) return;
  m_app.ui->msgBox(PHStatusList::message(outcome), vb::vbOKOnly | vb::vbInformation, kMessage);
  if (outcome == PHStatusList::RevokeOutcome::Revoked) Load_PHStatusList(txtSearch->text());
}

void frmPHStatus::btnPrint_Click() {
  const PHStatusLine* line = selectedLine();
  if (!line) return;
  const PHStatusLine chosen = *line;
  ui::runStep(*m_app.ui, kMessage, [&] {
    const QVariantList params = m_list.printParameters(chosen);
    if (core::LoadReport(m_app, core::ReportPath(QStringLiteral("PharmacyRequestByPatient.RPT")), QStringLiteral("CLINICAL_AREA"), params))
      core::ShowReport(m_app, false, QStringLiteral("Pharmacy Request"), false);
  });
}

bool frmPHStatus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtSearch && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      txtSearch_Enter();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace receivables::forms
