#pragma once
// Pieces every result form is made of: the read-only patient block, the
// photo box, boxes that keep a typed apostrophe as a back-quote, and
// multi-line boxes, with or without a length limit.

#include "results/patientblock.h"

#include <QImage>
#include <QLabel>
#include <QMap>

namespace core {
struct AppState;
}

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace results::forms {

// The patient block's boxes, named as the layout names them, read-only
// unless listed in editable, two to a row under frame captions.
struct PatientFrame {
  QGroupBox* frame = nullptr;
  QMap<QString, QLineEdit*> boxes;
  void show(const QMap<QString, QString>& texts);
};
PatientFrame makePatientFrame(QWidget* parent, const QString& caption, const PatientBlockLayout& layout, const QStringList& editable = {});

// Whether a result form may open on the request for typing. When no result
// may be entered for it (not on file, revoked, its result cancelled) the
// user is told so at once, not after typing a whole result.
bool mayOpenOn(core::AppState& app, const QString& RequestNum);

// A picture scaled to the box, keeping its proportions; or the words that
// it cannot be shown.
class PhotoBox : public QLabel {
public:
  explicit PhotoBox(QWidget* parent);
  void setImage(const QImage& image);
  void showUndecodable();
  void clearPhoto();
  const QImage& image() const { return m_image; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rescale();
  QImage m_image;
};

// A typed apostrophe becomes a back-quote, as the older forms stored them.
void keepApostropheAsBackquote(QLineEdit* box);
void keepApostropheAsBackquote(QPlainTextEdit* box);

// A list screen's big title line.
QLabel* addTitle(QWidget* parent, QBoxLayout* layout, const QString& text);
// maxLength > 0: a ui::LimitedTextEdit holding at most that many characters.
QPlainTextEdit* makeTextBox(QWidget* parent, const QString& name, bool fixedPitch, int maxLength = 0);
QLineEdit* makeLineBox(QWidget* parent, const QString& name);

}  // namespace results::forms
