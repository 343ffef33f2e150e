#include "clinical/ordering/forms/requestgridbuttons.h"

#include "clinical/ordering/forms/frmnurseactivityrequest.h"
#include "clinical/ordering/sendrequests.h"
#include "core/appstate.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/windowpanel.h"
#include "platform/vb/messages.h"

#include <QGridLayout>
#include <QPushButton>

namespace ordering::forms {

namespace {

using vb::kMessage;

// The screen's details asker, looked up at each question (tests replace it).
class ScreenAsker : public RequestDetailsAsker {
public:
  explicit ScreenAsker(std::function<RequestDetailsAsker&()> asker) : m_asker(std::move(asker)) {}
  std::optional<RequestDetails> ask(const DetailsRequest& request) override { return m_asker().ask(request); }

private:
  std::function<RequestDetailsAsker&()> m_asker;
};

// The laboratory codes on the orders grid.
QStringList laboratoryOrders(SendRequests* send) {
  QStringList out;
  if (send)
    for (const Order& o : send->orders().rows())
      if (o.dept.trimmed() == QLatin1String("LB")) out << o.code.trimmed();
  return out;
}

}  // namespace

RequestGridButtons::RequestGridButtons(core::AppState& app, Screen screen, QWidget* frame, QGridLayout* lists, int row)
    : QObject(frame), m_app(app), m_screen(std::move(screen)), m_frame(frame) {
  setObjectName(QStringLiteral("requestGridButtons"));
  m_askerProxy = std::make_unique<ScreenAsker>(m_screen.asker);
  m_entry = std::make_unique<NurseRequestEntry>(app, *m_askerProxy);
  m_entry->setScreen(m_screen.context, m_screen.send, &m_profiles);
  const int columns[] = {0, 2, 1};  // laboratory, ultrasound, x-ray under their lists
  // Made from left to right, so Tab goes along them as they stand.
  for (int i : {0, 2, 1}) {
    const DeptButton& b = deptButtons()[size_t(i)];
    auto* button = new QPushButton(b.caption, frame);
    button->setObjectName(b.name);
    button->setAutoDefault(false);
    lists->addWidget(button, row, columns[i]);
    connect(button, &QPushButton::clicked, this, [this, i] { click(i); });
  }
}

RequestGridButtons::~RequestGridButtons() = default;

frmNurseActivityRequest& RequestGridButtons::form() {
  if (!m_form) m_form = std::make_unique<frmNurseActivityRequest>(m_app, *m_entry, m_frame ? m_frame->window() : nullptr);
  return *m_form;
}

void RequestGridButtons::dropProfilesNoLongerOrdered() {
  // A profile whose row left the orders unsent (deleted, or dropped for a
  // moved patient) keeps nothing of its exams from being ordered; a sent
  // one keeps them.
  m_profiles.keepProfiles(laboratoryOrders(m_screen.send) + m_sentProfiles);
}

void RequestGridButtons::ordersSent() {
  for (const QString& code : laboratoryOrders(m_screen.send))
    for (const ProfileMember& m : m_profiles.rows())
      if (m.profileId.trimmed() == code && !m_sentProfiles.contains(code)) m_sentProfiles << code;
}

void RequestGridButtons::screenOpened() {
  m_profiles.clear();
  m_sentProfiles.clear();
}

void RequestGridButtons::click(int index) {
  if (!m_screen.context) return;
  const DeptButton& b = deptButtons()[size_t(index)];
  bool open = false;
  ui::runStep(*m_app.ui, kMessage, [&] {
    if (const auto refusal = deptButtonRefusal(m_app, b, *m_screen.context)) {
      m_app.ui->msgBox(refusal->text, refusal->style, refusal->title);
      return;
    }
    open = true;
  });
  if (open) openGrid(b.title, b.dept);
}

void RequestGridButtons::openGrid(const QString& caption, const QString& dept) {
  dropProfilesNoLongerOrdered();
  if (!m_modal) {
    form().open(caption, dept);
    return;
  }
  // A panel of the clinical screen's window: the keys typed on after the
  // button's are the grid's.
  const ui::InWindow panel(form(), m_frame);
  form().showFor(caption, dept);
}

}  // namespace ordering::forms
