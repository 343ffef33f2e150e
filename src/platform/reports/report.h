#pragma once
// Placeholder: the report engine's open report. Replaced by the report runtime.

namespace reports {

class Report {
public:
  virtual ~Report() = default;
};

}  // namespace reports
