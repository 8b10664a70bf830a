#pragma once

#include "framework/fields/entry.h"

/// What fills a requisition's lines besides typing: the goods code check with on-line adding, the
/// goods finder, the customer-order pick, the line import and the footer pick.
namespace tarvo::purchasing {

/// Checks the goods code of the current line by goods number, or by barcode first where the
/// settings say so; an unknown code may be added to the goods on line.
void checkGoodsCode(Entry& e);

/// "getgoods1": finds a goods code by another code, a kind or part of the name.
void findGoods(Entry& e);

/// The open lines of a customer order, for what is still to be purchased, replace the lines.
void pickCustomerOrder(Entry& e);

/// "pegoodadd": appends ticked goods or quotes.
void importLines(Entry& e);

/// "getsigno": appends the lines of a document footer to the remark.
void appendFooter(Entry& e);

} // namespace tarvo::purchasing
