// Every money screen gives each of its mnemonics (Alt and a letter) to one
// control: a letter two controls share runs neither, it only moves the focus
// between them.
#include "requests/screenfixture.h"

#include "billing/forms/frmassessment.h"
#include "billing/forms/frmassessmentstatus.h"
#include "billing/forms/frmbuildfile.h"
#include "billing/forms/frmcancellation.h"
#include "billing/forms/frmdischargenotice.h"
#include "billing/forms/frmlistcashcomm.h"
#include "billing/forms/frmpatientledger.h"
#include "billing/forms/frmreprint.h"
#include "billing/forms/frmrequestmaster.h"
#include "platform/ui/mnemonics.h"
#include "receivables/forms/frmphstatus.h"
#include "receivables/forms/frmreceivableentry.h"
#include "receivables/forms/frmwardentry.h"

#include <gtest/gtest.h>
#include <memory>

// Builds the listed screens one after another on a single shared desk and asks
// ui::duplicateMnemonics which letters each one gives twice; an empty answer passes. The table
// pairs a trace name with a factory, so a screen is constructed only in its own turn and destroyed
// before the next is made. No screen is shown or driven, so the check rests on what construction
// alone sets up. The ward entry screen stands in the table twice, once for each edition it can be
// built with.
TEST(MoneyScreens, NoTwoControlsOfAScreenShareAMnemonic) {
  screentest::Desk d;
  using Make = std::function<std::unique_ptr<QWidget>()>;
  // The factories capture the desk by reference and run later, in the loop, so the desk has to be
  // declared before them and outlive them.
  const std::pair<const char*, Make> screens[] = {
      {"assessment", [&] { return std::make_unique<billing::forms::frmAssessment>(d.app, d.lists); }},
      {"assessment status", [&] { return std::make_unique<billing::forms::frmAssessmentStatus>(d.app); }},
      {"receivable entry", [&] { return std::make_unique<receivables::forms::frmReceivableEntry>(d.app, d.lists); }},
      {"pharmacy ward items",
       [&] { return std::make_unique<receivables::forms::frmWardEntry>(d.app, d.lists, receivables::pharmacyEdition()); }},
      {"central supply ward items",
       [&] { return std::make_unique<receivables::forms::frmWardEntry>(d.app, d.lists, receivables::centralSupplyEdition()); }},
      {"pharmacy request status", [&] { return std::make_unique<receivables::forms::frmPHStatus>(d.app); }},
      {"exam master file", [&] { return std::make_unique<billing::forms::frmBuildFile>(d.app); }},
      {"request master list",
       [&] { return std::make_unique<billing::forms::frmRequestMaster>(d.app, billing::forms::frmRequestMaster::ResultEntry{}); }},
      {"cancellation", [&] { return std::make_unique<billing::forms::frmCancellation>(d.app); }},
      {"discharge notices", [&] { return std::make_unique<billing::forms::frmDischargeNotice>(d.app, nullptr); }},
      {"charge-slip reprint", [&] { return std::make_unique<billing::forms::frmRePrint>(d.app); }},
      {"patient ledger", [&] { return std::make_unique<billing::forms::frmPatientLedger>(d.app, d.lists); }},
      {"cash payments list", [&] {
         return std::make_unique<billing::forms::frmListCashComm>(d.app, d.lists, billing::CashRequestOpeners{},
                                                                  [](const QString&) { return true; });
       }}};
  for (const auto& [name, make] : screens) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QWidget> screen = make();
    // EXPECT rather than ASSERT, so one screen's shared letters do not hide those of the screens
    // after it; comparing lists puts the offending entries in the failure message.
    EXPECT_EQ(ui::duplicateMnemonics(screen.get()), QStringList());
  }
}
