#pragma once
// The drug and supply list by brand name ("Zorbel.clsListDrugs").

#include "components/druglist.h"

namespace Zorbel {

class clsListDrugs : public components::DrugList {
protected:
  QString nameColumn() const override { return QStringLiteral("ItemName"); }
  QString nameHeader() const override { return QStringLiteral("Description"); }
};

}  // namespace Zorbel
