#include "requests/packagepicker.h"

#include "core/dbhelpers.h"

#include "platform/sql/connection.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "platform/ui/resultcells.h"

#include <stdexcept>

namespace requests {

namespace {

const QString kPackages = QStringLiteral("STATION..sp_Get_AdmPackages");
const QString kPackageItems = QStringLiteral("STATION..sp_Get_ADMPackage_Items");

// The leading number of a text, as the runtime reads it; a number too large
// to read counts as none.
double numberOf(const QString& text) {
  try {
    return vb::Val(text);
  } catch (const std::overflow_error&) {
    return 0.0;
  }
}

// The runtime's Str: a blank where a positive number's sign would be.
QString strOf(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

QString column(const QStringList& cells, int i) { return i < cells.size() ? cells[i] : QString(); }

}  // namespace

PackagePicker::PackagePicker(core::AppState& app, PackageState& package)
    : m_app(app), m_package(package), m_packageIdBefore(package.packageId) {}

const std::vector<PackageRow>& PackagePicker::Load_Packages() {
  m_packages.clear();
  m_items.clear();
  m_chosen = -1;
  for (const sql::Record& r : m_app.db().call(kPackages, {16})) {
    PackageRow p;
    p.columns = ui::resultTexts(r);
    p.Code = column(p.columns, 0);
    p.Description = column(p.columns, 1);
    p.Gross = column(p.columns, 2);
    m_packages.push_back(std::move(p));
  }
  return m_packages;
}

bool PackagePicker::choosePackage(int packageIndex) {
  if (packageIndex < 0 || packageIndex >= int(m_packages.size())) return false;
  m_chosen = packageIndex;
  m_package.packageId = m_packages[size_t(packageIndex)].Code;
  Load_PackageItems(m_packages[size_t(packageIndex)].Code);
  return !m_items.empty();
}

void PackagePicker::Load_PackageItems(const QString& packageCode) {
  m_items.clear();
  for (const sql::Record& r : m_app.db().call(kPackageItems, {vb::Trim(packageCode)})) {
    const QStringList c = ui::resultTexts(r);
    PackageItem item;
    item.First = column(c, 0);
    item.ItemID = column(c, 1);
    item.RevenueID = column(c, 2);
    item.Description = column(c, 3);
    item.Quantity = column(c, 4);
    item.Amount = column(c, 5);
    item.LocationID = column(c, 6);
    item.Status = column(c, 7);
    m_items.push_back(std::move(item));
  }
}

void PackagePicker::toggleItem(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= int(m_items.size())) return;
  // A package whose items were changed is no longer the package as offered.
  m_package.packageId.clear();
  PackageItem& item = m_items[size_t(itemIndex)];
  item.Status = item.ticked() ? QStringLiteral("2") : QStringLiteral("1");
}

bool PackagePicker::Check_NoItemSelected() const {
  int left = int(m_items.size());
  for (const PackageItem& item : m_items)
    if (item.crossed()) --left;
  return left <= 0;
}

QString PackagePicker::Get_LocationOnHand(const QString& LocationID, const QString& ItemID) const {
  const auto row = core::StockOnHandRow(m_app, ItemID, LocationID);
  return row ? ui::resultText(*row, 0) : QStringLiteral("0");
}

bool PackagePicker::ValidateStockOnhand(const QString& LocationID, const QString& ItemID, const QString& Quantity) const {
  const double onHand = numberOf(Get_LocationOnHand(LocationID, ItemID));
  return numberOf(Quantity) > onHand;
}

std::optional<vb::Money> PackagePicker::unitPrice(const PackageItem& item) {
  // A quantity that is not a positive number gives no unit price; the package
  // is refused rather than a line priced by a division by zero.
  const auto quantity = vb::Quantity::parse(vb::Trim(item.Quantity));
  if (!quantity || !(*quantity > vb::Quantity())) return std::nullopt;
  return vb::unitPrice(vb::Money::parse(vb::Trim(item.Amount)).value_or(vb::Money()), *quantity);
}

PackagePicker::AcceptOutcome PackagePicker::Accept(RequestGrid& source, PackageItemsList* packageItems) {
  AcceptOutcome out;
  if (Check_NoItemSelected()) {
    out.result = AcceptResult::NothingSelected;
    out.message = kPackageItemsNotSelected;
    out.style = vb::vbCritical;
    out.title = QStringLiteral("Message");
    return out;
  }

  // Every item becomes a request line, crossed ones too, so each needs a
  // unit price before anything is written.
  std::vector<vb::Money> prices;
  prices.reserve(m_items.size());
  for (const PackageItem& item : m_items) {
    const auto price = unitPrice(item);
    if (!price) {
      out.result = AcceptResult::BadQuantity;
      out.message = vb::Trim(item.Description) + kPackageBadQuantitySuffix;
      out.style = vb::vbExclamation;
      return out;
    }
    prices.push_back(*price);
  }

  // Every item is charged, crossed ones too: an exam the request already
  // holds would be charged twice.
  for (size_t i = 0; i < m_items.size(); ++i) {
    const PackageItem& item = m_items[i];
    const QString department = vb::Trim(item.RevenueID), code = vb::Trim(item.ItemID);
    if (department != m_app.SectionCode) continue;
    bool twice = source.findLine(department, code) != 0;
    for (size_t j = 0; j < i && !twice; ++j) twice = vb::Trim(m_items[j].RevenueID) == department && vb::Trim(m_items[j].ItemID) == code;
    if (twice) {
      out.result = AcceptResult::ExamSelected;
      out.message = QStringLiteral("Exam already selected.\r\n") + vb::Trim(item.Description) + kPackageExamSelectedSuffix;
      out.style = vb::vbOKOnly | vb::vbExclamation;
      out.title = QStringLiteral("Assessment");
      return out;
    }
  }

  // The items that will be used are checked against the stock of their
  // location; an item without a location takes no stock.
  if (m_app.AllowZeroOnHand) {
    for (const PackageItem& item : m_items) {
      if (item.crossed() || vb::Trim(item.LocationID).isEmpty()) continue;
      if (ValidateStockOnhand(item.LocationID, item.ItemID, item.Quantity)) {
        out.result = AcceptResult::NoStock;
        out.message = item.Description + kPackageNoStocksSuffix;
        out.style = vb::vbInformation;
        return out;
      }
    }
  }

  const QString packageCode = m_chosen >= 0 ? vb::Trim(m_packages[size_t(m_chosen)].Code) : QString();
  for (size_t i = 0; i < m_items.size(); ++i) {
    const PackageItem& item = m_items[i];
    int row = 1;
    if (source.Rows() < 2 || !vb::Trim(source.TextMatrix(1, col::Department)).isEmpty()) {
      source.appendRow();
      row = source.Rows() - 1;
    }
    source.setTextMatrix(row, col::Header, strOf(source.Rows() - 1));
    source.setTextMatrix(row, col::Department, vb::Trim(item.RevenueID));
    source.setTextMatrix(row, col::Code, vb::Trim(item.ItemID));
    source.setTextMatrix(row, col::Particular, vb::Trim(item.Description));
    source.setTextMatrix(row, col::Type, QString());
    // The line is charged the package's amount; its price is that amount
    // over the quantity, to the cent (a package line of 54 for 9,000.00
    // shows 166.67 and still charges 9,000.00).
    source.setMoney(row, col::Price, prices[i]);
    source.setQuantity(row, col::Quantity, vb::Quantity::parse(vb::Trim(item.Quantity)));
    source.setMoney(row, col::Amount, vb::Money::parse(vb::Trim(item.Amount)));
    source.setTextMatrix(row, col::WithItems, QString());
    source.setTextMatrix(row, col::Adjustable, m_package.packageId);
    source.setTextMatrix(row, col::StockPrice, vb::amountText(prices[i]));
    for (int c : {col::Location, col::InventoryCode, 14}) source.setTextMatrix(row, c, QString());
    source.setMoney(row, col::RoutinePrice, std::nullopt);
    if (source.Cols() > col::PackageCode) source.setTextMatrix(row, col::PackageCode, packageCode);

    if (item.crossed() && packageItems)
      packageItems->addItem(item.ItemID, item.RevenueID, item.Description, item.Quantity, vb::amountText(prices[i]), item.LocationID,
                            packageCode);
  }
  out.result = AcceptResult::Accepted;
  return out;
}

void PackagePicker::close() { m_package.applied = true; }

void PackagePicker::leaveWithoutApplying() { m_package.packageId = m_packageIdBefore; }

}  // namespace requests
