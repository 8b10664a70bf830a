#pragma once

#include <QByteArray>
#include <QString>

/// Repairs of the headers of table files and memo files that another program has left wrong,
/// and the byte helpers they use.
namespace tarvo {

/// Two bytes, least significant first, of a number from 0 to 65535.
QByteArray Dec2Word(int number);

/// The number of up to two bytes, least significant first.
int Word2Dec(QByteArrayView bytes);

/// The number of any number of bytes, most significant first; 0 for none.
qint64 UnMSBLSB(QByteArrayView bytes);

/// `count` bytes of a number, most significant first; the higher bytes are dropped.
QByteArray ToMSBLSB(qint64 number, int count = 1);

/// Whether the file begins as a free table does: a known type, sizes that can be, and no mark of
/// a database container.
bool isFreeTable(const QString& path);

/// Rewrites the record count of a table file to the whole records that follow its header.
/// 0 when it was right; the file type when it was rewritten; −11 for a file of 64 bytes or less,
/// −12 for one of no known type, −13 for a header or record length that cannot be; −2 for a file
/// that does not exist and −5 for one that cannot be opened.
int UFIXDBF(const QString& path);

/// Rewrites the next free block of a memo file to the first block past its end. 0 when done;
/// −11 for a file shorter than a memo header, −12 for a file that is no memo file; −2 and −5
/// as for UFIXDBF. Nothing is written but the first eight bytes.
int UFIXFPT(const QString& path);

} // namespace tarvo
