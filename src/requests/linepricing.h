#pragma once
// Completes a request line from the price files: an exam or another section's
// item through the code picker, priced by the patient (account kind, room
// class, HMO membership, international company, company markup) and the
// hospital's settings; a drug or supply through the drug components, with the
// PNF question and the stock check. Both request screens, the receivable entry
// and the cash assessment use one instance per screen; the screen's kind
// (out-patient or in-patient) decides which price rules apply.
//
// Every look-up writes into the current line of the grid it was given. Amounts
// are exact (vb::Money); quantities and stock are plain numbers.

#include "requests/requestgrid.h"

#include "platform/vb/money.h"

#include <QString>
#include <functional>

namespace core {
struct AppState;
}

namespace requests {

// What pricing needs to know of the patient the screen has loaded. The screen
// fills it on every load, so nothing of one patient prices the next.
struct PatientFacts {
  QString idNum;          // the admission or visit number (txtIdnum)
  QString hospNum;        // the patient's hospital number (txtHospnum)
  QString accountNum;     // the account number of the visit (out-patient rate column)
  QString roomClassCode;  // the room class of the admission, "OPD" when the room is unknown (in-patient rate column)
  bool seniorCitizen = false;
};

// The facts an exam's price is chosen from, gathered before the rule runs so
// the rule itself is a plain function of them.
struct ExamRateInputs {
  Screen screen = Screen::OutPatient;
  PatientFacts patient;
  // The exam's rates A to H, as the code picker fixed them.
  vb::Money rate[8];
  // Settings.
  bool isInterNationalRate = false;
  bool isAllowHMORate = false;
  bool isAllowHMOPriceToAllPatients = false;
  // Facts of the patient read from the database (only those the settings ask for).
  bool international = false;   // the company is marked international
  vb::Money internationalRate;  // the exam's HMO rate "A" (international price)
  bool hmo = false;             // the account is an HMO
  QString markupAccountNum;     // the account and markup of the patient's open stay
  vb::Quantity markupPercent;
  // The cash assessment's rules: the client hospital's code and its setting.
  QString clientName;
  bool isAllowAssessmentRateG = false;
};

// The exam's price by the rules of the screen's kind.
vb::Money chooseExamRate(const ExamRateInputs& in);

class LinePricing {
public:
  LinePricing(core::AppState& app, RequestGrid& grid);

  void setPatient(const PatientFacts& patient) { m_patient = patient; }
  // The title of the look-ups' messages: the screen's own (the
  // application's while empty).
  void setMessageTitle(const QString& title) { m_messageTitle = title; }
  const QString& messageTitle() const { return m_messageTitle; }
  const PatientFacts& patient() const { return m_patient; }
  RequestGrid& grid() { return m_grid; }

  // Run when an exam already on the request is refused: the line keeps what
  // it had, the cell its own code again, and the editor reopens over it.
  // Request entry sets them to its grdPackage_LeaveCell / _EnterCell.
  void setCellHooks(std::function<void()> leaveCell, std::function<void()> enterCell) {
    m_leaveCell = std::move(leaveCell);
    m_enterCell = std::move(enterCell);
  }

  // Lets the user pick the item of the current line's section (column 1) in the
  // code picker and prices it. Writes the routine price (column 13) even when
  // nothing was picked; on success code, name, price and the adjustable mark;
  // an exam already on the request changes nothing.
  // False when nothing was picked, the exam is already on the request ("Exam
  // already selected.") or the database failed (its message, critical icon).
  bool Get_ExamRate(QString& Code);
  // The last Get_ExamRate said itself why it took nothing (an exam already
  // on the request, a failed read): the caller adds no message of its own.
  bool refusalShown() const { return m_refusalShown; }
  // Finds the drug or supply (the drug list when Code is not a number), asks
  // the PNF question, checks the stock (only while AllowZeroOnHand) and fills
  // the line with code, name, selling price, location and quantity 1.
  bool Get_SupplyItem(const QString& Code, const QString& LocationID);
  // Quantity on hand of the item at the location (0 when there is no row); also
  // kept as OnHand().
  double Get_StockOnHand(const QString& ItemID, const QString& LocationID);
  double OnHand() const { return m_onHand; }

  bool Check_IfPatientHMO(const QString& IdNum);
  bool Check_IfInterNationalRate(const QString& IdNum);
  // The exam's HMO rate of the letter ("A" to "J" and "HMOICURATE" out-patient,
  // "A" to "E" in-patient); 0 for another letter, a NULL rate or no exam.
  vb::Money GetInterNationalRate(const QString& Code, const QString& Letter);
  // Tells the user (the remark of the first row) when the exam was already
  // charged to the patient today.
  void Check_DailyCharges(const QString& ExamCode);
  // True when another line of the request (the current one excluded) holds the
  // same department and exam code.
  bool Check_IfExamSelected(int Row, const QString& Department, const QString& Code) const;

private:
  core::AppState& m_app;
  RequestGrid& m_grid;
  PatientFacts m_patient;
  double m_onHand = 0.0;
  QString m_messageTitle;
  bool m_refusalShown = false;
  std::function<void()> m_leaveCell;
  std::function<void()> m_enterCell;
};

}  // namespace requests
