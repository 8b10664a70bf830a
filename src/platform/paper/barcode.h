#pragma once

#include "platform/paper/printout.h"

namespace tarvo::paper {

/// Draws `code` as Code 128 in the middle of `area`, with its quiet zones inside that. Each module is
/// a whole number of the printer's dots, at least one, so that no bar is wider or narrower than its
/// neighbours on the paper. A blank code draws nothing; one that Code 128 cannot hold throws Error.
void drawBarcode(Page& page, const QString& code, const QRectF& area, int printerDots);

} // namespace tarvo::paper
