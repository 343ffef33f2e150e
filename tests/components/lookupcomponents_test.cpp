// The suite's code picker, patient listing and patient master search as the
// look-ups and later screens use them.
#include "components/clscodesearch.h"
#include "components/clspatientsearch.h"
#include "components/clsvelkor.h"
#include "support/testdb.h"
#include "support/scriptedpicker.h"

#include <deque>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

using testsupport::ScriptedPicker;

// The rows are near misses on purpose: MARIKINA and MARILAO share their first letters, two doctors
// share a last name, and one item name contains both % and _.
void masterFiles(TestDb& db) {
  db.exec(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES ('1800', 'MARIKINA', 'METRO MANILA'),"
                     " ('1801', 'MARILAO', 'BULACAN'), ('4026', 'SANTA ROSA', 'LAGUNA')"));
  // The doubled apostrophe is SQL quoting; the stored name is O'HARA. DR009 is also the only
  // inactive doctor.
  db.exec(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES"
      " ('DR001', 'AQUINO', 'BENIGNO', 'CRUZ', 'A'), ('DR002', 'AQUINO', 'CORA', '', 'A'), ('DR009', 'O''HARA', 'KIM', '', 'I')"));
  db.exec(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, Fixrate, Status)"
      " VALUES ('EY001', 'EY', 'COLONOSCOPY', 9000.5, 9500, 'Y', 'A'), ('EY002', 'EY', 'COLON 100% PREP_KIT', 10, 12, 'N', 'A'),"
      " ('LB001', 'LB', 'CBC', 350, 400, 'Y', 'A')"));
}

}  // namespace

// The second argument of SearchListing chooses what is searched, here 0 for addresses, 1 for
// doctors and 21 for revenue items, and the result lands in the record belonging to that kind.
// Settings such as SearchMode and OtherSectionID carry over from one search to the next, so the
// steps depend on their order.
TEST(CodeSearch, FixesAnExactCodeAtOnceAndOtherwiseAsksThePickList) {
  TestDb db;
  masterFiles(db);
  Tamsul::clsCodeSearch codes;
  codes.setConnection(&db.conn());
  ScriptedPicker picker;
  codes.setPicker(&picker);
  codes.SearchMode = true;

  ASSERT_TRUE(codes.SearchListing(QStringLiteral("1800"), 0));
  EXPECT_EQ(codes.AddressRecord().Town, QStringLiteral("MARIKINA"));
  // The exact code settled the search, so the user was asked nothing.
  EXPECT_TRUE(picker.shown.empty());

  picker.answers = {QStringLiteral("1801")};
  ASSERT_TRUE(codes.SearchListing(QStringLiteral("mari"), 0));
  // Lower case mari matches MARIKINA and MARILAO but not SANTA ROSA, hence two rows.
  EXPECT_EQ(picker.shown.back().size(), 2u);
  EXPECT_EQ(codes.AddressRecord().ResultCode, QStringLiteral("1801"));
  EXPECT_EQ(codes.AddressRecord().Province, QStringLiteral("BULACAN"));
  EXPECT_FALSE(codes.Cancelled());

  picker.answers = {std::nullopt};
  EXPECT_FALSE(codes.SearchListing(QStringLiteral("AQ"), 1));
  EXPECT_TRUE(codes.Cancelled());
  EXPECT_EQ(picker.shown.back().size(), 2u);

  // Inactive doctors are not offered while SearchMode is on; an apostrophe is
  // searched as typed.
  picker.answers = {std::nullopt};
  EXPECT_FALSE(codes.SearchListing(QStringLiteral("O'H"), 1));
  // The picker is still called when nothing matches; the list of two from the search before has
  // been replaced by an empty one.
  EXPECT_TRUE(picker.shown.back().empty());
  // Switching SearchMode off lets the inactive DR009 be offered, and nothing else about the search
  // changes.
  codes.SearchMode = false;
  picker.answers = {QStringLiteral("DR009")};
  ASSERT_TRUE(codes.SearchListing(QStringLiteral("O'H"), 1));
  EXPECT_EQ(codes.DoctorRecord().LastName, QStringLiteral("O'HARA"));

  // Kind 21: the items of OtherSectionID only; % and _ are literal.
  codes.OtherSectionID = QStringLiteral("EY");
  EXPECT_TRUE(codes.SearchListing(QStringLiteral("ey001"), 21));
  // A unit is a ten-thousandth: 9000.5 * 10000 = 90005000.
  EXPECT_EQ(codes.OtherRevenueRecord().RateA, vb::Money::fromUnits(90005000));
  EXPECT_EQ(codes.OtherRevenueRecord().Fixrate, QStringLiteral("Y"));
  picker.answers = {QStringLiteral("EY002")};
  ASSERT_TRUE(codes.SearchListing(QStringLiteral("COLON 100%"), 21));
  // An ASSERT, since the next check reads the first row.
  ASSERT_EQ(picker.shown.back().size(), 1u);
  // The list shows an item's rates as every amount shows.
  EXPECT_EQ(picker.shown.back().front().mid(2), (QStringList{"10.00", "12.00"}));
  EXPECT_EQ(codes.OtherRevenueRecord().OtherRevenue, QStringLiteral("COLON 100% PREP_KIT"));
  picker.answers = {std::nullopt};
  // LB001 is an exact code of an active item, but it belongs to section LB. While OtherSectionID
  // is EY, neither the code look-up nor the list finds it.
  EXPECT_FALSE(codes.SearchListing(QStringLiteral("LB001"), 21));
  EXPECT_TRUE(picker.shown.back().empty());

  // Without a pick list only an exact code can be fixed.
  codes.setPicker(nullptr);
  EXPECT_FALSE(codes.SearchListing(QStringLiteral("AQ"), 1));
  // A missing pick list looks the same to the caller as a user who cancelled: false, with
  // Cancelled set.
  EXPECT_TRUE(codes.Cancelled());
  // 1800 is a valid address code, yet under kind 7 it settles nothing.
  EXPECT_FALSE(codes.SearchListing(QStringLiteral("1800"), 7));
}

TEST(PatientListing, FixesAStayByNumberOrLetsTheUserChooseByName) {
  TestDb db;
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) VALUES"
                     " ('H1', 'REYES', 'ANA', 'L', '1980-05-17 00:00:00'), ('H2', 'RAMOS', 'BEN', '', NULL)"));
  db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('301', 'C')"));
  db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('HMO1', 'MEDICARD')"));
  // The second stay has a room and an account with no master row, and no doctor or age. It must
  // still be listed, so a failed side look-up may blank a field but not drop the stay.
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, RoomID, AttendingDr, Age) VALUES"
                     " ('2600001', 'H1', 'HMO1', '301', 'DR001', 45), ('2600002', 'H2', 'CASH', '210', NULL, NULL)"));
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum) VALUES ('2600001B', 'H2', 'HMO1')"));
  Velkor::clsVelkor listing;
  listing.InitConnection(&db.conn());
  ScriptedPicker picker;
  listing.setPicker(&picker);

  // The full number selects the stay directly. Its room class and company come from the room and
  // company files, not from the stay's own row.
  ASSERT_TRUE(listing.PatientListing(QStringLiteral("2600001"), 205, true));
  EXPECT_EQ(listing.Inpatient().RoomClassID, QStringLiteral("C"));
  EXPECT_EQ(listing.Inpatient().Company, QStringLiteral("MEDICARD"));
  EXPECT_EQ(listing.Inpatient().Age, QStringLiteral("45"));
  picker.answers = {QStringLiteral("2600002")};
  ASSERT_TRUE(listing.PatientListing(QStringLiteral("R"), 205, true));
  // R matches both REYES and RAMOS.
  EXPECT_EQ(picker.shown.back().size(), 2u);
  EXPECT_EQ(listing.Inpatient().HospitalNumber, QStringLiteral("H2"));
  // A null age reads as the text 0 and not as an empty string.
  EXPECT_EQ(listing.Inpatient().Age, QStringLiteral("0"));
  EXPECT_FALSE(listing.PatientListing(QStringLiteral("R"), 205, false));
  // Number 204 searches the out-patient visits and fills Outpatient, where 205 above filled
  // Inpatient.
  ASSERT_TRUE(listing.PatientListing(QStringLiteral("2600001B"), 204, true));
  EXPECT_EQ(listing.Outpatient().LastName, QStringLiteral("RAMOS"));
  picker.answers = {std::nullopt};
  EXPECT_FALSE(listing.PatientListing(QStringLiteral("RAM"), 204, true));
  // A cancelled choice leaves the visit found before it in place, so callers must go by the return
  // value and not by whether the record is filled.
  EXPECT_EQ(listing.Outpatient().IdNumber, QStringLiteral("2600001B"));
}

TEST(PatientSearch, DescribesAnAdmissionAVisitAndAPatient) {
  TestDb db;
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,"
                     " HouseStreet, Town) VALUES ('H1', 'REYES', 'ANA', 'L', 'F', '1980-05-17 00:00:00', 2, '1 Main St.', 'PASIG')"));
  db.exec(QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('DR001', 'AQUINO', 'BENIGNO', '')"));
  db.exec(
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, BillingDate, AttendingDr, AdmittingDr)"
                     " VALUES ('2600001', 'H1', 'CASH', '2026-03-01 08:00:00', NULL, 'DR001', NULL)"));
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, ChiefComplaint) VALUES ('2600001', 'HEMATEMESIS')"));
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, DoctorID) VALUES ('2600001B', 'H1', 'DR001')"));
  Quindar::clsPatientSearch search(&db.conn());
  ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("2600001")));
  // A reference to the admission held by search, not a copy, so the later Refresh works on that
  // same object.
  auto& adm = search.Admission();
  EXPECT_FALSE(adm.BillingDate.isValid());
  EXPECT_EQ(adm.Patient.CivilStatus.Description, QStringLiteral("Married"));
  EXPECT_EQ(adm.Patient.Address.Town, QStringLiteral("PASIG"));
  // The empty middle name leaves no double blank between the first and last names.
  EXPECT_EQ(adm.AttendingDoctor1.CompleteName, QStringLiteral("DR. BENIGNO AQUINO"));
  // With no admitting doctor the name is empty, not a lone DR. prefix.
  EXPECT_EQ(adm.AdmittingDoctor.CompleteName, QString());
  EXPECT_EQ(adm.History.ChiefComplaint, QStringLiteral("HEMATEMESIS"));
  // No age is stored, so it has to come from the birth date. A patient born in May 1980 is 45 at
  // this admission, and the loose bound also holds for an age counted to a later day.
  EXPECT_GT(adm.Age, 40);
  db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-05 10:00:00' WHERE IdNum = '2600001'"));
  // A loaded admission does not follow the table; the new billing date appears only after Refresh.
  EXPECT_FALSE(adm.BillingDate.isValid());
  ASSERT_TRUE(adm.Refresh());
  EXPECT_EQ(adm.BillingDate, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
  EXPECT_FALSE(search.ValidateAdmission(QStringLiteral("2600404")));
  // A failed look-up keeps the admission loaded before it.
  EXPECT_EQ(search.Admission().IdNumber, QStringLiteral("2600001"));

  auto& visit = search.PatientClass().clsOutPatient;
  // The visit exists but belongs to H1: the visit number and the hospital number must both match.
  EXPECT_FALSE(visit.OpenOutPatient(QStringLiteral("2600001B"), QStringLiteral("H2")));
  ASSERT_TRUE(visit.OpenOutPatient(QStringLiteral("2600001B"), QStringLiteral("H1")));
  EXPECT_EQ(visit.doctor1.CompleteName, QStringLiteral("DR. BENIGNO AQUINO"));
  EXPECT_EQ(visit.Patient.LastName, QStringLiteral("REYES"));
  // Hospital numbers match whatever their case.
  EXPECT_TRUE(visit.Patient.LoadPatient(QStringLiteral("h1")));
  EXPECT_FALSE(visit.Patient.LoadPatient(QStringLiteral("H9")));
}
