#include "lookup/forms/frmpatients.h"

#include "platform/sql/record.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lookup::forms {

namespace {

constexpr ui::ListColumn kColumns[] = {
    {"HOSPITAL #", 1500},     {"ADMISSION #", 1500},  {"PATIENT NAME", 5200}, {"ADMISSION DATE", 2500},
    {"DISCHARGED DATE", 2000}, {"BILLING DATE", 2000}, {"PATIENTTYPE", 2000},
};
// The browser's field each column shows.
constexpr const char* kSources[] = {"Hospital #",      "Admission #",  "Patient Name", "admission date",
                                    "Discharged Date", "Billing Date", "PatientType"};
static_assert(std::size(kSources) == std::size(kColumns));
constexpr int kHospNumColumn = 0;
constexpr int kIdNumColumn = 1;
constexpr int kPatientTypeColumn = 6;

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
  ListView1 = ui::makeListGrid(this, QStringLiteral("ListView1"), kColumns);
  // Each patient's line opens with a patient's picture.
  ListView1->grid().setPictures(0, [icon = style()->standardIcon(QStyle::SP_FileIcon)](const QVariant&) -> QVariant { return icon; });
  ListView1->horizontalHeader()->setSectionsClickable(true);
  layout->addWidget(ListView1, 1);
  // An empty list alone looks like a list still to come, or a search of
  // other boxes than the ones typed in.
  lblNoneFound = new QLabel(QStringLiteral("No Patient Found."), this);
  lblNoneFound->setObjectName(QStringLiteral("lblNoneFound"));
  QFont bold = lblNoneFound->font();
  bold.setBold(true);
  lblNoneFound->setFont(bold);
  lblNoneFound->hide();
  layout->addWidget(lblNoneFound);
  optPatientType[0]->setChecked(true);

  connect(cmdSearch, &QPushButton::clicked, this, [this] { buildList(); });
  connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { ListView1_ColumnClick(column); });
  connect(ListView1, &ui::ListGrid::cellDoubleClicked, this, [this] { ListView1_DblClick(); });
  // As on the other lists: Enter in a box searches, the arrow and page keys
  // in a box move the highlight in the list (and the focus into it), and
  // Enter in the list opens the highlighted stay as a double click does.
  for (int i = 0; i < 3; ++i)
    ui::connectSearchKeys(txtSearch[i], ListView1, {[this] { cmdSearch->click(); }, [this, i] { return m_searched[size_t(i)]; }});
}

void frmPatients::showModal() {
  Form_Load();
  exec();
}

// Every opening starts as the first: no filter of the last nurse's search
// narrows the list unseen, and the focus is in the first search box.
void frmPatients::Form_Load() {
  for (QLineEdit* box : txtSearch) box->clear();
  optPatientType[0]->setChecked(true);
  buildList();
  txtSearch[0]->setFocus();
}

void frmPatients::buildList() {
  ListView1->setRowCount(0);
  Load_Patients();
}

void frmPatients::Load_Patients() {
  const bool inPatients = optPatientType[0]->isChecked();
  const std::array<QString, 3> searched{txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()};
  sql::Rows rows;
  // A failing search leaves the list as it was.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"),
                   [&] { rows = browserCall(inPatients, searched[0], searched[1], searched[2]).run(m_app.db()); }))
    return;
  m_searched = searched;
  std::vector<QStringList> lines;
  lines.reserve(rows.size());
  for (const sql::Record& r : rows) {
    QStringList line;
    line.reserve(qsizetype(std::size(kSources)));
    for (const char* source : kSources) line << sql::fieldText(r, QString::fromLatin1(source));
    lines.push_back(std::move(line));
  }
  ui::setCells(ListView1, lines);
  lblNoneFound->setVisible(lines.empty());
}

void frmPatients::ListView1_ColumnClick(int column) {
  m_sort.columnClick(column);
  std::vector<QStringList> rows;
  rows.reserve(size_t(ListView1->rowCount()));
  for (int r = 0; r < ListView1->rowCount(); ++r) rows.push_back(ui::rowCells(ListView1, r));
  // The highlighted patient stays highlighted wherever the sort puts the line.
  const int current = ListView1->currentRow();
  const int currentColumn = ListView1->currentColumn();
  int highlight = -1;
  std::vector<QStringList> sorted;
  sorted.reserve(rows.size());
  for (int from : sortedOrder(rows, m_sort)) {
    if (from == current) highlight = int(sorted.size());
    sorted.push_back(std::move(rows[size_t(from)]));
  }
  ui::setCells(ListView1, sorted);
  if (highlight >= 0) ListView1->setCurrentCell(highlight, currentColumn);
}

void frmPatients::ListView1_DblClick() {
  const int row = ListView1->currentRow();
  if (row < 0) return;  // nothing selected: nothing to open
  if (m_openClinical)
    m_openClinical({ui::cellText(ListView1, row, kHospNumColumn), ui::cellText(ListView1, row, kIdNumColumn), SelectedPatientType()});
}

QString frmPatients::SelectedPatientType() const {
  return ui::cellText(ListView1, ListView1->currentRow(), kPatientTypeColumn);
}

bool frmPatients::InPatientListShown() const { return optPatientType[0]->isChecked(); }

}  // namespace lookup::forms
