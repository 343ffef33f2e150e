// The same price, quantity and amount read the same on every grid of lines:
// the four request screens', a ward request's lines and the ward item grid.
#include "receivables/warditemgrid.h"
#include "requests/requestgrid.h"

#include <gtest/gtest.h>
#include <functional>

using requests::RequestGrid;
namespace col = requests::col;

TEST(LineFormats, EveryGridShowsAValueOneWay) {
  struct Grid {
    const char* name;
    std::function<void(RequestGrid&)> layout;
    int price, quantity, amount;
  };
  receivables::WardItemGrid ward(receivables::pharmacyEdition());
  namespace wcol = receivables::wcol;
  const auto screen = [](requests::Screen s) { return [s](RequestGrid& g) { g.Initialize_PackageGrid(s); }; };
  const Grid grids[] = {
      {"out-patient", screen(requests::Screen::OutPatient), col::Price, col::Quantity, col::Amount},
      {"in-patient", screen(requests::Screen::InPatient), col::Price, col::Quantity, col::Amount},
      {"receivable", screen(requests::Screen::Receivable), col::Price, col::Quantity, col::Amount},
      {"assessment", screen(requests::Screen::Assessment), col::Price, col::Quantity, col::Amount},
      {"ward request lines",
       [](RequestGrid& g) {
         g.loadNurseCommunication({{"EY", "E1", "EXAM", "", "1200", "1", "1200"}}, {});
       },
       col::Price, col::Quantity, col::Amount},
      {"ward items", [&ward](RequestGrid&) { ward.Form_Load(11000); }, wcol::UnitPrice, wcol::Quantity, wcol::Amount},
  };
  // A package line of 54 for 9,000.00, an exam at 1,200 and a half unit.
  const struct {
    vb::Money price;
    vb::Quantity quantity;
    vb::Money amount;
    const char* shown[3];
  } lines[] = {
      {vb::unitPrice(vb::Money::fromInt(9000), vb::Quantity::fromInt(54)),
       vb::Quantity::fromInt(54),
       vb::Money::fromInt(9000),
       {"166.67", "54", "9,000.00"}},
      {vb::Money::fromInt(1200), vb::Quantity::fromInt(1), vb::Money::fromInt(1200), {"1,200.00", "1", "1,200.00"}},
      {vb::Money::fromUnits(55000), *vb::Quantity::parse(QStringLiteral("1.5")), vb::Money::fromUnits(82500), {"5.50", "1.5", "8.25"}},
  };
  for (const Grid& grid : grids) {
    SCOPED_TRACE(grid.name);
    RequestGrid standalone;
    RequestGrid& g = std::string(grid.name) == "ward items" ? ward.grid() : standalone;
    grid.layout(g);
    for (const auto& l : lines) {
      g.setMoney(1, grid.price, l.price);
      g.setQuantity(1, grid.quantity, l.quantity);
      g.setMoney(1, grid.amount, l.amount);
      EXPECT_EQ(g.TextMatrix(1, grid.price), l.shown[0]);
      EXPECT_EQ(g.TextMatrix(1, grid.quantity), l.shown[1]);
      EXPECT_EQ(g.TextMatrix(1, grid.amount), l.shown[2]);
      // The value read back is the one set, not its text.
      EXPECT_EQ(g.moneyAt(1, grid.price), l.price);
      EXPECT_EQ(g.quantityAt(1, grid.quantity), l.quantity);
    }
    // A text column refuses to be read as money: rules never parse a cell.
    EXPECT_THROW(g.moneyAt(1, 2), std::logic_error);
  }
}
