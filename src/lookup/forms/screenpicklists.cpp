/*
 * Runs the pick lists and returns each outcome as a PickResult. Every dialog is built at first use
 * and then reused, so a call sets all its inputs anew, loads the list, lets the user pick and only
 * then reads Valid and ResultCode.
 */
#include "lookup/forms/screenpicklists.h"

#include "core/forms/pickers.h"
#include "lookup/forms/frmaddwalkin.h"
#include "lookup/forms/frmpatientlist.h"
#include "lookup/forms/frmregisteredopd.h"
#include "lookup/forms/frmsearch.h"
#include "platform/ui/listdialog.h"

namespace lookup::forms {

ScreenPickLists::ScreenPickLists(core::AppState& app) : m_app(app) { core::installPickers(app); }
ScreenPickLists::~ScreenPickLists() = default;

frmAddWalkIn& ScreenPickLists::addWalkInForm() {
  if (!m_addWalkIn) m_addWalkIn = std::make_unique<frmAddWalkIn>(m_app);
  return *m_addWalkIn;
}

frmPatientList& ScreenPickLists::patientListForm() {
  if (!m_patientList) {
    m_patientList = std::make_unique<frmPatientList>(m_app);
    // The patient list is given a plain pointer to the add form, which this object owns.
    // m_addWalkIn is declared first and so is destroyed after the list that points to it.
    m_patientList->setAddWalkIn(&addWalkInForm());
  }
  return *m_patientList;
}

frmRegisteredOPD& ScreenPickLists::registeredOpdForm() {
  if (!m_registeredOpd) m_registeredOpd = std::make_unique<frmRegisteredOPD>(m_app);
  return *m_registeredOpd;
}

frmSearch& ScreenPickLists::searchForm() {
  if (!m_search) m_search = std::make_unique<frmSearch>(m_app);
  return *m_search;
}

PickResult ScreenPickLists::patientList(const PatientListInputs& in) {
  frmPatientList& f = patientListForm();
  f.setListCaption(in.ListCaption);
  f.setCurrentCaption(in.CurrentCaption);
  f.setPatientRecord(in.PatientRecord);
  f.setPatientQuery(in.PatientQuery);
  f.setEnableAddPatient(in.EnableAddPatient);
  // The setters have to run before this, so that loading works with this call's inputs and not
  // those of the one before.
  f.load();
  ui::pickThroughDialog(f);
  return {f.Valid(), f.ResultCode()};
}

PickResult ScreenPickLists::registeredOpd(const QString& patientRecord) {
  frmRegisteredOPD& f = registeredOpdForm();
  f.setPatientRecord(patientRecord);
  f.load();
  ui::pickThroughDialog(f);
  return {f.Valid(), f.ResultCode()};
}

PickResult ScreenPickLists::search(const SearchInputs& in) {
  frmSearch& f = searchForm();
  f.setSearchCaption(in.SearchCaption);
  f.setCriteria(in.Criteria);
  f.setQuery(in.Query);
  f.setDisableSearch(in.DisableSearch);
  f.load();
  // The result is read from the dialog after it has closed, which works because the instance is
  // kept.
  ui::pickThroughDialog(f);
  return {f.Valid(), f.ResultCode()};
}

}  // namespace lookup::forms
