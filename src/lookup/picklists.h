#pragma once
// The modal pick lists the look-up classes open when a typed text does not
// fix one row. Each follows one protocol: the caller gives every input it
// relies on, the list is shown modally, and the caller reads Valid and, only
// when it is True, ResultCode. The screens library supplies the real dialogs;
// tests supply a scripted stand-in.

#include <QString>

namespace lookup {

struct PickResult {
  bool Valid = false;
  QString ResultCode;
};

struct PatientListInputs {
  QString ListCaption;
  QString CurrentCaption;
  QString PatientRecord;
  QString PatientQuery;
  bool EnableAddPatient = false;
};

struct SearchInputs {
  QString SearchCaption;
  QString Criteria;
  QString Query;
  bool DisableSearch = false;
};

class PickLists {
public:
  virtual ~PickLists() = default;
  // frmPatientList: walk-in and regular patients.
  virtual PickResult patientList(const PatientListInputs& inputs) = 0;
  // frmRegisteredOPD: registered out-patient visits.
  virtual PickResult registeredOpd(const QString& patientRecord) = 0;
  // frmSearch: the generic code search.
  virtual PickResult search(const SearchInputs& inputs) = 0;
};

}  // namespace lookup
