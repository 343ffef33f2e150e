// Which form a request opens, by hospital code and form-type letter.
#include "results/resultformdispatch.h"

#include <gtest/gtest.h>

using results::ResultFormFor;

// Client codes are matched by exact case: "KOVA" with "A" opens frmEsophagoGastro_KOVA, but "kova"
// with "A" opens frmUpperGas, as any code without rows of its own does.
TEST(ResultDispatch, ClientCodesUseOnlyTheirOwnRowsOthersTheGenericTable) {
  struct Case {
    const char* client;
    const char* letter;
    const char* form;
  };
  // An empty form means that nothing opens. "JORAL" with "D" gives none although the generic table
  // has frmColonoscopy for "D", so a client's missing letter does not fall back. Letters are exact
  // too: "d" finds nothing.
  const Case cases[] = {
      {"JORAL", "A", "frmColonoscopy_Joral"},
      {"JORAL", "B", "frmERCP_Joral"},
      {"JORAL", "C", "frmSigmoidoscopy_Joral"},
      {"JORAL", "D", ""},
      {"VBNX", "A", "frmColonoscopy_VBNX"},
      {"VBNX", "B", "frmEndoscopy_VBNX"},
      {"VBNX", "C", "frmPEG"},
      {"VBNX", "D", ""},
      {"VBNX", "H", ""},
      {"KOVA", "A", "frmEsophagoGastro_KOVA"},
      {"KOVA", "B", "frmColonoscopy_KOVA"},
      {"KOVA", "C", "frmSigmoidoscopy_KOVA"},
      {"KOVA", "E", ""},
      {"SIMC", "A", "frmUpperGas"},
      {"SIMC", "B", "frmBronchospy"},
      {"SIMC", "C", "frmGastro"},
      {"SIMC", "D", "frmColonoscopy"},
      {"SIMC", "E", "frmERCP"},
      {"SIMC", "F", "frmUpperGastro_QMTR"},
      {"SIMC", "G", "frmSigmoidoscopy"},
      {"SIMC", "H", "frmEndoscopy"},
      {"SIMC", "", ""},
      {"SIMC", "I", ""},
      {"SIMC", "d", ""},
      {"JORAL", "", ""},
      {"", "D", "frmColonoscopy"},
      {"kova", "A", "frmUpperGas"},
      {"kova", "D", "frmColonoscopy"},
      {"QMTR", "F", "frmUpperGastro_QMTR"},
  };
  // The trace names the pair, such as "VBNX/H", since the forms alone would not tell which row
  // failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.client) + "/" + c.letter);
    EXPECT_EQ(ResultFormFor(QString::fromLatin1(c.client), QString::fromLatin1(c.letter)), QString::fromLatin1(c.form));
  }
}
