#pragma once
// The report on screen, page by page, as it will come out of the printer. A
// long report is laid out a stretch at a time between the window's events:
// its first pages show at once and can be read while the rest is laid out,
// a bar shows how far the layout is, and Stop ends it where it stands.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;

namespace reports {

class Report;
class PageLayout;
class PageView;

class ReportPreview : public QWidget {
  Q_OBJECT
public:
  ReportPreview(Report& report, QWidget* parent = nullptr);
  ~ReportPreview() override;

  // The pages laid out so far.
  int pageCount() const;
  bool layoutFinished() const;
  // 1: the page fits the window's width; else a percent.
  void zoom(int mode);
  // Stops laying out more pages.
  void stopLayout();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void layoutStep();
  void fitWidth();

  PageLayout* m_layout = nullptr;
  bool m_stopped = false;
  bool m_fitWidth = true;
  QScrollArea* m_scroll = nullptr;
  PageView* m_view = nullptr;
  QWidget* m_progressRow = nullptr;
  QProgressBar* m_progress = nullptr;
  QPushButton* m_stop = nullptr;
  QTimer* m_timer = nullptr;
};

}  // namespace reports
