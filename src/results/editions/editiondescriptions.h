#pragma once
// The client editions' result forms, each a description of the one result
// frame: three for the Joral hospital, three for VBNX, three for KOVA.

#include "results/resultdescription.h"

#include <initializer_list>
#include <vector>

namespace results::editions {

const ResultFormDescription& joralColonoscopy();    // frmColonoscopy_Joral, "A"
const ResultFormDescription& joralErcp();           // frmERCP_Joral, "B"
const ResultFormDescription& joralSigmoidoscopy();  // frmSigmoidoscopy_Joral, "C"
const ResultFormDescription& vbnxColonoscopy();     // frmColonoscopy_VBNX, "A"
const ResultFormDescription& vbnxEndoscopy();       // frmEndoscopy_VBNX, "B"
const ResultFormDescription& vbnxPeg();             // frmPEG, "C"
const ResultFormDescription& kovaEsophagoGastro();  // frmEsophagoGastro_KOVA, "A"
const ResultFormDescription& kovaColonoscopy();     // frmColonoscopy_KOVA, "B"
const ResultFormDescription& kovaSigmoidoscopy();   // frmSigmoidoscopy_KOVA, "C"

std::vector<const ResultFormDescription*> editionResultForms();

// What every form of an edition shares: its header, doctors, nurses,
// answers, exam boxes and save layout. The forms add their sections.
ResultFormDescription joralFrame();
ResultFormDescription vbnxFrame();
ResultFormDescription kovaFrame(int valueCount);
// A frame made one form: its name, its caption and its sections in order.
ResultFormDescription editionForm(ResultFormDescription frame, const QString& form, const QString& caption,
                                  std::initializer_list<SectionDef> sections);
// The findings box every edition form keeps out of sight on its first page;
// it goes back as it was loaded.
SectionDef hiddenFindings();

}  // namespace results::editions
