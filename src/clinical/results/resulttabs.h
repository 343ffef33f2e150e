#pragma once
// The result strip's dispatcher: choosing a page loads its list the first
// time in an opening of the clinical screen (the flags of the frame's stay,
// down in every new stay), and a radiology page makes its department the one
// the prints read. A load that fails leaves its page unread, so the next
// visit tries again.

#include <functional>

namespace chart {
class ClinicalFrame;
}

namespace resultreview {

class ResultTabs {
public:
  using Loader = std::function<void(int tab)>;
  ResultTabs(chart::ClinicalFrame& frame, Loader loader) : m_frame(frame), m_loader(std::move(loader)) {}

  void tabSSTab2_Click(int currentTab);

private:
  chart::ClinicalFrame& m_frame;
  Loader m_loader;
};

}  // namespace resultreview
