#pragma once
// The drug and supply list by generic name ("Fennory.clsListGeneric"), which
// start-up chooses when the hospital's ByGeneric setting is on.

#include "components/druglist.h"

namespace Fennory {

class clsListGeneric : public components::DrugList {
protected:
  QString nameColumn() const override { return QStringLiteral("GenericName"); }
  QString nameHeader() const override { return QStringLiteral("Generic Name"); }
};

}  // namespace Fennory
