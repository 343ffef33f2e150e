#pragma once
// What a result page of the clinical screen is: its list (format string,
// widths, the fields its columns show, where its rows come from), and what a
// picked row puts into the page's labels and boxes. Every list page is one
// of these; the screen builds the page and runs its loader from it.

#include "platform/sql/record.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}
namespace chart {
struct ClinicalContext;
}
namespace resultreview {

// A grid column after the hidden column 0: the field it shows and the twips
// it is wider than column 0.
struct ListColumn {
  QString field;
  int widthAdded = 0;
};

// A label or box that shows one column of the picked row.
struct DetailCell {
  QString control;
  int column = 0;
};

// A label that shows a doctor's name from three columns: "LAST , FIRST MIDDLE".
struct DoctorCell {
  QString control;
  int last = 0, first = 0, middle = 0;
};

enum class Source {
  Procedure,     // one procedure with one number of the stay
  NurseResults,  // the suite's results component, laboratory mode
};

struct ResultPage {
  int tab = 0;
  QString caption;
  QString deptCode;  // the radiology section a printed result names; empty: none
  QString grid;
  QString formatString;
  std::vector<ListColumn> columns;  // grid columns 1, 2, ...
  Source source = Source::Procedure;
  QString procedure;
  bool byHospitalNumber = false;  // the hospital number, else the admission or visit number
  bool disableWhenEmpty = true;   // an empty list takes no clicks
  QStringList clearedOnLoad;      // labels and boxes a load empties
  std::vector<DetailCell> details;
  std::optional<DoctorCell> doctor;
};

// The eight pages of the result strip, in tab order.
const std::vector<ResultPage>& resultPages();
const ResultPage& resultPage(int tab);
enum Tab { XrayTab, UltraTab, CTTab, LabTab, HeartTab, PTTab, NuclearTab, PulmoTab };

// The stay's rows for the page, in the order they are listed.
sql::Rows loadRows(core::AppState& app, const ResultPage& page, const chart::ClinicalContext& ctx);

// The texts of the named fields of a row as the lists show them (NULL "").
QStringList fieldTexts(const sql::Record& row, const std::vector<ListColumn>& columns);

// What a picked row shows: each control's new text, its record's field as
// the list shows it. Every detail control is there, empty when the row holds
// no record.
struct Shown {
  QString control;
  QString text;
};
class ResultList;
std::vector<Shown> detailsOf(const ResultList& list, int row);
// "LAST , FIRST MIDDLE", parts kept as they are.
QString doctorName(const QString& last, const QString& first, const QString& middle);

}  // namespace resultreview
