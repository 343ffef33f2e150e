/*
 * Cuts a text into literal pieces and {…} tokens, in the order they stand. parseTemplate walks the
 * characters and hands the inside of each token to parseToken, which decides its kind by form
 * alone. Malformed input throws std::invalid_argument, so a caller gets the whole list or nothing.
 */
#include "platform/reports/placeholder.h"

#include <QRegularExpression>
#include <stdexcept>

namespace reports {

namespace {

Placeholder parseToken(const QString& token) {
  static const QRegularExpression kParameter(QStringLiteral(R"(^\?\s*(@?[A-Za-z_][A-Za-z0-9_]*)\s*(?:([+-])\s*(\d+))?$)"));
  static const QRegularExpression kName(QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)(?:\.([A-Za-z_][A-Za-z0-9_]*))?$)"));
  Placeholder p;
  QString head = token;
  // The first colon ends the name, so later ones belong to the format: "Now:hh:nn" gives the name
  // Now and the format hh:nn.
  const int colon = token.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    head = token.left(colon);
    p.format = token.mid(colon + 1);
  }
  head = head.trimmed();
  if (const auto m = kParameter.match(head); m.hasMatch()) {
    p.kind = Placeholder::Parameter;
    p.name = m.captured(1);
    if (m.hasCaptured(3)) p.dayOffset = (m.captured(2) == QLatin1String("-") ? -1 : 1) * m.captured(3).toInt();
    return p;
  }
  if (const auto m = kName.match(head); m.hasMatch()) {
    if (m.hasCaptured(2)) {
      p.kind = Placeholder::SetField;
      p.set = m.captured(1);
      p.name = m.captured(2);
    } else {
      p.kind = Placeholder::Name;
      p.name = m.captured(1);
    }
    return p;
  }
  throw std::invalid_argument("\"{" + token.toStdString() + "}\" is not a field, parameter or name");
}

}  // namespace

std::vector<TemplatePart> parseTemplate(const QString& text) {
  std::vector<TemplatePart> parts;
  QString literal;
  auto flush = [&] {
    if (!literal.isEmpty()) parts.push_back({literal, false, {}});
    literal.clear();
  };
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Doubled braces are tested before single ones. In "{{{X}" the first two give a literal "{"
    // and the third opens the token X.
    const bool doubled = i + 1 < text.size() && text.at(i + 1) == c;
    if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && doubled) {
      literal += c;
      ++i;
      continue;
    }
    if (c == QLatin1Char('}')) throw std::invalid_argument("a \"}\" without its \"{\" (write \"}}\" for the brace itself)");
    if (c != QLatin1Char('{')) {
      literal += c;
      continue;
    }
    const int end = text.indexOf(QLatin1Char('}'), i + 1);
    if (end < 0) throw std::invalid_argument("a \"{\" without its \"}\" (write \"{{\" for the brace itself)");
    // The text gathered so far goes in first, or it would land after this token.
    flush();
    TemplatePart part;
    part.isPlaceholder = true;
    part.placeholder = parseToken(text.mid(i + 1, end - i - 1));
    parts.push_back(part);
    i = end;
  }
  flush();
  return parts;
}

// The parser gives built-ins and columns the same kind, Name; this tells them apart, and "page"
// counts as Page.
bool isBuiltinName(const QString& name) {
  static const QStringList kNames = {QStringLiteral("HospitalName"), QStringLiteral("Address"), QStringLiteral("Title"),
                                     QStringLiteral("Page"),         QStringLiteral("Pages"),   QStringLiteral("Now"),
                                     QStringLiteral("Count")};
  return kNames.contains(name, Qt::CaseInsensitive);
}

}  // namespace reports
