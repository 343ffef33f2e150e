// The requesting-doctor boxes: whichever way a doctor is chosen, the code
// box, the name box and the code the screen keeps name the same doctor.
#include "requests/requestingdoctor.h"
#include "screenfixture.h"
#include "server/doctornames.h"

#include <gtest/gtest.h>

using namespace screentest;
using requests::DoctorBoxes;
using requests::RequestingDoctor;

namespace {

const QString kFillDoctorFirst = QStringLiteral("You must fill in the Requesting Doctor First!");

}  // namespace

TEST(RequestingDoctor, EachWayOfChoosingFillsCodeNameAndKeptCodeTogether) {
  Desk d;
  RequestingDoctor doctor(d.app);
  struct Case {
    const char* name;
    DoctorBoxes before;
    std::optional<QString> pick;  // the list's answer, when the list opens
    std::function<RequestingDoctor::Outcome(DoctorBoxes&)> run;
    DoctorBoxes after;
    QString searchedWith;  // the text the list opened with ("-" when it did not open)
  };
  const Case cases[] = {
      // Enter on a code on file: no list, "DR. " first and last name.
      {"code box, exact code",
       {"d01", "", "OLD"},
       std::nullopt,
       [&](DoctorBoxes& b) { return doctor.txtDoctorID_Enter(b); },
       {"D01", "DR. JOSE RIZAL", "D01"},
       "-"},
      // The button searches with the name box's text and names first, middle, last.
      {"button",
       {"X9", "SAN", "X9"},
       QStringLiteral("D02"),
       [&](DoctorBoxes& b) { return doctor.cmdDoctor_Click(b); },
       {"D02", "DR. ANA MAGTANGGOL SANTOS", "D02"},
       "SAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.picker.requests.clear();
    if (c.pick) d.picker.answers.push_back(*c.pick);
    DoctorBoxes boxes = c.before;
    EXPECT_EQ(c.run(boxes), RequestingDoctor::Outcome::Chosen);
    EXPECT_EQ(boxes.code, c.after.code);
    EXPECT_EQ(boxes.name, c.after.name);
    EXPECT_EQ(boxes.keptCode, c.after.keptCode);
    if (c.searchedWith == QLatin1String("-")) {
      EXPECT_TRUE(d.picker.requests.empty());
    } else {
      ASSERT_EQ(d.picker.requests.size(), 1u);
      EXPECT_EQ(d.picker.requests.front().text, c.searchedWith);
    }
  }
  EXPECT_TRUE(d.messages.shown().empty());
}

TEST(RequestingDoctor, TheNameBoxOpensTheListAtEveryKeyAndAChoiceReplacesTheTypedKey) {
  Desk d;
  RequestingDoctor doctor(d.app);
  DoctorBoxes boxes{QStringLiteral("D01"), QStringLiteral("DR. JOSE RIZAL"), QStringLiteral("D01")};

  // Closed without a choice: the key is typed, and the name typed by hand no
  // longer belongs to the code in the code box.
  d.picker.answers.push_back(std::nullopt);
  EXPECT_TRUE(doctor.txtDoctor_KeyPress(boxes));
  EXPECT_EQ(d.picker.requests.back().text, "DR. JOSE RIZAL") << "the text from before the key";
  EXPECT_TRUE(boxes.code.isEmpty());
  EXPECT_TRUE(boxes.keptCode.isEmpty());
  EXPECT_TRUE(d.messages.shown().empty()) << "the name box never scolds";

  // A choice: last name, comma, first and middle name; the code box too.
  boxes.name = QStringLiteral("SA");
  d.picker.answers.push_back(QStringLiteral("D02"));
  EXPECT_FALSE(doctor.txtDoctor_KeyPress(boxes)) << "the chosen name stands as chosen";
  EXPECT_EQ(boxes.name, "SANTOS,ANA MAGTANGGOL");
  EXPECT_EQ(boxes.code, "D02");
  EXPECT_EQ(boxes.keptCode, "D02");
}

TEST(RequestingDoctor, ACancelledListSaysSoAndChangesNothing) {
  Desk d;
  RequestingDoctor doctor(d.app);
  for (int button = 0; button < 2; ++button) {
    SCOPED_TRACE(button ? "button" : "code box");
    d.messages.clear();
    DoctorBoxes boxes{QStringLiteral("ZZ"), QStringLiteral("DR. JOSE RIZAL"), QStringLiteral("D01")};
    d.picker.answers.push_back(std::nullopt);
    const auto outcome = button ? doctor.cmdDoctor_Click(boxes) : doctor.txtDoctorID_Enter(boxes);
    EXPECT_EQ(outcome, RequestingDoctor::Outcome::Cancelled);
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, kFillDoctorFirst);
    EXPECT_EQ(d.messages.last().title, "DoctorId");
    EXPECT_EQ(vb::iconOf(d.messages.last().style), vb::vbCritical);
    EXPECT_EQ(boxes.code, "ZZ");
    EXPECT_EQ(boxes.name, "DR. JOSE RIZAL");
    EXPECT_EQ(boxes.keptCode, "D01");
  }
}

TEST(RequestingDoctor, ACodeEditedByHandEmptiesTheName) {
  DoctorBoxes boxes{QStringLiteral("D019"), QStringLiteral("DR. JOSE RIZAL"), QStringLiteral("D01")};
  RequestingDoctor::codeEdited(boxes);
  EXPECT_EQ(boxes.code, "D019");
  EXPECT_TRUE(boxes.name.isEmpty());
  EXPECT_TRUE(boxes.keptCode.isEmpty());
}

TEST(DoctorNames, EachFormFromTheFilesThreeNames) {
  struct Case {
    QString first, middle, last, full, shortName, filed;
  } cases[] = {
      {"ANA", "M", "SANTOS", "DR. ANA M SANTOS", "DR. ANA SANTOS", "SANTOS,ANA M"},
      {"ANA", "", "SANTOS", "DR. ANA SANTOS", "DR. ANA SANTOS", "SANTOS,ANA "},
      {"", "", "", "DR.", "DR.  ", ", "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full.toStdString());
    EXPECT_EQ(server::doctorFullName(c.first, c.middle, c.last), c.full);
    EXPECT_EQ(server::doctorShortName(c.first, c.last), c.shortName);
    EXPECT_EQ(server::doctorFiledName(c.first, c.middle, c.last), c.filed);
  }
}
