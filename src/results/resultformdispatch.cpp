/*
 * Picks a form name from one table keyed by hospital and letter. ResultFormFor first settles
 * whether the hospital has rows of its own, then searches only those rows or only the generic
 * ones.
 */
#include "results/resultformdispatch.h"

namespace results {

namespace {

struct Row {
  const char* client;  // nullptr: any other hospital
  const char* letter;
  const char* form;
};

constexpr Row kDispatch[] = {
    {"JORAL", "A", "frmColonoscopy_Joral"},   {"JORAL", "B", "frmERCP_Joral"},
    {"JORAL", "C", "frmSigmoidoscopy_Joral"}, {"VBNX", "A", "frmColonoscopy_VBNX"},
    {"VBNX", "B", "frmEndoscopy_VBNX"},       {"VBNX", "C", "frmPEG"},
    {"KOVA", "A", "frmEsophagoGastro_KOVA"},  {"KOVA", "B", "frmColonoscopy_KOVA"},
    {"KOVA", "C", "frmSigmoidoscopy_KOVA"},   {nullptr, "A", "frmUpperGas"},
    {nullptr, "B", "frmBronchospy"},          {nullptr, "C", "frmGastro"},
    {nullptr, "D", "frmColonoscopy"},         {nullptr, "E", "frmERCP"},
    {nullptr, "F", "frmUpperGastro_QMTR"},    {nullptr, "G", "frmSigmoidoscopy"},
    {nullptr, "H", "frmEndoscopy"},
};

// The null check comes first because generic rows have no code to compare. A single row for a new
// code is enough to make that hospital a client.
bool isClient(const QString& code) {
  for (const Row& r : kDispatch)
    if (r.client && code == QLatin1String(r.client)) return true;
  return false;
}

}  // namespace

QString ResultFormFor(const QString& ClientName, const QString& FormType) {
  const bool client = isClient(ClientName);
  for (const Row& r : kDispatch) {
    // A client never falls back to the generic rows: "KOVA" with "D" gives "", not frmColonoscopy.
    const bool hospital = client ? (r.client && ClientName == QLatin1String(r.client)) : r.client == nullptr;
    if (hospital && FormType == QLatin1String(r.letter)) return QString::fromLatin1(r.form);
  }
  return QString();
}

}  // namespace results
