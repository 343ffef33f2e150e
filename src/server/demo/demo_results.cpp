// Demo rows for result entry: an exam of every result form ("A" to "H"),
// patients of every kind with a request of each, saved results of the older
// and newer forms (the colonoscopy with a photo), and the department's
// default endoscopist. Admission numbers are digits, visit numbers end in
// "B", walk-in hospital numbers are "T" and digits.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QByteArray>
#include <QDateTime>

namespace server {

namespace {

// A small endoscopy picture (PNG), stored as a picked file would be.
QByteArray demoPhoto() {
  // The compiler joins the adjacent literals into one text before decoding, so where the lines
  // break has no effect, but their order does. With its default options fromBase64 skips
  // characters outside the alphabet instead of failing, so a mistyped piece would give a damaged
  // picture and no error.
  return QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAADAAAAAgCAIAAADbtmxLAAAOQUlEQVR42g2WAYuiTABA+4lBEDTXVueWV9nNrq6b3uzqudo3rd5strMnCIIgCI"
      "IgCIIgCIIgCEEQBEHQf/nuN7zH43XaLmh7oO2DdgDaIWjHoGVAOwPtHLQcaCFoedCKoJVAi0CrgFYDrQFaDFoTtAS0NmgpaB3QuqD1QOuDNgBt"
      "CNoItDFoE9CmoM1Am4O2AG0J2gq0NWgb0LagPYD2CNoTaM+gvYD2Ctob6DRd0PS+Nf1hM7hrhqNmPG6YSTP73syZhrtv4LThZ43INtKPBs0bZd"
      "Foy8bgGrxqzJ8NgY390NDHxuEbV2i8p8YXm+C5CddNJDWx3CS/mhQ12UuTvzaF0pRqU/1uaq1p3ppWbw5Gc9w0p/+aM24u2+b63tzMTt0FdW9Y"
      "90f1YFIPmXo8rRm2ns3r+bLmVjWENf9Yi0ItiTVa14pca6g2Xmus1qZWE722NzXFtfNeu1btkdrf1cG+Dmkd/a1jUCfDOh3V2aTOmbqY1iVbV/"
      "O6XtbNqm5hfXisj0J9Euvzur7I9RXVt9dO1QVV767qT6rBfTVkq/GiYlbV7KGaCxX3XEG54l8qUa2ktwptKmVbaVZlfFR4X5lfFQGVfVfRSeXc"
      "Vy5beYvKX1XBQxUKVfRcxXKVvFSpWmVvVb6pim1VWlX1UdX7qvmqWlAd7qrjpDrdV2e2uiyq66q6PXTKLih7o7LPlAO2HC7LMSwZoZytyzkqOb"
      "WEesnjUrRKaVciWiqg1EalwZSYLc1lSWBpCyVdlw4qXbX09NLHZWCV4a6MaBmDMhmVKVNmbJkvywKWpVBW67JGZaOWrV4ecHm0ytOuPNPyAsrr"
      "qLwxnaILit646E+LwaIYwmL8VDByMVOKuV5w2wKSgv8sRFBI4wJNC2VRaLAwngosF6ZSEL2wtwUlhfNZuKDwxoU/LYJFEcIieipiuUiUItWLbF"
      "vkpCg+ixIU1biop0WzKFpYHJ6Ko1yclOKsF5dtcSXF7bOTd0Hem+R9Nh+s8qGQj+WcUfPZJp9bObfPIcj5SS6yubTKkZArcq6pubHJsZWb+5yA"
      "3J7klM2dVe4KuSfnvpoHmzy08mifxyBPJnnK5tkqz4W8kPNSzatNXlt5s89bkB8m+ZHNT6v8LOQXOb+q+W3Tybog633P+vNs8JAN19lYyZhNNv"
      "uTzWnG3WVwmvFcJgqZ9CtDWqZsM22XGU6GJ5n5IyMws58z+po5RuZamfeZ+cMsuM/CZRbxWSxnye8sxVn2keV/s2KclWxW/cxqMWteslbPDmZ2"
      "3Genb9mZyS6L7PqY3aRO2gVpj0n7y3QgpEOUjvWUsdIZTeejlGNTCFN+nYpqKuEU7VIFpBqTGssUC6mJUqKntpVSmjqj1GVTD6b+Og3UNMRptE"
      "tjkCZMmi7TTEhzlBZ6WlppRdN6lDZs2sL0sE6PanrC6XmXXkB6ZdLbspN0QdK7T/qrZPCcDNVkvE2YfTK7S+Zswj0kUE74t0S0EukrQZNEWSSa"
      "kBgvCd4k5kdCQGLfJ3SVOM+JqybeNvH3SXCXhGwSPSSxnCRvSWol2VeST5JikZRCUr0k9SZpPpIWJIf75LhKTs/JWU0u2+S6T253nbgL4t407s"
      "N4IMdDPR6TmAHxbBrPYczJMdRjnsQiiKVpjGCsyLGmxwaJMYjNaUxgbMsx1WOHxC6IvWnswziQ41CPIxLHIE6mcQrjTI5zPS5IXIK4msY1jBs5"
      "bvX4QOIjiE/T+Azjixxf9fhGOlEXRL1Z1H+MBi/REEfjz4iZRDMumq8j7i2CJOK/RSIbSXyEXiNlG2k0Mr5HeBWZUkT0yP6I6DByfkSuEHlK5L"
      "9HwVcUMlH0M4rlKDGidBdld1E+j4qnqFSjyozqv1FzH7UwOvyKjpvoZEfnUXRZRFcxuv3uhF0Q9tiwL4QDNRxa4RiEDBvOhHCuhpwVQhDybCgK"
      "oaSGyAoVEGpsaAghVkPTCgkIbTakQuiooWuFHgh9NgyEMFTDyApjECZsmAphpoa5FRYgLNmwEsJaDRsrbEF4YMOjEJ7U8GyFFxBe2fAmdIIuCH"
      "o/gr4YDN6C4S4YjwNmFcx+BXMccF8BnAY8H4hqIP0J0DBQFoG2DgwjwPvA/B4QGNgvAX0PHCdw2cB7CnwtCD6CcBREXBDLQfJfkNIguw/yx6BQ"
      "gtIKqm9BPQ+a56DVg4MdHCfB6WdwRsFlG1z/BrdZx+8Cvzf3+2t/sPGH1B9PfUbwZ5o/3/ncxIfQ51990fKloY+WviL7GvaNvz5mfVP0ie7be5"
      "8yvvPou6rvEd8f+cHKD5Efvfsx8JO5n679bOPn1C+mfin4lebXO7+Z+C30D6/+0fJPQ/+89C+yf8X+7W/H6wKvt/D6sjfYekPgjRceI3uzrTcH"
      "HrfwoOzxW08EnrTwkOwpW08DnrHwsOyZW48Az154VPacrecCz1t4vuwFWy8EXrTwYtlLtl4KvGzh5bJXbL0SeNXCq2Wv2Xot8A4L7yh7p613Bt"
      "5l4V1l77btuF3g9pZuH7kDyx2O3DF0GdWd7dw543KCC3WXp67IutLaRdhVgKstXQO52HLNkUuga6su3bkO47qC6+muT92AdcO1G2E3Bm6ydFPk"
      "Zpabj9wCuqXqVju3ZtxGcFvdPVD3yLqntXvG7gW416V7Qx2nC5we5/RfncGHM2Sc8ZPDbJyZ48yXDvfiQOLw3x1RcCTDQX8dZeFoyDH+OHjimL"
      "xDdMf+cujccX45ruV4Y8d/dII3J6RO9MOJZScxnXTkZA9OrjnFp1OyTiU59bvT3DktdA6/nePeOc2c89q5bJ3r0Ln97NAuoL0V7at0sKdDlo5l"
      "ylh0NqFzgXIbCgHlV1RUqbSniKWKTDWLGhOKBWpuKAHUXlGqUmdPXZZ6MvUtGkxoKNBoQ2NAkxVNVZrtac7SQqalRasJrQXabGgL6GFFjyo97e"
      "mZpReZXi16m3TsLrB7P+2+Zg++7OHSHis2s7dnP+w5srkPG05tXrJFy5a+20i0la2tjWyDt/HGNr/ZBNr2m03/2g5nu6rtfdr+3A5e7HBnRzM7"
      "lu3kj50ydvZs5+92MbZLwa7+s+uh3TzYrW4fHPu4sk+/7TO1Lwv7+mrf7A7pAtKDpK+TASBDSMY6YQCZQTLXCQcIhITXiQiIBAnSiQKIBomhEw"
      "yICQnRiQ0I/cdVJy4gHiS+TgJAwn891UkMSAJJqpMMkPzfx+ikBKSCpNZJA0gLyUEnR0BOkJx1cgHkCslN75hdYPYezP7GHNyZQ8Ecb01mYs6e"
      "zbllcvcmlE3+wxRZU3ox0d5UFqammsaXiVem+WYSYNoPJt2Yzp3pCqa3Nf2JGTyboWVG92Ysm8mHmbJm9mLme7NYmKVqVl9mvTKbN7MF5uHBPG"
      "7M0515FszL1rxOzNtzB3cB7j3iPsaDCR6u8ZhghsWzVzynmFthqGN+iEUBS+8YMViRsbbDxhxjFZt/MYHY3mA6wo6IXQt7U+wjHOxxuMSRhmOA"
      "k0ecYpxNcL7GBcEli6tX/G/CmxVudXwY4qOAT+/4zOCLjK87fJt3jC4werzRfzcG98YQGeNPg1kZM8OYjwzu2fjHh/9hiKohOQZ6NJStoTGG8c"
      "vAe8PkDKIb9p1BRcP5Y7is4SmG/9cIHowQG9F3I5aNxDbSpZG9GfnQKJ6M0jKqmVG/Gs2X0ULj8J9xnBgnyTjvjMvCuGrG7VtH6wKtJ2h9Sxuw"
      "2lDVxkBjBG1maXNW41QNAo0XNNHSJFZDqqYATRM0w9Iwq5mqRoBmCxq1NIfVXFXzgOYLWmBpIatFqhYDLRG01NIyVstVrQBaKWiVpdWs1qhaC7"
      "SDoB0t7cRqZ1W7AO0qaDero3SB0ntS+kQZLJShrozHCiMrs09lDhVuq8CpwiuKCBTpSUFEURaKpivGWMGyYn4qBCr2VqFTxVEUFyjek+ITJVgo"
      "oa5EYyWWleRTSaGSbZV8qhSKUgKlelJqojQLpdWVw1g5ysrpUzlD5bJVrlPlpnRQF6CeiPo7NFihIUbjKWJUNBui+RpxewQh4t+RyCJJQ2iEFB"
      "lpFBmPCFvInCOiI3uCKELOX+QKyCPIX6Jgg0IGRa8oBigRUbpD2QrlGBVTVKqoGqJ6jZo9aiE6vKMji04aOo/QRUZXim6PHakLpN6z1N9Lgwdp"
      "aEnjhcRspNm9NFcl7k6CssR/SaIgSR8SWknKVtJYyXiT8EQyXyQCJPtZonvJeZBcS/IWkr+RgnspVKXoToplKfmSUkHKPqR8JRVbqWSl6k2qJ1"
      "LzIrVAOjxLx710epDOlnRZSNeNdLvviF0g9tZin4oDQRzuxDEUGUucLcU5FjlWhLrIM6KoitJIREhUgKitxX8aY0E0dyKBom2JdCk6WHRZ0dNF"
      "nxEDVQxHYoTEGIjJWkypmAlivhMLKJaWWC3FGosNK7a6eGDEoyqeRuIZiRcgXtfijXb4LuB7Et//yw+e+SHlx088s+dnPD/f8dwD/6+L/E9etH"
      "iJ49E7ryx4DfPGDx5veHPGE52373mq8c533lV5b8z7r3xwx4eIj77xscwnDp+u+eyLz0W++ORLga9svn7kmw++hfzhD39c8SeTPy/5y5a/zvnb"
      "fx3YBbAnwz6AAxkOARzLkAFwJsM5gJwMIYC8DEUAJRkiABUZagAaMsQAmjIkANoypAA6MnQB9GToAxjIMAQwkmEMYCLDFMBMhjmAhQxLACsZ1g"
      "A2MmwBPMjwCOBJhmcALzK8AniTO1wXcL1fXH/IDV644YgbKxwz4Wa/uTnDcW8cnHK8wYksJ/3HoTmnbDltyf1LEF5x5h+OQM7+4Ogj59icK3De"
      "J+eLXPDFhWsucrhY5pJvXIq47I7LX7lizJUqV33nao1r7rlW5w4z7rjhTj+4M+YuC+76zt24/wGYOta0Qe+MRAAAAABJRU5ErkJggg==");
}

}  // namespace

// Rows are tied together only by literal keys repeated from one statement to the next: hospital
// number, visit number, exam ID, doctor ID and request number. Nothing here compares them, so a
// changed key has to be changed in each statement that uses it. Exams come first, then patients,
// requests and results, so that a row follows the rows of this function it refers to. Exams EY001
// to EY005 and the doctors are not inserted here and have to be there already.
void loadResultsDemo(sql::Save& s) {
  // The moving dates below are counted from this one reading, so rows loaded together keep their
  // distances from each other however long the load takes.
  const QDateTime& now = s.now();
  // Only the day is kept, for rows that need a fixed clock time: requests are put at 08:30 and
  // examinations at 10:15, whatever the hour of loading.
  const QDate today = now.date();
  // A default-constructed QVariant holds no value. It fills DcrDate and BillingDate for the
  // patients still in care, and differs from the "" used where a text is merely blank, such as a
  // MiddleName.
  const QVariant null;

  // The result form of each exam; three exams only the result forms need.
  insertRows(s,
             QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC,"
                            " RateD, RateE, RateF, RateG, RateH, Fixrate, Outpatient, Common, Status)"
                            " VALUES (?, 'EY', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', 'Y', 'Y', 'A')"),
             {{"EY008", "GASTRO/COLON/RECTUM ENDOSCOPY", "8000", "8500", "9000", "9500", "10000", "8000", "7500", "8500"},
              {"EY009", "UPPER GASTROINTESTINAL ENDOSCOPY", "6800", "7200", "7900", "8600", "9600", "6800", "6300", "7200"},
              {"EY010", "DIAGNOSTIC ENDOSCOPY", "6000", "6500", "7000", "7500", "8000", "6000", "5500", "6500"}});
  // The form letter comes first in each pair because the placeholders run in that order. This has
  // to follow the insert above, which creates EY008 to EY010 without a FormType: an UPDATE that
  // matches no row changes nothing and reports no SQL error. For example, {"C", "EY008"} gives
  // form C to the exam just added.
  insertRows(
      s, QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET FormType = ? WHERE OtherSectionID = 'EY' AND OtherRevenueID = ?"),
      {{"A", "EY001"}, {"B", "EY005"}, {"C", "EY008"}, {"D", "EY002"}, {"E", "EY004"}, {"F", "EY009"}, {"G", "EY003"}, {"H", "EY010"}});

  // Patients: two admitted, one out-patient, one walk-in.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,"
                     " HouseStreet, Barangay, Town, Province, SeniorCitizen, Nationality) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {{"000201", "MENDOZA", "CARLOS", "VILLAR", "M", QDate(1961, 8, 9), 2, "21 Kamagong St.", "San Antonio", "Makati", "Metro Manila", 1,
        "FILIPINO"},
       {"000202", "TAN", "LOURDES", "GO", "F", QDate(1979, 2, 25), 2, "9 Narra Road", "Ugong", "Pasig", "Metro Manila", 0, "FILIPINO"},
       {"000203", "VILLANUEVA", "ROBERTO", "", "M", QDate(1993, 12, 1), 1, "14 Molave St.", "Concepcion", "Marikina", "Metro Manila", 0,
        "FILIPINO"}});
  // HospNum has to repeat a number from the tbMaster rows above. Age is a typed number, not worked
  // out from BirthDate, so the two are edited together. The admission days fit the requests below:
  // 000201 came in two days ago and has its oldest request on that day, and 000202 came in
  // yesterday, the day of its first request.
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID,"
                            " AttendingDr, AdmittingDr, Age, CashBasis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {{"2600201", "000201", "HMO001", now.addDays(-2), null, null, "301", "DR001", "DR001", 64},
              {"2600202", "000202", "CORP01", now.addDays(-1), null, null, "402", "DR002", "DR002", 46}});
  // 5400 seconds puts the start of this visit 90 minutes before loading. Just after midnight that
  // falls on the day before, which still agrees with the visit's two requests, both dated today.
  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, DoctorID)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {"2600301B", "000203", "CASH", now.addSecs(-5400), null, null, "DR004"});
  // The walk-in gets no tbMaster row, so this row carries the name, address and birth date itself.
  // There is no separate visit number either, which is why request 4908 gives T000301 as both
  // HospNum and IdNum.
  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay,"
                        " ZipCode, Sex, BirthDate, Civilstatusid, Age, RegisterDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {"T000301", "AGUILAR", "NENITA", "SORIANO", "5 Dama de Noche St.", "Tumana", "1800", "F", QDate(1955, 6, 17), 3, "71",
          now.addDays(-1)});

  // A request of each result form.
  struct Request {
    // Becomes RequestNum, the key by which the saved results below find their request. It has to
    // be unique in the table.
    const char* num;
    // Refers to tbMaster for patient types "I" and "O", and to tbCashPatient for "W".
    const char* hosp;
    // The IdNum of a tbPatient row for type "I" or of a tbOutPatient row for type "O"; for "W" it
    // repeats the hospital number.
    const char* id;
    // Has to agree with the table that holds the visit, as nothing derives one from the other. It
    // is unrelated to the "W" written to RequestStatus in the loop.
    const char* type;
    // Decides the result form through the FormType set above. The eight requests run in form
    // order, from EY001 with form A to EY010 with form H.
    const char* item;
    const char* doctor;
    // Goes to RefNum. The walk-in's value has the "OR-" form, the others start with "C".
    const char* ref;
    // Whole days back from today. It sets both the request date and the status, so changing it can
    // change both.
    int daysAgo;
    // Typed here, not looked up from the exam's rates. For the three exams added above it equals
    // RateA, for example 8000 for EY008. Quantity is fixed at 1, so this is also the total.
    int amount;
  };
  // The four requests older than today, 4901 to 4904, are the same four that get a saved result
  // below. Keep the two in step: a result's day has to be no earlier than its request's day.
  const Request requests[] = {{"4901", "000201", "2600201", "I", "EY001", "DR001", "C0901Y", 2, 6500},
                              {"4902", "000202", "2600202", "I", "EY005", "DR004", "C0902Y", 1, 12000},
                              {"4903", "000201", "2600201", "I", "EY008", "DR001", "C0903Y", 1, 8000},
                              {"4904", "000201", "2600201", "I", "EY002", "DR001", "C0904Y", 1, 9000},
                              {"4905", "000202", "2600202", "I", "EY004", "DR002", "C0905Y", 0, 25000},
                              {"4906", "000203", "2600301B", "O", "EY009", "DR003", "C0906Y", 0, 6800},
                              {"4907", "000203", "2600301B", "O", "EY003", "DR003", "C0907Y", 0, 5000},
                              {"4908", "T000301", "T000301", "W", "EY010", "DR002", "OR-56001", 0, 6000}};
  // The values are bound in column order, which differs from the struct's: amount comes before
  // doctor, and type after it. Request 4902, one day old, is dated yesterday at 08:30 with status
  // "W"; 4905, with 0 days, is dated today at 08:30 with a null string as its status. The texts go
  // through fromLatin1, so they have to stay within Latin-1.
  for (const Request& r : requests)
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                          " DoctorID, PatientType, RefNum, UserID, DoctorLineFlag, Department, RequestDate, CashBasis, RequestStatus)"
                          " VALUES (?, 'EY', ?, ?, ?, ?, 1, ?, ?, ?, '1001', '0', 'EY', ?, 0, ?)"),
           {QString::fromLatin1(r.num), QString::fromLatin1(r.hosp), QString::fromLatin1(r.id), QString::fromLatin1(r.item), r.amount,
            QString::fromLatin1(r.doctor), QString::fromLatin1(r.type), QString::fromLatin1(r.ref),
            QDateTime(today.addDays(-r.daysAgo), QTime(8, 30)), r.daysAgo > 0 ? QStringLiteral("W") : QString()});

  // Saved results: the colonoscopy with its photo, the upper GI, the
  // bronchoscopy and the gastro form.
  const QDateTime examined(today.addDays(-1), QTime(10, 15));
  // Form D, for request 4904, examined yesterday at 10:15 and saved an hour later at 11:15. Column
  // names are a poor guide to the content: Findings takes the concluding diagnosis, and diagnosis
  // takes the advice on diet and follow-up. The 33 values are matched to the placeholders by
  // position alone, so one left out would shift those after it. PhotoStat1 is set to 'X' in the
  // SQL text, beside the only photo loaded here.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, SaveDate, UserID, Medications, Indication,"
                        " instrument, Anesthesia, PreDiagnosis, PostDiagnosis, Result1, Result2, result3, result4, result5, result6,"
                        " result7, result8, result9, result10, Findings, diagnosis, colonoscopistID, colonoscopist,"
                        " AnesthesiologistID, Anesthesiologist, EndoscopistID, Endoscopist, AssistantID, Assistant, TECH, Biopsy,"
                        " rectal, Photo, PhotoStat1) VALUES (?, ?, ?, '1001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                        " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')"),
         {"4904",
          examined,
          examined.addSecs(3600),
          "MIDAZOLAM 3 MG IV, BUSCOPAN 20 MG IV",
          "CHANGE IN BOWEL HABITS, 3 MONTHS",
          "OLYMPUS CF-H190L",
          "CONSCIOUS SEDATION",
          "RULE OUT COLONIC NEOPLASM",
          "SIGMOID DIVERTICULOSIS; SMALL POLYP, REMOVED",
          "NORMAL ANAL TONE. NO HEMORRHOIDS.",
          "SCATTERED DIVERTICULA, NO INFLAMMATION.",
          "NORMAL MUCOSA.",
          "6 MM SESSILE POLYP AT 60 CM.",
          "NORMAL MUCOSA.",
          "APPENDICEAL ORIFICE AND ILEOCECAL VALVE SEEN.",
          "COLD SNARE POLYPECTOMY AT 60 CM.",
          "CECUM REACHED.",
          "NONE. GOOD BOWEL PREPARATION.",
          "NONE.",
          "SIGMOID DIVERTICULOSIS. TRANSVERSE COLON POLYP, REMOVED.",
          "HIGH-FIBER DIET. REPEAT COLONOSCOPY IN 5 YEARS.",
          "DR001",
          "DR. BENIGNO CRUZ AQUINO",
          "DR003",
          "DR. ANDRES DE CASTRO BONIFACIO",
          "DR002",
          "DR. JOSEFINA MERCADO RIZAL",
          "DR004",
          "DR. ANTONIO NOVICIO LUNA",
          "R. DELOS SANTOS",
          "Y",
          "N",
          demoPhoto()});
  // Form A, for request 4901. The extra day back puts the examination two days ago at 10:15, after
  // its request at 08:30 on the same day. The findings for the three organs share one column,
  // parted by line breaks, and the numbered result columns are not set.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, SaveDate, UserID, Casenum, Indication,"
                        " PreImpression, Findings, Impression, Suggestion, BiopsyText, Others, EndoscopistID, Endoscopist)"
                        " VALUES (?, ?, ?, '1001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {"4901", examined.addDays(-1), examined.addDays(-1), "UGI-2026-014", "EPIGASTRIC PAIN", "PEPTIC ULCER DISEASE",
          "ESOPHAGUS: NORMAL.\nSTOMACH: 1 CM CLEAN-BASED ULCER AT THE ANTRUM.\nDUODENUM: NORMAL.", "GASTRIC ULCER, ANTRUM",
          "PROTON PUMP INHIBITOR FOR 8 WEEKS; REPEAT ENDOSCOPY.", "TAKEN FROM ULCER MARGIN (4 PIECES).", "CLO TEST", "DR001",
          "DR. BENIGNO CRUZ AQUINO"});
  // Form B, for request 4902. ResultDate is not in the column list, so only SaveDate carries the
  // time. The texts with bars are rows of 0/1 flags whose meaning lies in their position: result6
  // is "0|1|0", the second of three set, while result3 has 11 flags and result12 has 12. Adding or
  // dropping one flag would move the meaning of those after it.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, SaveDate, UserID, Casenum, Result1, Result2, result3,"
                        " result4, result5, result6, result7, result8, result9, result10, result11, result12, Findings, Remarks,"
                        " EndoscopistID, Endoscopist, AnesthesiologistID, Anesthesiologist, nurse, ProcedureName)"
                        " VALUES (?, ?, '1001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {"4902",
          examined,
          "BR-2026-003",
          "CHRONIC COUGH, RIGHT LOWER LOBE MASS",
          "0",
          "0|0|1|0|0|1|1|0|0|0|0",
          "0|1|0|0|0|0",
          "1|0|0|0|0",
          "0|1|0",
          "0|0|1|0",
          "SUSPICIOUS FOR MALIGNANCY",
          "PERFORMED, RLL",
          "PERFORMED",
          "3 PIECES, RLL",
          "1|0|0|0|0|1|1|1|0|0|0|0",
          "ENDOBRONCHIAL LESION",
          "FOR HISTOPATHOLOGY",
          "DR004",
          "DR. ANTONIO NOVICIO LUNA",
          "DR003",
          "DR. ANDRES DE CASTRO BONIFACIO",
          "R. BAUTISTA",
          ""});
  // Form C, for request 4903. The numbered columns are shared between forms with different
  // content: Result1 is "165 CM" here, the complaint in the bronchoscopy row and the anal
  // examination in the colonoscopy row. They can be read only together with the exam's FormType.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, SaveDate, UserID, Casenum, Result1, Result2,"
                        " result3, result4, result5, result6, result7, result8, result9, result10, result11, result12, result13,"
                        " result14, Operativefindings, diagnosis, Remarks, Histopath, EndoscopistID, Endoscopist, ProcedureName,"
                        " Refby, reftelnum) VALUES (?, ?, ?, '1001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                        " ?)"),
         {"4903",
          examined,
          examined,
          "GCR-2026-007",
          "165 CM",
          "62 KG",
          "36.8",
          "78",
          "120/80",
          "NONE KNOWN",
          "LOSARTAN 50 MG",
          "DR. AQUINO",
          "DR. RIZAL",
          "L. CRUZ",
          "OLYMPUS GIF-H190",
          "NONE",
          "MELENA",
          "UPPER GI BLEEDING",
          "BLEEDING VISIBLE VESSEL",
          "DUODENAL ULCER WITH VISIBLE VESSEL, TREATED",
          "EPINEPHRINE INJECTION AND CLIPPING",
          "PENDING",
          "DR001",
          "DR. BENIGNO CRUZ AQUINO",
          "",
          "DR. JOSEFINA RIZAL",
          "8711-0001"});

  // The columns end in Active and isDefault. Both doctors are active, but only DR001 has isDefault
  // 1; moving the default means clearing it here as well as setting it on the other row. The
  // result rows above store the doctor's name beside the ID, so a name changed here does not
  // change them.
  insertRows(s, QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoscopist (DoctorID, Doctor, Active, isDefault) VALUES (?, ?, ?, ?)"),
             {{"DR001", "DR. BENIGNO CRUZ AQUINO", 1, 1}, {"DR003", "DR. ANDRES DE CASTRO BONIFACIO", 1, 0}});
}

}  // namespace server
