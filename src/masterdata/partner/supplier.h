#pragma once

#include "framework/forms/master_query.h"
#include "framework/output/print_screen.h"

namespace tarvo::masterdata {

/// The suppliers and the customs brokers keep tables of one layout, and share their screens.
/// This is what sets the two apart.
struct PartnerFamily {
    const st::Partner& table;
    View records; ///< The table itself, edited directly so that a save over another's change fails.
    const View& pickView;
    const KeyList& codes;
    QString screen;
    QString caption;
    QString codeCaption;         ///< Of the code on the screen, in the query and in the print range.
    QString nameHeading;         ///< Of the name in the lists.
    QString queryNameCaption;    ///< Of the name box of the query dialog.
    QString thirdAddressCaption; ///< Of `addresss`: the factory's address, or the mailing address.
    QString thirdAddressHeading; ///< The same, in the browse list.
    QString queryName;
    QString queryCaption;
    QString resultsName;
    QString resultsCaption;
    QString browseName;
    QString browseCaption;
    QString printName;
    QString printCaption;
    QString layout;
    QString pickCaption;
};

const PartnerFamily& suppliers();
const PartnerFamily& brokers();

RecordScreen partnerScreen(const PartnerFamily& family);
PickList partnerPickList(const PartnerFamily& family);
MasterQuery partnerQuery(const PartnerFamily& family);
BrowseList partnerBrowseList(const PartnerFamily& family);
PrintScreen partnerPrintScreen(const PartnerFamily& family);

/// "貨到" or "月結", then the days of the cheque with "期票": 月結30期票, 貨到0期票.
QString paymentTerms(const Decimal& paytype, const Decimal& payday);

} // namespace tarvo::masterdata
