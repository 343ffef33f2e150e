/*
 * Builds the tables that turn the positional values of a result save into columns of the result
 * row. Small helpers make one slot per value, and each layout function lists its slots in the
 * order the form sends them. layoutProcedure picks a layout by comparing its size with the number
 * of values supplied, and saveResultRow then walks slots and values side by side. So a slot added,
 * dropped or moved shifts the values after it into other columns, and two layouts of one procedure
 * must differ in length. Each table is built on first use and stays unchanged afterwards, so
 * references and pointers to it remain valid.
 */
#include "server/procedures/result_layouts.h"

namespace server {

namespace {

// Holds index 0 so that later slots line up with their values; the save reads the request number
// itself and starts its loop at index 1.
ResultSlot key() { return {SlotKind::Key, QString(), QString()}; }
// The column name goes into the SQL text as it stands, so it must be a literal from this code, and
// a layout may name a column only once.
ResultSlot text(const char* column) { return {SlotKind::Text, QString::fromLatin1(column), QString()}; }
ResultSlot date(const char* column) { return {SlotKind::DateTime, QString::fromLatin1(column), QString()}; }
// The save upper-cases the value before comparing, so "y" stores "Y", and an empty value stores
// "N" rather than NULL.
ResultSlot yesNo(const char* column) { return {SlotKind::YesNo, QString::fromLatin1(column), QString()}; }
ResultSlot user() { return {SlotKind::User, QStringLiteral("UserID"), QString()}; }
// One value fills two columns, the name being looked up from the code. Where the form also sends
// the name, doctorCode is needed instead, or the name column would be written twice.
ResultSlot doctor(const char* code, const char* name) { return {SlotKind::Doctor, QString::fromLatin1(code), QString::fromLatin1(name)}; }
// The code is still checked against the doctors' file and stored in that file's spelling; only the
// name is left to a text slot of its own.
ResultSlot doctorCode(const char* column) { return {SlotKind::DoctorCode, QString::fromLatin1(column), QString()}; }
// Keeps the place of a value that is not stored. The save names no column for it, so an update
// leaves what the row already holds.
ResultSlot ignored() { return {SlotKind::Ignored, QString(), QString()}; }
// Its presence anywhere in a layout, even with an empty code sent, makes the save refuse a row
// that already has a VerifyDate.
ResultSlot verifier() { return {SlotKind::Verifier, QStringLiteral("Verifier"), QString()}; }
// nurse(2) fills NurseID2 with the code and Nurse2 with the looked-up name. A code no staff member
// has is not refused; its name is stored empty.
ResultSlot nurse(int n) { return {SlotKind::Nurse, QStringLiteral("NurseID%1").arg(n), QStringLiteral("Nurse%1").arg(n)}; }

// Positions 1 to 32 of every client edition: what differs is the second
// value (who saves or verifies), the ninth (the rectal smear, or a constant)
// and how many nurse codes carry a nurse (the others a constant).
ResultLayout editionHead(const ResultSlot& second, const ResultSlot& ninth, int nurses) {
  // Positions 1 to 10; the sections below take 11 to 22, the remarks and doctors 23 to 28, the
  // nurses 29 to 32.
  ResultLayout v{key(),           second, date("Examdate"), text("Medications"), text("History"), text("instrument"), text("Anesthesia"),
                 yesNo("Biopsy"), ninth,  text("RVUCode")};
  static const char* const sections[] = {"Result1", "Result2", "result3", "result4",  "result5",  "result6",
                                         "result7", "result8", "result9", "result10", "result11", "result12"};
  for (const char* c : sections) v.push_back(text(c));
  // Each doctor's code is followed by the name as its own value, hence the pairs of a code slot
  // and a text slot.
  for (const ResultSlot& s : {text("Remarks"), text("Interpretation"), doctorCode("EndoscopistID"), text("Endoscopist"),
                              doctorCode("AnesthesiologistID"), text("Anesthesiologist")})
    v.push_back(s);
  // Four slots are added whatever the count, so that what callers append starts at position 33.
  // With nurses = 1, position 29 is a nurse and 30 to 32 are ignored.
  for (int n = 1; n <= 4; ++n) v.push_back(n <= nurses ? nurse(n) : ignored());
  return v;
}

}  // namespace

const ResultLayout& colonoscopyLayout() {
  // The sigmoidoscopy layout copies the slots from index 8 (Result1) to the end, so a change here
  // changes that form too.
  static const ResultLayout l{key(),
                              date("ResultDate"),
                              text("Medications"),
                              text("Indication"),
                              text("instrument"),
                              text("Anesthesia"),
                              text("PreDiagnosis"),
                              text("PostDiagnosis"),
                              text("Result1"),
                              text("Result2"),
                              text("result3"),
                              text("result4"),
                              text("result5"),
                              text("result6"),
                              text("result7"),
                              text("result8"),
                              text("result9"),
                              text("result10"),
                              text("Findings"),
                              text("diagnosis"),
                              doctor("colonoscopistID", "colonoscopist"),
                              doctor("AnesthesiologistID", "Anesthesiologist"),
                              doctor("EndoscopistID", "Endoscopist"),
                              doctor("AssistantID", "Assistant"),
                              user(),
                              text("TECH"),
                              yesNo("Biopsy"),
                              yesNo("rectal")};
  return l;
}

const ResultLayout& ercpLayout() {
  // The six ignored positions (6, 7, 16, 17, 24 and 25) must stay: they bring the size to the 25
  // by which this layout is chosen.
  static const ResultLayout l{key(),
                              date("ResultDate"),
                              text("Medications"),
                              text("Indication"),
                              text("instrument"),
                              ignored(),
                              ignored(),
                              text("Result1"),
                              text("Result2"),
                              text("result3"),
                              text("result4"),
                              text("result5"),
                              text("result6"),
                              text("result7"),
                              text("result8"),
                              ignored(),
                              ignored(),
                              text("Findings"),
                              text("diagnosis"),
                              doctor("colonoscopistID", "colonoscopist"),
                              doctor("EndoscopistID", "Endoscopist"),
                              doctor("AssistantID", "Assistant"),
                              user(),
                              ignored(),
                              ignored()};
  return l;
}

const ResultLayout& joralLayout() {
  static const ResultLayout l = [] {
    ResultLayout v = editionHead(user(), yesNo("rectal"), 4);
    v.push_back(verifier());
    return v;
  }();
  return l;
}

const ResultLayout& vbnxLayout() {
  static const ResultLayout l = [] {
    // The verifier takes the second place, so this layout has no user slot and its saves leave
    // UserID alone.
    ResultLayout v = editionHead(verifier(), yesNo("rectal"), 4);
    v.push_back(ignored());
    v.push_back(date("Examdate_Ended"));
    return v;
  }();
  return l;
}

const ResultLayout& kovaLayout() {
  static const ResultLayout l = [] {
    // 9 and 30 to 33 are constants of the form, 37 to 39 always empty.
    ResultLayout v = editionHead(user(), ignored(), 1);
    // Nine slots after the 32 of the head make 41: the exam's end is value 34, sedation 40.
    for (const ResultSlot& s : {ignored(), date("Examdate_Ended"), text("result13"), text("result14"), ignored(), ignored(), ignored(),
                                yesNo("sedation"), yesNo("rapidurease")})
      v.push_back(s);
    return v;
  }();
  return l;
}

const ResultLayout& kovaColonoscopyLayout() {
  static const ResultLayout l = [] {
    ResultLayout v = editionHead(user(), ignored(), 1);
    // Ten slots make 42. Values 37 to 39, ignored in the other KOVA layout, are result15 to
    // result17 here, and 41 is ignored.
    for (const ResultSlot& s : {ignored(), date("Examdate_Ended"), text("result13"), text("result14"), text("result15"), text("result16"),
                                text("result17"), yesNo("sedation"), ignored(), text("UpTo")})
      v.push_back(s);
    return v;
  }();
  return l;
}

const ResultLayout& upperGastroLayout() {
  // The last value, pylori, is a text slot, so it is stored as sent and not reduced to "Y" or "N".
  static const ResultLayout l{key(),
                              date("ResultDate"),
                              text("Medications"),
                              text("Indication"),
                              text("instrument"),
                              text("PreDiagnosis"),
                              text("PostDiagnosis"),
                              text("Result1"),
                              text("Result2"),
                              text("result3"),
                              text("result4"),
                              text("Findings"),
                              text("diagnosis"),
                              doctor("colonoscopistID", "colonoscopist"),
                              doctor("AnesthesiologistID", "Anesthesiologist"),
                              doctor("EndoscopistID", "Endoscopist"),
                              doctor("AssistantID", "Assistant"),
                              user(),
                              text("TECH"),
                              text("pylori")};
  return l;
}

const ResultLayout& sigmoidoscopyLayout() {
  static const ResultLayout l = [] {
    ResultLayout v{key(),         date("ResultDate"),   text("Medications"),  text("Indication"), text("instrument"),
                   text("Bowel"), text("PreDiagnosis"), text("PostDiagnosis")};
    // Positions 9 to 28 as the colonoscopy's, then the receipt number.
    const ResultLayout& colon = colonoscopyLayout();
    // Skips the colonoscopy's first eight slots, since this form has Bowel in place of Anesthesia:
    // 8 own slots, 20 copied and the receipt number make 29.
    v.insert(v.end(), colon.begin() + 8, colon.end());
    v.push_back(text("ORNumber"));
    return v;
  }();
  return l;
}

const ResultLayout& gastroLayout() {
  static const ResultLayout l = [] {
    ResultLayout v{key(), text("Casenum"), date("ResultDate")};
    static const char* const items[] = {"Result1", "Result2", "result3",  "result4",  "result5",  "result6",  "result7",
                                        "result8", "result9", "result10", "result11", "result12", "result13", "result14"};
    // Box n is value n + 3: Result1 is value 4, result14 value 17.
    for (const char* c : items) v.push_back(text(c));
    // Here the doctor's code and name are both plain text, stored without a look-up in the
    // doctors' file.
    for (const ResultSlot& s : {text("Operativefindings"), text("diagnosis"), text("Remarks"), text("Histopath"), text("EndoscopistID"),
                                text("Endoscopist"), user(), text("ProcedureName"), text("Refby"), text("reftelnum")})
      v.push_back(s);
    return v;
  }();
  return l;
}

const ResultLayout& upperGiLayout() {
  static const ResultLayout l{key(),
                              text("Casenum"),
                              text("Indication"),
                              text("PreImpression"),
                              text("Findings"),
                              text("Impression"),
                              text("Suggestion"),
                              text("BiopsyText"),
                              text("Others"),
                              text("EndoscopistID"),
                              text("Endoscopist"),
                              user()};
  return l;
}

const ResultLayout& bronchoLayout() {
  // Result n is value n + 3, as value 3 is ignored. printBronchoFindings later splits result3 to
  // result7 and result12 at "|" and reads ticks by place, so these must stay text slots: a result3
  // of "0|1" ticks RML.
  static const ResultLayout l{key(),
                              text("Casenum"),
                              ignored(),
                              text("Result1"),
                              text("Result2"),
                              text("result3"),
                              text("result4"),
                              text("result5"),
                              text("result6"),
                              text("result7"),
                              text("result8"),
                              text("result9"),
                              text("result10"),
                              text("result11"),
                              text("result12"),
                              text("Findings"),
                              text("Remarks"),
                              text("EndoscopistID"),
                              text("Endoscopist"),
                              text("AnesthesiologistID"),
                              text("Anesthesiologist"),
                              text("nurse"),
                              text("ProcedureName")};
  return l;
}

}  // namespace server
