#pragma once

#include "common/document.h"

namespace tarvo::payables {

/// Letters of credit: their amount, in whole units, is the used amount of their bank's credit line.
DocumentRules letterOfCreditRules();

} // namespace tarvo::payables
