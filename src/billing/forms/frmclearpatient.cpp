/*
 * Shows the discharge notice of one admission in read-only boxes and stores a clearance with a
 * remark. The boxes are made by box(), which files them in m_boxes under their object names;
 * Form_Load fills them by name and cmdSave_Click reads the admission number back the same way.
 * open() keeps the admission number, loads, and only then runs the dialog. Saving is possible only
 * for a notice that was found and is not yet cleared.
 */
#include "billing/forms/frmclearpatient.h"

#include "core/appstate.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/limitedtextedit.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace billing::forms {

namespace {

constexpr int kRemarksLength = 30;

// The boxes arrive as children of the dialog; addRow moves them under the group box, which owns
// them from then on. The group itself still has to be put into a layout by the caller.
QGroupBox* frame(QWidget* parent, const QString& title, const std::vector<std::pair<QString, QLineEdit*>>& rows) {
  auto* g = new QGroupBox(title, parent);
  auto* form = new QFormLayout(g);
  for (const auto& [label, box] : rows) form->addRow(label, box);
  return g;
}

}  // namespace

// Each name may be used once only: a second box of the same name would take the first one's place
// in m_boxes, and the first would no longer be cleared or filled. Without focus the boxes are
// passed over by Tab, which leaves the remark and the buttons.
QLineEdit* frmClearPatient::box(const char* name) {
  auto* b = new QLineEdit(this);
  b->setObjectName(QString::fromLatin1(name));
  b->setReadOnly(true);
  b->setFocusPolicy(Qt::NoFocus);
  m_boxes[b->objectName()] = b;
  return b;
}

frmClearPatient::frmClearPatient(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_notices(app) {
  setObjectName(QStringLiteral("frmClearPatient"));
  setWindowTitle(QStringLiteral("Clear Patient"));
  resize(720, 560);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Clear Patient for Discharge")));

  auto* top = new QHBoxLayout;
  top->addWidget(frame(this, QStringLiteral("Hospital Information"),
                       {{QStringLiteral("Hospital No."), box("txtHospNo")},
                        {QStringLiteral("Admission No."), box("txtAdmNo")},
                        {QStringLiteral("Admission Date"), box("txtAdmDate")},
                        {QStringLiteral("Room No."), box("txtRoomNo")},
                        {QStringLiteral("Attending Doctor"), box("txtDoctor")}}));
  top->addWidget(frame(this, QStringLiteral("Patient's Name"),
                       {{QStringLiteral("Last Name"), box("txtSname")},
                        {QStringLiteral("First Name"), box("txtFname")},
                        {QStringLiteral("Middle Name"), box("txtMname")}}));
  layout->addLayout(top);
  layout->addWidget(frame(this, QStringLiteral("Notice Information"),
                          {{QStringLiteral("Notice Date/Time"), box("txtNoticeDate")},
                           {QStringLiteral("Order Date/Time"), box("txtOrderDate")},
                           {QStringLiteral("Discharge Nurse"), box("txtDischargeNurse")},
                           {QStringLiteral("Remarks"), box("txtRemarks")}}));

  auto* clearing = frame(this, QStringLiteral("Clearing Information"),
                         {{QStringLiteral("Cleared Date:"), box("txtClearDate")}, {QStringLiteral("Cleared by:"), box("txtClearedBy")}});
  // At most 30 characters, as the clearance keeps them: typing stops there,
  // and a longer paste is refused whole with a word, never cut short.
  auto* remarks = new ui::LimitedTextEdit(kRemarksLength, this);
  remarks->tellThrough(*m_app.ui, QStringLiteral("Remarks"), QStringLiteral("Clear Patient"));
  txtClearRemarks = remarks;
  txtClearRemarks->setObjectName(QStringLiteral("txtClearRemarks"));
  // Otherwise Tab would be typed into the remark as a character instead of moving on to Save.
  txtClearRemarks->setTabChangesFocus(true);
  txtClearRemarks->setMaximumHeight(60);
  // The cast relies on frame() giving its group a QFormLayout; another layout there would make it
  // invalid.
  static_cast<QFormLayout*>(clearing->layout())->addRow(QStringLiteral("Remarks"), txtClearRemarks);
  layout->addWidget(clearing);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdSave = new QPushButton(QStringLiteral("&Save"), this);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
  cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
  for (QPushButton* b : {cmdSave, cmdIgnore}) {
    // Push buttons in a QDialog are auto-default, so a stray Enter could press one. With this off
    // for both, Enter alone neither saves nor closes.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
  setTabOrder(txtClearRemarks, cmdSave);
}

// The number must be set before Form_Load, which looks the notice up by it.
void frmClearPatient::open(const QString& IDNum) {
  m_IDNum = IDNum;
  Form_Load();
  txtClearRemarks->setFocus();
  exec();
}

// Resets the whole screen first and fills it afterwards, so that a load that fails or finds
// nothing leaves blank boxes and not those of the previous patient.
void frmClearPatient::Form_Load() {
  for (auto& [name, b] : m_boxes) b->clear();
  txtClearRemarks->clear();
  // This and the caption below undo what a cleared notice sets at the end of this method; without
  // them a later open() of a pending notice would keep a locked remark and a "Close" button.
  txtClearRemarks->setReadOnly(false);
  cmdIgnore->setText(QStringLiteral("&Ignore"));
  // Stays empty when the step fails as well as when there is no notice, so the result of runStep
  // need not be looked at: both cases disable Save and stop below.
  std::optional<ClearanceView> v;
  ui::runStep(*m_app.ui, QStringLiteral("Clear Patient"), [&] { v = m_notices.clearance(m_IDNum); });
  // Without its notice there is nothing to clear.
  cmdSave->setEnabled(v.has_value() && !v->cleared);
  if (!v) return;
  const std::pair<const char*, QString> values[] = {{"txtSname", v->LastName},
                                                    {"txtFname", v->FirstName},
                                                    {"txtMname", v->MiddleName},
                                                    {"txtHospNo", v->HospNum},
                                                    {"txtAdmNo", v->IDNum},
                                                    {"txtAdmDate", v->AdmDate},
                                                    {"txtDoctor", v->Doctor},
                                                    {"txtRoomNo", v->RoomID},
                                                    {"txtNoticeDate", v->NoticeDate},
                                                    {"txtOrderDate", v->OrderedDate},
                                                    {"txtDischargeNurse", v->DischargeNurse},
                                                    {"txtRemarks", v->Remarks},
                                                    {"txtClearedBy", v->ClearedBy},
                                                    {"txtClearDate", v->ClearDate}};
  for (const auto& [name, value] : values) {
    // at() throws for a name that box() never registered, so the names in the table above must
    // match those in the constructor letter for letter.
    QLineEdit* b = m_boxes.at(QString::fromLatin1(name));
    b->setText(value);
    // setText leaves the cursor at the end, and a value wider than its box would show only its
    // tail. Position 0 brings the beginning into view.
    b->setCursorPosition(0);
  }
  if (v->cleared) {
    txtClearRemarks->setPlainText(v->ClearRemarks);
    txtClearRemarks->setReadOnly(true);
    cmdIgnore->setText(QStringLiteral("&Close"));
  }
}

// Works with the admission number that the notice was loaded with, not with m_IDNum. The box is
// empty when no notice was loaded, and then nothing is stored.
void frmClearPatient::cmdSave_Click() {
  const QString admission = m_boxes.at(QStringLiteral("txtAdmNo"))->text();
  if (admission.isEmpty()) return;
  std::optional<ClearOutcome> outcome;
  {
    ui::WaitCursor wait;
    ui::runStep(*m_app.ui, QStringLiteral("Clear Patient"), [&] { outcome = m_notices.clear(admission, txtClearRemarks->toPlainText()); });
  }
  // No outcome means that the step failed: the dialog stays open with the remark, and the user can
  // save again.
  if (!outcome) return;
  // Save is enabled only for a notice not cleared at loading, yet clear() can still answer that it
  // is cleared by now. Both answers close the dialog, as neither leaves anything to do here.
  m_app.ui->msgBox(*outcome == ClearOutcome::Cleared ? clearedText() : alreadyClearedText(), vb::vbInformation, QString());
  accept();
}

}  // namespace billing::forms
