#pragma once
// The cash payments list's way to the request screens: the chosen receipt's
// header handed to each screen's cash opening.

#include "billing/cashlink.h"

namespace requests::forms {
class RequestScreens;
}

namespace billing::forms {

CashRequestOpeners cashRequestOpeners(requests::forms::RequestScreens& screens);

}  // namespace billing::forms
