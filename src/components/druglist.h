#pragma once
// The suite's drug and supply list (the application's ListDrugs): a pick list
// of the items kept at a stock location, searched by the typed text. Two
// components offer it, one listing by brand name ("Zorbel.clsListDrugs") and
// one by generic name ("Fennory.clsListGeneric"); start-up chooses by the
// hospital's ByGeneric setting and callers see only this interface.

#include "components/picklist.h"
#include "platform/sql/connection.h"

namespace components {

class DrugList {
public:
  virtual ~DrugList() = default;

  // Caption of the next list shown.
  QString ListTitle;
  // Set by callers before the list is shown; the lists offer the same items
  // either way.
  bool DrugsORCSR = false;

  // Shows the items at the location (every location when empty) whose code or
  // name begins with the text, and answers the chosen item's code; "" when the
  // list was closed without a choice or no pick list is installed.
  QString ShowList(const QString& code, bool activeOnly, const QString& locationId);

  void setConnection(sql::Connection* c) { m_connection = c; }
  sql::Connection* Connection() const { return m_connection; }
  // Takes the connection and answers whether the item tables it lists from
  // can be read there; start-up stops with a message when they cannot.
  bool InitConnection(sql::Connection* c);
  void setPicker(PickList* picker) { m_picker = picker; }
  // Where the list is asked when no picker is set: the program shares the
  // code picker's list, which the screens install only when they first open.
  void setPickerSource(std::function<PickList*()> source) { m_pickerSource = std::move(source); }
  PickList* picker() const { return m_picker ? m_picker : (m_pickerSource ? m_pickerSource() : nullptr); }

protected:
  // The name the list is searched and ordered by: a column of
  // INVENTORY..tbInvMaster, a constant of the component, never input.
  virtual QString nameColumn() const = 0;
  virtual QString nameHeader() const = 0;

private:
  std::vector<QStringList> candidates(const QString& text, bool activeOnly, const QString& locationId) const;

  sql::Connection* m_connection = nullptr;
  PickList* m_picker = nullptr;
  std::function<PickList*()> m_pickerSource;
};

}  // namespace components
