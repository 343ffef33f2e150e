#pragma once
// Every result form, opened on a request of its type as the program opens
// it: the newer design, each client edition's forms, the older design, each
// with its doctors' rows named.

#include "resultfixture.h"
#include "editionscript.h"

#include "results/editions/editiondescriptions.h"
#include "results/forms/frmbronchospy.h"
#include "results/forms/frmgastro.h"
#include "results/forms/frmresultframe.h"
#include "results/forms/frmuppergas.h"
#include "results/resultformdispatch.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

namespace resulttest {

// One doctor's row: its button and its boxes.
struct RowNames {
  QString button, code, name;
  bool nameTyped;     // the user types a name into the name box
  bool codeLookedUp;  // Enter in the code box looks the typed code up (no list)
  bool codeListed;    // Enter in the code box opens the list with the code
  bool searchesTyped; // the list opens on what was typed (the older forms each have their own rule)
};

// A result form open on a request, shown and active, with its doctor rows.
struct OpenDoctorsForm {
  ScriptedApproval approval;
  ScriptedStaff staff;
  std::unique_ptr<QDialog> form;
  std::vector<RowNames> rows;
};

using FormOpener = std::function<void(ResultDesk&, OpenDoctorsForm&)>;

inline FormOpener newer(const results::ResultFormDescription& d, const QString& request) {
  return [&d, request](ResultDesk& desk, OpenDoctorsForm& f) {
    auto* frame = new results::forms::frmResultFrame(desk.app, d);
    f.form.reset(frame);
    const bool edition = d.edition != results::Edition::Generic;
    if (edition) frame->setEditionServices(f.approval, f.staff);
    frame->setRequestNum(request);
    EXPECT_TRUE(frame->Form_Load());
    for (const results::DoctorSlotDef& s : d.doctors) {
      if (!s.visible) continue;
      const bool typedCode = !edition || s.codeBox == results::DoctorSlotDef::CodeTyped;
      f.rows.push_back({s.button, QStringLiteral("txtDoctorID_%1").arg(s.index), QStringLiteral("txtDoctor_%1").arg(s.index),
                        d.doctorNamesEditable, typedCode && !edition, typedCode && edition, true});
    }
  };
}

template <typename Form>
FormOpener older(std::vector<RowNames> rows) {
  return [rows](ResultDesk& desk, OpenDoctorsForm& f) {
    auto* form = new Form(desk.app);
    f.form.reset(form);
    form->setRequestNum(QStringLiteral("R-C"));
    EXPECT_TRUE(form->Form_Load());
    f.rows = rows;
  };
}

inline RowNames olderRow(const char* button, const char* code, const char* name) {
  return {QString::fromLatin1(button), QString::fromLatin1(code), QString::fromLatin1(name), true, false, false, false};
}

struct FormCase {
  QString name;
  QString client;
  FormOpener open;
};

// Every result form: the newer design, each client edition, the older design.
inline std::vector<FormCase> everyResultForm() {
  std::vector<FormCase> forms;
  const char* letters = "DEFGH";
  for (const results::ResultFormDescription* d : results::newerResultForms())
    for (const char* l = letters; *l; ++l)
      if (results::ResultFormFor(QStringLiteral("SIMC"), QString(QLatin1Char(*l))) == d->form)
        forms.push_back({d->form, QStringLiteral("SIMC"), newer(*d, QStringLiteral("R-") + QLatin1Char(*l))});
  for (const results::ResultFormDescription* d : results::editions::editionResultForms()) {
    const QString client = d->edition == results::Edition::Joral  ? QStringLiteral("JORAL")
                           : d->edition == results::Edition::Vbnx ? QStringLiteral("VBNX")
                                                                  : QStringLiteral("KOVA");
    for (const char* l : {"A", "B", "C"})
      if (results::ResultFormFor(client, QString::fromLatin1(l)) == d->form)
        forms.push_back({client + QLatin1Char(' ') + d->form, client, newer(*d, QStringLiteral("R-") + QLatin1String(l))});
  }
  const RowNames requesting = olderRow("cmdDoctor", "txtDoctorID", "txtDoctor");
  const RowNames endoscopist = olderRow("cmdEndoscopist", "txtEndoscopistID", "txtEndoscopist");
  forms.push_back({QStringLiteral("frmGastro"), QStringLiteral("SIMC"), older<results::forms::frmGastro>({requesting, endoscopist})});
  forms.push_back({QStringLiteral("frmUpperGas"), QStringLiteral("SIMC"), older<results::forms::frmUpperGas>({requesting, endoscopist})});
  forms.push_back({QStringLiteral("frmBronchospy"), QStringLiteral("SIMC"),
                   older<results::forms::frmBronchospy>(
                       {requesting, endoscopist, olderRow("cmdAnesthesiologist", "txtAnesthesiologistID", "txtAnesthesiologist")})});
  return forms;
}

}  // namespace resulttest
