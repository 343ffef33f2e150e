#pragma once
// The suite's laboratory and x-ray result viewer ("Drumlin.labresultviewer").
// The caller sets the members, then Show_Results shows the results of one
// request (or of one charge slip, when CSNumber is given) of the stay, with
// their normal values, in the viewer the program installed; with AutoPrint
// the viewer prints them at once. The component holds no widget: the
// program hands it a viewer (a dialog of its screens), tests a recording one.

#include "platform/sql/connection.h"

namespace Drumlin {

class labresultviewer;

class ResultViewer {
public:
  virtual ~ResultViewer() = default;
  // The viewer's members as the caller set them, and the results it shows.
  virtual void show(const labresultviewer& viewer, const sql::Rows& results) = 0;
};

class labresultviewer {
public:
  QString CSNumber;
  QString RequestNum;
  bool AutoPrint = false;
  qint16 ViewMode = 0;
  sql::Connection* SQLConnection = nullptr;
  QString HospitalNumber;
  QString IdNumber;
  QString RoomNumber;
  QString PatientName;
  QString Age;
  QString Sex;
  QString Status;
  QString StationID;
  QString UserID;
  // The caller's result list; the viewer is done with it when Show_Results returns.
  const sql::Rows* Recordset = nullptr;

  void setViewer(ResultViewer* viewer) { m_viewer = viewer; }
  ResultViewer* viewer() const { return m_viewer; }

  // The results of the request or slip, each exam with its normal values,
  // by section and exam: SectionName, LabExamID, LabExam, Result, Unit,
  // NormalValue, ResultDate, RequestNum, ChargeSlip, SignedBy.
  sql::Rows results() const;
  // Reads the results and hands them to the installed viewer; nothing
  // without one or without a connection.
  void Show_Results();

private:
  ResultViewer* m_viewer = nullptr;
};

}  // namespace Drumlin
