#include "results/forms/resultscreens.h"

#include "core/forms/dialogapproval.h"
#include "core/forms/frmstaffusers.h"
#include "core/forms/pickers.h"
#include "results/editions/editiondescriptions.h"
#include "platform/ui/listdialog.h"
#include "platform/ui/screenstep.h"
#include "results/forms/frmbronchospy.h"
#include "results/forms/frmcancelresult.h"
#include "results/forms/frmgastro.h"
#include "results/forms/frmresult.h"
#include "results/forms/frmresultframe.h"
#include "results/forms/frmresultmaster.h"
#include "results/forms/frmuppergas.h"

#include <QPointer>

namespace results::forms {

namespace {

template <typename Form>
void showOlder(core::AppState& app, QWidget* parent, const QString& RequestNum) {
  Form form(app, parent);
  form.setRequestNum(RequestNum);
  if (form.Form_Load()) form.exec();
}

using core::DialogApproval;

// The staff picker of the client editions' nurse slots: one dialog for the
// form's showing, asked as a list is (a panel of the form's window, the step of
// the nurse's button waiting on it), so the keys typed on are its search and
// those typed after its pick find the button again.
class DialogStaffPicker : public editions::StaffPicker {
public:
  explicit DialogStaffPicker(core::frmStaffUsers& dialog) : m_dialog(&dialog) {}
  editions::PickedStaff pick() override {
    if (!m_dialog || !ui::pickThroughDialog(*m_dialog) || !m_dialog) return {};
    const std::optional<core::StaffPick>& picked = m_dialog->picked();
    if (!picked) return {};
    return {picked->code, picked->name};
  }

private:
  QPointer<core::frmStaffUsers> m_dialog;
};

}  // namespace

void addResultForms(ResultFormRegistry& forms) {
  for (const ResultFormDescription* d : newerResultForms())
    forms.add(d->form, [d](core::AppState& app, QWidget* parent, const QString& RequestNum) {
      frmResultFrame form(app, *d, parent);
      form.setRequestNum(RequestNum);
      if (form.Form_Load()) form.exec();
    });
  for (const ResultFormDescription* d : editions::editionResultForms())
    forms.add(d->form, [d](core::AppState& app, QWidget* parent, const QString& RequestNum) {
      // Without a parent, and made before the form: it stands in the form's
      // window while asked, and goes after it.
      core::frmStaffUsers staffUsers(app);
      frmResultFrame form(app, *d, parent);
      DialogApproval approval(app, &form);
      DialogStaffPicker staff(staffUsers);
      form.setEditionServices(approval, staff);
      form.setRequestNum(RequestNum);
      if (form.Form_Load()) form.exec();
    });
  forms.add(QStringLiteral("frmGastro"), &showOlder<frmGastro>);
  forms.add(QStringLiteral("frmUpperGas"), &showOlder<frmUpperGas>);
  forms.add(QStringLiteral("frmBronchospy"), &showOlder<frmBronchospy>);
}

ResultScreens::ResultScreens(core::AppState& app) : m_app(app) { addResultForms(m_forms); }
ResultScreens::~ResultScreens() = default;

void ResultScreens::showRequests(QWidget* parent, const QString& HospitalNumber, const QString& name, const QString& FormMode,
                                 const sql::Rows& rows) {
  frmResult list(m_app, m_forms, parent);
  list.setHospitalNumber(HospitalNumber);
  list.setPatientName(name);
  list.setFormMode(FormMode);
  list.Init_Grid();
  list.bindRequests(rows);
  list.exec();
}

void ResultScreens::addTo(core::MainMenuScreens& screens) {
  screens.frmCancelResult = [](core::AppState& app, QWidget* parent) {
    DialogApproval approval(app, parent);
    frmCancelResult form(app, approval, parent);
    form.exec();
  };
  screens.frmResultMaster = [this](core::AppState& app, QWidget* /*parent*/, const QString& FormMode) {
    core::installPickers(app);
    // No parent: the list is owned here, and the main window that opened it
    // is deleted before this object when the program ends.
    if (!m_master)
      m_master = std::make_unique<frmResultMaster>(app, [this](QWidget* p, const QString& number, const QString& name, const QString& mode,
                                                               const sql::Rows& rows) { showRequests(p, number, name, mode, rows); });
    m_master->setFormMode(FormMode);
    m_master->Form_Load();
    m_master->exec();
  };
}

std::function<void(QWidget*, const QString&, const QString&, const QString&, const sql::Rows&)> ResultScreens::resultEntryOpener() {
  return
      [this](QWidget* parent, const QString& HospitalNumber, const QString& PatientName, const QString& FormMode, const sql::Rows& rows) {
        core::installPickers(m_app);
        showRequests(parent, HospitalNumber, PatientName, FormMode, rows);
      };
}

}  // namespace results::forms
