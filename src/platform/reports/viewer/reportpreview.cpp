#include "platform/reports/viewer/reportpreview.h"

#include "platform/reports/pagelayout.h"
#include "platform/reports/report.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace reports {

namespace {
constexpr int kGap = 12;            // between pages and around them, pixels
constexpr int kRowsPerStep = 1500;  // laid out between two looks at the events
}  // namespace

// The pages one under the other; only the pages in sight are painted.
class PageView : public QWidget {
public:
  PageView(PageLayout& layout, QWidget* parent) : QWidget(parent), m_layout(layout) { m_paper = layout.paperRect(logicalDpiX()); }

  void setZoom(double zoom) {
    m_zoom = zoom;
    updateSize();
  }
  double zoom() const { return m_zoom; }
  QSizeF paperSize() const { return m_paper.size(); }

  void updateSize() {
    const int pages = std::max(1, m_layout.pageCount());
    const int pageHeight = int(m_paper.height() * m_zoom);
    resize(int(m_paper.width() * m_zoom) + 2 * kGap, pages * (pageHeight + kGap) + kGap);
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const double pageHeight = m_paper.height() * m_zoom;
    const int first = std::max(0, int((event->rect().top() - kGap) / (pageHeight + kGap)));
    const int last = std::min(m_layout.pageCount() - 1, int(event->rect().bottom() / (pageHeight + kGap)));
    const int pages = m_layout.pageCount();
    for (int page = first; page <= last; ++page) {
      const QPointF corner(kGap, kGap + page * (pageHeight + kGap));
      painter.fillRect(QRectF(corner, m_paper.size() * m_zoom), Qt::white);
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::TextAntialiasing);
      painter.translate(corner + m_layout.areaOffset(logicalDpiX()) * m_zoom);
      painter.scale(m_zoom, m_zoom);
      m_layout.paintPage(painter, page, pages, logicalDpiX());
      painter.restore();
    }
  }

private:
  PageLayout& m_layout;
  QRectF m_paper;
  double m_zoom = 1.0;
};

ReportPreview::ReportPreview(Report& report, QWidget* parent) : QWidget(parent) {
  m_layout = &report.pages();
  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("pages"));
  m_scroll->setAlignment(Qt::AlignHCenter);
  m_view = new PageView(*m_layout, m_scroll);
  m_scroll->setWidget(m_view);
  // A bar that came and went with the zoom would make fitting the width swing.
  m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_scroll->viewport()->installEventFilter(this);

  m_progressRow = new QWidget(this);
  m_progress = new QProgressBar(m_progressRow);
  m_progress->setObjectName(QStringLiteral("layoutProgress"));
  m_progress->setFormat(QStringLiteral("Laying out the pages: %p%"));
  m_stop = new QPushButton(QStringLiteral("Stop"), m_progressRow);
  m_stop->setObjectName(QStringLiteral("cmdStopLayout"));
  m_stop->setAutoDefault(false);
  auto* progressLayout = new QHBoxLayout(m_progressRow);
  progressLayout->setContentsMargins(4, 2, 4, 2);
  progressLayout->addWidget(m_progress, 1);
  progressLayout->addWidget(m_stop);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_scroll, 1);
  layout->addWidget(m_progressRow);

  connect(m_stop, &QPushButton::clicked, this, &ReportPreview::stopLayout);
  m_timer = new QTimer(this);
  m_timer->setObjectName(QStringLiteral("layoutTimer"));
  m_timer->setInterval(0);
  connect(m_timer, &QTimer::timeout, this, &ReportPreview::layoutStep);

  // The first stretch at once: a short report is whole before it shows.
  layoutStep();
  if (!m_layout->done()) m_timer->start();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const { return m_layout->pageCount(); }

bool ReportPreview::layoutFinished() const { return m_layout->done(); }

void ReportPreview::layoutStep() {
  try {
    m_layout->layoutSome(kRowsPerStep);
  } catch (const std::exception&) {
    // ShowReport lays the report out before it opens the window and shows any
    // failure then; the pages laid out so far are all there is to show.
    m_stopped = true;
  }
  if (m_layout->done() || m_stopped) {
    m_timer->stop();
    m_progressRow->hide();
  } else {
    m_progress->setMaximum(int(std::min<qint64>(m_layout->unitsTotal(), INT_MAX)));
    m_progress->setValue(int(std::min<qint64>(m_layout->unitsDone(), INT_MAX)));
  }
  m_view->updateSize();
}

void ReportPreview::stopLayout() {
  m_stopped = true;
  m_timer->stop();
  m_progressRow->hide();
}

void ReportPreview::zoom(int mode) {
  m_fitWidth = mode == 1;
  if (m_fitWidth)
    fitWidth();
  else
    m_view->setZoom(mode / 100.0);
}

void ReportPreview::fitWidth() {
  const double room = m_scroll->viewport()->width() - 2 * kGap;
  if (room > 50 && m_view->paperSize().width() > 0) m_view->setZoom(room / m_view->paperSize().width());
}

// The page follows the room its scroll area really has, which is settled only
// after this widget's own resize.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fitWidth) fitWidth();
  return QWidget::eventFilter(watched, event);
}

}  // namespace reports
