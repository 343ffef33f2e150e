#pragma once
// The report on screen, page by page, as it will come out of the printer.

#include <QWidget>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;

namespace reports {

class Report;

class ReportPreview : public QWidget {
  Q_OBJECT
public:
  ReportPreview(Report& report, QWidget* parent = nullptr);
  ~ReportPreview() override;

  int pageCount() const;
  // 1: the page fits the window's width.
  void zoom(int mode);
  QPrintPreviewWidget* pages() const { return m_pages; }

private:
  Report& m_report;
  std::unique_ptr<QPrinter> m_printer;
  QPrintPreviewWidget* m_pages = nullptr;
};

}  // namespace reports
