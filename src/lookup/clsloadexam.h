#pragma once
// Loads one exam of the nuclear catalogue by its id. A load that finds
// nothing sets Found False and keeps the values of the last exam found.

#include "platform/sql/connection.h"
#include "platform/vb/money.h"

namespace lookup {

class clsLoadExam {
public:
  explicit clsLoadExam(sql::Connection& session) : m_c(session) {}

  void LoadExam(const QString& examId);
  // Kept for callers that name the section; the catalogue does not need it.
  void setRevenueId(const QString& id) { m_revenueId = id; }

  QString ExamID() const { return m_examId; }
  QString Exam() const { return m_exam; }
  QString SectionID() const { return QString(); }
  QString Section() const { return QString(); }
  vb::Money RateA() const { return m_rates[0]; }
  vb::Money RateB() const { return m_rates[1]; }
  vb::Money RateC() const { return m_rates[2]; }
  vb::Money RateD() const { return m_rates[3]; }
  vb::Money RateE() const { return m_rates[4]; }
  QString Status() const { return m_status; }
  bool Found() const { return m_found; }
  QString Classification() const { return m_classification; }

private:
  sql::Connection& m_c;
  QString m_revenueId, m_examId, m_exam, m_status, m_classification;
  vb::Money m_rates[5];
  bool m_found = false;
};

}  // namespace lookup
