#pragma once
// A pick list answering from a script: a key, or nothing for Close. A list
// shown without an answer left is a test fault and throws. It keeps each
// request and the rows the list showed for its opening text.

#include "components/picklist.h"

#include <deque>
#include <stdexcept>

namespace testsupport {

class ScriptedPicker : public components::PickList {
public:
  std::deque<std::optional<QString>> answers;
  std::vector<components::PickRequest> requests;
  std::vector<std::vector<QStringList>> shown;
  std::optional<QStringList> pick(const components::PickRequest& request) override {
    requests.push_back(request);
    shown.push_back(request.search ? request.search(request.text) : std::vector<QStringList>{});
    if (answers.empty()) throw std::logic_error("pick list shown without a scripted answer");
    const bool closed = !answers.front().has_value();
    const QString key = closed ? QString() : *answers.front();
    answers.pop_front();
    if (closed) return std::nullopt;
    return QStringList{key};
  }
};

}  // namespace testsupport
