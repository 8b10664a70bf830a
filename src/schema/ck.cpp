/*
 * Defines the bank-account table first, then the view and database definition that use it.
 */
#include "schema/ck.h"

namespace tarvo::ck {

const Account account{"account"};

const View account_v{"account_v", View::Edit, account.accno};

const DatabaseDefinition definition{"ck", {&account}, {&account_v}};

} // namespace tarvo::ck
