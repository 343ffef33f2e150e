/*
 * Describes each result tab as data and supplies the functions that load and read it. makePages
 * builds the descriptions once; loadRows picks the source and key a page asks for, fieldTexts
 * turns a record into the texts of the page's columns, and detailsOf pairs the controls beside the
 * list with a row's values. Column numbers in details and doctor cells are grid columns, counted
 * from 1, so they depend on the order of each page's columns.
 */
#include "clinical/results/resultpage.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/results/resultlist.h"
#include "core/appstate.h"
#include "platform/ui/resultcells.h"

#include <array>

namespace resultreview {

namespace {

// Names one element of a control array: "lblXrayInfo" and 6 give "lblXrayInfo_6".
QString label(const char* array, int index) { return QStringLiteral("%1_%2").arg(QString::fromLatin1(array)).arg(index); }

// The closing bar opens a ninth header, which radiologyPage completes with lastHeader.
const QString kRadiologyHeaders = QStringLiteral(
    " |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<DR. Lastname |<DR. Firstname |<DR. Middlename"
    " |<Interpretation |");

// The positions are relied on elsewhere: the page's details use columns 1 to 4 and 8, its doctor 5
// to 7, and radiologyPick reads 1, 4 and 9. Add new fields at the end or change those numbers too.
std::vector<ListColumn> radiologyColumns() {
  return {{QStringLiteral("TRANS. NO"), 1000},      {QStringLiteral("EXAM. NAME"), 3000},     {QStringLiteral("TRANS. DATE"), 2000},
          {QStringLiteral("RESULT DATE"), 2000},    {QStringLiteral("DR. LASTNAME"), 1500},   {QStringLiteral("DR. FIRSTNAME"), 1500},
          {QStringLiteral("Dr. MiddleName"), 1500}, {QStringLiteral("Interpretation"), 1500}, {QStringLiteral("IDNum"), 1500}};
}

// A radiology page: its value labels (Trans. No., Trans. Date, Result Date,
// Exam. Name, the signer) and its interpretation box.
ResultPage radiologyPage(int tab, const char* caption, const char* dept, const char* grid, const char* procedure, const char* lastHeader,
                         std::array<int, 5> labels, const char* box) {
  ResultPage p;
  p.tab = tab;
  p.caption = QString::fromLatin1(caption);
  p.deptCode = QString::fromLatin1(dept);
  p.grid = QString::fromLatin1(grid);
  p.formatString = kRadiologyHeaders + QString::fromLatin1(lastHeader);
  p.columns = radiologyColumns();
  p.procedure = QString::fromLatin1(procedure);
  // Makes loadRows pass the context's txtPno in place of its txtId.
  p.byHospitalNumber = true;
  p.disableWhenEmpty = false;
  p.clearedOnLoad = {QString::fromLatin1(box)};
  // The labels come in the order Trans. No., Trans. Date, Result Date, Exam. Name, signer, which
  // is not the column order. For ultrasound, 17 shows column 1, 16 column 3, 15 column 4 and 14
  // column 2, while 12 shows the signer.
  p.details = {{label("lblXrayInfo", labels[0]), 1},
               {label("lblXrayInfo", labels[1]), 3},
               {label("lblXrayInfo", labels[2]), 4},
               {label("lblXrayInfo", labels[3]), 2},
               {QString::fromLatin1(box), 8}};
  p.doctor = DoctorCell{label("lblXrayInfo", labels[4]), 5, 6, 7};
  return p;
}

// Without the closing bar there are just eight named columns, as these pages carry no IDNum.
const QString kReadingHeaders = QStringLiteral(
    " |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<DR. Lastname |<DR. Firstname |<DR. Middlename"
    " |<Interpretation");

// Both reading pages number their labels alike: 5 to 8 for the values and 9 for the doctor. A page
// with other label numbers cannot be built here.
ResultPage readingPage(int tab, const char* caption, const char* grid, const char* procedure, const char* labels, const char* box) {
  ResultPage p;
  p.tab = tab;
  p.caption = QString::fromLatin1(caption);
  p.grid = QString::fromLatin1(grid);
  p.formatString = kReadingHeaders;
  // The first field is "TRANS. NO." with a final full stop, unlike the radiology pages' "TRANS.
  // NO". fieldTexts ignores case but not punctuation, so the two are not interchangeable.
  p.columns = {{QStringLiteral("TRANS. NO."), 1000},     {QStringLiteral("EXAM. NAME"), 3000},    {QStringLiteral("TRANS. DATE"), 2000},
               {QStringLiteral("RESULT DATE"), 2000},    {QStringLiteral("DR. LASTNAME"), 1500},  {QStringLiteral("DR. FIRSTNAME"), 1500},
               {QStringLiteral("Dr. MiddleName"), 1500}, {QStringLiteral("Interpretation"), 1500}};
  p.procedure = QString::fromLatin1(procedure);
  p.details = {{label(labels, 5), 1}, {label(labels, 6), 3}, {label(labels, 7), 4}, {label(labels, 8), 2}, {QString::fromLatin1(box), 8}};
  p.doctor = DoctorCell{label(labels, 9), 5, 6, 7};
  // Clears the labels that the details and the doctor cell fill, so none keeps a value from the
  // previous list.
  for (int i = 5; i <= 9; ++i) p.clearedOnLoad << label(labels, i);
  p.clearedOnLoad << QString::fromLatin1(box);
  return p;
}

// resultPage uses the tab number as an index into this vector, so pages must be pushed in the
// order of their tab numbers. A page inserted in the middle shifts all that follow.
std::vector<ResultPage> makePages() {
  std::vector<ResultPage> pages;
  pages.push_back(radiologyPage(XrayTab, "&X-ray", "XR", "mshflexXray", "Hemodialysis..spkidney_getxray", " <Idnum", {6, 7, 8, 9, 11},
                                "txtXrayInterp"));
  // A new x-ray list leaves no row of any radiology page shown.
  for (int i : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24, 25, 26, 27, 28, 29}) pages.back().clearedOnLoad << label("lblXrayInfo", i);
  // The ultrasound and CT label numbers run downwards, so they cannot be derived from the x-ray
  // ones by adding an offset.
  pages.push_back(radiologyPage(UltraTab, "&Ultrasound", "UL", "mshflexUltra", "Hemodialysis..spkidney_getultra", "<Idnum",
                                {17, 16, 15, 14, 12}, "txtUltraInterp"));
  pages.push_back(
      radiologyPage(CTTab, "C&T-Scan", "CT", "mshflexCT", "Hemodialysis..spKidney_GetCT", "<Idnum", {29, 28, 27, 26, 24}, "txtCTInterp"));

  ResultPage lab;
  lab.tab = LabTab;
  // Alt+L is the vital signs tab's, beside this strip.
  lab.caption = QStringLiteral("La&boratory");
  lab.grid = QStringLiteral("mshflexLab");
  lab.formatString =
      QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name               |<Section Name             |<Reference");
  lab.columns = {{QStringLiteral("RequestNum"), 1000}, {QStringLiteral("ResultDate"), 2000},  {QStringLiteral("LabExamID"), 1000},
                 {QStringLiteral("LabExam"), 4000},    {QStringLiteral("SectionName"), 2000}, {QStringLiteral("Reference"), 1000}};
  // Rows come from app.NurseResults for this page, which is why no procedure is named.
  lab.source = Source::NurseResults;
  pages.push_back(lab);

  ResultPage heart;
  heart.tab = HeartTab;
  heart.caption = QStringLiteral("Heart Stati&on");
  heart.grid = QStringLiteral("mshflexHeart");
  // The text ends with a bar, but ResultList::reset sizes the grid from the seven fields below,
  // giving eight columns with column 0.
  heart.formatString = QStringLiteral(
      " |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<FORM |<ATTN. DOCTOR             |<CARDIOLOGIST"
      "             |");
  heart.columns = {{QStringLiteral("REQUEST NO."), 1000}, {QStringLiteral("EXAMINATION NAME"), 3000},
                   {QStringLiteral("TRANS. DATE"), 2000}, {QStringLiteral("RESULT DATE"), 2000},
                   {QStringLiteral("Form"), 1000},        {QStringLiteral("ATTN. DOCTOR"), 4000},
                   {QStringLiteral("CARDIOLOGIST"), 4000}};
  heart.procedure = QStringLiteral("STATION..Nurse_GetHrt");
  heart.details = {{label("lblHEart", 6), 1}, {label("lblHEart", 7), 3}, {label("lblHEart", 8), 4}, {label("lblHEart", 9), 2}};
  // Labels 10 and 11 are emptied as well, although the details above fill only 6 to 9.
  for (int i = 6; i <= 11; ++i) heart.clearedOnLoad << label("lblHEart", i);
  pages.push_back(heart);

  ResultPage pt;
  pt.tab = PTTab;
  pt.caption = QStringLiteral("Re&hab. Medicine");
  pt.grid = QStringLiteral("mshflexPT");
  pt.formatString = QStringLiteral(" |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION |<ENDORSEMENT ");
  pt.columns = {{QStringLiteral("REF. NO"), 1000},     {QStringLiteral("REQ. NO"), 1000}, {QStringLiteral("EXAM. NAME"), 2500},
                {QStringLiteral("RESULT DATE"), 1200}, {QStringLiteral("result"), 2000},  {QStringLiteral("INITIALEVALUATION"), 2000},
                {QStringLiteral("Endorsement"), 2000}};
  pt.procedure = QStringLiteral("STATION..Nurse_GetPT");
  // Only the three long texts, columns 5 to 7, are shown beside the list; the same three boxes are
  // cleared on load.
  pt.details = {{label("txtPT", 0), 5}, {label("txtPT", 1), 6}, {label("txtPT", 2), 7}};
  pt.clearedOnLoad = {label("txtPT", 0), label("txtPT", 1), label("txtPT", 2)};
  pages.push_back(pt);

  pages.push_back(readingPage(NuclearTab, "Nucl&ear", "mshflexNuclear", "STATION..Nurse_GetNuclear", "lblNuclearInfo", "txtNucInterp"));
  pages.push_back(readingPage(PulmoTab, "Pulmonar&y", "mshflexPulmo", "STATION..Nurse_GetPulmo", "lblPulmoInfo", "txtPulmoInterpretation"));
  return pages;
}

}  // namespace

// Built on the first call and kept, so references to a page stay valid for a ResultList that holds
// one.
const std::vector<ResultPage>& resultPages() {
  static const std::vector<ResultPage> pages = makePages();
  return pages;
}

// A tab number without a page throws std::out_of_range.
const ResultPage& resultPage(int tab) { return resultPages().at(size_t(tab)); }

// The source is tested first, because a page read through NurseResults has no procedure to call.
// The other pages pass a single key, chosen by byHospitalNumber.
sql::Rows loadRows(core::AppState& app, const ResultPage& page, const chart::ClinicalContext& ctx) {
  if (page.source == Source::NurseResults)
    return app.NurseResults->GetResults(app.db().connectionString(), ctx.header.txtId, Caspen::clsResults::kLaboratory);
  return app.db().call(page.procedure, {page.byHospitalNumber ? ctx.header.txtPno : ctx.header.txtId});
}

// Gives one text per page column, in page order, whatever the order of the record's fields. A
// field listed twice, such as RequestNum on the exam lists, yields its text twice.
QStringList fieldTexts(const sql::Record& row, const std::vector<ListColumn>& columns) {
  const QStringList names = ui::resultNames(row);
  const QStringList texts = ui::resultTexts(row);
  QStringList out;
  for (const ListColumn& c : columns) {
    // Names and texts run in parallel, so an index found in one serves the other. The page's name
    // is lower-cased before the search: "Dr. MiddleName" looks for "dr. middlename".
    const int i = int(names.indexOf(c.field.toLower()));
    // A missing field is an error and not an empty cell; ResultList::load relies on this throw
    // coming before it changes anything.
    if (i < 0) throw sql::SqlError(QStringLiteral("The results have no column %1.").arg(c.field));
    out << texts[i];
  }
  return out;
}

// "Cruz", "Ana" and "B" give "Cruz , Ana B". Nothing is trimmed, so three empty names still give
// the comma and its blanks.
QString doctorName(const QString& last, const QString& first, const QString& middle) {
  return last + QStringLiteral(" , ") + first + QLatin1Char(' ') + middle;
}

std::vector<Shown> detailsOf(const ResultList& list, int row) {
  const ResultPage& page = list.page();
  // The blank row of an empty list is a row like the others: its doctor shows the separators alone.
  const bool filled = row >= list.model().FixedRows() && row < list.model().Rows();
  const auto cell = [&](int column) { return list.shown(row, column); };
  std::vector<Shown> out;
  // Every control gets an entry even when its text is empty, so applying the result to a row
  // without a record also blanks what the previous row showed.
  for (const DetailCell& d : page.details) out.push_back({d.control, cell(d.column)});
  if (page.doctor)
    out.push_back({page.doctor->control,
                   filled ? doctorName(cell(page.doctor->last), cell(page.doctor->first), cell(page.doctor->middle)) : QString()});
  return out;
}

}  // namespace resultreview
