#include "platform/reports/report.h"
