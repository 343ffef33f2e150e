#pragma once
// A user's rights as they are stored: each right number after a "|", in the
// order of the rights list, so rights 1, 2 and 13 are "|1|2|13". An empty text
// (or one shorter than two characters) holds no rights.
#include <QStringList>

namespace core {

class UserRightsText {
public:
  static QString build(const QStringList& rights);
  // The right numbers of a text, whole: "17" is not "7".
  static QStringList parse(const QString& text);
};

}  // namespace core
