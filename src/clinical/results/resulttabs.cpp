/*
 * Ignores a tab number outside the page table, and sets a page's read flag only after the loader
 * returns, so a throw leaves it clear.
 */
#include "clinical/results/resulttabs.h"

#include "clinical/chart/clinicalframe.h"
#include "clinical/results/resultpage.h"

namespace resultreview {

void ResultTabs::tabSSTab2_Click(int currentTab) {
  if (currentTab < 0 || currentTab >= int(resultPages().size())) return;
  bool& read = m_frame.stay().read.results[size_t(currentTab)];
  if (read) return;
  if (m_loader) m_loader(currentTab);
  read = true;
}

}  // namespace resultreview
