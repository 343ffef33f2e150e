#pragma once
// The markup settings editor: lists the department's markups, finds them by
// description, and adds or edits one at a time.

#include "core/appstate.h"
#include "requests/markupsettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class ListGrid;
}

namespace requests::forms {

class frmMarkupSettings : public QDialog {
  Q_OBJECT
public:
  explicit frmMarkupSettings(core::AppState& app, QWidget* parent = nullptr);

  void showModal();

  // Fills the list with every markup.
  void load_Normalvalues();

  // Handlers (public so the screen tests can drive them as the user would).
  void grdListing_Click();
  // The list's current row moved (a key, a click, a drag): the markup on it
  // is shown.
  void grdListing_RowChange();
  void cmdAdd_Click();
  void cmdEdit_Click();
  void cmdSave_Click();
  void tlbbtnSearch_Click();
  void cmdExit_Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void bindListing(const MarkupListing& listing);
  void fillListing(const MarkupListing& listing);
  QString currentCode() const;
  void setEntryEnabled(bool enabled);
  void Lock_EntryFields();

  core::AppState& m_app;
  MarkupSettings m_markups;

  QLineEdit* txtSearch;
  QToolButton* tlbbtnSearch;
  // The markups the list shows, row for row.
  MarkupListing m_listing;
  // Set while the list is filled: its rows arriving are not a move.
  bool m_binding = false;
  // The search box's text the markups listed were found with.
  QString m_searched;
  ui::ListGrid* grdListing;
  QLineEdit *txtCode, *txtMarkup, *txtDesc;
  QRadioButton* optMarkup[2];
  QCheckBox* chkActive;
  QPushButton *cmdAdd, *cmdEdit, *cmdSave, *cmdExit;
};

}  // namespace requests::forms
