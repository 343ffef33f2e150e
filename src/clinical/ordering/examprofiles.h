#pragma once
// Laboratory profiles (one exam code standing for several exams ordered
// together) and how many of an exam a nurse may order at once. A profile
// list holds the member exams of the profiles chosen so far, one row each;
// the request grid keeps one while it is open and hands it to the clinical
// screen's on Accept, so a profile ordered once keeps its exams from being
// ordered a second time on their own.

#include <QString>
#include <QStringList>
#include <vector>

namespace sql {
class Connection;
}
namespace vb {
class Messages;
}

namespace ordering {

struct ProfileMember {
  QString examId, examName, profileId, profileName;
};

class ProfileList {
public:
  const std::vector<ProfileMember>& rows() const { return m_rows; }
  bool empty() const { return m_rows.empty(); }
  void add(const ProfileMember& member) { m_rows.push_back(member); }
  void append(const ProfileList& other) { m_rows.insert(m_rows.end(), other.m_rows.begin(), other.m_rows.end()); }
  void clear() { m_rows.clear(); }
  // The members of the profile of that code leave the list (codes compared
  // without surrounding blanks).
  void RemoveProfileRows(const QString& ProfileID);
  // Keeps only the profiles whose code is one of these.
  void keepProfiles(const QStringList& profileIds);
  // The first member row of that exam; nullptr when none.
  const ProfileMember* memberFor(const QString& examCode) const;

private:
  std::vector<ProfileMember> m_rows;
};

// True when the code names a profile; its members are then added to the
// list (again, when the list already holds them).
bool LoadProfileList(sql::Connection& c, const QString& ExamCode, ProfileList& list);
// True, after a notice naming the first, when one of the codes is an exam
// of a profile on the list.
bool CheckOrdersInProfile(vb::Messages& ui, const ProfileList& list, const QStringList& codes);
// True, after a notice, when the exam belongs to a profile on the list.
bool CheckExamInProfile(vb::Messages& ui, const QString& ExamCode, const ProfileList& list);

// The largest quantity of one exam of the laboratory ("LB"), x-ray ("XR") or
// ultrasound ("US") that one line may order: the exam's maximum when it is a
// procedure with an open quantity (1 when none is recorded), else 1; 1 for
// an exam not on file and for any other department.
int maxQuantity(sql::Connection& c, const QString& dept, const QString& examId);

}  // namespace ordering
