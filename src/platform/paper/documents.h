#pragma once

#include "platform/paper/printout.h"

#include <QByteArray>

/// A print-out as other programs' files, and as our own. `pages` are positions in the print-out.
namespace tarvo::paper {

using PageList = std::vector<int>;

/// UTF-8, with the columns aligned in a font whose Chinese characters are two letters wide.
QByteArray toPlainText(const Printout& printout, const PageList& pages);
QByteArray toRtf(const Printout& printout, const PageList& pages);
QByteArray toHtml(const Printout& printout, const PageList& pages);
QByteArray toJpeg(const Printout& printout, int page);

/// XFF is the XML, packed. Neither holds anything but texts and shapes.
QByteArray toXml(const Printout& printout, const PageList& pages);
QByteArray toXff(const Printout& printout, const PageList& pages);

/// Nothing when the bytes are damaged or of another kind.
std::optional<Printout> fromXml(const QByteArray& xml);
std::optional<Printout> fromXff(const QByteArray& xff);

} // namespace tarvo::paper
