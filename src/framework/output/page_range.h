#pragma once

#include "platform/paper/printout.h"

namespace tarvo {

class Workstation;

/// The numbers before and after the "-" of a typed range; what is no number is 0.
paper::PageRange rangeOf(const QString& lcPagescope);

/// As the previewer reads a range: it begins at 1 at the least, ends where it begins unless told
/// otherwise, and is turned round when it is reversed.
paper::PageRange completed(paper::PageRange range);

/// Asks whether to print all pages or which. Gives the range as typed, "ALL", or nothing when cancelled.
std::optional<QString> getppage(Workstation& ws);

/// The small window that asks for the first and the last of `total` pages.
paper::PageRange getpageno(Workstation& ws, int total = 100);

} // namespace tarvo
