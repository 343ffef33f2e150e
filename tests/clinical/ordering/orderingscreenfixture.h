#pragma once
// The clinical screen with its ordering tabs, opened on admission 2600001,
// approvals and request details answered from scripts. Rows a test needs on
// the lists go in before the screen opens and fills them.

#include "orderingfixture.h"

#include "clinical/screen/frmfinal.h"
#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/orderingscreens.h"

#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace orderingtest {

// The ordering tabs wired into the clinical screen: its two ordering pages,
// its Save, Delete and meter, its frame and context; approvals and request
// details answered from the scripts.
inline void attachOrdering(ordering::forms::OrderingScreens& ordering, clinicalscreen::frmFinal& form,
                           charttest::ScriptedApproval& approval, ScriptedDetails& details) {
  ordering.attach({&form, form.tabPage(chart::ClinicalFrame::kSendRequests), form.tabPage(chart::ClinicalFrame::kNursesActivity),
                   form.saveButton(), form.deleteButton(), form.meter(), &form.frame(), &form.context()});
  ordering.setApproval(&approval);
  ordering.setDetailsAsker(&details);
}

struct OrderingScreen {
  OrderingDb fixture;
  Station nurse{fixture.db.info()};
  ScriptedDetails details;
  charttest::ScriptedApproval approval;
  clinicalscreen::frmFinal final{nurse.app};
  ordering::forms::OrderingScreens ordering{nurse.app};

  explicit OrderingScreen(const std::function<void(sql::Connection&)>& beforeOpening = {}) {
    if (beforeOpening) beforeOpening(fixture.db.conn());
    attachOrdering(ordering, final, approval, details);
    final.Form_Load({QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("I")});
    final.Timer1_Timer();
  }
  ordering::forms::ExamListView* view(const char* name) { return final.findChild<ordering::forms::ExamListView*>(QLatin1String(name)); }
};

}  // namespace orderingtest
