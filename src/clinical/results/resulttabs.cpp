#include "clinical/results/resulttabs.h"

#include "clinical/chart/clinicalframe.h"
#include "clinical/results/resultpage.h"

namespace resultreview {

void ResultTabs::tabSSTab2_Click(int currentTab) {
  if (currentTab < 0 || currentTab >= int(resultPages().size())) return;
  bool& pending = m_frame.ResultTabPending[currentTab];
  if (!pending) return;
  if (m_loader) m_loader(currentTab);
  pending = false;
}

}  // namespace resultreview
