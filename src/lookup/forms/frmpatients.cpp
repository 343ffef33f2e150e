#include "lookup/forms/frmpatients.h"

#include "platform/sql/record.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lookup::forms {

namespace {

struct Column {
  const char* header;
  int twips;
  const char* source;
};
const Column kColumns[] = {
    {"HOSPITAL #", 1500, "Hospital #"},         {"ADMISSION #", 1500, "Admission #"},         {"PATIENT NAME", 5200, "Patient Name"},
    {"ADMISSION DATE", 2500, "admission date"}, {"DISCHARGED DATE", 2000, "Discharged Date"}, {"BILLING DATE", 2000, "Billing Date"},
    {"PATIENTTYPE", 2000, "PatientType"},
};

}  // namespace

frmPatients::frmPatients(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmPatients"));
  setWindowTitle(QStringLiteral("PATIENT LIST"));
  setModal(true);
  resize(1100, 560);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* category = new QGroupBox(QStringLiteral("Search Category"), this);
  auto* categoryLayout = new QVBoxLayout(category);
  const char* kinds[] = {"In Patient", "Out Patient"};
  for (int i = 0; i < 2; ++i) {
    optPatientType[i] = new QRadioButton(QString::fromLatin1(kinds[i]), category);
    optPatientType[i]->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
    categoryLayout->addWidget(optPatientType[i]);
    connect(optPatientType[i], &QRadioButton::clicked, this, [this] { Load_Patients(); });
  }
  top->addWidget(category);
  auto* filters = new QFormLayout;
  const char* labels[] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
  for (int i = 0; i < 3; ++i) {
    txtSearch[i] = new QLineEdit(this);
    txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
    txtSearch[i]->setMaxLength(60);
    filters->addRow(QString::fromLatin1(labels[i]), txtSearch[i]);
  }
  top->addLayout(filters, 1);
  cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
  cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
  cmdSearch->setAutoDefault(false);
  top->addWidget(cmdSearch);
  layout->addLayout(top);
  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSortingEnabled(false);
  ListView1->header()->setSectionsClickable(true);
  layout->addWidget(ListView1, 1);
  optPatientType[0]->setChecked(true);

  connect(cmdSearch, &QPushButton::clicked, this, [this] { buildList(); });
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) { ListView1_ColumnClick(column); });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
  // As on the other lists: Enter in a box searches, the arrow and page keys
  // in a box move the highlight in the list (and the focus into it), and
  // Enter in the list opens the highlighted stay as a double click does.
  for (QLineEdit* box : txtSearch) ui::connectSearchKeys(box, ListView1, [this] { cmdSearch->click(); });
  ui::enterDoubleClicks(ListView1);
}

void frmPatients::showModal() {
  Form_Load();
  exec();
}

void frmPatients::Form_Load() { buildList(); }

void frmPatients::buildList() {
  QStringList headers;
  for (const Column& c : kColumns) headers << QString::fromLatin1(c.header);
  ListView1->clear();
  ListView1->setColumnCount(int(headers.size()));
  ListView1->setHeaderLabels(headers);
  for (int i = 0; i < int(std::size(kColumns)); ++i) ListView1->setColumnWidth(i, ui::twipsToPixels(kColumns[i].twips));
  Load_Patients();
}

void frmPatients::Load_Patients() {
  const bool inPatients = optPatientType[0]->isChecked();
  sql::Rows rows;
  // A failing search leaves the list as it was.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
        rows = browserCall(inPatients, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()).run(m_app.db());
      }))
    return;
  ListView1->clear();
  const QIcon patient = style()->standardIcon(QStyle::SP_FileIcon);
  for (const sql::Record& r : rows) {
    auto* item = new QTreeWidgetItem(ListView1);
    item->setIcon(0, patient);
    for (int i = 0; i < int(std::size(kColumns)); ++i) item->setText(i, sql::fieldText(r, QString::fromLatin1(kColumns[i].source)));
  }
}

void frmPatients::ListView1_ColumnClick(int column) {
  m_sort.columnClick(column);
  ListView1->sortItems(m_sort.key, m_sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmPatients::ListView1_DblClick() {
  QTreeWidgetItem* item = ListView1->currentItem();
  if (!item) return;  // nothing selected: nothing to open
  if (m_openClinical) m_openClinical({item->text(0), item->text(1), SelectedPatientType()});
}

QString frmPatients::SelectedPatientType() const {
  const QTreeWidgetItem* item = ListView1->currentItem();
  return item ? item->text(6) : QString();
}

bool frmPatients::InPatientListShown() const { return optPatientType[0]->isChecked(); }

}  // namespace lookup::forms
