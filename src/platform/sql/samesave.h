#pragma once
// What makes a save the same save (save.h, SameSave), made from the values
// the save reads and stores: the patient, the stay, the lines' codes,
// quantities and amounts, each as the value it is (an amount of 1500 is the
// same whether it was typed "1500" or "1,500.00"), never as a cell shows
// it. A road feeds it everything its save decides on and writes, in a fixed
// order, so that two saves of it with other entries are never taken for the
// same one:
//
//   sql::SameSaveOf same;
//   same << in.idNum << in.doctorId;
//   for (const Line& l : lines) same << l.code << l.quantity << l.amount;
//   return sql::runSave(db, same.done(), [&](sql::Save& s) { ... });
//
// Only what it makes is kept, a digest, while a save is in doubt.

#include "platform/sql/save.h"
#include "platform/vb/money.h"
#include "platform/vb/quantity.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace sql {

class SameSaveOf {
public:
  SameSaveOf() = default;

  SameSaveOf& operator<<(const QString& text);
  SameSaveOf& operator<<(bool yes);
  SameSaveOf& operator<<(int number) { return *this << qint64(number); }
  SameSaveOf& operator<<(qint64 number);
  SameSaveOf& operator<<(const vb::Money& amount);
  SameSaveOf& operator<<(const vb::Quantity& quantity);
  SameSaveOf& operator<<(const QDate& date);
  SameSaveOf& operator<<(const QDateTime& moment);
  // A value as a statement binds it: a Money as money, a whole number as a
  // number, a date as a date, text as text; a null as nothing.
  SameSaveOf& operator<<(const QVariant& value);
  // Each in turn (a procedure's arguments).
  SameSaveOf& operator<<(const QVariantList& values);
  // An empty value is told from every value.
  template <typename T>
  SameSaveOf& operator<<(const std::optional<T>& value) {
    if (!value) return put('-', QByteArray());
    put('+', QByteArray());
    return *this << *value;
  }
  // A literal's pointer would be taken for a bool: say QStringLiteral.
  SameSaveOf& operator<<(const char*) = delete;

  SameSave done() const { return SameSave{m_hash.result()}; }

private:
  // One value: its kind, its length and its bytes, so that no two lists of
  // values run together into the same bytes.
  SameSaveOf& put(char kind, const QByteArray& bytes);

  QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

}  // namespace sql
