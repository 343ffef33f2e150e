/*
 * Reads one exam row into the properties, with the five rates kept in one array in A to E order.
 */
#include "lookup/clsloadexam.h"

namespace lookup {

void clsLoadExam::LoadExam(const QString& examId) {
  const sql::Rows rows = m_c.call(QStringLiteral("spNuclear_LoadExamEntry"), {examId});
  if (rows.empty()) {
    m_found = false;
    return;
  }
  const sql::Record& r = rows.front();
  m_found = true;
  m_examId = r.text(QStringLiteral("ExamID"));
  m_exam = r.text(QStringLiteral("Exam"));
  const char* rates[] = {"RateA", "RateB", "RateC", "RateD", "RateE"};
  for (int i = 0; i < 5; ++i) m_rates[i] = r.money(QString::fromLatin1(rates[i]));
  m_status = r.text(QStringLiteral("Status"));
  const QString classification = r.text(QStringLiteral("Classification"));
  // An exam without a classification is reported as "A", so the property is not empty after a load
  // that found one.
  m_classification = classification.isEmpty() ? QStringLiteral("A") : classification;
}

}  // namespace lookup
