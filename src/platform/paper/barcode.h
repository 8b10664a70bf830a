#pragma once

#include "platform/paper/printout.h"

namespace tarvo::paper {

/// Draws `code` as Code 128 in the middle of `area`, with its quiet zones inside that. A blank
/// code draws nothing; one that Code 128 cannot hold throws Error.
void drawBarcode(Page& page, const QString& code, const QRectF& area);

} // namespace tarvo::paper
